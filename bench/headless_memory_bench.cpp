// The headless host's memory over long runs: a library program that shows and runs a 117-object
// list 80,000 times (each run ended by the window's close), and the seeded monkey for 2,000,000
// events through the whole program. Each runs in a process of its own; printed are its resident
// memory after a warm-up and at the end, and its peak (VmRSS, VmHWM). ZEMOKAR_SHOW_RUNS and
// ZEMOKAR_MONKEY_EVENTS change the counts.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/full_store.h"
#include "tests/support/monkey.h"
#include "zemokar/zemokar.h"

namespace {

uint64_t from_environment(const char* name, uint64_t otherwise) {
    const char* value = std::getenv(name);
    return value ? std::strtoull(value, nullptr, 10) : otherwise;
}

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double status_mb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0)
            return std::strtod(line.c_str() + field.size() + 1, nullptr) / 1024;
    }
    return 0;
}

void report(const char* what, double warm_mb) {
    std::printf("%s: resident %.1f MB after the warm-up, %.1f MB at the end, peak %.1f MB\n", what,
                warm_mb, status_mb("VmRSS"), status_mb("VmHWM"));
    std::fflush(stdout);
}

void show_and_run(uint64_t runs) {
    const std::vector<uint8_t> bytes = bench_support::full_store_file();
    auto screen = zemokar::Screen::open_headless();
    zemokar::List list = screen->load(bytes, "full");
    for (const std::string& routine : list.unbound()) {
        list.bind(routine, [] { return zemokar::Action::go_on(); });
    }
    const uint64_t warm_up = std::min<uint64_t>(1000, runs);
    double warm_mb = 0;
    for (uint64_t i = 0; i < runs; ++i) {
        if (i == warm_up) warm_mb = status_mb("VmRSS");
        list.show();
        screen->script().wait(10).close_window();
        list.run();
    }
    char what[96];
    std::snprintf(what, sizeof what, "library, %llu show-and-run cycles of 117 objects",
                  static_cast<unsigned long long>(runs));
    report(what, warm_mb);
}

void monkey_events(uint64_t events) {
    const uint64_t warm_up = std::min<uint64_t>(20'000, events);
    monkey::run(20261224, warm_up);
    const double warm_mb = status_mb("VmRSS");
    const monkey::Result result = monkey::run(20261224, events);
    char what[96];
    std::snprintf(what, sizeof what, "monkey, %llu events%s",
                  static_cast<unsigned long long>(result.events),
                  result.finding.what.empty() ? "" : " (with a finding)");
    report(what, warm_mb);
}

// Runs part in a child process, so that each figure is that part's own; true when it ended well.
template <class Part>
bool in_own_process(Part part) {
    const pid_t child = fork();
    if (child == 0) {
        part();
        std::_Exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

}  // namespace

int main() {
    const uint64_t runs = from_environment("ZEMOKAR_SHOW_RUNS", 80'000);
    const uint64_t events = from_environment("ZEMOKAR_MONKEY_EVENTS", 2'000'000);
    const bool library = in_own_process([&] { show_and_run(runs); });
    const bool monkey = in_own_process([&] { monkey_events(events); });
    return library && monkey ? 0 : 1;
}
