// System services and the input pump. Input is delivered synchronously inside the host's pump:
// key bytes to the keyboard interrupt handler, pointer reports to the mouse driver layer.
#include "platform/system.h"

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
uint64_t g_last_present_ms = 0;
constexpr uint64_t kPresentIntervalMs = 8;

class PlatformSink : public InputSink {
  public:
    void key_byte(uint8_t byte) override {
        if (keyboard().installed) {
            keyboard_interrupt_handler(byte);
        } else if (g_waiting_for_key && byte != 0xE0 && byte < 0x80) {
            g_key_seen = true;
        }
    }
    void pointer_event(int x, int y, uint8_t buttons) override {
        mouse_driver_report(x, y, buttons);
    }
    void close_requested() override {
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
    host().present(f.data(), f.width(), f.height(), palette().data());
    f.clear_changed();
    g_last_present_ms = host().now_ms();
}
}  // namespace

void attach_host(Host* h) {
    g_host = h;
    g_last_present_ms = 0;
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

void wait_for_input(uint32_t timeout_ms) {
    // The time a present takes counts against the wait, so that a delay built on waits (the
    // press-button repeat) keeps its length however long presenting takes.
    Host& h = host();
    const uint64_t start = h.now_ms();
    present_if_changed();
    const uint64_t spent = h.now_ms() - start;
    h.pump(g_sink, spent >= timeout_ms ? 0 : uint32_t(timeout_ms - spent));
}

void poll_input() {
    if (frame().changed() && host().now_ms() - g_last_present_ms >= kPresentIntervalMs) {
        present_now();
    }
    host().pump(g_sink, 0);
}

void wait_for_key() {
    g_waiting_for_key = true;
    g_key_seen = false;
    while (!g_key_seen) wait_for_input(1000);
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
