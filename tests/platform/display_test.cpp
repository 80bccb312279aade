// The frame store: bank and offset addressing, clearing, clipping, and the designer palette.
#include "platform/display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/headless/png.h"
#include "tests/support/test_support.h"

namespace {

using platform::BankAddress;
using platform::pixel_address;

TEST(PixelAddress, BankCrossingPoints) {
    // The store is linear, 640 bytes a row, cut into banks of 65536: (255, 102) is 102 * 640 + 255
    // = 65535, the end of bank 0, and the next pixel opens bank 1 at offset 0. The last pixel,
    // 307199, is 4 * 65536 + 45055.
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
    // The third argument is a length, so 11 pixels from 250 end at 260. The loop below also reads
    // 249 and 261, which must keep the zero of the fill.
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
    // The fill comes before the mode change because fill_all covers only the current mode's
    // pixels; afterwards it would leave the bytes past 64000 without the 3 that is checked at the
    // end.
    platform::frame().fill_all(3);
    platform::set_splash_mode();
    platform::clear_screen(10);
    const uint8_t* p = platform::frame().data();
    for (int i = 0; i < 64000; ++i) ASSERT_EQ(p[i], 10) << i;
    // The first byte after the splash mode's pixels still holds the earlier fill.
    EXPECT_EQ(p[64000], 3);
}

// Clipping, in the designer's mode and in the splash mode. Each write starts from a store of
// zeros and the whole store is compared afterwards. The probes sit where a write that escaped the
// clipping would land inside the store: one column past the right edge wraps onto the next row,
// one column before the left edge onto the row above, and in the splash mode a row below the
// screen is still inside the store's 307,200 bytes.
struct Box {
    int x1, y1, x2, y2;  // inclusive
};
// One row of the clipping table. The lambdas capture nothing, so they convert to plain function
// pointers, and both get the mode's size so that the same row serves both modes.
struct ClipCase {
    const char* name;
    // The write and what it must change, for a mode of w x h pixels.
    void (*write)(platform::FrameStore& f, int w, int h);
    // The pixels that must hold kInk afterwards, in the mode's coordinates; an empty vector means
    // that the write must change nothing.
    std::vector<Box> (*expected)(int w, int h);
};
void PrintTo(const ClipCase& c, std::ostream* out) {
    *out << c.name;
}

// Any value but 0 would do, since the store is zeroed before each write.
constexpr uint8_t kInk = 9;

const ClipCase kClipCases[] = {
    {"PutLeftOfTheScreen", [](platform::FrameStore& f, int, int) { f.put(-1, 1, kInk); },
     [](int, int) { return std::vector<Box>{}; }},
    {"PutRightOfTheScreen", [](platform::FrameStore& f, int w, int) { f.put(w, 1, kInk); },
     [](int, int) { return std::vector<Box>{}; }},
    {"PutBelowTheScreen", [](platform::FrameStore& f, int, int h) { f.put(0, h, kInk); },
     [](int, int) { return std::vector<Box>{}; }},
    {"PutInTheLastCorner", [](platform::FrameStore& f, int w, int h) { f.put(w - 1, h - 1, kInk); },
     [](int w, int h) {
         return std::vector<Box>{{w - 1, h - 1, w - 1, h - 1}};
     }},
    {"HlineOverTheRightEdge",
     [](platform::FrameStore& f, int w, int h) { f.hline(w - 10, h - 1, 50, kInk); },
     [](int w, int h) {
         // Ten of the 50 pixels fit. In the splash mode the other 40 would land at the start of
         // row 200, still inside the store.
         return std::vector<Box>{{w - 10, h - 1, w - 1, h - 1}};
     }},
    {"HlineOverTheLeftEdge", [](platform::FrameStore& f, int, int) { f.hline(-5, 1, 10, kInk); },
     [](int, int) {
         // The run covers x from -5 to 4, so five pixels remain; the clipped ones would otherwise
         // show at the end of row 0.
         return std::vector<Box>{{0, 1, 4, 1}};
     }},
    {"HlineRightOfTheScreen", [](platform::FrameStore& f, int w, int) { f.hline(w, 1, 5, kInk); },
     [](int, int) { return std::vector<Box>{}; }},
    {"HlineBelowTheScreen", [](platform::FrameStore& f, int, int h) { f.hline(10, h, 5, kInk); },
     [](int, int) { return std::vector<Box>{}; }},
    {"VlineOverTheBottomEdge",
     [](platform::FrameStore& f, int w, int h) { f.vline(w - 1, h - 10, 50, kInk); },
     [](int w, int h) {
         return std::vector<Box>{{w - 1, h - 10, w - 1, h - 1}};
     }},
    {"VlineOverTheTopEdge", [](platform::FrameStore& f, int, int) { f.vline(5, -3, 5, kInk); },
     [](int, int) {
         // Rows -3 to 1 are asked for, and only rows 0 and 1 are on the screen.
         return std::vector<Box>{{5, 0, 5, 1}};
     }},
    {"VlineRightOfTheScreen", [](platform::FrameStore& f, int w, int) { f.vline(w, 10, 5, kInk); },
     [](int, int) { return std::vector<Box>{}; }},
    {"VlineLeftOfTheScreen", [](platform::FrameStore& f, int, int) { f.vline(-1, 10, 5, kInk); },
     [](int, int) { return std::vector<Box>{}; }},
    {"VlineBelowTheScreen", [](platform::FrameStore& f, int, int h) { f.vline(3, h, 5, kInk); },
     [](int, int) { return std::vector<Box>{}; }},
    {"FillOverTheTopLeftCorner",
     [](platform::FrameStore& f, int, int) { f.fill(-10, -10, 20, 20, kInk); },
     [](int, int) {
         // The size is cut along with the corner: 20 pixels from -10 end at 9, not at 19.
         return std::vector<Box>{{0, 0, 9, 9}};
     }},
    {"FillOverTheBottomRightCorner",
     [](platform::FrameStore& f, int w, int h) { f.fill(w - 5, h - 5, 20, 20, kInk); },
     [](int w, int h) {
         return std::vector<Box>{{w - 5, h - 5, w - 1, h - 1}};
     }},
    {"FillRightOfTheScreen",
     [](platform::FrameStore& f, int w, int) { f.fill(w, 5, 10, 10, kInk); },
     [](int, int) { return std::vector<Box>{}; }},
    {"WriteRowOverTheRightEdge",
     [](platform::FrameStore& f, int w, int) {
         // 700 pixels are more than a whole row in either mode, and only the first 40 of them fit.
         std::vector<uint8_t> row(700, kInk);
         f.write_row(w - 40, 100, row.data(), 700);
     },
     [](int w, int) {
         return std::vector<Box>{{w - 40, 100, w - 1, 100}};
     }},
    {"WriteRowOverTheLeftEdge",
     [](platform::FrameStore& f, int, int) {
         std::vector<uint8_t> row(10, 0);
         // The first five source pixels stay 0. Clipping on the left must skip them in the source
         // as well: x = 0 takes row[5], and a copy starting at row[0] would store zeros where ink
         // is expected.
         for (int i = 5; i < 10; ++i) row[size_t(i)] = kInk;  // only the part on the screen
         f.write_row(-5, 3, row.data(), 10);
     },
     [](int, int) {
         return std::vector<Box>{{0, 3, 4, 3}};
     }},
    {"FillAll", [](platform::FrameStore& f, int, int) { f.fill_all(kInk); },
     [](int w, int h) {
         // In the splash mode this is only part of the store; the bytes after the mode's last row
         // must stay 0.
         return std::vector<Box>{{0, 0, w - 1, h - 1}};
     }},
    {"RowsWrittenDirectly",
     [](platform::FrameStore& f, int w, int h) {
         // The store can't see what is written through this pointer, so asking for the rows has to
         // flag them as changed. They follow one another without a gap, w bytes each.
         uint8_t* rows = f.mutable_rows(h - 8, 8);
         for (int i = 0; i < 8 * w; ++i) rows[i] = kInk;
     },
     [](int w, int h) {
         return std::vector<Box>{{0, h - 8, w - 1, h - 1}};
     }},
};

// The host fixture is already a test class, so the parameter comes in through WithParamInterface.
// The bool chooses the splash mode.
class ClippingTest : public testing_support::HostTest,
                     public ::testing::WithParamInterface<std::tuple<bool, ClipCase>> {};

TEST_P(ClippingTest, WritesOutsideTheModeAreDropped) {
    const auto& [splash, c] = GetParam();
    platform::FrameStore& f = platform::frame();
    f.fill_all(0);  // in the designer's mode: the whole store
    if (splash) platform::set_splash_mode();
    const int w = f.width(), h = f.height();
    // The fill above has flagged rows too; without this they would count as changed by the write
    // under test.
    f.clear_changed();
    c.write(f, w, h);
    const std::vector<Box> boxes = c.expected(w, h);
    // The loop covers the whole store in both modes. Rows are w bytes long, so in a 320-pixel mode
    // byte 64000 is (0, 200), below the screen, where no box reaches and 0 is required.
    for (int i = 0; i < platform::kFrameBytes; ++i) {
        const int x = i % w, y = i / w;
        bool inked = false;
        for (const Box& b : boxes) inked |= x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2;
        ASSERT_EQ(f.data()[i], inked ? kInk : 0) << "store byte " << i << ": (" << x << ", " << y
                                                 << ") of a " << w << " x " << h << " mode";
    }
    // Exactly the rows written are flagged for the present, none outside the mode.
    for (int y = 0; y < platform::kScreenHeight; ++y) {
        // All 480 row flags are checked even in the splash mode, so a flag set below its last row
        // fails the test.
        bool written = false;
        for (const Box& b : boxes) written |= y >= b.y1 && y <= b.y2;
        EXPECT_EQ(f.changed_rows()[y] != 0, written) << "row " << y;
    }
    // A write that was clipped away entirely must not ask for a present either.
    EXPECT_EQ(f.changed(), !boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(FrameStore, ClippingTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kClipCases)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, ClipCase>>& info) {
                             // The mode goes in front because each case runs twice and GoogleTest
                             // needs unique names, such as SplashFillAll and DesignerFillAll.
                             return std::string(std::get<0>(info.param) ? "Splash" : "Designer") +
                                    std::get<1>(info.param).name;
                         });

TEST_F(FrameStoreTest, DesignerPaletteEntries) {
    platform::load_palette();
    struct Entry {
        int index;
        uint8_t r, g, b;
    } entries[] = {{0, 0, 0, 0},      {1, 0, 0, 0},     {15, 63, 63, 63}, {254, 60, 0, 15},
                   {255, 34, 34, 34}, {10, 40, 40, 40}, {40, 52, 10, 10}};
    // The palette is a flat table of three bytes an entry, so entry 254 starts at byte 762.
    for (const Entry& e : entries) {
        EXPECT_EQ(platform::palette()[e.index * 3], e.r) << e.index;
        EXPECT_EQ(platform::palette()[e.index * 3 + 1], e.g) << e.index;
        EXPECT_EQ(platform::palette()[e.index * 3 + 2], e.b) << e.index;
    }
    // Components have six bits, 0 to 63; a larger one would not fit the widening to eight bits.
    for (uint8_t v : platform::kDesignerPalette) EXPECT_LE(v, 63);
}

TEST_F(FrameStoreTest, PresentedFrameCarriesThePaletteWidenedToEightBitsInPng) {
    // A palette unlike the designer's: every entry and component differs from its neighbours.
    platform::PaletteTable table;
    // Neighbouring components differ by 7 or 8 and the same component of the next entry by 22,
    // modulo 64: entry 0 is 0, 7, 14 and entry 1 is 22, 29, 36. Swapped components or a table
    // shifted by one entry therefore show.
    for (size_t i = 0; i < table.size(); ++i) table[i] = uint8_t((i * 7 + i / 3) % 64);
    platform::load_palette(table);
    platform::clear_screen(15);
    platform::frame().put(3, 4, 200);
    // The host's last frame is what this call hands over, so the palette and both writes have to
    // come before it.
    present();
    const platform::headless::Frame& shown = host().last_frame();
    ASSERT_EQ(shown.width, 640);
    ASSERT_EQ(shown.height, 480);
    EXPECT_EQ(shown.at(10, 10), 15);
    EXPECT_EQ(shown.at(3, 4), 200);
    // The presented palette keeps its six-bit values; the widening happens when the PNG is
    // written.
    EXPECT_EQ(shown.palette, std::vector<uint8_t>(table.begin(), table.end()));

    // The presented frame written as a PNG: the same indices, every component widened.
    std::filesystem::create_directories(ZEMOKAR_ACTUAL_DIR);
    const std::string path = std::string(ZEMOKAR_ACTUAL_DIR) + "/presented_palette.png";
    ASSERT_TRUE(platform::headless::write_indexed_png(path, shown.pixels.data(), shown.width,
                                                      shown.height, shown.palette.data()));
    std::vector<uint8_t> pixels, rgb8;
    int width = 0, height = 0;
    ASSERT_TRUE(platform::headless::read_indexed_png(path, pixels, width, height, rgb8));
    // The sizes must agree before the loop indexes both tables with one counter.
    ASSERT_EQ(rgb8.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(rgb8[i], platform::eight_bit_component(table[i])) << "component " << i;
    // The pixel put at (3, 4) is at 4 * 640 + 3 = 2563, and the file keeps its palette index, not
    // a colour.
    EXPECT_EQ(pixels[size_t(4 * width + 3)], 200);
    EXPECT_EQ(platform::eight_bit_component(63), 255);
    EXPECT_EQ(platform::eight_bit_component(0), 0);
    // Widening spreads 0 to 63 over the full 0 to 255. A plain shift by two bits would give 160
    // here and 252 for 63.
    EXPECT_EQ(platform::eight_bit_component(40), 162);
}

}  // namespace
