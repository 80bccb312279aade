// Fuzz target: any bytes as an object-list file, taken by Load (replacing the edited list) or by
// Add (appending to it) into a store that already holds some objects, then drawn. A refused file
// leaves the list block and the slot store byte for byte as they were; a taken one leaves every
// listed record in a used slot, every used slot listed once and the file's objects in order.
//
// Input: one set-up byte (bit 0: Add instead of Load; bits 1-7: objects in the store first, at
// most 117), then the file's bytes.
#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/builders.h"
#include "files/object_list_file.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz_targets {

namespace {

using lists::kSlotBytes;
using lists::kSlotCount;

std::array<uint8_t, lists::kListBlockBytes> g_list_block;
std::array<uint8_t, lists::kSlotStoreBytes> g_slot_store;

// The store attached to this run's blocks, and detached again when the run ends.
struct StoreRun {
    StoreRun() { lists::attach_store(g_list_block.data(), g_slot_store.data()); }
    ~StoreRun() { lists::attach_store(nullptr, nullptr); }
};

// The store with count objects in it: PanelBoxes in every other slot first, so that the free
// slots Add fills lie between used ones.
void fill_store(int count) {
    lists::reset_store();
    std::vector<int> order;
    for (int k = 0; k < kSlotCount; k += 2) order.push_back(k);
    for (int k = 1; k < kSlotCount; k += 2) order.push_back(k);
    for (int i = 0; i < count; ++i) {
        const int slot = order[size_t(i)];
        const uint16_t x = uint16_t(5 * i), y = uint16_t(4 * i);
        const std::vector<uint8_t> image = engine::make_panel_box(
            {{x, y, uint16_t(x + 20), uint16_t(y + 10)}, engine::Aktivan | engine::Postoji}, 2, 0,
            "P");
        std::copy(image.begin(), image.end(),
                  lists::slot_bytes(slot).begin() + lists::kRecordOffset);
        FUZZ_CHECK(lists::append_object(slot) == lists::slot_record(slot));
    }
}

FUZZ_NO_COVERAGE void check_consistent_store() {
    const int count = lists::object_count();
    FUZZ_CHECK(count <= kSlotCount);
    std::array<int, kSlotCount> listed{};
    for (int i = 0; i < count; ++i) {
        const std::optional<int> slot = lists::slot_of(lists::object_at(i));
        FUZZ_CHECK(slot.has_value());
        FUZZ_CHECK(lists::slot_bytes(*slot)[0] != 0);
        ++listed[size_t(*slot)];
    }
    for (int k = 0; k < kSlotCount; ++k) {
        FUZZ_CHECK(listed[size_t(k)] == (lists::slot_bytes(k)[0] != 0 ? 1 : 0));
    }
    // The entry after the last is the list's end.
    FUZZ_CHECK(lists::object_at(count) == 0);
}

// The slot image as taken, with the bytes the load sets itself left out: the in-use byte and the
// reference the fix-up re-sets (a button's picture, a ListBox's rows).
FUZZ_NO_COVERAGE bool same_slot(std::span<const uint8_t> stored, const files::SlotImage& file) {
    const size_t at = lists::kRecordOffset;
    const uint16_t type = uint16_t(file[at] | (file[at + 1] << 8));
    size_t fixed = 0;  // 0: nothing re-set
    if (type == engine::SpriteButton || type == engine::BitmapButton)
        fixed = engine::field::picture;
    if (type == engine::ListBox) fixed = engine::field::list;
    for (size_t i = 1; i < size_t(kSlotBytes); ++i) {
        if (fixed != 0 && i >= at + fixed && i < at + fixed + 4) continue;
        if (stored[i] != file[i]) return false;
    }
    return true;
}

}  // namespace

int object_list_load_one_input(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    const uint8_t setup = in.u8();
    const bool add = (setup & 1) != 0;
    const int before_count = std::min(int(setup >> 1), kSlotCount);
    size_t file_size = 0;
    const uint8_t* file = in.take(in.left(), file_size);
    const std::span<const uint8_t> bytes(file, file_size);

    HostRun run;
    StoreRun store;
    fill_store(before_count);
    const std::vector<uint8_t> list_before(g_list_block.begin(), g_list_block.end());
    const std::vector<uint8_t> slots_before(g_slot_store.begin(), g_slot_store.end());
    std::vector<engine::Ref> refs_before;
    for (int i = 0; i < before_count; ++i) refs_before.push_back(lists::object_at(i));

    // What the Load and Add dialogs do once the file is read.
    const size_t room = add ? files::free_slot_count() : size_t(kSlotCount);
    FUZZ_CHECK(room == size_t(add ? kSlotCount - before_count : kSlotCount));
    const std::optional<files::ListImage> image = files::check_file_image(bytes, room);
    const bool taken =
        image && files::take_into_store(*image, add ? files::Take::Append : files::Take::Replace);
    if (image) FUZZ_CHECK(taken);  // the check already held the count to the room

    if (!taken) {
        FUZZ_CHECK(std::equal(list_before.begin(), list_before.end(), g_list_block.begin()));
        FUZZ_CHECK(std::equal(slots_before.begin(), slots_before.end(), g_slot_store.begin()));
        return 0;
    }
    // Taken: exactly 52 + 260 * N bytes, the earlier objects first (for Add), then the file's.
    const size_t n = image->slots.size();
    FUZZ_CHECK(file_size == files::kReferenceTableOffset + files::kBytesPerObject * n);
    const int kept = add ? before_count : 0;
    FUZZ_CHECK(lists::object_count() == kept + int(n));
    check_consistent_store();
    for (int i = 0; i < kept; ++i) FUZZ_CHECK(lists::object_at(i) == refs_before[size_t(i)]);
    for (size_t i = 0; i < n; ++i) {
        const std::optional<int> slot = lists::slot_of(lists::object_at(kept + int(i)));
        FUZZ_CHECK(same_slot(lists::slot_bytes(*slot), image->slots[i]));
    }
    // Whatever the records hold, drawing them stays inside the screen and its arenas.
    lists::redraw_work_area();
    return 0;
}

}  // namespace fuzz_targets

#ifdef ZEMOKAR_FUZZ_TARGET
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz_targets::object_list_load_one_input(data, size);
}
#endif
