// Start-up through the headless host: the splash screen as captured, the wait for a key, the
// work area, and both exits (including failed block requests).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/app.h"
#include "app/exits.h"
#include "app/splash.h"
#include "platform/display.h"
#include "platform/system.h"
#include "tests/support/test_support.h"

namespace {

using platform::headless::EndOfScript;
using platform::headless::HostTerminated;

class StartupTest : public testing_support::HostTest {
  protected:
    // Runs the program until the script ends; returns the exit status, or -1 when the program
    // was still running when the input ran out.
    int run() {
        try {
            app::run_program();
        } catch (const HostTerminated& t) {
            return t.status;
        } catch (const EndOfScript&) {
            return -1;
        }
        return -2;
    }
};

constexpr uint8_t kRowColours[8] = {254, 54, 221, 53, 237, 221, 54, 254};

TEST_F(StartupTest, SplashShowsPictureGroundAndShadedLines) {
    EXPECT_EQ(run(), -1);  // waiting for a key when the script ends
    const auto& f = host().last_frame();
    ASSERT_EQ(f.width, 320);
    ASSERT_EQ(f.height, 200);
    EXPECT_EQ(host().mode(), platform::VideoMode::Splash320x200);
    // The ground above the picture and in the free corner below the lettering.
    for (int x = 0; x < 320; ++x) EXPECT_EQ(f.at(x, 0), 10) << x;
    EXPECT_EQ(f.at(0, 199), 10);
    // Picture rows 10 to 77 are the picture bytes unchanged.
    const uint8_t* picture = app::splash_assets().picture();
    for (int y = 0; y < app::kSplashPictureHeight; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(f.at(x, 10 + y), picture[y * 320 + x]) << x << "," << y;
    // Row 78 follows the picture in the ground colour.
    EXPECT_EQ(f.at(5, 78), 10);
    // Every line: within its eight rows a pixel is the ground or that row's colour, and each
    // body row of the first line has lettering.
    for (const app::SplashLine& line : app::kSplashLines) {
        for (int r = 0; r < 8; ++r) {
            for (int x = line.x; x < 320; ++x) {
                uint8_t c = f.at(x, line.y + r);
                ASSERT_TRUE(c == 10 || c == kRowColours[r])
                    << line.text << " row " << r << " x " << x << " colour " << int(c);
            }
        }
    }
    for (int r = 0; r < 7; ++r) {
        int set = 0;
        for (int x = 85; x < 320; ++x) set += f.at(x, 90 + r) == kRowColours[r];
        EXPECT_GT(set, 0) << "row " << r;
    }
    // The fixed palette entries.
    const auto& pal = f.palette;
    struct Entry {
        int index, r, g, b;
    } fixed[] = {{254, 26, 24, 15}, {54, 24, 20, 13},  {221, 28, 24, 15},
                 {53, 31, 26, 17},  {237, 33, 28, 21}, {10, 40, 40, 40}};
    for (const Entry& e : fixed) {
        EXPECT_EQ(pal[e.index * 3], e.r) << e.index;
        EXPECT_EQ(pal[e.index * 3 + 1], e.g) << e.index;
        EXPECT_EQ(pal[e.index * 3 + 2], e.b) << e.index;
    }
    testing_support::write_actual_png("splash");
}

TEST_F(StartupTest, AnyKeyAfterAnyWaitOpensTheWorkArea) {
    host().wait(60000).tap(0x3B);  // function key 1 after a minute
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(host().mode(), platform::VideoMode::Designer640x480);
    const auto& f = host().last_frame();
    ASSERT_EQ(f.width, 640);
    ASSERT_EQ(f.height, 480);
    // Designer palette, and the work area in colour 10 except where the pointer is drawn.
    for (int i = 0; i < 768; ++i) ASSERT_EQ(f.palette[i], platform::kDesignerPalette[i]);
    int other = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (f.at(x, y) != 10) {
                ++other;
                EXPECT_TRUE(x >= 50 && x < 63 && y >= 75 && y < 95) << x << "," << y;
            }
    EXPECT_GT(other, 0);  // the arrow pointer
}

TEST_F(StartupTest, KeyReleaseAloneDoesNotPassTheSplash) {
    host().raw_byte(0x9E).raw_byte(0xE0);  // a break code and a prefix are no key press
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(host().mode(), platform::VideoMode::Splash320x200);
}

// The memory requests of the start-up, in order: list block, slot store, reserve.
struct BlockCase {
    const char* name;
    int request;
};
void PrintTo(const BlockCase& c, std::ostream* out) {
    *out << c.name;
}

class FailedBlockTest : public StartupTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(FailedBlockTest, TakesTheOutOfMemoryExit) {
    host().fail_memory_request(GetParam().request);
    const size_t modes_before = host().modes().size();  // the fixture's own mode set-up
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(host().console(), "Nema dosta memorije!");
    EXPECT_EQ(host().modes().size(), modes_before) << "no display mode was set";
}

INSTANTIATE_TEST_SUITE_P(Startup, FailedBlockTest,
                         ::testing::Values(BlockCase{"ListBlock", 1}, BlockCase{"SlotStore", 2},
                                           BlockCase{"Reserve", 3}),
                         testing_support::case_name<BlockCase>);

TEST_F(StartupTest, FailedEngineBufferTakesTheNormalExit) {
    // Requests: list block, slot store, reserve, pointer save buffer, engine buffer.
    host().fail_memory_request(5);
    host().tap(0x1C);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(host().console(), std::string(app::kExitCreditLine) + "\r\n");
    EXPECT_EQ(host().mode(), platform::VideoMode::Text);
}

TEST_F(StartupTest, FailedPointerBufferStillGivesAWorkingPointer) {
    // Request 4 is the pointer's save buffer, which is not checked: the pointer keeps its own.
    host().fail_memory_request(4);
    host().tap(0x1C).wait(100).move(300, 200).wait(100).move(100, 100).wait(100);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(host().mode(), platform::VideoMode::Designer640x480);
    const auto& f = host().last_frame();
    // Drawn at its last place and gone from the earlier one.
    EXPECT_NE(f.at(101, 102), 10);
    EXPECT_EQ(f.at(301, 202), 10);
}

TEST_F(StartupTest, ClosingTheWindowTakesTheNormalExit) {
    host().tap(0x39).wait(100).close_window();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(host().highlighted_console(), app::kExitCreditLine);
    EXPECT_EQ(host().console(), std::string(app::kExitCreditLine) + "\r\n");
    EXPECT_EQ(host().mode(), platform::VideoMode::Text);
}

TEST_F(StartupTest, ClosingTheWindowDuringTheSplashExitsToo) {
    host().close_window();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(host().console(), std::string(app::kExitCreditLine) + "\r\n");
}

}  // namespace
