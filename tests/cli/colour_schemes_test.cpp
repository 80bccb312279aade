// The designer's colour schemes and font boxes that render --scheme and --font apply: each
// scheme's five roles and sixth byte, its face colour as the work-area colour, and the font
// boxes' swapped last two fonts.
#include "engine/colour_schemes.h"

#include <gtest/gtest.h>

#include "platform/colours.h"
#include "platform/text.h"
#include "tests/support/test_support.h"

namespace {

class ColourSchemesTest : public testing_support::HostTest {};

TEST_F(ColourSchemesTest, EachSchemeSetsTheEngineColoursAndTheWorkArea) {
    struct Expected {
        uint8_t dark, light, shadow, face, accent, sixth;
    };
    // clang-format off
    const Expected schemes[] = {
        {0x01, 0x0F, 0x07, 0x0B, 0x28, 0xC8},
        {0x31, 0x3F, 0x37, 0x3B, 0x28, 0xC8},
        {0xB0, 0xBF, 0xB5, 0xBB, 0x28, 0xC8},
        {0x70, 0x7F, 0x74, 0x79, 0x28, 0xC8},
    };
    // clang-format on
    for (int n = 1; n <= 4; ++n) {
        engine::apply_colour_scheme(n);
        const platform::ColourScheme& s = platform::colour_scheme();
        const Expected& e = schemes[n - 1];
        EXPECT_EQ(s.dark, e.dark) << n;
        EXPECT_EQ(s.light, e.light) << n;
        EXPECT_EQ(s.shadow, e.shadow) << n;
        EXPECT_EQ(s.face, e.face) << n;
        EXPECT_EQ(s.accent, e.accent) << n;
        EXPECT_EQ(s.spare, e.sixth) << n;
        EXPECT_EQ(engine::work_area_colour(), e.face) << n;
    }
    // Numbers outside 1 to 4 change nothing.
    engine::apply_colour_scheme(0);
    engine::apply_colour_scheme(5);
    EXPECT_EQ(platform::colour_scheme().face, 0x79);
    engine::work_area_colour() = 10;
}

TEST_F(ColourSchemesTest, FontBoxesThreeAndFourSelectFontsFourAndThree) {
    const int expected[] = {1, 2, 4, 3};
    for (int box = 1; box <= 4; ++box) {
        engine::apply_font_box(box);
        EXPECT_EQ(platform::current_font(), expected[box - 1]) << box;
    }
    engine::apply_font_box(5);
    EXPECT_EQ(platform::current_font(), 3);
}

}  // namespace
