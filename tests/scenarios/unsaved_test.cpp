// Unsaved changes through the main loop on the headless host: the mark in the window title and
// how undo clears it, "Save changes to name?" on Exit, New, Load and the window's close button
// (Save, Discard, Cancel), and "Replace name?" before Save or Export writes over another file.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "designer/file_dialogs.h"
#include "designer/undo.h"
#include "lists/store.h"
#include "tests/files/files_fixture.h"
#include "tests/support/test_support.h"

namespace {

using files_testing::kAlt;
using files_testing::kEnter;
using files_testing::kEsc;
using files_testing::read_file;
using files_testing::write_file;

// Set-1 make codes.
constexpr uint8_t kC = 0x2E, kK = 0x25, kX = 0x2D, kD = 0x20, kN = 0x31, kL = 0x26, kS = 0x1F,
                  kE = 0x12, kCtrl = 0x1D, kZ = 0x2C, kY = 0x15;

std::string field_text(std::span<const uint8_t> field) {
    std::string text(field.begin(), field.end());
    return text.substr(0, text.find_first_of(std::string(" \0", 2)));
}

class UnsavedChangesTest : public files_testing::FilesFixture {
  protected:
    void SetUp() override {
        FilesFixture::SetUp();
        platform::set_close_handler(&app::close_window);  // as start-up sets it
        designer::show_window_title();
        lists::redraw_work_area();
    }
    void TearDown() override {
        platform::set_close_handler(nullptr);
        FilesFixture::TearDown();
    }

  public:  // the steps a table of the tests names
    // A NormalButton made through the menu: Esc, Alt+c, Enter in the type dialog, O&k.
    void create() {
        open_menu();
        choose(kC);
        enter();
        choose(kK);
    }
    void ctrl(uint8_t key) { host().key_down(kCtrl).tap(key).key_up(kCtrl).wait(50); }
    // Save from the open menu under the name; the menu stays open.
    void save_as(const std::string& name) { file_dialog(kS, name); }
    void save_first() {
        open_menu();
        save_as("first.obl");
        close_menu();
    }
    void undo() { ctrl(kZ); }
    void redo() { ctrl(kY); }
    void undo_twice() {
        ctrl(kZ);
        ctrl(kZ);
    }
};

TEST_F(UnsavedChangesTest, TheTitleMarksChangesAndUndoBackToTheSavedStateClearsTheMark) {
    struct Step {
        const char* what;
        void (UnsavedChangesTest::*act)();
        const char* title;
    };
    const Step steps[] = {
        {"start", nullptr, "ZEMOKAR"},
        {"a change of the new list", &UnsavedChangesTest::create, "ZEMOKAR *"},
        {"saved", &UnsavedChangesTest::save_first, "ZEMOKAR - first.obl"},
        {"another change", &UnsavedChangesTest::create, "ZEMOKAR - first.obl *"},
        {"undone", &UnsavedChangesTest::undo, "ZEMOKAR - first.obl"},
        {"redone", &UnsavedChangesTest::redo, "ZEMOKAR - first.obl *"},
        {"undone twice", &UnsavedChangesTest::undo_twice, "ZEMOKAR - first.obl *"},
        {"the saved one redone", &UnsavedChangesTest::redo, "ZEMOKAR - first.obl"},
    };
    for (const Step& s : steps) {
        if (s.act) (this->*s.act)();
        EXPECT_EQ(run(), -1) << s.what;
        EXPECT_EQ(host().window_title(), s.title) << s.what;
    }
}

TEST_F(UnsavedChangesTest, NewAndLoadAskAndCancelKeepsTheList) {
    write_file("other.obl", files::build_file_image({}, {}, {}));
    create();
    // New, then Cancel (Esc) in the question: the list stays, the menu too (closed with Esc).
    open_menu();
    choose(kN);
    host().tap(kEsc).wait(50);
    close_menu();
    // Load, Cancel.
    open_menu();
    choose(kL);
    host().tap(kEsc).wait(50);
    close_menu();
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(lists::object_count(), 1);
    EXPECT_EQ(host().window_title(), "ZEMOKAR *");
    // Load, Discard: the Load dialog follows and loads the empty list.
    open_menu();
    choose(kL);
    choose(kD);
    set_field("other.obl");
    enter();
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(lists::object_count(), 0);
    EXPECT_EQ(host().window_title(), "ZEMOKAR - other.obl");
}

// Exit with and without unsaved changes, each answer.
struct ExitCase {
    const char* name;
    bool change;
    bool saved_before;            // the list has its own file, own.obl
    std::vector<uint8_t> answer;  // keys after Alt+x: Esc, Alt+d (0x20 | 0x80), Enter
    bool exits;
    const char* written;  // the file that holds the changed list afterwards, if any
};
void PrintTo(const ExitCase& c, std::ostream* out) {
    *out << c.name;
}
constexpr uint8_t kAltD = 0x80 | kD;
const ExitCase kExitCases[] = {
    {"NothingUnsavedExitsAtOnce", false, false, {}, true, nullptr},
    {"SavedListExitsAtOnce", false, true, {}, true, nullptr},
    {"CancelKeepsRunning", true, false, {kEsc}, false, nullptr},
    {"DiscardExits", true, true, {kAltD}, true, nullptr},
    {"EnterSavesToTheOwnFile", true, true, {kEnter}, true, "own.obl"},
    {"EnterGoesThroughTheSaveDialogWithoutAName", true, false, {kEnter}, true, "lista1.obl"},
};

class UnsavedExitTest : public UnsavedChangesTest,
                        public ::testing::WithParamInterface<ExitCase> {};

TEST_P(UnsavedExitTest, ExitAsksOnlyWhenSomethingIsUnsaved) {
    const ExitCase& c = GetParam();
    if (c.saved_before) {
        open_menu();
        save_as("own.obl");
        close_menu();
    }
    if (c.change) create();
    open_menu();
    choose(kX);
    for (uint8_t key : c.answer) {
        if (key & 0x80) {
            choose(key & 0x7F);
        } else {
            host().tap(key).wait(50);
        }
    }
    // Without a name the Save dialog came: Enter saves under the name it offers.
    if (c.written && !c.saved_before) enter();
    EXPECT_EQ(run(), c.exits ? 0 : -1);
    EXPECT_EQ(lists::object_count(), c.change ? 1 : 0);
    if (c.written) {
        EXPECT_EQ(read_file(c.written).size(), 52u + 260);
    }
    if (c.saved_before && !c.written) {
        EXPECT_EQ(read_file("own.obl").size(), 52u);  // as saved before the change
    }
}

INSTANTIATE_TEST_SUITE_P(Unsaved, UnsavedExitTest, ::testing::ValuesIn(kExitCases),
                         testing_support::case_name<ExitCase>);

TEST_F(UnsavedChangesTest, TheCloseButtonAsksAndCancelKeepsTheDesignerRunning) {
    create();
    host().close_window().wait(50).tap(kEsc).wait(50);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(lists::object_count(), 1);
    host().close_window().wait(50);
    choose(kD);
    EXPECT_EQ(run(), 0);
}

TEST_F(UnsavedChangesTest, SaveOverAnotherFileAsksAndNoShowsTheDialogAgainWithTheName) {
    const std::vector<uint8_t> old = files::build_file_image({}, {}, {});
    write_file("other.obl", old);
    create();
    open_menu();
    save_as("other.obl");
    host().tap(kEsc).wait(50);  // No
    EXPECT_EQ(run(), -1);       // the script ends in the Save dialog shown again
    EXPECT_EQ(read_file("other.obl"), old);
    EXPECT_NE(engine::state().current_list, lists::edited_list());
    EXPECT_EQ(field_text(designer::current_file_name()), "other.obl");
    EXPECT_EQ(host().window_title(), "ZEMOKAR *");
}

TEST_F(UnsavedChangesTest, YesReplacesAndTheOwnFileIsReplacedWithoutAsking) {
    write_file("other.obl", files::build_file_image({}, {}, {}));
    create();
    open_menu();
    save_as("other.obl");
    host().tap(kEsc).wait(50);  // No
    enter();                    // Save in the dialog shown again
    enter();                    // Yes
    close_menu();
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(read_file("other.obl").size(), 52u + 260);
    EXPECT_EQ(host().window_title(), "ZEMOKAR - other.obl");
    // The list's own file now: a second Save replaces it without asking.
    create();
    open_menu();
    save_as("other.obl");
    close_menu();
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(read_file("other.obl").size(), 52u + 2 * 260);
    EXPECT_EQ(host().window_title(), "ZEMOKAR - other.obl");
    EXPECT_EQ(engine::state().current_list, lists::edited_list());
}

TEST_F(UnsavedChangesTest, ExportOverAnotherFileAsksAndNoKeepsIt) {
    write_file("old.asm", files_testing::bytes_of("old"));
    create();
    open_menu();
    file_dialog(kE, "old.asm");
    host().tap(kEsc).wait(50);  // No: the Export dialog again
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(read_file("old.asm"), files_testing::bytes_of("old"));
    EXPECT_NE(engine::state().current_list, lists::edited_list());
}

TEST_F(UnsavedChangesTest, ExportReplacesItsLastTargetWithoutAsking) {
    write_file("old.asm", files_testing::bytes_of("old"));
    create();
    open_menu();
    file_dialog(kE, "old.asm");
    enter();  // Yes
    // Again to the same name: no question, so the Esc that follows closes the menu.
    file_dialog(kE, "old.asm");
    close_menu();
    EXPECT_EQ(run(), -1);
    EXPECT_NE(read_file("old.asm"), files_testing::bytes_of("old"));
    EXPECT_EQ(engine::state().current_list, lists::edited_list());
    EXPECT_EQ(host().error_sounds(), 0);
}

}  // namespace
