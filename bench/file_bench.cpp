// Save, Load and Export of a full store (117 objects, every type in turn, each slot with its
// three texts): building the file image and the export text in memory, and the whole operation
// with the file written or read in a temporary folder, as the dialogs do after their Enter.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/full_store.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "engine/pictures.h"
#include "files/atomic_write.h"
#include "files/object_list_file.h"
#include "files/source_export.h"
#include "lists/builtin_lists.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "platform/display.h"
#include "platform/headless/headless_host.h"
#include "platform/system.h"

namespace {

using namespace engine;

const std::vector<uint8_t> kHeader = {'B', 'e', 'n', 'c', 'h'};
constexpr platform::LocalTime kWhen = {24, 12, 2026, 3, 0};

// A headless host, the store full of 117 objects, and a temporary folder to write in.
struct Scene {
    platform::headless::HeadlessHost host;
    std::filesystem::path folder;

    Scene() {
        platform::attach_host(&host);
        platform::set_display_mode();
        reset_engine();
        allocate_engine_buffer();
        set_colour_scheme(40, 1, 15, 7, 11, 200);
        lists::attach_store(platform::obtain_memory(312), platform::obtain_memory(1875));
        lists::reset_store();
        for (int i = 0; i < lists::kSlotCount; ++i) {
            const int slot = *lists::find_free_slot();
            lists::append_object(slot);
            const files::SlotImage image = bench_support::full_store_slot(i);
            std::copy(image.begin() + 1, image.end(), lists::slot_bytes(slot).begin() + 1);
        }
        folder = std::filesystem::temp_directory_path() /
                 ("zemokar-file-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    ~Scene() {
        std::filesystem::remove_all(folder);
        platform::attach_host(nullptr);
    }
    std::string path(const char* name) const { return (folder / name).string(); }
};

void BM_SaveImage117(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) benchmark::DoNotOptimize(files::edited_list_file_image(kHeader));
}
BENCHMARK(BM_SaveImage117);

// The image, written to a temporary name and renamed over the target.
void BM_Save117(benchmark::State& state) {
    Scene scene;
    const std::string target = scene.path("list.obl");
    for (auto _ : state) {
        if (!files::write_file_replacing(target, files::edited_list_file_image(kHeader)))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_Save117);

// The file read whole, checked and taken into the store in place of the list, as Load does; with
// redraw, the work area drawn again with the loaded list, as the menu does after it.
void load_repeatedly(benchmark::State& state, bool redraw) {
    Scene scene;
    const std::string target = scene.path("list.obl");
    files::write_file_replacing(target, files::edited_list_file_image(kHeader));
    for (auto _ : state) {
        const auto bytes = files::read_whole_file(target);
        const auto image =
            bytes ? files::check_file_image(*bytes, lists::kSlotCount) : std::nullopt;
        if (!image || !files::take_into_store(*image, files::Take::Replace))
            state.SkipWithError("load failed");
        if (redraw) lists::redraw_work_area();
    }
}
void BM_Load117(benchmark::State& state) {
    load_repeatedly(state, false);
}
BENCHMARK(BM_Load117);
void BM_LoadAndRedraw117(benchmark::State& state) {
    load_repeatedly(state, true);
}
BENCHMARK(BM_LoadAndRedraw117);

void BM_ExportText117(benchmark::State& state) {
    Scene scene;
    size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<uint8_t> text =
            files::export_source(files::edited_list_slots(), kHeader, kWhen);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["text_bytes"] = double(bytes);
}
BENCHMARK(BM_ExportText117);

void BM_Export117(benchmark::State& state) {
    Scene scene;
    const std::string target = scene.path("list.asm");
    for (auto _ : state) {
        const std::vector<uint8_t> text =
            files::export_source(files::edited_list_slots(), kHeader, kWhen);
        if (!files::write_file_replacing(target, text)) state.SkipWithError("export failed");
    }
}
BENCHMARK(BM_Export117);

}  // namespace
