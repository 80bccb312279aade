// The object-list file (50-byte header, 16-bit count N, N 4-byte references, N 256-byte slot
// images; 52 + 260 * N bytes): checking and building file images as pure functions, and taking
// an image into the edited list, the load fix-up and the whole-file read through store and host.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/record.h"
#include "lists/store.h"

namespace files {

constexpr size_t kHeaderBytes = 50;
constexpr size_t kCountOffset = 50;
constexpr size_t kReferenceTableOffset = 52;
constexpr size_t kReferenceBytes = 4;
constexpr size_t kSlotImageBytes = 256;
constexpr size_t kBytesPerObject = kReferenceBytes + kSlotImageBytes;  // 260
// A file with every slot of the store in it; no valid file is longer.
constexpr size_t kLargestFileBytes =
    kReferenceTableOffset + kBytesPerObject * size_t(lists::kSlotCount);

// One object slot as stored: in-use byte, name, shortcut text, routine name, the record at 100.
using SlotImage = std::array<uint8_t, kSlotImageBytes>;
// The header name padded with spaces to 50 characters, no terminator.
using HeaderText = std::array<uint8_t, kHeaderBytes>;

// The content of a file that passed the check: its header and its slot images in list order.
struct ListImage {
    HeaderText header{};
    std::vector<SlotImage> slots;
};

// --- Pure functions on file images ------------------------------------------------------------

// The whole file checked: at least 52 bytes, a count N of at most max_objects, and exactly
// 52 + 260 * N bytes. None when the file fails any check. The slot images come in the list order
// the reference table gives when it names each stored slot exactly once (what Save writes: the
// images in slot order, the references in list order), otherwise in file order.
std::optional<ListImage> check_file_image(std::span<const uint8_t> file, size_t max_objects);
// Why a file that check_file_image refused with max_objects (by default the store's 117) is no
// object-list file, in words ("is 40 bytes long, too short ..."); to follow the file's name in a
// message.
std::string file_image_fault(std::span<const uint8_t> file, size_t max_objects = lists::kSlotCount);

// A file image: header (cut or padded with spaces to 50 bytes), the count, the references
// (entry i for slot image i; missing entries are written as 0) and the slot images.
std::vector<uint8_t> build_file_image(std::span<const uint8_t> header,
                                      std::span<const uint32_t> references,
                                      std::span<const SlotImage> slots);

// --- The edited list ----------------------------------------------------------------------------

// Slots of the store not in use.
size_t free_slot_count();

enum class Take { Replace, Append };
// Replace empties the store first (Load); Append adds after the objects there (Add). Each slot
// image, in the image's list order, goes into the lowest free slot and is appended to the edited
// list, marked in use whatever its stored in-use byte says; then the load fix-up runs over the
// whole edited list. False, with the store unchanged, when the image holds more objects than there
// would be free slots.
bool take_into_store(const ListImage& image, Take how);

// Re-sets the references that drawing follows and that mean nothing in another run: a
// SpriteButton's picture (the default sprite), a BitmapButton's picture (the bitmap table entry
// of its picture index at record offset 50) and a ListBox's rows (the sample list).
void apply_load_fixup(engine::Record record);
void apply_load_fixup_to_edited_list();

// The file image of the edited list: the header, the list's references in list order, and the
// slot images of the listed objects in ascending slot order.
std::vector<uint8_t> edited_list_file_image(std::span<const uint8_t> header);

// The slot images of the edited list's objects in list order (what the export writes).
std::vector<SlotImage> edited_list_slots();

// --- The host -----------------------------------------------------------------------------------

// The whole file through the host's file operations; none when it cannot be opened or is longer
// than limit bytes.
std::optional<std::vector<uint8_t>> read_whole_file(const std::string& name,
                                                    size_t limit = kLargestFileBytes);

}  // namespace files
