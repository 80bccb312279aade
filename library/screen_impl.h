// Internal to the library: what a screen holds, shared by the headless and embedded opening in
// library/ and the window's in library/sdl/.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "library/fiber.h"
#include "library/library_host.h"
#include "platform/headless/headless_host.h"
#include "platform/host.h"
#include "platform/screen_globals.h"
#include "platform/system.h"
#include "zemokar/zemokar.h"

namespace zemokar {

struct Script::Impl {
    platform::headless::HeadlessHost* headless = nullptr;  // set for the headless host only
};

struct Screen::Impl : Script::Impl {
    std::unique_ptr<platform::Host> host;
    LibraryHost* library_host = nullptr;  // the headless and embedded screens' host
    bool embedded = false;

    // The lists open modelessly, bottom first; the top one runs on the fiber.
    std::vector<List::Impl*> open;
    List::Impl* raise_to = nullptr;  // a covered list clicked, raised at the next switch
    bool switch_pending = false;     // the fiber's top list must change
    bool stopping = false;           // the fiber unwinds and ends
    Fiber fiber;
    bool advancing = false;
    uint64_t limit_us = 0;  // the end of the running advance on the screen's clock
    uint8_t buttons = 0;    // the buttons as the engine last saw them
    // Routines, change calls and timers running now, on the program's stack and on the fiber's.
    int program_calls_outside = 0, program_calls_inside = 0;
    bool noticing = false;  // the change calls are being told
    int& program_calls() { return fiber.inside() ? program_calls_inside : program_calls_outside; }

    struct Timer {
        TimerId id;
        uint64_t due_us;
        uint64_t period_us;  // 0: once
        std::function<void()> code;
    };
    std::vector<Timer> timers;
    TimerId next_timer = 1;

    std::unique_ptr<platform::WaitHook> hook;
    // The screen's engine and platform state while another screen's is live.
    std::unique_ptr<platform::SavedGlobals> saved;

    // What <zemokar/sdl.h>'s draw calls keep between frames (a texture, the last frame drawn).
    struct DrawCache {
        virtual ~DrawCache() = default;
    };
    std::unique_ptr<DrawCache> draw_cache;
};

// Attaches the host and starts the platform and the engine as the designer does; an Error when
// a screen is open already.
std::unique_ptr<Screen> make_screen(std::unique_ptr<Screen::Impl> impl);
// The state behind a screen (for the draw calls of <zemokar/sdl.h>).
Screen::Impl& impl_of(const Screen& screen);
// Refuses a second window before its host is made (every screen but the window may have
// others beside it).
void refuse_second_window();
// The open screen's state; an Error naming what when the screen is not the open one.
Screen::Impl& screen_state(const Screen::Impl* impl, std::string_view what);

}  // namespace zemokar
