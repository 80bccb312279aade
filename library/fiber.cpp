// The engine's own stack: ucontext switches (the page's fibers in the browser), the body's
// exceptions carried back to the program.
// Under AddressSanitizer every switch is announced to it, so that it knows which stack runs.
#include "library/fiber.h"

#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define ZEMOKAR_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEMOKAR_FIBER_ASAN 1
#endif
#endif
#ifdef ZEMOKAR_FIBER_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace zemokar {

namespace {
constexpr size_t kStackBytes = size_t(1) << 20;

#if defined(__EMSCRIPTEN__)
#elif defined(ZEMOKAR_FIBER_ASAN)
// The program's stack as the sanitizer reported it at the fiber's first start.
const void* g_program_bottom = nullptr;
size_t g_program_size = 0;
void leaving(void** fake, const void* bottom, size_t size) {
    __sanitizer_start_switch_fiber(fake, bottom, size);
}
void arrived(void* fake, const void** bottom, size_t* size) {
    __sanitizer_finish_switch_fiber(fake, bottom, size);
}
#else
void leaving(void**, const void*, size_t) {}
void arrived(void*, const void**, size_t*) {}
const void* g_program_bottom = nullptr;
size_t g_program_size = 0;
#endif
}  // namespace

void Fiber::throw_failure() {
    if (!failure_) return;
    std::exception_ptr failure = failure_;
    failure_ = nullptr;
    std::rethrow_exception(failure);
}

#ifdef __EMSCRIPTEN__
namespace {
constexpr size_t kUnwoundBytes = size_t(64) << 10;
}  // namespace

void Fiber::start(std::function<void()> body) {
    if (!stack_) stack_.reset(new char[kStackBytes]);
    if (!own_unwound_) own_unwound_.reset(new char[kUnwoundBytes]);
    if (!program_unwound_) program_unwound_.reset(new char[kUnwoundBytes]);
    body_ = std::move(body);
    emscripten_fiber_init(&own_, &Fiber::entry, this, stack_.get(), kStackBytes, own_unwound_.get(),
                          kUnwoundBytes);
    emscripten_fiber_init_from_current_context(&program_, program_unwound_.get(), kUnwoundBytes);
    alive_ = true;
}

void Fiber::entry(void* fiber) {
    auto* self = static_cast<Fiber*>(fiber);
    try {
        self->body_();
    } catch (...) {
        self->failure_ = std::current_exception();
    }
    self->alive_ = false;
    self->inside_ = false;
    // A fiber's entry must not return: back to resume() for good.
    emscripten_fiber_swap(&self->own_, &self->program_);
}

void Fiber::resume() {
    if (!alive_ || inside_) return;
    inside_ = true;
    emscripten_fiber_swap(&program_, &own_);
    inside_ = false;
    throw_failure();
}

void Fiber::yield() {
    if (!inside_) return;
    inside_ = false;
    emscripten_fiber_swap(&own_, &program_);
    inside_ = true;
}

#else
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
    arrived(nullptr, &g_program_bottom, &g_program_size);
    try {
        self->body_();
    } catch (...) {
        self->failure_ = std::current_exception();
    }
    self->alive_ = false;
    self->inside_ = false;
    // uc_link takes the program back to resume(); this stack is done with.
    leaving(nullptr, g_program_bottom, g_program_size);
}

void Fiber::resume() {
    if (!alive_ || inside_) return;
    inside_ = true;
    void* fake = nullptr;
    leaving(&fake, stack_.get(), kStackBytes);
    swapcontext(&program_, &own_);
    arrived(fake, nullptr, nullptr);
    inside_ = false;
    throw_failure();
}

void Fiber::yield() {
    if (!inside_) return;
    inside_ = false;
    void* fake = nullptr;
    leaving(&fake, g_program_bottom, g_program_size);
    swapcontext(&own_, &program_);
    arrived(fake, &g_program_bottom, &g_program_size);
    inside_ = true;
}
#endif

}  // namespace zemokar
