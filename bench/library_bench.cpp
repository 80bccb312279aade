// Loading a 117-object list and drawing it through the library (Screen::load_file, List::show)
// against the designer's own Load with its redraw (the file read, checked and taken into the
// store, the work area drawn again), side by side in one run: rounds alternate between the two,
// and the medians of the rounds' times per load are printed with their ratio.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/full_store.h"
#include "engine/builders.h"
#include "files/object_list_file.h"
#include "lists/builtin_lists.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "platform/system.h"
#include "zemokar/zemokar.h"

namespace {

using namespace engine;

constexpr int kRounds = 15;
constexpr int kLoadsPerRound = 200;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
double round_us(F&& load) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLoadsPerRound; ++i) load();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    return took.count() / kLoadsPerRound;
}

}  // namespace

int main() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("zemokar-library-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "list.obl").string();
    auto screen = zemokar::Screen::open_headless();
    {
        const std::vector<uint8_t> bytes = bench_support::full_store_file();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // The designer's store on the same host, as the designer attaches it at start-up.
    lists::attach_store(platform::obtain_memory(312), platform::obtain_memory(1875));
    lists::reset_store();

    const auto designer_load = [&] {
        const auto bytes = files::read_whole_file(path);
        const auto image =
            bytes ? files::check_file_image(*bytes, lists::kSlotCount) : std::nullopt;
        if (!image || !files::take_into_store(*image, files::Take::Replace)) std::abort();
        lists::redraw_work_area();
    };
    const auto library_load = [&] {
        zemokar::List list = screen->load_file(path);
        list.show();
    };
    std::vector<double> designer_us, library_us;
    designer_load();  // warm both paths once
    library_load();
    for (int r = 0; r < kRounds; ++r) {
        designer_us.push_back(round_us(designer_load));
        library_us.push_back(round_us(library_load));
    }
    std::filesystem::remove_all(folder);
    const double d = median(designer_us), l = median(library_us);
    std::printf("designer Load + redraw, 117 objects: %.1f us (median of %d rounds of %d)\n", d,
                kRounds, kLoadsPerRound);
    std::printf("library load_file + show, 117 objects: %.1f us\n", l);
    std::printf("ratio library / designer: %.2f (at most 2)\n", l / d);
    return l / d <= 2.0 ? 0 : 1;
}
