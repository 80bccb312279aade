// The C face over the headless screen: a list loaded, bound to C callbacks with a user pointer,
// run with scripted input and read back through handles; every refusal's status and message,
// the message kept per thread, and the callbacks' wrong answers.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "tests/library/list_fixtures.h"
#include "zemokar/zemokar_c.h"

namespace {

using namespace library_fixtures;

// Drives the zemokar C functions on a headless screen and checks statuses, messages and the values
// read back. The fixture loads one list per test. A test binds callbacks, queues scripted input on
// the screen, and only then calls zemokar_run, which takes that input and hands each callback the
// user pointer given at binding. Refusals come from a table of calls run by one parameterised
// test, while the last test builds its own screen because its warning handler must be in place
// before the load. Since a successful call empties the last message, checks on a message come
// straight after the failing call.
class CFaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(zemokar_open_headless(&screen), ZEMOKAR_OK) << zemokar_last_error();
        // These bytes are gone when SetUp returns, so the tests also rely on the list not needing
        // them after the load.
        const std::vector<uint8_t> bytes = main_screen();
        ASSERT_EQ(zemokar_load(screen, bytes.data(), bytes.size(), "main.obl", &list), ZEMOKAR_OK)
            << zemokar_last_error();
    }
    void TearDown() override {
        // The list is freed before its screen here; the opposite order is covered by the last test
        // of the file.
        EXPECT_EQ(zemokar_free_list(list), ZEMOKAR_OK);
        EXPECT_EQ(zemokar_close_screen(screen), ZEMOKAR_OK);
    }
    zemokar_screen* screen = nullptr;
    zemokar_list* list = nullptr;
};

// What the Ok routine saw, through the user pointer.
struct Seen {
    // Borrowed from the fixture. A callback receives no list handle, so the one it reads from has
    // to travel in the user data.
    zemokar_list* list = nullptr;
    std::string text;
    // The start values -1 and 99 are ones a successful read cannot give here (a tick is 0 or 1,
    // the rows are 0 to 2), so a read that wrote nothing shows up.
    int green = -1;
    size_t row = 99;
    int calls = 0;
};

int ok_routine(void* user, int* result) {
    Seen& seen = *static_cast<Seen*>(user);
    const char* text = nullptr;
    // On a failed read the pointer may still be null and must not reach the string. Going on
    // leaves calls at 0, which the test then reports.
    if (zemokar_text(seen.list, "NameEdit", &text) != ZEMOKAR_OK) return ZEMOKAR_GO_ON;
    // Copied at once, so the later check does not depend on how long the library's pointer stays
    // valid.
    seen.text = text;
    zemokar_checked(seen.list, "Green", &seen.green);
    zemokar_row(seen.list, "Sizes", &seen.row);
    ++seen.calls;
    *result = 7;
    return ZEMOKAR_ACCEPT;
}

TEST_F(CFaceTest, ARunBoundToCCallbacksEndsWithTheirAnswerAndTheValuesReadBack) {
    const char* rows[] = {"small", "\u2302 medium", "large"};
    ASSERT_EQ(zemokar_set_rows(list, "Sizes", rows, 3), ZEMOKAR_OK) << zemokar_last_error();
    const char* ring[] = {"Red", "Green"};
    ASSERT_EQ(zemokar_ring(list, ring, 2), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_set_default(list, "OkButton"), ZEMOKAR_OK);
    Seen seen;
    seen.list = list;
    ASSERT_EQ(zemokar_bind(list, "ok_proc", &ok_routine, &seen), ZEMOKAR_OK);
    const char* const* unbound = nullptr;
    size_t count = 0;
    ASSERT_EQ(zemokar_unbound(list, &unbound, &count), ZEMOKAR_OK);
    // An assertion that stops the test, because the indexing below needs three names. The array
    // also carries a null after them, at index 3, so C code can walk it without the count.
    ASSERT_EQ(count, 3u);
    EXPECT_STREQ(unbound[0], "colour_proc");
    EXPECT_STREQ(unbound[2], "more_proc");
    EXPECT_EQ(unbound[3], nullptr);

    // Nothing is handled yet: these calls queue steps, and zemokar_run takes them in this order.
    zemokar_script_type(screen, "ada");
    zemokar_script_alt(screen, 'g');
    zemokar_script_wait(screen, 50);
    // The height comes to 113. The 1 * 8 steps over one row of 8 pixels, so the click lands on row
    // 1 counted from 0, the "medium" row that the callback reads.
    zemokar_script_click(screen, 380, 100 + 2 + 1 * 8 + 3);
    zemokar_script_wait(screen, 50);
    zemokar_script_key(screen, ZEMOKAR_KEY_TAB, 0);
    // Enter leads to ok_proc through the default button set above. The ZEMOKAR_ACCEPT answer ends
    // the run before the script is empty, which would be an error.
    zemokar_script_key(screen, ZEMOKAR_KEY_ENTER, 0);
    zemokar_ending ending{-1, -1};
    ASSERT_EQ(zemokar_run(list, &ending), ZEMOKAR_OK) << zemokar_last_error();
    EXPECT_EQ(ending.cancelled, 0);
    EXPECT_EQ(ending.result, 7);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.text, "ada");
    EXPECT_EQ(seen.green, 1);
    EXPECT_EQ(seen.row, 1u);
    int red = -1;
    ASSERT_EQ(zemokar_checked(list, "Red", &red), ZEMOKAR_OK);
    EXPECT_EQ(red, 0);  // the ring made through the C array cleared it

    const char* const* back = nullptr;
    ASSERT_EQ(zemokar_rows(list, "Sizes", &back, &count), ZEMOKAR_OK);
    ASSERT_EQ(count, 3u);
    EXPECT_STREQ(back[1], "\u2302 medium");
    const char* caption = nullptr;
    ASSERT_EQ(zemokar_set_caption(list, "OkButton", "&Go"), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_caption(list, "OkButton", &caption), ZEMOKAR_OK);
    EXPECT_STREQ(caption, "&Go");
    zemokar_scroll_values scroll{};
    ASSERT_EQ(zemokar_set_scroll_range(list, "Volume", 40, 4), ZEMOKAR_OK);
    // Position 40 with range 40 is the upper end and is accepted: the range is inclusive, and the
    // 4 visible units do not lower it.
    ASSERT_EQ(zemokar_set_scroll_position(list, "Volume", 40), ZEMOKAR_OK);
    ASSERT_EQ(zemokar_scroll(list, "Volume", &scroll), ZEMOKAR_OK);
    EXPECT_EQ(scroll.position, 40);
    EXPECT_EQ(scroll.range, 40);
    EXPECT_EQ(scroll.visible, 4);
    // One byte per pixel, 640 * 480 = 307200. The fill value lets the count below tell a written
    // frame from an untouched buffer; it proves that some pixel changed, not that all did.
    std::vector<unsigned char> frame(640 * 480, 0xAA);
    ASSERT_EQ(zemokar_script_frame(screen, frame.data(), frame.size()), ZEMOKAR_OK);
    EXPECT_NE(std::count(frame.begin(), frame.end(), 0xAA), 640 * 480);
    EXPECT_STREQ(zemokar_last_error(), "");
}

int answers_nine(void*, int*) {
    return 9;
}
// A cancelling callback may set a result too, and the run passes it on: the ending reads cancelled
// 1, result 3.
int cancels(void*, int* result) {
    *result = 3;
    return ZEMOKAR_CANCEL;
}

TEST_F(CFaceTest, ACallbackAnsweringNoActionEndsTheRunAsACallbackFailure) {
    ASSERT_EQ(zemokar_bind(list, "ok_proc", &answers_nine, nullptr), ZEMOKAR_OK);
    zemokar_script_alt(screen, 'o');
    zemokar_ending ending{-1, -1};
    EXPECT_EQ(zemokar_run(list, &ending), ZEMOKAR_CALLBACK_FAILED);
    EXPECT_STREQ(zemokar_last_error(),
                 "zemokar_run: routine 'ok_proc' answered 9, none of ZEMOKAR_GO_ON, ZEMOKAR_ACCEPT "
                 "and ZEMOKAR_CANCEL");
    EXPECT_EQ(ending.cancelled, -1);  // nothing written on failure
    // The list runs again afterwards.
    ASSERT_EQ(zemokar_bind(list, "ok_proc", &cancels, nullptr), ZEMOKAR_OK);
    // The failed run used up the first Alt+O, so the second run needs its own. Binding the same
    // name again has replaced the earlier callback.
    zemokar_script_alt(screen, 'o');
    ASSERT_EQ(zemokar_run(list, &ending), ZEMOKAR_OK);
    EXPECT_EQ(ending.cancelled, 1);
    EXPECT_EQ(ending.result, 3);
}

// Each refusal: the call, its status, and its message's start.
struct CCase {
    // Becomes the test's name suffix, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; they get the fixture's
    // handles as arguments.
    int (*call)(zemokar_screen*, zemokar_list*);
    int status;
    const char* message;
};
// GoogleTest finds this overload by argument type and prints the name instead of the struct's raw
// bytes.
void PrintTo(const CCase& c, std::ostream* out) {
    *out << c.name;
}

const CCase kCCases[] = {
    {"UnknownObject",
     [](zemokar_screen*, zemokar_list* l) { return zemokar_set_text(l, "Nobody", "x"); },
     ZEMOKAR_ERROR, "list 'main.obl': no object is named 'Nobody'"},
    {"CharacterWithoutGlyph",
     [](zemokar_screen*, zemokar_list* l) { return zemokar_set_text(l, "NameEdit", "\u263A"); },
     ZEMOKAR_ERROR, "list 'main.obl': edit box 'NameEdit': character 1, U+263A"},
    {"NullObject",
     [](zemokar_screen*, zemokar_list* l) { return zemokar_set_text(l, nullptr, "x"); },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_set_text: the object is null"},
    {"NullList",
     [](zemokar_screen*, zemokar_list*) {
         // A valid out pointer, leaving the null list as the only thing to refuse.
         int ticked = 0;
         return zemokar_checked(nullptr, "Red", &ticked);
     },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_checked: the list is null"},
    {"NullOutPointer",
     [](zemokar_screen*, zemokar_list* l) { return zemokar_text(l, "NameEdit", nullptr); },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_text: the text's out pointer is null"},
    {"NullCode",
     [](zemokar_screen*, zemokar_list* l) { return zemokar_bind(l, "ok_proc", nullptr, nullptr); },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_bind: the routine's code is null"},
    {"NullRowInTheArray",
     [](zemokar_screen*, zemokar_list* l) {
         const char* rows[] = {"a", nullptr};
         return zemokar_set_rows(l, "Sizes", rows, 2);
     },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_set_rows: a row is null"},
    {"SmallFrameBuffer",
     [](zemokar_screen* s, zemokar_list*) {
         unsigned char pixels[16];
         return zemokar_script_frame(s, pixels, sizeof pixels);
     },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_script_frame: the pixels hold 16 bytes, the frame 307200"},
    {"ModifierInAScript",
     [](zemokar_screen* s, zemokar_list*) { return zemokar_script_key(s, ZEMOKAR_KEY_SHIFT, 0); },
     ZEMOKAR_INVALID_ARGUMENT, "zemokar_script_key: key 12 is none of Tab to End"},
    {"NullBytes",
     [](zemokar_screen* s, zemokar_list*) {
         // A separate handle, so the fixture's list is not overwritten and TearDown can still free
         // it.
         zemokar_list* l = nullptr;
         return zemokar_load(s, nullptr, 10, "null.obl", &l);
     },
     ZEMOKAR_ERROR, "null.obl: no bytes (a null pointer) for a size of 10"},
    {"ScriptRunsOut",
     [](zemokar_screen*, zemokar_list* l) {
         zemokar_ending e;
         return zemokar_run(l, &e);
     },
     ZEMOKAR_ERROR, "list 'main.obl': the headless script ran out of input"},
};

class CFaceErrorTest : public CFaceTest, public ::testing::WithParamInterface<CCase> {};

TEST_P(CFaceErrorTest, ReturnsItsStatusAndTheMessageUntilTheNextCall) {
    const CCase& c = GetParam();
    EXPECT_EQ(c.call(screen, list), c.status);
    // rfind from position 0 can match only at the start, so this tests a prefix. It has to precede
    // zemokar_list_name, whose success clears the message.
    EXPECT_EQ(std::string(zemokar_last_error()).rfind(c.message, 0), 0u) << zemokar_last_error();
    const char* name = nullptr;
    ASSERT_EQ(zemokar_list_name(list, &name), ZEMOKAR_OK);
    EXPECT_STREQ(name, "main.obl");
    EXPECT_STREQ(zemokar_last_error(), "");
}

INSTANTIATE_TEST_SUITE_P(CFace, CFaceErrorTest, ::testing::ValuesIn(kCCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CFaceTest, TheMessageIsKeptPerThread) {
    EXPECT_EQ(zemokar_set_scheme(screen, 9), ZEMOKAR_ERROR);
    std::string other;
    // The new thread must first see no message despite the failure on the main one, then makes a
    // call with a null screen, which must not disturb the main thread's message. Joining at once
    // makes reading the captured string safe.
    std::thread([&] {
        other = zemokar_last_error();
        zemokar_set_font(nullptr, 1);
    }).join();
    EXPECT_EQ(other, "");
    EXPECT_STREQ(zemokar_last_error(), "zemokar: colour scheme 9 is not one of 1 to 4");
}

void collect(void* user, const char* line) {
    static_cast<std::vector<std::string>*>(user)->push_back(line);
}

TEST(CFaceScreen, WarningsReachTheCHandlerAndListsOutliveTheirScreen) {
    std::vector<std::string> lines;
    // Set before any screen exists, so the handler belongs to the library as a whole and not to
    // one screen.
    ASSERT_EQ(zemokar_set_warning_handler(&collect, &lines), ZEMOKAR_OK);
    zemokar_screen* screen = nullptr;
    ASSERT_EQ(zemokar_open_headless(&screen), ZEMOKAR_OK);
    const auto button = engine::make_normal_button({{10, 200, 60, 220}, kActive}, 0, "B");
    const std::vector<uint8_t> bytes = file_of({{"S", "", button, "Ascii_F1"}});
    zemokar_list* list = nullptr;
    ASSERT_EQ(zemokar_load(screen, bytes.data(), bytes.size(), "w.obl", &list), ZEMOKAR_OK);
    // Removed as soon as the load has warned, because the handler holds a pointer to a local
    // vector that later tests would outlive.
    ASSERT_EQ(zemokar_set_warning_handler(nullptr, nullptr), ZEMOKAR_OK);
    EXPECT_EQ(lines, (std::vector<std::string>{"zemokar: warning: w.obl: shortcut texts that are "
                                               "no number, their objects get no shortcut: S "
                                               "(Ascii_F1)"}));
    ASSERT_EQ(zemokar_close_screen(screen), ZEMOKAR_OK);
    // The handle stays valid after its screen closes: using it gives an error with a message, and
    // it still has to be freed.
    EXPECT_EQ(zemokar_show(list), ZEMOKAR_ERROR);
    EXPECT_STREQ(zemokar_last_error(), "list 'w.obl': its screen is closed");
    EXPECT_EQ(zemokar_free_list(list), ZEMOKAR_OK);
    EXPECT_STREQ(zemokar_version(), ZEMOKAR_PROJECT_VERSION);
}

}  // namespace
