// The one colour scheme of the program, read by every primitive at drawing time.
#include "platform/colours.h"

#include "platform/screen_globals.h"

namespace platform {

namespace {
ColourScheme g_scheme;
// Each screen of a program with several has its own (platform/screen_globals.h).
[[maybe_unused]] const bool g_per_screen = register_screen_globals(g_scheme);
}  // namespace

ColourScheme& colour_scheme() {
    return g_scheme;
}

}  // namespace platform
