// The engine's own stack: ucontext switches, the body's exceptions carried back to the program.
#include "library/fiber.h"

#include <cstdint>
#include <cstdlib>

namespace zemokar {

namespace {
constexpr size_t kStackBytes = size_t(1) << 20;
}

void Fiber::start(std::function<void()> body) {
    if (!stack_) stack_.reset(new char[kStackBytes]);
    body_ = std::move(body);
    getcontext(&own_);
    own_.uc_stack.ss_sp = stack_.get();
    own_.uc_stack.ss_size = kStackBytes;
    own_.uc_link = &program_;
    // makecontext passes ints only: the fiber's address in two halves.
    const auto address = reinterpret_cast<uintptr_t>(this);
    makecontext(&own_, reinterpret_cast<void (*)()>(&Fiber::entry), 2, unsigned(address),
                unsigned(uint64_t(address) >> 32));
    alive_ = true;
}

void Fiber::entry(unsigned low, unsigned high) {
    auto* self = reinterpret_cast<Fiber*>(uintptr_t(low) | (uintptr_t(uint64_t(high) << 32)));
    try {
        self->body_();
    } catch (...) {
        self->failure_ = std::current_exception();
    }
    self->alive_ = false;
    self->inside_ = false;
    // uc_link takes the program back to resume().
}

void Fiber::resume() {
    if (!alive_ || inside_) return;
    inside_ = true;
    swapcontext(&program_, &own_);
    inside_ = false;
    if (failure_) {
        std::exception_ptr failure = failure_;
        failure_ = nullptr;
        std::rethrow_exception(failure);
    }
}

void Fiber::yield() {
    if (!inside_) return;
    inside_ = false;
    swapcontext(&own_, &program_);
    inside_ = true;
}

}  // namespace zemokar
