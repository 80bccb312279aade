// Timing: delays on the host's monotonic clock, by length or to a deadline. While they wait,
// input keeps arriving (the handlers run inside the host's pump), as interrupts would.
#pragma once

#include <cstdint>

namespace platform {

// Nothing to measure on a monotonic clock; kept so start-up keeps its order.
void calibrate_delay();
// Return after ms milliseconds; 0 returns at once.
void delay_ms(uint16_t ms);
// The host's monotonic clock in microseconds.
uint64_t now_us();
// Return once now_us() has reached deadline_us; at once when it already has. A schedule of
// deadlines does not drift, however long the work between them takes.
void delay_until_us(uint64_t deadline_us);

}  // namespace platform
