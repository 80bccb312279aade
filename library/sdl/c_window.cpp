// The C face's real window: zemokar::open_window for C programs.
#include "library/c_face.h"
#include "zemokar/sdl.h"

using namespace zemokar::c_face;

// Opens a real window for a C program through the C++ call; a null title keeps the default of
// WindowOptions.
extern "C" int zemokar_open_window(const char* title, int scale, int full_screen,
                                   zemokar_screen** screen) {
    return guarded(__func__, [&] {
        need(screen, "the screen's out pointer");
        zemokar::WindowOptions options;
        if (title) options.title = title;
        options.scale = scale;
        options.full_screen = full_screen != 0;
        // Owned here until the window is open, so a throw from open_window frees it and leaves
        // *screen as it was.
        auto handle = std::make_unique<zemokar_screen>();
        handle->screen = zemokar::open_window(options);
        *screen = handle.release();
    });
}
