// Presenting cadence: at most one present per display interval, the latest frame always shown
// before the program sleeps, a burst of pointer movements folded into one present and one
// wake-up, and button changes kept apart from the movements around them.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/system.h"
#include "tests/support/test_support.h"

namespace {

using platform::headless::EndOfScript;

class PresentingTest : public testing_support::HostTest {
  protected:
    // Runs waits without a time-out, as an idle loop does, until the script ends.
    static void idle_until_script_ends() {
        EXPECT_THROW(for (;;) platform::wait_for_input(platform::kWaitForever), EndOfScript);
    }
    // The column of the pointer's tip in a presented frame: the first pixel of the first
    // colour in row y.
    static int pointer_column(const platform::headless::Frame& f, int y) {
        for (int x = 0; x < f.width; ++x) {
            if (f.at(x, y) == 1) return x;
        }
        return -1;
    }
};

TEST_F(PresentingTest, ABurstOfMovementsBetweenTwoIntervalsGivesOnePresentOfTheLatestFrame) {
    platform::mouse_init();  // the arrow at (50, 75), tip colour 1 on the cleared screen
    host().keep_all_frames(true);
    platform::present_if_changed();  // at 0 us
    // Ten movements 5 to 14 ms after that present, then nothing until a key at 1 s.
    host().wait(5);
    for (int i = 0; i < 10; ++i) host().move(100 + 10 * i, 200).wait(1);
    host().wait(1000).tap(0x1E);
    idle_until_script_ends();

    const auto& at = host().present_times_us();
    ASSERT_EQ(at.size(), 2u);
    // The next present comes one display interval after the first, not later, and shows the
    // pointer where the last movement put it.
    EXPECT_EQ(at[1], uint64_t(host().display_interval_us()));
    EXPECT_EQ(pointer_column(host().frames()[1], 200), 190);
}

TEST_F(PresentingTest, MovementsSpreadOverIntervalsArePresentedOncePerInterval) {
    platform::mouse_init();
    platform::present_if_changed();
    // 1,000 movements a second for 200 ms.
    for (int i = 0; i < 200; ++i) host().wait(1).move(100 + i % 300, 200);
    host().wait(1000).tap(0x1E);
    idle_until_script_ends();

    const auto& at = host().present_times_us();
    ASSERT_GE(at.size(), 2u);
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], uint64_t(host().display_interval_us())) << i;
    }
    // 200 ms at 60 Hz: twelve presents after the first, the last one showing the last movement
    // at most one interval after it.
    EXPECT_EQ(at.size(), 13u);
    EXPECT_LE(at.back(), 200'000u + host().display_interval_us());
    EXPECT_EQ(pointer_column(host().last_frame(), 200), 100 + 199 % 300);
}

TEST_F(PresentingTest, InputTakenInOneBatchStillShowsEachButtonChangeOnItsOwn) {
    platform::mouse_init();
    platform::present_if_changed();  // at 0 us
    host().wait(2).press().wait(3).move(200, 200).wait(3).move(220, 210).wait(1).release();
    host().wait(100).tap(0x1E);
    // What each pass sees: the pointer's column and the left button.
    const platform::MouseState& m = platform::mouse();
    std::vector<std::pair<int, bool>> passes;
    do {
        platform::wait_for_input(platform::kWaitForever);
        passes.emplace_back(m.x, m.left != 0);
    } while (m.left || passes.size() == 1);
    // The movements within the interval come in one batch, but the release at 9 ms is held back
    // from it: one pass sees where the button went up with the button still down, the next
    // sees the release there.
    ASSERT_GE(passes.size(), 3u);
    EXPECT_EQ(passes[passes.size() - 2], std::make_pair(220, true));
    EXPECT_EQ(passes.back(), std::make_pair(220, false));
    EXPECT_EQ(m.y, 210);
    EXPECT_LE(host().now_us(), uint64_t(host().display_interval_us()));
}

TEST_F(PresentingTest, WithoutAnIntervalEveryChangedFrameIsPresented) {
    host().set_display_interval_us(0);
    platform::mouse_init();
    platform::present_if_changed();
    for (int i = 0; i < 10; ++i) host().wait(1).move(100 + i, 200);
    host().wait(10).tap(0x1E);
    idle_until_script_ends();
    EXPECT_EQ(host().presents(), 11);
}

// The platform presents with the rows its writes flagged, and the host takes only those into
// the frame it keeps, as a window host does; a new palette alone is shown too. Flags that follow
// a plain present (a frame from elsewhere) are not believed.
TEST_F(PresentingTest, TheHostTakesOnlyTheFlaggedRowsOfEachPresent) {
    platform::FrameStore& f = platform::frame();
    platform::clear_screen(3);
    platform::present_if_changed();
    f.hline(0, 100, 640, 7);
    f.put(639, 479, 8);
    platform::present_if_changed();
    EXPECT_EQ(host().last_frame().pixels, std::vector<uint8_t>(f.data(), f.data() + 640 * 480));
    platform::PaletteTable grey{};
    grey.fill(20);
    platform::load_palette(grey);
    platform::present_if_changed();
    EXPECT_EQ(host().last_frame().palette, std::vector<uint8_t>(grey.begin(), grey.end()));

    std::vector<uint8_t> other(f.data(), f.data() + 640 * 480);
    const std::vector<uint8_t> no_rows(480, 0);
    other[200 * 640 + 5] = 9;
    host().present_rows(other.data(), 640, 480, grey.data(), no_rows.data());
    EXPECT_EQ(host().last_frame().at(5, 200), 3) << "an unflagged row was taken";
    host().present(other.data(), 640, 480, grey.data());
    other[201 * 640 + 5] = 9;
    host().present_rows(other.data(), 640, 480, grey.data(), no_rows.data());
    EXPECT_EQ(host().last_frame().at(5, 201), 9) << "flags after a plain present were believed";
}

// A long run keeps the times of only the last presents: the oldest go first, the newest stays
// last, and the count of presents still counts them all.
TEST_F(PresentingTest, OnlyTheLatestPresentTimesAreKept) {
    using platform::headless::HeadlessHost;
    constexpr size_t kKept = HeadlessHost::kPresentTimesKept;
    constexpr int kPresents = int(kKept) + 1000;
    std::vector<uint8_t> pixels(640 * 480), palette(768);
    const uint64_t start = host().now_us();
    for (int i = 0; i < kPresents; ++i) {
        host().present(pixels.data(), 640, 480, palette.data());
        host().sleep_until_us(host().now_us() + 3000);  // 3 ms between presents
    }
    const auto& at = host().present_times_us();
    ASSERT_EQ(at.size(), kKept);
    EXPECT_EQ(host().presents(), kPresents);
    // Present i came 3 ms * i after the start: the first kept one is present 1000.
    EXPECT_EQ(at.front(), start + uint64_t(kPresents - int(kKept)) * 3000);
    EXPECT_EQ(at.back(), start + uint64_t(kPresents - 1) * 3000);
    for (size_t i = 1; i < at.size(); ++i) ASSERT_EQ(at[i] - at[i - 1], 3000u) << i;
}

}  // namespace
