// The edited list store: the list block (4-byte references ended by a zero entry) and the slot
// store of 117 slots of 256 bytes. Every write stays inside the two blocks, whatever the caller
// passes.
#include "lists/store.h"

#include <cstring>

namespace lists {

namespace {
constexpr size_t kEntryBytes = 4;
// The last entry of the block is always left zero, so the list is ended even when full.
constexpr size_t kMaxEntries = kListBlockBytes / kEntryBytes - 1;

uint8_t* g_list_block = nullptr;
uint8_t* g_slot_store = nullptr;

engine::Ref read_entry(size_t index) {
    const uint8_t* p = g_list_block + index * kEntryBytes;
    return engine::Ref(p[0]) | (engine::Ref(p[1]) << 8) | (engine::Ref(p[2]) << 16) |
           (engine::Ref(p[3]) << 24);
}

void write_entry(size_t index, engine::Ref ref) {
    uint8_t* p = g_list_block + index * kEntryBytes;
    for (size_t i = 0; i < kEntryBytes; ++i) p[i] = uint8_t(ref >> (8 * i));
}

// Index of the end entry (the number of objects).
size_t end_index() {
    if (!g_list_block) return 0;
    size_t i = 0;
    while (i < kMaxEntries && read_entry(i) != 0) ++i;
    return i;
}

bool valid_slot(int slot) {
    return g_slot_store && slot >= 0 && slot < kSlotCount;
}

std::span<uint8_t> slot_text(engine::Ref record, int offset, int length) {
    std::optional<int> slot = slot_of(record);
    if (!slot || !g_slot_store) return {};
    return slot_bytes(*slot).subspan(size_t(offset), size_t(length));
}
}  // namespace

void attach_store(uint8_t* list_block, uint8_t* slot_store) {
    g_list_block = list_block;
    g_slot_store = slot_store;
    if (list_block) {
        engine::register_arena(engine::kSegmentListBlock, {list_block, kListBlockBytes});
    } else {
        engine::unregister_arena(engine::kSegmentListBlock);
    }
    if (slot_store) {
        engine::register_arena(engine::kSegmentSlotStore, {slot_store, kSlotStoreBytes},
                               kSlotBytes);
    } else {
        engine::unregister_arena(engine::kSegmentSlotStore);
    }
}

engine::Ref edited_list() {
    return engine::make_ref(engine::kSegmentListBlock, 0);
}

void reset_store() {
    // The whole store, not only its first 20,000 bytes: every slot starts free.
    if (g_list_block) std::memset(g_list_block, 0, kListBlockBytes);
    if (g_slot_store) std::memset(g_slot_store, 0, kSlotStoreBytes);
}

std::optional<int> find_free_slot() {
    if (!g_slot_store) return std::nullopt;
    for (int k = 0; k < kSlotCount; ++k) {
        if (g_slot_store[size_t(k) * kSlotBytes] == 0) return k;
    }
    return std::nullopt;
}

engine::Ref append_object(int slot) {
    if (!valid_slot(slot) || !g_list_block) return 0;
    engine::Ref ref = slot_record(slot);
    size_t end = end_index();
    for (size_t i = 0; i < end; ++i) {
        if (read_entry(i) == ref) return ref;  // already listed: one entry per slot
    }
    if (end >= size_t(kSlotCount)) return 0;  // the list never outgrows the slots
    g_slot_store[size_t(slot) * kSlotBytes] = 1;
    write_entry(end, ref);
    write_entry(end + 1, 0);
    return ref;
}

void remove_object(engine::Ref record) {
    std::optional<int> slot = slot_of(record);
    if (!slot || !g_list_block) return;
    size_t end = end_index();
    size_t at = 0;
    while (at < end && read_entry(at) != record) ++at;
    if (at == end) return;  // not in the list
    g_slot_store[size_t(*slot) * kSlotBytes] = 0;
    // Move every later entry, the end entry included, one place towards the front.
    for (size_t i = at; i < end; ++i) write_entry(i, read_entry(i + 1));
}

int object_count() {
    return int(end_index());
}

engine::Ref object_at(int index) {
    if (index < 0 || size_t(index) >= end_index()) return 0;
    return read_entry(size_t(index));
}

engine::Ref slot_record(int slot) {
    if (slot < 0 || slot >= kSlotCount) return 0;
    return engine::make_ref(engine::kSegmentSlotStore, uint16_t(slot * kSlotBytes + kRecordOffset));
}

std::span<uint8_t> slot_bytes(int slot) {
    if (!valid_slot(slot)) return {};
    return {g_slot_store + size_t(slot) * kSlotBytes, size_t(kSlotBytes)};
}

std::optional<int> slot_of(engine::Ref record) {
    if (engine::ref_segment(record) != engine::kSegmentSlotStore) return std::nullopt;
    int offset = engine::ref_offset(record);
    if (offset < kRecordOffset || (offset - kRecordOffset) % kSlotBytes != 0) return std::nullopt;
    int slot = (offset - kRecordOffset) / kSlotBytes;
    if (slot >= kSlotCount) return std::nullopt;
    return slot;
}

std::span<uint8_t> object_name(engine::Ref record) {
    return slot_text(record, kNameOffset, kNameBytes);
}

std::span<uint8_t> object_shortcut_text(engine::Ref record) {
    return slot_text(record, kShortcutTextOffset, kShortcutTextBytes);
}

std::span<uint8_t> object_routine_name(engine::Ref record) {
    return slot_text(record, kRoutineNameOffset, kRoutineNameBytes);
}

std::string text_of_field(std::span<const uint8_t> field) {
    std::string text;
    for (uint8_t c : field) {
        if (c == ' ' || c == 0) break;
        text.push_back(char(c));
    }
    return text;
}

}  // namespace lists
