// The whole journey of tests/window/journey.steps played through the headless host: three
// objects made, moved, resized and given a frame, saved, New, loaded, exported, the scheme
// changed and the program left. The saved list and the export must equal the references in
// tests/files/data, which the real-window test compares its own files with; with
// ZEMOKAR_UPDATE_GOLDEN=1 the references are written instead.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/exits.h"
#include "engine/colour_schemes.h"
#include "platform/display.h"
#include "tests/files/files_fixture.h"
#include "tests/support/designer_steps.h"
#include "tests/support/test_support.h"
#include "tests/support/work_folder.h"

namespace {

using platform::headless::HeadlessHost;
using testing_support::kStepMs;
using testing_support::play;

const std::string kDataDir = std::string(ZEMOKAR_GOLDEN_DIR) + "/../files/data";
const std::string kSteps = std::string(ZEMOKAR_GOLDEN_DIR) + "/../window/journey.steps";

class JourneyTest : public testing_support::HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        folder_.enter("zemokar-journey-" + std::to_string(::getpid()));
    }
    void TearDown() override {
        folder_.leave();
        HostTest::TearDown();
    }

    testing_support::WorkFolder folder_;
};

// The file equals the reference in tests/files/data (or, when updating, becomes it).
::testing::AssertionResult matches_reference(const std::string& file,
                                             const std::string& reference) {
    const std::vector<uint8_t> actual = files_testing::read_file(file);
    if (actual.empty()) return ::testing::AssertionFailure() << file << " was not written";
    const std::string path = kDataDir + "/" + reference;
    const char* update = std::getenv("ZEMOKAR_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") files_testing::write_file(path, actual);
    if (files_testing::read_file(path) == actual) return ::testing::AssertionSuccess();
    std::filesystem::create_directories(ZEMOKAR_ACTUAL_DIR);
    const std::string kept = std::string(ZEMOKAR_ACTUAL_DIR) + "/" + reference;
    files_testing::write_file(kept, actual);
    return ::testing::AssertionFailure()
           << file << " differs from " << path << "; actual: " << kept;
}

TEST_F(JourneyTest, TheStepsWriteTheReferenceFilesAndEndWithTheCreditLine) {
    std::ifstream steps(kSteps);
    ASSERT_TRUE(steps) << "cannot read " << kSteps;
    host().set_local_time({24, 12, 2026, 3, 0});
    engine::work_area_colour() = platform::kWorkAreaColourStart;  // as a fresh program has it
    std::string line;
    int number = 0;
    while (std::getline(steps, line)) {
        ++number;
        ASSERT_TRUE(play(host(), line)) << "line " << number << ": " << line;
        host().wait(kStepMs);
    }
    const int status = testing_support::run_program_to_end();
    testing_support::write_actual_png("journey_end");
    EXPECT_EQ(status, 0) << "the program did not end through Alt+x";
    EXPECT_EQ(host().highlighted_console(), app::kExitCreditLine);
    EXPECT_EQ(host().error_sounds(), 0);
    EXPECT_EQ(engine::work_area_colour(), 0xBB) << "the blue scheme was not chosen";
    EXPECT_TRUE(matches_reference("lista1.obl", "journey.obl"));
    EXPECT_TRUE(matches_reference("tmp.asm", "journey.asm"));
}

}  // namespace
