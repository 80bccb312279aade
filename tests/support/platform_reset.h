// Every platform module back to its start state (colour scheme, font, keyboard, mouse) and the
// designer's display mode with its palette on a cleared screen; needs no test framework, so the
// fuzz targets use it as well as the test fixtures.
#pragma once

#include "platform/colours.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/system.h"
#include "platform/text.h"

namespace testing_support {

inline void reset_platform_state() {
    platform::set_idle_work(nullptr);
    platform::colour_scheme() = platform::ColourScheme{};
    platform::set_current_font(1);
    platform::keyboard() = platform::KeyboardState{};
    platform::mouse_reset();
    platform::set_display_mode();
    platform::load_palette();
    platform::clear_screen(0);
}

}  // namespace testing_support
