// The SDL host's clipboard on SDL's dummy video driver (which keeps SDL's own clipboard): nothing
// is taken or read before the video driver starts, a text set afterwards reads back whole, and
// an empty text reads back empty.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_host.h"

namespace {

TEST(SdlClipboard, TakesTextOnlyOnceTheVideoDriverRuns) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("ZEMOKAR_PRESENT", "surface", 1);
    platform::sdl::SdlHost host;
    EXPECT_FALSE(host.set_clipboard_text("early"));
    EXPECT_EQ(host.clipboard_text(), "");

    host.set_video_mode(platform::VideoMode::Designer640x480);
    const std::string text = "ZEMOKAR objects 1\ncount 1\n" + std::string(512, 'a') + "\n";
    EXPECT_TRUE(host.set_clipboard_text(text));
    EXPECT_EQ(host.clipboard_text(), text);
    // A text view that is not terminated where it ends is taken up to its end only.
    const std::string longer = "OkButton and more";
    EXPECT_TRUE(host.set_clipboard_text(std::string_view(longer).substr(0, 8)));
    EXPECT_EQ(host.clipboard_text(), "OkButton");
    EXPECT_TRUE(host.set_clipboard_text(""));
    EXPECT_EQ(host.clipboard_text(), "");
}

}  // namespace
