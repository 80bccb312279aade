// Object-list files made in memory for the library's tests: each object's designer texts and
// its record, laid out as the designer's Save writes them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/builders.h"
#include "engine/record.h"
#include "files/object_list_file.h"
#include "lists/store.h"

namespace zemokar_test {

constexpr uint16_t kActive = engine::Aktivan | engine::Postoji;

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

}  // namespace zemokar_test
