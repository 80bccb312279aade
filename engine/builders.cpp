// Record byte images built field by field at the record layout's offsets.
#include "engine/builders.h"

namespace engine {

namespace {
// Builds each object's record as a byte vector. The header function writes the fields shared by
// all types into a zero-filled Image of the type's fixed size, the make function adds its own
// fields at their offsets, and take moves the bytes out. Texts are appended behind the fixed part,
// so they come after the size is settled. Row texts for a list are built separately, without a
// header.
class Image {
  public:
    explicit Image(size_t size) : bytes_(size, 0) {}
    Image& u8(size_t offset, uint8_t v) {
        // The offset must lie inside the size given to the constructor, since a write here never
        // grows the vector.
        bytes_[offset] = v;
        return *this;
    }
    Image& u16(size_t offset, uint16_t v) {
        // Low byte first whatever the host's byte order, so 0x1234 is stored as 34 12; writing
        // single bytes also allows odd offsets.
        bytes_[offset] = uint8_t(v);
        bytes_[offset + 1] = uint8_t(v >> 8);
        return *this;
    }
    Image& u32(size_t offset, uint32_t v) {
        u16(offset, uint16_t(v));
        return u16(offset + 2, uint16_t(v >> 16));
    }
    // A zero-terminated text at the end of the image.
    Image& text(std::string_view t) {
        // Goes behind whatever is there, so the constructor's size is also the offset at which the
        // text starts.
        bytes_.insert(bytes_.end(), t.begin(), t.end());
        bytes_.push_back(0);
        return *this;
    }
    // Empties the image, so it has to be the last call.
    std::vector<uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<uint8_t> bytes_;
};

// The shared fields take 18 bytes; size must cover these and the type's own fixed fields, but not
// its text.
Image header(ObjectType type, const Common& c, size_t size) {
    Image image(size);
    image.u16(field::type, type)
        .u16(field::status, c.status)
        .u16(field::x1, c.box.x1)
        .u16(field::y1, c.box.y1)
        .u16(field::x2, c.box.x2)
        .u16(field::y2, c.box.y2)
        .u32(field::proc, c.proc)
        .u16(field::shortcut, c.shortcut);
    return image;
}
}  // namespace

std::vector<uint8_t> make_normal_button(const Common& c, Ref repeat_proc, std::string_view text) {
    // The setters return a reference to the temporary Image, which lives until the end of the full
    // expression, so take can still move its bytes out.
    return header(NormalButton, c, 22).u32(field::repeat_proc, repeat_proc).text(text).take();
}

std::vector<uint8_t> make_array_box(const Common& c, uint16_t frame_type) {
    return header(ArrayBox, c, 20).u16(field::frame_type, frame_type).take();
}

std::vector<uint8_t> make_panel_box(const Common& c, uint16_t frame_type, uint8_t alignment,
                                    std::string_view text) {
    // The fields fill 21 of the 22 bytes; the one left over stays 0.
    return header(PanelBox, c, 22)
        .u16(field::frame_type, frame_type)
        .u8(field::alignment, alignment)
        .text(text)
        .take();
}

std::vector<uint8_t> make_edit_box(const Common& c, uint16_t frame_type, uint16_t length,
                                   std::string_view text, uint16_t scroll) {
    Image image = header(EditBox, c, 24);
    image.u16(field::frame_type, frame_type)
        .u16(field::edit_length, length)
        .u16(field::edit_scroll, scroll);
    std::vector<uint8_t> bytes = image.take();
    // The text area is exactly length bytes: a longer text is cut and a shorter one padded with
    // spaces. Length 5 with "Hi" gives "Hi", three spaces and the 0, 30 bytes in all.
    for (uint16_t i = 0; i < length; ++i) bytes.push_back(i < text.size() ? uint8_t(text[i]) : ' ');
    bytes.push_back(0);
    return bytes;
}

std::vector<uint8_t> make_sprite_button(const Common& c, Ref repeat_proc, Ref picture) {
    return header(SpriteButton, c, 26)
        .u32(field::repeat_proc, repeat_proc)
        .u32(field::picture, picture)
        .take();
}

std::vector<uint8_t> make_round_check_box(const Common& c, uint8_t state, Ref next,
                                          std::string_view text) {
    return header(CheckBoxKruzic, c, 23)
        .u8(field::check_state, state)
        .u32(field::next, next)
        .text(text)
        .take();
}

std::vector<uint8_t> make_square_check_box(const Common& c, uint8_t state, std::string_view text) {
    return header(CheckBoxKvadratic, c, 19).u8(field::check_state, state).text(text).take();
}

std::vector<uint8_t> make_bitmap_button(const Common& c, Ref repeat_proc, Ref picture) {
    return header(BitmapButton, c, 26)
        .u32(field::repeat_proc, repeat_proc)
        .u32(field::picture, picture)
        .take();
}

// Both scroll bar directions share this layout, so the caller passes the type.
std::vector<uint8_t> make_scroll_bar(ObjectType type, const Common& c, Ref repeat_proc,
                                     uint16_t range, uint16_t visible, uint16_t position) {
    return header(type, c, 28)
        .u32(field::repeat_proc, repeat_proc)
        .u16(field::range, range)
        .u16(field::visible, visible)
        .u16(field::position, position)
        .take();
}

// The rows are not part of the record; it holds only the reference to them, and total_rows is
// stored as given, not counted from them.
std::vector<uint8_t> make_list_box(const Common& c, Ref list, uint16_t first_row,
                                   uint16_t current_row, uint16_t total_rows,
                                   uint16_t visible_rows) {
    return header(ListBox, c, 30)
        .u32(field::list, list)
        .u16(field::first_row, first_row)
        .u16(field::current_row, current_row)
        .u16(field::total_rows, total_rows)
        .u16(field::visible_rows, visible_rows)
        .take();
}

std::vector<uint8_t> make_row_texts(std::initializer_list<std::string_view> rows) {
    std::vector<uint8_t> bytes;
    for (std::string_view row : rows) {
        bytes.insert(bytes.end(), row.begin(), row.end());
        bytes.push_back(0);
    }
    // Marks the end of the rows: "A" and "BC" give 41 00 42 43 00 FF, an empty row is a lone 00,
    // and no rows at all leave just FF.
    bytes.push_back(0xFF);
    return bytes;
}

}  // namespace engine
