// The main menu's file operations: the Load, Add, Save and Export dialogs and what they do.
#pragma once

namespace files {

// True when a file was read into the edited list (the main menu then closes).
bool run_load_dialog();
bool run_add_dialog();
// The menu stays open after these, whatever happened.
void run_save_dialog();
void run_export_dialog();

}  // namespace files
