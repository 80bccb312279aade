// System services and the input pump. Input is delivered synchronously inside the host's pump:
// key bytes to the keyboard interrupt handler, pointer reports to the mouse driver layer.
#include "platform/system.h"

#include <algorithm>
#include <cstdlib>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace platform {

namespace {
Host* g_host = nullptr;
CloseHandler g_close_handler = nullptr;
bool g_waiting_for_key = false;
bool g_key_seen = false;
uint64_t g_last_present_us = 0;
bool g_presented = false;   // no present yet since the host was attached
uint64_t g_present_cost_us = 0;  // how long the last present took
uint64_t g_events = 0;           // input events delivered, so a wait knows whether one came

class PlatformSink : public InputSink {
  public:
    void key_byte(uint8_t byte) override {
        ++g_events;
        if (keyboard().installed) {
            keyboard_interrupt_handler(byte);
        } else if (g_waiting_for_key && byte != 0xE0 && byte < 0x80) {
            g_key_seen = true;
        }
    }
    void pointer_event(int x, int y, uint8_t buttons) override {
        ++g_events;
        mouse_driver_report(x, y, buttons);
    }
    void close_requested() override {
        ++g_events;
        if (g_close_handler) {
            g_close_handler();
        } else {
            end_process(0);
        }
    }
};
PlatformSink g_sink;

void present_now() {
    FrameStore& f = frame();
    Host& h = host();
    const uint64_t start = h.now_us();
    h.present(f.data(), f.width(), f.height(), palette().data());
    f.clear_changed();
    g_last_present_us = h.now_us();
    g_present_cost_us = g_last_present_us - start;
    g_presented = true;
}

// When the next present may happen: one display interval after the last.
uint64_t present_due_us() {
    return g_presented ? g_last_present_us + host().display_interval_us() : 0;
}

// Present the changed frame if its interval has come and the present, as long as the last one
// took, ends by the deadline; true when a changed frame still waits.
bool present_when_due(uint64_t deadline_us = Host::kNoDeadline) {
    if (!frame().changed()) return false;
    const uint64_t now = host().now_us();
    if (now < present_due_us()) return true;
    if (deadline_us != Host::kNoDeadline && now + g_present_cost_us > deadline_us) return true;
    present_now();
    return false;
}
}  // namespace

void attach_host(Host* h) {
    g_host = h;
    g_last_present_us = 0;
    g_present_cost_us = 0;
    g_presented = false;
}

Host& host() {
    if (!g_host) std::abort();  // a programming error: start-up attaches the host first
    return *g_host;
}

bool has_host() {
    return g_host != nullptr;
}

uint8_t* obtain_memory(uint32_t paragraphs) {
    return host().obtain_memory(size_t(paragraphs) * 16);
}

void present_if_changed() {
    if (frame().changed()) present_now();
}

bool wait_until_us(uint64_t deadline_us) {
    // A changed frame that may not be shown yet shortens the wait to its present, so the latest
    // frame reaches the screen one interval after the one before it (or, while a deadline is
    // too near for a present, at the first wait after it); presenting never moves a deadline.
    Host& h = host();
    const uint64_t events = g_events;
    for (;;) {
        const bool pending = present_when_due(deadline_us);
        uint64_t wake = deadline_us;
        // A present that would not end by the deadline waits for the next wait instead.
        if (pending && present_due_us() > h.now_us()) wake = std::min(wake, present_due_us());
        h.pump_until(g_sink, wake);
        if (g_events != events) return true;
        if (deadline_us != Host::kNoDeadline && h.now_us() >= deadline_us) return false;
    }
}

void wait_for_input(uint32_t timeout_ms) {
    wait_until_us(timeout_ms == kWaitForever ? Host::kNoDeadline
                                             : host().now_us() + uint64_t(timeout_ms) * 1000);
}

void poll_input() {
    present_when_due();
    host().pump(g_sink, 0);
}

void wait_for_key() {
    g_waiting_for_key = true;
    g_key_seen = false;
    while (!g_key_seen) wait_for_input(kWaitForever);
    g_waiting_for_key = false;
}

void set_close_handler(CloseHandler handler) {
    g_close_handler = handler;
}

void write_console(std::string_view text) {
    host().write_console(text);
}
void write_console_highlighted(std::string_view text) {
    host().write_console_highlighted(text);
}
void end_process(int status) {
    host().terminate(status);
    std::abort();  // a host whose terminate returned
}

void error_sound() {
    host().error_sound();
}
LocalTime read_date_time() {
    return host().local_time();
}

}  // namespace platform
