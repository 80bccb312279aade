// Creating, opening, copying and deleting objects, driven from the main menu and the right
// button through the headless host: the records a commit writes, the dialog's results, the
// number fields and step buttons, the type and status dialogs, a full store.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "designer/properties_dialog.h"
#include "designer/status_dialog.h"
#include "designer/undo.h"
#include "designer/working_copy.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "lists/builtin_lists.h"
#include "lists/store.h"
#include "platform/rings.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/test_support.h"

namespace {

using designer::PropertiesItem;
using designer_testing::kWorkArea;
using engine::Box;
using engine::Ref;
using platform::headless::kRight;

// Set-1 make codes.
constexpr uint8_t kEsc = 0x01, kAlt = 0x38, kEnter = 0x1C, kTab = 0x0F, kDown = 0x50, kUp = 0x48;
constexpr uint8_t kA = 0x1E, kB = 0x30, kC = 0x2E, kD = 0x20, kE = 0x12, kI = 0x17, kK = 0x25,
                  kN = 0x31, kO = 0x18, kP = 0x19, kS = 0x1F, kT = 0x14, kU = 0x16;
constexpr uint8_t kFace = 11;

struct Point {
    int x, y;
};
// Centres of the properties dialog's controls, relative to the dialog origin.
constexpr Point kOkAt = {35, 163}, kCancelAt = {162, 163}, kXUpAt = {117, 46}, kXDownAt = {117, 53},
                kWUpAt = {117, 64}, kWDownAt = {117, 71};

std::string padded(std::string text, size_t length) {
    text.resize(length, ' ');
    return text;
}

std::string text_of(std::span<const uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class ObjectsTest : public designer_testing::DesignerFixture {
  public:
    // The case tables' scripts use these.
    using testing_support::HostTest::host;
    // Keys that may open a dialog are followed by a pause, since a dialog drops queued keys.
    ObjectsTest& alt(uint8_t make) {
        host().key_down(kAlt).tap(make).key_up(kAlt).wait(20);
        return *this;
    }
    ObjectsTest& key(uint8_t make, bool extended = false) {
        host().tap(make, extended).wait(20);
        return *this;
    }
    // Esc, then "&Create new object": the type dialog is open.
    void menu_create() {
        key(kEsc);
        alt(kC);
    }
    // A click relative to the dialog origin of the object being edited; a later event gives a
    // step button's first repeat pause time to run out (the script ends at its last event).
    void click_in_dialog(Point p) {
        host()
            .click(origin_x_ + p.x, origin_y_ + p.y)
            .wait(300)
            .move(origin_x_ + p.x, origin_y_ + p.y);
    }
    // Right button on the object's body; the origin the dialog will take is remembered.
    void open(Ref ref) {
        engine::Record r(ref);
        origin_x_ = r.x1() > 210 ? r.x1() - 210 : 0;
        origin_y_ = std::min(r.y1() > 150 ? r.y1() - 150 : 0, 294);
        host().move((r.x1() + r.x2()) / 2, (r.y1() + r.y2()) / 2).press(kRight).release(kRight);
        host().wait(20);
    }
    // A NormalButton with its three slot texts.
    Ref add_button(Box box, std::string_view caption, uint16_t status = 0x2d) {
        Ref ref = add(engine::make_normal_button({box, status, 0, 0x0255}, 0, caption));
        set_texts(ref, "MyButton", "My_proc", "Ascii_F12");
        return ref;
    }
    static void set_texts(Ref ref, std::string_view name, std::string_view proc,
                          std::string_view shortcut) {
        auto put = [](std::span<uint8_t> to, std::string_view text) {
            for (size_t i = 0; i < to.size(); ++i) to[i] = i < text.size() ? text[i] : ' ';
        };
        put(lists::object_name(ref), name);
        put(lists::object_routine_name(ref), proc);
        put(lists::object_shortcut_text(ref), shortcut);
    }
    static std::vector<uint8_t> record_bytes(Ref ref) {
        std::span<uint8_t> b = engine::resolve(ref);
        return {b.begin(), b.end()};
    }
    static bool dialog_open() {
        return engine::state().current_list == designer::properties_list();
    }

    int origin_x_ = 100, origin_y_ = 100;
};

std::string box_text(const Box& b) {
    return "(" + std::to_string(b.x1) + "," + std::to_string(b.y1) + ")-(" + std::to_string(b.x2) +
           "," + std::to_string(b.y2) + ")";
}
std::string box_text(const designer::WorkingCopy& w) {
    return box_text(Box{w.x1, w.y1, w.x2, w.y2});
}

using testing_support::case_name;

// --- Create ----------------------------------------------------------------------------------

struct CreateCase {
    const char* name;
    void (*script)(ObjectsTest&);
    int objects;
    Box box;
};
void PrintTo(const CreateCase& c, std::ostream* out) {
    *out << c.name;
}
const CreateCase kCreateCases[] = {
    {"TypeDialogConfirmedUnchanged",
     [](ObjectsTest& t) { t.key(kEnter).alt(kK); },
     1,
     {0, 0, 50, 16}},
    {"AnotherTypeThenNormalButtonAgain",
     [](ObjectsTest& t) { t.key(kDown, true).key(kUp, true).key(kEnter).alt(kK); },
     1,
     {0, 0, 70, 16}},
    {"CancelInTheTypeDialog", [](ObjectsTest& t) { t.key(kEsc); }, 0, {}},
    {"DeleteObj", [](ObjectsTest& t) { t.key(kEnter).alt(kD); }, 0, {}},
    // Esc on the focused "&Type" button is Cancel.
    {"CancelInThePropertiesDialog", [](ObjectsTest& t) { t.key(kEnter).key(kEsc); }, 0, {}},
};

class CreateFromTheMenuTest : public ObjectsTest,
                              public ::testing::WithParamInterface<CreateCase> {};

TEST_P(CreateFromTheMenuTest, CreateFromTheMenu) {
    const CreateCase& c = GetParam();
    lists::redraw_work_area();
    menu_create();
    c.script(*this);
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), c.objects);
    EXPECT_FALSE(dialog_open());
    // The work area was repainted: menu and dialogs are gone.
    EXPECT_EQ(platform::frame().get(300, 300), kWorkArea);
    EXPECT_EQ(platform::frame().get(150, 150), kWorkArea);
    if (c.objects == 1) {
        Box b = box_of(lists::object_at(0));
        EXPECT_EQ(box_text(b), box_text(c.box));
        EXPECT_EQ(engine::Record(lists::object_at(0)).type(), engine::NormalButton);
    }
}

INSTANTIATE_TEST_SUITE_P(Objects, CreateFromTheMenuTest, ::testing::ValuesIn(kCreateCases),
                         case_name<CreateCase>);

TEST_F(ObjectsTest, CopyIsDisabledDuringCreate) {
    lists::redraw_work_area();
    menu_create();
    key(kEnter).alt(kC);  // Alt+c finds no active "&Copy"
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(dialog_open());
    EXPECT_FALSE(designer::copy_button().has(engine::Aktivan));
    EXPECT_EQ(lists::object_count(), 1);  // the new object, until the dialog's result
}

TEST_F(ObjectsTest, CreateWithTheMouseAlone) {
    lists::redraw_work_area();
    host().click(500, 400, kRight).wait(20);  // the menu
    host().click(300, 160).wait(20);          // "&Create new object"
    // The type list starts at row 132 of the screen, 8 rows a type: EditBox is the fourth.
    host().click(190, 132 + 3 * 8 + 4).wait(20);
    host().click(161, 233).wait(20);  // the type dialog's Ok
    host().click(100 + kOkAt.x, 100 + kOkAt.y).wait(20);
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 1);
    engine::Record r(lists::object_at(0));
    EXPECT_EQ(r.type(), engine::EditBox);
    EXPECT_EQ(box_text(box_of(r.ref())), "(0,0)-(70,10)");
    EXPECT_EQ(platform::frame().get(200, 200), kWorkArea);
}

// Every type created once with its defaults: the whole record part of the slot is what the
// commit writes and zero elsewhere, although the slot held another object's bytes before.
struct TypeCase {
    const char* name;
    uint16_t type;                    // chosen on row type - 1 of the type dialog
    std::vector<uint8_t> (*image)();  // the record the commit writes, built on the live program
};
void PrintTo(const TypeCase& c, std::ostream* out) {
    *out << c.name;
}
engine::Common common(Box b, uint16_t status) {
    return engine::Common{b, status, 0, 0};
}
// The BitmapButton Create makes: it shows the picture its index names, the box fitted to it.
std::vector<uint8_t> created_bitmap_button() {
    const Ref down = lists::bitmap_table_entry(1);
    const uint16_t pw = lists::picture_width(down), ph = lists::picture_height(down);
    std::vector<uint8_t> bitmap = engine::make_bitmap_button(
        common({0, 0, uint16_t(pw + 3), uint16_t(ph + 3)}, 0x10d), 0, down);
    bitmap.resize(52, 0);
    bitmap[engine::field::bitmap_index] = 1;  // Create's picture index
    return bitmap;
}
const TypeCase kTypeCases[] = {
    // The first row stays selected, so no defaults: Create's own box.
    {"NormalButton", engine::NormalButton,
     [] {
         return engine::make_normal_button(common({0, 0, 50, 16}, 0x2d), 0, "Text");
     }},
    {"ArrayBox", engine::ArrayBox,
     [] {
         return engine::make_array_box(common({0, 0, 100, 100}, 0x0c), 2);
     }},
    {"PanelBox", engine::PanelBox,
     [] {
         return engine::make_panel_box(common({0, 0, 70, 11}, 0x0c), 2, 5, "Text");
     }},
    {"EditBox", engine::EditBox,
     [] {
         return engine::make_edit_box(common({0, 0, 70, 10}, 0x0d), 2, 50, "");
     }},
    {"SpriteButton", engine::SpriteButton,
     [] {
         return engine::make_sprite_button(common({0, 0, 32, 32}, 0x12d), 0,
                                           lists::default_sprite());
     }},
    {"CheckBoxKruzic", engine::CheckBoxKruzic,
     [] {
         return engine::make_round_check_box(common({0, 0, 70, 11}, 0x0c), 0, 0, "Text");
     }},
    {"CheckBoxKvadratic", engine::CheckBoxKvadratic,
     [] {
         return engine::make_square_check_box(common({0, 0, 70, 11}, 0x0c), 0, "Text");
     }},
    {"BitmapButton", engine::BitmapButton, created_bitmap_button},
    {"HorizontalScrollBar", engine::HorizontalScrollBar,
     [] {
         return engine::make_scroll_bar(engine::HorizontalScrollBar, common({0, 0, 100, 12}, 0x0d),
                                        0, 100, 10, 0);
     }},
    {"VerticalScrollBar", engine::VerticalScrollBar,
     [] {
         return engine::make_scroll_bar(engine::VerticalScrollBar, common({0, 0, 12, 100}, 0x0d), 0,
                                        100, 10, 0);
     }},
    {"ListBox", engine::ListBox,
     [] {
         return engine::make_list_box(common({0, 0, 100, 67}, 0x0d), lists::sample_list(), 0, 0, 9,
                                      8);
     }},
};

class EveryTypeTest : public ObjectsTest, public ::testing::WithParamInterface<TypeCase> {
  protected:
    // The one object holds exactly the record the case's table row gives, and the type's texts.
    void expect_created(const TypeCase& c) {
        ASSERT_EQ(lists::object_count(), 1);
        std::vector<uint8_t> expected = c.image();
        expected.resize(lists::kRecordBytes, 0);
        EXPECT_EQ(record_bytes(lists::object_at(0)), expected);
        const std::string type(lists::type_name(c.type));
        EXPECT_EQ(text_of(lists::object_name(lists::object_at(0))), padded("T" + type, 40));
        EXPECT_EQ(text_of(lists::object_routine_name(lists::object_at(0))),
                  padded(type + "_proc", 40));
        EXPECT_EQ(text_of(lists::object_shortcut_text(lists::object_at(0))), padded("255 ", 19));
    }
};

TEST_P(EveryTypeTest, EveryTypeIsCommittedAsItsTableSays) {
    const TypeCase& c = GetParam();
    // Slot 0 is free but full of an earlier object's bytes.
    std::span<uint8_t> slot = lists::slot_bytes(0);
    std::fill(slot.begin() + 1, slot.end(), uint8_t(0xEE));
    lists::redraw_work_area();
    menu_create();
    for (int k = 1; k < c.type; ++k) key(kDown, true);
    key(kEnter).alt(kK);
    EXPECT_EQ(run(), -1);
    expect_created(c);
}

// The same objects made as a NormalButton first (committed with its caption) and given their
// type through "&Type" in the same Create: nothing of the button's bytes is left in the fields
// the new type's commit does not write (a round box's ring reference among them).
TEST_P(EveryTypeTest, ATypeChangedInTheSameCreateLeavesNothingOfTheOldType) {
    const TypeCase& c = GetParam();
    lists::redraw_work_area();
    menu_create();
    key(kEnter).alt(kT);
    for (int k = 1; k < c.type; ++k) key(kDown, true);
    key(kEnter).alt(kK);
    EXPECT_EQ(run(), -1);
    expect_created(c);
}

INSTANTIATE_TEST_SUITE_P(Objects, EveryTypeTest, ::testing::ValuesIn(kTypeCases),
                         case_name<TypeCase>);

// A slot taken again after a delete holds nothing of the deleted object.
TEST_F(ObjectsTest, ASlotIsClearedWhenTaken) {
    Ref first =
        add(engine::make_list_box({{10, 10, 110, 77}, 0x0d}, lists::sample_list(), 5, 7, 26, 8));
    Ref second = add_button({200, 200, 270, 216}, "Second");
    lists::remove_object(first);  // slot 0 keeps the ListBox's bytes
    lists::redraw_work_area();
    menu_create();
    for (int k = 0; k < 10; ++k) key(kDown, true);  // ListBox
    key(kEnter).alt(kK);
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 2);
    EXPECT_EQ(lists::object_at(0), second);
    engine::Record made(lists::object_at(1));
    EXPECT_EQ(made.ref(), first);  // slot 0 again, last in the list
    EXPECT_EQ(made.first_row(), 0);
    EXPECT_EQ(made.current_row(), 0);
}

TEST_F(ObjectsTest, AFullStoreMakesNoObject) {
    for (int i = 0; i < lists::kSlotCount; ++i) {
        add_button({uint16_t(i % 10 * 60), uint16_t(i / 10 * 30 + 100), uint16_t(i % 10 * 60 + 50),
                    uint16_t(i / 10 * 30 + 116)},
                   "B");
    }
    std::vector<uint8_t> before(lists::kSlotCount * lists::kSlotBytes);
    for (int s = 0; s < lists::kSlotCount; ++s) {
        std::span<uint8_t> b = lists::slot_bytes(s);
        std::copy(b.begin(), b.end(), before.begin() + s * lists::kSlotBytes);
    }
    const Ref last = lists::object_at(lists::kSlotCount - 1);
    lists::redraw_work_area();
    menu_create();  // the 118th object
    // &Copy of an object: no copy either.
    open(last);
    alt(kC);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(host().error_sounds(), 2);
    EXPECT_EQ(lists::object_count(), lists::kSlotCount);
    for (int s = 0; s < lists::kSlotCount; ++s) {
        std::span<uint8_t> b = lists::slot_bytes(s);
        EXPECT_TRUE(std::equal(b.begin(), b.end(), before.begin() + s * lists::kSlotBytes))
            << "slot " << s;
    }
    EXPECT_FALSE(dialog_open());
    EXPECT_EQ(platform::frame().get(300, 60), kWorkArea);  // no menu, no dialog left
}

// --- Opening an existing object --------------------------------------------------------------

struct OriginCase {
    const char* name;
    Box box;
    uint16_t origin_x, origin_y;
};
void PrintTo(const OriginCase& c, std::ostream* out) {
    *out << c.name << " " << box_text(c.box);
}
const OriginCase kOriginCases[] = {
    {"NearTheTopLeft", {50, 40, 120, 60}, 0, 0},
    {"JustAtTheOffset", {210, 150, 280, 170}, 0, 0},
    {"OnePastTheOffset", {211, 151, 281, 171}, 1, 1},
    {"FarFromTheEdges", {400, 300, 470, 316}, 190, 150},
    // The window keeps to the screen: its bottom ring on row 479.
    {"AtTheBottomEdge", {300, 460, 340, 478}, 90, 294},
};

class DialogOriginTest : public ObjectsTest, public ::testing::WithParamInterface<OriginCase> {};

TEST_P(DialogOriginTest, TheDialogOpensAboveAndLeftOfTheObject) {
    const OriginCase& c = GetParam();
    Ref ref = add_button(c.box, "Hi");
    lists::redraw_work_area();
    open(ref);
    EXPECT_EQ(run(), -1) << box_text(c.box);
    EXPECT_TRUE(dialog_open()) << box_text(c.box);
    EXPECT_EQ(designer::working_copy().origin_x, c.origin_x) << box_text(c.box);
    EXPECT_EQ(designer::working_copy().origin_y, c.origin_y) << box_text(c.box);
    // The window's dark outer ring at origin + 1 and at origin + 210.
    EXPECT_EQ(platform::frame().get(c.origin_x + 1, c.origin_y + 100), 1) << box_text(c.box);
    EXPECT_EQ(platform::frame().get(c.origin_x + 210, c.origin_y + 100), 1) << box_text(c.box);
}

INSTANTIATE_TEST_SUITE_P(Objects, DialogOriginTest, ::testing::ValuesIn(kOriginCases),
                         case_name<OriginCase>);

TEST_F(ObjectsTest, OpeningLoadsTheObjectIntoTheFields) {
    Ref ref = add_button({300, 200, 370, 216}, "Hi");
    lists::redraw_work_area();
    open(ref);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(text_of(designer::name_field().edit_buffer()), padded("MyButton", 40));
    EXPECT_EQ(text_of(designer::proc_field().edit_buffer()), padded("My_proc", 40));
    EXPECT_EQ(text_of(designer::shortcut_field().edit_buffer()), padded("Ascii_F12", 19));
    EXPECT_EQ(text_of(designer::text_field().edit_buffer()), padded("Hi", 100));
    EXPECT_EQ(text_of(designer::x_field().edit_buffer()), padded(" 300", 4));
    EXPECT_EQ(text_of(designer::w_field().edit_buffer()), padded(" 70", 4));
    EXPECT_EQ(text_of(designer::type_label().text_at(engine::field::panel_text)), "NormalButton");
    EXPECT_TRUE(designer::copy_button().has(engine::Aktivan));
    EXPECT_FALSE(designer::options_button().has(engine::Aktivan));
    EXPECT_TRUE(designer::text_field().has(engine::Aktivan));
    // The marking outline in colour 40 on the object's border (its left edge is under the
    // dialog's window).
    EXPECT_EQ(platform::frame().get(370, 208), platform::kOutlineColour);
    EXPECT_EQ(platform::frame().get(365, 216), platform::kOutlineColour);
}

TEST_F(ObjectsTest, CancelLeavesTheObjectAndRemovesTheOutline) {
    Ref ref = add_button({50, 40, 120, 60}, "Hi");
    const std::vector<uint8_t> before = record_bytes(ref);
    lists::redraw_work_area();
    open(ref);
    alt(kE);
    host().type("Changed").wait(20);
    host().tap(kTab).type("9").wait(20);  // Proc. field: still text only
    click_in_dialog(kCancelAt);
    EXPECT_EQ(run(), -1);
    EXPECT_FALSE(dialog_open());
    EXPECT_EQ(record_bytes(ref), before);
    EXPECT_EQ(text_of(lists::object_routine_name(ref)), padded("My_proc", 40));
    const platform::FrameStore& f = platform::frame();
    int outline = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) outline += f.get(x, y) == platform::kOutlineColour;
    EXPECT_EQ(outline, 0);
    EXPECT_EQ(f.get(180, 150), kWorkArea);  // the dialog's area
    EXPECT_EQ(f.get(50, 50), 1);            // the object drawn again
}

TEST_F(ObjectsTest, OkCommitsTheEditedValues) {
    Ref ref = add_button({300, 200, 370, 216}, "Hi");
    lists::redraw_work_area();
    open(ref);
    alt(kE);
    host().type("Changed").wait(20);
    alt(kN);
    host().type("Renamed").wait(20);
    alt(kK);
    EXPECT_EQ(run(), -1);
    engine::Record r(ref);
    EXPECT_EQ(text_of(r.caption()), "Changed");
    EXPECT_EQ(text_of(lists::object_name(ref)), padded("Renamed", 40));
    EXPECT_EQ(r.shortcut(), 0x0255);  // not written by a commit
    EXPECT_EQ(platform::frame().get(150, 150), kWorkArea);
}

TEST_F(ObjectsTest, CopyGoesToTheTopLeftCornerWithTheEditedValues) {
    Ref ref = add_button({300, 200, 370, 216}, "Hi");
    const std::vector<uint8_t> before = record_bytes(ref);
    lists::redraw_work_area();
    open(ref);
    alt(kE);
    host().type("Copied").wait(20);
    alt(kC);
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 2);
    EXPECT_EQ(lists::object_at(0), ref);
    EXPECT_EQ(record_bytes(ref), before);
    engine::Record copy(lists::object_at(1));
    EXPECT_EQ(box_text(box_of(copy.ref())), "(0,0)-(70,16)");
    EXPECT_EQ(text_of(copy.caption()), "Copied");
    EXPECT_EQ(copy.status(), 0x2d);
    EXPECT_EQ(text_of(lists::object_name(copy.ref())), padded("MyButton", 40));
    EXPECT_EQ(platform::frame().get(0, 8), 1);  // drawn at the corner
}

TEST_F(ObjectsTest, DeleteRemovesTheObject) {
    Ref ref = add_button({300, 200, 370, 216}, "Hi");
    Ref other = add_button({400, 300, 470, 316}, "Other");
    lists::redraw_work_area();
    open(ref);
    alt(kD);
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 1);
    EXPECT_EQ(lists::object_at(0), other);
    EXPECT_EQ(platform::frame().get(300, 208), kWorkArea);
}

TEST_F(ObjectsTest, AHundredCharacterTextIsStoredAs99) {
    Ref ref = add_button({300, 200, 370, 216}, "Hi");
    lists::redraw_work_area();
    open(ref);
    alt(kE);
    host().type(std::string(99, 'x') + "y").wait(20);
    alt(kK);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(text_of(engine::Record(ref).caption()), std::string(99, 'x'));
}

// The next dialog shows its Text field from the start, however far typing scrolled it before.
TEST_F(ObjectsTest, TheNextDialogShowsItsTextFromTheStart) {
    Ref ref = add_button({300, 200, 370, 216}, "Hi");
    lists::redraw_work_area();
    open(ref);
    alt(kE);
    host().type(std::string(99, 'x') + "y").wait(20);
    alt(kK);
    open(ref);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(designer::text_field().scroll(), 0);
}

// Trailing spaces go, leading ones stay; a Text field of spaces gives an empty caption.
struct CaptionCase {
    const char* name;
    const char* typed;
    const char* caption;
};
void PrintTo(const CaptionCase& c, std::ostream* out) {
    *out << c.name << " '" << c.typed << "'";
}

class CaptionTrimTest : public ObjectsTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionTrimTest, TheCaptionIsTrimmedAtTheEnd) {
    const CaptionCase& c = GetParam();
    Ref ref = add_button({300, 200, 370, 216}, "Hi");
    lists::redraw_work_area();
    open(ref);
    alt(kE);
    host().type(c.typed).wait(20);
    alt(kK);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(text_of(engine::Record(ref).caption()), c.caption) << "'" << c.typed << "'";
}

INSTANTIATE_TEST_SUITE_P(Objects, CaptionTrimTest,
                         ::testing::Values(CaptionCase{"TrailingGoLeadingStay", "  two  ", "  two"},
                                           CaptionCase{"OnlySpaces", "   ", ""}),
                         case_name<CaptionCase>);

// Boxes fitted to a picture: a SpriteButton's in the working copy when its properties open, a
// BitmapButton's by the picture dialog and by every commit. Cancel leaves the record as it was
// and takes no undo step; O&k writes the fitted box, which stays on the screen (moved left and
// up as far as it must), and a BitmapButton then shows the picture its index names.
enum class After { Unchanged, Committed, StillOpen };
struct FitCase {
    const char* name;
    std::vector<uint8_t> (*image)();
    void (*script)(ObjectsTest&);
    After after;
    const char* box;  // Committed: the record's box; StillOpen: the working copy's
    int picture;      // bitmap table index of the picture a BitmapButton shows then
};
void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.name;
}
std::vector<uint8_t> sprite_at(Box b) {
    return engine::make_sprite_button({b, 0x12d}, 0, lists::bitmap_table_entry(2));
}
// A BitmapButton showing ArrowUp_data whose index names picture 3.
std::vector<uint8_t> bitmap_at(Box b) {
    std::vector<uint8_t> image =
        engine::make_bitmap_button({b, 0x10d}, 0, lists::bitmap_table_entry(0));
    image.resize(52, 0);
    image[engine::field::bitmap_index] = 3;
    return image;
}
constexpr Point kOptionsAt = {95, 141}, kPictureOkAt = {75, 138};
const FitCase kFitCases[] = {
    {"SpriteCancel",
     [] {
         return sprite_at({300, 200, 340, 240});
     },
     [](ObjectsTest& t) { t.key(kEsc); }, After::Unchanged, nullptr, 0},
    {"SpriteOk",
     [] {
         return sprite_at({300, 200, 340, 240});
     },
     [](ObjectsTest& t) { t.alt(kK); }, After::Committed, "(300,200)-(308,208)", 0},
    {"SpriteOkAtTheBottomRight",
     [] {
         return sprite_at({634, 474, 638, 478});
     },
     [](ObjectsTest& t) { t.alt(kK); }, After::Committed, "(631,471)-(639,479)", 0},
    {"BitmapCancel",
     [] {
         return bitmap_at({300, 200, 330, 230});
     },
     [](ObjectsTest& t) { t.key(kEsc); }, After::Unchanged, nullptr, 0},
    {"BitmapOk",
     [] {
         return bitmap_at({300, 200, 330, 230});
     },
     [](ObjectsTest& t) { t.alt(kK); }, After::Committed, "(300,200)-(311,211)", 3},
    {"BitmapOkAtTheBottomRight",
     [] {
         return bitmap_at({632, 472, 638, 478});
     },
     [](ObjectsTest& t) { t.alt(kK); }, After::Committed, "(628,468)-(639,479)", 3},
    {"BitmapPictureDialogOkAtTheBottomRight",
     [] {
         return bitmap_at({632, 472, 638, 478});
     },
     [](ObjectsTest& t) {
         t.click_in_dialog(kOptionsAt);
         t.click_in_dialog(kPictureOkAt);
     },
     After::StillOpen, "(628,468)-(639,479)", 3},
};

class PictureFitTest : public ObjectsTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(PictureFitTest, CancelLeavesTheRecordAndOkFitsTheBoxOnTheScreen) {
    const FitCase& c = GetParam();
    const Ref ref = add(c.image());
    const bool bitmap = engine::Record(ref).type() == engine::BitmapButton;
    const std::vector<uint8_t> before = record_bytes(ref);
    designer::clear_history();
    lists::redraw_work_area();
    open(ref);
    c.script(*this);
    EXPECT_EQ(run(), -1);
    if (bitmap) {
        EXPECT_TRUE(designer::options_button().has(engine::Aktivan));
    }
    const Ref picture = bitmap ? lists::bitmap_table_entry(c.picture) : lists::default_sprite();
    switch (c.after) {
        case After::Unchanged:
            EXPECT_FALSE(dialog_open());
            EXPECT_EQ(record_bytes(ref), before);
            EXPECT_EQ(designer::undo_count(), 0);  // a Cancel is no step
            break;
        case After::Committed:
            EXPECT_FALSE(dialog_open());
            EXPECT_EQ(box_text(box_of(ref)), c.box);
            EXPECT_EQ(engine::Record(ref).picture(), picture);
            EXPECT_EQ(designer::undo_count(), 1);
            break;
        case After::StillOpen:
            ASSERT_TRUE(dialog_open());
            EXPECT_EQ(box_text(designer::working_copy()), c.box);
            EXPECT_EQ(designer::working_copy().picture, picture);
            EXPECT_EQ(engine::edit_box_get_number(designer::x_field()),
                      designer::working_copy().x1);
            EXPECT_EQ(record_bytes(ref), before);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Objects, PictureFitTest, ::testing::ValuesIn(kFitCases),
                         case_name<FitCase>);

// --- Number fields and step buttons ----------------------------------------------------------

struct NumberCase {
    const char* name;
    Box object;
    void (*script)(ObjectsTest&);
    const char* box;  // the working copy's box afterwards
    bool closed;
};
void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << c.name;
}
constexpr Box kAt300 = {300, 200, 370, 216};
const NumberCase kNumberCases[] = {
    {"Type700IntoXThenEnter", kAt300,
     [](ObjectsTest& t) { t.host().tap(kTab).type("700").tap(kEnter).wait(20); },
     "(300,200)-(370,216)", true},
    {"Type0IntoWThenEnter", kAt300,
     [](ObjectsTest& t) { t.host().tap(kTab).tap(kTab).tap(kTab).type("0").tap(kEnter).wait(20); },
     "(300,200)-(300,216)", true},
    {"Type100IntoXThenTab", kAt300,
     [](ObjectsTest& t) { t.host().tap(kTab).type("100").tap(kTab).wait(20); },
     "(100,200)-(170,216)", false},
    {"Type100IntoXThenWUp", kAt300,
     [](ObjectsTest& t) {
         t.host().tap(kTab).type("100").wait(20);
         t.click_in_dialog(kWUpAt);
     },
     "(100,200)-(171,216)", false},
    {"Type1a34IntoYThenTab", kAt300,
     [](ObjectsTest& t) { t.host().tap(kTab).tap(kTab).type("1a34").tap(kTab).wait(20); },
     "(300,34)-(370,50)", false},
    // Typed values that would put the object past the screen are refused, the field rewritten;
    // the largest that fit are taken.
    {"Type464IntoYRefused", kAt300,
     [](ObjectsTest& t) { t.host().tap(kTab).tap(kTab).type("464").tap(kTab).wait(20); },
     "(300,200)-(370,216)", false},
    {"Type463IntoYTaken", kAt300,
     [](ObjectsTest& t) { t.host().tap(kTab).tap(kTab).type("463").tap(kTab).wait(20); },
     "(300,463)-(370,479)", false},
    {"Type340IntoWRefused", kAt300,
     [](ObjectsTest& t) { t.host().tap(kTab).tap(kTab).tap(kTab).type("340").tap(kTab).wait(20); },
     "(300,200)-(370,216)", false},
    {"Type339IntoWTaken", kAt300,
     [](ObjectsTest& t) { t.host().tap(kTab).tap(kTab).tap(kTab).type("339").tap(kTab).wait(20); },
     "(300,200)-(639,216)", false},
    // The right edge exactly on column 639 is on the screen.
    {"Type569IntoXTaken", kAt300,
     [](ObjectsTest& t) { t.host().tap(kTab).type("569").tap(kTab).wait(20); },
     "(569,200)-(639,216)", false},
    {"Type570IntoXRefused", kAt300,
     [](ObjectsTest& t) { t.host().tap(kTab).type("570").tap(kTab).wait(20); },
     "(300,200)-(370,216)", false},
    {"Type280IntoHRefused", kAt300,
     [](ObjectsTest& t) {
         t.host().tap(kTab).tap(kTab).tap(kTab).tap(kTab).type("280").tap(kTab).wait(20);
     },
     "(300,200)-(370,216)", false},
    {"Type279IntoHTaken", kAt300,
     [](ObjectsTest& t) {
         t.host().tap(kTab).tap(kTab).tap(kTab).tap(kTab).type("279").tap(kTab).wait(20);
     },
     "(300,200)-(370,479)", false},
    {"XUp", kAt300, [](ObjectsTest& t) { t.click_in_dialog(kXUpAt); }, "(301,200)-(371,216)",
     false},
    {"XDownAtColumn0",
     {0, 200, 70, 216},
     [](ObjectsTest& t) { t.click_in_dialog(kXDownAt); },
     "(0,200)-(70,216)",
     false},
    {"WDownAt3Twice",
     {300, 200, 303, 216},
     [](ObjectsTest& t) {
         t.click_in_dialog(kWDownAt);
         t.click_in_dialog(kWDownAt);
     },
     "(300,200)-(302,216)",
     false},
    // A type's default size keeps to the screen as a typed one does: the size is the type's,
    // the box moved left and up only as far as it must.
    {"TypeArrayBoxAtTheBottomRight",
     {600, 440, 639, 456},
     [](ObjectsTest& t) { t.alt(kT).key(kDown, true).key(kEnter); },
     "(539,379)-(639,479)",
     false},
    {"TypeListBoxNearTheBottom",
     {300, 440, 370, 456},
     [](ObjectsTest& t) {
         t.alt(kT);
         for (int k = 0; k < 10; ++k) t.key(kDown, true);
         t.key(kEnter);
     },
     "(300,412)-(400,479)",
     false},
    {"TypeBitmapButtonAtTheRightEdge",
     {630, 200, 639, 216},
     [](ObjectsTest& t) {
         t.alt(kT);
         for (int k = 0; k < 7; ++k) t.key(kDown, true);
         t.key(kEnter);
     },
     "(627,200)-(639,212)",
     false},
    {"XUpHeldToTheRightEdge",
     {560, 200, 630, 216},
     [](ObjectsTest& t) {
         t.host().move(t.origin_x_ + kXUpAt.x, t.origin_y_ + kXUpAt.y).press().wait(3000);
         t.host().release().wait(300).move(t.origin_x_, t.origin_y_);
     },
     "(569,200)-(639,216)",
     false},
};

class NumberFieldTest : public ObjectsTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(NumberFieldTest, NumberFieldsAndStepButtons) {
    const NumberCase& c = GetParam();
    Ref ref = add_button(c.object, "Hi");
    lists::redraw_work_area();
    open(ref);
    c.script(*this);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(box_text(designer::working_copy()), c.box);
    EXPECT_EQ(dialog_open(), !c.closed);
    // Every step button has risen again.
    for (int i = 0; i < designer::kPropertiesItemCount; ++i) {
        EXPECT_FALSE(designer::properties_record(PropertiesItem(i)).has(engine::Pritisnut))
            << "record " << i;
    }
    if (c.closed) {
        EXPECT_EQ(box_text(box_of(ref)), c.box);  // committed with result 1
    } else {
        // The fields show the working copy.
        const designer::WorkingCopy& w = designer::working_copy();
        EXPECT_EQ(engine::edit_box_get_number(designer::x_field()), w.x1);
        EXPECT_EQ(engine::edit_box_get_number(designer::y_field()), w.y1);
        EXPECT_EQ(engine::edit_box_get_number(designer::w_field()), w.x2 - w.x1);
        EXPECT_EQ(engine::edit_box_get_number(designer::h_field()), w.y2 - w.y1);
    }
}

INSTANTIATE_TEST_SUITE_P(Objects, NumberFieldTest, ::testing::ValuesIn(kNumberCases),
                         case_name<NumberCase>);

struct FocusCase {
    const char* name;
    uint8_t make;  // with Alt; 0 for Tab from X
    PropertiesItem focus;
};
void PrintTo(const FocusCase& c, std::ostream* out) {
    *out << c.name;
}
const FocusCase kFocusCases[] = {
    {"TabFromX", 0, PropertiesItem::YField}, {"AltN", kN, PropertiesItem::NameField},
    {"AltP", kP, PropertiesItem::ProcField}, {"AltS", kS, PropertiesItem::ShortcutField},
    {"AltE", kE, PropertiesItem::TextField},
};

class FieldFocusTest : public ObjectsTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(FieldFocusTest, TabFromXGoesToYAndShortcutsReachTheTextFields) {
    const FocusCase& c = GetParam();
    Ref ref = add_button({300, 200, 370, 216}, "Hi");
    lists::redraw_work_area();
    open(ref);
    if (c.make == 0) {
        host().tap(kTab).tap(kTab).wait(20);
    } else {
        alt(c.make);
    }
    key(kEsc);  // a field keeps Esc to itself
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(dialog_open());
    EXPECT_EQ(engine::state().focus_object, designer::properties_record(c.focus).ref());
}

INSTANTIATE_TEST_SUITE_P(Objects, FieldFocusTest, ::testing::ValuesIn(kFocusCases),
                         case_name<FocusCase>);

// --- Type dialog -----------------------------------------------------------------------------

TEST_F(ObjectsTest, TypeDialogFromTheProperties) {
    Ref ref = add_button({300, 200, 370, 216}, "Hi");
    lists::redraw_work_area();
    open(ref);
    alt(kT);
    for (int k = 0; k < 10; ++k) key(kDown, true);  // ListBox
    key(kEnter);
    alt(kK);
    EXPECT_EQ(run(), -1);
    engine::Record r(ref);
    EXPECT_EQ(r.type(), engine::ListBox);
    EXPECT_EQ(box_text(box_of(ref)), "(300,200)-(400,267)");
    EXPECT_EQ(r.status(), 0x0d);
    EXPECT_EQ(r.visible_rows(), 8);
    EXPECT_EQ(r.total_rows(), 9);
    EXPECT_EQ(r.list(), lists::sample_list());
    // Nothing of the button's caption is left in the fields a ListBox's commit does not write.
    EXPECT_EQ(r.first_row(), 0);
    EXPECT_EQ(r.current_row(), 0);
    // The texts were reset to the new type's, although they had been edited.
    EXPECT_EQ(text_of(lists::object_name(ref)), padded("TListBox", 40));
    EXPECT_EQ(text_of(lists::object_routine_name(ref)), padded("ListBox_proc", 40));
    EXPECT_EQ(text_of(lists::object_shortcut_text(ref)), padded("255 ", 19));
}

TEST_F(ObjectsTest, TypeDialogCancelKeepsTypeAndSizeButNotTheTextAndOptionsState) {
    Ref ref = add_button({300, 200, 370, 216}, "Hi");
    lists::redraw_work_area();
    open(ref);
    alt(kT);
    key(kDown, true);  // ArrayBox: no Text field, "&Options" enabled
    key(kEsc);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(dialog_open());
    const designer::WorkingCopy& w = designer::working_copy();
    EXPECT_EQ(w.type, engine::NormalButton);
    EXPECT_EQ(box_text(w), "(300,200)-(370,216)");
    EXPECT_EQ(text_of(designer::name_field().edit_buffer()), padded("MyButton", 40));
    EXPECT_FALSE(designer::text_field().has(engine::Aktivan));
    EXPECT_FALSE(designer::text_label().has(engine::Aktivan));
    EXPECT_TRUE(designer::options_button().has(engine::Aktivan));
    // The dialog was drawn again over the type dialog's rectangle: face where the type list
    // was, between "Position:" and the X field.
    EXPECT_EQ(platform::frame().get(90 + 70, 50 + 50), kFace);
}

// --- Status dialog ---------------------------------------------------------------------------

struct StatusCase {
    const char* name;
    uint16_t type;
    uint16_t initial;              // the object's status before
    std::vector<uint8_t> toggles;  // Alt+letter in the status dialog
    bool confirm;
    uint16_t enabled;  // the flags whose check boxes are enabled
    uint16_t status;   // the committed status
};
void PrintTo(const StatusCase& c, std::ostream* out) {
    *out << c.name;
}
constexpr uint8_t kAllStatusKeys[] = {kC, kP, kA, kB, kO, kU, kI, kT};
const std::vector<uint8_t> kAllToggles(std::begin(kAllStatusKeys), std::end(kAllStatusKeys));
// Every box's shortcut pressed once: the enabled ones toggle, so the committed status is the
// initial 0x0c with exactly the enabled flags flipped.
const StatusCase kStatusCases[] = {
    {"ArrayBoxOnlyAktivan", engine::ArrayBox, 0x0c, kAllToggles, true, 0x004, 0x08},
    {"NormalButtonAltC", engine::NormalButton, 0x2d, {kC}, true, 0x167, 0x2c},
    {"NormalButtonAll", engine::NormalButton, 0x2d, kAllToggles, true, 0x167, 0x14a},
    {"ToggledThenCancel", engine::NormalButton, 0x2d, {kC, kO}, false, 0x167, 0x2d},
    {"EveryBoxOfAPanelBox", engine::PanelBox, 0x0c, kAllToggles, true, 0x004, 0x008},
    {"EveryBoxOfAnEditBox", engine::EditBox, 0x0c, kAllToggles, true, 0x105, 0x109},
    {"EveryBoxOfASpriteButton", engine::SpriteButton, 0x0c, kAllToggles, true, 0x167, 0x16b},
    {"EveryBoxOfACheckBoxKruzic", engine::CheckBoxKruzic, 0x0c, kAllToggles, true, 0x104, 0x108},
    {"EveryBoxOfACheckBoxKvadratic", engine::CheckBoxKvadratic, 0x0c, kAllToggles, true, 0x104,
     0x108},
    {"EveryBoxOfABitmapButton", engine::BitmapButton, 0x0c, kAllToggles, true, 0x167, 0x16b},
    {"EveryBoxOfAHorizontalScrollBar", engine::HorizontalScrollBar, 0x0c, kAllToggles, true, 0x107,
     0x10b},
    {"EveryBoxOfAVerticalScrollBar", engine::VerticalScrollBar, 0x0c, kAllToggles, true, 0x107,
     0x10b},
    {"EveryBoxOfAListBox", engine::ListBox, 0x0c, kAllToggles, true, 0x105, 0x109},
};

// An object of the type at (300,200).
std::vector<uint8_t> object_of_type(uint16_t type, uint16_t status) {
    const engine::Common c = common({300, 200, 370, 216}, status);
    switch (type) {
        case engine::NormalButton:
            return engine::make_normal_button(c, 0, "Hi");
        case engine::ArrayBox:
            return engine::make_array_box(common({300, 200, 400, 300}, status), 0);
        case engine::PanelBox:
            return engine::make_panel_box(c, 2, 5, "Hi");
        case engine::EditBox:
            return engine::make_edit_box(c, 2, 8, "");
        case engine::SpriteButton:
            return engine::make_sprite_button(c, 0, lists::default_sprite());
        case engine::CheckBoxKruzic:
            return engine::make_round_check_box(c, 0, 0, "Hi");
        case engine::CheckBoxKvadratic:
            return engine::make_square_check_box(c, 0, "Hi");
        case engine::BitmapButton: {
            std::vector<uint8_t> image =
                engine::make_bitmap_button(c, 0, lists::bitmap_table_entry(0));
            image.resize(52, 0);
            return image;
        }
        case engine::HorizontalScrollBar:
        case engine::VerticalScrollBar:
            return engine::make_scroll_bar(engine::ObjectType(type), c, 0, 100, 10, 0);
        default:
            return engine::make_list_box(common({300, 200, 400, 267}, status), lists::sample_list(),
                                         0, 0, 9, 8);
    }
}

class StatusDialogTest : public ObjectsTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusDialogTest, StatusDialog) {
    const StatusCase& c = GetParam();
    Ref ref = c.type == engine::NormalButton ? add_button({300, 200, 370, 216}, "Hi", c.initial)
                                             : add(object_of_type(c.type, c.initial));
    lists::redraw_work_area();
    open(ref);
    alt(kA);
    for (uint8_t make : c.toggles) alt(make);
    key(c.confirm ? kEnter : kEsc);
    alt(kK);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(engine::Record(ref).status(), c.status);
    // The boxes keep the enabled state this opening gave them: box k, in list order, stands
    // for the k-th of these flags.
    constexpr uint16_t kBoxFlags[] = {engine::CrniOkvir, engine::Pritisnut, engine::Aktivan,
                                      engine::BSokvir,   engine::OneClick,  engine::ZaUdubiti,
                                      engine::BSinvert,  engine::NeZaKey};
    for (size_t k = 0; k < std::size(kBoxFlags); ++k) {
        const engine::Record box = designer::status_check_box(k);
        EXPECT_EQ(box.has(engine::Aktivan), (kBoxFlags[k] & c.enabled) != 0)
            << "box " << k << " " << text_of(box.caption());
    }
}

INSTANTIATE_TEST_SUITE_P(Objects, StatusDialogTest, ::testing::ValuesIn(kStatusCases),
                         case_name<StatusCase>);

// The status dialog opens with the focus on "&Crni okvir", which an ArrayBox may not change:
// Space leaves it alone, Tab goes on to "&Aktivan", and Space there toggles.
struct SpaceCase {
    const char* name;
    bool tab_first;
    uint16_t status;
};
void PrintTo(const SpaceCase& c, std::ostream* out) {
    *out << c.name;
}

class StatusSpaceTest : public ObjectsTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(StatusSpaceTest, SpaceTogglesOnlyEnabledStatusBoxes) {
    constexpr uint8_t kSpace = 0x39;
    const SpaceCase& c = GetParam();
    Ref ref = add(engine::make_array_box({{300, 200, 400, 300}, 0x0c}, 0));
    lists::redraw_work_area();
    open(ref);
    alt(kA);
    if (c.tab_first) key(kTab);
    key(kSpace).key(kEnter);
    alt(kK);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(engine::Record(ref).status(), c.status);
}

INSTANTIATE_TEST_SUITE_P(Objects, StatusSpaceTest,
                         ::testing::Values(SpaceCase{"SpaceOnTheFocus", false, 0x0c},
                                           SpaceCase{"TabThenSpace", true, 0x08}),
                         case_name<SpaceCase>);

// --- Pictures --------------------------------------------------------------------------------

TEST_F(ObjectsTest, TypeDialogMatchesItsGolden) {
    lists::redraw_work_area();
    menu_create();
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(testing_support::matches_golden("type_dialog"));
}

TEST_F(ObjectsTest, PropertiesDialogMatchesItsGolden) {
    lists::redraw_work_area();
    menu_create();
    key(kEnter);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(testing_support::matches_golden("properties_dialog"));
}

}  // namespace
