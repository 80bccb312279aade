// The Miscellaneous dialog (being built).
#include "designer/colours_dialog.h"

namespace designer {

void run_miscellaneous_dialog() {}

}  // namespace designer
