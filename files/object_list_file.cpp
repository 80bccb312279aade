// The object-list file as bytes, the edited list taken in from it and written out to it, and the
// bounded whole-file read.
#include "files/object_list_file.h"

#include <algorithm>

#include "lists/builtin_lists.h"
#include "lists/store.h"
#include "platform/system.h"

namespace files {

namespace {

// Reads the low byte first, so 34 12 gives 0x1234. Nothing is bounds-checked here: the caller must
// know that offset + 1 lies inside bytes.
uint16_t u16_at(std::span<const uint8_t> bytes, size_t offset) {
    return uint16_t(bytes[offset] | (bytes[offset + 1] << 8));
}

void put_u16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// The low half goes first, so 0x12345678 is written as 78 56 34 12.
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    put_u16(out, uint16_t(v));
    put_u16(out, uint16_t(v >> 16));
}

SlotImage copy_slot(int slot) {
    SlotImage image{};
    std::span<const uint8_t> bytes = lists::slot_bytes(slot);
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return image;
}

// The file position of the slot image of each list entry. The images stand in ascending slot
// order and the reference table in list order, each entry naming its record's slot (offset
// slot * 256 + 100; the segment means nothing in another run). When the table names every image
// exactly once, sorting its slots gives the image of each entry; a table that does not (written
// by hand, or by a writer that leaves it zero) gives file order.
std::vector<size_t> list_order(std::span<const uint8_t> file, size_t count) {
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i) order[i] = i;
    std::vector<int> slot_of_entry(count);
    std::vector<bool> named(size_t(lists::kSlotCount), false);
    for (size_t i = 0; i < count; ++i) {
        const uint16_t offset = u16_at(file, kReferenceTableOffset + kReferenceBytes * i);
        if (offset < lists::kRecordOffset ||
            (offset - lists::kRecordOffset) % lists::kSlotBytes != 0)
            return order;
        const int slot = (offset - lists::kRecordOffset) / lists::kSlotBytes;
        if (slot >= lists::kSlotCount || named[size_t(slot)]) return order;
        named[size_t(slot)] = true;
        slot_of_entry[i] = slot;
    }
    // The rank of an entry's slot among the named slots is its image's position in the file.
    std::vector<size_t> rank_of_slot(size_t(lists::kSlotCount), 0);
    size_t rank = 0;
    for (int k = 0; k < lists::kSlotCount; ++k)
        if (named[size_t(k)]) rank_of_slot[size_t(k)] = rank++;
    for (size_t i = 0; i < count; ++i) order[i] = rank_of_slot[size_t(slot_of_entry[i])];
    return order;
}

}  // namespace

std::optional<ListImage> check_file_image(std::span<const uint8_t> file, size_t max_objects) {
    if (file.size() < kReferenceTableOffset) return std::nullopt;
    const size_t count = u16_at(file, kCountOffset);
    if (count > max_objects) return std::nullopt;
    if (file.size() != kReferenceTableOffset + kBytesPerObject * count) return std::nullopt;
    ListImage image;
    std::copy_n(file.begin(), kHeaderBytes, image.header.begin());
    image.slots.resize(count);
    const std::vector<size_t> order = list_order(file, count);
    const size_t first_slot = kReferenceTableOffset + kReferenceBytes * count;
    for (size_t i = 0; i < count; ++i) {
        std::span<const uint8_t> slot =
            file.subspan(first_slot + order[i] * kSlotImageBytes, kSlotImageBytes);
        std::copy(slot.begin(), slot.end(), image.slots[i].begin());
    }
    return image;
}

// Makes the tests of check_file_image in the same order, so the phrase names the first one that
// failed. The last return tests nothing: it relies on the file having been refused with the same
// max_objects.
std::string file_image_fault(std::span<const uint8_t> file, size_t max_objects) {
    const size_t size = file.size();
    if (size < kReferenceTableOffset) {
        return "is " + std::to_string(size) + " bytes long, too short for an object-list file " +
               "(its header and count alone take " + std::to_string(kReferenceTableOffset) + ")";
    }
    const size_t count = size_t(file[kCountOffset] | (file[kCountOffset + 1] << 8));
    if (count > max_objects) {
        return "holds " + std::to_string(count) + " objects, more than the " +
               std::to_string(max_objects) + " a list can have";
    }
    const size_t needed = kReferenceTableOffset + kBytesPerObject * count;
    return "is " + std::to_string(size) + " bytes long, but its count of " + std::to_string(count) +
           (count == 1 ? " object" : " objects") + " needs " + std::to_string(needed);
}

std::vector<uint8_t> build_file_image(std::span<const uint8_t> header,
                                      std::span<const uint32_t> references,
                                      std::span<const SlotImage> slots) {
    std::vector<uint8_t> out;
    out.reserve(kReferenceTableOffset + kBytesPerObject * slots.size());
    for (size_t i = 0; i < kHeaderBytes; ++i) out.push_back(i < header.size() ? header[i] : ' ');
    put_u16(out, uint16_t(slots.size()));
    // The loop follows the slots, not the references, so surplus references are dropped and the
    // table always matches the count just written.
    for (size_t i = 0; i < slots.size(); ++i)
        put_u32(out, i < references.size() ? references[i] : 0);
    for (const SlotImage& slot : slots) out.insert(out.end(), slot.begin(), slot.end());
    return out;
}

size_t free_slot_count() {
    size_t free = 0;
    for (int k = 0; k < lists::kSlotCount; ++k) {
        std::span<const uint8_t> slot = lists::slot_bytes(k);
        if (!slot.empty() && slot[0] == 0) ++free;
    }
    return free;
}

bool take_into_store(const ListImage& image, Take how) {
    const size_t room = how == Take::Replace ? size_t(lists::kSlotCount) : free_slot_count();
    if (image.slots.size() > room) return false;
    if (how == Take::Replace) lists::reset_store();
    for (const SlotImage& stored : image.slots) {
        const std::optional<int> slot = lists::find_free_slot();  // room was checked above
        if (!slot) break;
        std::span<uint8_t> bytes = lists::slot_bytes(*slot);
        std::copy(stored.begin(), stored.end(), bytes.begin());
        bytes[0] = 0;  // append_object marks it in use again
        lists::append_object(*slot);
    }
    apply_load_fixup_to_edited_list();
    return true;
}

void apply_load_fixup(engine::Record record) {
    switch (record.type()) {
        case engine::SpriteButton:
            record.set_u32(engine::field::picture, lists::default_sprite());
            break;
        case engine::BitmapButton:
            record.set_u32(engine::field::picture,
                           lists::bitmap_table_entry(record.u16(engine::field::bitmap_index)));
            break;
        case engine::ListBox:
            record.set_u32(engine::field::list, lists::sample_list());
            break;
        default:
            break;
    }
}

void apply_load_fixup_to_edited_list() {
    const int count = lists::object_count();
    for (int i = 0; i < count; ++i) apply_load_fixup(engine::Record(lists::object_at(i)));
}

std::vector<uint8_t> edited_list_file_image(std::span<const uint8_t> header) {
    // Every listed object has its own slot; the images go in slot order, each reference stays
    // in list order beside them.
    std::vector<uint32_t> references;
    std::vector<int> slots;
    const int count = lists::object_count();
    for (int i = 0; i < count; ++i) {
        const engine::Ref ref = lists::object_at(i);
        std::optional<int> slot = lists::slot_of(ref);
        if (!slot) continue;
        references.push_back(ref);
        slots.push_back(*slot);
    }
    std::sort(slots.begin(), slots.end());
    std::vector<SlotImage> images;
    for (int slot : slots) images.push_back(copy_slot(slot));
    return build_file_image(header, references, images);
}

std::vector<SlotImage> edited_list_slots() {
    std::vector<SlotImage> images;
    const int count = lists::object_count();
    for (int i = 0; i < count; ++i) {
        std::optional<int> slot = lists::slot_of(lists::object_at(i));
        if (slot) images.push_back(copy_slot(*slot));
    }
    return images;
}

// A read error is not reported separately here; read_list_file clears errno before the call and
// tests it afterwards.
std::optional<std::vector<uint8_t>> read_whole_file(const std::string& name, size_t limit) {
    if (name.empty()) return std::nullopt;
    platform::Host& host = platform::host();
    const platform::FileHandle handle = host.file_open_read(name);
    if (handle < 0) return std::nullopt;
    // One byte more than allowed tells a file that is too long from one that just fits.
    std::vector<uint8_t> bytes(limit + 1);
    const size_t got = host.file_read(handle, bytes.data(), bytes.size());
    // Closing before the length test leaves no handle open on either return.
    host.file_close(handle);
    // With 117 slots the default limit is 52 + 260 * 117 = 30472, so a read that fills all 30473
    // bytes means the file is too long.
    if (got > limit) return std::nullopt;
    bytes.resize(got);
    return bytes;
}

}  // namespace files
