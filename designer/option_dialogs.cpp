// The option dialogs (being built).
#include "designer/option_dialogs.h"

namespace designer {

void open_option_dialog() {}

}  // namespace designer
