// Bounded views of records and object lists.
#include "engine/record.h"

namespace engine {

// Bounds variable-length data inside byte images: caption picks a text offset by type for text_at,
// edit_buffer trusts the stored length only up to the storage end, and count walks entry until it
// yields 0. Texts and buffers are views into the storage, not copies.
std::span<const uint8_t> Record::text_at(size_t offset) const {
    if (offset >= bytes_.size()) return {};
    std::span<const uint8_t> rest = bytes_.subspan(offset);
    size_t n = 0;
    while (n < rest.size() && rest[n] != 0) ++n;
    return rest.first(n);
}

std::span<const uint8_t> Record::caption() const {
    switch (type()) {
        case NormalButton:
            return text_at(field::button_text);
        case PanelBox:
            return text_at(field::panel_text);
        case CheckBoxKruzic:
            return text_at(field::round_text);
        case CheckBoxKvadratic:
            return text_at(field::square_text);
        default:
            return {};
    }
}

std::span<uint8_t> Record::edit_buffer() const {
    if (field::edit_buffer >= bytes_.size()) return {};
    size_t available = bytes_.size() - field::edit_buffer;
    // A stored length of 10 in a 30-byte record gives 30 - 24 = 6 bytes.
    size_t n = length() < available ? length() : available;
    return bytes_.subspan(field::edit_buffer, n);
}

size_t ObjectList::count() const {
    size_t n = 0;
    while (entry(n) != 0) ++n;
    return n;
}

Ref ObjectList::entry(size_t i) const {
    size_t offset = i * 4;
    // This 0 also ends count() when the storage holds no terminator.
    if (offset + 4 > bytes_.size()) return 0;
    return Ref(bytes_[offset]) | (Ref(bytes_[offset + 1]) << 8) | (Ref(bytes_[offset + 2]) << 16) |
           (Ref(bytes_[offset + 3]) << 24);
}

}  // namespace engine
