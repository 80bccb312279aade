// The selection in the main loop, driven through the headless host: which gestures select what
// (one table), group drags and nudges, a frame carrying what lies inside it, Delete with its one
// question, the arrange keys and dialog, the guides while a drag is held, the handles, and that
// a selection is no change and shows nowhere but on the work area.
#include "designer/selection.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "designer/arrange_dialog.h"
#include "designer/guides.h"
#include "designer/question_dialog.h"
#include "designer/undo.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "platform/display.h"
#include "platform/rings.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/test_support.h"

namespace {

using designer_testing::kWorkArea;
using engine::Box;
using engine::Record;
using engine::Ref;
using Host = platform::headless::HeadlessHost;

// Set-1 make codes; Delete and the arrows are extended keys.
constexpr uint8_t kShift = 0x2A, kCtrl = 0x1D, kAlt = 0x38, kEsc = 0x01, kA = 0x1E, kL = 0x26,
                  kT = 0x14, kH = 0x23, kW = 0x11, kY = 0x15, kN = 0x31, kZ = 0x2C, kF5 = 0x3F,
                  kDelete = 0x53, kRight = 0x4D;

constexpr Box kBoxA = {100, 100, 160, 130}, kBoxB = {200, 160, 250, 200},
              kBoxC = {320, 260, 400, 300};
// Points on the objects' bodies.
constexpr int kAx = 130, kAy = 115, kBx = 225, kBy = 180, kCx = 360, kCy = 280;

void shift_click(Host& h, int x, int y) {
    h.key_down(kShift).click(x, y).wait(20).key_up(kShift);
}
void ctrl_tap(Host& h, uint8_t make) {
    h.key_down(kCtrl).tap(make).key_up(kCtrl).wait(20);
}
// A left drag from (x1, y1) to (x2, y2) through its middle, with the modifier held.
void drag_with(Host& h, int x1, int y1, int x2, int y2, uint8_t modifier = 0) {
    if (modifier) h.key_down(modifier);
    h.move(x1, y1).press().wait(20).move((x1 + x2) / 2, (y1 + y2) / 2).wait(20).move(x2, y2);
    h.wait(20).release().wait(20);
    if (modifier) h.key_up(modifier);
}

std::string text(const Box& b) {
    return "(" + std::to_string(b.x1) + "," + std::to_string(b.y1) + ")-(" + std::to_string(b.x2) +
           "," + std::to_string(b.y2) + ")";
}
Box moved(const Box& b, int dx, int dy) {
    return {uint16_t(b.x1 + dx), uint16_t(b.y1 + dy), uint16_t(b.x2 + dx), uint16_t(b.y2 + dy)};
}

class SelectionTest : public designer_testing::DesignerFixture {
  protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        designer::clear_history();
        a = add_panel(kBoxA);
        b = add_panel(kBoxB);
        c = add_panel(kBoxC);
        lists::redraw_work_area();
    }
    std::string box_text(Ref r) { return text(box_of(r)); }
    // The selection as the letters of its objects in list order, the key object's last.
    std::string selection_text() {
        std::string s;
        for (Ref r : designer::selected_objects()) s += letter(r);
        return s + "/" + letter(designer::key_object());
    }
    std::string letter(Ref r) { return r == a ? "A" : r == b ? "B" : r == c ? "C" : r ? "?" : ""; }

    Ref a = 0, b = 0, c = 0;
};

// Which gestures select what: the selection afterwards as "objects/key".
struct SelectCase {
    const char* name;
    void (*script)(Host&);
    const char* expected;
};
void PrintTo(const SelectCase& c, std::ostream* out) {
    *out << c.name;
}

// clang-format off
const SelectCase kSelectCases[] = {
    {"NothingAtStart",            [](Host& h) { h.wait(20); },                                       "/"},
    {"PlainClickSelectsIt",       [](Host& h) { h.click(kAx, kAy).wait(20); },                       "A/A"},
    {"ShiftClickAdds",            [](Host& h) { h.click(kAx, kAy).wait(20); shift_click(h, kCx, kCy); }, "AC/C"},
    {"ShiftClickOnNothingSelected", [](Host& h) { shift_click(h, kBx, kBy); },                      "B/B"},
    {"ShiftClickTakesOut",        [](Host& h) { shift_click(h, kAx, kAy); shift_click(h, kBx, kBy); shift_click(h, kBx, kBy); },
                                                                                                     "A/A"},
    {"KeyIsThePressedLast",       [](Host& h) { shift_click(h, kCx, kCy); shift_click(h, kAx, kAy); }, "AC/A"},
    {"PlainClickElsewhereSelectsOnlyIt", [](Host& h) { shift_click(h, kAx, kAy); shift_click(h, kBx, kBy); h.click(kCx, kCy).wait(20); },
                                                                                                     "C/C"},
    {"PlainClickInTheSelectionSelectsOnlyIt", [](Host& h) { ctrl_tap(h, kA); h.click(kBx, kBy).wait(20); },
                                                                                                     "B/B"},
    {"CtrlASelectsAll",           [](Host& h) { ctrl_tap(h, kA); },                                  "ABC/C"},
    {"BandSelectsWhatIsWhollyInside", [](Host& h) { drag_with(h, 90, 90, 260, 210); },                    "AB/B"},
    {"BandFromBottomRightToo",    [](Host& h) { drag_with(h, 260, 210, 90, 90); },                        "AB/B"},
    {"BandLeavesWhatItCuts",      [](Host& h) { drag_with(h, 90, 90, 350, 280); },                        "AB/B"},
    {"ShiftBandAdds",             [](Host& h) { h.click(kCx, kCy).wait(20); drag_with(h, 90, 90, 170, 140, kShift); },
                                                                                                     "AC/A"},
    {"BandReplaces",              [](Host& h) { h.click(kCx, kCy).wait(20); drag_with(h, 90, 90, 170, 140); },
                                                                                                     "A/A"},
    {"ClickOnTheBackgroundClears", [](Host& h) { ctrl_tap(h, kA); h.click(20, 400).wait(20); },      "/"},
    {"ShiftClickOnTheBackgroundKeeps", [](Host& h) { ctrl_tap(h, kA); shift_click(h, 20, 400); },    "ABC/C"},
    {"EscMenuAndCancelKeepIt",    [](Host& h) { ctrl_tap(h, kA); h.tap(kEsc).wait(50).tap(kEsc).wait(50); },
                                                                                                     "ABC/C"},
    {"RightClickPropertiesKeepIt", [](Host& h) { ctrl_tap(h, kA); h.click(kBx, kBy, platform::headless::kRight).wait(50).tap(kEsc).wait(50); },
                                                                                                     "ABC/B"},
};
// clang-format on

class SelectGestureTest : public SelectionTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectGestureTest, SelectsWhat) {
    const SelectCase& sc = GetParam();
    sc.script(host());
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(selection_text(), sc.expected);
    // Selecting is no change of the list, and no object moved.
    EXPECT_EQ(designer::undo_count(), 0);
    EXPECT_EQ(box_text(a), text(kBoxA));
    EXPECT_EQ(box_text(b), text(kBoxB));
    EXPECT_EQ(box_text(c), text(kBoxC));
    EXPECT_TRUE(designer_testing::shows_fresh_draw());
}

INSTANTIATE_TEST_SUITE_P(Selection, SelectGestureTest, ::testing::ValuesIn(kSelectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, HandlesShowOnTheCornersAndGoWithTheSelection) {
    shift_click(host(), kAx, kAy);
    shift_click(host(), kCx, kCy);
    EXPECT_EQ(run(), -1);
    const platform::FrameStore& f = platform::frame();
    // The key object C: filled squares inside its four corners.
    for (auto [x, y] : {std::pair{321, 261}, {398, 262}, {322, 298}, {399, 299}}) {
        EXPECT_EQ(f.get(x, y), platform::kOutlineColour) << x << "," << y;
    }
    // A: hollow squares, their rim drawn (the corner pixel, 3 along), their middle left alone.
    EXPECT_EQ(f.get(100, 100), platform::kOutlineColour);
    EXPECT_EQ(f.get(103, 101), platform::kOutlineColour);
    EXPECT_EQ(f.get(157, 130), platform::kOutlineColour);
    EXPECT_NE(f.get(101, 101), platform::kOutlineColour);
    EXPECT_NE(f.get(158, 129), platform::kOutlineColour);
    // B is not selected: nothing of the outline's colour on it.
    for (int y = kBoxB.y1; y <= kBoxB.y2; ++y) {
        for (int x = kBoxB.x1; x <= kBoxB.x2; ++x) {
            ASSERT_NE(f.get(x, y), platform::kOutlineColour) << x << "," << y;
        }
    }
    // A click on the background takes every handle away.
    host().click(20, 400).wait(20);
    EXPECT_EQ(run(), -1);
    const std::vector<uint8_t> shown = designer_testing::frame_pixels();
    lists::redraw_work_area();
    EXPECT_EQ(shown, designer_testing::frame_pixels());
}

TEST_F(SelectionTest, OneDragMovesTheSelectionAndIsOneStep) {
    shift_click(host(), kAx, kAy);
    shift_click(host(), kBx, kBy);
    drag_with(host(), kBx, kBy, kBx + 30, kBy + 20);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(box_text(a), text(moved(kBoxA, 30, 20)));
    EXPECT_EQ(box_text(b), text(moved(kBoxB, 30, 20)));
    EXPECT_EQ(box_text(c), text(kBoxC));
    EXPECT_EQ(selection_text(), "AB/B");
    EXPECT_TRUE(designer_testing::shows_fresh_draw());
    ctrl_tap(host(), kZ);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(box_text(a), text(kBoxA));
    EXPECT_EQ(box_text(b), text(kBoxB));
    EXPECT_EQ(designer::undo_count(), 0);
}

TEST_F(SelectionTest, AGroupDragStopsWholeAtTheBorder) {
    ctrl_tap(host(), kA);
    // C's right edge would go 300 pixels past 639: the group stops with it at 639.
    drag_with(host(), kCx, kCy, kCx + 300, kCy, kShift);
    EXPECT_EQ(run(), -1);
    const int dx = 639 - kBoxC.x2;
    EXPECT_EQ(box_text(a), text(moved(kBoxA, dx, 0)));
    EXPECT_EQ(box_text(b), text(moved(kBoxB, dx, 0)));
    EXPECT_EQ(box_text(c), text(moved(kBoxC, dx, 0)));
}

// The arrow keys on a selection of A and B (C stays), each script one run of nudges.
struct NudgeCase {
    const char* name;
    uint8_t modifier;
    int times;
    Box a, b;
};
void PrintTo(const NudgeCase& c, std::ostream* out) {
    *out << c.name;
}
// clang-format off
const NudgeCase kNudgeCases[] = {
    {"RightMovesBoth",        0,      3, moved(kBoxA, 3, 0),  moved(kBoxB, 3, 0)},
    {"ShiftRightByEight",     kShift, 2, moved(kBoxA, 16, 0), moved(kBoxB, 16, 0)},
    {"CtrlRightWidensEach",   kCtrl,  2, {100, 100, 162, 130}, {200, 160, 252, 200}},
    // The box around A and B ends at 250; 60 steps of 8 would pass 639, so the pair stops
    // there with its places kept.
    {"ShiftRightStopsAtTheBorder", kShift, 60, moved(kBoxA, 389, 0), moved(kBoxB, 389, 0)},
};
// clang-format on

class NudgeSelectionTest : public SelectionTest, public ::testing::WithParamInterface<NudgeCase> {};

TEST_P(NudgeSelectionTest, MovesAllOfThem) {
    const NudgeCase& n = GetParam();
    shift_click(host(), kAx, kAy);
    shift_click(host(), kBx, kBy);
    if (n.modifier) host().key_down(n.modifier);
    for (int i = 0; i < n.times; ++i) host().tap(kRight, true).wait(20);
    if (n.modifier) host().key_up(n.modifier);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(box_text(a), text(n.a));
    EXPECT_EQ(box_text(b), text(n.b));
    EXPECT_EQ(box_text(c), text(kBoxC));
    EXPECT_EQ(designer::undo_count(), 1);  // the run of nudges
    EXPECT_TRUE(designer_testing::shows_fresh_draw());
}

INSTANTIATE_TEST_SUITE_P(Selection, NudgeSelectionTest, ::testing::ValuesIn(kNudgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A frame, an object wholly inside it and one that sticks out.
class FrameTest : public designer_testing::DesignerFixture {
  protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        designer::clear_history();
        frame = add_panel(kFrame);
        inside = add_panel({120, 120, 170, 140});
        across = add_panel({250, 130, 330, 150});
        lists::redraw_work_area();
    }
    static constexpr Box kFrame = {100, 100, 300, 200};
    Ref frame = 0, inside = 0, across = 0;
};

struct CarryCase {
    const char* name;
    void (*script)(Host&);
    int dx, dy;
    bool carried;
};
void PrintTo(const CarryCase& c, std::ostream* out) {
    *out << c.name;
}
// clang-format off
const CarryCase kCarryCases[] = {
    {"DragCarries",        [](Host& h) { drag_with(h, 200, 180, 240, 230, kShift); },                 40, 50, true},
    {"AltDragLeaves",      [](Host& h) { h.key_down(kAlt); drag_with(h, 200, 180, 240, 230, kShift); h.key_up(kAlt); },
                                                                                                 40, 50, false},
    {"NudgeCarries",       [](Host& h) { h.click(200, 180).wait(20); h.tap(kRight, true).wait(20); }, 1, 0, true},
    {"AltNudgeLeaves",     [](Host& h) { h.click(200, 180).wait(20); h.key_down(kAlt).tap(kRight, true).key_up(kAlt).wait(20); },
                                                                                                 1, 0, false},
};
// clang-format on

class CarryTest : public FrameTest, public ::testing::WithParamInterface<CarryCase> {};

TEST_P(CarryTest, TheFrameTakesWhatIsInside) {
    const CarryCase& k = GetParam();
    k.script(host());
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(text(box_of(frame)), text(moved(kFrame, k.dx, k.dy)));
    const Box inside_box = {120, 120, 170, 140};
    EXPECT_EQ(text(box_of(inside)), text(k.carried ? moved(inside_box, k.dx, k.dy) : inside_box));
    EXPECT_EQ(text(box_of(across)), text({250, 130, 330, 150}));  // not wholly inside
    EXPECT_EQ(designer::undo_count(), 1);
    EXPECT_TRUE(designer_testing::shows_fresh_draw());
}

INSTANTIATE_TEST_SUITE_P(Frame, CarryTest, ::testing::ValuesIn(kCarryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, DeleteOfSeveralOpensTheQuestion) {
    ctrl_tap(host(), kA);
    host().tap(kDelete, true).wait(50);
    EXPECT_EQ(run(), -1);
    // The question is open: nothing is gone yet.
    EXPECT_EQ(lists::object_count(), 3);
    EXPECT_EQ(
        platform::frame().get(designer::kQuestionWindowX + 5, designer::kQuestionWindowY + 55),
        platform::colour_scheme().face);
    testing_support::write_actual_png("delete_question");
}

TEST_F(SelectionTest, DeleteAnsweredYesRemovesAllAndOneUndoBringsThemBack) {
    ctrl_tap(host(), kA);
    host().tap(kDelete, true).wait(50).tap(kY).wait(50);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(lists::object_count(), 0);
    EXPECT_EQ(selection_text(), "/");
    EXPECT_TRUE(designer_testing::shows_fresh_draw());
    ctrl_tap(host(), kZ);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(lists::object_count(), 3);
    EXPECT_EQ(designer::undo_count(), 0);
    EXPECT_EQ(box_text(lists::object_at(1)), text(kBoxB));
    EXPECT_EQ(host().error_sounds(), 0);
}

TEST_F(SelectionTest, DeleteAnsweredNoOrEscKeepsAll) {
    ctrl_tap(host(), kA);
    host().tap(kDelete, true).wait(50).tap(kN).wait(50);
    host().tap(kDelete, true).wait(50).tap(kEsc).wait(50);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(lists::object_count(), 3);
    EXPECT_EQ(selection_text(), "ABC/C");
    EXPECT_EQ(designer::undo_count(), 0);
    EXPECT_TRUE(designer_testing::shows_fresh_draw());
}

TEST_F(SelectionTest, DeleteOfOneAsksNothingAndOfNoneSounds) {
    host().click(kBx, kBy).wait(20).tap(kDelete, true).wait(50);
    host().tap(kDelete, true).wait(50);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(lists::object_count(), 2);
    EXPECT_EQ(lists::object_at(0), a);
    EXPECT_EQ(lists::object_at(1), c);
    EXPECT_EQ(host().error_sounds(), 1);
    EXPECT_TRUE(designer_testing::shows_fresh_draw());
}

// The arrange keys, straight and through the dialog: B is the key object.
struct ArrangeKeyCase {
    const char* name;
    void (*script)(Host&);
    Box a, c;
    int steps;
};
void PrintTo(const ArrangeKeyCase& c, std::ostream* out) {
    *out << c.name;
}
// clang-format off
const ArrangeKeyCase kArrangeKeyCases[] = {
    {"LAlignsLefts",           [](Host& h) { h.tap(kL).wait(20); },                    {200, 100, 260, 130}, {200, 260, 280, 300}, 1},
    {"TAlignsTops",            [](Host& h) { h.tap(kT).wait(20); },                    {100, 160, 160, 190}, {320, 160, 400, 200}, 1},
    // Lefts 100, 200, 320: A and C stay, B goes to the middle of the room (a test of its own
    // below reads B); the key does not matter.
    {"HSpreads",               [](Host& h) { h.tap(kH).wait(20); },                    kBoxA, kBoxC, 1},
    {"DialogSameWidth",        [](Host& h) { h.tap(kA).wait(50).tap(kW).wait(50); },   {100, 100, 150, 130}, {320, 260, 370, 300}, 1},
    {"DialogLettersWork",      [](Host& h) { h.tap(kA).wait(50).tap(kL).wait(50); },   {200, 100, 260, 130}, {200, 260, 280, 300}, 1},
    {"DialogEscChangesNothing", [](Host& h) { h.tap(kA).wait(50).tap(kEsc).wait(50); }, kBoxA, kBoxC, 0},
    {"LThenUndo",              [](Host& h) { h.tap(kL).wait(20); ctrl_tap(h, kZ); },   kBoxA, kBoxC, 0},
};
// clang-format on

class ArrangeKeyTest : public SelectionTest,
                       public ::testing::WithParamInterface<ArrangeKeyCase> {};

TEST_P(ArrangeKeyTest, ArrangesTheSelection) {
    const ArrangeKeyCase& k = GetParam();
    shift_click(host(), kAx, kAy);
    shift_click(host(), kCx, kCy);
    shift_click(host(), kBx, kBy);
    k.script(host());
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(box_text(a), text(k.a));
    EXPECT_EQ(box_text(c), text(k.c));
    EXPECT_EQ(designer::undo_count(), k.steps);
    EXPECT_EQ(selection_text(), "ABC/B");
    EXPECT_EQ(host().error_sounds(), 0);
    EXPECT_TRUE(designer_testing::shows_fresh_draw());
}

INSTANTIATE_TEST_SUITE_P(Selection, ArrangeKeyTest, ::testing::ValuesIn(kArrangeKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, SpreadGivesEqualGaps) {
    ctrl_tap(host(), kA);
    host().tap(kH).wait(20);
    EXPECT_EQ(run(), -1);
    const Box ba = box_of(a), bb = box_of(b), bc = box_of(c);
    EXPECT_EQ(bb.x1 - ba.x2, bc.x1 - bb.x2);
    EXPECT_EQ(bb.y1, kBoxB.y1);
}

TEST_F(SelectionTest, ArrangingOneObjectSoundsAndChangesNothing) {
    host().click(kAx, kAy).wait(20).tap(kL).wait(20).tap(kH).wait(20);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(host().error_sounds(), 2);
    EXPECT_EQ(box_text(a), text(kBoxA));
    EXPECT_EQ(designer::undo_count(), 0);
}

TEST_F(SelectionTest, TheDialogShowsItsButtons) {
    host().tap(kA).wait(50);
    EXPECT_EQ(run(), -1);
    const platform::FrameStore& f = platform::frame();
    // The window in the face colour, a button's dark frame at its place.
    EXPECT_EQ(f.get(designer::kArrangeWindowX + 3, designer::kArrangeWindowY + 100),
              platform::colour_scheme().face);
    EXPECT_EQ(f.get(designer::kArrangeWindowX + 10, designer::kArrangeWindowY + 18),
              platform::colour_scheme().dark);
    testing_support::write_actual_png("arrange_dialog");
}

// While a drag is held near B, A's left edge snaps to B's and a dotted line shows it.
TEST_F(SelectionTest, GuidesShowWhileHeld) {
    // A's left edge 100 to 203: three pixels from B's left edge 200.
    host().move(kAx, kAy).press().wait(20).move(kAx + 103, kAy + 200).wait(20);
    EXPECT_EQ(run(), -1);
    const platform::FrameStore& f = platform::frame();
    // The outline at the snapped place: left edge at 200.
    EXPECT_EQ(f.get(200, 310), platform::kOutlineColour);
    EXPECT_NE(f.get(203, 310), platform::kOutlineColour);
    // The dotted line on column 200 between B (rows 160 to 200) and the outline (from 300):
    // every second pixel.
    const int dotted = f.get(200, 250) == platform::kOutlineColour ? 250 : 251;
    EXPECT_EQ(f.get(200, dotted), platform::kOutlineColour);
    EXPECT_NE(f.get(200, dotted + 1), platform::kOutlineColour);
    EXPECT_EQ(f.get(200, dotted + 2), platform::kOutlineColour);
    testing_support::write_actual_png("guide_while_held");
}

// On release the object stays where the guide put it and the line is gone; with Shift it goes
// where the pointer puts it.
struct GuideDropCase {
    const char* name;
    uint8_t modifier;
    Box a;
};
void PrintTo(const GuideDropCase& c, std::ostream* out) {
    *out << c.name;
}
const GuideDropCase kGuideDropCases[] = {
    {"SnapsToTheLeftEdge", 0, {200, 300, 260, 330}},
    {"ShiftPlacesFreely", kShift, {203, 300, 263, 330}},
};

class GuideDropTest : public SelectionTest, public ::testing::WithParamInterface<GuideDropCase> {};

TEST_P(GuideDropTest, LeavesTheObject) {
    const GuideDropCase& g = GetParam();
    drag_with(host(), kAx, kAy, kAx + 103, kAy + 200, g.modifier);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(box_text(a), text(g.a));
    EXPECT_TRUE(designer_testing::shows_fresh_draw());
}

INSTANTIATE_TEST_SUITE_P(Selection, GuideDropTest, ::testing::ValuesIn(kGuideDropCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A selection is the designer's alone: the preview shows the same screen with and without it.
TEST_F(SelectionTest, ThePreviewSeesNoSelection) {
    host().keep_all_frames(true);
    host().tap(kF5).wait(100).tap(kEsc).wait(100);
    ctrl_tap(host(), kA);
    host().tap(kF5).wait(100).tap(kEsc).wait(100);
    EXPECT_EQ(run(), -1);
    // The last frame of each showing of the preview (the frames with its strip at the bottom).
    std::vector<const platform::headless::Frame*> last_of_each;
    bool in_preview = false;
    for (const platform::headless::Frame& frame : host().frames()) {
        const bool strip = frame.at(320, 470) != kWorkArea;
        if (strip && in_preview) last_of_each.back() = &frame;
        if (strip && !in_preview) last_of_each.push_back(&frame);
        in_preview = strip;
    }
    ASSERT_EQ(last_of_each.size(), 2u);
    EXPECT_EQ(last_of_each[0]->pixels, last_of_each[1]->pixels);
    EXPECT_EQ(selection_text(), "ABC/C");  // and it is there again afterwards
    EXPECT_TRUE(designer_testing::shows_fresh_draw());
}

// Nor does order mode: its screen with a selection is the one without (the frames presented
// last before each F6 that leaves it; script time and virtual time both start at 0).
TEST_F(SelectionTest, OrderModeSeesNoSelection) {
    constexpr uint8_t kF6 = 0x40;
    host().keep_all_frames(true);
    host().tap(kF6).wait(100).tap(kF6).wait(100);  // in order mode 0 to 100 ms
    ctrl_tap(host(), kA);                          // 220 ms
    host().tap(kF6).wait(100).tap(kF6).wait(100);  // in order mode 220 to 320 ms
    EXPECT_EQ(run(), -1);
    const auto last_before = [&](uint64_t ms) {
        const platform::headless::Frame* last = nullptr;
        for (size_t i = 0; i < host().frames().size(); ++i) {
            if (host().present_times_us()[i] < ms * 1000) last = &host().frames()[i];
        }
        return last;
    };
    const platform::headless::Frame* plain = last_before(100);
    const platform::headless::Frame* selected = last_before(320);
    ASSERT_TRUE(plain && selected);
    EXPECT_EQ(plain->pixels, selected->pixels);
    EXPECT_EQ(selection_text(), "ABC/C");
    EXPECT_EQ(designer::undo_count(), 0);
    // The frames compared were order mode's: its numbers are not on the plain work area.
    lists::redraw_work_area();
    EXPECT_NE(plain->pixels, designer_testing::frame_pixels());
}

// Undoing a create takes the new object out of the selection; a New clears it.
TEST_F(SelectionTest, AnUndoOrANewLeavesNoStaleObjectSelected) {
    ctrl_tap(host(), kA);
    host().tap(kDelete, true).wait(50).tap(kY).wait(50);
    ctrl_tap(host(), kZ);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(selection_text(), "/");
    ctrl_tap(host(), kA);
    host().tap(kEsc).wait(50).key_down(kAlt).tap(kN).key_up(kAlt).wait(50);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(lists::object_count(), 0);
    EXPECT_EQ(selection_text(), "/");
    EXPECT_TRUE(designer_testing::shows_fresh_draw());
}

}  // namespace
