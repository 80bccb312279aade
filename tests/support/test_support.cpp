// Shared test helpers.
#include "tests/support/test_support.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/colours.h"
#include "platform/display.h"
#include "platform/headless/png.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/system.h"
#include "platform/text.h"

namespace testing_support {

namespace {
// Each test keeps its state files (the recovery file) in a folder of its own, never in the real
// home: a folder left by one test is never offered to another.
std::string g_state_home;
}  // namespace

// Runs before each test of the fixture. The new host is attached before reset_platform_state, so
// the reset's display mode, palette and cleared screen are made with this test's host in place.
void HostTest::SetUp() {
    // The name outlives TearDown, so this usually finds the folder already gone, which remove_all
    // accepts without an error.
    if (!g_state_home.empty()) std::filesystem::remove_all(g_state_home);
    static int tests = 0;
    // The process id keeps test programs running at the same time apart, and the counter separates
    // tests within one process: the first test of process 4242 gets zemokar-state-4242-1. Only the
    // name is made here, not the folder.
    g_state_home = (std::filesystem::temp_directory_path() /
                    ("zemokar-state-" + std::to_string(::getpid()) + "-" + std::to_string(++tests)))
                       .string();
    setenv("XDG_STATE_HOME", g_state_home.c_str(), 1);
    host_ = std::make_unique<platform::headless::HeadlessHost>();
    // The platform gets a plain pointer; host_ keeps ownership.
    platform::attach_host(host_.get());
    reset_platform_state();
}

void HostTest::TearDown() {
    // Detached while host_ is still alive, because the host is destroyed only later, with the
    // fixture.
    platform::attach_host(nullptr);
    std::filesystem::remove_all(g_state_home);
}

void HostTest::present() {
    platform::present_if_changed();
}

std::string write_actual_png(const std::string& name) {
    std::filesystem::create_directories(ZEMOKAR_ACTUAL_DIR);
    std::string path = std::string(ZEMOKAR_ACTUAL_DIR) + "/" + name + ".png";
    const platform::FrameStore& f = platform::frame();
    platform::headless::write_indexed_png(path, f.data(), f.width(), f.height(),
                                          platform::palette().data());
    return path;
}

::testing::AssertionResult matches_golden(const std::string& name) {
    const platform::FrameStore& f = platform::frame();
    std::string golden = std::string(ZEMOKAR_GOLDEN_DIR) + "/" + name + ".png";
    const char* update = std::getenv("ZEMOKAR_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites. This comes before the golden is read, so it can also
    // create one that does not exist yet.
    if (update && std::string(update) == "1") {
        platform::headless::write_indexed_png(golden, f.data(), f.width(), f.height(),
                                              platform::palette().data());
        return ::testing::AssertionSuccess() << "golden rewritten";
    }
    // The golden's palette is read but not compared: only differing indices count.
    std::vector<uint8_t> pixels, palette;
    int width = 0, height = 0;
    if (!platform::headless::read_indexed_png(golden, pixels, width, height, palette)) {
        std::string actual = write_actual_png(name);
        return ::testing::AssertionFailure() << "no golden " << golden << "; actual: " << actual;
    }
    // Must precede the pixel loop, which uses the golden's positions to index the frame's data.
    if (width != f.width() || height != f.height()) {
        std::string actual = write_actual_png(name);
        return ::testing::AssertionFailure()
               << "golden is " << width << "x" << height << ", frame is " << f.width() << "x"
               << f.height() << "; actual: " << actual;
    }
    size_t differing = 0;
    std::vector<uint8_t> diff(pixels.size(), 0);
    int first_x = -1, first_y = -1;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] != f.data()[i]) {
            // The old count is tested, so only the first difference sets the position: at width
            // 640, i = 1285 gives (5, 2).
            if (differing++ == 0) {
                first_x = int(i % size_t(width));
                first_y = int(i / size_t(width));
            }
            diff[i] = 254;
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    std::string actual = write_actual_png(name);
    std::string diff_path = std::string(ZEMOKAR_ACTUAL_DIR) + "/" + name + ".diff.png";
    // Drawn with the fixed designer palette, whatever palette the test has loaded.
    platform::headless::write_indexed_png(diff_path, diff.data(), width, height,
                                          platform::kDesignerPalette.data());
    return ::testing::AssertionFailure()
           << differing << " pixels differ from " << golden << ", first at (" << first_x << ", "
           << first_y << "); actual: " << actual << ", diff: " << diff_path;
}

// "don't stop & go" gives "DontStopGo", and "3d view" gives "3dView", since a leading digit uses
// up the word start.
std::string name_of_text(const char* text) {
    std::string name;
    bool word_start = true;
    for (const char* p = text; *p; ++p) {
        // std::isalnum is undefined for negative values, which a plain char may hold.
        const unsigned char ch = static_cast<unsigned char>(*p);
        if (std::isalnum(ch)) {
            name += word_start ? char(std::toupper(ch)) : char(ch);
            word_start = false;
        } else if (ch != '\'' && ch != '&') {
            word_start = true;
        }
    }
    return name;
}

}  // namespace testing_support
