// Internal to the library: a stack of its own for the engine, so that its waiting loops can give
// the thread back to the program (yield) and be taken up where they stopped (resume). No
// threads: the program and the engine take turns on one thread.
#pragma once

#ifdef __EMSCRIPTEN__
#include <emscripten/fiber.h>
#else
#include <ucontext.h>
#endif

#include <exception>
#include <functional>
#include <memory>

namespace zemokar {

class Fiber {
  public:
    Fiber() = default;
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    // Sets the body that the next resume() starts on the fiber's stack (allocated once, 1 MB).
    void start(std::function<void()> body);
    // From the program: runs the fiber until it yields or its body ends; an exception that left
    // the body is thrown here. Two stack switches.
    void resume();
    // From inside the fiber: back to the program's resume(), until the next resume().
    void yield();
    // A body was started and has not ended.
    bool alive() const { return alive_; }
    // The fiber is running now (the caller is on its stack).
    bool inside() const { return inside_; }

  private:
    // An exception that left the body, thrown again in the program after a switch back.
    void throw_failure();
#ifdef __EMSCRIPTEN__
    // In the browser the switches are the page's own fibers (over ASYNCIFY), each with a stack
    // of the calls it unwound.
    static void entry(void* self);
    emscripten_fiber_t program_{};
    emscripten_fiber_t own_{};
    std::unique_ptr<char[]> program_unwound_, own_unwound_;
#else
    static void entry(unsigned low, unsigned high);
    ucontext_t program_{};
    ucontext_t own_{};
#endif
    std::unique_ptr<char[]> stack_;
    std::function<void()> body_;
    std::exception_ptr failure_;
    bool alive_ = false;
    bool inside_ = false;
};

}  // namespace zemokar
