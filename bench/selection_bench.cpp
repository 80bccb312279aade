// The selection's costs on the headless host: arranging 100 selected objects (each arrangement,
// with its redraw), and a drag at 1 kHz pointer motion of one object against the same drag of
// 100 selected objects. The drag's `ratio` counter is the group drag's time over the one-object
// drag's, measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/app.h"
#include "designer/arrange.h"
#include "designer/selection.h"
#include "engine/builders.h"
#include "engine/colour_schemes.h"
#include "engine/engine.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "platform/display.h"
#include "platform/headless/headless_host.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/system.h"
#include "tests/support/platform_reset.h"

namespace {

constexpr int kObjects = 100;
constexpr int kMoves = 1000;  // one a millisecond

// The program as start-up leaves it with 100 framed panels on a grid of 10 by 10 (cells of 60
// by 44 pixels), 40 to 50 wide and 26 to 30 high, so that every arrangement changes boxes.
struct Scene {
    platform::headless::HeadlessHost host;
    std::vector<engine::Box> boxes;

    Scene() {
        platform::attach_host(&host);
        testing_support::reset_platform_state();
        lists::attach_store(platform::obtain_memory(312), platform::obtain_memory(1875));
        lists::reset_store();
        engine::reset_engine();
        engine::allocate_engine_buffer();
        engine::set_colour_scheme(40, 1, 15, 7, 11, 200);
        platform::keyboard_install();
        platform::mouse_init();
        platform::set_pointer_colours(1, 15);
        platform::confine_pointer(0, 0, 639, 479);
        engine::work_area_colour() = 10;
        designer::clear_selection();
        for (int i = 0; i < kObjects; ++i) {
            const uint16_t x = uint16_t(20 + (i % 10) * 60), y = uint16_t(20 + (i / 10) * 44);
            const engine::Box b{x, y, uint16_t(x + 40 + 5 * (i % 3)),
                                uint16_t(y + 26 + 2 * (i % 3))};
            const std::vector<uint8_t> image =
                engine::make_panel_box({b, engine::Aktivan | engine::Postoji}, 2, 0, "");
            const int slot = *lists::find_free_slot();
            lists::append_object(slot);
            std::copy(image.begin(), image.end(), lists::slot_bytes(slot).begin() + 100);
            boxes.push_back(b);
        }
        lists::redraw_work_area();
    }
    ~Scene() { platform::attach_host(nullptr); }

    void put_boxes_back() {
        for (int i = 0; i < kObjects; ++i) {
            const engine::Box& b = boxes[size_t(i)];
            engine::Record(lists::object_at(i)).set_box(b.x1, b.y1, b.x2, b.y2);
        }
    }
    void select_all() {
        std::vector<engine::Ref> all;
        for (int i = 0; i < kObjects; ++i) all.push_back(lists::object_at(i));
        designer::select_objects(all);
    }
};

// One arrangement of all 100 (the key object the last), boxes put back between the passes.
void BM_Arrange100(benchmark::State& state) {
    Scene scene;
    scene.select_all();
    const auto how = designer::Arrangement(state.range(0));
    for (auto _ : state) {
        designer::apply_arrangement(how, 10);
        state.PauseTiming();
        scene.put_boxes_back();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Arrange100)
    ->DenseRange(int(designer::Arrangement::AlignLefts), int(designer::Arrangement::SameSize))
    ->Unit(benchmark::kMicrosecond);

// The main loop through one drag: pressed on the first object's body, kMoves pointer movements
// a millisecond apart (back and forth along a diagonal), one more to (82, 58), released there.
// Returns the wall time.
double drag_seconds(Scene& scene) {
    scene.put_boxes_back();
    lists::redraw_work_area();
    platform::headless::HeadlessHost& h = scene.host;
    h.move(45, 35).press();
    for (int i = 1; i <= kMoves; ++i) {
        const int step = i % 200 < 100 ? i % 100 : 100 - i % 100;
        h.wait(1).move(45 + step, 35 + step / 2);
    }
    h.wait(1).move(82, 58).wait(1).release().wait(1);
    const auto t0 = std::chrono::steady_clock::now();
    try {
        app::run_main_loop();
    } catch (const platform::headless::EndOfScript&) {
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_Drag1kHz(benchmark::State& state) {
    Scene scene;
    double one = 0, group = 0;
    for (auto _ : state) {
        designer::clear_selection();
        one += drag_seconds(scene);
        scene.select_all();
        designer::mark_selection();
        group += drag_seconds(scene);
        const engine::Record last(lists::object_at(kObjects - 1));
        if (last.x1() == scene.boxes.back().x1) {
            state.SkipWithError("the group drag did not move the last object");
            return;
        }
    }
    const double n = double(state.iterations());
    state.counters["one_object_ms"] = 1e3 * one / n;
    state.counters["selected_100_ms"] = 1e3 * group / n;
    state.counters["ratio"] = one > 0 ? group / one : 0;
}
BENCHMARK(BM_Drag1kHz)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
