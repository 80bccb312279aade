// Internal to the library: where its warning lines go (the program's handler, else stderr).
#pragma once

#include <string_view>

namespace zemokar {

// Hands one warning line (no newline at its end) to the handler set_warning_handler set, or
// writes it and a newline to stderr when none is set.
void warn(std::string_view line);

}  // namespace zemokar
