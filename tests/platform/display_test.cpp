// The frame store: bank and offset addressing, clearing, clipping, and the designer palette.
#include "platform/display.h"

#include <gtest/gtest.h>

#include "platform/headless/png.h"
#include "tests/support/test_support.h"

namespace {

using platform::BankAddress;
using platform::pixel_address;

TEST(PixelAddress, BankCrossingPoints) {
    struct Case {
        uint16_t x, y;
        BankAddress expected;
    } cases[] = {
        {0, 0, {0, 0}},     {255, 102, {0, 65535}}, {256, 102, {1, 0}}, {511, 204, {1, 65535}},
        {512, 204, {2, 0}}, {127, 307, {2, 65535}}, {128, 307, {3, 0}}, {383, 409, {3, 65535}},
        {384, 409, {4, 0}}, {639, 479, {4, 45055}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pixel_address(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
}

class FrameStoreTest : public testing_support::HostTest {};

// (255, 102) is the last pixel of bank 0, so the run 250..260 has 6 pixels in bank 0 and 5 in
// bank 1; a store drawn that way is continuous across the boundary.
TEST_F(FrameStoreTest, RunAcrossTheFirstBankBoundaryIsContinuous) {
    int in_bank[2] = {0, 0};
    for (uint16_t x = 250; x <= 260; ++x) ++in_bank[pixel_address(x, 102).bank];
    EXPECT_EQ(in_bank[0], 6);
    EXPECT_EQ(in_bank[1], 5);
    platform::frame().fill_all(0);
    platform::frame().hline(250, 102, 11, 7);
    for (int x = 249; x <= 261; ++x)
        EXPECT_EQ(platform::frame().get(x, 102), (x >= 250 && x <= 260) ? 7 : 0) << x;
}

TEST_F(FrameStoreTest, ClearScreenFillsExactlyTheStore) {
    platform::frame().fill_all(0);
    platform::clear_screen(10);
    const uint8_t* p = platform::frame().data();
    for (int i = 0; i < platform::kFrameBytes; ++i) ASSERT_EQ(p[i], 10) << i;
    EXPECT_EQ(platform::banks().write_bank, 4);  // the last bank it stored into
}

TEST_F(FrameStoreTest, SplashModeClearsOnlyItsSixtyFourThousandPixels) {
    platform::frame().fill_all(3);
    platform::set_splash_mode();
    platform::clear_screen(10);
    const uint8_t* p = platform::frame().data();
    for (int i = 0; i < 64000; ++i) ASSERT_EQ(p[i], 10) << i;
    EXPECT_EQ(p[64000], 3);
}

TEST_F(FrameStoreTest, WritesOutsideTheScreenAreDropped) {
    platform::FrameStore& f = platform::frame();
    f.fill_all(0);
    f.put(-1, 0, 9);
    f.put(640, 0, 9);
    f.put(0, 480, 9);
    f.hline(630, 479, 50, 9);     // 10 pixels on the screen
    f.vline(639, 470, 50, 9);     // 10 pixels on the screen
    f.hline(-5, 0, 10, 9);        // 5 pixels on the screen, inside the fill below
    f.fill(-10, -10, 20, 20, 9);  // 10 x 10 on the screen
    uint8_t row[700];
    std::fill(std::begin(row), std::end(row), uint8_t(8));
    f.write_row(600, 100, row, 700);  // 40 pixels on the screen
    int written = 0;
    for (int i = 0; i < platform::kFrameBytes; ++i) written += f.data()[i] != 0;
    EXPECT_EQ(written, 10 + 9 + 100 + 40);  // (639, 479) is shared by the two runs
    EXPECT_EQ(f.get(639, 479), 9);
    EXPECT_EQ(f.get(0, 0), 9);
    EXPECT_EQ(f.get(639, 100), 8);
    EXPECT_EQ(f.get(-1, 0), 0);
}

TEST_F(FrameStoreTest, DesignerPaletteEntries) {
    platform::load_palette();
    struct Entry {
        int index;
        uint8_t r, g, b;
    } entries[] = {{0, 0, 0, 0},      {1, 0, 0, 0},     {15, 63, 63, 63}, {254, 60, 0, 15},
                   {255, 34, 34, 34}, {10, 40, 40, 40}, {40, 52, 10, 10}};
    for (const Entry& e : entries) {
        EXPECT_EQ(platform::palette()[e.index * 3], e.r) << e.index;
        EXPECT_EQ(platform::palette()[e.index * 3 + 1], e.g) << e.index;
        EXPECT_EQ(platform::palette()[e.index * 3 + 2], e.b) << e.index;
    }
    for (uint8_t v : platform::kDesignerPalette) EXPECT_LE(v, 63);
}

TEST_F(FrameStoreTest, PresentedFrameCarriesThePaletteWidenedToEightBitsInPng) {
    platform::clear_screen(15);
    present();
    ASSERT_EQ(host().last_frame().width, 640);
    EXPECT_EQ(host().last_frame().at(10, 10), 15);
    EXPECT_EQ(platform::headless::widen_component(63), 255);
    EXPECT_EQ(platform::headless::widen_component(0), 0);
    EXPECT_EQ(platform::headless::widen_component(40), 162);
}

}  // namespace
