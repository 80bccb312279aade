// The input pump, presenting, the millisecond delay on the virtual clock, the splash key wait,
// memory blocks, byte-exact files, and the temporary file a termination signal removes.
#include "platform/system.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "tests/support/test_support.h"

namespace {

using platform::headless::EndOfScript;

class SystemTest : public testing_support::HostTest {};

TEST_F(SystemTest, DelayTakesExactlyItsMillisecondsOnTheVirtualClock) {
    host().wait(10000).tap(0x1E);  // keeps the script alive
    uint64_t start = host().now_ms();
    platform::delay_ms(0);
    EXPECT_EQ(host().now_ms(), start);
    platform::delay_ms(205);
    EXPECT_EQ(host().now_ms(), start + 205);
    platform::delay_ms(5);
    EXPECT_EQ(host().now_ms(), start + 210);
}

TEST_F(SystemTest, PresentingDoesNotStretchADelay) {
    host().wait(10000).tap(0x1E);
    host().set_present_cost_ms(4);
    for (uint16_t ms : {205, 25, 5}) {
        platform::frame().put(0, 0, uint8_t(ms));  // something to present before each wait
        uint64_t start = host().now_ms();
        platform::delay_ms(ms);
        EXPECT_EQ(host().now_ms() - start, ms) << ms;
    }
}

TEST_F(SystemTest, InputArrivingDuringADelayReachesTheHandlers) {
    platform::keyboard_install();
    host().wait(50).tap(0x1E).wait(1000).tap(0x1E);
    platform::delay_ms(100);
    EXPECT_EQ(host().now_ms(), 100u);
    EXPECT_EQ(platform::get_key(), 0x0061);
    EXPECT_EQ(platform::get_key(), 0);
}

TEST_F(SystemTest, WaitPresentsOnlyAChangedFrame) {
    host().wait(1000).tap(0x1E).wait(1000).tap(0x1E).wait(1000).tap(0x1E);
    platform::frame().put(1, 1, 5);
    int before = host().presents();
    platform::wait_for_input(2000);
    EXPECT_EQ(host().presents(), before + 1);
    platform::wait_for_input(2000);  // nothing drawn since
    EXPECT_EQ(host().presents(), before + 1);
    platform::frame().put(2, 2, 5);
    platform::wait_for_input(2000);
    EXPECT_EQ(host().presents(), before + 2);
    EXPECT_EQ(host().last_frame().at(2, 2), 5);
}

TEST_F(SystemTest, PollingPresentsContinuousDrawingAtMostOncePerDisplayInterval) {
    host().wait(100).tap(0x1E);
    platform::present_if_changed();
    int before = host().presents();
    for (int i = 0; i < 40; ++i) {  // each poll lets one virtual millisecond pass
        platform::frame().put(i, 0, uint8_t(i));
        platform::poll_input();
    }
    // 40 ms of drawing at 60 Hz: the presents at 17 and 34 ms, the frame since then still waits.
    EXPECT_EQ(host().presents() - before, 2);
    EXPECT_TRUE(platform::frame().changed());
}

TEST_F(SystemTest, ARunOutScriptEndsTheRunAfterOneLastTimedWait) {
    // The first timed wait past the script's end runs out, so a frame waiting for its present
    // is still shown; the next wait ends the run, as does at once a wait without a time-out.
    platform::wait_for_input(1000);
    EXPECT_EQ(host().now_ms(), 1000u);
    EXPECT_THROW(platform::wait_for_input(1000), EndOfScript);
    EXPECT_THROW(platform::wait_for_input(platform::kWaitForever), EndOfScript);
}

TEST_F(SystemTest, AWaitWithoutTimeOutSleepsUntilInput) {
    platform::keyboard_install();
    host().wait(12345).tap(0x1E);
    platform::wait_for_input(platform::kWaitForever);  // the make
    EXPECT_EQ(host().now_us(), 12'345'000u);
    platform::wait_for_input(platform::kWaitForever);  // the break, at the same time
    EXPECT_EQ(host().now_us(), 12'345'000u);
    EXPECT_EQ(platform::get_key(), 0x0061);
}

TEST_F(SystemTest, DeadlineDelayEndsExactlyAtItsMicrosecond) {
    host().wait(10000).tap(0x1E);
    host().set_present_cost_ms(3);
    struct Step {
        uint64_t us;
        bool draw;  // something to present on the way, which costs 3 ms of the step
    };
    const uint64_t start = host().now_us();
    for (Step step :
         {Step{205'000, true}, Step{1'500, false}, Step{20'000, true}, Step{333, false}}) {
        if (step.draw) platform::frame().put(0, 0, uint8_t(step.us));
        const uint64_t due = host().now_us() + step.us;
        platform::delay_until_us(due);
        EXPECT_EQ(host().now_us(), due) << step.us;
    }
    EXPECT_EQ(host().now_us() - start, 226'833u);
    EXPECT_EQ(host().presents(), 2);
    platform::delay_until_us(start);  // a deadline already past returns at once
    EXPECT_EQ(host().now_us() - start, 226'833u);
}

TEST_F(SystemTest, KeyWaitEndsWithTheReleaseOfTheFirstKeyPressed) {
    // A break code and a prefix alone do not start it; the extended make after them does, and
    // its release ends it: another key meanwhile does not, so no release is left over to make
    // a key event once the keyboard handler is installed.
    host().raw_byte(0x9E).wait(10).raw_byte(0xE0).wait(10).raw_byte(0x48).wait(10).tap(0x1E);
    host().wait(10).raw_byte(0xE0).raw_byte(0xC8).wait(10).tap(0x1F);
    platform::wait_for_key();
    EXPECT_EQ(host().now_ms(), 40u);
}

TEST_F(SystemTest, MemoryBlocksAreZeroedAndAFailureIsReported) {
    uint8_t* block = platform::obtain_memory(312);
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 312 * 16; ++i) ASSERT_EQ(block[i], 0);
    host().fail_memory_request(2);
    EXPECT_EQ(platform::obtain_memory(1), nullptr);
    EXPECT_NE(platform::obtain_memory(1), nullptr);
}

TEST_F(SystemTest, FilesAreByteExact) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "zemokar_system_test";
    std::filesystem::create_directories(dir);
    std::string name = (dir / "bytes.bin").string();
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(uint8_t(i));
    bytes.insert(bytes.end(), {'\r', '\n', 0x1A, '\n', 0});
    platform::Host& h = platform::host();
    platform::FileHandle out = h.file_create(name);
    ASSERT_GE(out, 0);
    EXPECT_EQ(h.file_write(out, bytes.data(), bytes.size()), bytes.size());
    EXPECT_TRUE(h.file_close(out));
    EXPECT_EQ(std::filesystem::file_size(name), bytes.size());
    platform::FileHandle in = h.file_open_read(name);
    ASSERT_GE(in, 0);
    std::vector<uint8_t> back(bytes.size() + 10, 0xEE);
    EXPECT_EQ(h.file_read(in, back.data(), back.size()), bytes.size());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), back.begin()));
    h.file_close(in);
    // Creating again truncates.
    out = h.file_create(name);
    h.file_close(out);
    EXPECT_EQ(std::filesystem::file_size(name), 0u);
    EXPECT_LT(h.file_open_read((dir / "missing.bin").string()), 0);
    std::filesystem::remove_all(dir);
}

struct SignalCase {
    const char* name;
    int signal;
    bool renamed;  // the temporary file was renamed to its final name before the signal
    // The signal was ignored when the process started (nohup, a background job of a script): it
    // stays ignored, the process goes on and its file is still being written.
    bool ignored = false;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

class TemporaryFileSignalTest : public testing_support::HostTest,
                                public testing::WithParamInterface<SignalCase> {};

// In a child process with the handlers installed, as the designer and the tool start: a
// temporary file is made and written, perhaps renamed, then the signal comes. The child ends by
// that signal; the temporary file is gone, a renamed file stays. A signal ignored before the
// handlers were installed ends nothing and removes nothing.
TEST_P(TemporaryFileSignalTest, TheSignalRemovesOnlyTheTemporaryFileBeingWritten) {
    const SignalCase& c = GetParam();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("zemokar_signal_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string temporary = (dir / "list.obl.tmp").string();
    const std::string final_name = (dir / "list.obl").string();
    const pid_t child = fork();
    if (child == 0) {
        // As the case starts it, whatever this test process was started with.
        signal(c.signal, c.ignored ? SIG_IGN : SIG_DFL);
        platform::remove_temporary_file_on_signals();
        platform::Host& h = platform::host();
        const platform::FileHandle out = h.file_create_new(temporary);
        const uint8_t bytes[] = {1, 2, 3};
        if (out < 0 || h.file_write(out, bytes, 3) != 3 || !h.file_close(out)) _exit(2);
        if (c.renamed && !h.file_rename(temporary, final_name)) _exit(3);
        raise(c.signal);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.ignored) {
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 4);  // went on past the signal
        EXPECT_TRUE(std::filesystem::exists(temporary));
    } else {
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), c.signal);
        EXPECT_FALSE(std::filesystem::exists(temporary));
    }
    EXPECT_EQ(std::filesystem::exists(final_name), c.renamed);
    std::filesystem::remove_all(dir);
}

const SignalCase kSignalCases[] = {
    {"InterruptWhileWriting", SIGINT, false},
    {"TerminateWhileWriting", SIGTERM, false},
    {"HangUpWhileWriting", SIGHUP, false},
    {"TerminateAfterTheRename", SIGTERM, true},
    {"HangUpIgnoredAsUnderNohup", SIGHUP, false, true},
    {"InterruptIgnoredAsInABackgroundJob", SIGINT, false, true},
    {"TerminateIgnored", SIGTERM, false, true},
};
INSTANTIATE_TEST_SUITE_P(Signals, TemporaryFileSignalTest, testing::ValuesIn(kSignalCases),
                         testing_support::case_name<SignalCase>);

// Beyond a file-size limit the write comes back short and the process goes on.
TEST_F(SystemTest, AFileSizeLimitShortensTheWriteInsteadOfEndingTheProcess) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zemokar_limit_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string name = (dir / "big.tmp").string();
    const pid_t child = fork();
    if (child == 0) {
        platform::remove_temporary_file_on_signals();
        const rlimit limit = {10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        platform::Host& h = platform::host();
        const platform::FileHandle out = h.file_create_new(name);
        const std::vector<uint8_t> bytes(100, 7);
        const size_t written = h.file_write(out, bytes.data(), bytes.size());
        h.file_close(out);
        _exit(written == 10 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
