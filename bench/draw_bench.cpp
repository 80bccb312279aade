// Drawing a list of 117 mixed objects over a cleared screen, measured against clearing the
// screen itself; the ratio counters compare the two within the same run (ratio: total times,
// best_ratio: fastest passes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/builders.h"
#include "engine/engine.h"
#include "engine/pictures.h"
#include "platform/display.h"
#include "platform/headless/headless_host.h"
#include "platform/system.h"

namespace {

using namespace engine;

constexpr uint16_t kActive = Aktivan | Postoji;
constexpr int kObjects = 117;

// A headless host, the engine with its buffer, and 117 objects of every type laid out in a grid
// of 9 columns by 13 rows (cells of 70 by 36 pixels).
struct Scene {
    platform::headless::HeadlessHost host;
    Arena arena{kSegmentTest, 32768};
    Ref list = 0;

    Scene() {
        platform::attach_host(&host);
        platform::set_display_mode();
        reset_engine();
        allocate_engine_buffer();
        set_colour_scheme(40, 1, 15, 7, 11);
        const Ref rows = arena.add(make_row_texts({"First", "Second", "Third", "Fourth"}));
        std::vector<Ref> entries;
        for (int i = 0; i < kObjects; ++i) {
            const uint16_t x = uint16_t(4 + (i % 9) * 70), y = uint16_t(4 + (i / 9) * 36);
            const Common c{{x, y, uint16_t(x + 64), uint16_t(y + 30)},
                           uint16_t(kActive | CrniOkvir)};
            const Common line{{x, y, uint16_t(x + 64), uint16_t(y + 11)}, kActive};
            const std::string text = "Item " + std::to_string(i);
            switch (i % 11) {
                case 0:
                    entries.push_back(arena.add(make_normal_button(c, 0, "&" + text)));
                    break;
                case 1:
                    entries.push_back(arena.add(make_array_box(c, uint16_t(i % 12))));
                    break;
                case 2:
                    entries.push_back(arena.add(make_panel_box(c, 5, 0x05, text)));
                    break;
                case 3:
                    entries.push_back(arena.add(make_edit_box(line, 2, 16, text)));
                    break;
                case 4:
                    entries.push_back(arena.add(make_sprite_button(c, 0, named_picture(0))));
                    break;
                case 5:
                    entries.push_back(arena.add(make_round_check_box(line, 1, 0, text)));
                    break;
                case 6:
                    entries.push_back(arena.add(make_square_check_box(line, 0, text)));
                    break;
                case 7:
                    entries.push_back(arena.add(make_bitmap_button(c, 0, named_picture(3))));
                    break;
                case 8:
                    entries.push_back(
                        arena.add(make_scroll_bar(HorizontalScrollBar, line, 0, 10, 3, 2)));
                    break;
                case 9:
                    entries.push_back(
                        arena.add(make_scroll_bar(VerticalScrollBar, c, 0, 12, 8, 1)));
                    break;
                default:
                    entries.push_back(arena.add(make_list_box(c, rows, 0, 1, 4, 3)));
                    break;
            }
        }
        list = arena.add_list(std::span<const Ref>(entries));
    }
    ~Scene() { platform::attach_host(nullptr); }
};

void BM_ClearScreen(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        platform::clear_screen(10);
        benchmark::DoNotOptimize(platform::frame().data());
    }
}
BENCHMARK(BM_ClearScreen);

// Clear, then draw the list; `ratio` is the drawing's time over the clearing's time.
void BM_DrawList117(benchmark::State& state) {
    Scene scene;
    using Clock = std::chrono::steady_clock;
    Clock::duration clearing{}, drawing{};
    Clock::duration best_clearing = Clock::duration::max(), best_drawing = Clock::duration::max();
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        platform::clear_screen(10);
        const Clock::time_point t1 = Clock::now();
        draw_list(scene.list);
        const Clock::time_point t2 = Clock::now();
        benchmark::DoNotOptimize(platform::frame().data());
        clearing += t1 - t0;
        drawing += t2 - t1;
        best_clearing = std::min(best_clearing, t1 - t0);
        best_drawing = std::min(best_drawing, t2 - t1);
    }
    const double clear_s = std::chrono::duration<double>(clearing).count();
    const double draw_s = std::chrono::duration<double>(drawing).count();
    state.counters["ratio"] = clear_s > 0 ? draw_s / clear_s : 0;
    state.counters["clear_us"] = 1e6 * clear_s / double(state.iterations());
    state.counters["draw_us"] = 1e6 * draw_s / double(state.iterations());
    // The fastest pass of each: on a shared machine the sums also hold the passes that another
    // process interrupted, and those fall on the longer drawing more often.
    const double best_clear = std::chrono::duration<double>(best_clearing).count();
    const double best_draw = std::chrono::duration<double>(best_drawing).count();
    state.counters["best_ratio"] = best_clear > 0 ? best_draw / best_clear : 0;
    state.counters["best_clear_us"] = 1e6 * best_clear;
    state.counters["best_draw_us"] = 1e6 * best_draw;
}
BENCHMARK(BM_DrawList117);

}  // namespace

BENCHMARK_MAIN();
