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

#include "designer/builtin_lists.h"
#include "designer/store.h"
#include "designer/work_area.h"
#include "engine/builders.h"
#include "files/object_list_file.h"
#include "platform/system.h"
#include "zemokar/zemokar.h"

namespace {

using namespace engine;

constexpr uint16_t kStatus = Aktivan | Postoji | CrniOkvir;
constexpr int kRounds = 15;
constexpr int kLoadsPerRound = 200;

void put_text(std::span<uint8_t> field, const std::string& text) {
    for (size_t i = 0; i < field.size(); ++i) field[i] = i < text.size() ? uint8_t(text[i]) : ' ';
}

// The file of file_bench's full store: 117 objects, the eleven types in turn, three texts each.
std::vector<uint8_t> full_list() {
    std::vector<files::SlotImage> slots;
    for (int i = 0; i < designer::kSlotCount; ++i) {
        const uint16_t x = uint16_t(4 + (i % 9) * 70), y = uint16_t(4 + (i / 9) * 36);
        const Common c{{x, y, uint16_t(x + 64), uint16_t(y + 30)}, kStatus};
        const Common line{{x, y, uint16_t(x + 64), uint16_t(y + 11)}, kStatus};
        const std::string text = "Item " + std::to_string(i);
        std::vector<uint8_t> image;
        switch (i % 11) {
            case 0:
                image = make_normal_button(c, 0, text);
                break;
            case 1:
                image = make_array_box(c, 1);
                break;
            case 2:
                image = make_panel_box(c, 5, 0x05, text);
                break;
            case 3:
                image = make_edit_box(line, 2, 50, text);
                break;
            case 4:
                image = make_sprite_button(c, 0, designer::default_sprite());
                break;
            case 5:
                image = make_round_check_box(line, 1, 0, text);
                break;
            case 6:
                image = make_square_check_box(line, 0, text);
                break;
            case 7:
                image = make_bitmap_button(c, 0, designer::bitmap_table_entry(3));
                break;
            case 8:
                image = make_scroll_bar(HorizontalScrollBar, line, 0, 10, 3, 2);
                break;
            case 9:
                image = make_scroll_bar(VerticalScrollBar, c, 0, 12, 8, 1);
                break;
            default:
                image = make_list_box(c, designer::sample_list(), 0, 1, 10, 2);
                break;
        }
        files::SlotImage s{};
        s[0] = 1;
        put_text(std::span<uint8_t>(s).subspan(designer::kNameOffset, designer::kNameBytes),
                 "Object" + std::to_string(i));
        put_text(std::span<uint8_t>(s).subspan(designer::kShortcutTextOffset,
                                               designer::kShortcutTextBytes),
                 "255");
        put_text(std::span<uint8_t>(s).subspan(designer::kRoutineNameOffset,
                                               designer::kRoutineNameBytes),
                 "Object" + std::to_string(i) + "_proc");
        std::copy(image.begin(), image.end(), s.begin() + designer::kRecordOffset);
        slots.push_back(s);
    }
    const std::vector<uint8_t> header = {'B', 'e', 'n', 'c', 'h'};
    return files::build_file_image(header, {}, slots);
}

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
        const std::vector<uint8_t> bytes = full_list();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // The designer's store on the same host, as the designer attaches it at start-up.
    designer::attach_store(platform::obtain_memory(312), platform::obtain_memory(1875));
    designer::reset_store();

    const auto designer_load = [&] {
        const auto bytes = files::read_whole_file(path);
        const auto image =
            bytes ? files::check_file_image(*bytes, designer::kSlotCount) : std::nullopt;
        if (!image || !files::take_into_store(*image, files::Take::Replace)) std::abort();
        designer::redraw_work_area();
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
