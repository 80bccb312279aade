// One present of a full 640 x 480 frame through the SDL host: palette conversion, texture upload,
// render and present. Run with SDL_VIDEODRIVER=dummy and under a virtual X server; the median of
// the repetitions is the figure.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/sdl/sdl_host.h"

namespace {

void BM_PresentFullFrame(benchmark::State& state) {
    static platform::sdl::SdlHost host;
    host.set_video_mode(platform::VideoMode::Designer640x480);

    std::vector<uint8_t> frame(640 * 480);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint8_t(i * 7 + i / 640);
    std::array<uint8_t, 768> palette{};
    for (size_t i = 0; i < palette.size(); ++i) palette[i] = uint8_t(i % 64);

    for (auto _ : state) {
        host.present(frame.data(), 640, 480, palette.data());
        frame[0]++;  // a frame that changed, as the platform layer only presents changed ones
    }
    state.SetLabel(host.renderer_name());
}
BENCHMARK(BM_PresentFullFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.2);

}  // namespace
