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

// A function of the Xlib that SDL's X11 driver loaded, looked up at run time (the host links no
// Xlib); null where Xlib is not loaded.
void* xlib_symbol(const char* name);
template <class F>
F xlib_call(const char* name) {
    return reinterpret_cast<F>(xlib_symbol(name));
}

// For an X key press passed on by SDL's X11 driver: sets typed to the character (Latin-1) the
// user's layout gives with the modifiers then held (Caps Lock left out), 0 for none. Any other
// message leaves typed alone. One look-up in Xlib's keymap.
void x11_key_press(const SDL_SysWMmsg* message, uint32_t& typed);

// Where the pointer is in the X window (window pixels), which also lets the X server send the
// next motion hint; false (x and y untouched) without a display or with the pointer on another
// screen. One round trip to the server.
bool x11_query_pointer(void* display, unsigned long window, int& x, int& y);

// What an X pointer event says, at window pixels: a movement or the pointer entering the window
// (hint: the position may be old, so the server is to be asked where the pointer is; a motion
// hint is the first movement since the last query, sent alone until the next) or a button press
// or release. SDL keeps its own pointer position, which under motion hints stays at the first
// movement's: it places buttons there and drops a movement back to it, so the host reads the
// positions here.
struct X11Pointer {
    enum Kind : uint8_t { None, Motion, Button } kind = None;
    bool hint = false;
    int x = 0, y = 0;
};
// The pointer event in an X event SDL passed on; kind None for every other event. Copies nothing
// from other events.
X11Pointer x11_pointer_event(const SDL_SysWMmsg* message);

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
