// The main menu's file operations: the Load, Add, Save and Export dialogs and what they do.
#pragma once

#include <cstdint>
#include <span>

namespace files {

// True when a file was read into the edited list (the main menu then closes).
bool run_load_dialog();
bool run_add_dialog();
// The menu stays open after these, whatever happened.
void run_save_dialog();
void run_export_dialog();

// The Save dialog's two fields, which are also the designer's current file name (63 characters)
// and header name (50), space-padded: Load sets both and the export offers the header.
std::span<uint8_t> current_file_name();
std::span<uint8_t> current_header_name();

// Every dialog's fields back to their start texts (the program starts with them; tests).
void reset_file_dialogs();

}  // namespace files
