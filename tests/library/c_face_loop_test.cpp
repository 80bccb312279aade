// The C face of the program's own loop: an embedded screen opened through C, a list open
// modelessly and fed input through the C calls, change and end calls reaching C functions with
// their user pointer, timers on the screen's clock, the frame read back (the same bytes as the
// C++ screen shows for the same input), two screens side by side, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/library/list_fixtures.h"
#include "zemokar/zemokar.h"
#include "zemokar/zemokar_c.h"

namespace {

using namespace library_fixtures;

// Exercises the C calls as a host program would use them: a test registers callbacks, opens a
// list, queues input and then moves the screen's clock with zemokar_advance, which is where queued
// input is taken and timers run. The callbacks write what they saw into a struct of the test's
// own, reached through the user pointer, and the assertions read it afterwards. A fixture gives
// its tests a fresh embedded screen with one loaded list; the refusal table runs on the same
// fixture, while the two-screen and headless tests open their own screens. A frame is one byte a
// pixel, row after row, so pixel (x, y) lies at y * 640 + x.
constexpr size_t kFrameBytes = 640 * 480;

class CFaceLoopTest : public ::testing::Test {
  protected:
    // The list is loaded here but not opened, so that a test can register its callbacks, rings and
    // routines first. A fatal failure in SetUp makes googletest skip the test's body.
    void SetUp() override {
        ASSERT_EQ(zemokar_open_embedded(&screen), ZEMOKAR_OK) << zemokar_last_error();
        const std::vector<uint8_t> bytes = main_screen();
        ASSERT_EQ(zemokar_load(screen, bytes.data(), bytes.size(), "main.obl", &list), ZEMOKAR_OK)
            << zemokar_last_error();
    }
    // The list goes before the screen it was loaded on. EXPECT rather than ASSERT lets the screen
    // be closed even when freeing the list fails. A test on this fixture must leave both handles
    // alive, since both calls have to answer ZEMOKAR_OK here.
    void TearDown() override {
        EXPECT_EQ(zemokar_free_list(list), ZEMOKAR_OK);
        EXPECT_EQ(zemokar_close_screen(screen), ZEMOKAR_OK);
    }
    // A left click as a program hands it over, with time for the engine to take it.
    void click(int x, int y) {
        // The button calls carry no position, so the pointer has to be moved first. Press and
        // release get an advance each, which puts 40 ms on the screen's clock per click. A failed
        // ASSERT leaves this helper alone: the calling test goes on after it.
        ASSERT_EQ(zemokar_pointer_move(screen, x, y), ZEMOKAR_OK) << zemokar_last_error();
        ASSERT_EQ(zemokar_pointer_button(screen, ZEMOKAR_BUTTON_LEFT, 1), ZEMOKAR_OK);
        ASSERT_EQ(zemokar_advance(screen, 20), ZEMOKAR_OK) << zemokar_last_error();
        ASSERT_EQ(zemokar_pointer_button(screen, ZEMOKAR_BUTTON_LEFT, 0), ZEMOKAR_OK);
        ASSERT_EQ(zemokar_advance(screen, 20), ZEMOKAR_OK) << zemokar_last_error();
    }
    std::vector<unsigned char> frame() {
        // Sized to exactly one frame. The check below is an EXPECT because ASSERT returns without
        // a value, which a function that returns a vector cannot do.
        std::vector<unsigned char> pixels(kFrameBytes);
        EXPECT_EQ(zemokar_frame(screen, pixels.data(), pixels.size()), ZEMOKAR_OK)
            << zemokar_last_error();
        return pixels;
    }
    zemokar_screen* screen = nullptr;
    zemokar_list* list = nullptr;
};

// One change call as the C function saw it: the object, the kind, the object's text or tick
// read back from inside the call, and what zemokar_acting answered there.
struct Told {
    std::string object;
    zemokar_change_kind kind;
    // Stays empty when the read inside the call fails or the kind is neither text nor checked, so
    // a failed read shows up as a mismatch with the expected value.
    std::string value;
    std::string acting;
    // Compares all four members, which lets a test check a whole vector of calls, order included,
    // in one EXPECT_EQ.
    bool operator==(const Told&) const = default;
};
// googletest finds this by the argument's namespace, so it has to stay in the same one as Told.
// The quotes keep an empty value or acting name visible in a failure message.
void PrintTo(const Told& t, std::ostream* out) {
    *out << t.object << " " << int(t.kind) << " '" << t.value << "' acting '" << t.acting << "'";
}

// The user pointer of record_change. The callback is told the object's name but not its list, so
// the list travels here. The callback writes through the bare address, so a Watcher must stay in
// place for as long as changes can be told.
struct Watcher {
    zemokar_list* list = nullptr;
    std::vector<Told> told;
};

// Calls back into the library from inside the change call, so the tests also hold that the new
// value can already be read there. Strings are copied into the Told at once; no pointer handed out
// by the library is kept.
void record_change(void* user, const char* object, zemokar_change_kind kind) {
    Watcher& w = *static_cast<Watcher*>(user);
    Told t{object, kind, "", ""};
    if (kind == ZEMOKAR_CHANGE_TEXT) {
        const char* text = nullptr;
        if (zemokar_text(w.list, object, &text) == ZEMOKAR_OK) t.value = text;
    } else if (kind == ZEMOKAR_CHANGE_CHECKED) {
        // Starts at a value that is neither ticked nor clear: a call that answered ZEMOKAR_OK
        // without writing would be recorded as "-1".
        int ticked = -1;
        if (zemokar_checked(w.list, object, &ticked) == ZEMOKAR_OK)
            t.value = std::to_string(ticked);
    }
    const char* acting = nullptr;
    if (zemokar_acting(w.list, &acting) == ZEMOKAR_OK) t.acting = acting;
    w.told.push_back(t);
}

// One string, taken in one advance, must still arrive as separate changes, each seen at its own
// moment: the text read back is "A", then "Ad", then "Ada", not "Ada" three times.
TEST_F(CFaceLoopTest, TypedTextIsOneChangeCallPerCharacterWithTheObjectsName) {
    Watcher watcher{list, {}};
    ASSERT_EQ(zemokar_on_change(list, "NameEdit", &record_change, &watcher), ZEMOKAR_OK)
        << zemokar_last_error();
    ASSERT_EQ(zemokar_open(list), ZEMOKAR_OK) << zemokar_last_error();
    int open = -1;
    ASSERT_EQ(zemokar_is_open(list, &open), ZEMOKAR_OK);
    EXPECT_EQ(open, 1);
    ASSERT_EQ(zemokar_advance(screen, 16), ZEMOKAR_OK);
    // The -1 values make sure the sizes checked next were really written by the call.
    zemokar_rect changed{-1, -1, -1, -1};
    ASSERT_EQ(zemokar_changed(screen, &changed), ZEMOKAR_OK);
    EXPECT_EQ(changed.width, 640);  // the first frame shows everything
    EXPECT_EQ(changed.height, 480);

    ASSERT_EQ(zemokar_type_text(screen, "Ada"), ZEMOKAR_OK) << zemokar_last_error();
    EXPECT_TRUE(watcher.told.empty());  // input is taken by the next advance
    ASSERT_EQ(zemokar_advance(screen, 50), ZEMOKAR_OK) << zemokar_last_error();
    EXPECT_EQ(watcher.told,
              (std::vector<Told>{{"NameEdit", ZEMOKAR_CHANGE_TEXT, "A", "NameEdit"},
                                 {"NameEdit", ZEMOKAR_CHANGE_TEXT, "Ad", "NameEdit"},
                                 {"NameEdit", ZEMOKAR_CHANGE_TEXT, "Ada", "NameEdit"}}));
    // Only the edit box's part changed; outside a call nothing is acting.
    ASSERT_EQ(zemokar_changed(screen, &changed), ZEMOKAR_OK);
    // A width above 0 requires that something was redrawn; the two bounds keep it between column
    // 100 and column 317 (301 + 16). The vertical extent is not checked.
    EXPECT_GT(changed.width, 0);
    EXPECT_GE(changed.x, 100);
    EXPECT_LE(changed.x + changed.width, 301 + 16);
    const char* acting = nullptr;
    ASSERT_EQ(zemokar_acting(list, &acting), ZEMOKAR_OK);
    EXPECT_STREQ(acting, "");
    // An idle advance changes nothing and tells nothing.
    ASSERT_EQ(zemokar_advance(screen, 100), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_changed(screen, &changed), ZEMOKAR_OK);
    // Width 0 stands for no change. The part reported for the typing before must not be reported
    // again.
    EXPECT_EQ(changed.width, 0);
    EXPECT_EQ(watcher.told.size(), 3u);

    // Keys through the C calls edit the text as well: Backspace takes the last character.
    ASSERT_EQ(zemokar_key_down(screen, ZEMOKAR_KEY_BACKSPACE), ZEMOKAR_OK);
    // Press and release are both queued before the one advance, and together they make one change:
    // the count goes from 3 to 4. The ASSERT on the count comes before back(), which needs a
    // non-empty vector.
    ASSERT_EQ(zemokar_key_up(screen, ZEMOKAR_KEY_BACKSPACE), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_advance(screen, 50), ZEMOKAR_OK);
    ASSERT_EQ(watcher.told.size(), 4u);
    EXPECT_EQ(watcher.told.back().value, "Ad");
}

// Makes a call that is bound to be refused, for its null list, while the outer library call is
// still running. The status goes out through the user pointer, here a plain int.
void fails_inside(void* user, const char*, zemokar_change_kind) {
    int ticked = 0;
    *static_cast<int*>(user) = zemokar_checked(nullptr, "Remember", &ticked);
}

// The message of a failed inner call must not outlive an outer call that succeeds. Two ways into
// the callback are tried: typed text delivered by zemokar_advance, and zemokar_set_text called by
// the program itself.
TEST_F(CFaceLoopTest, ACallbacksFailedCallLeavesNoMessageAfterTheCallThatSucceeds) {
    int inner = 0;
    ASSERT_EQ(zemokar_on_change(list, "NameEdit", &fails_inside, &inner), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_open(list), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_type_text(screen, "a"), ZEMOKAR_OK);
    EXPECT_EQ(zemokar_advance(screen, 50), ZEMOKAR_OK);
    // Shows that the callback ran and its call was refused; without this, an empty message would
    // prove nothing.
    EXPECT_EQ(inner, ZEMOKAR_INVALID_ARGUMENT);
    EXPECT_STREQ(zemokar_last_error(), "");
    EXPECT_EQ(zemokar_set_text(list, "NameEdit", "b"), ZEMOKAR_OK);  // told from the program
    EXPECT_STREQ(zemokar_last_error(), "");
}

TEST_F(CFaceLoopTest, AClickedCheckBoxIsACheckedChangeAndRoundBoxesTellTheirRing) {
    Watcher watcher{list, {}};
    for (const char* object : {"Remember", "Red", "Green"}) {
        ASSERT_EQ(zemokar_on_change(list, object, &record_change, &watcher), ZEMOKAR_OK)
            << object << ": " << zemokar_last_error();
    }
    // The ring is given by object names and their number, and is set before the list is opened.
    const char* ring[] = {"Red", "Green"};
    ASSERT_EQ(zemokar_ring(list, ring, 2), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_open(list), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_advance(screen, 16), ZEMOKAR_OK);
    click(150, 205);
    // Fatal on purpose: told[0] is read next and must exist.
    ASSERT_EQ(watcher.told.size(), 1u);
    EXPECT_EQ(watcher.told[0], (Told{"Remember", ZEMOKAR_CHANGE_CHECKED, "1", "Remember"}));
    int ticked = 0;
    ASSERT_EQ(zemokar_checked(list, "Remember", &ticked), ZEMOKAR_OK);
    EXPECT_EQ(ticked, 1);
    // The program's own change is told too, the changed object acting in its call.
    watcher.told.clear();
    // No advance follows: a change made by the program is told before the call returns, unlike
    // typed text, which waits for the next advance.
    ASSERT_EQ(zemokar_set_checked(list, "Remember", 0), ZEMOKAR_OK);
    EXPECT_EQ(watcher.told,
              (std::vector<Told>{{"Remember", ZEMOKAR_CHANGE_CHECKED, "0", "Remember"}}));
    // A click on Green ticks it and clears Red: both are told.
    watcher.told.clear();
    click(150, 155);
    // A set, because the test does not fix which of the two boxes is told first.
    std::set<std::pair<std::string, std::string>> seen;
    for (const Told& t : watcher.told) {
        EXPECT_EQ(t.kind, ZEMOKAR_CHANGE_CHECKED) << t.object;
        seen.emplace(t.object, t.value);
    }
    EXPECT_EQ(seen, (std::set<std::pair<std::string, std::string>>{{"Green", "1"}, {"Red", "0"}}));
}

// One struct serves two callbacks as their user pointer: accept_five fills in the acting object,
// record_end the ending and the open state. open_at_end keeps its -1 until record_end has asked.
struct Ended {
    zemokar_list* list = nullptr;
    std::string acting;
    std::vector<std::pair<int, int>> endings;  // cancelled, result
    int open_at_end = -1;
};

// The return value chooses the action and *result carries its number. That number comes out again
// as the result record_end is given, so 5 here becomes the pair (0, 5) there.
int accept_five(void* user, int* result) {
    Ended& e = *static_cast<Ended*>(user);
    const char* acting = nullptr;
    if (zemokar_acting(e.list, &acting) == ZEMOKAR_OK) e.acting = acting;
    *result = 5;
    return ZEMOKAR_ACCEPT;
}

void record_end(void* user, int cancelled, int result) {
    Ended& e = *static_cast<Ended*>(user);
    e.endings.emplace_back(cancelled, result);
    // Asked from inside the end call: the test expects 0, so the list must already count as closed
    // when its ending is told.
    zemokar_is_open(e.list, &e.open_at_end);
}

TEST_F(CFaceLoopTest, AnAcceptFromARoutineEndsTheOpenListThroughOnEnd) {
    Ended ended{list, "", {}, -1};
    // The routine is bound by its own name, ok_proc, while zemokar_acting answers with the object
    // that set it off, OkButton.
    ASSERT_EQ(zemokar_bind(list, "ok_proc", &accept_five, &ended), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_on_end(list, &record_end, &ended), ZEMOKAR_OK) << zemokar_last_error();
    ASSERT_EQ(zemokar_open(list), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_advance(screen, 16), ZEMOKAR_OK);
    // How many pixels of the edit box's rows (far from where the pointer goes) are not the
    // screen's face colour.
    const auto drawn_in_edit_rows = [&] {
        // Takes a fresh copy of the frame at each use, so the same lambda serves before and after
        // the list closes. Rows 98 to 113 are counted (16 rows, 10240 pixels) against pixel (5, 5)
        // as the background.
        const std::vector<unsigned char> all = frame();
        return std::count_if(all.begin() + 98 * 640, all.begin() + 114 * 640,
                             [&](unsigned char p) { return p != all[5 * 640 + 5]; });
    };
    EXPECT_GT(drawn_in_edit_rows(), 200);  // the list is drawn
    click(140, 310);
    EXPECT_EQ(ended.acting, "OkButton");
    // Exactly one ending: not cancelled (0), with the 5 from accept_five.
    EXPECT_EQ(ended.endings, (std::vector<std::pair<int, int>>{{0, 5}}));
    EXPECT_EQ(ended.open_at_end, 0);
    int open = -1;
    ASSERT_EQ(zemokar_is_open(list, &open), ZEMOKAR_OK);
    EXPECT_EQ(open, 0);
    EXPECT_EQ(drawn_in_edit_rows(), 0);  // the list is off the screen
    // A closed list takes no input; it opens again, and close() ends it without an ending.
    ASSERT_EQ(zemokar_type_text(screen, "zz"), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_advance(screen, 50), ZEMOKAR_OK);
    const char* text = nullptr;
    ASSERT_EQ(zemokar_text(list, "NameEdit", &text), ZEMOKAR_OK);
    EXPECT_STREQ(text, "");
    ASSERT_EQ(zemokar_open(list), ZEMOKAR_OK);
    // Raising needs an open list; on a closed one it is refused, as the RaiseNotOpen case below
    // shows.
    ASSERT_EQ(zemokar_raise(list), ZEMOKAR_OK) << zemokar_last_error();
    ASSERT_EQ(zemokar_close(list), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_is_open(list, &open), ZEMOKAR_OK);
    EXPECT_EQ(open, 0);
    // Still the one ending from the accept: zemokar_close did not call record_end.
    EXPECT_EQ(ended.endings.size(), 1u);
}

struct Clock {
    zemokar_screen* screen = nullptr;
    std::vector<std::string> fired;
    int every_calls = 0;
    // Filled in by zemokar_every through its out pointer before the clock moves, so that
    // cancels_itself has its own timer's number when it first runs.
    zemokar_timer self = 0;
    int self_calls = 0;
};

void once_fired(void* user) {
    static_cast<Clock*>(user)->fired.push_back("once");
}
void every_fired(void* user) {
    ++static_cast<Clock*>(user)->every_calls;
}
void cancels_itself(void* user) {
    Clock& c = *static_cast<Clock*>(user);
    // Cancels the timer from within its own call, on the second one. With a period of 30 ms that
    // is at 60 ms, and self_calls must stay at 2 however far the clock goes on.
    if (++c.self_calls == 2) zemokar_cancel(c.screen, c.self);
}

TEST_F(CFaceLoopTest, TimersRunOnTheScreensClockAndCancelStopsThem) {
    Clock clock{screen, {}, 0, 0, 0};
    zemokar_timer once = 0, periodic = 0;
    ASSERT_EQ(zemokar_after(screen, 250, &once_fired, &clock, &once), ZEMOKAR_OK)
        << zemokar_last_error();
    ASSERT_EQ(zemokar_every(screen, 100, &every_fired, &clock, &periodic), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_every(screen, 30, &cancels_itself, &clock, &clock.self), ZEMOKAR_OK);
    EXPECT_GT(once, 0);
    EXPECT_NE(once, periodic);
    EXPECT_NE(periodic, clock.self);
    // One millisecond short of the 250 asked for; the advance by 1 that follows has to fire it.
    // This holds the single timer to the exact millisecond.
    ASSERT_EQ(zemokar_advance(screen, 249), ZEMOKAR_OK);
    EXPECT_TRUE(clock.fired.empty());
    ASSERT_EQ(zemokar_advance(screen, 1), ZEMOKAR_OK);
    EXPECT_EQ(clock.fired, std::vector<std::string>{"once"});
    ASSERT_EQ(zemokar_advance(screen, 250), ZEMOKAR_OK);  // 500 ms in all
    // Calls at 100, 200, 300, 400 and 500 ms: the one due exactly at the end of an advance belongs
    // to that advance.
    EXPECT_EQ(clock.every_calls, 5);
    EXPECT_EQ(clock.self_calls, 2);
    ASSERT_EQ(zemokar_cancel(screen, periodic), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_cancel(screen, periodic), ZEMOKAR_OK);  // twice: nothing
    ASSERT_EQ(zemokar_cancel(screen, once), ZEMOKAR_OK);      // ended: nothing
    // Long enough for ten more periodic calls, had the timer still been running.
    ASSERT_EQ(zemokar_advance(screen, 1000), ZEMOKAR_OK);
    EXPECT_EQ(clock.every_calls, 5);
    EXPECT_EQ(clock.fired.size(), 1u);
}

// The same list, input and time on a C++ embedded screen: the C face hands out its very frame,
// palette and changed part.
TEST_F(CFaceLoopTest, TheFramePaletteAndChangedPartAreTheScreensOwn) {
    // A twin of the fixture's screen. Each step below is done on both, in the same order and with
    // the same advances (16 ms, then 50 ms); a step added to one side needs its match on the other
    // or the frames may part.
    auto cpp = zemokar::Screen::open_embedded();
    zemokar::List cpp_list = cpp->load(main_screen(), "main.obl");
    ASSERT_EQ(zemokar_set_scheme(screen, 2), ZEMOKAR_OK);
    cpp->set_scheme(2);
    cpp_list.open();
    ASSERT_EQ(zemokar_open(list), ZEMOKAR_OK);
    cpp->advance(16);
    ASSERT_EQ(zemokar_advance(screen, 16), ZEMOKAR_OK);
    cpp->pointer_move(150, 205);
    ASSERT_EQ(zemokar_pointer_move(screen, 150, 205), ZEMOKAR_OK);
    cpp->type_text("hi");
    ASSERT_EQ(zemokar_type_text(screen, "hi"), ZEMOKAR_OK);
    cpp->advance(50);
    ASSERT_EQ(zemokar_advance(screen, 50), ZEMOKAR_OK);

    const std::vector<unsigned char> pixels = frame();
    EXPECT_EQ(pixels, cpp->frame());
    // Two blank frames would be equal as well. More than two different pixel values show that
    // something was really drawn.
    EXPECT_GT(std::set<unsigned char>(pixels.begin(), pixels.end()).size(), 2u);
    // Ten bytes longer than the palette's 768 and filled with 0xAA, so that a write past the end
    // shows at index 768.
    std::vector<unsigned char> colours(768 + 10, 0xAA);
    ASSERT_EQ(zemokar_palette(screen, colours.data(), colours.size()), ZEMOKAR_OK)
        << zemokar_last_error();
    const std::vector<unsigned char> cpp_colours = cpp->palette();
    // Has to hold before the comparison below, which walks as many bytes of colours as cpp_colours
    // has.
    ASSERT_EQ(cpp_colours.size(), 768u);
    EXPECT_TRUE(std::equal(cpp_colours.begin(), cpp_colours.end(), colours.begin()));
    EXPECT_EQ(colours[768], 0xAA);  // nothing written past the palette
    // The face and the edit box's text are drawn in colours that differ.
    const size_t face = pixels[5 * 640 + 5];
    // A pixel is an index into the palette, three bytes to a colour: pixel value 7 would take
    // bytes 21 to 23.
    std::vector<unsigned char> face_rgb(colours.begin() + face * 3, colours.begin() + face * 3 + 3);
    bool other_colour = false;
    for (int x = 100; x < 300; ++x) {
        const size_t i = pixels[104 * 640 + size_t(x)];
        // Compares the colours, not the indices, because two different indices could hold the same
        // colour. One differing pixel in row 104, columns 100 to 299, is enough.
        other_colour |= !std::equal(face_rgb.begin(), face_rgb.end(), colours.begin() + i * 3);
    }
    EXPECT_TRUE(other_colour);
    zemokar_rect changed{};
    ASSERT_EQ(zemokar_changed(screen, &changed), ZEMOKAR_OK);
    const zemokar::Rect cpp_changed = cpp->changed();
    EXPECT_EQ(
        std::vector<int>({changed.x, changed.y, changed.width, changed.height}),
        std::vector<int>({cpp_changed.x, cpp_changed.y, cpp_changed.width, cpp_changed.height}));
    // Keeps the comparison above from passing on two empty rectangles.
    EXPECT_GT(changed.width, 0);
}

void count_tick(void* user) {
    ++*static_cast<int*>(user);
}

TEST(CFaceLoopScreens, TwoEmbeddedScreensLiveSideBySide) {
    zemokar_screen *first = nullptr, *second = nullptr;
    ASSERT_EQ(zemokar_open_embedded(&first), ZEMOKAR_OK) << zemokar_last_error();
    ASSERT_EQ(zemokar_open_embedded(&second), ZEMOKAR_OK) << zemokar_last_error();
    const std::vector<uint8_t> bytes = main_screen();
    zemokar_list *a = nullptr, *b = nullptr;
    // The lists hold the same bytes under different names, so that a message tells which one it
    // speaks of.
    ASSERT_EQ(zemokar_load(first, bytes.data(), bytes.size(), "first.obl", &a), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_load(second, bytes.data(), bytes.size(), "second.obl", &b), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_set_scheme(second, 3), ZEMOKAR_OK);
    Watcher wa{a, {}}, wb{b, {}};
    ASSERT_EQ(zemokar_on_change(a, "NameEdit", &record_change, &wa), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_on_change(b, "NameEdit", &record_change, &wb), ZEMOKAR_OK);
    int first_ticks = 0, second_ticks = 0;
    zemokar_timer t1 = 0, t2 = 0;
    ASSERT_EQ(zemokar_every(first, 10, &count_tick, &first_ticks, &t1), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_every(second, 25, &count_tick, &second_ticks, &t2), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_open(a), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_open(b), ZEMOKAR_OK);

    // Each screen takes only its own input, on its own clock.
    ASSERT_EQ(zemokar_type_text(first, "ab"), ZEMOKAR_OK);
    // Input is waiting on both screens before either clock moves. Advancing the second alone must
    // then leave the first one's text empty and its ticks at 0.
    ASSERT_EQ(zemokar_type_text(second, "Q"), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_advance(second, 100), ZEMOKAR_OK);
    const char* text = nullptr;
    ASSERT_EQ(zemokar_text(b, "NameEdit", &text), ZEMOKAR_OK);
    EXPECT_STREQ(text, "Q");
    ASSERT_EQ(zemokar_text(a, "NameEdit", &text), ZEMOKAR_OK);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(first_ticks, 0);
    // 100 ms at a period of 25 ms. The first screen's 50 ms at 10 ms give 5 below, and leave this
    // count at 4.
    EXPECT_EQ(second_ticks, 4);
    ASSERT_EQ(zemokar_advance(first, 50), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_text(a, "NameEdit", &text), ZEMOKAR_OK);
    EXPECT_STREQ(text, "ab");
    EXPECT_EQ(first_ticks, 5);
    EXPECT_EQ(second_ticks, 4);
    EXPECT_EQ(wa.told.size(), 2u);
    EXPECT_EQ(wb.told.size(), 1u);

    // Each frame is its own screen's: the schemes differ.
    std::vector<unsigned char> f1(kFrameBytes), f2(kFrameBytes);
    ASSERT_EQ(zemokar_frame(first, f1.data(), f1.size()), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_frame(second, f2.data(), f2.size()), ZEMOKAR_OK);
    // Pixel (5, 5) shows the background. Scheme 3 was set on the second screen alone, so equal
    // values would mean that the setting or the frame was shared.
    EXPECT_NE(f1[5 * 640 + 5], f2[5 * 640 + 5]);

    // The second goes on after the first is closed; the first's list is refused then.
    ASSERT_EQ(zemokar_close_screen(first), ZEMOKAR_OK);
    // The list's handle outlives its screen: calls on it are refused with a message, and it still
    // has to be freed, which succeeds below.
    EXPECT_EQ(zemokar_open(a), ZEMOKAR_ERROR);
    EXPECT_STREQ(zemokar_last_error(), "list 'first.obl': its screen is closed");
    ASSERT_EQ(zemokar_type_text(second, "!"), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_advance(second, 50), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_text(b, "NameEdit", &text), ZEMOKAR_OK);
    EXPECT_STREQ(text, "Q!");
    EXPECT_EQ(zemokar_free_list(a), ZEMOKAR_OK);
    EXPECT_EQ(zemokar_free_list(b), ZEMOKAR_OK);
    EXPECT_EQ(zemokar_close_screen(second), ZEMOKAR_OK);
}

// These two do nothing when called. They stand in where a case needs a valid function, so that
// another argument is the reason for the refusal.
void no_tick(void*) {}
void no_change(void*, const char*, zemokar_change_kind) {}

// Each refusal on the embedded screen and its open list: the call, its status, its message's
// start.
struct LoopCase {
    // Becomes the end of the test's name, so it must be unique in the table and made of characters
    // googletest allows there: letters, digits and underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; what they work on
    // comes in as the fixture's screen and list.
    int (*call)(zemokar_screen*, zemokar_list*);
    int status;
    const char* message;
};
// Without this, googletest would print a failing case as the raw bytes of the struct.
void PrintTo(const LoopCase& c, std::ostream* out) {
    *out << c.name;
}

// The table shows two kinds of refusal. ZEMOKAR_INVALID_ARGUMENT comes with a message that begins
// with the C function's name, for an argument such as a null pointer or a short buffer;
// ZEMOKAR_ERROR comes with one that begins with "zemokar:" or with the list's name. A new case
// should give enough of the message to tell its reason from others.
const LoopCase kLoopCases[] = {
    {"NullScreenOut", [](zemokar_screen*, zemokar_list*) { return zemokar_open_embedded(nullptr); },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_open_embedded: the screen's out pointer is null"},
    {"NullScreen", [](zemokar_screen*, zemokar_list*) { return zemokar_advance(nullptr, 10); },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_advance: the screen is null"},
    {"NegativeAdvance", [](zemokar_screen* s, zemokar_list*) { return zemokar_advance(s, -1); },
     ZEMOKAR_ERROR, "zemokar: advance(): a negative time"},
    {"SmallFrameBuffer",
     [](zemokar_screen* s, zemokar_list*) {
         // One byte short of a frame: 640 * 480 - 1 = 307199, the number the message must quote.
         std::vector<unsigned char> pixels(kFrameBytes - 1);
         return zemokar_frame(s, pixels.data(), pixels.size());
     },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_frame: the pixels hold 307199 bytes, the frame 307200"},
    {"NullFrameBuffer",
     [](zemokar_screen* s, zemokar_list*) { return zemokar_frame(s, nullptr, kFrameBytes); },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_frame: the pixels is null"},
    {"SmallPalette",
     [](zemokar_screen* s, zemokar_list*) {
         // One byte short as well; sizeof gives 767 because this is an array and not a pointer.
         unsigned char colours[767];
         return zemokar_palette(s, colours, sizeof colours);
     },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_palette: the colours hold 767 bytes, the palette 768"},
    {"NullRectangle", [](zemokar_screen* s, zemokar_list*) { return zemokar_changed(s, nullptr); },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_changed: the rectangle's out pointer is null"},
    {"NoSuchButton",
     [](zemokar_screen* s, zemokar_list*) {
         return zemokar_pointer_button(s, zemokar_button(7), 1);
     },
     ZEMOKAR_INVALID_ARGUMENT,
     "zemokar_pointer_button: button 7 is neither ZEMOKAR_BUTTON_LEFT nor "
     "ZEMOKAR_BUTTON_RIGHT"},
    {"NoSuchKey",
     [](zemokar_screen* s, zemokar_list*) { return zemokar_key_down(s, zemokar_key(40)); },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_key_down: key 40 is none of Tab to Alt"},
    {"NullText", [](zemokar_screen* s, zemokar_list*) { return zemokar_type_text(s, nullptr); },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_type_text: the text is null"},
    {"UntypableText",
     [](zemokar_screen* s, zemokar_list*) { return zemokar_type_text(s, "caf\xc3\xa9"); },
     ZEMOKAR_ERROR, "zemokar: type_text(): the character of bytes C3 A9"},
    {"NullTimerCode",
     [](zemokar_screen* s, zemokar_list*) {
         zemokar_timer t = 0;
         return zemokar_after(s, 10, nullptr, nullptr, &t);
     },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_after: the timer's code is null"},
    {"NullTimerOut",
     [](zemokar_screen* s, zemokar_list*) {
         // The period and the code are valid here, which leaves the null out pointer as the
         // reason.
         return zemokar_every(s, 10, &no_tick, nullptr, nullptr);
     },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_every: the timer's out pointer is null"},
    {"TimerOfNoPeriod",
     [](zemokar_screen* s, zemokar_list*) {
         zemokar_timer t = 0;
         return zemokar_every(s, 0, &no_tick, nullptr, &t);
     },
     ZEMOKAR_ERROR, "zemokar: every(): a period of less than 1 ms"},
    {"NullList", [](zemokar_screen*, zemokar_list*) { return zemokar_open(nullptr); },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_open: the list is null"},
    {"NullOpenOut", [](zemokar_screen*, zemokar_list* l) { return zemokar_is_open(l, nullptr); },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_is_open: the out pointer is null"},
    {"RaiseNotOpen", [](zemokar_screen*, zemokar_list* l) { return zemokar_raise(l); },
     ZEMOKAR_ERROR, "list 'main.obl' is not open, so it cannot be raised"},
    {"NullEndCode",
     [](zemokar_screen*, zemokar_list* l) { return zemokar_on_end(l, nullptr, nullptr); },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_on_end: the code is null"},
    {"NullChangeCode",
     [](zemokar_screen*, zemokar_list* l) {
         return zemokar_on_change(l, "NameEdit", nullptr, nullptr);
     },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_on_change: the code is null"},
    {"NullChangeObject",
     [](zemokar_screen*, zemokar_list* l) {
         return zemokar_on_change(l, nullptr, &no_change, nullptr);
     },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_on_change: the object is null"},
    {"ChangeOfAButton",
     [](zemokar_screen*, zemokar_list* l) {
         // OkButton does exist in the list, so the refusal is about the kind of object and not
         // about an unknown name.
         return zemokar_on_change(l, "OkButton", &no_change, nullptr);
     },
     ZEMOKAR_ERROR, "list 'main.obl': "},
    {"NullActingOut", [](zemokar_screen*, zemokar_list* l) { return zemokar_acting(l, nullptr); },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_acting: the object's out pointer is null"},
    {"RunOfAnEmbeddedList",
     [](zemokar_screen*, zemokar_list* l) {
         zemokar_ending e;
         return zemokar_run(l, &e);
     },
     ZEMOKAR_ERROR, "list 'main.obl'"},
};

// Taking SetUp and TearDown from CFaceLoopTest gives each case a screen and list of its own, so
// one refusal cannot affect the next case.
class CFaceLoopErrorTest : public CFaceLoopTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(CFaceLoopErrorTest, ReturnsItsStatusAndMessageAndTheScreenGoesOn) {
    const LoopCase& c = GetParam();
    // The list is loaded but not open at this point. RaiseNotOpen depends on that, so zemokar_open
    // must stay below this call.
    EXPECT_EQ(c.call(screen, list), c.status);
    // rfind from position 0 can match only at the very start, so this asks whether the message
    // begins with c.message.
    EXPECT_EQ(std::string(zemokar_last_error()).rfind(c.message, 0), 0u) << zemokar_last_error();
    // The refusal left the screen working: the list opens and takes typed text.
    ASSERT_EQ(zemokar_open(list), ZEMOKAR_OK) << zemokar_last_error();
    // The successful open must have cleared the refusal's message.
    EXPECT_STREQ(zemokar_last_error(), "");
    ASSERT_EQ(zemokar_type_text(screen, "ok"), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_advance(screen, 50), ZEMOKAR_OK) << zemokar_last_error();
    const char* text = nullptr;
    ASSERT_EQ(zemokar_text(list, "NameEdit", &text), ZEMOKAR_OK);
    EXPECT_STREQ(text, "ok");
}

// Each row becomes a test of its own, named after it, for example the one that ends in
// /NullScreen, and can be run alone by that name.
INSTANTIATE_TEST_SUITE_P(CFaceLoop, CFaceLoopErrorTest, ::testing::ValuesIn(kLoopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CFaceLoopHeadless, TheInputCallsAreRefusedOnTheHeadlessScreen) {
    zemokar_screen* screen = nullptr;
    ASSERT_EQ(zemokar_open_headless(&screen), ZEMOKAR_OK) << zemokar_last_error();
    // Pairs each input call with the name its message must contain: for key_down() the message has
    // to begin "zemokar: key_down() needs an embedded screen".
    const std::vector<std::pair<std::string, int (*)(zemokar_screen*)>> calls = {
        {"pointer_move()", [](zemokar_screen* s) { return zemokar_pointer_move(s, 1, 1); }},
        {"pointer_button()",
         [](zemokar_screen* s) { return zemokar_pointer_button(s, ZEMOKAR_BUTTON_LEFT, 1); }},
        {"key_down()", [](zemokar_screen* s) { return zemokar_key_down(s, ZEMOKAR_KEY_TAB); }},
        {"key_up()", [](zemokar_screen* s) { return zemokar_key_up(s, ZEMOKAR_KEY_SHIFT); }},
        {"type_text()", [](zemokar_screen* s) { return zemokar_type_text(s, "a"); }},
    };
    for (const auto& [what, call] : calls) {
        EXPECT_EQ(call(screen), ZEMOKAR_ERROR) << what;
        EXPECT_EQ(std::string(zemokar_last_error())
                      .rfind("zemokar: " + what +
                                 " needs an embedded "
                                 "screen",
                             0),
                  0u)
            << zemokar_last_error();
    }
    // Advancing the headless screen with an empty script is no error; its frame is read the same.
    EXPECT_EQ(zemokar_advance(screen, 10), ZEMOKAR_OK) << zemokar_last_error();
    std::vector<unsigned char> pixels(kFrameBytes);
    EXPECT_EQ(zemokar_frame(screen, pixels.data(), pixels.size()), ZEMOKAR_OK);
    // No list was loaded on this screen, so there is none to free first.
    EXPECT_EQ(zemokar_close_screen(screen), ZEMOKAR_OK);
}

}  // namespace
