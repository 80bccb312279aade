// clear_screen against a plain memset of the same 307,200 bytes; after the run the ratio of
// their median times is printed (1.0 means clear_screen costs no more than the memset).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/display.h"

namespace {

void BM_ClearScreen(benchmark::State& state) {
    platform::set_display_mode();
    uint8_t colour = 0;
    for (auto _ : state) {
        platform::clear_screen(colour++);
        benchmark::DoNotOptimize(platform::frame().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * platform::kFrameBytes);
}
BENCHMARK(BM_ClearScreen)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_Memset(benchmark::State& state) {
    std::vector<uint8_t> store(platform::kFrameBytes);
    uint8_t colour = 0;
    for (auto _ : state) {
        std::memset(store.data(), colour++, store.size());
        benchmark::DoNotOptimize(store.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * platform::kFrameBytes);
}
BENCHMARK(BM_Memset)->Repetitions(9)->ReportAggregatesOnly(true);

// The console report, keeping each benchmark's median time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Colours only on a terminal, as the library's own reporter does.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                median_ns[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> median_ns;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto clear = reporter.median_ns.find("BM_ClearScreen");
    const auto memset = reporter.median_ns.find("BM_Memset");
    if (clear != reporter.median_ns.end() && memset != reporter.median_ns.end() &&
        memset->second > 0) {
        std::printf("clear_screen / memset of 307,200 bytes: %.2f\n",
                    clear->second / memset->second);
    }
    return 0;
}
