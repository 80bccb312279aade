// The library inside the program's own loop: embedded screens fed input and advanced, lists open
// modelessly (several at once, raised by a click), change calls with their object, timers on the
// screen's clock, a modal dialog run from a routine that never blocks the program, and the
// headless screen advanced the same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/library/list_fixtures.h"
#include "zemokar/zemokar.h"

namespace {

using zemokar::Button;
using zemokar::Change;
using zemokar::ChangeKind;
using library_fixtures::file_of;
using library_fixtures::kActive;

// A settings list: an edit box (the focus), a square box, a list box, a bar, an Ok button and a
// button that runs a dialog.
std::vector<uint8_t> settings_list() {
    return file_of({
        {"NameEdit", "", engine::make_edit_box({{100, 100, 300, 112}, kActive}, 2, 20, "")},
        {"Sound", "", engine::make_square_check_box({{100, 130, 200, 140}, kActive}, 0, "Sound")},
        {"Sizes", "", engine::make_list_box({{350, 100, 450, 160}, kActive}, 0, 0, 0, 3, 7)},
        {"Volume", "",
         engine::make_scroll_bar(engine::HorizontalScrollBar, {{100, 230, 300, 240}, kActive}, 0,
                                 100, 10, 5)},
        {"OkButton", "ok_proc",
         engine::make_normal_button({{100, 300, 180, 320}, kActive | engine::OneClick}, 0, "Ok")},
        {"MoreButton", "more_proc",
         engine::make_normal_button({{200, 300, 280, 320}, kActive | engine::OneClick}, 0, "More")},
    });
}

// A second list beside the first: its own edit box and a button.
std::vector<uint8_t> side_list() {
    return file_of({
        {"SideEdit", "", engine::make_edit_box({{400, 300, 600, 312}, kActive}, 2, 20, "")},
        {"SideButton", "side_proc",
         engine::make_normal_button({{400, 350, 480, 370}, kActive | engine::OneClick}, 0, "Side")},
    });
}

// A dialog of one Close button (a panel first in a list would take the clicks meant for the
// objects on it: the hit test goes in list order).
std::vector<uint8_t> dialog_list() {
    return file_of({
        {"CloseButton", "close_proc",
         engine::make_normal_button({{240, 220, 320, 240}, kActive | engine::OneClick}, 0,
                                    "Close")},
    });
}

class EmbeddedTest : public ::testing::Test {
  protected:
    void SetUp() override { screen = zemokar::Screen::open_embedded(); }
    // A click as a program hands it over, then time for the engine to take it.
    void click(int x, int y) {
        screen->pointer_move(x, y);
        screen->pointer_button(Button::Left, true);
        screen->advance(20);
        screen->pointer_button(Button::Left, false);
        screen->advance(20);
    }
    uint8_t pixel(int x, int y) const { return screen->frame()[size_t(y) * 640 + size_t(x)]; }
    std::unique_ptr<zemokar::Screen> screen;
};

TEST_F(EmbeddedTest, TypedKeysEditTheOpenListAndEachKeyIsOneChangeCall) {
    zemokar::List list = screen->load(settings_list(), "settings.obl");
    std::vector<std::string> seen;
    list.on_change("NameEdit", [&](const Change& change) {
        EXPECT_EQ(change.object, "NameEdit");
        EXPECT_EQ(change.kind, ChangeKind::Text);
        EXPECT_EQ(list.acting(), "NameEdit");
        seen.push_back(list.text("NameEdit"));
    });
    list.open();
    EXPECT_TRUE(list.is_open());
    screen->advance(16);
    const zemokar::Rect first = screen->changed();
    EXPECT_EQ(first.width, 640);  // the first frame shows everything

    screen->type_text("Ada");
    screen->advance(50);
    EXPECT_EQ(list.text("NameEdit"), "Ada");
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "Ad", "Ada"}));
    // Only the edit box's part of the frame changed.
    const zemokar::Rect typed = screen->changed();
    EXPECT_GT(typed.width, 0);
    EXPECT_GE(typed.x, 100);
    EXPECT_LE(typed.x + typed.width, 301 + 16);  // the box, and the pointer drawn near it
    EXPECT_GE(typed.y, 0);

    // Nothing happens: nothing changes, and no change call.
    screen->advance(100);
    EXPECT_EQ(screen->changed().width, 0);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(list.acting(), "");
}

TEST_F(EmbeddedTest, EveryKindOfValueChangeIsToldWithItsObjectByUserAndProgram) {
    zemokar::List list = screen->load(settings_list(), "settings.obl");
    list.set_rows("Sizes", {"small", "medium", "large"});
    std::vector<std::pair<std::string, ChangeKind>> seen;
    const auto record = [&](const Change& c) { seen.emplace_back(c.object, c.kind); };
    for (const char* object : {"NameEdit", "Sound", "Sizes", "Volume"}) {
        list.on_change(object, record);
    }
    list.open();
    screen->advance(16);
    click(150, 135);  // the box ticked by the user
    EXPECT_TRUE(list.checked("Sound"));
    list.set_row("Sizes", 2);  // and the rest by the program
    list.set_scroll_position("Volume", 40);
    list.set_text("NameEdit", "x");
    list.set_text("NameEdit", "x");  // no change: no call
    EXPECT_EQ(seen,
              (std::vector<std::pair<std::string, ChangeKind>>{{"Sound", ChangeKind::Checked},
                                                               {"Sizes", ChangeKind::Row},
                                                               {"Volume", ChangeKind::Scroll},
                                                               {"NameEdit", ChangeKind::Text}}));
}

TEST_F(EmbeddedTest, AChangeCallMayChangeItsOwnListAndThatChangeIsToldAfterIt) {
    zemokar::List list = screen->load(settings_list(), "settings.obl");
    list.set_rows("Sizes", {"a", "b"});
    std::vector<std::string> order;
    list.on_change("NameEdit", [&](const Change&) {
        order.push_back("text " + list.text("NameEdit"));
        list.set_checked("Sound", list.text("NameEdit").size() % 2 == 1);
        list.set_rows("Sizes", {list.text("NameEdit"), "other"});
        order.push_back("text done");
    });
    list.on_change("Sound", [&](const Change&) {
        order.push_back(std::string("sound ") + (list.checked("Sound") ? "on" : "off"));
    });
    list.open();
    screen->type_text("ab");
    screen->advance(50);
    EXPECT_EQ(order, (std::vector<std::string>{"text a", "text done", "sound on", "text ab",
                                               "text done", "sound off"}));
    EXPECT_EQ(list.rows("Sizes"), (std::vector<std::string>{"ab", "other"}));
}

TEST_F(EmbeddedTest, AnActionEndsTheOpenListAndReachesOnEndWithTheActingObject) {
    zemokar::List list = screen->load(settings_list(), "settings.obl");
    std::string acting;
    list.bind("ok_proc", [&] {
        acting = list.acting();
        return zemokar::Action::accept(5);
    });
    std::vector<zemokar::Ending> endings;
    list.on_end([&](zemokar::Ending e) { endings.push_back(e); });
    list.open();
    screen->advance(16);
    const uint8_t face = pixel(5, 5);
    click(140, 310);
    EXPECT_EQ(acting, "OkButton");
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_FALSE(endings[0].cancelled);
    EXPECT_EQ(endings[0].result, 5);
    EXPECT_FALSE(list.is_open());
    // The list is off the screen: where the button was is the face colour.
    EXPECT_EQ(pixel(101, 301), face);
    // Closed lists get no input: the program goes on advancing.
    screen->type_text("zz");
    screen->advance(50);
    EXPECT_EQ(list.text("NameEdit"), "");
}

TEST_F(EmbeddedTest, AModalDialogFromARoutineLetsTheProgramAndItsTimersGoOn) {
    zemokar::List list = screen->load(settings_list(), "settings.obl");
    zemokar::List dialog = screen->load(dialog_list(), "dialog.obl");
    bool dialog_running = false;
    zemokar::Ending dialog_ending{};
    list.bind("more_proc", [&] {
        dialog_running = true;
        dialog_ending = dialog.run();
        dialog_running = false;
        return zemokar::Action::go_on();
    });
    dialog.bind("close_proc", [] { return zemokar::Action::accept(3); });
    int ticks = 0;
    screen->every(10, [&] { ++ticks; });
    list.open();
    screen->advance(16);
    const uint8_t under = pixel(241, 221);
    click(240, 310);
    ASSERT_TRUE(dialog_running);
    // Each advance returns while the dialog waits, and the timer runs on the screen's clock.
    const int before = ticks;
    for (int i = 0; i < 10; ++i) screen->advance(10);
    EXPECT_EQ(ticks - before, 10);
    EXPECT_TRUE(dialog_running);
    EXPECT_NE(pixel(241, 221), under);  // the dialog is drawn over the list
    click(280, 230);
    EXPECT_FALSE(dialog_running);
    EXPECT_EQ(dialog_ending.result, 3);
    EXPECT_EQ(pixel(241, 221), under);  // and what was under it given back
    EXPECT_TRUE(list.is_open());
    // The list has its keys again (the click left the focus on the button).
    list.set_focus("NameEdit");
    screen->type_text("ok");
    screen->advance(50);
    EXPECT_EQ(list.text("NameEdit"), "ok");
}

TEST_F(EmbeddedTest, TwoOpenListsKeepTheirFocusAndTheOneClickedTakesTheKeys) {
    zemokar::List settings = screen->load(settings_list(), "settings.obl");
    zemokar::List side = screen->load(side_list(), "side.obl");
    int side_presses = 0;
    side.bind("side_proc", [&] {
        ++side_presses;
        return zemokar::Action::go_on();
    });
    settings.open();
    side.open();  // on top, its edit box has its focus
    screen->type_text("top");
    screen->advance(50);
    EXPECT_EQ(side.text("SideEdit"), "top");

    click(101, 106);  // into the settings' edit box: settings comes on top
    screen->type_text("under");
    screen->advance(50);
    EXPECT_EQ(settings.text("NameEdit"), "under");
    EXPECT_EQ(side.text("SideEdit"), "top");

    // A click on the side list's button raises it and presses the button at once.
    click(440, 360);
    EXPECT_EQ(side_presses, 1);
    // The press moved its focus to the button; back to the edit box, after its text.
    side.set_focus("SideEdit");
    screen->key_down(zemokar::Key::End);
    screen->key_up(zemokar::Key::End);
    screen->type_text("!");
    screen->advance(50);
    EXPECT_EQ(side.text("SideEdit"), "top!");

    // raise() from the program and close() of the top list give the keys to the other.
    settings.raise();
    screen->type_text("1");
    screen->advance(50);
    EXPECT_EQ(settings.text("NameEdit"), "under1");
    settings.close();
    EXPECT_FALSE(settings.is_open());
    screen->type_text("2");
    screen->advance(50);
    EXPECT_EQ(side.text("SideEdit"), "top!2");
    EXPECT_EQ(settings.text("NameEdit"), "under1");
}

TEST_F(EmbeddedTest, TimersRunOnTheScreensClockAndCancelStopsThem) {
    std::vector<int> fired;
    int every_calls = 0;
    const zemokar::TimerId once = screen->after(250, [&] { fired.push_back(250); });
    const zemokar::TimerId periodic = screen->every(100, [&] { ++every_calls; });
    zemokar::TimerId self = 0;
    int self_calls = 0;
    self = screen->every(30, [&] {
        if (++self_calls == 2) screen->cancel(self);
    });
    EXPECT_GT(once, 0);
    EXPECT_NE(once, periodic);
    screen->advance(249);
    EXPECT_TRUE(fired.empty());
    screen->advance(1);
    EXPECT_EQ(fired, std::vector<int>{250});
    screen->advance(250);  // 500 ms in all
    EXPECT_EQ(every_calls, 5);
    EXPECT_EQ(self_calls, 2);
    screen->cancel(periodic);
    screen->cancel(periodic);  // twice: nothing
    screen->cancel(once);      // ended: nothing
    screen->advance(1000);
    EXPECT_EQ(every_calls, 5);
    EXPECT_EQ(fired.size(), 1u);
}

TEST(LibraryAdvance, TheHeadlessScreenRunsTimersDuringAModalRunAndAdvancesItsScript) {
    auto screen = zemokar::Screen::open_headless();
    zemokar::List list = screen->load(settings_list(), "settings.obl");
    // During a modal run the timers run on the virtual clock, exactly.
    int ticks = 0;
    const zemokar::TimerId periodic = screen->every(100, [&] { ++ticks; });
    std::string text_at_timer;
    screen->after(550, [&] { text_at_timer = list.text("NameEdit"); });
    screen->script().type("ab").wait(1050).close_window();
    const zemokar::Ending ending = list.run();
    EXPECT_TRUE(ending.cancelled);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(text_at_timer, "ab");
    screen->cancel(periodic);

    // Advanced: the script's steps due by then are taken, and an empty script is no error.
    list.open();
    list.set_text("NameEdit", "");
    screen->script().type("hi");
    screen->advance(100);
    EXPECT_EQ(list.text("NameEdit"), "hi");
    screen->advance(100);
    EXPECT_EQ(ticks, 10);
}

TEST(LibraryScreens, TwoScreensLiveSideBySideEachWithItsOwnState) {
    auto first = zemokar::Screen::open_embedded();
    auto second = zemokar::Screen::open_embedded();
    zemokar::List a = first->load(settings_list(), "first.obl");
    zemokar::List b = second->load(settings_list(), "second.obl");
    b.set_rows("Sizes", {"x", "y", "z"});
    second->set_scheme(3);
    std::vector<std::string> told;
    a.on_change("NameEdit", [&](const Change&) {
        told.push_back("first " + a.text("NameEdit"));
        // From a change call of one screen, a call on the other, and back.
        b.set_text("NameEdit", "from " + a.text("NameEdit"));
    });
    b.on_change("NameEdit", [&](const Change&) { told.push_back("second " + b.text("NameEdit")); });
    int first_ticks = 0, second_ticks = 0;
    first->every(10, [&] { ++first_ticks; });
    second->every(25, [&] { ++second_ticks; });
    a.open();
    b.open();
    // Each screen takes only its own input, on its own clock.
    first->type_text("ab");
    second->type_text("Q");
    second->advance(100);
    EXPECT_EQ(b.text("NameEdit"), "Q");
    EXPECT_EQ(a.text("NameEdit"), "");
    EXPECT_EQ(first_ticks, 0);
    EXPECT_EQ(second_ticks, 4);
    first->advance(50);
    EXPECT_EQ(a.text("NameEdit"), "ab");
    EXPECT_EQ(first_ticks, 5);
    EXPECT_EQ(second_ticks, 4);
    EXPECT_EQ(b.text("NameEdit"), "from ab");
    EXPECT_EQ(told, (std::vector<std::string>{"second Q", "first a", "second from a", "first ab",
                                              "second from ab"}));
    // Each frame is its own screen's: the schemes differ.
    const std::vector<unsigned char> f1 = first->frame(), f2 = second->frame();
    EXPECT_NE(f1[5 * 640 + 5], f2[5 * 640 + 5]);
    // The second screen's typing goes on after the first is closed.
    a.close();
    first.reset();
    second->type_text("!");
    second->advance(50);
    EXPECT_EQ(b.text("NameEdit"), "from ab!");
}

// Each case: a call that must be refused, and a part of the message it must give.
struct Refusal {
    const char* what;
    void (*call)(zemokar::Screen& embedded, zemokar::List& list);
    const char* message;
};

class EmbeddedRefusalTest : public EmbeddedTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(EmbeddedRefusalTest, IsAnErrorNamingWhatIsWrong) {
    zemokar::List list = screen->load(settings_list(), "settings.obl");
    try {
        GetParam().call(*screen, list);
        FAIL() << GetParam().what << " was taken";
    } catch (const zemokar::Error& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos)
            << GetParam().what << ": " << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Calls, EmbeddedRefusalTest,
    ::testing::Values(
        Refusal{"run() from the program", [](zemokar::Screen&, zemokar::List& l) { l.run(); },
                "would block"},
        Refusal{"a negative advance", [](zemokar::Screen& s, zemokar::List&) { s.advance(-1); },
                "negative time"},
        Refusal{"advance() from a routine",
                [](zemokar::Screen& s, zemokar::List& l) {
                    l.bind("ok_proc", [&s] {
                        s.advance(1);
                        return zemokar::Action::go_on();
                    });
                    l.open();
                    s.pointer_move(140, 310);
                    s.pointer_button(Button::Left, true);
                    s.advance(20);
                    s.pointer_button(Button::Left, false);
                    s.advance(20);
                },
                "from inside a routine"},
        Refusal{"a change call on a button",
                [](zemokar::Screen&, zemokar::List& l) { l.on_change("OkButton", [](auto&) {}); },
                "no value to watch"},
        Refusal{"an empty change call",
                [](zemokar::Screen&, zemokar::List& l) { l.on_change("Sound", nullptr); },
                "empty function"},
        Refusal{"a timer of no period",
                [](zemokar::Screen& s, zemokar::List&) { s.every(0, [] {}); }, "less than 1 ms"},
        Refusal{"a negative timer", [](zemokar::Screen& s, zemokar::List&) { s.after(-5, [] {}); },
                "negative"},
        Refusal{"typed text a key cannot type",
                [](zemokar::Screen& s, zemokar::List&) { s.type_text("caf\xc3\xa9"); },
                "bytes C3 A9"},
        Refusal{"raise() of a list not open", [](zemokar::Screen&, zemokar::List& l) { l.raise(); },
                "is not open"},
        Refusal{"run() of an open list",
                [](zemokar::Screen&, zemokar::List& l) {
                    l.open();
                    l.run();
                },
                "close() it before run()"}));

TEST(LibraryInput, TheInputCallsNeedAnEmbeddedScreen) {
    auto screen = zemokar::Screen::open_headless();
    EXPECT_THROW(screen->pointer_move(1, 1), zemokar::Error);
    EXPECT_THROW(screen->key_down(zemokar::Key::Tab), zemokar::Error);
    EXPECT_THROW(screen->type_text("a"), zemokar::Error);
}

}  // namespace
