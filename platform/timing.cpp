// Delays on the host's monotonic clock. The wait goes through the input pump so that mouse and
// keyboard input keep arriving while a press button repeats.
#include "platform/timing.h"

#include "platform/system.h"

namespace platform {

void calibrate_delay() {}

uint64_t now_us() {
    return host().now_us();
}

void delay_until_us(uint64_t deadline_us) {
    while (host().now_us() < deadline_us) wait_until_us(deadline_us);
}

void delay_ms(uint16_t ms) {
    if (ms == 0) return;
    delay_until_us(host().now_us() + uint64_t(ms) * 1000);
}

}  // namespace platform
