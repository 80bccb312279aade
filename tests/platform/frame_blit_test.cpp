// The software presenting path: which rectangles a changed frame sends, and the scaled copy into
// window pixels with black bars, at 2x and for the stretched 320 x 200 splash frame.
#include "platform/sdl/frame_blit.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

namespace platform::sdl {
void PrintTo(const PixelRect& r, std::ostream* os) {
    *os << "{" << r.x << "," << r.y << " " << r.w << "x" << r.h << "}";
}
}  // namespace platform::sdl

namespace {

using platform::sdl::changed_rects;
using platform::sdl::FrameBlitter;
using platform::sdl::PixelRect;
using platform::sdl::place_in_window;

void fill(std::vector<uint8_t>& f, int width, PixelRect r, uint8_t v) {
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) f[size_t(y * width + x)] = v;
    }
}

TEST(FrameBlitTest, ChangedRectsAreBandsAsWideAsTheirChanges) {
    struct Case {
        const char* name;
        std::vector<PixelRect> changes;
        size_t max_rects;
        std::vector<PixelRect> want;
    };
    const Case cases[] = {
        {"nothing", {}, 16, {}},
        // A pointer moved 3 across and 2 down: its old and new squares share rows, one band.
        {"pointer", {{100, 200, 16, 16}, {103, 202, 16, 16}}, 16, {{100, 200, 19, 18}}},
        {"two areas", {{10, 10, 5, 5}, {600, 400, 8, 2}}, 16, {{10, 10, 5, 5}, {600, 400, 8, 2}}},
        {"too many", {{10, 10, 5, 5}, {600, 400, 8, 2}, {0, 470, 1, 1}}, 2, {{0, 10, 608, 461}}},
        {"edges", {{0, 0, 1, 1}, {639, 479, 1, 1}}, 16, {{0, 0, 1, 1}, {639, 479, 1, 1}}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> before(640 * 480, 10), after = before;
        for (const PixelRect& r : c.changes) fill(after, 640, r, 1);
        EXPECT_EQ(changed_rects(before.data(), after.data(), 640, 480, c.max_rects), c.want)
            << c.name;
    }
}

TEST(FrameBlitTest, PlacementIsTheLargestIntegerScaleCentred) {
    const platform::sdl::Placement p = place_in_window(1400, 1000, 640, 480);
    EXPECT_EQ(p.scale, 2);
    EXPECT_EQ(p.x, 60);
    EXPECT_EQ(p.y, 20);
    EXPECT_EQ(place_in_window(600, 400, 640, 480).scale, 1);  // never below 1
}

// A window of window_w x window_h, black, with the frame blitted whole; returns its pixels.
std::vector<uint32_t> show(const std::vector<uint8_t>& frame, int fw, int fh, int window_w,
                           int window_h, PixelRect part) {
    std::array<uint32_t, 256> colours{};
    for (int i = 0; i < 256; ++i) colours[size_t(i)] = 0xFF000000u | uint32_t(i);
    std::vector<uint32_t> window(size_t(window_w * window_h), 0);
    FrameBlitter blitter;
    blitter.configure(fw, fh, place_in_window(window_w, window_h, 640, 480));
    blitter.blit(frame.data(), colours, part, reinterpret_cast<uint8_t*>(window.data()),
                 window_w * 4);
    return window;
}

TEST(FrameBlitTest, TwiceTheFrameWithBarsAndOnlyTheRectangleAsked) {
    // Every frame pixel its own value; the window 1300 x 980 leaves bars of 10 round 1280 x 960.
    std::vector<uint8_t> frame(640 * 480);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint8_t(i * 13 + i / 640);
    // Exactly 1280 x 960 as well: rows that start aligned take the copy that bypasses the cache.
    for (int bar_width : {0, 10}) {
        const int ww = 1280 + 2 * bar_width, wh = 960 + 2 * bar_width;
        const std::vector<uint32_t> w = show(frame, 640, 480, ww, wh, {0, 0, 640, 480});
        for (int y = 0; y < wh; ++y) {
            for (int x = 0; x < ww; ++x) {
                const bool bar =
                    x < bar_width || x >= ww - bar_width || y < bar_width || y >= wh - bar_width;
                const size_t at = size_t((y - bar_width) / 2 * 640 + (x - bar_width) / 2);
                const uint32_t want = bar ? 0 : 0xFF000000u | frame[at];
                ASSERT_EQ(w[size_t(y * ww + x)], want) << bar_width << ": " << x << "," << y;
            }
        }
    }
    const std::vector<uint32_t> whole = show(frame, 640, 480, 1300, 980, {0, 0, 640, 480});
    // A part: only its window rectangle is written.
    const std::vector<uint32_t> part = show(frame, 640, 480, 1300, 980, {100, 50, 3, 2});
    FrameBlitter b;
    b.configure(640, 480, place_in_window(1300, 980, 640, 480));
    EXPECT_EQ(b.to_window({100, 50, 3, 2}), (PixelRect{210, 110, 6, 4}));
    for (int y = 0; y < 980; ++y) {
        for (int x = 0; x < 1300; ++x) {
            const bool inside = x >= 210 && x < 216 && y >= 110 && y < 114;
            ASSERT_EQ(part[size_t(y * 1300 + x)], inside ? whole[size_t(y * 1300 + x)] : 0u)
                << x << "," << y;
        }
    }
}

TEST(FrameBlitTest, TheSplashFrameIsStretchedOverTheLogicalArea) {
    // 320 x 200 over 640 x 480 at 1x: 2 across, 2.4 down.
    std::vector<uint8_t> frame(320 * 200);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint8_t(i % 251);
    const std::vector<uint32_t> window = show(frame, 320, 200, 640, 480, {0, 0, 320, 200});
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            ASSERT_EQ(window[size_t(y * 640 + x)],
                      0xFF000000u | frame[size_t(y * 200 / 480 * 320 + x / 2)])
                << x << "," << y;
        }
    }
}

}  // namespace
