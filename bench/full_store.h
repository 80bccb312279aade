// The benchmarks' full store: 117 objects, the eleven types in turn on a 9-column grid, each slot
// with its three texts (name "ObjectN", shortcut "255", routine "ObjectN_proc").
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/builders.h"
#include "engine/pictures.h"
#include "files/object_list_file.h"
#include "lists/builtin_lists.h"
#include "lists/store.h"

namespace bench_support {

inline void put_text(std::span<uint8_t> field, const std::string& text) {
    for (size_t i = 0; i < field.size(); ++i) field[i] = i < text.size() ? uint8_t(text[i]) : ' ';
}

// The record of object i of the full store.
inline std::vector<uint8_t> full_store_record(int i) {
    using namespace engine;
    constexpr uint16_t kStatus = Aktivan | Postoji | CrniOkvir;
    const uint16_t x = uint16_t(4 + (i % 9) * 70), y = uint16_t(4 + (i / 9) * 36);
    const Common c{{x, y, uint16_t(x + 64), uint16_t(y + 30)}, kStatus};
    const Common line{{x, y, uint16_t(x + 64), uint16_t(y + 11)}, kStatus};
    const std::string text = "Item " + std::to_string(i);
    switch (i % 11) {
        case 0:
            return make_normal_button(c, 0, text);
        case 1:
            return make_array_box(c, 1);
        case 2:
            return make_panel_box(c, 5, 0x05, text);
        case 3:
            return make_edit_box(line, 2, 50, text);
        case 4:
            return make_sprite_button(c, 0, lists::default_sprite());
        case 5:
            return make_round_check_box(line, 1, 0, text);
        case 6:
            return make_square_check_box(line, 0, text);
        case 7:
            return make_bitmap_button(c, 0, lists::bitmap_table_entry(3));
        case 8:
            return make_scroll_bar(HorizontalScrollBar, line, 0, 10, 3, 2);
        case 9:
            return make_scroll_bar(VerticalScrollBar, c, 0, 12, 8, 1);
        default:
            return make_list_box(c, lists::sample_list(), 0, 1, 10, 2);
    }
}

// Slot i of the full store as the file holds it: in use, its texts, its record.
inline files::SlotImage full_store_slot(int i) {
    files::SlotImage s{};
    s[0] = 1;
    const std::span<uint8_t> bytes(s);
    put_text(bytes.subspan(lists::kNameOffset, lists::kNameBytes), "Object" + std::to_string(i));
    put_text(bytes.subspan(lists::kShortcutTextOffset, lists::kShortcutTextBytes), "255");
    put_text(bytes.subspan(lists::kRoutineNameOffset, lists::kRoutineNameBytes),
             "Object" + std::to_string(i) + "_proc");
    const std::vector<uint8_t> record = full_store_record(i);
    std::copy(record.begin(), record.end(), s.begin() + lists::kRecordOffset);
    return s;
}

// The full store as an object-list file (header "Bench", no reference table).
inline std::vector<uint8_t> full_store_file() {
    std::vector<files::SlotImage> slots;
    for (int i = 0; i < lists::kSlotCount; ++i) slots.push_back(full_store_slot(i));
    const std::vector<uint8_t> header = {'B', 'e', 'n', 'c', 'h'};
    return files::build_file_image(header, {}, slots);
}

}  // namespace bench_support
