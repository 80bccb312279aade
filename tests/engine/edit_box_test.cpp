// Edit boxes driven through the headless host: every key with and without a selection, both
// typing modes, each change shown on the screen, the whole text selected on taking the focus,
// the arrow keys that leave the box, the caret placed and a selection dragged with the mouse, and
// a length that runs past the record's storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "engine/builders.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "platform/text.h"
#include "tests/engine/engine_fixture.h"

namespace {

using namespace engine;
using engine_testing::case_name;

constexpr uint8_t kScanTab = 0x0F, kScanBackspace = 0x0E, kScanEsc = 0x01, kScanF1 = 0x3B;
// Extended (0xE0) keys.
constexpr uint8_t kScanLeft = 0x4B, kScanRight = 0x4D, kScanUp = 0x48, kScanDown = 0x50,
                  kScanHome = 0x47, kScanEnd = 0x4F, kScanInsert = 0x52, kScanDelete = 0x53;

constexpr uint16_t kField = CrniOkvir | Aktivan | Postoji;
constexpr uint16_t kButton = CrniOkvir | Aktivan | Postoji | OneClick;

class EditInputTest : public engine_testing::DialogFixture {
  protected:
    // Whether the screen shows the box as drawing it now would: every change has been drawn.
    static bool shown_up_to_date(Ref box) {
        const Record r(box);
        const int w = r.x2() - r.x1() + 1, h = r.y2() - r.y1() + 1;
        const std::vector<uint8_t> shown = region(r.x1(), r.y1(), w, h);
        draw_object(r);
        return region(r.x1(), r.y1(), w, h) == shown;
    }
};

// --- Keys --------------------------------------------------------------------------------------

// One key of a case's script: text to type, or a key tapped with or without Shift, Ctrl or both.
struct Key {
    const char* text = nullptr;
    uint8_t scan = 0;
    bool extended = false;
    bool shift = false;
    bool ctrl = false;
};
Key typed(const char* text) {
    return {text};
}
Key tap(uint8_t scan, bool extended = false) {
    return {nullptr, scan, extended, false};
}
Key shift(uint8_t scan, bool extended = false) {
    return {nullptr, scan, extended, true};
}
Key ctrl(uint8_t scan, bool shift = false) {
    return {nullptr, scan, false, shift, true};
}
constexpr uint8_t kScanA = 0x1E, kScanCtrl = 0x1D;
const Key kCtrlA = ctrl(kScanA), kCtrlShiftA = ctrl(kScanA, true),
          kCtrlBackspace = ctrl(kScanBackspace), kCtrlShiftBackspace = ctrl(kScanBackspace, true);
const Key kLeft = tap(kScanLeft, true), kRight = tap(kScanRight, true),
          kHome = tap(kScanHome, true), kEnd = tap(kScanEnd, true),
          kInsert = tap(kScanInsert, true), kDelete = tap(kScanDelete, true),
          kBackspace = tap(kScanBackspace), kShiftLeft = shift(kScanLeft, true),
          kShiftRight = shift(kScanRight, true), kShiftHome = shift(kScanHome, true),
          kShiftEnd = shift(kScanEnd, true), kShiftBackspace = shift(kScanBackspace);

constexpr uint16_t kNone = 0xFFFF;

// The box before the keys: its text padded to length, the caret, the typing mode and a
// selection from anchor to moving end (none when anchor is kNone).
struct Given {
    const char* text;
    uint16_t length;
    uint16_t caret;
    bool insert_mode = false;
    uint16_t anchor = kNone, moving = 0;
};
// The box after the keys; start kNone: no selection.
struct Want {
    const char* text;
    uint16_t caret;
    uint16_t start = kNone, end = kNone;
};
constexpr bool kOver = false, kIns = true, kToggles = true;

struct KeyCase {
    const char* name;
    Given given;
    std::vector<Key> keys;
    Want want;
    bool toggles_mode = false;
};
// The case's name, so that test names and failure messages stay the same on every build.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.name;
}

class EditKeyTest : public EditInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditKeyTest, EditsTheBuffer) {
    const KeyCase& c = GetParam();
    const Given& g = c.given;
    Ref box = arena.add(make_edit_box({{100, 100, 300, 111}, kField, proc_}, 2, g.length, g.text));
    Ref list = arena.add_list({box});
    EngineState& s = state();
    s.focus_object = box;
    s.default_object = box;
    s.caret = g.caret;
    s.insert_mode = g.insert_mode;
    if (g.anchor != kNone) {
        s.selection_anchor = g.anchor;
        s.selection_moving_end = g.moving;
        s.selection_start = uint16_t(std::min(g.anchor, g.moving) + 1);
        s.selection_end = std::max(g.anchor, g.moving);
        s.selection_active = 1;
    }
    draw_list(list);
    for (const Key& k : c.keys) {
        if (k.text) {
            host().type(k.text);
        } else if (k.ctrl) {
            host().key_down(kScanCtrl);
            if (k.shift) host().key_down(kScanShift);
            host().tap(k.scan, k.extended);
            if (k.shift) host().key_up(kScanShift);
            host().key_up(kScanCtrl);
        } else if (k.shift) {
            shifted(k.scan, k.extended);
        } else {
            host().tap(k.scan, k.extended);
        }
    }
    run_until_script_ends(list);

    EXPECT_EQ(text_of(box), c.want.text);
    EXPECT_EQ(s.caret, c.want.caret);
    EXPECT_EQ(s.insert_mode, g.insert_mode != c.toggles_mode);
    if (c.want.start == kNone) {
        EXPECT_EQ(s.selection_active, 0);
    } else {
        EXPECT_EQ(s.selection_active, 1);
        EXPECT_EQ(s.selection_start, c.want.start);
        EXPECT_EQ(s.selection_end, c.want.end);
    }
    EXPECT_EQ(Record(box).u8(field::edit_buffer + g.length), 0);  // the zero byte stays
    EXPECT_TRUE(calls_.empty());  // an edit box never calls its own action for keys
    EXPECT_TRUE(shown_up_to_date(box));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(WithoutSelection, EditKeyTest, ::testing::ValuesIn(std::vector<KeyCase>{
    {"OverwriteFive",
        {" 230", 4, 0}, {typed("5")}, {"5230", 1}},
    {"InsertFive",
        {" 230", 4, 0, kIns}, {typed("5")}, {"5 23", 1}},
    {"InsertInside",
        {"abcd", 4, 1, kIns}, {typed("x")}, {"axbc", 2}},
    {"FullFieldDropsOverwrite",
        {"abcd", 4, 4}, {typed("x")}, {"abcd", 4}},
    {"FullFieldDropsInsert",
        {"abcd", 4, 4, kIns}, {typed("x")}, {"abcd", 4}},
    {"Backspace",
        {"abcd", 4, 3}, {kBackspace}, {"abd ", 2}},
    {"BackspaceAtStart",
        {"abcd", 4, 0}, {kBackspace}, {"abcd", 0}},
    {"ShiftBackspaceIgnored",
        {"abcd", 4, 3}, {kShiftBackspace}, {"abcd", 3}},
    {"Delete",
        {"abcd", 4, 1}, {kDelete}, {"acd ", 1}},
    {"DeleteAtEnd",
        {"abcd", 4, 4}, {kDelete}, {"abcd", 4}},
    {"LeftRightStopAtTheEnds",
        {"ab", 4, 0}, {kLeft, kRight, kRight, kRight, kRight, kRight}, {"ab  ", 4}},
    {"EndGoesToTextEnd",
        {"ab", 6, 0}, {kEnd}, {"ab    ", 2}},
    {"EndOfSpaces",
        {"", 4, 3}, {kEnd}, {"    ", 0}},
    {"Home",
        {"abcd", 4, 3}, {kHome}, {"abcd", 0}},
    {"InsertToggles",
        {"abcd", 4, 1}, {kInsert}, {"abcd", 1}, kToggles},
    {"InsertTogglesBack",
        {"abcd", 4, 1, kIns}, {kInsert}, {"abcd", 1}, kToggles},
    {"OtherKeysIgnored",
        {"abcd", 4, 1}, {tap(kScanF1), tap(kScanEsc)}, {"abcd", 1}},
    {"ShiftEndSelects",
        {"abc", 6, 1}, {kShiftEnd}, {"abc   ", 3, 2, 3}},
    {"ShiftEndThenTypeReplaces",
        {"abc", 6, 1}, {kShiftEnd, typed("x")}, {"ax    ", 2}},
    {"ShiftLeftTwice",
        {"abcd", 4, 3}, {kShiftLeft, kShiftLeft}, {"abcd", 1, 2, 3}},
    {"ShiftLeftAtStart",
        {"abcd", 4, 0}, {kShiftLeft}, {"abcd", 0}},
    {"ShiftRight",
        {"abcd", 4, 1}, {kShiftRight}, {"abcd", 2, 2, 2}},
    {"ShiftRightAtEnd",
        {"abcd", 4, 4}, {kShiftRight}, {"abcd", 4}},
    {"ShiftHome",
        {"abcd", 4, 3}, {kShiftHome}, {"abcd", 0, 1, 3}}
}), case_name<KeyCase>);

// Mostly characters 2 to 3 (b and c) selected, the caret at 3.
INSTANTIATE_TEST_SUITE_P(WithSelection, EditKeyTest, ::testing::ValuesIn(std::vector<KeyCase>{
    {"LeftGoesBeforeTheMovingEnd",
        {"abcd", 4, 3, kOver, 1, 3}, {kLeft}, {"abcd", 2}},
    {"LeftAtMovingEndZero",
        {"abcd", 4, 0, kOver, 2, 0}, {kLeft}, {"abcd", 0}},
    {"RightGoesPastTheMovingEnd",
        {"abcd", 4, 3, kOver, 1, 3}, {kRight}, {"abcd", 4}},
    {"RightAtLength",
        {"abcd", 4, 4, kOver, 1, 4}, {kRight}, {"abcd", 4}},
    {"ShiftLeftMovesTheMovingEnd",
        {"abcd", 4, 3, kOver, 1, 3}, {kShiftLeft}, {"abcd", 2, 2, 2}},
    {"ShiftLeftPastTheAnchor",
        {"abcd", 4, 1, kOver, 1, 1}, {kShiftLeft}, {"abcd", 0, 1, 1}},
    {"ShiftLeftAtZeroRestartsFromTheCaret",
        {"abcd", 4, 2, kOver, 3, 0}, {kShiftLeft}, {"abcd", 1, 2, 2}},
    {"ShiftRightMovesTheMovingEnd",
        {"abcd", 4, 3, kOver, 1, 3}, {kShiftRight}, {"abcd", 4, 2, 4}},
    {"ShiftHomeKeepsTheAnchor",
        {"abcd", 4, 3, kOver, 2, 3}, {kShiftHome}, {"abcd", 0, 1, 2}},
    {"ShiftEndKeepsTheAnchor",
        {"abc", 4, 2, kOver, 1, 2}, {kShiftEnd}, {"abc ", 3, 2, 3}},
    {"BackspaceDeletesTheSelection",
        {"abcd", 4, 3, kOver, 1, 3}, {kBackspace}, {"ad  ", 1}},
    {"ShiftBackspaceDeletesTheSelection",
        {"abcd", 4, 3, kOver, 1, 3}, {kShiftBackspace}, {"ad  ", 1}},
    {"DeleteDeletesTheSelection",
        {"abcdef", 6, 1, kOver, 4, 1}, {kDelete}, {"aef   ", 1}},
    {"HomeEndsTheSelection",
        {"abcd", 4, 3, kOver, 1, 3}, {kHome}, {"abcd", 0}},
    {"EndEndsTheSelection",
        {"ab", 4, 0, kOver, 1, 0}, {kEnd}, {"ab  ", 2}},
    {"TypingReplacesInOverwriteMode",
        {"abcd", 4, 3, kOver, 1, 3}, {typed("x")}, {"axd ", 2}},
    {"EmptySelectionTypingInserts",
        {"abcd", 4, 2, kOver, 2, 2}, {typed("x")}, {"abxc", 3}},
    {"InsertIgnored",
        {"abcd", 4, 3, kOver, 1, 3}, {kInsert}, {"abcd", 3, 2, 3}},
    {"OtherKeysKeepTheSelection",
        {"abcd", 4, 3, kOver, 1, 3}, {tap(kScanEsc), tap(kScanF1)}, {"abcd", 3, 2, 3}}
}), case_name<KeyCase>);

// Ctrl+A selects characters 1 to the text end, with or without a selection, and typing then
// replaces the whole text as it replaces any selection; Ctrl+Backspace deletes the word before
// the caret with the spaces between them, and with a selection deletes the selection as
// Backspace does.
INSTANTIATE_TEST_SUITE_P(CtrlKeys, EditKeyTest, ::testing::ValuesIn(std::vector<KeyCase>{
    {"CtrlASelectsTheText",
        {"OkButton", 12, 3}, {kCtrlA}, {"OkButton    ", 8, 1, 8}},
    {"CtrlAThenTypingReplacesTheText",
        {"Text of it", 12, 2}, {kCtrlA, typed("Ok")}, {"Ok          ", 2}},
    {"CtrlAThenTypingReplacesInInsertMode",
        {"abc", 6, 0, kIns}, {kCtrlA, typed("x")}, {"x     ", 1}},
    {"CtrlAKeepsLeadingSpaces",
        {" 230", 4, 0}, {kCtrlA}, {" 230", 4, 1, 4}},
    {"CtrlAReplacesASelection",
        {"abcd", 4, 2, kOver, 1, 2}, {kCtrlA}, {"abcd", 4, 1, 4}},
    {"CtrlShiftASelectsToo",
        {"abcd", 6, 0}, {kCtrlShiftA}, {"abcd  ", 4, 1, 4}},
    {"CtrlAThenBackspaceEmpties",
        {"abcd", 6, 1}, {kCtrlA, kBackspace}, {"      ", 0}},
    {"CtrlAOnSpacesSelectsNothing",
        {"", 4, 2}, {kCtrlA, typed("7")}, {"7   ", 1}},
    {"CtrlBackspaceDeletesTheWord",
        {"Ok Button", 12, 9}, {kCtrlBackspace}, {"Ok          ", 3}},
    {"CtrlBackspaceTakesTheSpacesBefore",
        {"one two   x", 12, 10}, {kCtrlBackspace}, {"one x       ", 4}},
    {"CtrlBackspaceInsideAWord",
        {"abc def", 8, 6}, {kCtrlBackspace}, {"abc f   ", 4}},
    {"CtrlBackspaceTwice",
        {"one two three", 14, 13}, {kCtrlBackspace, kCtrlBackspace}, {"one           ", 4}},
    {"CtrlBackspaceAtStart",
        {"abc", 4, 0}, {kCtrlBackspace}, {"abc ", 0}},
    {"CtrlBackspaceOfTheOnlyWord",
        {"  abc", 6, 5}, {kCtrlBackspace}, {"      ", 2}},
    {"CtrlBackspaceInAFullField",
        {"ab cd", 5, 5}, {kCtrlBackspace}, {"ab   ", 3}},
    {"CtrlBackspaceDeletesTheSelection",
        {"abcd", 4, 3, kOver, 1, 3}, {kCtrlBackspace}, {"ad  ", 1}},
    {"CtrlShiftBackspaceIgnored",
        {"abcd", 4, 3}, {kCtrlShiftBackspace}, {"abcd", 3}}
}), case_name<KeyCase>);
// clang-format on

// --- Focus ---------------------------------------------------------------------------------

TEST_F(EditInputTest, TabSelectsTheWholeTextAndTypingReplacesIt) {
    Ref button = arena.add(make_normal_button({{10, 10, 90, 30}, kButton, proc_}, 0, "Ok"));
    Ref box = arena.add(make_edit_box({{100, 100, 200, 111}, kField, proc_}, 2, 4, " 230"));
    Ref list = arena.add_list({button, box});
    set_focus_object(button);
    set_default_object(button);
    host().tap(kScanTab);
    run_until_script_ends(list);
    EngineState& s = state();
    EXPECT_EQ(s.focus_object, box);
    EXPECT_EQ(s.selection_active, 1);
    EXPECT_EQ(s.selection_start, 1);
    EXPECT_EQ(s.selection_end, 4);
    EXPECT_EQ(s.caret, 4);

    host().type("7");
    run_until_script_ends(list);
    EXPECT_EQ(text_of(box), "7   ");
    EXPECT_EQ(s.caret, 1);
    EXPECT_EQ(s.selection_active, 0);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(EditInputTest, UpAndDownMoveTheFocusOutLeftAndRightStayInTheBox) {
    Ref above = arena.add(make_normal_button({{100, 60, 180, 80}, kButton, proc_}, 0, "Up"));
    Ref box = arena.add(make_edit_box({{100, 100, 200, 111}, kField, proc_}, 2, 6, "abc"));
    Ref below = arena.add(make_normal_button({{100, 130, 180, 150}, kButton, proc_}, 0, "Down"));
    Ref list = arena.add_list({above, box, below});
    set_default_object(above);
    const struct {
        uint8_t scan;
        Ref focus;
        uint16_t caret;  // 3 before the key
    } keys[] = {
        {kScanUp, above, 3}, {kScanDown, below, 3}, {kScanLeft, box, 2}, {kScanRight, box, 4}};
    for (const auto& k : keys) {
        set_focus_object(box);
        state().caret = 3;
        state().selection_active = 0;
        calls_.clear();
        host().tap(k.scan, true);
        run_until_script_ends(list);
        EXPECT_EQ(state().focus_object, k.focus) << "scan " << int(k.scan);
        EXPECT_EQ(state().caret, k.caret) << "scan " << int(k.scan);
        // Leaving the box notifies it.
        EXPECT_EQ(proc_order(), k.focus == box ? std::vector<Ref>{} : std::vector<Ref>{box});
    }
}

// --- Mouse ---------------------------------------------------------------------------------

class EditMouseTest : public EditInputTest {
  protected:
    void SetUp() override {
        EditInputTest::SetUp();
        other_ = arena.add(make_normal_button({{10, 10, 90, 30}, kButton, proc_}, 0, "Ok"));
        box_ = arena.add(make_edit_box({{100, 100, 400, 111}, kField, proc_}, 2, 10, "abcdef"));
        list_ = arena.add_list({other_, box_});
        set_focus_object(other_);
        set_default_object(other_);
    }
    // The screen column where the cell of character i begins: two pixels inside the edge, then
    // each character's glyph and one gap column.
    int cell(int i, uint16_t scroll = 0) const {
        const std::string text = text_of(box_);
        int x = 100 + 2;
        for (int k = scroll; k < i; ++k) {
            x += platform::glyph_width(platform::current_font(), uint8_t(text[size_t(k)])) + 1;
        }
        return x;
    }
    Ref other_ = 0, box_ = 0, list_ = 0;
};

TEST_F(EditMouseTest, ClickPutsTheCaretBeforeTheCharacterUnderThePointer) {
    const struct {
        int x;
        uint16_t caret;
    } clicks[] = {
        {101, 0},           // inside the text's left margin
        {cell(0), 0},       // first column of a
        {cell(1) - 1, 0},   // last column of a's cell
        {cell(1), 1},       // first column of b
        {cell(3) + 1, 3},   // inside d
        {cell(10) + 5, 10}  // past the last character: the end of the buffer
    };
    for (const auto& c : clicks) {
        host().click(c.x, 105).wait(20);
        run_until_script_ends(list_);
        EXPECT_EQ(state().caret, c.caret) << "x " << c.x;
        EXPECT_EQ(state().selection_active, 0);
        EXPECT_EQ(state().focus_object, box_);
    }
}

TEST_F(EditMouseTest, ClickInTheMarginOfAScrolledBoxGivesTheScroll) {
    Record(box_).set_scroll(3);
    host().click(102, 105);
    run_until_script_ends(list_);
    EXPECT_EQ(state().caret, 3);
}

TEST_F(EditMouseTest, DraggingSelectsFromThePressToThePointer) {
    host().move(cell(1) + 1, 105).press().wait(20).move(cell(4) + 1, 105).wait(20);
    host().move(cell(4) + 2, 105).wait(20).release();
    run_until_script_ends(list_);
    EngineState& s = state();
    EXPECT_EQ(s.caret, 4);
    EXPECT_EQ(s.selection_anchor, 1);
    EXPECT_EQ(s.selection_moving_end, 4);
    EXPECT_EQ(s.selection_active, 1);
    EXPECT_EQ(s.selection_start, 2);
    EXPECT_EQ(s.selection_end, 4);

    // Dragging back before the press point selects the other way.
    host().wait(20).move(cell(3) + 1, 105).press().wait(20).move(cell(0) + 1, 105).release();
    run_until_script_ends(list_);
    EXPECT_EQ(s.caret, 0);
    EXPECT_EQ(s.selection_start, 1);
    EXPECT_EQ(s.selection_end, 3);
    EXPECT_EQ(s.selection_active, 1);
    // Typing replaces the dragged selection.
    host().type("Z");
    run_until_script_ends(list_);
    EXPECT_EQ(text_of(box_), "Zdef      ");
    EXPECT_TRUE(calls_.empty());
}

TEST_F(EditMouseTest, ClickingAnotherEditBoxNotifiesTheOneLosingTheFocus) {
    Ref second = arena.add(make_edit_box({{100, 130, 400, 141}, kField, proc_}, 2, 10, "xy"));
    Ref list = arena.add_list({other_, box_, second});
    set_focus_object(box_);
    host().click(cell(1), 135);
    run_until_script_ends(list);
    EXPECT_EQ(state().focus_object, second);
    EXPECT_EQ(proc_order(), std::vector<Ref>{box_});
}

// --- Bounds ----------------------------------------------------------------------------------

TEST_F(EditInputTest, LengthPastTheRecordUsesOnlyTheBytesPresent) {
    // The record is the last thing in its arena; its length field claims 50 characters but
    // only 5 bytes (the 4 characters and the zero) follow the header.
    std::vector<uint8_t> image = make_edit_box({{100, 100, 300, 111}, kField, proc_}, 2, 4, "abcd");
    Arena tight(kSegmentTest + 1, image.size() + 1);
    Ref box = tight.add(image);
    Record(box).set_u16(field::edit_length, 50);
    Ref list = arena.add_list({box});
    ASSERT_EQ(Record(box).edit_buffer().size(), 5u);
    set_focus_object(box);
    state().insert_mode = true;
    host().type("xy");
    for (int i = 0; i < 8; ++i) host().tap(kScanRight, true);
    host().type("z");
    host().tap(kScanEnd, true);
    run_until_script_ends(list);
    const std::span<const uint8_t> bytes = Record(box).bytes();
    EXPECT_EQ(std::string(bytes.begin() + 24, bytes.end()), "xyabc");
    EXPECT_EQ(state().caret, 5);
}

}  // namespace
