// The type dialog: a ListBox of the eleven type names with Ok and Cancel. A row change applies
// the type's defaults to the dialog's copy of the working copy at once (and switches the
// properties dialog's Text field and "&Options" button); Ok writes the copy back.
#include "designer/type_dialog.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "designer/properties_dialog.h"
#include "designer/working_copy.h"
#include "engine/builders.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "lists/builtin_lists.h"
#include "platform/colours.h"

namespace designer {

namespace {
using engine::ActionResult;
using engine::Record;
using engine::Ref;

// The fields of the working copy the dialog works on.
struct TypeCopy {
    uint16_t type, status, x1, y1, x2, y2;
    Ref picture;
    uint16_t picture_index, edit_length, scroll_range, scroll_visible, list_rows;
};

TypeCopy g_copy{};
// Where the object stood when the dialog opened: each type's defaults start from there, so
// stepping through the list past a large type does not leave the box moved.
uint16_t g_start_x1 = 0, g_start_y1 = 0;

// The dialog's fields between the working copy and the copy, either way (same field names).
template <class From, class To>
void copy_fields(const From& from, To& to) {
    to.type = from.type;
    to.status = from.status;
    to.x1 = from.x1;
    to.y1 = from.y1;
    to.x2 = from.x2;
    to.y2 = from.y2;
    to.picture = from.picture;
    to.picture_index = from.picture_index;
    to.edit_length = from.edit_length;
    to.scroll_range = from.scroll_range;
    to.scroll_visible = from.scroll_visible;
    to.list_rows = from.list_rows;
}

// What choosing a type does to the Text field and to "&Options".
enum class TextBox { Reset, Off };
enum class Options { Enable, Disable, Keep };

struct TypeDefaults {
    uint16_t w, h, status;
    TextBox text;
    Options options;
};

// clang-format off
constexpr TypeDefaults kDefaults[lists::kTypeCount] = {
    {70,  16,  0x02D, TextBox::Reset, Options::Disable},  // NormalButton
    {100, 100, 0x00C, TextBox::Off,   Options::Enable},   // ArrayBox
    {70,  11,  0x00C, TextBox::Reset, Options::Enable},   // PanelBox
    {70,  10,  0x00D, TextBox::Off,   Options::Enable},   // EditBox: edit length 50
    {32,  32,  0x12D, TextBox::Off,   Options::Enable},   // SpriteButton
    {70,  11,  0x00C, TextBox::Reset, Options::Keep},     // CheckBoxKruzic
    {70,  11,  0x00C, TextBox::Reset, Options::Keep},     // CheckBoxKvadratic
    {12,  12,  0x10D, TextBox::Off,   Options::Enable},   // BitmapButton
    {100, 12,  0x00D, TextBox::Off,   Options::Enable},   // HorizontalScrollBar: 100, 10
    {12,  100, 0x00D, TextBox::Off,   Options::Enable},   // VerticalScrollBar: 100, 10
    {100, 67,  0x00D, TextBox::Off,   Options::Enable},   // ListBox: 8 rows
};
// clang-format on

void apply_defaults(uint16_t type) {
    const TypeDefaults& d = kDefaults[type - 1];
    g_copy.type = type;
    // The type's size whole, the box moved back onto the screen where it would reach past it.
    const engine::Box box = box_on_screen(g_start_x1, g_start_y1, d.w, d.h);
    g_copy.x1 = box.x1;
    g_copy.y1 = box.y1;
    g_copy.x2 = box.x2;
    g_copy.y2 = box.y2;
    g_copy.status = d.status;
    switch (type) {
        case engine::EditBox:
            g_copy.edit_length = 50;
            break;
        case engine::HorizontalScrollBar:
        case engine::VerticalScrollBar:
            g_copy.scroll_range = 100;
            g_copy.scroll_visible = 10;
            break;
        case engine::ListBox:
            g_copy.list_rows = 8;
            break;
        default:
            break;
    }
    if (d.text == TextBox::Reset) {
        set_text_enabled(true);
        set_field_text(text_field(), "Text");
        set_field_text(shortcut_field(), " 255");
    }
    if (d.options != Options::Keep) {
        options_button().set_flag(engine::Aktivan, d.options == Options::Enable);
    }
}

// The list's routine: runs on every change of the selected row.
ActionResult row_changed(Record list) {
    set_text_enabled(false);
    const uint16_t row = list.current_row();
    if (row < lists::kTypeCount) apply_defaults(uint16_t(row + 1));
    return ActionResult::Continue;
}

constexpr uint16_t kButton = 0x2D;
constexpr uint16_t kListStatus = 0x0D;

std::vector<uint8_t> type_list(engine::Box b, Ref action) {
    return engine::make_list_box({b, kListStatus, action}, lists::type_name_rows(), 0, 0,
                                 lists::kTypeCount, lists::kTypeCount);
}
std::vector<uint8_t> button(engine::Box b, std::string_view text, Ref action,
                            uint16_t shortcut = engine::kNoShortcut) {
    return engine::make_normal_button({b, kButton, action, shortcut}, action, text);
}

struct TypeDialog {
    engine::Arena arena{engine::kSegmentTypeDialog, 512};
    Ref list_box = 0, ok_button = 0, cancel_button = 0;
    Ref list = 0;

    // Boxes relative to the dialog's top-left corner (origin + 20), in list order; Cancel
    // has Esc.
    TypeDialog() {
        const Ref on_row = engine::register_action(row_changed);
        const Ref on_ok = engine::end_accepted_action(), on_cancel = engine::end_cancelled_action();
        // clang-format off
        list_box      = arena.add(type_list({ 7,  10, 137, 101}, on_row));
        ok_button     = arena.add(button(   {16, 106,  66, 120}, "Ok",     on_ok));
        cancel_button = arena.add(button(   {76, 106, 126, 120}, "Cancel", on_cancel, 0x0007));
        // clang-format on
        list = arena.add_list({list_box, ok_button, cancel_button});
    }
};

TypeDialog& dialog() {
    static TypeDialog d;
    return d;
}

void place(Ref ref, uint16_t x, uint16_t y, uint16_t x2, uint16_t y2) {
    Record(ref).set_box(x, y, x2, y2);
}

}  // namespace

bool run_type_dialog() {
    TypeDialog& d = dialog();
    WorkingCopy& w = working_copy();
    copy_fields(w, g_copy);
    g_start_x1 = w.x1;
    g_start_y1 = w.y1;
    Record list_box(d.list_box);
    list_box.set_current_row(uint16_t(w.type - 1));
    list_box.set_first_row(0);

    const uint16_t px = uint16_t(w.origin_x + 20), py = uint16_t(w.origin_y + 20);
    engine::draw_window(px, py, 145, 126, platform::colour_scheme().face);
    place(d.list_box, px + 7, py + 10, px + 137, py + 101);
    place(d.ok_button, px + 16, py + 106, px + 66, py + 120);
    place(d.cancel_button, px + 76, py + 106, px + 126, py + 120);
    engine::set_default_object(d.ok_button);
    engine::set_focus_object(d.list_box);
    engine::draw_list(d.list);
    if (engine::run_dialog(d.list)) return false;  // cancelled

    copy_fields(g_copy, w);
    const std::string name(lists::type_name(w.type));
    set_field_text(name_field(), "T" + name);
    set_field_text(proc_field(), name + "_proc");
    set_field_text(shortcut_field(), "255 ");
    show_numbers();
    set_type_label(w.type);
    return true;
}

}  // namespace designer
