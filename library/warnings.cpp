// The warning handler: one for the process, stderr while the program sets none.
#include "library/warnings.h"

#include <cstdio>
#include <string>
#include <utility>

#include "zemokar/zemokar.h"

namespace zemokar {

namespace {
WarningHandler& handler() {
    static WarningHandler current;
    return current;
}
}  // namespace

void set_warning_handler(WarningHandler code) {
    handler() = std::move(code);
}

void warn(std::string_view line) {
    if (handler()) {
        handler()(line);
        return;
    }
    const std::string text = std::string(line) + "\n";
    std::fputs(text.c_str(), stderr);
}

}  // namespace zemokar
