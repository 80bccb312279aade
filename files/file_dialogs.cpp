// The file dialogs (being built).
#include "files/file_dialogs.h"

namespace files {

bool run_load_dialog() {
    return false;
}
bool run_add_dialog() {
    return false;
}
void run_save_dialog() {}
void run_export_dialog() {}

}  // namespace files
