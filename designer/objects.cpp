// Creating, opening, copying and deleting objects: the working copy is loaded from a record or
// reset for a new one, the properties dialog edits it, and the commit writes it with the four
// text fields into the record and its slot.
#include "designer/objects.h"

#include <algorithm>
#include <optional>

#include "designer/properties_dialog.h"
#include "designer/type_dialog.h"
#include "designer/working_copy.h"
#include "engine/colour_schemes.h"
#include "engine/engine.h"
#include "lists/builtin_lists.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "platform/mouse.h"
#include "platform/rings.h"
#include "platform/system.h"

namespace designer {

namespace {
using engine::Record;
using engine::Ref;
namespace field = engine::field;

constexpr uint16_t kCreateOriginX = 100, kCreateOriginY = 100;
// The lowest origin whose dialog window (down to origin + 185) stays on the screen.
constexpr uint16_t kLowestOriginY = 479 - 185;
// Only the first 99 characters of the Text field reach a record's caption.
constexpr size_t kCaptionLimit = 99;

// A free slot, cleared so that nothing of an earlier object survives in fields a commit does not
// write, and appended to the edited list; none when the store is full.
std::optional<Ref> take_slot() {
    std::optional<int> slot = lists::find_free_slot();
    if (!slot) return std::nullopt;
    const Ref ref = lists::append_object(*slot);
    if (ref == 0) return std::nullopt;  // the list refused it: no slot is taken
    std::span<uint8_t> bytes = lists::slot_bytes(*slot);
    std::fill(bytes.begin(), bytes.end(), uint8_t(0));
    bytes[0] = 1;  // in use, as appending marked it
    return ref;
}

void copy_field(Record from, std::span<uint8_t> to) {
    std::span<uint8_t> buffer = from.edit_buffer();
    for (size_t i = 0; i < to.size(); ++i) to[i] = i < buffer.size() ? buffer[i] : uint8_t(' ');
}

// The Text field up to its last non-space character among the first 99, then a zero byte.
void write_caption(Record r, size_t offset) {
    std::span<uint8_t> text = text_field().edit_buffer();
    size_t end = std::min(text.size(), kCaptionLimit);
    while (end > 0 && text[end - 1] == ' ') --end;
    for (size_t i = 0; i < end; ++i) r.set_u8(offset + i, text[i]);
    r.set_u8(offset + end, 0);
}

// The record's caption into the Text field (at most its 100 characters), the field enabled.
void load_caption(Record r, size_t offset) {
    set_field_text(text_field(), r.text_at(offset));
    set_text_enabled(true);
}

void commit(Ref ref) {
    const WorkingCopy& w = working_copy();
    Record r(ref);
    copy_field(name_field(), lists::object_name(ref));
    copy_field(shortcut_field(), lists::object_shortcut_text(ref));
    copy_field(proc_field(), lists::object_routine_name(ref));
    if (r.type() != w.type) {
        // A new type: every field of the old type starts cleared, so nothing of it is left
        // where the new type's commit writes nothing (a caption read as a ring reference).
        std::span<uint8_t> bytes = r.bytes();
        if (bytes.size() > field::header_bytes) {
            std::fill(bytes.begin() + field::header_bytes, bytes.end(), uint8_t(0));
        }
    }
    r.set_u16(field::type, w.type);
    r.set_status(w.status);
    r.set_box(w.x1, w.y1, w.x2, w.y2);
    switch (w.type) {
        case engine::NormalButton:
            write_caption(r, field::button_text);
            break;
        case engine::ArrayBox:
            r.set_u16(field::frame_type, w.frame_type);
            break;
        case engine::PanelBox:
            r.set_u16(field::frame_type, w.frame_type);
            r.set_u8(field::alignment, w.alignment);
            write_caption(r, field::panel_text);
            break;
        case engine::EditBox:
            r.set_u16(field::frame_type, 2);
            r.set_u16(field::edit_length, w.edit_length);
            for (uint16_t i = 0; i < w.edit_length; ++i) r.set_u8(field::edit_buffer + i, ' ');
            break;
        case engine::SpriteButton:
            r.set_u32(field::picture, lists::default_sprite());
            break;
        case engine::CheckBoxKruzic:
            r.set_state(0);
            write_caption(r, field::round_text);
            break;
        case engine::CheckBoxKvadratic:
            r.set_state(0);
            write_caption(r, field::square_text);
            break;
        case engine::BitmapButton: {
            // The picture its index names (an index outside the table keeps the working
            // copy's), the box fitted to it on the screen.
            const Ref named = lists::bitmap_table_entry(w.picture_index);
            const Ref picture = named != 0 ? named : w.picture;
            r.set_u16(field::bitmap_index, w.picture_index);
            r.set_u32(field::picture, picture);
            const engine::Box box =
                box_on_screen(w.x1, w.y1, uint16_t(lists::picture_width(picture) + kPictureMargin),
                              uint16_t(lists::picture_height(picture) + kPictureMargin));
            r.set_box(box.x1, box.y1, box.x2, box.y2);
            break;
        }
        case engine::HorizontalScrollBar:
        case engine::VerticalScrollBar:
            r.set_u16(field::range, w.scroll_range);
            r.set_u16(field::visible, w.scroll_visible);
            break;
        case engine::ListBox:
            r.set_u16(field::visible_rows, w.list_rows);
            r.set_u16(field::total_rows, uint16_t(w.list_rows + 1));
            r.set_u32(field::list, lists::sample_list());
            break;
        default:
            break;
    }
}

// Loads the type-specific fields of the record into the working copy and sets the Text field
// and "&Options" for its type.
void load_type_fields(Record r) {
    WorkingCopy& w = working_copy();
    std::optional<bool> options;
    switch (r.type()) {
        case engine::NormalButton:
            load_caption(r, field::button_text);
            options = false;
            break;
        case engine::ArrayBox:
            w.frame_type = r.frame_type();
            options = true;
            break;
        case engine::PanelBox:
            load_caption(r, field::panel_text);
            w.frame_type = r.frame_type();
            w.alignment = r.alignment();
            options = true;
            break;
        case engine::EditBox:
            w.edit_length = r.length();
            w.frame_type = r.frame_type();
            options = true;
            break;
        case engine::SpriteButton:
            // The box is fitted to the sprite, on the screen, in the working copy only; O&k
            // writes it.
            w.picture = lists::default_sprite();
            set_box(w, box_on_screen(w.x1, w.y1, lists::picture_width(w.picture),
                                     lists::picture_height(w.picture)));
            options = false;
            break;
        case engine::CheckBoxKruzic:
            load_caption(r, field::round_text);
            options = false;
            break;
        case engine::CheckBoxKvadratic:
            load_caption(r, field::square_text);
            options = false;
            break;
        case engine::BitmapButton: {
            // The working copy takes the picture of the index, which O&k writes; the record
            // keeps what it shows until then, so Cancel leaves it as it was. An index outside
            // the table (a loaded file may hold anything) keeps the picture.
            w.picture_index = r.u16(field::bitmap_index);
            const Ref picture = lists::bitmap_table_entry(w.picture_index);
            w.picture = picture != 0 ? picture : r.picture();
            options = true;
            break;
        }
        case engine::HorizontalScrollBar:
        case engine::VerticalScrollBar:
            w.scroll_range = r.range();
            w.scroll_visible = r.visible();
            options = true;
            break;
        case engine::ListBox:
            w.list_rows = r.visible_rows();
            options = true;
            break;
        default:
            break;
    }
    if (options) options_button().set_flag(engine::Aktivan, *options);
}

// Columns x to x + w and rows y to y + h in the work-area colour, the pointer hidden.
void erase(uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
    platform::hide_pointer();
    engine::fill_rectangle(x, y, w, h, engine::work_area_colour());
    platform::show_pointer();
}
void erase_box() {
    const WorkingCopy& w = working_copy();
    erase(w.erase_x, w.erase_y, w.erase_w, w.erase_h);
}
// The properties dialog's area: (origin + 1) to (origin + 210, origin + 185).
void erase_dialog() {
    const WorkingCopy& w = working_copy();
    erase(uint16_t(w.origin_x + 1), uint16_t(w.origin_y + 1), 209, 184);
}
}  // namespace

void create_new_object() {
    // A full store makes no object: nothing of the working copy or the dialog changes.
    if (!lists::find_free_slot()) {
        platform::error_sound();
        lists::redraw_work_area();
        return;
    }
    WorkingCopy& w = working_copy();
    w.origin_x = kCreateOriginX;
    w.origin_y = kCreateOriginY;
    w.type = engine::NormalButton;
    w.status = 0x2d;
    w.x1 = 0;
    w.y1 = 0;
    w.x2 = 50;
    w.y2 = 16;
    w.frame_type = 2;
    w.alignment = 5;
    w.picture_index = 1;
    // A new BitmapButton shows the picture its index names (ArrowDown_data), as every later
    // commit and the picture dialog take it.
    w.picture = lists::bitmap_table_entry(w.picture_index);
    set_text_enabled(true);
    set_field_text(text_field(), "Text");
    set_field_text(shortcut_field(), " 255");
    options_button().set_flag(engine::Aktivan, false);
    copy_button().set_flag(engine::Aktivan, false);

    if (!run_type_dialog()) {
        lists::redraw_work_area();
        return;
    }
    std::optional<Ref> ref = take_slot();
    if (!ref) {  // not reached: the store was checked above and nothing else takes slots
        platform::error_sound();
        lists::redraw_work_area();
        return;
    }
    commit(*ref);
    open_properties_dialog();
    platform::set_pointer_position(uint16_t(w.origin_x + 109), uint16_t(w.origin_y + 89));
    if (run_properties_dialog() == kPropertiesOk) {
        commit(*ref);
    } else {
        lists::remove_object(*ref);
    }
    lists::redraw_work_area();
}

void open_properties(Ref ref) {
    Record r(ref);
    WorkingCopy& w = working_copy();
    platform::set_pointer_shape(platform::kCharacterShape, 0, 0, platform::kArrowPointer);
    w.origin_x = r.x1() > 210 ? uint16_t(r.x1() - 210) : 0;
    w.origin_y = r.y1() > 150 ? uint16_t(r.y1() - 150) : 0;
    // Near the bottom edge the window would reach past row 479 and its buttons off the screen.
    w.origin_y = std::min(w.origin_y, kLowestOriginY);
    set_field_text(name_field(), lists::object_name(ref));
    set_field_text(proc_field(), lists::object_routine_name(ref));
    set_field_text(shortcut_field(), lists::object_shortcut_text(ref));
    w.status = r.status();
    w.x1 = r.x1();
    w.y1 = r.y1();
    w.x2 = r.x2();
    w.y2 = r.y2();
    w.type = r.type();
    w.erase_x = r.x1();
    w.erase_y = r.y1();
    w.erase_w = uint16_t(r.x2() - r.x1());
    w.erase_h = uint16_t(r.y2() - r.y1());
    // Mark the object being edited.
    platform::hide_pointer();
    platform::draw_outline(r.x1(), r.y1(), r.x2(), r.y2());
    platform::show_pointer();
    copy_button().set_flag(engine::Aktivan, true);
    set_field_text(text_field(), "");
    set_text_enabled(false);
    load_type_fields(r);
    set_type_label(w.type);

    open_properties_dialog();
    switch (run_properties_dialog()) {
        case kPropertiesOk:
            erase_box();
            commit(ref);
            erase_dialog();
            engine::draw_list(lists::edited_list());
            break;
        case kPropertiesDelete:
            lists::remove_object(ref);
            lists::redraw_work_area();
            break;
        case kPropertiesCopy: {
            w.x2 = uint16_t(w.x2 - w.x1);
            w.x1 = 0;
            w.y2 = uint16_t(w.y2 - w.y1);
            w.y1 = 0;
            std::optional<Ref> copy = take_slot();
            if (copy) {
                commit(*copy);
            } else {
                platform::error_sound();  // the store is full: no copy
            }
            lists::redraw_work_area();
            break;
        }
        default:
            erase_box();
            erase_dialog();
            engine::draw_list(lists::edited_list());
            break;
    }
}

}  // namespace designer
