// The SDL host's window title on SDL's dummy video driver: the default, a title set before the
// window opens (the window opens with it), one set while it is open, one kept across a reopening.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_host.h"

namespace {

// The host's one window, or null.
SDL_Window* host_window() {
    for (uint32_t id = 1; id < 64; ++id) {
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    }
    return nullptr;
}

std::string title() {
    SDL_Window* w = host_window();
    return w ? SDL_GetWindowTitle(w) : "(no window)";
}

TEST(SdlWindowTitle, DefaultSetEarlySetLateAndKept) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("ZEMOKAR_PRESENT", "surface", 1);
    {
        platform::sdl::SdlHost host;
        host.set_video_mode(platform::VideoMode::Designer640x480);
        EXPECT_EQ(title(), "ZEMOKAR");
        host.set_video_mode(platform::VideoMode::Text);
        EXPECT_EQ(host_window(), nullptr);
    }
    platform::sdl::SdlHost host;
    host.set_window_title("ZEMOKAR - early.obl");
    host.set_video_mode(platform::VideoMode::Splash320x200);
    EXPECT_EQ(title(), "ZEMOKAR - early.obl");
    host.set_window_title("ZEMOKAR - late.obl");
    EXPECT_EQ(title(), "ZEMOKAR - late.obl");
    host.set_video_mode(platform::VideoMode::Text);
    host.set_video_mode(platform::VideoMode::Designer640x480);
    EXPECT_EQ(title(), "ZEMOKAR - late.obl");
}

}  // namespace
