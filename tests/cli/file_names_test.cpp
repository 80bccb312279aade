// zemokar-tool on names that are not plain writable files (the table the file layer's tests use)
// and cut short while it writes: each refusal exits 1 with one line naming the file and changes
// nothing in the folder, "-" is standard output, and a run ended by a signal or stopped by a
// file-size limit leaves no temporary file and the old file as it was.
#include "tests/files/file_names.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/tool_fixture.h"
#include "tests/support/test_support.h"

namespace {

using file_names::NameCase;
using file_names::Snapshot;
using tool_testing::read_file;
using tool_testing::run_tool;
using tool_testing::write_file;

const std::map<std::string, std::string> kReproducible = {{"SOURCE_DATE_EPOCH", "857725500"}};

class ToolFileNamesTest : public tool_testing::ToolFixture,
                          public testing::WithParamInterface<NameCase> {
  protected:
    // The case made afresh beside all.obl; the old list it leads to is the same list.
    file_names::Made start() {
        SetUp();
        write_file("all.obl", tool_testing::every_type_file());
        return GetParam().make(tool_testing::every_type_file());
    }
    // Runs the tool as the unprivileged user where the case asks for it and the test is root.
    tool_testing::ToolRun run_case(const std::vector<std::string>& args) {
        tool_testing::ChildSettings settings;
        if (GetParam().as_nobody && geteuid() == 0) {
            chmod(".", 0777);
            settings.user = file_names::kNobody;
        }
        return run_tool(args, kReproducible, settings);
    }
    // A refusal: status 1, one line on standard error naming the file, nothing on standard
    // output.
    static void expect_refused(const tool_testing::ToolRun& tool, const std::string& name) {
        EXPECT_EQ(tool.status, 1);
        const std::string start = "zemokar-tool: " + name + ": ";
        EXPECT_EQ(tool.err.substr(0, start.size()), start) << tool.err;
        EXPECT_EQ(std::count(tool.err.begin(), tool.err.end(), '\n'), 1) << tool.err;
        EXPECT_EQ(tool.out, "");
    }
};

TEST_P(ToolFileNamesTest, OutputsReplaceOnlyARegularWritableFileOrGoToStandardOutput) {
    const NameCase& c = GetParam();
    const std::vector<std::string> commands[] = {{"export", "all.obl"}, {"render", "all.obl"}};
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command[0]);
        const file_names::Made made = start();
        if (!made.skip.empty()) GTEST_SKIP() << made.skip;
        // What the command writes, taken from its standard output.
        std::vector<std::string> to_standard_output = command;
        to_standard_output.push_back("-");
        const tool_testing::ToolRun reference = run_tool(to_standard_output, kReproducible);
        ASSERT_EQ(reference.status, 0) << reference.err;
        ASSERT_GT(reference.out.size(), 1000u);
        const std::vector<uint8_t> bytes(reference.out.begin(), reference.out.end());

        const Snapshot before = file_names::snapshot();
        std::vector<std::string> args = command;
        args.push_back(made.name);
        const tool_testing::ToolRun tool = run_case(args);
        if (tool.status == 125) GTEST_SKIP() << "cannot become user 65534";
        const Snapshot after = file_names::snapshot();
        if (made.name == "-") {
            EXPECT_EQ(tool.status, 0) << tool.err;
            EXPECT_TRUE(tool.out == reference.out);
            EXPECT_TRUE(after == before);
        } else if (c.writes) {
            EXPECT_EQ(tool.status, 0) << tool.err;
            EXPECT_TRUE(after == file_names::after_write(before, made.written, bytes))
                << "before:\n"
                << file_names::describe(before) << "after:\n"
                << file_names::describe(after);
        } else {
            expect_refused(tool, made.name);
            EXPECT_TRUE(after == before) << "before:\n"
                                         << file_names::describe(before) << "after:\n"
                                         << file_names::describe(after);
        }
    }
}

TEST_P(ToolFileNamesTest, ListsAreTakenOnlyFromRegularFilesWithoutBlocking) {
    const NameCase& c = GetParam();
    file_names::Made made = start();
    if (made.skip == "no character device can be made here") made = {"/dev/null", "", ""};
    if (!made.skip.empty()) GTEST_SKIP() << made.skip;
    const Snapshot before = file_names::snapshot();
    const tool_testing::ToolRun tool = run_case({"info", made.name});
    if (tool.status == 125) GTEST_SKIP() << "cannot become user 65534";
    if (c.reads) {
        EXPECT_EQ(tool.status, 0) << tool.err;
        EXPECT_EQ(tool.out.substr(0, 14), "header\tScreen\n");
    } else {
        expect_refused(tool, made.name);
    }
    EXPECT_TRUE(file_names::snapshot() == before);
}

INSTANTIATE_TEST_SUITE_P(Names, ToolFileNamesTest, testing::ValuesIn(file_names::kNameCases),
                         [](const testing::TestParamInfo<NameCase>& info) {
                             return std::string(info.param.label);
                         });

struct SignalCase {
    const char* name;
    int signal;
    bool named;  // the temporary file is named from the start, as without unnamed files
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

class ToolSignalTest : public tool_testing::ToolFixture,
                       public testing::WithParamInterface<SignalCase> {
  protected:
    void SetUp() override {
        ToolFixture::SetUp();
        write_file("all.obl", tool_testing::every_type_file());
        write_file("out.asm", {'o', 'l', 'd'});
    }
    // True once the tool holds a file of this folder open other than the list it reads (the
    // temporary file, named or not), waiting at most 10 seconds.
    static bool temporary_file_appears(pid_t tool) {
        const std::string folder = std::filesystem::current_path().string() + "/";
        const std::filesystem::path handles = "/proc/" + std::to_string(tool) + "/fd";
        for (int i = 0; i < 2000; ++i) {
            std::error_code error;
            for (const auto& handle : std::filesystem::directory_iterator(handles, error)) {
                const std::string file = std::filesystem::read_symlink(handle, error).string();
                if (file.starts_with(folder) && file != folder + "all.obl") return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // The environment of a tool that writes slowly, with named temporary files where asked.
    static std::map<std::string, std::string> slow_writer(bool named) {
        std::map<std::string, std::string> env = kReproducible;
        env["ZEMOKAR_TOOL_WRITE_PAUSE_US"] = "20000";
        if (named) env["ZEMOKAR_TOOL_NAMED_TEMPORARY"] = "1";
        return env;
    }
};

// The write goes out in pieces of 256 bytes with 20 ms before each (the export is over 2,000
// bytes), so the signal comes while the temporary file is being written. Only a kill of a
// writer with a named temporary file leaves that file; the next export of the same name
// removes it.
TEST_P(ToolSignalTest, ASignalDuringTheWriteLeavesNoTemporaryFileAndTheOldFile) {
    const SignalCase& c = GetParam();
    const pid_t child =
        tool_testing::start_tool({"export", "all.obl", "out.asm"}, slow_writer(c.named));
    ASSERT_GT(child, 0);
    const bool writing = temporary_file_appears(child);
    kill(child, c.signal);
    const tool_testing::ToolRun tool = tool_testing::finish_tool(child);
    ASSERT_TRUE(writing);
    EXPECT_EQ(tool.signal, c.signal);
    EXPECT_EQ(tool.status, -1);
    std::vector<std::string> left = {"all.obl", "out.asm"};
    if (c.named && c.signal == SIGKILL) left.push_back("out.asm.zemokar.tmp");
    EXPECT_EQ(folder_files(), left);
    EXPECT_EQ(read_file("out.asm"), (std::vector<uint8_t>{'o', 'l', 'd'}));

    std::map<std::string, std::string> env = kReproducible;
    if (c.named) env["ZEMOKAR_TOOL_NAMED_TEMPORARY"] = "1";
    const tool_testing::ToolRun again = run_tool({"export", "all.obl", "out.asm"}, env);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(folder_files(), (std::vector<std::string>{"all.obl", "out.asm"}));
    const std::vector<uint8_t> written = read_file("out.asm");
    EXPECT_EQ(std::string(written.begin(), written.end()),
              run_tool({"export", "all.obl", "-"}, kReproducible).out);
}

// clang-format off
const SignalCase kSignalCases[] = {
    {"Terminate",      SIGTERM, false},
    {"Interrupt",      SIGINT,  false},
    {"HangUp",         SIGHUP,  false},
    {"Kill",           SIGKILL, false},
    {"NamedTerminate", SIGTERM, true},
    {"NamedKill",      SIGKILL, true},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Cases, ToolSignalTest, testing::ValuesIn(kSignalCases),
                         testing_support::case_name<SignalCase>);

// Started with SIGHUP ignored, as nohup starts it, the tool is not ended by a hang-up during the
// write: the export is written whole.
TEST_F(ToolSignalTest, AHangUpIgnoredFromTheStartLetsTheWriteFinish) {
    const std::string expected = run_tool({"export", "all.obl", "-"}, kReproducible).out;
    tool_testing::ChildSettings settings;
    settings.ignored_signal = SIGHUP;
    const pid_t child =
        tool_testing::start_tool({"export", "all.obl", "out.asm"}, slow_writer(false), settings);
    ASSERT_GT(child, 0);
    const bool writing = temporary_file_appears(child);
    kill(child, SIGHUP);
    const tool_testing::ToolRun tool = tool_testing::finish_tool(child);
    ASSERT_TRUE(writing);
    EXPECT_EQ(tool.signal, 0);
    EXPECT_EQ(tool.status, 0) << tool.err;
    EXPECT_EQ(folder_files(), (std::vector<std::string>{"all.obl", "out.asm"}));
    const std::vector<uint8_t> written = read_file("out.asm");
    EXPECT_EQ(std::string(written.begin(), written.end()), expected);
}

// Under a file-size limit (ulimit -f) of 1,024 bytes the write fails as on a full disk.
TEST_F(ToolSignalTest, AFileSizeLimitFailsTheWriteAndLeavesNoTemporaryFile) {
    tool_testing::ChildSettings settings;
    settings.file_size_limit = 1024;
    const tool_testing::ToolRun tool =
        run_tool({"export", "all.obl", "out.asm"}, kReproducible, settings);
    EXPECT_EQ(tool.status, 1);
    EXPECT_EQ(tool.err, "zemokar-tool: out.asm: cannot be written: File too large\n");
    EXPECT_EQ(folder_files(), (std::vector<std::string>{"all.obl", "out.asm"}));
    EXPECT_EQ(read_file("out.asm"), (std::vector<uint8_t>{'o', 'l', 'd'}));
}

// A list whose header makes no label exports with a label given.
TEST_F(ToolSignalTest, ABlankHeaderExportsWithAGivenHeader) {
    std::vector<uint8_t> blank = tool_testing::every_type_file();
    std::fill(blank.begin(), blank.begin() + 50, uint8_t(' '));
    write_file("blank.obl", blank);
    const tool_testing::ToolRun given = run_tool({"export", "blank.obl", "-", "--header", "Main"});
    EXPECT_EQ(given.status, 0) << given.err;
    EXPECT_NE(given.out.find("\r\nMain:"), std::string::npos);
    EXPECT_EQ(given.out.find("\r\n:"), std::string::npos);
}

// A file the user may write in a folder the user may not: the line says why it cannot be
// replaced, which the system's "Permission denied" would not.
TEST_F(ToolSignalTest, AFileInAFolderThatMayNotBeWrittenIsRefusedSayingWhy) {
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    std::filesystem::create_directory("closed");
    write_file("closed/out.asm", old);
    chmod("closed/out.asm", 0666);
    chmod("closed", 0555);
    tool_testing::ChildSettings settings;
    if (geteuid() == 0) {
        chmod(".", 0777);
        settings.user = file_names::kNobody;
    }
    const tool_testing::ToolRun tool =
        run_tool({"export", "all.obl", "closed/out.asm"}, kReproducible, settings);
    if (tool.status == 125) GTEST_SKIP() << "cannot become user 65534";
    EXPECT_EQ(tool.status, 1);
    EXPECT_EQ(tool.err,
              "zemokar-tool: closed/out.asm: cannot be written: The folder is not writable, so "
              "the file cannot be replaced safely\n");
    EXPECT_EQ(read_file("closed/out.asm"), old);
}

}  // namespace
