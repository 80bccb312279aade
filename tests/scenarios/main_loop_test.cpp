// The designer's main loop and main menu driven through the headless host: opening the menu,
// each item's effect, the exit, hit testing with the pointer shapes, and which presses start a
// drag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/exits.h"
#include "designer/properties_dialog.h"
#include "designer/working_copy.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/system.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/test_support.h"

namespace {

using designer_testing::kActive;
using designer_testing::kDark;
using designer_testing::kWorkArea;
using engine::Box;
using engine::Ref;
using platform::headless::kRight;

constexpr uint8_t kMarker = 77;

// Set-1 make codes.
constexpr uint8_t kEsc = 0x01, kAlt = 0x38, kShift = 0x2A, kEnter = 0x1C;

class MainLoopTest : public designer_testing::DesignerFixture {
  protected:
    Ref add_bitmap_button(Box box) {
        static engine::Arena pictures(engine::kSegmentTest, 64);
        static Ref picture = pictures.add(std::vector<uint8_t>{
            4, 0, 4, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
        return add(engine::make_bitmap_button({box, kActive}, 0, picture));
    }

    // Put marker pixels on the work area (after it was drawn) to see what a repaint covers.
    static void put_markers() {
        platform::hide_pointer();
        for (auto [x, y] : kMarkers) platform::frame().put(x, y, kMarker);
        platform::show_pointer();
    }
    static constexpr std::pair<int, int> kMarkers[] = {{20, 20}, {190, 140}, {411, 351}};

    void alt(uint8_t make) { host().key_down(kAlt).tap(make).key_up(kAlt); }
};

bool same_box(const Box& a, const Box& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

std::string box_text(const Box& b) {
    std::string text = "(";
    text += std::to_string(b.x1) + "," + std::to_string(b.y1) + ")-(";
    text += std::to_string(b.x2) + "," + std::to_string(b.y2) + ")";
    return text;
}

// Which pointer picture stands at (x, y) in the frame store: the resize pointer starts with a
// second-colour pixel, the move and resize pointers carry a marker whose row 14 ends in three
// first-colour pixels at columns 17 to 19.
enum class Shape { Arrow, Move, Resize, None };
Shape pointer_shape_at(int x, int y) {
    const platform::FrameStore& f = platform::frame();
    bool marker =
        f.get(x + 17, y + 14) == 1 && f.get(x + 18, y + 14) == 1 && f.get(x + 19, y + 14) == 1;
    if (f.get(x, y) == 15 && marker) return Shape::Resize;
    if (f.get(x, y) != 1) return Shape::None;
    return marker ? Shape::Move : Shape::Arrow;
}

const char* shape_name(Shape s) {
    switch (s) {
        case Shape::Arrow:
            return "arrow";
        case Shape::Move:
            return "move";
        case Shape::Resize:
            return "resize";
        default:
            return "none";
    }
}

bool menu_shown() {
    const platform::FrameStore& f = platform::frame();
    return f.get(191, 141) == kDark && f.get(410, 350) == kDark && f.get(191, 350) == kDark;
}

struct OpenCase {
    const char* name;
    void (*script)(platform::headless::HeadlessHost&);
};
void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.name;
}
const OpenCase kOpenCases[] = {
    {"Esc", [](platform::headless::HeadlessHost& h) { h.move(500, 400).tap(kEsc); }},
    {"Shift+Esc",
     [](platform::headless::HeadlessHost& h) {
         h.move(500, 400).key_down(kShift).tap(kEsc).key_up(kShift);
     }},
    // Held: a release would report the pointer where the script left it.
    {"right button", [](platform::headless::HeadlessHost& h) { h.move(500, 400).press(kRight); }},
};

class MenuOpenTest : public MainLoopTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(MenuOpenTest, EscOrTheRightButtonOnTheBackgroundOpensTheMenu) {
    lists::redraw_work_area();
    GetParam().script(host());
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(menu_shown());
    // The pointer stands at the screen centre, on "&Save object list".
    EXPECT_EQ(pointer_shape_at(319, 239), Shape::Arrow);
    EXPECT_EQ(platform::frame().get(320, 241), 15);
    // The buttons are drawn: the dark outline of the first and of Cancel.
    EXPECT_EQ(platform::frame().get(200, 160), kDark);
    EXPECT_EQ(platform::frame().get(300, 320), kDark);
    // The gap between "E&xit program" and Cancel is the window's face.
    EXPECT_EQ(platform::frame().get(300, 315), 11);
}

INSTANTIATE_TEST_SUITE_P(MainLoop, MenuOpenTest, ::testing::ValuesIn(kOpenCases),
                         testing_support::case_text_name<OpenCase>);

// The open menu as a whole: window, nine released buttons, the focus and default marks on
// Cancel, the pointer on "&Save object list".
TEST_F(MainLoopTest, OpenMenuMatchesItsGolden) {
    lists::redraw_work_area();
    host().tap(kEsc);
    EXPECT_EQ(run(), -1);
    ASSERT_TRUE(menu_shown());
    EXPECT_TRUE(testing_support::matches_golden("main_menu_open"));
}

TEST_F(MainLoopTest, EscInTheMenuCancelsAndRepaintsOnlyTheMenuRectangle) {
    // An object reaching under the menu window is drawn again afterwards.
    Ref r = add_panel({150, 300, 250, 380});
    lists::redraw_work_area();
    put_markers();
    host().tap(kEsc).wait(20).tap(kEsc);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(app::menu_result(), app::kMenuNone);
    EXPECT_FALSE(menu_shown());
    const platform::FrameStore& f = platform::frame();
    for (auto [x, y] : kMarkers) EXPECT_EQ(f.get(x, y), kMarker) << x << "," << y;
    // The menu rectangle is work area again, except the object and the pointer.
    int other = 0;
    for (int y = 141; y <= 350; ++y) {
        for (int x = 191; x <= 410; ++x) {
            bool object = x >= 150 && x <= 250 && y >= 300 && y <= 380;
            bool pointer = x >= 319 && x < 339 && y >= 239 && y < 262;
            if (!object && !pointer && f.get(x, y) != kWorkArea) ++other;
        }
    }
    EXPECT_EQ(other, 0);
    EXPECT_EQ(f.get(250, 320), kDark);  // the object's right edge, inside the old window
    EXPECT_EQ(f.get(220, 320), 11);     // and its face
    EXPECT_TRUE(same_box(box_of(r), {150, 300, 250, 380}));
}

struct MenuItemCase {
    const char* name;
    uint8_t make;  // with Alt, except Cancel's plain Esc
    bool with_alt;
    bool closes;
    bool full_repaint;
    uint8_t result;
    bool store_emptied;
    bool enter_after = false;  // Enter closes the dialog the item opened (its Ok)
};
void PrintTo(const MenuItemCase& c, std::ostream* out) {
    *out << c.name;
}
const MenuItemCase kMenuItemCases[] = {
    // The type dialog opens over the menu; the work area is repainted after it.
    {"&Create new object", 0x2E, true, true, false, app::kMenuCreate, false},
    {"&New object list", 0x31, true, true, true, app::kMenuNewList, true},
    {"&Load object list", 0x26, true, false, false, app::kMenuLoaded, false},
    {"&Add another list", 0x1E, true, false, false, app::kMenuNone, false},
    {"&Save object list", 0x1F, true, false, false, app::kMenuNone, false},
    {"&Export list", 0x12, true, false, false, app::kMenuNone, false},
    {"&Miscellaneous", 0x32, true, true, true, app::kMenuSettingsChanged, false, true},
    {"Cancel", kEsc, false, true, false, app::kMenuNone, false},
};

class MenuItemTest : public MainLoopTest, public ::testing::WithParamInterface<MenuItemCase> {};

TEST_P(MenuItemTest, EachMenuItemClosesOrKeepsTheMenu) {
    const MenuItemCase& c = GetParam();
    add_panel({20, 300, 100, 350});
    lists::redraw_work_area();
    put_markers();
    host().tap(kEsc).wait(20);
    if (c.with_alt) {
        alt(c.make);
    } else {
        host().tap(c.make);
    }
    if (c.enter_after) host().wait(20).tap(kEnter);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(app::menu_result(), c.result);
    EXPECT_EQ(menu_shown(), !c.closes);
    const platform::FrameStore& f = platform::frame();
    EXPECT_EQ(f.get(20, 20), c.full_repaint ? kWorkArea : kMarker);
    EXPECT_EQ(lists::object_count(), c.store_emptied ? 0 : 1);
    EXPECT_EQ(f.get(20, 320), c.store_emptied ? kWorkArea : kDark);
}

INSTANTIATE_TEST_SUITE_P(MainLoop, MenuItemTest, ::testing::ValuesIn(kMenuItemCases),
                         testing_support::case_text_name<MenuItemCase>);

struct ExitCase {
    const char* name;
    bool click;
};
void PrintTo(const ExitCase& c, std::ostream* out) {
    *out << c.name;
}

class ExitTest : public MainLoopTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitTest, ExitProgramTakesTheNormalExit) {
    lists::redraw_work_area();
    host().tap(kEsc).wait(20);
    if (GetParam().click) {
        host().move(300, 300).press().wait(30).release();
    } else {
        alt(0x2D);
    }
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(app::menu_result(), app::kMenuExit);
    EXPECT_EQ(host().mode(), platform::VideoMode::Text);
    EXPECT_EQ(host().console(), std::string(app::kExitCreditLine) + "\r\n");
    EXPECT_FALSE(platform::keyboard().installed);
}

INSTANTIATE_TEST_SUITE_P(MainLoop, ExitTest,
                         ::testing::Values(ExitCase{"Alt+X", false}, ExitCase{"click", true}),
                         testing_support::case_text_name<ExitCase>);

struct ShapeCase {
    const char* name;
    int x, y;
    Shape shape;
};
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}
const ShapeCase kShapeCases[] = {
    {"body", 150, 120, Shape::Move},
    {"grip, top-left pixel", 194, 144, Shape::Resize},
    {"grip, bottom-right pixel", 199, 149, Shape::Resize},
    {"left of the grip", 193, 144, Shape::Move},
    {"above the grip", 194, 143, Shape::Move},
    {"left border", 100, 120, Shape::Arrow},
    {"right border", 200, 120, Shape::Arrow},
    {"top border", 150, 100, Shape::Arrow},
    {"bottom border", 150, 150, Shape::Arrow},
    {"BitmapButton's corner", 397, 147, Shape::Move},
    {"object with x2 below 6", 3, 337, Shape::Move},
    {"inactive object", 150, 320, Shape::Arrow},
    {"background", 50, 50, Shape::Arrow},
};

class PointerShapeTest : public MainLoopTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(PointerShapeTest, PointerShapeFollowsWhatLiesUnderIt) {
    const ShapeCase& c = GetParam();
    add_panel({100, 100, 200, 150});
    add_bitmap_button({300, 100, 400, 150});
    add_panel({0, 300, 5, 340});
    add_panel({100, 300, 200, 350}, engine::Postoji);
    lists::redraw_work_area();
    host().move(c.x, c.y);
    EXPECT_EQ(run(), -1);
    Shape shape = pointer_shape_at(c.x, c.y);
    EXPECT_EQ(shape, c.shape) << shape_name(shape);
}

INSTANTIATE_TEST_SUITE_P(MainLoop, PointerShapeTest, ::testing::ValuesIn(kShapeCases),
                         testing_support::case_text_name<ShapeCase>);

struct PressCase {
    const char* name;
    std::vector<std::pair<int, int>> path;  // pressed at the first point, released at the last
    Box first, second;                      // expected boxes of the two objects
};
void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.name;
}
// Two objects; the second overlaps the first and is drawn over it.
constexpr Box kFirst = {100, 100, 200, 200}, kSecond = {150, 150, 250, 250};
const PressCase kPressCases[] = {
    {"overlap picks the earlier", {{175, 175}, {185, 180}}, {110, 105, 210, 205}, kSecond},
    {"later object alone", {{230, 230}, {240, 240}}, kFirst, {160, 160, 260, 260}},
    // Moving away from the border with the button down finds only background.
    {"border is background", {{100, 150}, {90, 160}}, kFirst, kSecond},
    {"bottom border is background", {{130, 200}, {130, 210}}, kFirst, kSecond},
    // A press on the background draws a rubber band until the release: crossing an object
    // with the button still down moves nothing.
    {"press on the background is a band", {{50, 50}, {120, 120}, {130, 125}}, kFirst, kSecond},
    {"grip of the later object", {{247, 247}, {300, 260}}, kFirst, {150, 150, 300, 260}},
};

class WhichPressTest : public MainLoopTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(WhichPressTest, WhichPressMovesWhichObject) {
    const PressCase& c = GetParam();
    Ref first = add_panel(kFirst);
    Ref second = add_panel(kSecond);
    lists::redraw_work_area();
    drag(c.path);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(same_box(box_of(first), c.first)) << box_text(box_of(first));
    EXPECT_TRUE(same_box(box_of(second), c.second)) << box_text(box_of(second));
    EXPECT_FALSE(menu_shown());
}

INSTANTIATE_TEST_SUITE_P(MainLoop, WhichPressTest, ::testing::ValuesIn(kPressCases),
                         testing_support::case_text_name<PressCase>);

// The right button opens the object's properties; with both buttons down the left one wins on
// the body and the right one on the grip.
struct PropertiesCase {
    const char* name;
    int x, y;
    uint8_t buttons;
    bool opens;
    Box box;  // the object's box afterwards (moved by 10, 10 while held)
};
void PrintTo(const PropertiesCase& c, std::ostream* out) {
    *out << c.name;
}
constexpr Box kOpenAt = {300, 200, 400, 250};
const PropertiesCase kOpenPressCases[] = {
    {"right on the body", 350, 225, kRight, true, kOpenAt},
    {"right on the grip", 397, 247, kRight, true, kOpenAt},
    {"both on the grip", 397, 247, platform::headless::kLeft | kRight, true, kOpenAt},
    {"both on the body", 350, 225, platform::headless::kLeft | kRight, false, {310, 210, 410, 260}},
};

class OpenPressTest : public MainLoopTest, public ::testing::WithParamInterface<PropertiesCase> {};

TEST_P(OpenPressTest, WhichPressOpensTheProperties) {
    const PropertiesCase& c = GetParam();
    Ref r = add_panel(kOpenAt);
    lists::redraw_work_area();
    host().move(c.x, c.y).press(c.buttons).move(c.x + 10, c.y + 10).release(c.buttons);
    EXPECT_EQ(run(), -1);
    const bool open = engine::state().current_list == designer::properties_list();
    EXPECT_EQ(open, c.opens);
    if (c.opens) {
        EXPECT_EQ(designer::working_copy().origin_x, 90);
        EXPECT_EQ(designer::working_copy().origin_y, 50);
    }
    EXPECT_TRUE(same_box(box_of(r), c.box)) << box_text(box_of(r));
}

INSTANTIATE_TEST_SUITE_P(MainLoop, OpenPressTest, ::testing::ValuesIn(kOpenPressCases),
                         testing_support::case_text_name<PropertiesCase>);

TEST_F(MainLoopTest, InactiveObjectStaysVisibleButCannotBeDraggedOrOpened) {
    Ref r = add_panel({100, 100, 200, 200}, engine::Postoji);
    lists::redraw_work_area();
    EXPECT_EQ(platform::frame().get(100, 150), kDark);       // drawn
    host().move(150, 150).press().move(170, 170).release();  // body
    host().move(197, 197).press().move(230, 230).release();  // where the grip would be
    host().move(150, 150).press(kRight).release(kRight);     // the loop sees background
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(same_box(box_of(r), {100, 100, 200, 200})) << box_text(box_of(r));
    EXPECT_TRUE(menu_shown());
}

TEST_F(MainLoopTest, BitmapButtonCornerMovesInsteadOfResizing) {
    Ref r = add_bitmap_button({300, 100, 400, 150});
    lists::redraw_work_area();
    host().move(397, 147).press().move(407, 157).release();
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(same_box(box_of(r), {310, 110, 410, 160})) << box_text(box_of(r));
}

TEST_F(MainLoopTest, OtherKeysAreDropped) {
    Ref r = add_panel({100, 100, 200, 200});
    lists::redraw_work_area();
    put_markers();
    host().type("abc").tap(0x1C).key_down(kAlt).tap(0x2D).key_up(kAlt);  // Enter, Alt+X
    host().move(150, 150).press().move(160, 160).release();
    EXPECT_EQ(run(), -1);
    EXPECT_FALSE(menu_shown());
    EXPECT_EQ(platform::frame().get(20, 20), kMarker);
    EXPECT_EQ(platform::get_key(), 0);  // the queue was emptied on the way
    EXPECT_TRUE(same_box(box_of(r), {110, 110, 210, 210}));
}

}  // namespace
