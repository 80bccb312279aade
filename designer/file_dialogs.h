// The main menu's file operations: the Load, Add, Save and Export dialogs and what they do.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace designer {

// True when a file was read into the edited list (the main menu then closes).
bool run_load_dialog();
bool run_add_dialog();
// The menu stays open after these, whatever happened. Saving or exporting over an existing file
// that is not the list's own (for the export: not the last export's target) asks "Replace
// name?"; No shows the dialog again with the name.
void run_save_dialog();
void run_export_dialog();

// Before the list is replaced (New, Load) or the program ends, with unsaved changes: "Save
// changes to name?" with Save (Enter: to the list's own file, or through the Save dialog when it
// has none), Discard and Cancel (Esc). True when the caller may go on (nothing unsaved, saved,
// or discarded); false after Cancel or a save that failed or was cancelled.
bool settle_unsaved_changes();

// "Recover the unsaved list from WHEN?": true for Recover (Enter), false for Discard (Esc).
bool ask_to_recover(std::string_view when);

// The file the list was loaded from or last saved to (empty for a new list); Save replaces it
// without asking.
std::string own_file_name();
// A recovered list's name: the Save dialog offers it and the title shows it; a name that does
// not fit the field leaves the list nameless.
void take_recovered_name(std::string_view name);

// The Save dialog's two fields, which are also the designer's current file name (63 characters)
// and header name (50), space-padded: Load sets both and the export offers the header.
std::span<uint8_t> current_file_name();
std::span<uint8_t> current_header_name();

// Load without its dialog (the designer's command line): the name goes into the Load dialog's
// field and from there, as a typed name would, into the Save dialog's; then the file is read,
// checked and taken in exactly as the dialog's Load takes it, the Save dialog's header set from
// it. Empty when the list was loaded; otherwise one short phrase saying what is wrong with the
// file ("cannot be opened: No such file or directory"), the edited list unchanged and no error
// sound. A name the field cannot hold as it is (more than 62 characters, a space, a character
// beyond ASCII) is loaded all the same: the fields show what they can of it ('?' for what the
// font lacks, the first 62 characters) and, while a field still shows that, Load, Add, Save
// and Export through it use the whole name.
std::string load_named_list(std::string_view name);
// True when the name can stand in a file-name field as it is: 1 to 62 printable ASCII
// characters, no space.
bool fits_file_name_field(std::string_view name);

// The window's title: "ZEMOKAR" until a list was loaded or saved, then "ZEMOKAR - " and the
// name the Save dialog offered for it; " *" follows while the list has unsaved changes. Load and
// Save set it when they succeed (a failed one leaves it, though the Save dialog keeps the name
// typed); it is given to the host again with show_window_title (after an undo, which may give back
// an earlier title).
std::string window_title();
void show_window_title();
// The file name the title shows, zero bytes (63) before a list was loaded or saved: kept with
// the list by the undo history, so that undoing a Load gives back the title before it.
std::span<uint8_t> window_title_state();

// Every dialog's fields back to their start texts (the program starts with them; tests).
void reset_file_dialogs();

}  // namespace designer
