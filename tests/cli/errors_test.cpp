// zemokar-tool's failures: a usage error exits with 2 and a bad or unwritable file with 1, each
// with one line on standard error saying what is wrong, and nothing is written in the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/tool_fixture.h"
#include "tests/support/test_support.h"

namespace {

using tool_testing::read_file;
using tool_testing::run_tool;
using tool_testing::write_file;

struct ErrorCase {
    const char* name;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    int status;
    std::string message;               // the whole line on standard error, without its line end
    std::string standard_output = {};  // where standard output goes; empty: collected
};

// Must stay in the namespace of ErrorCase for GoogleTest to find it; a failure is then headed by
// the case's name instead of the whole structure.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case gets the full set of files, though it names one or two of them, so the folder looks
// the same before every run.
class ToolErrorsTest : public tool_testing::ToolFixture,
                       public testing::WithParamInterface<ErrorCase> {
  protected:
    // The bad lists are mostly made from one good list, changed in a single respect, so that each
    // message can have only one cause. A list is 50 header bytes, a two-byte count and 260 bytes
    // for each object: 52 + 11 * 260 = 2912 here.
    void SetUp() override {
        ToolFixture::SetUp();
        std::vector<uint8_t> good = tool_testing::every_type_file();
        write_file("all.obl", good);
        // One byte less than the count calls for, 2911, the smallest shortage there can be.
        write_file("short.obl", std::vector<uint8_t>(good.begin(), good.end() - 1));
        // One byte more, 2913: a list must have exactly the length its count gives, so spare bytes
        // at the end are refused too. The lambda is called on the spot and hands over the longer
        // copy.
        write_file("long.obl", [&] {
            std::vector<uint8_t> longer = good;
            longer.push_back(0);
            return longer;
        }());
        // Stops after the first of the two count bytes, so the count cannot be read and the
        // message has to speak of the length alone.
        write_file("tiny.obl", std::vector<uint8_t>(good.begin(), good.begin() + 51));
        // Count 200, low byte first, with no objects behind it. The length is wrong as well, since
        // 200 objects would need 52,052 bytes; the expected message shows that the limit of 117 is
        // reported first.
        std::vector<uint8_t> crowded(52, ' ');
        crowded[50] = 200;
        crowded[51] = 0;
        write_file("crowded.obl", crowded);
        // One object too many, and long enough to hold it: 52 + 118 * 260 = 30,732 bytes against
        // the largest list's 30,472. The expected message speaks of the length, not of the count
        // of 118.
        std::vector<uint8_t> huge(52 + 118 * 260, 0);
        huge[50] = 118;
        write_file("huge.obl", huge);
        // Serves as a list that is a folder and as an output that is a folder. It starts empty,
        // which the test checks again after the run.
        std::filesystem::create_directory("taken");
        // A second name for all.obl. Comparing the two names as text would not show that the
        // output is the list being read.
        std::filesystem::create_symlink("all.obl", "alias.obl");
        // Only the 50 header bytes become spaces; the count and objects stay good, so the refusal
        // can come only from the name.
        std::vector<uint8_t> blank = good;
        std::fill(blank.begin(), blank.begin() + 50, uint8_t(' '));
        write_file("blank.obl", blank);
        // A single leading space, with the rest of the name kept, must be refused like a blank
        // name.
        std::vector<uint8_t> spaced = good;
        spaced[0] = ' ';
        write_file("spaced.obl", spaced);
    }
};

TEST_P(ToolErrorsTest, FailsWithItsStatusAndOneLineAndWritesNothing) {
    const ErrorCase& c = GetParam();
    const std::vector<std::string> before = folder_files();
    const std::vector<uint8_t> list_before = read_file("all.obl");
    tool_testing::ChildSettings settings;
    settings.standard_output = c.standard_output;
    const tool_testing::ToolRun tool = run_tool(c.args, c.env, settings);
    EXPECT_EQ(tool.status, c.status);
    EXPECT_EQ(tool.err, c.message + "\n");
    EXPECT_EQ(tool.out, "");
    EXPECT_EQ(folder_files(), before);
    EXPECT_EQ(read_file("all.obl"), list_before);
    EXPECT_TRUE(std::filesystem::is_empty("taken"));
}

// These strings and this map are built at start-up in the order they are defined, and kErrorCases
// copies them, so they must stay above the table.
const std::map<std::string, std::string> kNoEnv;
// Ends the usage errors that come before a command is known. The three below name the command's
// own help, and failures with status 1 carry no such hint.
const std::string kSee = " (see 'zemokar-tool --help')";
const std::string kSeeExport = " (see 'zemokar-tool export --help')";
const std::string kSeeRender = " (see 'zemokar-tool render --help')";
const std::string kSeeInfo = " (see 'zemokar-tool info --help')";

// clang-format off
const ErrorCase kErrorCases[] = {
    // Files that cannot be read or are no object-list file.
    {"MissingFile", {"info", "missing.obl"}, kNoEnv, 1,
     "zemokar-tool: missing.obl: cannot be opened: No such file or directory"},
    {"ShortFile", {"export", "short.obl"}, kNoEnv, 1,
     "zemokar-tool: short.obl: is 2911 bytes long, but its count of 11 objects needs 2912"},
    {"LongFile", {"render", "long.obl", "out.png"}, kNoEnv, 1,
     "zemokar-tool: long.obl: is 2913 bytes long, but its count of 11 objects needs 2912"},
    {"NoRoomForTheCount", {"info", "tiny.obl"}, kNoEnv, 1,
     "zemokar-tool: tiny.obl: is 51 bytes long, too short for an object-list file (its header "
     "and count alone take 52)"},
    {"MoreObjectsThanSlots", {"info", "crowded.obl"}, kNoEnv, 1,
     "zemokar-tool: crowded.obl: holds 200 objects, more than the 117 a list can have"},
    {"LongerThanAnyList", {"info", "huge.obl"}, kNoEnv, 1,
     "zemokar-tool: huge.obl: is longer than any object-list file (at most 30472 bytes)"},
    {"FolderAsList", {"info", "taken"}, kNoEnv, 1,
     "zemokar-tool: taken: cannot be opened: Is a directory"},
    // Outputs that cannot be written: the folder and the old file stay as they were.
    {"ExportIntoMissingFolder", {"export", "all.obl", "none/out.asm"}, kNoEnv, 1,
     "zemokar-tool: none/out.asm: cannot be written: No such file or directory"},
    {"ExportOverAFolder", {"export", "all.obl", "taken"}, kNoEnv, 1,
     "zemokar-tool: taken: cannot be written: Is a directory"},
    {"RenderIntoMissingFolder", {"render", "all.obl", "none/out.png"}, kNoEnv, 1,
     "zemokar-tool: none/out.png: cannot be written: No such file or directory"},
    {"RenderOverAFolder", {"render", "all.obl", "taken"}, kNoEnv, 1,
     "zemokar-tool: taken: cannot be written: Is a directory"},
    // Standard output that takes nothing: what was printed does not reach it.
    {"ExportToAFullStandardOutput", {"export", "all.obl", "-"}, kNoEnv, 1,
     "zemokar-tool: standard output: cannot be written: No space left on device", "/dev/full"},
    {"InfoToAFullStandardOutput", {"info", "all.obl"}, kNoEnv, 1,
     "zemokar-tool: standard output: cannot be written: No space left on device", "/dev/full"},
    {"HelpToAFullStandardOutput", {"--help"}, kNoEnv, 1,
     "zemokar-tool: standard output: cannot be written: No space left on device", "/dev/full"},
    {"CommandHelpToAFullStandardOutput", {"render", "--help"}, kNoEnv, 1,
     "zemokar-tool: standard output: cannot be written: No space left on device", "/dev/full"},
    // An output that is the list being read, by its name or through a link.
    {"ExportOverItsOwnList", {"export", "all.obl", "all.obl"}, kNoEnv, 1,
     "zemokar-tool: all.obl: is the list being read; it is not written over"},
    {"RenderOverItsOwnListThroughALink", {"render", "all.obl", "alias.obl"}, kNoEnv, 1,
     "zemokar-tool: alias.obl: is the list being read; it is not written over"},
    // A header that makes no label and no --header.
    {"ExportOfABlankHeader", {"export", "blank.obl", "out.asm"}, kNoEnv, 1,
     "zemokar-tool: blank.obl: its header name is blank or starts with a space, which makes no "
     "label; give one with --header NAME"},
    {"ExportOfAHeaderStartingWithASpace", {"export", "spaced.obl"}, kNoEnv, 1,
     "zemokar-tool: spaced.obl: its header name is blank or starts with a space, which makes no "
     "label; give one with --header NAME"},
    // Usage errors.
    {"NoCommand", {}, kNoEnv, 2, "zemokar-tool: no command given" + kSee},
    {"UnknownCommand", {"show", "all.obl"}, kNoEnv, 2,
     "zemokar-tool: unknown command 'show'" + kSee},
    {"NoList", {"info"}, kNoEnv, 2, "zemokar-tool info: too few arguments" + kSeeInfo},
    {"RenderWithoutOutput", {"render", "all.obl"}, kNoEnv, 2,
     "zemokar-tool render: too few arguments" + kSeeRender},
    {"ExtraArgument", {"export", "all.obl", "a.asm", "b.asm"}, kNoEnv, 2,
     "zemokar-tool export: unexpected argument 'b.asm'" + kSeeExport},
    {"EmptyFileName", {"info", ""}, kNoEnv, 2,
     "zemokar-tool info: a file name is empty" + kSeeInfo},
    {"UnknownOption", {"info", "all.obl", "--scale", "2"}, kNoEnv, 2,
     "zemokar-tool info: unknown option --scale" + kSeeInfo},
    {"OptionWithoutValue", {"render", "all.obl", "out.png", "--scheme"}, kNoEnv, 2,
     "zemokar-tool render: --scheme needs a value" + kSeeRender},
    {"OptionTwice", {"render", "all.obl", "out.png", "--font", "1", "--font=2"}, kNoEnv, 2,
     "zemokar-tool render: --font is given twice" + kSeeRender},
    {"SchemeOutOfRange", {"render", "all.obl", "out.png", "--scheme", "5"}, kNoEnv, 2,
     "zemokar-tool render: --scheme takes a number from 1 to 4, not '5'" + kSeeRender},
    {"FontNotANumber", {"render", "all.obl", "out.png", "--font", "two"}, kNoEnv, 2,
     "zemokar-tool render: --font takes a number from 1 to 4, not 'two'" + kSeeRender},
    {"ScaleZero", {"render", "all.obl", "out.png", "--scale", "0"}, kNoEnv, 2,
     "zemokar-tool render: --scale takes a number from 1 to 8, not '0'" + kSeeRender},
    {"HeaderWithSpace", {"export", "all.obl", "--header", "My list"}, kNoEnv, 2,
     "zemokar-tool export: --header takes a name of 1 to 50 characters without spaces, not "
     "'My list'" + kSeeExport},
    {"HeaderTooLong", {"export", "all.obl", "--header", std::string(51, 'H')}, kNoEnv, 2,
     "zemokar-tool export: --header takes a name of 1 to 50 characters without spaces, not '" +
     std::string(51, 'H') + "'" + kSeeExport},
    {"SourceDateNotANumber", {"export", "all.obl"}, {{"SOURCE_DATE_EPOCH", "yesterday"}}, 2,
     "zemokar-tool export: SOURCE_DATE_EPOCH must be whole seconds since 1970 (0 to "
     "253402300799), not 'yesterday'" + kSeeExport},
    {"SourceDateNegative", {"export", "all.obl"}, {{"SOURCE_DATE_EPOCH", "-1"}}, 2,
     "zemokar-tool export: SOURCE_DATE_EPOCH must be whole seconds since 1970 (0 to "
     "253402300799), not '-1'" + kSeeExport},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Cases, ToolErrorsTest, testing::ValuesIn(kErrorCases),
                         testing_support::case_name<ErrorCase>);

// Writes no files in its set-up, unlike the error fixture, so the folder can be expected to be
// empty at the end.
class ToolHelpTest : public tool_testing::ToolFixture {};

TEST_F(ToolHelpTest, HelpOfTheToolAndOfEachCommandGoesToStandardOutput) {
    struct Case {
        std::vector<std::string> args;
        std::string first_line;
    };
    // Help wins over usage errors: render has no output name and info has an unknown option, yet
    // both succeed. The file x.obl does not exist and must not be missed.
    const Case cases[] = {
        {{"--help"}, "usage: zemokar-tool COMMAND [ARGUMENTS] [OPTIONS]\n"},
        {{"-h"}, "usage: zemokar-tool COMMAND [ARGUMENTS] [OPTIONS]\n"},
        {{"export", "--help"}, "usage: zemokar-tool export LIST.obl [OUT.asm] [--header NAME]\n"},
        {{"render", "x.obl", "-h"},
         "usage: zemokar-tool render LIST.obl OUT.png [--scheme 1-4] [--font 1-4] [--scale N]\n"},
        {{"info", "--help", "--bogus"}, "usage: zemokar-tool info LIST.obl\n"},
    };
    for (const Case& c : cases) {
        const tool_testing::ToolRun tool = run_tool(c.args);
        EXPECT_EQ(tool.status, 0) << c.args[0];
        // If the output is shorter than the expected line, substr gives what there is, so the
        // check fails without throwing.
        EXPECT_EQ(tool.out.substr(0, c.first_line.size()), c.first_line);
        // More than 100 characters must follow the usage line, which asks for a real explanation
        // without fixing its wording.
        EXPECT_GT(tool.out.size(), c.first_line.size() + 100) << c.args[0];
        EXPECT_EQ(tool.err, "");
    }
    EXPECT_TRUE(folder_files().empty());
}

}  // namespace
