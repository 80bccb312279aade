// The properties dialog as a table of 31 records, the actions of its number fields, step
// buttons and buttons, and its opening and run. Boxes in the table are relative to the dialog
// origin; every opening places them from the working copy's origin.
#include "designer/properties_dialog.h"

#include <array>
#include <vector>

#include "designer/option_dialogs.h"
#include "designer/status_dialog.h"
#include "designer/type_dialog.h"
#include "designer/working_copy.h"
#include "engine/builders.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/pictures.h"
#include "lists/builtin_lists.h"
#include "platform/colours.h"
#include "platform/mouse.h"

namespace designer {

namespace {
using engine::ActionResult;
using engine::Box;
using engine::Record;
using engine::Ref;

constexpr uint16_t kRight = 639, kBottom = 479;  // last column and row of the screen
constexpr uint16_t kMinStepSize = 3;             // W or H down acts only from 3 upwards
constexpr uint16_t kWindowW = 209, kWindowH = 184;

uint16_t g_result = kPropertiesCancel;

Record item(PropertiesItem i) {
    return properties_record(i);
}

// --- Numbers ---------------------------------------------------------------------------------

uint16_t width() {
    return uint16_t(working_copy().x2 - working_copy().x1);
}
uint16_t height() {
    return uint16_t(working_copy().y2 - working_copy().y1);
}

// Rewrites one number field from the working copy and draws it.
void show_number(PropertiesItem field, uint16_t value) {
    engine::edit_box_set_number(item(field), value);
    engine::draw_object(item(field));
}
void show_x() {
    show_number(PropertiesItem::XField, working_copy().x1);
}
void show_y() {
    show_number(PropertiesItem::YField, working_copy().y1);
}
void show_w() {
    show_number(PropertiesItem::WField, width());
}
void show_h() {
    show_number(PropertiesItem::HField, height());
}

// Typed numbers, applied whenever the field is notified; a value that would put the object past
// the screen's edge is refused, and the field shows the working copy's value again either way.
ActionResult set_x(Record field) {
    WorkingCopy& w = working_copy();
    const uint32_t v = engine::edit_box_get_number(field), old_width = width();
    if (old_width + v <= kRight) {
        w.x1 = uint16_t(v);
        w.x2 = uint16_t(v + old_width);
    }
    show_x();
    return ActionResult::Continue;
}
ActionResult set_y(Record field) {
    WorkingCopy& w = working_copy();
    const uint32_t v = engine::edit_box_get_number(field), old_height = height();
    if (old_height + v <= kBottom) {
        w.y1 = uint16_t(v);
        w.y2 = uint16_t(v + old_height);
    }
    show_y();
    return ActionResult::Continue;
}
ActionResult set_w(Record field) {
    WorkingCopy& w = working_copy();
    const uint32_t v = engine::edit_box_get_number(field);
    if (uint32_t(w.x1) + v <= kRight) w.x2 = uint16_t(w.x1 + v);
    show_w();
    return ActionResult::Continue;
}
ActionResult set_h(Record field) {
    WorkingCopy& w = working_copy();
    const uint32_t v = engine::edit_box_get_number(field);
    if (uint32_t(w.y1) + v <= kBottom) w.y2 = uint16_t(w.y1 + v);
    show_h();
    return ActionResult::Continue;
}

// Step buttons: one step per run, and nothing at all when it would leave the screen or make the
// object smaller than 2 pixels.
ActionResult x_up(Record) {
    WorkingCopy& w = working_copy();
    if (w.x2 < kRight) {
        ++w.x1;
        ++w.x2;
        show_x();
    }
    return ActionResult::Continue;
}
ActionResult x_down(Record) {
    WorkingCopy& w = working_copy();
    if (w.x1 > 0) {
        --w.x1;
        --w.x2;
        show_x();
    }
    return ActionResult::Continue;
}
ActionResult y_up(Record) {
    WorkingCopy& w = working_copy();
    if (w.y2 < kBottom) {
        ++w.y1;
        ++w.y2;
        show_y();
    }
    return ActionResult::Continue;
}
ActionResult y_down(Record) {
    WorkingCopy& w = working_copy();
    if (w.y1 > 0) {
        --w.y1;
        --w.y2;
        show_y();
    }
    return ActionResult::Continue;
}
ActionResult w_up(Record) {
    WorkingCopy& w = working_copy();
    if (w.x2 < kRight) {
        ++w.x2;
        show_w();
    }
    return ActionResult::Continue;
}
ActionResult w_down(Record) {
    if (width() >= kMinStepSize) {
        --working_copy().x2;
        show_w();
    }
    return ActionResult::Continue;
}
ActionResult h_up(Record) {
    WorkingCopy& w = working_copy();
    if (w.y2 < kBottom) {
        ++w.y2;
        show_h();
    }
    return ActionResult::Continue;
}
ActionResult h_down(Record) {
    if (height() >= kMinStepSize) {
        --working_copy().y2;
        show_h();
    }
    return ActionResult::Continue;
}

// --- Buttons ---------------------------------------------------------------------------------

ActionResult open_type(Record) {
    const WorkingCopy& w = working_copy();
    engine::push_engine_context(uint16_t(w.origin_x + 20), uint16_t(w.origin_y + 20), 146, 127);
    run_type_dialog();
    engine::pop_engine_context();
    return ActionResult::Continue;
}
ActionResult open_status(Record) {
    const WorkingCopy& w = working_copy();
    engine::push_engine_context(uint16_t(w.origin_x + 20), uint16_t(w.origin_y + 20), 130, 146);
    run_status_dialog();
    engine::pop_engine_context();
    return ActionResult::Continue;
}
// The picture dialog fits the box to the picture (moving it back onto the screen where the
// fitted box would reach past it): the number fields then show the new box.
ActionResult open_options(Record) {
    const WorkingCopy before = working_copy();
    open_option_dialog();
    const WorkingCopy& w = working_copy();
    if (w.x1 != before.x1 || w.y1 != before.y1) {
        show_x();
        show_y();
    }
    if (w.x1 != before.x1 || w.y1 != before.y1 || w.x2 != before.x2 || w.y2 != before.y2) {
        show_w();
        show_h();
    }
    return ActionResult::Continue;
}
ActionResult end_ok(Record) {
    g_result = kPropertiesOk;
    return ActionResult::EndAccepted;
}
ActionResult end_delete(Record) {
    g_result = kPropertiesDelete;
    return ActionResult::EndAccepted;
}
ActionResult end_copy(Record) {
    g_result = kPropertiesCopy;
    return ActionResult::EndAccepted;
}
ActionResult end_cancel(Record) {
    g_result = kPropertiesCancel;
    return ActionResult::EndCancelled;
}

// --- The table -------------------------------------------------------------------------------

constexpr uint16_t kOneClick = 0x002D, kLabel = 0x010C, kField = 0x000D, kPress = 0x010D;
constexpr uint16_t kNone = engine::kNoShortcut;

Ref act(engine::Action a) {
    return engine::register_action(a);
}

// A label: no frame, text left and vertically centred.
std::vector<uint8_t> label(Box b, std::string_view text) {
    return engine::make_panel_box({b, kLabel}, 0, 4, text);
}
// The type label, with room for the longest type name.
std::vector<uint8_t> type_name_label(Box b) {
    std::vector<uint8_t> image = engine::make_panel_box({b, kLabel}, 10, 5, "NormalButton");
    image.resize(engine::field::panel_text + 20, 0);
    return image;
}
std::vector<uint8_t> field(Box b, uint16_t length, engine::Action a, uint16_t shortcut) {
    return engine::make_edit_box({b, kField, act(a), shortcut}, 2, length, "");
}
std::vector<uint8_t> text_field(Box b, uint16_t length, uint16_t shortcut) {
    return engine::make_edit_box({b, kField, engine::no_action(), shortcut}, 2, length, "");
}
// A small arrow that repeats its step while held; it never takes the focus.
std::vector<uint8_t> step(Box b, int picture, engine::Action a) {
    return engine::make_bitmap_button({b, kPress, engine::no_action()}, act(a),
                                      engine::named_picture(picture));
}
std::vector<uint8_t> button(Box b, std::string_view text, uint16_t shortcut, engine::Action a) {
    return engine::make_normal_button({b, kOneClick, act(a), shortcut}, act(a), text);
}

constexpr int kUp = 7, kDown = 6;  // ArrowMaliGo_data, ArrowMaliDo_data

std::vector<std::vector<uint8_t>> table() {
    // clang-format off
    return {
        engine::make_normal_button({{10, 10, 60, 26}, kOneClick, act(open_type), 0x0274},
                                   engine::no_action(), "&Type"),          // Alt+t
        type_name_label({70, 10, 198, 26}),
        label({90, 33, 170, 42}, "X         Y"),
        label({10, 45, 65, 53}, "Position:"),
        field({75, 44, 110, 55}, 4, set_x, kNone),
        step({112, 43, 122, 49}, kUp, x_up),
        step({112, 50, 122, 56}, kDown, x_down),
        field({132, 44, 167, 55}, 4, set_y, kNone),
        step({169, 43, 179, 49}, kUp, y_up),
        step({169, 50, 179, 56}, kDown, y_down),
        label({10, 63, 65, 71}, "Size:"),
        field({75, 62, 110, 73}, 4, set_w, kNone),
        step({112, 61, 122, 67}, kUp, w_up),
        step({112, 68, 122, 74}, kDown, w_down),
        field({132, 62, 167, 73}, 4, set_h, kNone),
        step({169, 61, 179, 67}, kUp, h_up),
        step({169, 68, 179, 74}, kDown, h_down),
        label({10, 81, 43, 90}, "&Name:"),
        text_field({47, 80, 200, 91}, kNameLength, 0x026E),              // Alt+n
        label({10, 94, 43, 103}, "&Proc.:"),
        text_field({47, 93, 200, 104}, kProcLength, 0x0270),             // Alt+p
        label({10, 107, 103, 116}, "&Shortcut key:"),
        text_field({110, 106, 200, 117}, kShortcutLength, 0x0273),       // Alt+s
        label({10, 120, 43, 129}, "T&ext:"),
        text_field({47, 119, 200, 130}, kTextLength, 0x0265),            // Alt+e
        button({10, 133, 60, 149}, "St&atus", 0x0261, open_status),      // Alt+a
        button({65, 133, 125, 149}, "&Options", 0x026F, open_options),   // Alt+o
        button({130, 133, 195, 149}, "&Delete obj.", 0x0264, end_delete),// Alt+d
        button({10, 155, 60, 171}, "O&k", 0x026B, end_ok),               // Alt+k
        button({130, 155, 195, 171}, "Cancel", 0x0007, end_cancel),      // Esc
        button({65, 155, 125, 171}, "&Copy", 0x0263, end_copy),          // Alt+c
    };
    // clang-format on
}

struct PropertiesDialog {
    engine::Arena arena{engine::kSegmentPropertiesDialog, 4096};
    std::array<Ref, kPropertiesItemCount> items{};
    std::array<Box, kPropertiesItemCount> boxes{};  // relative to the origin
    Ref list = 0;

    PropertiesDialog() {
        std::vector<std::vector<uint8_t>> images = table();
        for (size_t i = 0; i < items.size(); ++i) {
            items[i] = arena.add(images[i]);
            Record r(items[i]);
            boxes[i] = {r.x1(), r.y1(), r.x2(), r.y2()};
        }
        list = arena.add_list(items);
    }
};

PropertiesDialog& dialog() {
    static PropertiesDialog d;
    return d;
}
}  // namespace

Record properties_record(PropertiesItem i) {
    return Record(dialog().items[size_t(i)]);
}

Ref properties_list() {
    return dialog().list;
}

void set_field_text(Record field, std::span<const uint8_t> text) {
    std::span<uint8_t> buffer = field.edit_buffer();
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = i < text.size() ? text[i] : uint8_t(' ');
    // A new text shows from its start, not where typing into the last one left the field.
    field.set_scroll(0);
}
void set_field_text(Record field, std::string_view text) {
    set_field_text(field, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void set_type_label(uint16_t type) {
    Record label = type_label();
    std::string_view name = lists::type_name(type);
    size_t at = engine::field::panel_text;
    for (char c : name) label.set_u8(at++, uint8_t(c));
    label.set_u8(at, 0);
}

void set_text_enabled(bool enabled) {
    text_label().set_flag(engine::Aktivan, enabled);
    text_field().set_flag(engine::Aktivan, enabled);
}

void show_numbers() {
    engine::edit_box_set_number(x_field(), working_copy().x1);
    engine::edit_box_set_number(y_field(), working_copy().y1);
    engine::edit_box_set_number(w_field(), width());
    engine::edit_box_set_number(h_field(), height());
}

void open_properties_dialog() {
    PropertiesDialog& d = dialog();
    const WorkingCopy& w = working_copy();
    show_numbers();
    platform::hide_pointer();
    engine::draw_window(uint16_t(w.origin_x + 1), uint16_t(w.origin_y + 1), kWindowW, kWindowH,
                        platform::colour_scheme().face);
    for (size_t i = 0; i < d.items.size(); ++i) {
        const Box& b = d.boxes[i];
        Record(d.items[i])
            .set_box(uint16_t(w.origin_x + b.x1), uint16_t(w.origin_y + b.y1),
                     uint16_t(w.origin_x + b.x2), uint16_t(w.origin_y + b.y2));
    }
    engine::set_default_object(d.items[size_t(PropertiesItem::OkButton)]);
    engine::set_focus_object(d.items[size_t(PropertiesItem::TypeButton)]);
    engine::draw_list(d.list);
    platform::show_pointer();
}

uint16_t run_properties_dialog() {
    PropertiesDialog& d = dialog();
    engine::set_focus_object(d.items[size_t(PropertiesItem::TypeButton)]);
    g_result = kPropertiesCancel;
    engine::run_dialog(d.list);
    return g_result;
}

}  // namespace designer
