// Undo and redo in the main loop (Ctrl+Z; Ctrl+Y or Ctrl+Shift+Z) driven through the headless
// host: every kind of change undone and redone byte for byte with the screen a fresh draw, the
// number of kept steps, redo dropped by a new change, and what is no step at all. Each test runs
// in a folder of its own holding the files that Load and Add read.
#include "designer/undo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "designer/file_dialogs.h"
#include "engine/builders.h"
#include "engine/colour_schemes.h"
#include "engine/engine.h"
#include "files/object_list_file.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "platform/colours.h"
#include "platform/text.h"
#include "tests/files/files_fixture.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/test_support.h"

namespace {

using designer_testing::kActive;
using engine::Box;
using engine::Record;
using engine::Ref;
using Host = platform::headless::HeadlessHost;

// Set-1 make codes.
constexpr uint8_t kEsc = 0x01, kAlt = 0x38, kCtrl = 0x1D, kShift = 0x2A, kZ = 0x2C, kY = 0x15,
                  kN = 0x31, kS = 0x1F, kE = 0x12, kEnter = 0x1C, kC = 0x2E, kD = 0x20, kK = 0x25,
                  kM = 0x32, k3 = 0x04, kA = 0x1E, kP = 0x19, kTab = 0x0F, kL = 0x26;

void ctrl(Host& h, uint8_t make, bool shift = false) {
    h.key_down(kCtrl);
    if (shift) h.key_down(kShift);
    h.tap(make);
    if (shift) h.key_up(kShift);
    h.key_up(kCtrl);
}
void undo_key(Host& h) {
    ctrl(h, kZ);
}
void alt(Host& h, uint8_t make) {
    h.key_down(kAlt).tap(make).key_up(kAlt);
}
// A dialog drops the keys queued before it opens, so keys that open or close one are followed
// by a pause.
void alt_and_wait(Host& h, uint8_t make) {
    alt(h, make);
    h.wait(20);
}
// The right button on an object: its properties dialog opens.
void open_properties_of(Host& h, int x, int y) {
    h.move(x, y).press(platform::headless::kRight).release(platform::headless::kRight).wait(20);
}

bool same(const Box& a, const Box& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// The list block, the slot store, the scheme, the font and the work-area colour.
std::vector<uint8_t> state_bytes() {
    std::vector<uint8_t> bytes;
    for (std::span<uint8_t> block : {designer::list_block_bytes(), designer::slot_store_bytes()})
        bytes.insert(bytes.end(), block.begin(), block.end());
    const platform::ColourScheme& s = platform::colour_scheme();
    bytes.insert(bytes.end(), {s.accent, s.dark, s.light, s.shadow, s.face, s.spare,
                               uint8_t(platform::current_font()), engine::work_area_colour()});
    return bytes;
}

void set_text(std::span<uint8_t> field, const std::string& text) {
    std::fill(field.begin(), field.end(), uint8_t(' '));
    std::copy(text.begin(), text.end(), field.begin());
}

// The edited list written as a file under the header, then emptied.
void save_and_clear(const std::string& path, const std::string& header) {
    const std::vector<uint8_t> header_bytes(header.begin(), header.end());
    files_testing::write_file(path, files::edited_list_file_image(header_bytes));
    lists::reset_store();
}

// The file name typed over the Load or Add dialog's start name in the main menu, then Enter.
void load_or_add(Host& h, uint8_t item, const char* name) {
    using files_testing::kEnd, files_testing::kHome;
    alt_and_wait(h.tap(kEsc).wait(20), item);
    h.tap(kHome, true).key_down(kShift).tap(kEnd, true).key_up(kShift).type(name);
    h.tap(kEnter).wait(20);
}

class UndoTest : public files_testing::FilesFixture {
  protected:
    void SetUp() override {
        FilesFixture::SetUp();
        designer::clear_history();
        place(engine::make_panel_box({{10, 10, 90, 40}, kActive}, 5, 5, "Loaded"), "a", "", "");
        place(engine::make_panel_box({{10, 50, 90, 80}, kActive}, 5, 5, "Too"), "b", "", "");
        save_and_clear("two.obl", "Two");
        place(engine::make_panel_box({{10, 10, 90, 40}, kActive}, 5, 5, "Added"), "c", "", "");
        save_and_clear("one.obl", "One");
        panel = add_panel({100, 100, 200, 150});
        button = add(engine::make_normal_button({{300, 100, 400, 130}, kActive}, 0, "&Ok"));
        set_text(lists::object_name(button), "okButton");
        designer::mark_saved();  // the list the tests start from counts as loaded
        lists::redraw_work_area();
    }

    Ref panel = 0, button = 0;
};

// Each change runs through the main loop as a user makes it.
struct Change {
    const char* name;
    void (*make)(Host& host);
    bool through_main_loop;
    // What the dialogs were meant to do, checked before the undo (none for the drags and New).
    bool (*made)() = nullptr;
};

std::string caption_of(Ref ref) {
    std::span<const uint8_t> text = Record(ref).caption();
    return {text.begin(), text.end()};
}
bool is_box(Ref ref, const Box& box) {
    Record r(ref);
    return same({r.x1(), r.y1(), r.x2(), r.y2()}, box);
}

const Change kChanges[] = {
    {"commit through the properties dialog's O&k",
     [](Host& h) {
         open_properties_of(h, 350, 115);   // the button
         h.tap(kTab).type("310").wait(20);  // X, applied as the focus leaves it
         alt_and_wait(h, kP);
         h.type("ok_pressed").wait(20);
         alt_and_wait(h, kE);
         h.type("Renamed").wait(20);
         alt_and_wait(h, kA);  // St&atus: "&Crni okvir" toggled, Enter
         alt_and_wait(h, kC);
         h.tap(kEnter).wait(20);
         alt_and_wait(h, kK);
     },
     true,
     [] {
         Ref b = lists::object_at(1);
         const std::span<uint8_t> routine = lists::object_routine_name(b);
         return caption_of(b) == "Renamed" && Record(b).has(engine::CrniOkvir) &&
                is_box(b, {310, 100, 410, 130}) &&
                std::string(routine.begin(), routine.begin() + 10) == "ok_pressed";
     }},
    {"&Delete obj. in the properties dialog",
     [](Host& h) {
         open_properties_of(h, 150, 125);  // the panel
         alt_and_wait(h, kD);
     },
     true,
     [] {
         return lists::object_count() == 1 &&
                Record(lists::object_at(0)).type() == engine::NormalButton;
     }},
    {"&Copy in the properties dialog",
     [](Host& h) {
         open_properties_of(h, 350, 115);
         alt_and_wait(h, kC);
     },
     true,
     [] {
         return lists::object_count() == 3 && caption_of(lists::object_at(2)) == "&Ok" &&
                is_box(lists::object_at(2), {0, 0, 100, 30});
     }},
    {"Create new object: type dialog and O&k",
     [](Host& h) {
         alt_and_wait(h.tap(kEsc).wait(20), kC);
         h.tap(kEnter).wait(20);
         alt_and_wait(h, kK);
     },
     true,
     [] {
         return lists::object_count() == 3 && caption_of(lists::object_at(2)) == "Text" &&
                is_box(lists::object_at(2), {0, 0, 50, 16});
     }},
    {"move drag", [](Host& h) { h.move(150, 125).press().move(170, 140).move(180, 160).release(); },
     true},
    {"resize drag", [](Host& h) { h.move(197, 147).press().move(260, 220).release(); }, true},
    {"New", [](Host& h) { alt(h.tap(kEsc).wait(20), kN); }, true},
    {"Load of a file of two objects in the main menu",
     [](Host& h) { load_or_add(h, kL, "two.obl"); }, true,
     [] {
         const std::span<uint8_t> header = designer::current_header_name();
         return lists::object_count() == 2 && caption_of(lists::object_at(0)) == "Loaded" &&
                caption_of(lists::object_at(1)) == "Too" &&
                is_box(lists::object_at(1), {10, 50, 90, 80}) &&
                std::string(header.begin(), header.begin() + 4) == "Two ";
     }},
    {"Add of a file of one object in the main menu", [](Host& h) { load_or_add(h, kA, "one.obl"); },
     true,
     [] {
         return lists::object_count() == 3 && caption_of(lists::object_at(1)) == "&Ok" &&
                caption_of(lists::object_at(2)) == "Added" &&
                is_box(lists::object_at(2), {10, 10, 90, 40});
     }},
    {"scheme and font in the Miscellaneous dialog",
     [](Host& h) {
         alt_and_wait(h.tap(kEsc).wait(20), kM);
         alt_and_wait(h, k3);
         h.click(330, 255).wait(20);  // "Font 3"
         h.tap(kEnter).wait(20);
     },
     true,
     [] {
         return platform::colour_scheme().face == 0xBB && platform::current_font() == 4 &&
                engine::work_area_colour() == 0xBB;
     }},
};

void PrintTo(const Change& c, std::ostream* out) {
    *out << c.name;
}

class UndoChangeTest : public UndoTest, public ::testing::WithParamInterface<Change> {};

TEST_P(UndoChangeTest, IsUndoneAndRedoneByteForByte) {
    const Change& c = GetParam();
    const std::vector<uint8_t> before = state_bytes();
    c.make(host());
    if (c.through_main_loop) {
        EXPECT_EQ(run(), -1);
    }
    if (c.made != nullptr) {
        EXPECT_TRUE(c.made());
    }
    const std::vector<uint8_t> after = state_bytes();
    ASSERT_NE(before, after);
    EXPECT_EQ(designer::undo_count(), 1);

    undo_key(host());
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(state_bytes() == before) << "undo";
    EXPECT_TRUE(designer_testing::shows_fresh_draw()) << "undo";

    ctrl(host(), kY);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(state_bytes() == after) << "Ctrl+Y";
    EXPECT_TRUE(designer_testing::shows_fresh_draw()) << "Ctrl+Y";

    undo_key(host());
    ctrl(host(), kZ, true);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(state_bytes() == after) << "Ctrl+Shift+Z";
    EXPECT_EQ(host().error_sounds(), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryChange, UndoChangeTest, ::testing::ValuesIn(kChanges),
                         testing_support::case_text_name<Change>);

std::string text_of(std::span<const uint8_t> field, size_t n) {
    return {field.begin(), field.begin() + long(std::min(n, field.size()))};
}

// Undoing a Load gives back the name and header Save offered for the list before it; redoing
// it, the loaded file's.
TEST_F(UndoTest, UndoingALoadGivesBackTheNameAndHeaderToSaveUnder) {
    load_or_add(host(), kL, "two.obl");
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(text_of(designer::current_file_name(), 8), "two.obl ");
    EXPECT_EQ(text_of(designer::current_header_name(), 4), "Two ");
    undo_key(host());
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(text_of(designer::current_file_name(), 11), "lista1.obl ");
    EXPECT_EQ(text_of(designer::current_header_name(), 12), "ObjectList1 ");
    ctrl(host(), kY);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(text_of(designer::current_file_name(), 8), "two.obl ");
    EXPECT_EQ(text_of(designer::current_header_name(), 4), "Two ");
    EXPECT_EQ(host().error_sounds(), 0);
}

TEST_F(UndoTest, TheLastHundredStepsAreKept) {
    // 150 moves of two pixels to the right, then 150 undos, a few display intervals apart (input
    // that arrives while a frame waits for its present is taken in one batch, and 150 keys at
    // once would overflow the 128-entry key queue). Shift places freely (no guide holds the
    // panel's right edge at the button's left one) and Alt keeps the panel from carrying the
    // button once it lies over it.
    host().key_down(kShift).key_down(kAlt);
    for (int i = 0; i < 150; ++i) {
        const int x = 150 + 2 * i;
        host().move(x, 125).press().move(x + 2, 125).release().wait(50);
    }
    host().key_up(kAlt).key_up(kShift);
    for (int i = 0; i < 150; ++i) {
        undo_key(host());
        host().wait(20);
    }
    EXPECT_EQ(run(), -1);
    // Undone back to the state after the 50th move; the other 50 undos found nothing.
    EXPECT_EQ(Record(panel).x1(), 200);
    EXPECT_EQ(host().error_sounds(), 150 - designer::kUndoSteps);
    EXPECT_EQ(designer::undo_count(), 0);
    EXPECT_EQ(designer::redo_count(), designer::kUndoSteps);
    // A move touches one chunk of the image, so that is all a step keeps.
    EXPECT_EQ(designer::history_bytes(), size_t(designer::kUndoSteps) * designer::kChunkBytes);
}

TEST_F(UndoTest, AChangeAfterAnUndoDropsTheRedo) {
    host().move(150, 125).press().move(160, 125).release();  // first: x1 110
    host().move(160, 125).press().move(170, 125).release();  // second: x1 120
    undo_key(host());                                        // back to 110
    host().move(160, 125).press().move(160, 145).release();  // third: down by 20
    ctrl(host(), kY);                                        // nothing to redo
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(host().error_sounds(), 1);
    EXPECT_TRUE(same(box_of(panel), {110, 120, 210, 170}));
    undo_key(host());
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(same(box_of(panel), {110, 100, 210, 150}));
    undo_key(host());
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(same(box_of(panel), {100, 100, 200, 150}));
    EXPECT_EQ(designer::redo_count(), 2);
}

// Something the user does that changes neither the list nor the colours, and what shows that it
// was done in full (none where nothing is left to see).
struct NoStep {
    const char* name;
    void (*script)(Host&);
    bool (*done)() = nullptr;
};
void PrintTo(const NoStep& c, std::ostream* out) {
    *out << c.name;
}

bool exists(const char* path) {
    return std::filesystem::exists(path);
}

const NoStep kNoSteps[] = {
    {"nothing at all", [](Host&) {}},
    {"a click that does not move", [](Host& h) { h.move(150, 125).press().release(); }},
    {"a drag back to where it started",
     [](Host& h) { h.move(150, 125).press().move(180, 140).move(150, 125).release(); }},
    {"the main menu cancelled", [](Host& h) { h.tap(kEsc).wait(20).tap(kEsc).wait(20); }},
    {"Save and Export under their start names",
     [](Host& h) {
         alt_and_wait(h.tap(kEsc).wait(20), kS);
         h.tap(kEnter).wait(20);  // "lista1.obl"; the menu stays open
         alt_and_wait(h, kE);
         h.tap(kEnter).wait(20);  // "tmp.asm"
         h.tap(kEsc).wait(20);
     },
     [] { return exists("lista1.obl") && exists("tmp.asm"); }},
    {"Save under a name and header typed",
     [](Host& h) {
         using files_testing::kEnd, files_testing::kHome;
         alt_and_wait(h.tap(kEsc).wait(20), kS);
         h.tap(kHome, true).key_down(kShift).tap(kEnd, true).key_up(kShift).type("new.obl");
         h.tap(kTab).tap(kHome, true).key_down(kShift).tap(kEnd, true).key_up(kShift);
         h.type("Fresh").tap(kEnter).wait(20);
         h.tap(kEsc).wait(20);
     },
     [] {
         const std::vector<uint8_t> file = files_testing::read_file("new.obl");
         return file.size() == 52 + 2 * 260 &&
                std::string(file.begin(), file.begin() + 6) == "Fresh ";
     }},
    {"the preview", [](Host& h) { h.tap(0x3F).wait(20).type("abc").tap(kEsc).wait(20); }},
    {"an object's properties, edited and cancelled",
     [](Host& h) {
         open_properties_of(h, 150, 125);  // the panel: the dialog at (0,0)
         h.type("7").wait(20);
         h.click(160, 163).wait(20);  // Cancel
     }},
};

class UndoNoStepTest : public UndoTest, public ::testing::WithParamInterface<NoStep> {};

TEST_P(UndoNoStepTest, LeavesNothingToUndoOrRedo) {
    const NoStep& c = GetParam();
    c.script(host());
    EXPECT_EQ(run(), -1);
    if (c.done != nullptr) {
        EXPECT_TRUE(c.done());
    }
    // Back on the work area: no menu or dialog left open.
    EXPECT_TRUE(designer_testing::shows_fresh_draw());
    const std::vector<uint8_t> state = state_bytes();
    // Marks on the work area show that nothing is drawn again.
    host().move(600, 400);
    EXPECT_EQ(run(), -1);
    platform::hide_pointer();
    platform::frame().put(20, 20, 77);
    platform::show_pointer();
    undo_key(host());
    ctrl(host(), kY);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(host().error_sounds(), 2);
    EXPECT_TRUE(state_bytes() == state);
    EXPECT_EQ(platform::frame().get(20, 20), 77);
}

INSTANTIATE_TEST_SUITE_P(WhatChangesNothing, UndoNoStepTest, ::testing::ValuesIn(kNoSteps),
                         testing_support::case_text_name<NoStep>);

}  // namespace
