// What the SDL host's files share among themselves (not for other callers): the logical area's
// and the splash frame's sizes, the 6-bit palette widening, the exit on a lost display and the
// quiet-stderr helper.
#pragma once

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "platform/display.h"

namespace platform::sdl {

constexpr int kLogicalWidth = 640;
constexpr int kLogicalHeight = 480;
constexpr int kSplashWidth = 320;
constexpr int kSplashHeight = 200;

// 6-bit DAC component to 8 bits, so that 63 becomes 255.
constexpr uint32_t widen(uint8_t v) {
    return platform::eight_bit_component(v);
}
static_assert(widen(63) == 255 && widen(0) == 0 && widen(40) == 162);

// The connection to the display broke: nothing of it may be touched any more, so no destructor
// runs. One line on stderr, then the process ends at once with status 1.
[[noreturn]] void display_lost();

// For an X key press passed on by SDL's X11 driver: sets typed to the character (Latin-1) the
// user's layout gives with the modifiers then held (Caps Lock left out), 0 for none. Any other
// message leaves typed alone. One look-up in Xlib's keymap.
void x11_key_press(const SDL_SysWMmsg* message, uint32_t& typed);

// Runs f with stderr sent to /dev/null: audio back ends print their complaints about a missing
// device there, and without a device the program is meant to run silently. Two dup2 calls.
template <class F>
auto quietly(F f) {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
    auto result = f();
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    return result;
}

}  // namespace platform::sdl
