// The properties dialog: 31 records that edit the working copy's type, box and status and an
// object's four texts, placed from the dialog origin, and the result it hands to its opener.
// The type and status dialogs and the commit reach its records through the accessors below.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/record.h"

namespace designer {

// The records in list order (also the order of Tab and Shift+Tab).
enum class PropertiesItem : int {
    TypeButton,
    TypeLabel,
    ColumnHeading,
    PositionLabel,
    XField,
    XUp,
    XDown,
    YField,
    YUp,
    YDown,
    SizeLabel,
    WField,
    WUp,
    WDown,
    HField,
    HUp,
    HDown,
    NameLabel,
    NameField,
    ProcLabel,
    ProcField,
    ShortcutLabel,
    ShortcutField,
    TextLabel,
    TextField,
    StatusButton,
    OptionsButton,
    DeleteButton,
    OkButton,
    CancelButton,
    CopyButton,
};
constexpr int kPropertiesItemCount = 31;

// Field lengths of the four text fields.
constexpr uint16_t kNameLength = 40, kProcLength = 40, kShortcutLength = 19, kTextLength = 100;

enum PropertiesResult : uint16_t {
    kPropertiesCancel = 0,
    kPropertiesOk = 1,
    kPropertiesDelete = 2,
    kPropertiesCopy = 3,
};

engine::Record properties_record(PropertiesItem item);
engine::Ref properties_list();

// Shorthands for the records other code changes.
inline engine::Record name_field() {
    return properties_record(PropertiesItem::NameField);
}
inline engine::Record proc_field() {
    return properties_record(PropertiesItem::ProcField);
}
inline engine::Record shortcut_field() {
    return properties_record(PropertiesItem::ShortcutField);
}
inline engine::Record text_field() {
    return properties_record(PropertiesItem::TextField);
}
inline engine::Record x_field() {
    return properties_record(PropertiesItem::XField);
}
inline engine::Record y_field() {
    return properties_record(PropertiesItem::YField);
}
inline engine::Record w_field() {
    return properties_record(PropertiesItem::WField);
}
inline engine::Record h_field() {
    return properties_record(PropertiesItem::HField);
}
inline engine::Record type_label() {
    return properties_record(PropertiesItem::TypeLabel);
}
inline engine::Record text_label() {
    return properties_record(PropertiesItem::TextLabel);
}
inline engine::Record options_button() {
    return properties_record(PropertiesItem::OptionsButton);
}
inline engine::Record copy_button() {
    return properties_record(PropertiesItem::CopyButton);
}

// An edit field's buffer set to the text, padded with spaces (cut at the field's length).
void set_field_text(engine::Record field, std::span<const uint8_t> text);
void set_field_text(engine::Record field, std::string_view text);
// The type label shows the name of the type (empty for an unknown type).
void set_type_label(uint16_t type);
// Enables or disables the T&ext label and the Text field together.
void set_text_enabled(bool enabled);
// Writes X, Y, W and H of the working copy into the four number fields (no drawing).
void show_numbers();

// Opens the dialog at the working copy's origin: the numbers from the working copy, the window,
// the records placed from the origin, O&k the default and "&Type" the focus, everything drawn.
void open_properties_dialog();
// Runs the open dialog; returns kPropertiesOk, kPropertiesDelete, kPropertiesCopy or
// kPropertiesCancel.
uint16_t run_properties_dialog();

}  // namespace designer
