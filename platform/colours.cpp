// The one colour scheme of the program, read by every primitive at drawing time.
#include "platform/colours.h"

namespace platform {

ColourScheme& colour_scheme() {
    static ColourScheme scheme;
    return scheme;
}

}  // namespace platform
