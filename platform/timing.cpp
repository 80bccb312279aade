// The millisecond delay on the host's monotonic clock. The wait goes through the input pump so
// that mouse and keyboard input keep arriving while a press button repeats.
#include "platform/timing.h"

#include "platform/system.h"

namespace platform {

void calibrate_delay() {}

void delay_ms(uint16_t ms) {
    if (ms == 0) return;
    Host& h = host();
    const uint64_t end = h.now_ms() + ms;
    for (uint64_t now = h.now_ms(); now < end; now = h.now_ms()) {
        wait_for_input(uint32_t(end - now));
    }
}

}  // namespace platform
