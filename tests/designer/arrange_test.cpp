// The box arithmetic of the arrangements and of the guides: each case a set of boxes, the key
// object, and the boxes it must give, including the screen's borders, odd sizes, overlaps and a
// BitmapButton that is moved but never sized.
#include "designer/arrange.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "designer/guides.h"
#include "engine/builders.h"

namespace {

using designer::ArrangedBox;
using designer::Arrangement;
using engine::Box;

std::string text(const std::vector<Box>& boxes) {
    std::string s;
    for (const Box& b : boxes) {
        s += "(" + std::to_string(b.x1) + "," + std::to_string(b.y1) + ")-(" +
             std::to_string(b.x2) + "," + std::to_string(b.y2) + ") ";
    }
    return s;
}

struct ArrangeCase {
    const char* name;
    Arrangement how;
    std::vector<ArrangedBox> boxes;
    size_t key;
    std::vector<Box> expected;
};
void PrintTo(const ArrangeCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr Box kKey = {100, 100, 200, 130};  // 100 wide, 30 high, centre (150, 115)
constexpr bool kBitmap = false;

// clang-format off
const ArrangeCase kCases[] = {
    {"LeftsToTheKey", Arrangement::AlignLefts, {{kKey}, {{300, 50, 340, 70}}, {{10, 200, 30, 220}}}, 0,
     {kKey, {100, 50, 140, 70}, {100, 200, 120, 220}}},
    {"RightsToTheKey", Arrangement::AlignRights, {{{300, 50, 340, 70}}, {kKey}}, 1,
     {{160, 50, 200, 70}, kKey}},
    {"RightsKeepAWiderBoxOnTheScreen", Arrangement::AlignRights, {{{10, 10, 40, 20}}, {{300, 50, 600, 70}}}, 0,
     {{10, 10, 40, 20}, {0, 50, 300, 70}}},
    {"LeftsKeepTheBoxOnTheScreen", Arrangement::AlignLefts, {{{600, 10, 630, 20}}, {{10, 50, 200, 70}}}, 0,
     {{600, 10, 630, 20}, {449, 50, 639, 70}}},
    {"TopsToTheKey", Arrangement::AlignTops, {{kKey}, {{300, 300, 340, 320}}}, 0,
     {kKey, {300, 100, 340, 120}}},
    {"BottomsToTheKey", Arrangement::AlignBottoms, {{kKey}, {{300, 300, 340, 320}}}, 0,
     {kKey, {300, 110, 340, 130}}},
    {"BottomsKeepTheBoxOnTheScreen", Arrangement::AlignBottoms, {{{10, 5, 40, 20}}, {{300, 300, 340, 340}}}, 0,
     {{10, 5, 40, 20}, {300, 0, 340, 40}}},
    // Centre 150: a 40-wide box goes to 130..170, a 41-wide one to 129..170.
    {"CentresOnOneColumn", Arrangement::AlignCentresAcross,
     {{kKey}, {{400, 10, 440, 20}}, {{0, 300, 41, 310}}}, 0,
     {kKey, {130, 10, 170, 20}, {129, 300, 170, 310}}},
    {"CentresOnOneRow", Arrangement::AlignCentresDown, {{kKey}, {{400, 300, 440, 320}}}, 0,
     {kKey, {400, 105, 440, 125}}},
    {"CentresKeepTheBoxOnTheScreen", Arrangement::AlignCentresAcross, {{{0, 0, 10, 10}}, {{300, 50, 400, 60}}}, 0,
     {{0, 0, 10, 10}, {0, 50, 100, 60}}},
    // 0..9 and 90..99 stay; 70 free pixels make two gaps of 35 around the middle box.
    {"SpreadAcrossEvenly", Arrangement::SpreadAcross,
     {{{0, 0, 9, 9}}, {{20, 30, 29, 39}}, {{90, 0, 99, 9}}}, 0,
     {{0, 0, 9, 9}, {45, 30, 54, 39}, {90, 0, 99, 9}}},
    // Given out of order; 71 free pixels: the first gap gets the odd one (36, then 35).
    {"SpreadAcrossSortsAndSharesTheRemainder", Arrangement::SpreadAcross,
     {{{91, 0, 100, 9}}, {{0, 0, 9, 9}}, {{60, 5, 69, 14}}}, 1,
     {{91, 0, 100, 9}, {0, 0, 9, 9}, {46, 5, 55, 14}}},
    // 70 free pixels in three gaps: 24, 23, 23.
    {"SpreadDownFourBoxes", Arrangement::SpreadDown,
     {{{0, 0, 9, 9}}, {{0, 12, 9, 21}}, {{0, 14, 9, 23}}, {{0, 100, 9, 109}}}, 0,
     {{0, 0, 9, 9}, {0, 34, 9, 43}, {0, 67, 9, 76}, {0, 100, 9, 109}}},
    // Boxes wider than the room overlap by the same amount.
    {"SpreadOverlapping", Arrangement::SpreadAcross,
     {{{0, 0, 19, 9}}, {{3, 0, 22, 9}}, {{30, 0, 49, 9}}}, 0,
     {{0, 0, 19, 9}, {15, 0, 34, 9}, {30, 0, 49, 9}}},
    {"SpreadNeedsThree", Arrangement::SpreadAcross, {{{0, 0, 9, 9}}, {{50, 0, 59, 9}}}, 0,
     {{0, 0, 9, 9}, {50, 0, 59, 9}}},
    {"AlignNeedsTwo", Arrangement::AlignLefts, {{{50, 0, 59, 9}}}, 0, {{50, 0, 59, 9}}},
    {"SameWidth", Arrangement::SameWidth, {{kKey}, {{300, 50, 310, 70}}}, 0,
     {kKey, {300, 50, 400, 70}}},
    {"SameWidthPushedBackFromTheRightBorder", Arrangement::SameWidth, {{kKey}, {{600, 50, 610, 70}}}, 0,
     {kKey, {539, 50, 639, 70}}},
    {"SameHeight", Arrangement::SameHeight, {{kKey}, {{300, 470, 310, 475}}}, 0,
     {kKey, {300, 449, 310, 479}}},
    {"SameSizeLeavesABitmapButton", Arrangement::SameSize,
     {{kKey}, {{300, 50, 310, 60}}, {{400, 50, 411, 61}, kBitmap}}, 0,
     {kKey, {300, 50, 400, 80}, {400, 50, 411, 61}}},
    {"AlignMovesABitmapButton", Arrangement::AlignTops, {{kKey}, {{400, 50, 411, 61}, kBitmap}}, 0,
     {kKey, {400, 100, 411, 111}}},
};
// clang-format on

class ArrangeTest : public ::testing::TestWithParam<ArrangeCase> {};

TEST_P(ArrangeTest, GivesTheBoxes) {
    const ArrangeCase& c = GetParam();
    const std::vector<Box> got = designer::arranged(c.how, c.boxes, c.key);
    EXPECT_EQ(text(got), text(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Arrange, ArrangeTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The guides: which edge or centre snaps to which target, and the lines that show it.
struct GuideCase {
    const char* name;
    Box box;
    std::vector<designer::GuideTarget> columns, rows;
    Box expected;
    int column_at, row_at;
};
void PrintTo(const GuideCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr Box kMoving = {100, 100, 140, 120};  // centre (120, 110)
// clang-format off
const GuideCase kGuideCases[] = {
    {"LeftEdgeWithinFour",     kMoving, {{96, 0, 50}},  {},             {96, 100, 136, 120}, 96, -1},
    {"FiveIsTooFar",           kMoving, {{95, 0, 50}},  {},             kMoving,             -1, -1},
    {"RightEdgeToALeftEdge",   kMoving, {{143, 0, 50}}, {},             {103, 100, 143, 120}, 143, -1},
    {"CentreToACentre",        kMoving, {{122, 0, 50}}, {},             {102, 100, 142, 120}, 122, -1},
    {"NearestOfTwoWins",       kMoving, {{97, 0, 50}, {141, 0, 50}}, {}, {101, 100, 141, 120}, 141, -1},
    {"BothAxes",               kMoving, {{98, 0, 50}},  {{123, 0, 50}}, {98, 103, 138, 123}, 98, 123},
    {"NoShiftOffTheScreen",    {2, 100, 42, 120}, {{-2, 0, 50}}, {},    {2, 100, 42, 120},   -1, -1},
    {"ExactlyOnIsKept",        kMoving, {{100, 0, 50}}, {},             kMoving,             100, -1},
};
// clang-format on

class GuideTest : public ::testing::TestWithParam<GuideCase> {};

TEST_P(GuideTest, SnapsTheBox) {
    const GuideCase& c = GetParam();
    const designer::GuideSnap s = designer::snap_to_guides(c.box, {c.columns, c.rows});
    EXPECT_EQ(text({s.box}), text({c.expected}));
    EXPECT_EQ(s.column.at, c.column_at);
    EXPECT_EQ(s.row.at, c.row_at);
    if (c.column_at >= 0) {
        // The line spans the target's rows and the moved box's.
        EXPECT_EQ(s.column.from, std::min(0, int(s.box.y1)));
        EXPECT_EQ(s.column.to, std::max(50, int(s.box.y2)));
    }
}

INSTANTIATE_TEST_SUITE_P(Guides, GuideTest, ::testing::ValuesIn(kGuideCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
