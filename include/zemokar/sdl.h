// The real window for a zemokar::Screen (link zemokar::sdl): 640 x 480 scaled by a whole number
// into a window or onto the full screen; Alt+Enter and F11 toggle full screen.
#pragma once

#include <memory>
#include <string>

#include "zemokar/zemokar.h"

namespace zemokar {

struct WindowOptions {
    std::string title = "ZEMOKAR";
    int scale = 0;  // 1 to 8; 0 for the largest whole scale the desktop holds
    bool full_screen = false;
};

// Opens the window when the first list is drawn. An Error when a screen is already open in this
// process or a scale is outside 0 to 8; without a display that shows a window the process ends
// with one line on stderr and status 1, as the designer does.
ZEMOKAR_API std::unique_ptr<Screen> open_window(const WindowOptions& options = {});

}  // namespace zemokar
