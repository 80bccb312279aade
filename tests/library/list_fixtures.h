// Lists for the library's tests, made as the designer saves them: an object's designer texts and
// its record, and a sign-in screen that the C++ and the C face's tests both run.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/builders.h"
#include "engine/record.h"
#include "files/object_list_file.h"
#include "lists/store.h"

namespace library_fixtures {

inline constexpr uint16_t kActive = engine::Aktivan | engine::Postoji;

// One object of a list file: its designer texts and its record. The designer keeps the
// shortcut only as the slot's text (the record's word stays as made); an empty text here is the
// record's word written in decimal, as a user types it into "&Shortcut key:".
struct Object {
    std::string name, routine;
    std::vector<uint8_t> record;
    std::string shortcut = "";
};

inline engine::Ref stored_slot(int slot) {
    return engine::make_ref(engine::kSegmentSlotStore,
                            uint16_t(slot * lists::kSlotBytes + lists::kRecordOffset));
}

inline std::vector<uint8_t> file_of(const std::vector<Object>& objects) {
    std::vector<files::SlotImage> slots;
    for (const Object& o : objects) {
        files::SlotImage s{};
        std::fill(s.begin() + 1, s.begin() + lists::kRecordOffset, uint8_t(' '));
        std::copy(o.name.begin(), o.name.end(), s.begin() + lists::kNameOffset);
        std::copy(o.routine.begin(), o.routine.end(), s.begin() + lists::kRoutineNameOffset);
        std::copy(o.record.begin(), o.record.end(), s.begin() + lists::kRecordOffset);
        const std::string shortcut = o.shortcut.empty()
                                         ? std::to_string(engine::Record::over(s).u16(
                                               lists::kRecordOffset + engine::field::shortcut))
                                         : o.shortcut;
        std::copy(shortcut.begin(), shortcut.end(), s.begin() + lists::kShortcutTextOffset);
        // The record's word as the designer leaves it.
        engine::Record::over(s).set_u16(lists::kRecordOffset + engine::field::shortcut, 0);
        slots.push_back(s);
    }
    const std::string header = "test list";
    return files::build_file_image(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(header.data()), header.size()),
        {}, slots);
}

// A sign-in screen: an edit box first (so it has the focus), a ring of two round boxes, a list
// box, an Ok button with Alt+O, a button that opens a dialog (Alt+M), a square box without a
// routine and a scroll bar.
inline std::vector<uint8_t> main_screen() {
    return file_of({
        {"NameEdit", "", engine::make_edit_box({{100, 100, 300, 112}, kActive}, 2, 20, "")},
        {"Red", "colour_proc",
         engine::make_round_check_box({{100, 130, 200, 140}, kActive}, 1, stored_slot(2), "Red")},
        {"Green", "colour_proc",
         engine::make_round_check_box({{100, 150, 200, 160}, kActive, 0, 0x0267}, 0, stored_slot(1),
                                      "&Green")},
        {"Sizes", "size_proc",
         engine::make_list_box({{350, 100, 450, 160}, kActive}, 0, 0, 0, 3, 7)},
        {"OkButton", "ok_proc",
         engine::make_normal_button({{100, 300, 180, 320}, kActive | engine::OneClick, 0, 0x026F},
                                    0, "&Ok")},
        {"MoreButton", "more_proc",
         engine::make_normal_button({{200, 300, 280, 320}, kActive | engine::OneClick, 0, 0x026D},
                                    0, "&More")},
        {"Remember", "", engine::make_square_check_box({{100, 200, 200, 210}, kActive}, 0, "Keep")},
        {"Volume", "",
         engine::make_scroll_bar(engine::HorizontalScrollBar, {{100, 230, 300, 240}, kActive}, 0,
                                 100, 10, 5)},
    });
}

}  // namespace library_fixtures
