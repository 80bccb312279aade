// Timing: a millisecond delay on the host's monotonic clock. While it waits, input keeps
// arriving (the handlers run inside the host's pump), as interrupts would.
#pragma once

#include <cstdint>

namespace platform {

// Nothing to measure on a monotonic clock; kept so start-up keeps its order.
void calibrate_delay();
// Return after ms milliseconds; 0 returns at once.
void delay_ms(uint16_t ms);

}  // namespace platform
