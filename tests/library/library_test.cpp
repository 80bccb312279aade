// The library's public face driven through the headless screen: a list loaded from bytes, its
// routines bound and run with scripted keys and clicks, the values read back; a dialog list run
// from an action and the screen under it given back; unbound names; and every refusal's message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/builders.h"
#include "engine/engine.h"
#include "engine/record.h"
#include "files/object_list_file.h"
#include "lists/store.h"
#include "tests/library/list_fixtures.h"
#include "zemokar/zemokar.h"

namespace {

using namespace library_fixtures;

// A dialog over the screen: a panel and a Close button, default for Enter.
std::vector<uint8_t> dialog_list() {
    // The bytes alone do not make Close the default: the tests that run this dialog call
    // set_default("CloseButton") first, since the button is built without a shortcut and their
    // scripts close the dialog with Enter. The button, 240 to 320 by 220 to 240, lies inside the
    // panel, 150 to 400 by 120 to 260.
    return file_of({
        {"Back", "", engine::make_panel_box({{150, 120, 400, 260}, kActive}, 4, 5, "Dialog")},
        {"CloseButton", "close_proc",
         engine::make_normal_button({{240, 220, 320, 240}, kActive | engine::OneClick}, 0,
                                    "Close")},
    });
}

// GoogleTest builds a new fixture for each test, so no screen, focus or scripted input carries
// over from one to the next. The screen is a member and the lists are locals of the test body, so
// the lists are destroyed first.
class LibraryTest : public ::testing::Test {
  protected:
    void SetUp() override { screen = zemokar::Screen::open_headless(); }
    // The name is what warnings and errors put before their text, so the messages expected below
    // hold "main.obl" wherever a test gives no name of its own.
    zemokar::List load(const std::vector<uint8_t>& bytes, std::string_view name = "main.obl") {
        return screen->load(bytes, name);
    }
    // There is one script per screen, not per list: a dialog run from an action takes its keys
    // from the same queue, so a test writes the input for both lists in the order in which they
    // will need it.
    zemokar::Script& script() { return screen->script(); }
    std::unique_ptr<zemokar::Screen> screen;
};

// Covers a whole run from outside: the values are read inside ok_proc while the run is still
// going, then compared after it has ended, together with the result the action handed back.
TEST_F(LibraryTest, ScriptedInputEditsTheValuesAndAnActionEndsTheRunWithItsResult) {
    zemokar::List list = load(main_screen());
    list.set_rows("Sizes", {"small", "medium", "large", "huge"});
    list.set_default("OkButton");
    std::string seen_text;
    bool seen_green = false;
    // A start value that is no row of the four, so the check below fails if ok_proc never runs or
    // never reads the row.
    size_t seen_row = 99;
    int colour_calls = 0;
    // The lambda refers to locals of the test, which must outlive the run that calls it.
    list.bind("ok_proc", [&] {
        seen_text = list.text("NameEdit");
        seen_green = list.checked("Green");
        seen_row = list.row("Sizes");
        // accept() ends the run, and its 7 comes back as ending.result with cancelled false. The
        // go_on() of colour_proc leaves the run going, which is why the click and the keys after
        // Alt+G are still taken.
        return zemokar::Action::accept(7);
    });
    list.bind("colour_proc", [&] {
        ++colour_calls;
        return zemokar::Action::go_on();
    });
    // Typing into the focused edit box, Alt+G ticks Green, a click picks the third row, Tab
    // moves on, Enter presses the default button.
    script().type("ada").alt('g').wait(50).click(380, 100 + 2 + 2 * 8 + 3).wait(50);
    // The script only queues input; nothing happens until run() takes it. It must hold enough to
    // end the run, since a run that uses up the script throws an error.
    script().key(zemokar::Key::Tab).key(zemokar::Key::Enter);
    const zemokar::Ending ending = list.run();
    EXPECT_FALSE(ending.cancelled);
    EXPECT_EQ(ending.result, 7);
    EXPECT_EQ(seen_text, "ada");
    EXPECT_TRUE(seen_green);
    EXPECT_FALSE(list.checked("Red"));  // the ring cleared it
    // Rows count from 0. The click's y is 100 + 2 + 2 * 8 + 3 = 121, which passes two rows of 8
    // and lands 3 into the third, so the row is 2.
    EXPECT_EQ(seen_row, 2u);
    // Alt+G makes one call, although two boxes change: Green is ticked and the ring clears Red.
    EXPECT_EQ(colour_calls, 1);
    EXPECT_EQ(list.rows("Sizes"), (std::vector<std::string>{"small", "medium", "large", "huge"}));
    // The picture is for looking at; no check here compares it. The directory is made first, and
    // create_directories accepts one that already exists.
    std::filesystem::create_directories(ZEMOKAR_ACTUAL_DIR);
    script().write_png(std::string(ZEMOKAR_ACTUAL_DIR) + "/library_main_screen.png");
}

// One list is run twice, which shows that an ended run leaves the list fit for another and that
// the two ways of cancelling can be told apart by their result.
TEST_F(LibraryTest, ACancellingActionAndTheClosedWindowEndTheRunCancelled) {
    zemokar::List list = load(main_screen());
    // cancel() carries a result just as accept() does; the caller needs the cancelled flag to tell
    // a cancelling 3 from an accepted 3.
    list.bind("ok_proc", [] { return zemokar::Action::cancel(3); });
    script().alt('o');
    const zemokar::Ending by_action = list.run();
    EXPECT_TRUE(by_action.cancelled);
    EXPECT_EQ(by_action.result, 3);

    // ok_proc is still bound but is not called this time: closing the window ends the run by
    // itself, with kWindowClosed in place of an action's number.
    script().type("x").close_window();
    const zemokar::Ending closed = list.run();
    EXPECT_TRUE(closed.cancelled);
    EXPECT_EQ(closed.result, zemokar::kWindowClosed);
}

// Frames and focus are recorded at three moments, before, inside and after the dialog's run, and
// compared once the outer run has ended. The dialog opens twice, so the values compared are those
// of the second opening.
TEST_F(LibraryTest, ADialogRunFromAnActionGivesBackTheScreenAndTheFocusUnderIt) {
    zemokar::List list = load(main_screen());
    zemokar::List dialog = load(dialog_list(), "dialog.obl");
    dialog.set_default("CloseButton");
    std::vector<unsigned char> before, over, after;
    zemokar::Ending inner;
    int dialog_runs = 0;
    engine::Ref focus_before = 0, focus_after = 0, focus_inside = 0;
    // Runs while the dialog is still on the screen, the only moment at which its pixels and its
    // own focus object can be recorded.
    dialog.bind("close_proc", [&] {
        over = script().frame();
        focus_inside = engine::state().focus_object;
        return zemokar::Action::accept(5);
    });
    // dialog.run() does not return until the dialog has ended, so the lines before it see the
    // screen without the dialog and the lines after it see what was given back.
    list.bind("more_proc", [&] {
        before = script().frame();
        focus_before = engine::state().focus_object;
        inner = dialog.run();
        ++dialog_runs;
        after = script().frame();
        focus_after = engine::state().focus_object;
        return zemokar::Action::go_on();
    });
    list.bind("ok_proc", [] { return zemokar::Action::accept(1); });
    // Alt+M gives More the focus and opens the dialog; Enter closes it; More has the focus
    // again, so Enter opens it once more, and Alt+O ends.
    script().type("ab").alt('m').wait(50).key(zemokar::Key::Enter).wait(50);
    // The first Enter here has no dialog to close: it presses More, which works only if the focus
    // came back to it. The second closes the dialog opened by that press, and Alt+O reaches the
    // main list again.
    script().key(zemokar::Key::Enter).wait(50).key(zemokar::Key::Enter).wait(50).alt('o');
    EXPECT_EQ(list.run().result, 1);
    // The count proves the returned focus by its effect: had it gone to another object, Enter
    // would not have opened the dialog a second time.
    EXPECT_EQ(dialog_runs, 2);
    // Without this check the next one would also hold if no object had the focus at either moment,
    // 0 equal to 0.
    EXPECT_NE(focus_before, 0u);
    EXPECT_EQ(focus_after, focus_before);
    EXPECT_NE(focus_inside, focus_before);
    EXPECT_EQ(inner.result, 5);
    // A frame has one byte per pixel. This must stop the test if no frame was recorded, because
    // the loop below indexes both frames by the size of the first.
    ASSERT_EQ(before.size(), 640u * 480u);
    EXPECT_NE(over, before);  // the dialog was drawn over the screen
    size_t differing = 0;
    // Counting instead of comparing the vectors makes a failure say how many of the 307200 pixels
    // differ.
    for (size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i];
    EXPECT_EQ(differing, 0u);
    // The letters typed before the dialog opened are still in the edit box after two dialogs have
    // come and gone.
    EXPECT_EQ(list.text("NameEdit"), "ab");
}

// The reverse of giving the focus back: when the program moves the focus of the waiting list, that
// choice must win over the object that had the focus when the dialog opened.
TEST_F(LibraryTest, FocusAndDefaultSetOnTheListUnderADialogHoldWhenTheDialogEnds) {
    zemokar::List list = load(main_screen());
    zemokar::List dialog = load(dialog_list(), "dialog.obl");
    dialog.set_default("CloseButton");
    // The routine belongs to the dialog but changes the list under it, which is at that moment
    // waiting inside more_proc. Without these two calls the focus would return to More, and the
    // last Enter would open the dialog again instead of pressing Ok.
    dialog.bind("close_proc", [&] {
        list.set_focus("NameEdit");
        list.set_default("OkButton");
        return zemokar::Action::accept();
    });
    list.bind("more_proc", [&] {
        dialog.run();
        return zemokar::Action::go_on();
    });
    int ok_calls = 0;
    list.bind("ok_proc", [&] {
        ++ok_calls;
        return zemokar::Action::accept(1);
    });
    // Alt+M opens the dialog, Enter closes it; the typing then goes to the edit box and Enter
    // presses Ok, the default set from inside the dialog.
    script()
        .alt('m')
        .wait(50)
        .key(zemokar::Key::Enter)
        .wait(50)
        .type("cd")
        .key(zemokar::Key::Enter);
    EXPECT_EQ(list.run().result, 1);
    // One press of Enter after the dialog gives one call; the Enter that closed the dialog must
    // not reach Ok as well.
    EXPECT_EQ(ok_calls, 1);
    EXPECT_EQ(list.text("NameEdit"), "cd");
}

// The caret stands after eight letters when the dialog opens, and the text under it shrinks to one
// letter, so a caret kept from before would lie past the end of the new text.
TEST_F(LibraryTest, TextSetUnderADialogPutsTheCaretAfterItWhenTheDialogEnds) {
    // Enter in the edit box calls its routine, which opens a dialog; the dialog's routine puts a
    // new text into the edit box under it, and the typing after the dialog follows that text.
    zemokar::List list = load(file_of(
        {{"E", "edit_proc", engine::make_edit_box({{100, 100, 300, 112}, kActive}, 2, 20, "")},
         {"Ok", "ok",
          engine::make_normal_button({{10, 200, 60, 220}, kActive | engine::OneClick, 0, 0x026F}, 0,
                                     "&Ok")}}));
    zemokar::List dialog = load(dialog_list(), "dialog.obl");
    dialog.set_default("CloseButton");
    dialog.bind("close_proc", [&] {
        // Replaces "abcdefgh" by "x" while the list is not the one taking input. The caret has to
        // go from 8 to 1, so that the "y" typed later makes "xy".
        list.set_text("E", "x");
        return zemokar::Action::accept();
    });
    int opened = 0;  // the routine is called again when Alt+O takes the focus away
    list.bind("edit_proc", [&] {
        // Post-increment: only the first call sees 0 and opens the dialog. The later call, made
        // when the focus leaves the box, must not open it, since by then no Enter is left in the
        // script to close it.
        if (opened++ == 0) dialog.run();
        return zemokar::Action::go_on();
    });
    // The button's shortcut 0x026F is Alt+O: its low byte, 0x6F, is the letter o.
    list.bind("ok", [] { return zemokar::Action::accept(1); });
    // The first Enter is taken by the edit box and opens the dialog, the second presses Close
    // there.
    script().type("abcdefgh").key(zemokar::Key::Enter).wait(50).key(zemokar::Key::Enter).wait(50);
    script().type("y").alt('o');
    EXPECT_EQ(list.run().result, 1);
    EXPECT_EQ(list.text("E"), "xy");
}

// Sets the two states in an order the library allows and lets the run sort out the conflict: the
// list starts with a focus object that may no longer take input.
TEST_F(LibraryTest, AFocusObjectMadeInactiveBeforeTheRunLeavesTheFocusToTheNextThatCanTakeIt) {
    zemokar::List list = load(main_screen());
    list.bind("ok_proc", [] { return zemokar::Action::accept(1); });
    // The focus has to be set before the box is made inactive; the other way round set_focus() is
    // refused with an error, as the FocusOnAnInactiveObject case shows.
    list.set_focus("NameEdit");
    list.set_active("NameEdit", false);
    script().type("abc").alt('o');
    EXPECT_EQ(list.run().result, 1);
    // None of the three letters reached the inactive box, and the run still took Alt+O.
    EXPECT_EQ(list.text("NameEdit"), "");
}

// The same conflict as in the test before, but arising in the middle of a run, from the routine of
// the very object that has the focus.
TEST_F(LibraryTest, TheFocusObjectMadeInactiveWhileItsListRunsGivesTheFocusOn) {
    // Enter in the edit box calls its routine, which makes the box inactive: the typing after
    // goes to no inactive box.
    zemokar::List list = load(file_of(
        {{"E", "edit_proc", engine::make_edit_box({{100, 100, 300, 112}, kActive}, 2, 20, "")},
         {"Ok", "ok",
          engine::make_normal_button({{10, 200, 60, 220}, kActive | engine::OneClick, 0, 0x026F}, 0,
                                     "&Ok")}}));
    list.bind("edit_proc", [&] {
        // The box loses its active state while its own routine is being called. go_on() then sends
        // the run back to a focus object that can no longer hold the focus.
        list.set_active("E", false);
        return zemokar::Action::go_on();
    });
    list.bind("ok", [] { return zemokar::Action::accept(1); });
    script().type("abc").key(zemokar::Key::Enter).type("zz").alt('o');
    EXPECT_EQ(list.run().result, 1);
    // What was typed while the box was active stays; the "zz" after it is not added.
    EXPECT_EQ(list.text("E"), "abc");
}

// Three lists are nested here: the main list waits in more_proc, the first dialog in close_proc,
// and the second dialog takes the input.
TEST_F(LibraryTest, ADialogOverADialogGivesBackTheScreenOfBothUnderIt) {
    // The second dialog lies over the screen's buttons, beside the first dialog.
    zemokar::List list = load(main_screen());
    zemokar::List dialog = load(dialog_list(), "dialog.obl");
    zemokar::List second = load(
        file_of({{"Back", "", engine::make_panel_box({{90, 290, 290, 330}, kActive}, 4, 5, "Two")},
                 {"Shut", "shut",
                  engine::make_normal_button({{150, 305, 230, 325}, kActive | engine::OneClick}, 0,
                                             "Shut")}}),
        "second.obl");
    // Both dialogs need a default, because the script closes each of them with Enter.
    dialog.set_default("CloseButton");
    second.set_default("Shut");
    std::vector<unsigned char> before, after;
    // The only moment with all three lists on the screen, so the picture is written here. Nothing
    // compares it.
    second.bind("shut", [&] {
        std::filesystem::create_directories(ZEMOKAR_ACTUAL_DIR);
        script().write_png(std::string(ZEMOKAR_ACTUAL_DIR) + "/library_two_dialogs.png");
        return zemokar::Action::accept();
    });
    // The frame recorded before second.run() already shows the first dialog over the main list, so
    // the comparison covers both. The second panel begins at y = 290 and the first ends at 260:
    // what must be restored is the main list's pixels, not the first dialog's.
    dialog.bind("close_proc", [&] {
        before = script().frame();
        second.run();
        after = script().frame();
        return zemokar::Action::accept();
    });
    list.bind("more_proc", [&] {
        dialog.run();
        return zemokar::Action::go_on();
    });
    list.bind("ok_proc", [] { return zemokar::Action::accept(1); });
    // Alt+M opens the first dialog; Enter presses Close, whose routine opens the second; the next
    // Enter presses Shut. close_proc then goes on and ends the first dialog too, so no third Enter
    // is needed.
    script().alt('m').wait(50).key(zemokar::Key::Enter).wait(50).key(zemokar::Key::Enter).wait(50);
    script().alt('o');
    EXPECT_EQ(list.run().result, 1);
    // Guards the loop, which reads both frames by the size of the first.
    ASSERT_EQ(before.size(), 640u * 480u);
    size_t differing = 0;
    for (size_t i = 0; i < before.size(); ++i) differing += before[i] != after[i];
    EXPECT_EQ(differing, 0u);
}

// Giving back the pixels saved when the dialog opened is not enough if the list under it has
// changed since: they would show the old row.
TEST_F(LibraryTest, ChangesUnderADialogAreOnTheScreenWhenItEnds) {
    zemokar::List list = load(main_screen());
    list.set_rows("Sizes", {"small", "medium", "large"});
    zemokar::List dialog = load(dialog_list(), "dialog.obl");
    dialog.set_default("CloseButton");
    dialog.bind("close_proc", [&] {
        list.set_row("Sizes", 2);  // the list box lies partly under the dialog
        return zemokar::Action::accept();
    });
    std::vector<unsigned char> after, redrawn;
    // The frame is recorded straight after the dialog ends, then the same row is set again to
    // force a drawing. If the first frame already showed the change, the second is identical.
    list.bind("more_proc", [&] {
        dialog.run();
        after = script().frame();
        list.set_row("Sizes", 2);  // drawn at once now: what the screen must show
        redrawn = script().frame();
        return zemokar::Action::go_on();
    });
    list.bind("ok_proc", [] { return zemokar::Action::accept(1); });
    script().alt('m').wait(50).key(zemokar::Key::Enter).wait(50).alt('o');
    EXPECT_EQ(list.run().result, 1);
    // Rules out two empty frames, which would be equal without anything having been drawn.
    ASSERT_EQ(after.size(), 640u * 480u);
    // Compared with == inside EXPECT_TRUE, so a failure does not print the contents of both
    // frames.
    EXPECT_TRUE(after == redrawn);
}

// The standard error capture begins after load(), so the warning checked comes from run(), and two
// runs are made to show that it comes once.
TEST_F(LibraryTest, UnboundNamesAreListedOnceAndWarnedOnceAndTheirObjectsDoNothing) {
    zemokar::List list = load(main_screen());
    list.bind("ok_proc", [] { return zemokar::Action::accept(2); });
    // ok_proc is left out because it was bound in the line before; the rest come in list order.
    EXPECT_EQ(list.unbound(), (std::vector<std::string>{"colour_proc", "size_proc", "more_proc"}));
    ::testing::internal::CaptureStderr();
    script().alt('m').wait(50).alt('o');  // More does nothing, Ok ends
    EXPECT_EQ(list.run().result, 2);
    // A second run of the same list with the same names still unbound; the captured text below
    // must not grow by it.
    script().alt('o');
    EXPECT_EQ(list.run().result, 2);
    const std::string warned = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(warned,
              "zemokar: warning: main.obl: routines bound to nothing, their objects do nothing: "
              "colour_proc size_proc more_proc\n");
}

// Changes made by calls, with no run going, must obey the same limits as changes made by the user.
// Each pair below sets a value and then moves the limit or its neighbour.
TEST_F(LibraryTest, ChangesReadBackAndRespectTheObjectsLimits) {
    zemokar::List list = load(main_screen());
    list.set_text("NameEdit", "grace");
    EXPECT_EQ(list.text("NameEdit"), "grace");
    // Clears Red by hand, which leaves the ring with no ticked box before Green is ticked.
    list.set_checked("Red", false);
    list.set_checked("Green", true);
    EXPECT_FALSE(list.checked("Red"));
    // The ring works for calls too: ticking Red clears Green without any input.
    list.set_checked("Red", true);
    EXPECT_FALSE(list.checked("Green"));
    list.set_rows("Sizes", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    // 9 is the last of ten rows; a row equal to the number of rows is refused, as the
    // RowPastTheEnd case shows.
    list.set_row("Sizes", 9);
    EXPECT_EQ(list.row("Sizes"), 9u);
    list.set_rows("Sizes", {"a", "b"});
    EXPECT_EQ(list.row("Sizes"), 1u);  // kept inside the fewer rows
    list.set_scroll_range("Volume", 50, 5);
    // The range itself is a valid position, so 50 is the highest one here; with a range of 100,
    // 101 is refused.
    list.set_scroll_position("Volume", 50);
    EXPECT_EQ(list.scroll("Volume").position, 50);
    // Lowering the range below the position is no error: the position 50 is pulled down to the new
    // end, 20.
    list.set_scroll_range("Volume", 20, 5);
    EXPECT_EQ(list.scroll("Volume").position, 20);
    // A caption changes only what is drawn. Although it now reads "&Sign in", the button keeps its
    // shortcut, and the script below still ends the run with Alt+O.
    list.set_caption("OkButton", "&Sign in");
    EXPECT_EQ(list.caption("OkButton"), "&Sign in");
    // Making the button inactive has to be tested with its routine bound, as done below; an
    // unbound one would do nothing in any case.
    list.set_active("MoreButton", false);
    EXPECT_FALSE(list.active("MoreButton"));
    // An inactive button takes no shortcut: Alt+M does nothing, Alt+O ends.
    int more_calls = 0;
    list.bind("more_proc", [&] {
        ++more_calls;
        return zemokar::Action::go_on();
    });
    list.bind("ok_proc", [] { return zemokar::Action::accept(4); });
    script().alt('m').wait(50).alt('o');
    EXPECT_EQ(list.run().result, 4);
    EXPECT_EQ(more_calls, 0);
}

// Boxes built with no ring are joined by ring() after loading; from then on a key and a call both
// keep at most one of them ticked.
TEST_F(LibraryTest, RoundBoxesSavedAloneTickTogetherOnceRinged) {
    // The designer saves every round box with no ring.
    const auto round = [](uint16_t y, uint16_t shortcut) {
        // Builds a box 100 wide and 10 high at the given y. The cast is needed because y + 10 is
        // an int, which braces do not narrow to uint16_t. The shortcuts 0x0261 to 0x0263 are Alt+A
        // to Alt+C.
        return engine::make_round_check_box({{100, y, 200, uint16_t(y + 10)}, kActive, 0, shortcut},
                                            0, 0, "Box");
    };
    zemokar::List list = load(
        file_of({{"A", "", round(100, 0x0261)},
                 {"B", "", round(120, 0x0262)},
                 {"C", "", round(140, 0x0263)},
                 {"Ok", "ok",
                  engine::make_normal_button(
                      {{10, 200, 60, 220}, kActive | engine::OneClick, 0, 0x026F}, 0, "&Ok")}}));
    list.ring({"A", "B", "C"});
    // Ticks A before the run, so that Alt+C has a box to clear and the check on A can fail.
    list.set_checked("A", true);
    list.bind("ok", [] { return zemokar::Action::accept(); });
    script().alt('c').wait(50).alt('o');
    list.run();
    EXPECT_FALSE(list.checked("A"));
    EXPECT_FALSE(list.checked("B"));
    EXPECT_TRUE(list.checked("C"));
    // The run left C ticked; a call on another member must clear it as well.
    list.set_checked("B", true);
    EXPECT_FALSE(list.checked("C"));
}

// The fourth value of an object is its shortcut as text. Hexadecimal and decimal numbers are both
// read, and any other text is reported while the list is loaded, not when it runs.
TEST_F(LibraryTest, ShortcutTextsGiveTheShortcutsAndASymbolGetsNoneWithAWarning) {
    // The three buttons start at 10, 70 and 130 and are 50 wide, so they do not overlap.
    const auto button = [](uint16_t x) {
        return engine::make_normal_button(
            {{x, 200, uint16_t(x + 50), 220}, kActive | engine::OneClick}, 0, "B");
    };
    ::testing::internal::CaptureStderr();
    // Loading has to lie between the start and the end of the capture, since it is load() that
    // warns.
    zemokar::List list = load(file_of({{"Hex", "hex", button(10), "0x0268"},
                                       {"Symbol", "symbol", button(70), "Ascii_F12"},
                                       {"Decimal", "decimal", button(130), "612"}}));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "zemokar: warning: main.obl: shortcut texts that are no number, their objects get "
              "no shortcut: Symbol (Ascii_F12)\n");
    // Collects the routines in the order of their calls, so one comparison checks which were
    // called and in what sequence.
    std::string pressed;
    list.bind("hex", [&] {
        pressed += "hex ";
        return zemokar::Action::go_on();
    });
    list.bind("symbol", [&] {
        pressed += "symbol ";
        return zemokar::Action::go_on();
    });
    // The only routine of the three that ends the run, so its key comes last in the script. 612 is
    // 2 * 256 + 100, and 100 is the letter d.
    list.bind("decimal", [&] {
        pressed += "decimal";
        return zemokar::Action::accept();
    });
    script().alt('h').wait(50).alt('d');  // 0x0268 is Alt+h, 612 = 0x0264 Alt+d
    list.run();
    // No "symbol" between the two: its button was bound but has no shortcut to be pressed by.
    EXPECT_EQ(pressed, "hex decimal");
}

// A list stays on the screen after its run has ended, so later changes to it must show without
// another run, until a different list is shown.
TEST_F(LibraryTest, ChangesToTheListOnTheScreenAreDrawnAtOnce) {
    zemokar::List list = load(main_screen());
    list.bind("ok_proc", [] { return zemokar::Action::accept(); });
    script().alt('o');
    list.run();
    const std::vector<unsigned char> shown = script().frame();
    list.set_text("NameEdit", "drawn");
    EXPECT_NE(script().frame(), shown);
    // Another list shown takes the screen; the first one's changes then draw nothing.
    zemokar::List other = load(dialog_list(), "dialog.obl");
    // show() puts the list on the screen without taking input, so no script is needed here.
    other.show();
    const std::vector<unsigned char> other_shown = script().frame();
    // The change goes to a list that is no longer the one shown; drawing it would spoil the
    // picture of the other list.
    list.set_text("NameEdit", "hidden");
    EXPECT_EQ(script().frame(), other_shown);
}

// Each refusal, with the words its message must hold.
struct ErrorCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only
    // characters that GoogleTest accepts in a name.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture: what a case needs
    // comes from these two arguments or is made inside it.
    void (*call)(zemokar::Screen&, zemokar::List&);
    // Each must occur somewhere in the message; the order and the text between them are not
    // checked.
    std::vector<std::string> words;
};
// GoogleTest finds this by the type of its argument and prints the name of the case; without it a
// failure would show the bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.name;
}

// Changes the object count and nothing else, so count and length stop agreeing. The count is
// stored low byte first: 118 becomes 0x76, 0x00. The lengths in the messages follow 52 + 260 *
// count: 7 objects need 1872 bytes, main_screen()'s 2132 bytes are 8 objects, and 30472 are the
// 117 allowed. The file is taken by value, so the caller's bytes stay as they were, and it must be
// long enough to hold the count.
std::vector<uint8_t> with_count(std::vector<uint8_t> file, uint16_t count) {
    file[files::kCountOffset] = uint8_t(count);
    file[files::kCountOffset + 1] = uint8_t(count >> 8);
    return file;
}

// Each entry runs as a test of its own with a new screen and a newly loaded main_screen(), so a
// case may leave the list in any state. An entry has to throw zemokar::Error, and its call should
// raise no other error before the one it is meant to show.
const ErrorCase kErrorCases[] = {
    {"UnknownName",
     [](zemokar::Screen&, zemokar::List& l) { l.text("Nobody"); },
     {"main.obl", "no object is named 'Nobody'"}},
    {"EmptyNameOfAnUnnamedObject",
     [](zemokar::Screen& s, zemokar::List&) {
         // The case loads a list of its own because it needs an object saved without a name.
         zemokar::List l = s.load(
             file_of({{"", "", engine::make_edit_box({{10, 10, 100, 22}, kActive}, 2, 9, "")}}),
             "unnamed.obl");
         // An unnamed object must not be found by asking for an empty name, even when it is the
         // only one in the list and of the right type.
         l.set_text("", "x");
     },
     {"unnamed.obl", "no object is named ''"}},
    {"FocusOnAnInactiveObject",
     [](zemokar::Screen&, zemokar::List& l) {
         // Must come first: it is the state that makes the next call fail.
         l.set_active("NameEdit", false);
         l.set_focus("NameEdit");
     },
     {"main.obl", "'NameEdit' is not active, so it cannot take the focus"}},
    {"WrongType",
     [](zemokar::Screen&, zemokar::List& l) { l.set_text("Sizes", "x"); },
     {"main.obl", "'Sizes' is a ListBox", "set_text() needs an EditBox"}},
    {"CheckOnAButton",
     [](zemokar::Screen&, zemokar::List& l) { l.checked("OkButton"); },
     {"'OkButton' is a NormalButton", "checked() needs a check box"}},
    {"UnusedRoutine",
     [](zemokar::Screen&, zemokar::List& l) {
         // The misspelt name is refused at once by bind(), so the action is never called and its
         // value does not matter.
         l.bind("ok_prok", [] { return zemokar::Action{}; });
     },
     {"main.obl", "no object has the routine 'ok_prok'"}},
    {"RingOfAButton",
     [](zemokar::Screen&, zemokar::List& l) {
         // Red is a proper member of a ring, so the message has to pick out the one name of the
         // two that is not.
         l.ring({"Red", "OkButton"});
     },
     {"'OkButton' is a NormalButton", "ring() needs a CheckBoxKruzic"}},
    {"TextTooLong",
     [](zemokar::Screen&, zemokar::List& l) { l.set_text("NameEdit", std::string(21, 'a')); },
     {"'NameEdit' holds 20 characters, the text has 21"}},
    {"RowPastTheEnd",
     [](zemokar::Screen&, zemokar::List& l) { l.set_row("Sizes", 3); },
     {"'Sizes' has 3 rows, so there is no row 3"}},
    {"PositionPastTheRange",
     [](zemokar::Screen&, zemokar::List& l) { l.set_scroll_position("Volume", 101); },
     {"position 101 is outside 0 to its range 100"}},
    {"SchemeFive",
     [](zemokar::Screen& s, zemokar::List&) { s.set_scheme(5); },
     {"colour scheme 5 is not one of 1 to 4"}},
    {"ShortFile",
     [](zemokar::Screen& s, zemokar::List&) { s.load(std::vector<uint8_t>(40, 0), "short.obl"); },
     {"short.obl: is 40 bytes long, too short"}},
    {"TooManyObjects",
     [](zemokar::Screen& s, zemokar::List&) { s.load(with_count(main_screen(), 118), "many.obl"); },
     {"many.obl: holds 118 objects, more than the 117"}},
    {"CountAndSizeDisagree",
     [](zemokar::Screen& s, zemokar::List&) { s.load(with_count(main_screen(), 7), "cut.obl"); },
     {"cut.obl: is 2132 bytes long, but its count of 7 objects needs 1872"}},
    {"MissingFile",
     [](zemokar::Screen& s, zemokar::List&) { s.load_file("/nonexistent/none.obl"); },
     {"/nonexistent/none.obl: cannot be opened"}},
    {"MissingFileSaysWhy",
     [](zemokar::Screen& s, zemokar::List&) { s.load_file("/nonexistent/none.obl"); },
     {"/nonexistent/none.obl: cannot be opened: No such file or directory"}},
    {"Folder",
     [](zemokar::Screen& s, zemokar::List&) { s.load_file(ZEMOKAR_ACTUAL_DIR); },
     {ZEMOKAR_ACTUAL_DIR ": cannot be opened: Is a directory"}},
    {"LongFile",
     [](zemokar::Screen& s, zemokar::List&) {
         const std::string path = std::string(ZEMOKAR_ACTUAL_DIR) + "/library_long.obl";
         std::filesystem::create_directories(ZEMOKAR_ACTUAL_DIR);
         // One byte more than the largest file. The content is only spaces, since the length alone
         // must be enough to refuse it. The stream is a temporary, closed at the end of this
         // statement, so all bytes are written before load_file() reads them.
         std::ofstream(path, std::ios::binary) << std::string(files::kLargestFileBytes + 1, ' ');
         s.load_file(path);
     },
     {"library_long.obl: is longer than any object-list file (at most 30472 bytes)"}},
    {"ScriptRunsOut",
     [](zemokar::Screen&, zemokar::List& l) { l.run(); },
     {"list 'main.obl': the headless script ran out of input"}},
    {"RunWhileRunning",
     [](zemokar::Screen& s, zemokar::List& l) {
         // The inner run() throws inside the action, so accept() is not reached, and the error has
         // to come out through the outer run() to the test.
         l.bind("ok_proc", [&l] {
             l.run();
             return zemokar::Action::accept();
         });
         s.script().alt('o');
         l.run();
     },
     {"list 'main.obl' is running already"}},
    {"ArticleBeforeAVowel",
     [](zemokar::Screen&, zemokar::List& l) { l.checked("NameEdit"); },
     {"'NameEdit' is an EditBox, and checked() needs a check box"}},
    {"NameTwoObjectsShare",
     [](zemokar::Screen& s, zemokar::List&) {
         // Both objects use the same bytes and differ from each other in nothing. Loading them is
         // allowed; it is the lookup by name in text() that is refused.
         const auto edit = engine::make_edit_box({{10, 10, 100, 22}, kActive}, 2, 9, "");
         s.load(file_of({{"Twin", "", edit}, {"Twin", "", edit}}), "twins.obl").text("Twin");
     },
     {"twins.obl", "2 objects are named 'Twin', so the name finds none"}},
    {"EmptyFunction",
     [](zemokar::Screen&, zemokar::List& l) {
         // Refused when it is bound, not later when the button is pressed, so the error points at
         // the call that caused it.
         l.bind("ok_proc", std::function<zemokar::Action()>());
     },
     {"routine 'ok_proc' bound to an empty function"}},
    {"NullBytes",
     [](zemokar::Screen& s, zemokar::List&) { s.load(nullptr, 52, "null.obl"); },
     {"null.obl: no bytes (a null pointer) for a size of 52"}},
    {"Fifo",
     [](zemokar::Screen& s, zemokar::List&) {
         std::filesystem::create_directories(ZEMOKAR_ACTUAL_DIR);
         const std::string path = std::string(ZEMOKAR_ACTUAL_DIR) + "/library_fifo.obl";
         // Removes the FIFO an earlier run of the tests may have left, because mkfifo() fails if
         // the path exists.
         std::filesystem::remove(path);
         // ASSERT_EQ returns only from this lambda, so if the FIFO cannot be made the test goes on
         // to report "no error" as well.
         ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
         // Opening a FIFO for reading normally waits for a writer, and there is none here: the
         // loader has to refuse by the kind of the file, or the test would hang.
         s.load_file(path);
     },
     {"library_fifo.obl: is a FIFO, not a regular file"}},
    {"DevZero",
     [](zemokar::Screen& s, zemokar::List&) { s.load_file("/dev/zero"); },
     {"/dev/zero: is a character device, not a regular file"}},
    {"TextCharacterWithoutGlyph",
     [](zemokar::Screen&, zemokar::List& l) { l.set_text("NameEdit", "hi \u263A"); },
     {"edit box 'NameEdit': character 4, U+263A '\u263A', has no glyph in the fonts"}},
    {"TextNotUtf8",
     [](zemokar::Screen&, zemokar::List& l) { l.set_text("NameEdit", "ab\xE9z"); },
     {"edit box 'NameEdit': byte 0xE9 at 2 is no UTF-8"}},
    {"TextOfTwentyOneCharactersOfThreeBytes",
     [](zemokar::Screen&, zemokar::List& l) {
         std::string houses;
         // 21 characters of three bytes each make 63 bytes, but the message must say 21: the box's
         // limit counts characters.
         for (int i = 0; i < 21; ++i) houses += "\u2302";
         l.set_text("NameEdit", houses);
     },
     {"'NameEdit' holds 20 characters, the text has 21"}},
    {"CaptionControlCharacter",
     [](zemokar::Screen&, zemokar::List& l) { l.set_caption("OkButton", "O\tk"); },
     {"object 'OkButton': character 2, U+0009, has no glyph"}},
    {"CaptionZero",
     [](zemokar::Screen&, zemokar::List& l) { l.set_caption("OkButton", std::string("O\0k", 3)); },
     {"object 'OkButton': character 2, U+0000, has no glyph"}},
    {"RowCharacterWithoutGlyph",
     [](zemokar::Screen&, zemokar::List& l) {
         // Rows count from 0 and characters from 1, so the fourth character of the second row is
         // reported as row 1, character 4. Bytes that are no UTF-8 are reported by an offset
         // counted from 0.
         l.set_rows("Sizes", {"small", "gro\u00DF"});
     },
     {"list box 'Sizes': row 1: character 4, U+00DF '\u00DF', has no glyph"}},
    {"RowEndByte",
     [](zemokar::Screen&, zemokar::List& l) { l.set_rows("Sizes", {"a\xFF"}); },
     {"list box 'Sizes': row 0: byte 0xFF at 1 is no UTF-8"}},
};

// Takes the screen, load() and script() from LibraryTest and adds the case as parameter.
class LibraryErrorTest : public LibraryTest, public ::testing::WithParamInterface<ErrorCase> {};

// Runs one entry of the table. An exception of another type is not caught here and makes
// GoogleTest fail the test.
TEST_P(LibraryErrorTest, IsAnErrorNamingWhatIsWrong) {
    const ErrorCase& c = GetParam();
    zemokar::List list = load(main_screen());
    try {
        c.call(*screen, list);
        // Reached only if the call returned normally, which is itself the failure.
        FAIL() << "no error";
    } catch (const zemokar::Error& e) {
        // Checks each fragment separately and prints the whole message on a failure, so a changed
        // wording can be seen at once.
        for (const std::string& w : c.words)
            EXPECT_NE(std::string(e.what()).find(w), std::string::npos) << e.what();
    }
}

// Uses the case's name in place of its index, so that a single case can be picked out with a test
// filter.
INSTANTIATE_TEST_SUITE_P(Library, LibraryErrorTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The bytes are of a valid size and count, so load() accepts them; the odd values lie inside the
// records and matter only once the list runs.
TEST_F(LibraryTest, AHostileListRunsWithoutReachingOutsideItsOwnObjects) {
    // A ring that leads out of the list, an edit box longer than its record, a list box whose
    // rows point anywhere, all refused by nothing but contained.
    std::vector<uint8_t> edit = engine::make_edit_box({{10, 10, 600, 22}, kActive}, 2, 20, "");
    // Overwrites the length of 20 the box was built with. It changes the bytes in place, so it has
    // to be done before file_of() takes them.
    engine::Record::over(edit).set_u16(engine::field::edit_length, 5000);
    // The list has four objects, so slot 90 belongs to none of them; ticking the box makes the
    // ring follow that link.
    std::vector<uint8_t> ring =
        engine::make_round_check_box({{10, 40, 100, 50}, kActive}, 0, stored_slot(90), "R");
    std::vector<uint8_t> rows = engine::make_list_box({{10, 60, 100, 100}, kActive},
                                                      engine::make_ref(0x2222, 0), 0, 0, 900, 4);
    zemokar::List list = load(
        file_of({{"E", "", edit},
                 {"R", "r_proc", ring},
                 {"L", "", rows},
                 {"Ok", "ok",
                  engine::make_normal_button(
                      {{10, 200, 60, 220}, kActive | engine::OneClick, 0, 0x026F}, 0, "&Ok")}}),
        "hostile.obl");
    list.bind("ok", [] { return zemokar::Action::accept(9); });
    // Bound so that the click on R has a routine to call and the run goes on after it.
    list.bind("r_proc", [] { return zemokar::Action::go_on(); });
    // 200 letters are far more than the 20 the box was built for. The click at 50, 45 lies in R,
    // which spans 10 to 100 by 40 to 50. Alt+O must still work after all of it.
    script().type(std::string(200, 'z')).click(50, 45).wait(50).key(zemokar::Key::Down).alt('o');
    EXPECT_EQ(list.run().result, 9);
    EXPECT_TRUE(list.checked("R"));
    // Only an upper bound: with a length of 5000 in the record, the text may not grow past the
    // size of one record.
    EXPECT_LE(list.text("E").size(), size_t(lists::kRecordBytes));
}

// A plain TEST and not a TEST_F, because the fixture would already hold a screen open while this
// test opens and closes its own.
TEST(LibraryScreen, ASecondScreenOpensAfterTheFirstClosesAndAListLoadsFromAFile) {
    const std::string path = std::string(ZEMOKAR_ACTUAL_DIR) + "/library_main.obl";
    std::filesystem::create_directories(ZEMOKAR_ACTUAL_DIR);
    {
        const std::vector<uint8_t> bytes = main_screen();
        // The stream is a temporary and is closed at the end of the statement, so the file is
        // complete before it is loaded.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    { auto first = zemokar::Screen::open_headless(); }
    // The first screen was destroyed at the end of its block in the line above, so this one opens
    // with no other alive.
    auto screen = zemokar::Screen::open_headless();
    zemokar::List list = screen->load_file(path);
    // A list loaded from a file takes the path as it was given for its name, not just the last
    // part of it.
    EXPECT_EQ(list.name(), path);
    EXPECT_EQ(list.caption("OkButton"), "&Ok");
}

// Texts go in and come back as UTF-8, while the box's limit counts characters, so a text can take
// more bytes than the limit says.
TEST_F(LibraryTest, TextsAreUtf8AndCountCharactersUpToTheBoxsLength) {
    zemokar::List list = load(main_screen());
    // Exactly as long as the box: 20 characters, the house sign three bytes of UTF-8 each.
    const std::string full = "\u2302 home " + std::string(12, 'x') + "\u2302";
    list.set_text("NameEdit", full);
    EXPECT_EQ(list.text("NameEdit"), full);
    list.set_text("NameEdit", std::string(20, 'a'));
    EXPECT_EQ(list.text("NameEdit"), std::string(20, 'a'));
    list.set_caption("OkButton", "&Go \u2302");
    EXPECT_EQ(list.caption("OkButton"), "&Go \u2302");
    list.set_rows("Sizes", {"\u2302", "~{|}"});
    EXPECT_EQ(list.rows("Sizes"), (std::vector<std::string>{"\u2302", "~{|}"}));
    // The house is drawn: its glyph differs from a blank.
    list.show();
    const std::vector<unsigned char> house = script().frame();
    // Only the first row changes, from the house to a blank, and the second stays, so any
    // difference between the frames comes from that row.
    list.set_rows("Sizes", {" ", "~{|}"});
    EXPECT_TRUE(script().frame() != house);
}

// Loading is more lenient than the setters: a character without a glyph is refused by
// set_caption(), but in a loaded file it is kept and only shows when the caption is read.
TEST_F(LibraryTest, ABytesWithoutAGlyphInALoadedFileReadsBackAsTheReplacementCharacter) {
    zemokar::List list = load(
        file_of({{"B", "", engine::make_normal_button({{10, 10, 80, 30}, kActive}, 0, "a\xB0z")}}));
    // The byte 0xB0 comes back as U+FFFD, and the letters on both sides stay as they were.
    EXPECT_EQ(list.caption("B"), "a\uFFFDz");
}

// Fills the list to its limit, then uses its last object, the place where a count that is one too
// small would show.
TEST_F(LibraryTest, AFullListOf117ObjectsLoadsAndEveryObjectIsFoundByItsName) {
    std::vector<Object> objects;
    for (int i = 0; i < lists::kSlotCount; ++i) {
        // Keeps the boxes on the 640 by 480 screen: x goes no further than 5 * 99 = 495, and y no
        // further than 4 * 116 = 464, with 30 and 3 added for the far edges.
        const uint16_t x = uint16_t(5 * (i % 100)), y = uint16_t(4 * i);
        // i % 2 ticks the boxes with odd numbers, so Box1 starts ticked and Box116 does not.
        objects.push_back(
            {"Box" + std::to_string(i), "",
             engine::make_square_check_box({{x, y, uint16_t(x + 30), uint16_t(y + 3)}, kActive},
                                           uint16_t(i % 2), "B")});
    }
    // Ties lists::kSlotCount to the 117 that the TooManyObjects case expects in its message.
    ASSERT_EQ(objects.size(), 117u);
    zemokar::List list = load(file_of(objects), "full.obl");
    EXPECT_TRUE(list.checked("Box1"));
    EXPECT_FALSE(list.checked("Box116"));
    list.set_checked("Box116", true);
    EXPECT_TRUE(list.checked("Box116"));
}

// After a move the old object holds no list, and calls on it must say so instead of reaching into
// nothing.
TEST_F(LibraryTest, EveryCallOnAMovedFromListIsAnError) {
    zemokar::List list = load(main_screen());
    zemokar::List moved = std::move(list);
    // The names and arguments would be valid on the list that was moved, so the move is the only
    // reason for an error. run() has no input in the script, but the exact message checked below
    // rules out the error for that.
    const std::vector<std::function<void()>> calls = {
        [&] { list.name(); },
        [&] { list.bind("ok_proc", [] { return zemokar::Action{}; }); },
        [&] { list.unbound(); },
        [&] { list.run(); },
        [&] { list.show(); },
        [&] { list.set_focus("NameEdit"); },
        [&] { list.text("NameEdit"); },
        [&] { list.set_text("NameEdit", "x"); },
        [&] {
            list.ring({"Red", "Green"});
        },
        [&] { list.rows("Sizes"); },
        [&] { list.scroll("Volume"); },
        [&] { list.caption("OkButton"); },
        [&] { list.set_active("OkButton", false); },
    };
    // Goes by index so that a failure can name the call by its place in the vector.
    for (size_t i = 0; i < calls.size(); ++i) {
        try {
            calls[i]();
            ADD_FAILURE() << "call " << i << ": no error";
        } catch (const zemokar::Error& e) {
            EXPECT_STREQ(e.what(), "zemokar: this List was moved from, so it holds no list") << i;
        }
    }
    EXPECT_EQ(moved.caption("OkButton"), "&Ok");  // the list went with the move
    list = load(dialog_list(), "again.obl");      // and one moved from takes a new list
    EXPECT_EQ(list.caption("CloseButton"), "Close");
}

// The list outlives its screen here, and a second screen is open when it is used, so the calls
// could wrongly reach that one.
TEST(LibraryScreen, AListOfAClosedScreenIsRefusedOnTheNextScreen) {
    auto first = zemokar::Screen::open_headless();
    zemokar::List old = first->load(main_screen(), "old.obl");
    old.bind("ok_proc", [] { return zemokar::Action::accept(1); });
    // Closes the first screen while the list loaded on it is still held.
    first.reset();
    auto second = zemokar::Screen::open_headless();
    zemokar::List fresh = second->load(main_screen(), "fresh.obl");
    fresh.bind("ok_proc", [] { return zemokar::Action::accept(2); });
    // One Alt+O is queued for the new screen and is meant for fresh.run(). Had old.run() taken it,
    // the last run would find the script empty and throw.
    second->script().alt('o');
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { old.run(); }, [&] { old.show(); }, [&] { old.set_text("NameEdit", "x"); }}) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const zemokar::Error& e) {
            // The message still names the list, so the name must be kept apart from the closed
            // screen; old.name() below relies on the same.
            EXPECT_STREQ(e.what(), "list 'old.obl': its screen is closed");
        }
    }
    EXPECT_EQ(old.name(), "old.obl");
    EXPECT_EQ(fresh.run().result, 2);  // the new screen's list runs, the old one's never did
}

// The handler is set for the whole program and not for one screen, so it must be taken off again
// before the test ends; it also refers to the local vector of lines.
TEST(LibraryWarnings, GoToTheProgramsHandlerAndToStderrWithoutOne) {
    std::vector<std::string> lines;
    zemokar::set_warning_handler([&](std::string_view line) { lines.emplace_back(line); });
    const auto button = engine::make_normal_button({{10, 200, 60, 220}, kActive}, 0, "B");
    {
        auto screen = zemokar::Screen::open_headless();
        ::testing::internal::CaptureStderr();
        // The object gives both kinds of warning: its shortcut text is no number, reported by
        // load(), and its routine "go" is never bound, reported by run().
        zemokar::List list = screen->load(file_of({{"S", "go", button, "Ascii_F1"}}), "w.obl");
        // One wait is the script's only input, so nothing in it can end the run.
        screen->script().wait(1);
        EXPECT_THROW(list.run(), zemokar::Error);  // the script runs out, after the warning
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
    // With no handler, warnings go to standard error again, which the second half of the test and
    // other tests that capture it depend on.
    zemokar::set_warning_handler(nullptr);
    // The lines come in the order of load() and run(). The handler gets them without the line end
    // that is written to standard error.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "zemokar: warning: w.obl: shortcut texts that are no number, their "
                         "objects get no shortcut: S (Ascii_F1)",
                         "zemokar: warning: w.obl: routines bound to nothing, their objects do "
                         "nothing: go"}));
    auto screen = zemokar::Screen::open_headless();
    ::testing::internal::CaptureStderr();
    // The object has no routine this time, and the list is not run, so the shortcut warning is the
    // only line.
    screen->load(file_of({{"S", "", button, "Ascii_F1"}}), "w.obl");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "zemokar: warning: w.obl: shortcut texts that are no number, their objects get no "
              "shortcut: S (Ascii_F1)\n");
}

}  // namespace

namespace {

// Two buttons saved in slots 0 and 1 whose reference table lists slot 1 first: the library takes
// the list order the table gives (routines come back in list order), and the file's order when
// the table names no slot.
TEST_F(LibraryTest, TheListOrderIsTheReferenceTables) {
    // One table of references and the list order it must lead to.
    struct Case {
        std::vector<uint8_t> references;  // the table's 8 bytes
        std::vector<std::string> routines;
    };
    // The file's objects are the same in both cases, so a different order of routines can come
    // only from the table.
    const Case cases[] = {
        {{0x64, 0x01, 0x00, 0x11, 0x64, 0x00, 0x00, 0x11}, {"second_proc", "first_proc"}},
        {{0, 0, 0, 0, 0, 0, 0, 0}, {"first_proc", "second_proc"}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so the table written for the first does not remain in the
        // second.
        std::vector<uint8_t> bytes = file_of({
            {"First", "first_proc",
             engine::make_normal_button({{10, 10, 60, 26}, kActive}, 0, "A")},
            {"Second", "second_proc",
             engine::make_normal_button({{10, 40, 60, 56}, kActive}, 0, "B")},
        });
        // The table starts at byte 52 and has 4 bytes for each of the two objects, so the 8 bytes
        // replace it exactly and the file's length still fits its count.
        std::copy(c.references.begin(), c.references.end(), bytes.begin() + 52);
        // Nothing is bound, so unbound() gives back both routines in list order, which makes that
        // order visible without running the list.
        EXPECT_EQ(load(bytes).unbound(), c.routines);
    }
}

}  // namespace
