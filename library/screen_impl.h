// Internal to the library: what a screen holds, shared by the headless opening in library/ and
// the window's in library/sdl/.
#pragma once

#include <memory>

#include "platform/headless/headless_host.h"
#include "platform/host.h"
#include "zemokar/zemokar.h"

namespace zemokar {

struct Script::Impl {
    platform::headless::HeadlessHost* headless = nullptr;  // set for the headless host only
};

struct Screen::Impl : Script::Impl {
    std::unique_ptr<platform::Host> host;
};

// Attaches the host and starts the platform and the engine as the designer does; an Error when
// a screen is open already.
std::unique_ptr<Screen> make_screen(std::unique_ptr<Screen::Impl> impl);
// Refuses a second screen before its host is made.
void refuse_second_screen();

}  // namespace zemokar
