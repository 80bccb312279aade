// The seeded monkey's long run: 1,000,000 random events through the whole program on the
// headless host (ZEMOKAR_MONKEY_EVENTS and ZEMOKAR_MONKEY_SEED change the count and the seed);
// reports the time taken and the events per second, and fails on any finding.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

#include "tests/support/monkey.h"

namespace {

uint64_t from_environment(const char* name, uint64_t otherwise) {
    const char* value = std::getenv(name);
    return value ? std::strtoull(value, nullptr, 10) : otherwise;
}

void BM_MonkeyEvents(benchmark::State& state) {
    const uint64_t events = from_environment("ZEMOKAR_MONKEY_EVENTS", 1'000'000);
    const uint64_t seed = from_environment("ZEMOKAR_MONKEY_SEED", 20261224);
    monkey::Result result;
    for (auto _ : state) result = monkey::run(seed, events);
    if (!result.finding.what.empty()) {
        state.SkipWithError(("finding at event " + std::to_string(result.finding.event) + ": " +
                             result.finding.what)
                                .c_str());
        return;
    }
    state.counters["events"] = double(result.events);
    state.counters["restarts"] = double(result.restarts);
    state.counters["most_objects"] = result.most_objects;
    state.counters["events_per_second"] =
        benchmark::Counter(double(result.events), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MonkeyEvents)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
