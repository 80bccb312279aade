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
#include "designer/work_area.h"
#include "platform/display.h"
#include "tests/files/files_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/work_folder.h"

namespace {

using platform::headless::HeadlessHost;

const std::string kDataDir = std::string(ZEMOKAR_GOLDEN_DIR) + "/../files/data";
const std::string kSteps = std::string(ZEMOKAR_GOLDEN_DIR) + "/../window/journey.steps";

// Set-1 make codes of the named keys the steps use; extended ones carry the 0xE0 prefix.
struct NamedKey {
    const char* name;
    uint8_t make;
    bool extended;
};
constexpr NamedKey kKeys[] = {
    {"space", 0x39, false}, {"Escape", 0x01, false}, {"Return", 0x1C, false}, {"Tab", 0x0F, false},
    {"Down", 0x50, true},   {"Up", 0x48, true},      {"Left", 0x4B, true},    {"Right", 0x4D, true},
    {"Home", 0x47, true},   {"End", 0x4F, true},
};
constexpr uint8_t kAltMake = 0x38;
// Time between steps, as the window test leaves between its events.
constexpr uint32_t kStepMs = 100;

// Turns one line of the steps into script steps; false for a line it does not know.
bool play(HeadlessHost& host, const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    if (word.empty() || word[0] == '#' || word == "file" || word == "shows") return true;
    if (word == "key") {
        std::string name;
        in >> name;
        for (const NamedKey& k : kKeys) {
            if (name == k.name) {
                host.tap(k.make, k.extended);
                return true;
            }
        }
        return false;
    }
    if (word == "alt") {
        std::string c;
        in >> c;
        host.key_down(kAltMake).type(c).key_up(kAltMake);
        return true;
    }
    if (word == "type") {
        std::string text;
        std::getline(in >> std::ws, text);
        host.type(text);
        return true;
    }
    int x = 0, y = 0, x2 = 0, y2 = 0;
    if (word == "move" && in >> x >> y) {
        host.move(x, y);
        return true;
    }
    if (word == "rclick" && in >> x >> y) {
        host.click(x, y, platform::headless::kRight);
        return true;
    }
    if (word == "drag" && in >> x >> y >> x2 >> y2) {
        // Pressed at the start, four movements to the end, released there.
        host.move(x, y).press();
        for (int i = 1; i <= 4; ++i) host.wait(20).move(x + (x2 - x) * i / 4, y + (y2 - y) * i / 4);
        host.wait(20).release();
        return true;
    }
    return false;
}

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
    designer::work_area_colour() = platform::kWorkAreaColourStart;  // as a fresh program has it
    std::string line;
    int number = 0;
    while (std::getline(steps, line)) {
        ++number;
        ASSERT_TRUE(play(host(), line)) << "line " << number << ": " << line;
        host().wait(kStepMs);
    }
    int status = -1;
    try {
        app::run_program();
    } catch (const platform::headless::HostTerminated& t) {
        status = t.status;
    } catch (const platform::headless::EndOfScript&) {
    }
    testing_support::write_actual_png("journey_end");
    EXPECT_EQ(status, 0) << "the program did not end through Alt+x";
    EXPECT_EQ(host().highlighted_console(), app::kExitCreditLine);
    EXPECT_EQ(host().error_sounds(), 0);
    EXPECT_EQ(designer::work_area_colour(), 0xBB) << "the blue scheme was not chosen";
    EXPECT_TRUE(matches_reference("lista1.obl", "journey.obl"));
    EXPECT_TRUE(matches_reference("tmp.asm", "journey.asm"));
}

}  // namespace
