// The press-button repeat schedule on the real clock, through the SDL host in a real window (run
// under a virtual X server): a press pushed into SDL's queue over a press button, held for 3 s,
// then released by the repeat action itself. Prints the largest deviation of a call from the
// schedule (0, 205, 390, ... 1150, then every 5 ms from the first call) and the call count
// against the schedule's.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/builders.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/refs.h"
#include "platform/colours.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/sdl/sdl_host.h"
#include "platform/system.h"
#include "platform/timing.h"

namespace {

constexpr uint64_t kHoldUs = 3'000'000;
std::vector<uint64_t> g_calls;
bool g_released = false;

void push_button_event(bool pressed, int x, int y) {
    SDL_Event e{};
    e.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// Window pixel of a frame pixel: the window is 1280 x 960 at scale 2 on a 1920 x 1080 screen.
constexpr int kScale = 2;
constexpr int kButtonX = 140 * kScale + 1, kButtonY = 110 * kScale + 1;

engine::ActionResult on_repeat(engine::Record) {
    const uint64_t now = platform::now_us();
    g_calls.push_back(now);
    if (!g_released && now - g_calls.front() >= kHoldUs) {
        g_released = true;
        push_button_event(false, kButtonX, kButtonY);
    }
    return engine::ActionResult::Continue;
}
engine::ActionResult on_release(engine::Record) {
    return engine::ActionResult::EndAccepted;
}

}  // namespace

int main() {
    static platform::sdl::SdlHost host;
    platform::attach_host(&host);
    platform::keyboard_install();
    platform::set_display_mode();
    platform::load_palette();
    platform::mouse_init();
    engine::reset_engine();
    if (engine::allocate_engine_buffer()) return 1;
    engine::set_colour_scheme(40, 1, 15, 7, 11);

    engine::Arena arena(engine::kSegmentTest, 4096);
    const engine::Ref button =
        arena.add(engine::make_normal_button({{100, 100, 180, 120},
                                              engine::CrniOkvir | engine::Aktivan | engine::Postoji,
                                              engine::register_action(&on_release)},
                                             engine::register_action(&on_repeat), "+"));
    const engine::Ref list = arena.add_list(std::vector<engine::Ref>{button});
    engine::set_focus_object(button);
    engine::set_default_object(button);
    platform::hide_pointer();
    platform::clear_screen(platform::kWorkAreaColourStart);
    engine::draw_list(list);
    platform::show_pointer();
    platform::present_if_changed();
    // Let the window settle and take the pointer warp's motion first: a pushed press does not
    // change the button state SDL reports with later motions.
    platform::delay_ms(300);
    push_button_event(true, kButtonX, kButtonY);
    engine::run_dialog(list);

    // The schedule from the first call, for as long as the calls went on.
    std::vector<uint64_t> schedule;
    uint64_t t = 0, pause = 205;
    while (t < kHoldUs / 1000) {
        schedule.push_back(t);
        t += pause;
        if (pause >= 21) pause -= 20;
    }
    const size_t compared = std::min(schedule.size(), g_calls.size());
    double worst = 0;
    size_t worst_at = 0, over_1ms = 0;
    std::vector<double> offsets;
    for (size_t i = 0; i < compared; ++i) {
        const double off = double(g_calls[i] - g_calls.front()) / 1000.0 - double(schedule[i]);
        offsets.push_back(std::abs(off));
        if (std::abs(off) > 1.0) ++over_1ms;
        if (std::abs(off) > std::abs(worst)) {
            worst = off;
            worst_at = i;
        }
    }
    std::sort(offsets.begin(), offsets.end());
    const double median = offsets.empty() ? 0 : offsets[offsets.size() / 2];
    size_t within = 0;
    for (uint64_t c : g_calls) within += (c - g_calls.front() < kHoldUs) ? 1 : 0;
    std::printf(
        "press-button schedule, %s path: %zu calls in the first 3 s (the schedule has "
        "%zu); deviation median %.3f ms, largest %+.3f ms at call %zu, %zu calls more "
        "than 1 ms off\n",
        host.renderer_name(), within, schedule.size(), median, worst, worst_at, over_1ms);
    return 0;
}
