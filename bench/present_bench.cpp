// Presents through the SDL host: a full 640 x 480 frame that changed everywhere, and a frame in
// which only the pointer moved (its old and new 16 x 16 squares), in the window as it opens
// (integer scaling) and resized to 1366 x 768 (sharp bilinear, "_Sharp"). Run with
// SDL_VIDEODRIVER=dummy and under a virtual X server. Besides the wall time, the counter cpu_us is
// the CPU time of one present summed over all the process's threads (a renderer may work on threads
// of its own).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <vector>

#include "platform/sdl/sdl_host.h"

namespace {

double process_cpu_us() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

platform::sdl::SdlHost& shown_host() {
    static platform::sdl::SdlHost host;
    host.set_video_mode(platform::VideoMode::Designer640x480);
    return host;
}

// The host's one window, resized (0 x 0: back to 640 x 480 times the scale it opened with).
void resize_window(int width, int height) {
    static int opened_w = 0, opened_h = 0;
    for (uint32_t id = 1; id < 64; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (!window) continue;
        if (opened_w == 0) SDL_GetWindowSize(window, &opened_w, &opened_h);
        SDL_SetWindowSize(window, width ? width : opened_w, height ? height : opened_h);
        SDL_PumpEvents();  // the resize reaches the window's state and its surface
        return;
    }
}

std::array<uint8_t, 768> test_palette() {
    std::array<uint8_t, 768> palette{};
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = uint8_t(i % 64);
    return palette;
}

void present_full_frame(benchmark::State& state) {
    platform::sdl::SdlHost& host = shown_host();
    // Two frames that differ in every pixel, presented in turn, so a path that sends only
    // changes sends everything.
    std::array<std::vector<uint8_t>, 2> frames;
    for (int f = 0; f < 2; ++f) {
        frames[size_t(f)].resize(640 * 480);
        for (size_t i = 0; i < 640 * 480; ++i) frames[size_t(f)][i] = uint8_t(i * 7 + i / 640 + f);
    }
    const std::array<uint8_t, 768> palette = test_palette();
    size_t turn = 0;
    const double cpu_start = process_cpu_us();
    for (auto _ : state) {
        host.present(frames[turn].data(), 640, 480, palette.data());
        turn ^= 1;
    }
    state.counters["cpu_us"] =
        benchmark::Counter((process_cpu_us() - cpu_start) / double(state.iterations()));
    state.SetLabel(host.renderer_name());
}
void BM_PresentFullFrame(benchmark::State& state) {
    resize_window(0, 0);
    present_full_frame(state);
}
void BM_PresentFullFrame_Sharp(benchmark::State& state) {
    shown_host();
    resize_window(1366, 768);
    present_full_frame(state);
}
BENCHMARK(BM_PresentFullFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.2);

void present_pointer_move(benchmark::State& state) {
    platform::sdl::SdlHost& host = shown_host();
    std::vector<uint8_t> frame(640 * 480, 10);
    const std::array<uint8_t, 768> palette = test_palette();
    host.present(frame.data(), 640, 480, palette.data());
    int x = 100;
    auto square = [&](int left, uint8_t colour) {
        for (int row = 200; row < 216; ++row) {
            for (int col = left; col < left + 16; ++col) frame[size_t(row * 640 + col)] = colour;
        }
    };
    const double cpu_start = process_cpu_us();
    for (auto _ : state) {
        square(x, 10);  // the old square back to the background
        x = x >= 500 ? 100 : x + 3;
        square(x, 1);
        host.present(frame.data(), 640, 480, palette.data());
    }
    state.counters["cpu_us"] =
        benchmark::Counter((process_cpu_us() - cpu_start) / double(state.iterations()));
    state.SetLabel(host.renderer_name());
}
void BM_PresentPointerMove(benchmark::State& state) {
    resize_window(0, 0);
    present_pointer_move(state);
}
void BM_PresentPointerMove_Sharp(benchmark::State& state) {
    shown_host();
    resize_window(1366, 768);
    present_pointer_move(state);
}
BENCHMARK(BM_PresentPointerMove)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.2);

BENCHMARK(BM_PresentFullFrame_Sharp)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.2);
BENCHMARK(BM_PresentPointerMove_Sharp)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.2);

}  // namespace
