// The press-button repeat clock on the headless host's virtual clock: the calls come at the
// schedule's times however long presenting takes, and an action slower than its pause delays
// only the call after it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/builders.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "platform/display.h"
#include "platform/timing.h"
#include "tests/engine/engine_fixture.h"

namespace {

using namespace engine;

constexpr uint16_t kPressButton = CrniOkvir | Aktivan | Postoji;
constexpr uint8_t kScanEsc = 0x01;

class PressRepeatTest : public engine_testing::DialogFixture {
  protected:
    // A press button at (100,100)-(180,120) pressed at 100 ms, released at 100 + release_ms,
    // with the given repeat action; Esc ends the dialog through a Cancel button afterwards.
    // Returns the repeat and action times relative to the press.
    void hold(Ref repeat_action, uint64_t release_ms) {
        button_ = add(
            make_normal_button({{100, 100, 180, 120}, kPressButton, proc_}, repeat_action, "+"));
        Ref cancel = add(make_normal_button(
            {{300, 100, 380, 120}, CrniOkvir | Aktivan | Postoji | OneClick, cancel_, 0x0007},
            no_action(), "Cancel"));
        Ref l = list({button_, cancel});
        set_focus_object(cancel);
        set_default_object(cancel);
        draw_list(l);
        host().move(140, 110).wait(100).press().wait(uint32_t(release_ms)).release();
        host().wait(100).tap(kScanEsc);
        EXPECT_TRUE(run_dialog(l));
    }
    std::vector<uint64_t> relative(Kind kind) const {
        std::vector<uint64_t> out;
        for (uint64_t t : times(button_, kind)) out.push_back(t - 100);
        return out;
    }

    static ActionResult on_cancel(Record) { return ActionResult::EndCancelled; }
    // A repeat action that draws (so every pause has a frame to present) and logs its call.
    static ActionResult drawing_repeat(Record self) {
        log_call(self, Kind::Repeat);
        platform::frame().put(0, 0, uint8_t(platform::frame().get(0, 0) + 1));
        return ActionResult::Continue;
    }
    // A repeat action that takes 30 ms.
    static ActionResult slow_repeat(Record self) {
        log_call(self, Kind::Repeat);
        platform::delay_ms(30);
        return ActionResult::Continue;
    }

    Ref button_ = 0;
    const Ref cancel_ = register_action(&on_cancel);
};

// 0, 205, 390, ... 1150 (the pause falls by 20 ms from 205 to 5), then every 5 ms, before until.
std::vector<uint64_t> schedule(uint64_t until) {
    std::vector<uint64_t> out;
    uint64_t t = 0, pause = 205;
    while (t < until) {
        out.push_back(t);
        t += pause;
        if (pause >= 21) pause -= 20;
    }
    return out;
}

TEST_F(PressRepeatTest, HeldThreeSecondsEveryCallIsOnTheScheduleWhilePresentsTakeTime) {
    host().set_present_cost_ms(3);
    hold(register_action(&drawing_repeat), 3000);
    const std::vector<uint64_t> want = schedule(3000);
    ASSERT_EQ(want.size(), 380u);
    EXPECT_EQ(relative(Kind::Repeat), want);
    EXPECT_EQ(relative(Kind::Proc), std::vector<uint64_t>{3000});
    EXPECT_GT(host().presents(), 100);  // the presents really happened inside the pauses
}

// A present dearer than the 5 ms pauses still reaches the screen: a frame is put off for the
// deadlines for at most one interval, and the call after such a present comes late once,
// the schedule going on from its own times.
TEST_F(PressRepeatTest, PresentsDearerThanThePausesStillReachTheScreen) {
    host().set_present_cost_ms(8);
    host().keep_all_frames(true);
    hold(register_action(&drawing_repeat), 3000);
    const std::vector<uint64_t> want = schedule(3000);
    const std::vector<uint64_t> got = relative(Kind::Repeat);
    ASSERT_EQ(got.size(), want.size());
    size_t late = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_GE(got[i], want[i]) << i;
        ASSERT_LE(got[i], want[i] + 8) << i;
        if (got[i] != want[i]) ++late;
    }
    EXPECT_GT(late, 0u);
    EXPECT_LT(late, got.size() / 2);
    // While every pause is 5 ms (from 1150 ms on), no two presents are further apart than the
    // interval after a present, the interval a frame may be put off, a pause and the cost.
    const uint64_t gap_limit = 2 * host().display_interval_us() + 5000 + 8000;
    const auto& at = host().present_times_us();
    uint64_t last = 0;
    size_t during = 0;
    for (uint64_t t : at) {
        if (t < (100 + 1150) * 1000 || t > (100 + 3000) * 1000) continue;
        if (last != 0) {
            EXPECT_LE(t - last, gap_limit) << t;
        }
        last = t;
        ++during;
    }
    EXPECT_GE(during, (3000 - 1150) * 1000 / gap_limit);
}

TEST_F(PressRepeatTest, AnActionSlowerThanItsPauseDelaysOnlyTheCallAfterIt) {
    hold(register_action(&slow_repeat), 1200);
    // On the schedule while the pauses are longer than the 30 ms action; from then on each call
    // follows the end of the one before, with no burst to catch up.
    EXPECT_EQ(relative(Kind::Repeat), (std::vector<uint64_t>{0, 205, 390, 555, 700, 825, 930, 1015,
                                                             1080, 1125, 1155, 1185}));
    // Released at 1200 during the call at 1185: the action follows that call's end.
    EXPECT_EQ(relative(Kind::Proc), std::vector<uint64_t>{1215});
}

}  // namespace
