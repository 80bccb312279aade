// The edited list store: the list block holding the edited object list and the slot store of
// 117 slots of 256 bytes (in-use byte, name, shortcut text, routine name, the record at 100).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/refs.h"

namespace lists {

constexpr size_t kListBlockBytes = 4992;   // 312 paragraphs
constexpr size_t kSlotStoreBytes = 30000;  // 1,875 paragraphs
constexpr int kSlotBytes = 256;
constexpr int kSlotCount = 117;     // slots wholly inside the store
constexpr int kRecordOffset = 100;  // the record inside its slot
constexpr int kNameOffset = 1, kNameBytes = 40;
constexpr int kShortcutTextOffset = 41, kShortcutTextBytes = 19;
constexpr int kRoutineNameOffset = 60, kRoutineNameBytes = 40;
constexpr int kRecordBytes = kSlotBytes - kRecordOffset;  // 156

// Hand the two blocks obtained at start-up to the store and register them as arenas
// (engine::kSegmentListBlock, engine::kSegmentSlotStore). Nothing else allocates.
void attach_store(uint8_t* list_block, uint8_t* slot_store);

// The edited list as an object list reference (for draw_list and find_object_at).
engine::Ref edited_list();

// Empties the list and frees every slot (the whole store is cleared).
void reset_store();
// Lowest free slot, or none when all 117 are taken.
std::optional<int> find_free_slot();
// Marks the slot in use and appends a reference to its record; returns the reference.
engine::Ref append_object(int slot);
// Frees the record's slot and closes the gap in the list, keeping the order.
void remove_object(engine::Ref record);
// Number of objects in the edited list.
int object_count();
// The i-th entry of the edited list (0-based), 0 past the end.
engine::Ref object_at(int index);
// The reference of slot k's record.
engine::Ref slot_record(int slot);
// The whole 256-byte slot (its in-use byte first).
std::span<uint8_t> slot_bytes(int slot);
// The slot of a record reference in the slot store, or none.
std::optional<int> slot_of(engine::Ref record);

// The three designer texts of an object (space-padded, no terminator).
std::span<uint8_t> object_name(engine::Ref record);
std::span<uint8_t> object_shortcut_text(engine::Ref record);
std::span<uint8_t> object_routine_name(engine::Ref record);
// One of those texts as it names something: its characters up to the first space or zero byte.
std::string text_of_field(std::span<const uint8_t> field);

}  // namespace lists
