// An embedded screen's idle advance: a list of 117 objects open modelessly, change calls on its
// edit boxes, a timer far off, and nothing handed over: each advance switches into the engine's
// stack, finds nothing to do and nothing changed, and switches back (goal: under 5 us). For
// comparison, the same advance with one pointer movement handed over each time (the engine takes
// it, draws the pointer and the frame is compared for its changed part), and two screens advanced
// in turn (each advance swaps the screens' states).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/full_store.h"
#include "zemokar/zemokar.h"

namespace {

void BM_IdleAdvance(benchmark::State& state) {
    auto screen = zemokar::Screen::open_embedded();
    zemokar::List list = screen->load(bench_support::full_store_file(), "full.obl");
    list.open();
    screen->after(1'000'000'000, [] {});
    screen->advance(16);
    screen->advance(16);
    for (auto _ : state) screen->advance(16);
    if (screen->changed().width != 0) state.SkipWithError("an idle advance changed the frame");
}
BENCHMARK(BM_IdleAdvance);

void BM_AdvanceWithPointerMovement(benchmark::State& state) {
    auto screen = zemokar::Screen::open_embedded();
    zemokar::List list = screen->load(bench_support::full_store_file(), "full.obl");
    list.open();
    screen->advance(16);
    int i = 0;
    for (auto _ : state) {
        const int phase = i++ % 800;
        screen->pointer_move(120 + (phase < 400 ? phase : 800 - phase), 120 + (i / 7) % 240);
        screen->advance(1);
    }
}
BENCHMARK(BM_AdvanceWithPointerMovement);

// Two embedded screens driven in turn, one idle advance each: every call goes to the other
// screen, so each one swaps the two screens' states.
void BM_TwoScreensInTurn(benchmark::State& state) {
    auto first = zemokar::Screen::open_embedded();
    auto second = zemokar::Screen::open_embedded();
    zemokar::List a = first->load(bench_support::full_store_file(), "first.obl");
    zemokar::List b = second->load(bench_support::full_store_file(), "second.obl");
    a.open();
    b.open();
    first->advance(16);
    second->advance(16);
    for (auto _ : state) {
        first->advance(16);
        second->advance(16);
    }
}
BENCHMARK(BM_TwoScreensInTurn);

}  // namespace
