// The engine operations: hit testing, the edit-box number helpers, the scroll-position steps,
// nested dialog contexts and the dialog window.
#include "engine/engine.h"

#include <string>

#include "platform/text.h"
#include "tests/engine/engine_fixture.h"

namespace {

using namespace engine;
using engine_testing::EngineFixture;

// A hit needs both flags set: in the first test a panel with Postoji alone and one with Aktivan
// alone are each passed over.
constexpr uint16_t kActive = Aktivan | Postoji;

// Fixture helpers shared by the tests below. Records go in through add and are named by a Ref
// afterwards; Record(ref) reads and writes the stored bytes, so a test sees what an engine call
// changed by building a new Record from the same Ref.
class EngineStateTest : public EngineFixture {
  protected:
    Ref panel(Box box, uint16_t status) { return add(make_panel_box({box, status}, 0, 0, "P")); }
    Ref edit_box(uint16_t length, const std::string& text) {
        return add(make_edit_box({{10, 10, 100, 20}, kActive}, 2, length, text));
    }
    // Copies the edit buffer with its padding, so a comparison checks the length and the trailing
    // spaces as well as the digits. The span has the box's length and leaves out the zero byte
    // after it.
    std::string buffer_of(Ref ref) {
        std::span<uint8_t> b = Record(ref).edit_buffer();
        return std::string(b.begin(), b.end());
    }
};

TEST_F(EngineStateTest, HitTestTakesTheFirstActiveExistingObjectStrictlyInside) {
    const Ref a = panel({10, 10, 50, 30}, kActive);
    const Ref inactive = panel({100, 100, 120, 120}, Postoji);
    const Ref c = panel({40, 20, 80, 40}, kActive);
    const Ref gone = panel({200, 200, 220, 220}, Aktivan);
    // The order here fixes the expected indices, which count from 1: a is 1, inactive 2, c 3 and
    // gone 4.
    state().current_list = arena.add_list({a, inactive, c, gone});

    struct Case {
        uint16_t x, y;
        uint16_t index;
        Ref record;
    } cases[] = {
        {11, 11, 1, a},    // just inside the first object
        {10, 20, 0, 0},    // on its left border
        {30, 10, 0, 0},    // on its top border
        {45, 25, 1, a},    // where the later object overlaps: the first listed wins
        {50, 25, 3, c},    // on the first's right border, inside the third
        {60, 35, 3, c},    // the third alone; the inactive second is still counted
        {110, 110, 0, 0},  // inside an inactive object
        {210, 210, 0, 0},  // inside an object whose Postoji is clear
        {80, 30, 0, 0},    // on the third's right border
        {30, 29, 1, a},    // just above the first's bottom border
        {30, 30, 0, 0},    // on the first's bottom border
        {60, 40, 0, 0},    // on the third's bottom border
        {600, 400, 0, 0},  // nowhere
    };
    // Inside the loop c is the case and hides the reference c, whose value the table has already
    // copied. As an example, (50, 25) lies on the right border of a and so outside it, but 40 < 50
    // < 80 and 20 < 25 < 40 put it inside the third object.
    for (const Case& c : cases) {
        const Hit hit = find_object_at(c.x, c.y);
        EXPECT_EQ(hit.index, c.index) << "at " << c.x << "," << c.y;
        EXPECT_EQ(hit.record, c.record) << "at " << c.x << "," << c.y;
    }
}

// Both panels have the same box, so only the status can decide. The inactive one is skipped but
// keeps its place, and the active one is reported as 2, its position in the list.
TEST_F(EngineStateTest, InactiveEntriesCountInTheIndex) {
    const Ref inactive = panel({100, 100, 200, 200}, Postoji);
    const Ref active = panel({100, 100, 200, 200}, kActive);
    state().current_list = arena.add_list({inactive, active});
    const Hit hit = find_object_at(150, 150);
    EXPECT_EQ(hit.index, 2);
    EXPECT_EQ(hit.record, active);
}

// A list with no entries and a current_list of 0 are different states, and both must end the
// search. Since real indices start at 1, index 0 can stand for no hit.
TEST_F(EngineStateTest, AnEmptyListOrNoListFindsNothing) {
    state().current_list = arena.add_list({});
    EXPECT_EQ(find_object_at(0, 0).index, 0);
    EXPECT_EQ(find_object_at(320, 240).record, 0u);
    state().current_list = 0;
    EXPECT_EQ(find_object_at(320, 240).index, 0);
}

// The leading space uses up one byte of the length. With length 3 and 12345 two digits fit, giving
// " 12"; with length 1 only the space does. A shorter number is padded with spaces to the end, so
// 0 in 6 bytes is a space, the digit and four spaces.
TEST_F(EngineStateTest, SetNumberWritesASpaceThenTheDigitsCutAtTheLength) {
    struct Case {
        uint16_t length;
        uint32_t value;
        const char* expected;
    } cases[] = {
        {4, 230, " 230"},
        {6, 0, " 0    "},
        {1, 7, " "},
        {3, 12345, " 12"},
        {11, 4294967295u, " 4294967295"},
        {5, 9, " 9   "},
    };
    for (const Case& c : cases) {
        // Twelve x's exceed the longest length tested, 11, so a buffer byte that the call leaves
        // unwritten shows up in the comparison as an x.
        const Ref box = edit_box(c.length, "xxxxxxxxxxxx");
        edit_box_set_number(Record(box), c.value);
        EXPECT_EQ(buffer_of(box), c.expected) << c.value << " in " << c.length;
        EXPECT_EQ(Record(box).u8(field::edit_buffer + c.length), 0) << "the zero byte stays";
    }
}

// A new run of digits replaces the one before it, and spaces after the last run do not clear the
// result, so "5   " gives 5. Values wrap modulo 4294967296 instead of stopping at the limit:
// 99999999999 less 23 times that number is 1215752191.
TEST_F(EngineStateTest, GetNumberReadsTheLastRunOfDigits) {
    struct Case {
        const char* text;
        uint32_t expected;
    } cases[] = {
        {" 230", 230},
        {"12 34", 34},
        {"12a34", 34},
        {"007", 7},
        {"    ", 0},
        {"5   ", 5},
        {"x", 0},
        {"4294967295", 4294967295u},
        {"4294967296", 0},
        {"4294967297", 1},
        {"99999999999", 1215752191u},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        // The length equals the text's size, so the buffer holds just the characters in the table,
        // with no padding added to them.
        const Ref box = edit_box(uint16_t(text.size()), text);
        EXPECT_EQ(edit_box_get_number(Record(box)), c.expected) << '"' << text << '"';
    }
}

// One box takes the values in turn. Length 12 has room for the space and the nine digits of
// 123456789, so nothing is cut, and reading back has to ignore the leading space and the padding.
TEST_F(EngineStateTest, NumberRoundTrips) {
    const Ref box = edit_box(12, "");
    for (uint32_t value : {0u, 1u, 10u, 65535u, 123456789u}) {
        edit_box_set_number(Record(box), value);
        EXPECT_EQ(edit_box_get_number(Record(box)), value);
    }
}

// Up stops at range minus visible, so 12 and 8 end at 4. When visible exceeds range there is
// nowhere to go and the position stays as it is: with 5 and 8 a position of 2 remains 2 and is not
// pulled back to 0.
TEST_F(EngineStateTest, ScrollStepsStopAtTheirEnds) {
    enum Step { Up, Down };
    struct Case {
        uint16_t range, visible, position;
        Step step;
        uint16_t expected;
    } cases[] = {
        {12, 8, 3, Up, 4},  {12, 8, 4, Up, 4}, {12, 8, 1, Down, 0}, {12, 8, 0, Down, 0},
        {12, 12, 0, Up, 0}, {5, 8, 0, Up, 0},  {5, 8, 0, Down, 0},  {5, 8, 2, Up, 2},
        {0, 0, 0, Up, 0},   {1, 0, 0, Up, 1},  {1, 0, 1, Up, 1},
    };
    for (const Case& c : cases) {
        // The steps write the new position into the record, so a new bar is made for each case.
        const Ref bar = add(make_scroll_bar(VerticalScrollBar, {{10, 10, 25, 100}, kActive}, 0,
                                            c.range, c.visible, c.position));
        if (c.step == Up) {
            scroll_position_increment(Record(bar));
        } else {
            scroll_position_decrement(Record(bar));
        }
        EXPECT_EQ(Record(bar).position(), c.expected)
            << "range " << c.range << " visible " << c.visible << " position " << c.position;
    }
}

TEST_F(EngineStateTest, PopRestoresTheOuterLevelAndRedrawsItWithItsMarks) {
    // Outer dialog: a default NormalButton with CrniOkvir and a focused PanelBox.
    const Ref button =
        add(make_normal_button({{20, 20, 80, 40}, kActive | CrniOkvir | OneClick}, 0, "Ok"));
    const Ref label = add(make_panel_box({{20, 60, 80, 72}, kActive}, 0, 0, "L"));
    const Ref outer = arena.add_list({button, label});
    set_default_object(button);
    set_focus_object(label);
    // Three different numbers, so that a restore which swapped the caret and the selection ends
    // would be noticed.
    state().caret = 3;
    state().selection_start = 2;
    state().selection_end = 5;
    state().selection_active = 1;
    // Drawing a list also makes it the current one: the test does not assign current_list itself,
    // yet expects outer there after the pop.
    draw_list(outer);

    // An inner dialog over part of the screen.
    push_engine_context(200, 100, 100, 80);
    EXPECT_EQ(engine_context_depth(), 1u);
    const Ref inner_button = add(make_normal_button({{210, 110, 260, 130}, kActive}, 0, "In"));
    const Ref inner = arena.add_list({inner_button});
    draw_window(200, 100, 100, 80, scheme().face);
    // The inner dialog gives the default, the focus, the caret and the selection other values than
    // the outer one, so the checks after the pop cannot succeed on values left in place.
    set_default_object(inner_button);
    set_focus_object(inner_button);
    state().caret = 0;
    state().selection_active = 0;
    state().selection_start = state().selection_end = platform::kNoSelection;
    draw_list(inner);
    // While it runs, an action changes an outer record.
    Record(button).set_flag(CrniOkvir, false);
    // Blanks the boxes of both outer records, borders included: 80 - 20 + 1 = 61 columns by 40 -
    // 20 + 1 = 21 rows, then 13 rows for the label. They lie outside the inner window, so the
    // marks checked below can only come from the redraw.
    platform::frame().fill(20, 20, 61, 21, 0);
    platform::frame().fill(20, 60, 61, 13, 0);

    pop_engine_context();
    EXPECT_EQ(engine_context_depth(), 0u);
    EXPECT_EQ(state().current_list, outer);
    EXPECT_EQ(state().focus_object, label);
    EXPECT_EQ(state().default_object, button);
    EXPECT_EQ(state().caret, 3);
    EXPECT_EQ(state().selection_start, 2);
    EXPECT_EQ(state().selection_end, 5);
    EXPECT_EQ(state().selection_active, 1);

    // The window's area is face colour again, one pixel past w and h included.
    for (auto [x, y] : {std::pair{200, 100}, {300, 180}, {250, 140}, {300, 100}}) {
        EXPECT_EQ(pixel(x, y), scheme().face) << x << "," << y;
    }
    // The repainted area ends at x = 200 + 100 and y = 100 + 80; the next column and the next row
    // must keep colour 0.
    EXPECT_EQ(pixel(301, 140), 0);
    EXPECT_EQ(pixel(250, 181), 0);
    // The default button's mark (focus is on a label): one dark ring now that CrniOkvir is
    // gone, then the raised bevel.
    EXPECT_EQ(pixel(20, 30), scheme().dark);
    EXPECT_EQ(pixel(21, 30), scheme().light);
    // The label's focus mark: dots from its top-left corner.
    EXPECT_EQ(pixel(20, 60), scheme().shadow);
    EXPECT_EQ(pixel(21, 60), scheme().face);
    EXPECT_EQ(pixel(22, 60), scheme().shadow);
}

// Three levels, each with its own list and focus. The innermost has 0 for both, so the first pop
// has to write b's values back and the second a's.
TEST_F(EngineStateTest, NestedPopsRestoreInReverseOrder) {
    const Ref a = panel({10, 10, 20, 20}, kActive);
    const Ref b = panel({30, 10, 40, 20}, kActive);
    const Ref list_a = arena.add_list({a});
    const Ref list_b = arena.add_list({b});
    state().current_list = list_a;
    set_focus_object(a);
    push_engine_context(100, 100, 10, 10);
    state().current_list = list_b;
    set_focus_object(b);
    push_engine_context(120, 120, 10, 10);
    state().current_list = 0;
    set_focus_object(0);

    pop_engine_context();
    EXPECT_EQ(state().current_list, list_b);
    EXPECT_EQ(state().focus_object, b);
    pop_engine_context();
    EXPECT_EQ(state().current_list, list_a);
    EXPECT_EQ(state().focus_object, a);
    EXPECT_EQ(engine_context_depth(), 0u);
}

TEST_F(EngineStateTest, PopWithNothingPushedDoesNothing) {
    const Ref a = panel({10, 10, 20, 20}, kActive);
    state().current_list = arena.add_list({a});
    set_focus_object(a);
    // The panel is in the current list but has not been drawn, so a pop that redrew the list would
    // change the screen. The copy is taken after the focus is set, which leaves the pop as the
    // only call compared.
    const std::vector<uint8_t> before = whole_screen();
    pop_engine_context();
    EXPECT_EQ(whole_screen(), before);
    EXPECT_EQ(state().focus_object, a);
    EXPECT_EQ(engine_context_depth(), 0u);
}

// Width 50 and height 30 cover x 100 to 150 and y 100 to 130. Outermost is a dark ring, then two
// pixels of light at the left and top and of shadow at the right and bottom; the fill runs from
// (103, 103) to (147, 127). At the top right corner the light row reaches x 149 at y 101, and
// shadow begins at y 102.
TEST_F(EngineStateTest, DrawWindowHasAThreePixelBorderAndAFilledInside) {
    draw_window(100, 100, 50, 30, 20);
    const uint8_t dark = scheme().dark, light = scheme().light, shadow = scheme().shadow;
    struct Case {
        int x, y;
        uint8_t colour;
    } cases[] = {
        {100, 100, dark},   {150, 130, dark},   {125, 100, dark},   {100, 115, dark},
        {150, 115, dark},   {125, 130, dark},   {101, 101, light},  {102, 102, light},
        {125, 101, light},  {101, 115, light},  {149, 115, shadow}, {148, 115, shadow},
        {125, 129, shadow}, {125, 128, shadow}, {149, 102, shadow}, {149, 101, light},
        {103, 103, 20},     {147, 127, 20},     {125, 115, 20},     {99, 100, 0},
        {151, 130, 0},      {125, 131, 0},      {125, 99, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(EngineStateTest, FillRectangleCoversWPlusOneByHPlusOne) {
    fill_rectangle(10, 20, 4, 2, 33);
    EXPECT_EQ(pixel(10, 20), 33);
    EXPECT_EQ(pixel(14, 22), 33);
    EXPECT_EQ(pixel(15, 22), 0);
    EXPECT_EQ(pixel(14, 23), 0);
    EXPECT_EQ(pixel(9, 20), 0);
}

TEST_F(EngineStateTest, ColourSchemeAndFontAreHandedToThePlatform) {
    set_colour_scheme(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(scheme().accent, 1);
    EXPECT_EQ(scheme().dark, 2);
    EXPECT_EQ(scheme().light, 3);
    EXPECT_EQ(scheme().shadow, 4);
    EXPECT_EQ(scheme().face, 5);
    EXPECT_EQ(scheme().spare, 6);
    set_font(3);
    EXPECT_EQ(platform::current_font(), 3);
    // A number the platform does not take leaves the font chosen before it in force.
    set_font(9);
    EXPECT_EQ(platform::current_font(), 3);
}

TEST_F(EngineStateTest, ABufferThatCannotBeObtainedIsReported) {
    reset_engine();
    // Requests are counted from the start, so the count plus one names the next request, which is
    // the one allocate_engine_buffer makes. It returns true for failure.
    host().fail_memory_request(host().memory_requests() + 1);
    EXPECT_TRUE(allocate_engine_buffer());
    EXPECT_EQ(state().staging_buffer, nullptr);
}

}  // namespace
