// An embedded screen in a program's SDL window, without a window: SDL events handed over through
// the frame's placement, and the frame drawn into a 32-bit surface, its changed parts only.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/library/list_fixtures.h"
#include "zemokar/sdl.h"

namespace {

using library_fixtures::file_of;
using library_fixtures::kActive;

std::vector<uint8_t> one_edit_box() {
    return file_of(
        {{"NameEdit", "", engine::make_edit_box({{100, 100, 300, 112}, kActive}, 2, 20, "")}});
}

SDL_Event button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(SdlEmbedding, ThePointMappingFollowsTheScalingOfTheRectangle) {
    // 1600 x 1000 at (10, 20): integer 2x centred (1280 x 960, 160 and 20 over), or the full
    // height, 1333 x 1000, filtered.
    const SDL_Rect at{10, 20, 1600, 1000};
    const SDL_Rect whole = zemokar::frame_area(at, zemokar::Scaling::Integer);
    EXPECT_EQ(whole.x, 10 + 160);
    EXPECT_EQ(whole.y, 20 + 20);
    EXPECT_EQ(whole.w, 1280);
    EXPECT_EQ(whole.h, 960);
    const SDL_Rect filtered = zemokar::frame_area(at, zemokar::Scaling::SharpBilinear);
    EXPECT_EQ(filtered.h, 1000);
    EXPECT_EQ(filtered.w, 1333);
    struct Case {
        zemokar::Scaling scaling;
        int x, y, fx, fy;
    };
    for (const Case& c : {Case{zemokar::Scaling::Integer, 170, 40, 0, 0},
                          Case{zemokar::Scaling::Integer, 171 + 2 * 300, 41 + 2 * 200, 300, 200},
                          Case{zemokar::Scaling::Integer, 0, 0, 0, 0},            // clamped
                          Case{zemokar::Scaling::Integer, 5000, 5000, 639, 479},  // clamped
                          Case{zemokar::Scaling::SharpBilinear, filtered.x + filtered.w - 1,
                               filtered.y + filtered.h - 1, 639, 479}}) {
        const SDL_Point p = zemokar::frame_point(at, c.scaling, c.x, c.y);
        EXPECT_EQ(p.x, c.fx) << c.x;
        EXPECT_EQ(p.y, c.fy) << c.y;
    }
}

TEST(SdlEmbedding, ClicksAndKeysReachTheScreenAndTheSurfaceGetsTheChangedPartsOnly) {
    auto screen = zemokar::Screen::open_embedded();
    zemokar::List list = screen->load(one_edit_box(), "one.obl");
    list.open();
    screen->advance(16);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1400, 1000, 32, SDL_PIXELFORMAT_XRGB8888);
    ASSERT_NE(surface, nullptr);
    const SDL_Rect at{0, 0, 1400, 1000};  // 2x at (60, 20)
    std::vector<SDL_Rect> rects = zemokar::draw_frame(*screen, surface, at);
    ASSERT_EQ(rects.size(), 1u);  // the whole frame first
    EXPECT_EQ(rects[0].x, 60);
    EXPECT_EQ(rects[0].w, 1280);
    // Every frame pixel a 2 x 2 block of its palette colour.
    const std::vector<unsigned char> frame = screen->frame(), palette = screen->palette();
    const auto at_surface = [&](int x, int y) {
        return static_cast<const uint32_t*>(
            surface->pixels)[size_t(y) * size_t(surface->pitch / 4) + size_t(x)];
    };
    for (const SDL_Point f : {SDL_Point{0, 0}, SDL_Point{100, 100}, SDL_Point{639, 479}}) {
        const unsigned char index = frame[size_t(f.y) * 640 + size_t(f.x)];
        const uint32_t want = SDL_MapRGB(surface->format, palette[3 * index],
                                         palette[3 * index + 1], palette[3 * index + 2]);
        EXPECT_EQ(at_surface(60 + 2 * f.x + 1, 20 + 2 * f.y + 1), want) << f.x;
    }
    // Nothing changed: nothing drawn.
    EXPECT_TRUE(zemokar::draw_frame(*screen, surface, at).empty());

    // A click outside the frame is the program's; a key goes to the screen.
    SDL_Event outside = button(SDL_MOUSEBUTTONDOWN, 10, 10);
    EXPECT_FALSE(zemokar::feed_event(*screen, outside, at));
    // A click on the box's first character (frame (101, 106)) is the screen's, its release too
    // wherever it is; the caret goes there.
    EXPECT_TRUE(zemokar::feed_event(*screen, button(SDL_MOUSEBUTTONDOWN, 60 + 202, 20 + 212), at));
    EXPECT_TRUE(zemokar::feed_event(*screen, button(SDL_MOUSEBUTTONUP, 5, 5), at));
    EXPECT_FALSE(zemokar::feed_event(*screen, button(SDL_MOUSEBUTTONUP, 5, 5), at));
    screen->advance(50);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_Q;
    key.key.keysym.sym = SDLK_q;
    key.key.state = SDL_PRESSED;
    EXPECT_TRUE(zemokar::feed_event(*screen, key, at));
    key.type = SDL_KEYUP;
    key.key.state = SDL_RELEASED;
    EXPECT_TRUE(zemokar::feed_event(*screen, key, at));
    screen->advance(50);
    EXPECT_EQ(list.text("NameEdit"), "q");
    rects = zemokar::draw_frame(*screen, surface, at);
    ASSERT_FALSE(rects.empty());
    for (const SDL_Rect& r : rects) {
        EXPECT_LT(r.w * r.h, 1280 * 960 / 4) << "more than the edit box and the pointer";
    }
    SDL_FreeSurface(surface);
}

}  // namespace
