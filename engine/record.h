// Object records: the byte image is the record. Fields are read and written with little-endian
// accessors at their fixed offsets; every access is bounded by the record's storage (reads
// outside give 0, writes outside are dropped).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/refs.h"

namespace engine {

// Object types.
enum ObjectType : uint16_t {
    NormalButton = 1,
    ArrayBox = 2,
    PanelBox = 3,
    EditBox = 4,
    SpriteButton = 5,
    CheckBoxKruzic = 6,
    CheckBoxKvadratic = 7,
    BitmapButton = 8,
    HorizontalScrollBar = 9,
    VerticalScrollBar = 10,
    ListBox = 11,
};

// Status flags.
constexpr uint16_t CrniOkvir = 0x0001;
constexpr uint16_t Pritisnut = 0x0002;
constexpr uint16_t Aktivan = 0x0004;
constexpr uint16_t Postoji = 0x0008;
constexpr uint16_t BSokvir = 0x0010;
constexpr uint16_t OneClick = 0x0020;
constexpr uint16_t ZaUdubiti = 0x0040;
constexpr uint16_t BSinvert = 0x0080;
constexpr uint16_t NeZaKey = 0x0100;

constexpr uint16_t kNoShortcut = 0x00FF;

// Field offsets.
namespace field {
constexpr size_t type = 0, status = 2, x1 = 4, y1 = 6, x2 = 8, y2 = 10, proc = 12, shortcut = 16;
constexpr size_t header_bytes = 18;
constexpr size_t repeat_proc = 18;  // NormalButton, SpriteButton, BitmapButton, bars
constexpr size_t button_text = 22;  // NormalButton
constexpr size_t frame_type = 18;   // ArrayBox, PanelBox, EditBox
constexpr size_t alignment = 20;    // PanelBox
constexpr size_t panel_text = 22;   // PanelBox
constexpr size_t edit_length = 20;  // EditBox
constexpr size_t edit_scroll = 22;  // EditBox
constexpr size_t edit_buffer = 24;  // EditBox
constexpr size_t picture = 22;      // SpriteButton, BitmapButton
constexpr size_t check_state = 18;  // both check boxes
constexpr size_t next = 19;         // CheckBoxKruzic
constexpr size_t round_text = 23;   // CheckBoxKruzic
constexpr size_t square_text = 19;  // CheckBoxKvadratic
constexpr size_t range = 22, visible = 24, position = 26;  // scroll bars
constexpr size_t list = 18, first_row = 22, current_row = 24, total_rows = 26,
                 visible_rows = 28;  // ListBox
constexpr size_t bitmap_index = 50;  // BitmapButton: the designer's picture index
}  // namespace field

class Record {
  public:
    Record() = default;
    explicit Record(Ref ref) : ref_(ref), bytes_(resolve(ref)) {}
    // A record over bytes that have no reference (tests, staging).
    static Record over(std::span<uint8_t> bytes, Ref ref = 0) {
        Record r;
        r.ref_ = ref;
        r.bytes_ = bytes;
        return r;
    }

    Ref ref() const { return ref_; }
    bool valid() const { return !bytes_.empty(); }
    std::span<uint8_t> bytes() const { return bytes_; }
    size_t size() const { return bytes_.size(); }

    uint8_t u8(size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }
    uint16_t u16(size_t offset) const { return uint16_t(u8(offset) | (u8(offset + 1) << 8)); }
    uint32_t u32(size_t offset) const { return u16(offset) | (uint32_t(u16(offset + 2)) << 16); }
    void set_u8(size_t offset, uint8_t v) const {
        if (offset < bytes_.size()) bytes_[offset] = v;
    }
    void set_u16(size_t offset, uint16_t v) const {
        set_u8(offset, uint8_t(v));
        set_u8(offset + 1, uint8_t(v >> 8));
    }
    void set_u32(size_t offset, uint32_t v) const {
        set_u16(offset, uint16_t(v));
        set_u16(offset + 2, uint16_t(v >> 16));
    }
    // The zero-terminated text at offset, bounded by the record: the bytes before the first
    // zero or the end of the storage.
    std::span<const uint8_t> text_at(size_t offset) const;

    // Common header.
    uint16_t type() const { return u16(field::type); }
    uint16_t status() const { return u16(field::status); }
    uint16_t x1() const { return u16(field::x1); }
    uint16_t y1() const { return u16(field::y1); }
    uint16_t x2() const { return u16(field::x2); }
    uint16_t y2() const { return u16(field::y2); }
    Ref proc() const { return u32(field::proc); }
    uint16_t shortcut() const { return u16(field::shortcut); }
    bool has(uint16_t flag) const { return (status() & flag) != 0; }
    void set_status(uint16_t v) const { set_u16(field::status, v); }
    void set_flag(uint16_t flag, bool on) const {
        set_status(on ? uint16_t(status() | flag) : uint16_t(status() & ~flag));
    }
    void set_box(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2) const {
        set_u16(field::x1, x1);
        set_u16(field::y1, y1);
        set_u16(field::x2, x2);
        set_u16(field::y2, y2);
    }

    // Type-specific fields (meaningful for the types named in field::).
    Ref repeat_proc() const { return u32(field::repeat_proc); }
    uint16_t frame_type() const { return u16(field::frame_type); }
    uint8_t alignment() const { return u8(field::alignment); }
    uint16_t length() const { return u16(field::edit_length); }
    uint16_t scroll() const { return u16(field::edit_scroll); }
    void set_scroll(uint16_t v) const { set_u16(field::edit_scroll, v); }
    Ref picture() const { return u32(field::picture); }
    uint8_t state() const { return u8(field::check_state); }
    void set_state(uint8_t v) const { set_u8(field::check_state, v); }
    Ref next() const { return u32(field::next); }
    uint16_t range() const { return u16(field::range); }
    uint16_t visible() const { return u16(field::visible); }
    uint16_t position() const { return u16(field::position); }
    void set_position(uint16_t v) const { set_u16(field::position, v); }
    Ref list() const { return u32(field::list); }
    uint16_t first_row() const { return u16(field::first_row); }
    uint16_t current_row() const { return u16(field::current_row); }
    uint16_t total_rows() const { return u16(field::total_rows); }
    uint16_t visible_rows() const { return u16(field::visible_rows); }
    void set_first_row(uint16_t v) const { set_u16(field::first_row, v); }
    void set_current_row(uint16_t v) const { set_u16(field::current_row, v); }

    // The caption of a NormalButton, PanelBox or check box; empty for other types.
    std::span<const uint8_t> caption() const;
    // The EditBox buffer: length() bytes from offset 24, cut at the end of the storage.
    std::span<uint8_t> edit_buffer() const;

  private:
    Ref ref_ = 0;
    std::span<uint8_t> bytes_;
};

// An object list: 32-bit references ended by a 32-bit zero. Reading stops at the zero or at the
// end of the list's storage, whichever comes first.
class ObjectList {
  public:
    ObjectList() = default;
    explicit ObjectList(Ref ref) : ref_(ref), bytes_(resolve(ref)) {}
    Ref ref() const { return ref_; }
    // Number of entries before the terminator.
    size_t count() const;
    // Entry i (0-based); 0 past the end.
    Ref entry(size_t i) const;
    Record record(size_t i) const { return Record(entry(i)); }

  private:
    Ref ref_ = 0;
    std::span<uint8_t> bytes_;
};

}  // namespace engine
