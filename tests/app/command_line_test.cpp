// The designer's command line: the words parsed and answered before any window (a table), and
// the start-up with a file through the headless host: the list on the work area after the
// splash, the dialogs offering its name, a file that cannot be loaded reported in one line; the
// window title through Load, Save, a failed Save and undo.
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/exits.h"
#include "app/splash.h"
#include "designer/file_dialogs.h"
#include "designer/recovery.h"
#include "designer/undo.h"
#include "engine/builders.h"
#include "files/object_list_file.h"
#include "lists/store.h"
#include "platform/system.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/work_folder.h"

namespace {

using app::CommandLine;
using platform::headless::EndOfScript;
using platform::headless::HostTerminated;

// --- The words ------------------------------------------------------------------------------

struct WordsCase {
    const char* name;
    std::vector<std::string_view> words;
    CommandLine::Action action;
    std::string file;
    int status;       // of the answer; -1 for none (the designer runs)
    std::string out;  // the answer's standard output starts with this
    std::string err;  // and its standard error is exactly this
};
void PrintTo(const WordsCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kUsage = "usage: zemokar [FILE.obl]\n";

const WordsCase kWordsCases[] = {
    {"Nothing", {}, CommandLine::Action::Run, "", -1, "", ""},
    {"OneFile", {"screen.obl"}, CommandLine::Action::Run, "screen.obl", -1, "", ""},
    {"DashAloneIsAFile", {"-"}, CommandLine::Action::Run, "-", -1, "", ""},
    {"FileAfterDoubleDash", {"--", "-odd.obl"}, CommandLine::Action::Run, "-odd.obl", -1, "", ""},
    {"Help", {"--help"}, CommandLine::Action::Help, "", 0, kUsage + "\nThe ZEMOKAR designer", ""},
    {"ShortHelp", {"-h"}, CommandLine::Action::Help, "", 0, kUsage, ""},
    {"HelpAfterFile", {"a.obl", "--help"}, CommandLine::Action::Help, "", 0, kUsage, ""},
    {"Version", {"--version"}, CommandLine::Action::Version, "", 0, "zemokar 0.1.0\n", ""},
    {"UnknownOption",
     {"--verbose"},
     CommandLine::Action::Usage,
     "",
     2,
     "",
     "zemokar: unknown option '--verbose'\n" + kUsage},
    {"UnknownShortOption",
     {"a.obl", "-x"},
     CommandLine::Action::Usage,
     "",
     2,
     "",
     "zemokar: unknown option '-x'\n" + kUsage},
    {"TwoFiles",
     {"a.obl", "b.obl"},
     CommandLine::Action::Usage,
     "",
     2,
     "",
     "zemokar: more than one file given\n" + kUsage},
    {"EmptyName",
     {""},
     CommandLine::Action::Usage,
     "",
     2,
     "",
     "zemokar: an empty file name\n" + kUsage},
};

class CommandLineWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(CommandLineWords, ParseAndAnswer) {
    const WordsCase& c = GetParam();
    const CommandLine line = app::parse_command_line(c.words);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.file, c.file);
    const std::optional<app::Answer> answer = app::answer_without_window(line);
    if (c.status < 0) {
        EXPECT_FALSE(answer);
        return;
    }
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status);
    EXPECT_EQ(answer->out.substr(0, c.out.size()), c.out);
    if (c.out.empty()) {
        EXPECT_EQ(answer->out, "");
    }
    EXPECT_EQ(answer->err, c.err);
}

INSTANTIATE_TEST_SUITE_P(App, CommandLineWords, ::testing::ValuesIn(kWordsCases),
                         testing_support::case_name<WordsCase>);

TEST(CommandLineArgv, SkipsTheProgramName) {
    const char* argv[] = {"zemokar", "list.obl"};
    EXPECT_EQ(app::parse_command_line(2, argv).file, "list.obl");
}

// The splash screen's first line and the credit line at exit name the version --version
// prints, the project's one version.
TEST(CommandLineVersion, IsTheVersionOfTheSplashAndTheCreditLine) {
    const std::string_view words[] = {"--version"};
    const std::optional<app::Answer> answer =
        app::answer_without_window(app::parse_command_line(words));
    ASSERT_TRUE(answer);
    ASSERT_TRUE(answer->out.starts_with("zemokar ") && answer->out.ends_with("\n"));
    const std::string version = answer->out.substr(8, answer->out.size() - 9);
    EXPECT_EQ(std::string(app::kSplashLines[0].text), "ZEMOKAR v" + version);
    EXPECT_TRUE(std::string(app::kExitCreditLine).starts_with("ZEMOKAR v" + version + " "))
        << app::kExitCreditLine;
}

// --- Start-up with a file -------------------------------------------------------------------

std::vector<std::string>& reported() {
    static std::vector<std::string> lines;
    return lines;
}
void report(std::string_view line) {
    reported().emplace_back(line);
}

constexpr uint8_t kEnterKey = 0x1C, kEscKey = 0x01, kAltKey = 0x38, kCtrlKey = 0x1D, kZ = 0x2C;
constexpr uint8_t kLoadItem = 0x26, kSaveItem = 0x1F;

// A button at (100,100)-(200,130) under the header "Screen7".
std::vector<uint8_t> one_button_file() {
    const std::vector<uint8_t> button = engine::make_normal_button(
        {{100, 100, 200, 130}, engine::Aktivan | engine::Postoji, 0}, 0, "Start");
    const files::SlotImage slot = designer_testing::slot_image(button, "start", "", "");
    const uint32_t reference = 0x11000064;
    const std::string header = "Screen7";
    return files::build_file_image({reinterpret_cast<const uint8_t*>(header.data()), header.size()},
                                   {&reference, 1}, {&slot, 1});
}

std::string field_text(std::span<const uint8_t> field) {
    std::string text(field.begin(), field.end());
    return text.substr(0, text.find_first_of(std::string(" \0", 2)));
}

class StartWithFile : public testing_support::HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        designer::reset_file_dialogs();
        designer::clear_history();
        reported().clear();
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("zemokar-start-") + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        folder_.enter(name);
    }
    void TearDown() override {
        designer::end_recovery();
        folder_.leave();
        HostTest::TearDown();
    }
    // Runs the program with the file until the script ends (the splash passed with Enter);
    // -1 when it was still running then.
    int run(const std::string& file) {
        try {
            app::run_program({file, &report});
        } catch (const HostTerminated& t) {
            return t.status;
        } catch (const EndOfScript&) {
            return -1;
        }
        return -2;
    }
    void pass_splash() { host().tap(kEnterKey).wait(50); }
    void menu_item(uint8_t item) {
        host().wait(50).tap(kEscKey).wait(50).key_down(kAltKey).tap(item).key_up(kAltKey).wait(50);
    }
    // Work-area pixels (colour 10) outside the pointer's corner.
    static int foreign_pixels(const platform::headless::Frame& f) {
        int other = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (f.at(x, y) != 10 && !(x >= 50 && x < 63 && y >= 75 && y < 95)) ++other;
        return other;
    }

  private:
    testing_support::WorkFolder folder_;
};

TEST_F(StartWithFile, TheListIsOnTheWorkAreaAfterTheSplash) {
    designer_testing::write_file("screen.obl", one_button_file());
    host().keep_all_frames(true);
    pass_splash();
    EXPECT_EQ(run("screen.obl"), -1);
    EXPECT_TRUE(reported().empty());
    // The splash came first, and waited for its key, with the list not yet drawn.
    ASSERT_FALSE(host().frames().empty());
    EXPECT_EQ(host().frames().front().width, 320);
    const auto& f = host().last_frame();
    ASSERT_EQ(f.width, 640);
    ASSERT_EQ(lists::object_count(), 1);
    EXPECT_NE(f.at(150, 115), 10) << "the button is drawn";
    EXPECT_EQ(f.at(300, 300), 10);
    EXPECT_EQ(field_text(designer::current_file_name()), "screen.obl");
    EXPECT_EQ(field_text(designer::current_header_name()), "Screen7");
    EXPECT_EQ(host().window_title(), "ZEMOKAR - screen.obl");
    EXPECT_EQ(host().error_sounds(), 0);
}

TEST_F(StartWithFile, TheLoadDialogOffersTheFile) {
    // Load accepted as offered reads the same file again: the Load dialog held its name.
    designer_testing::write_file("screen.obl", one_button_file());
    pass_splash();
    menu_item(kLoadItem);
    host().tap(kEnterKey).wait(50);
    EXPECT_EQ(run("screen.obl"), -1);
    EXPECT_EQ(host().error_sounds(), 0);
    EXPECT_EQ(lists::object_count(), 1);
    EXPECT_EQ(designer::undo_count(), 0) << "the same list again is no change";
}

TEST_F(StartWithFile, ANameTooLongForTheDialogsIsReachedThroughItsFolder) {
    const std::string folder = "a folder with spaces in its name";
    std::filesystem::create_directory(folder);
    designer_testing::write_file(folder + "/screen.obl", one_button_file());
    const std::string path = std::filesystem::absolute(folder + "/screen.obl").string();
    pass_splash();
    EXPECT_EQ(run(path), -1);
    EXPECT_TRUE(reported().empty());
    EXPECT_EQ(lists::object_count(), 1);
    EXPECT_EQ(field_text(designer::current_file_name()), "screen.obl");
    EXPECT_EQ(std::filesystem::current_path().filename().string(), folder);
}

// A name the file dialogs cannot hold as it is (what a file manager passes on a double-click)
// is opened all the same: the fields show what they can of it, and Save accepted as offered
// writes the list back to that very file (a new file in its place), making no other.
struct AwkwardNameCase {
    const char* name;
    std::string file;
    std::string shown;  // what the Save dialog's field shows
};
void PrintTo(const AwkwardNameCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kLongBase = std::string(70, 'n') + ".obl";
const AwkwardNameCase kAwkwardNames[] = {
    {"Spaces", "my set tings.obl", "my set tings.obl"},
    {"BeyondAscii", "caf\xc3\xa9 \xe2\x82\xac.obl", "caf? ?.obl"},
    {"LongBaseName", kLongBase, kLongBase.substr(0, 62)},
    {"LongNameInAFolder", "sub/" + kLongBase, ("sub/" + kLongBase).substr(0, 62)},
};

class StartWithAwkwardName : public StartWithFile,
                             public ::testing::WithParamInterface<AwkwardNameCase> {};

TEST_P(StartWithAwkwardName, OpensAndSavesBackToIt) {
    const AwkwardNameCase& c = GetParam();
    std::filesystem::create_directory("sub");
    designer_testing::write_file(c.file, one_button_file());
    struct stat before {};
    ASSERT_EQ(::stat(c.file.c_str(), &before), 0);
    pass_splash();
    menu_item(kSaveItem);
    host().tap(kEnterKey).wait(50);  // Save, as offered
    EXPECT_EQ(run(c.file), -1);
    EXPECT_TRUE(reported().empty()) << reported()[0];
    EXPECT_EQ(lists::object_count(), 1);
    EXPECT_EQ(host().error_sounds(), 0);
    const std::span<const uint8_t> field = designer::current_file_name();
    std::string shown(field.begin(), field.end());
    std::replace(shown.begin(), shown.end(), '\0', ' ');
    EXPECT_EQ(shown.substr(0, shown.find_last_not_of(' ') + 1), c.shown);
    EXPECT_EQ(host().window_title(), "ZEMOKAR - " + c.shown);

    struct stat after {};
    ASSERT_EQ(::stat(c.file.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "Save wrote a new file in its place";
    EXPECT_EQ(designer_testing::read_file(c.file), one_button_file());
    size_t entries = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 2u) << "the folder sub and the one file";
}

INSTANTIATE_TEST_SUITE_P(App, StartWithAwkwardName, ::testing::ValuesIn(kAwkwardNames),
                         testing_support::case_name<AwkwardNameCase>);

struct BadFileCase {
    const char* name;
    std::string file;
    std::vector<uint8_t> bytes;  // written under the file's name; none for a missing file
    bool write;
    std::string line;
    bool fifo = false;  // made a FIFO under the file's name
};
void PrintTo(const BadFileCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

const BadFileCase kBadFiles[] = {
    {"Missing",
     "missing.obl",
     {},
     false,
     "missing.obl: cannot be opened: No such file or directory"},
    {"ShorterThanTheHeader", "short.obl", std::vector<uint8_t>(10, ' '), true,
     "short.obl: is 10 bytes long, too short for an object-list file (its header and count "
     "alone take 52)"},
    {"CutInItsSlot", "cut.obl", cut(one_button_file(), 200), true,
     "cut.obl: is 200 bytes long, but its count of 1 object needs 312"},
    {"AFolder", ".", {}, false, ".: cannot be opened: Is a directory"},
    {"AFifo",
     "pipe.obl",
     {},
     false,
     "pipe.obl: cannot be opened: Is a FIFO, not a regular file",
     true},
    {"ADevice",
     "/dev/null",
     {},
     false,
     "/dev/null: cannot be opened: Is a device, not a regular file"},
};

class StartWithBadFile : public StartWithFile, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(StartWithBadFile, ReportsOneLineAndStartsEmpty) {
    const BadFileCase& c = GetParam();
    if (c.write) designer_testing::write_file(c.file, c.bytes);
    if (c.fifo) {
        ASSERT_EQ(::mkfifo(c.file.c_str(), 0600), 0);
    }
    pass_splash();
    EXPECT_EQ(run(c.file), -1);
    ASSERT_EQ(reported().size(), 1u);
    EXPECT_EQ(reported()[0], c.line);
    EXPECT_EQ(lists::object_count(), 0);
    EXPECT_EQ(foreign_pixels(host().last_frame()), 0) << "the empty work area";
    EXPECT_EQ(host().window_title(), "ZEMOKAR");
    EXPECT_EQ(host().error_sounds(), 0) << "the message is the signal";
}

INSTANTIATE_TEST_SUITE_P(App, StartWithBadFile, ::testing::ValuesIn(kBadFiles),
                         testing_support::case_name<BadFileCase>);

// --- The window title -----------------------------------------------------------------------

// One thing done on the work area: a file dialog of the main menu with a name typed and
// accepted, or Ctrl+Z.
struct Action {
    uint8_t item;  // kLoadItem, kSaveItem; 0 for Ctrl+Z
    const char* name;
    bool menu_closes;  // a Load that reads its file closes the menu
};
constexpr Action kSave(const char* name) {
    return {kSaveItem, name, false};
}
constexpr Action kLoad(const char* name, bool reads) {
    return {kLoadItem, name, reads};
}
constexpr Action kUndo = {0, "", true};

struct TitleCase {
    const char* name;
    std::vector<Action> actions;
    std::string title;  // after the last one
};
void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << c.name;
}

// two.obl holds a list; nofolder/ does not exist.
const TitleCase kTitleCases[] = {
    {"AtStart", {}, "ZEMOKAR"},
    {"AfterSave", {kSave("one.obl")}, "ZEMOKAR - one.obl"},
    {"AfterLoad", {kLoad("two.obl", true)}, "ZEMOKAR - two.obl"},
    {"FailedSaveLeavesIt", {kSave("nofolder/x.obl")}, "ZEMOKAR"},
    {"FailedSaveAfterSave", {kSave("one.obl"), kSave("nofolder/x.obl")}, "ZEMOKAR - one.obl"},
    {"FailedLoadLeavesIt", {kSave("one.obl"), kLoad("none.obl", false)}, "ZEMOKAR - one.obl"},
    {"UndoOfTheFirstLoad", {kLoad("two.obl", true), kUndo}, "ZEMOKAR"},
    {"UndoOfALoadAfterSave",
     {kSave("one.obl"), kLoad("two.obl", true), kUndo},
     "ZEMOKAR - one.obl"},
    {"RedoOfTheLoad", {kLoad("two.obl", true), kUndo, {0xFF, "", true}}, "ZEMOKAR - two.obl"},
    // A failed Load or Save changes the name Save offers, not the title; Ctrl+Z and Ctrl+Y
    // afterwards (with nothing to undo or redo) neither.
    {"RedoOfAFailedLoad",
     {kSave("one.obl"), kLoad("none.obl", false), kUndo, {0xFF, "", true}},
     "ZEMOKAR - one.obl"},
    {"RedoOfAFailedSave",
     {kLoad("two.obl", true), kSave("nofolder/x.obl"), kUndo, {0xFF, "", true}},
     "ZEMOKAR - two.obl"},
};

class WindowTitle : public StartWithFile, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(WindowTitle, FollowsTheNameSaveOffers) {
    designer_testing::write_file("two.obl", one_button_file());
    EXPECT_EQ(host().window_title(), "");
    pass_splash();
    for (const Action& a : GetParam().actions) {
        if (a.item == 0 || a.item == 0xFF) {
            // Ctrl+Z undoes, Ctrl+Y redoes.
            host().wait(50).key_down(kCtrlKey).tap(a.item == 0 ? kZ : 0x15).key_up(kCtrlKey);
            host().wait(50);
            continue;
        }
        menu_item(a.item);
        host().tap(0x47, true).key_down(0x2A).tap(0x4F, true).key_up(0x2A).type(a.name);
        host().tap(kEnterKey).wait(50);
        if (!a.menu_closes) host().tap(kEscKey).wait(50);
    }
    EXPECT_EQ(run(""), -1);
    EXPECT_EQ(host().window_title(), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(App, WindowTitle, ::testing::ValuesIn(kTitleCases),
                         testing_support::case_name<TitleCase>);

}  // namespace
