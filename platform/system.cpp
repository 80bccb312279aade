// System services and the input pump. Input is delivered synchronously inside the host's pump:
// key bytes to the keyboard interrupt handler, pointer reports to the mouse driver layer. The
// waits present the changed frame store at most once per display interval.
#include "platform/system.h"

#include <algorithm>
#include <cstdlib>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen_globals.h"
#include "platform/standard_host.h"

namespace platform {

namespace {
Host* g_host = nullptr;
CloseHandler g_close_handler = nullptr;
bool g_waiting_for_key = false;
bool g_key_seen = false;
uint8_t g_key_made = 0;  // the make code of the key being waited for, 0 before it came
uint64_t g_last_present_us = 0;
bool g_presented = false;        // no present yet since the host was attached
uint64_t g_present_cost_us = 0;  // how long the last present took
// When a due frame was first put off for a near deadline (0: none is); a frame is put off so for
// at most one display interval, so a present dearer than the pauses between deadlines (a press
// button's 5 ms repeats) cannot keep the screen still.
uint64_t g_put_off_since_us = 0;
uint64_t g_events = 0;          // input events delivered, so a wait knows whether one came
uint8_t g_buttons = 0;          // the buttons of the last pointer event
bool g_button_changed = false;  // a pointer event changed the buttons
// While a batch of queued input is taken, a button change after other events is held back for
// the next wait, so the program's pass sees the position before it with the buttons as they
// were, then the change.
bool g_draining = false;
uint64_t g_drain_start = 0;
struct HeldPointer {
    bool held = false;
    int x = 0, y = 0;
    uint8_t buttons = 0;
} g_held;
WaitHook* g_wait_hook = nullptr;
// Each screen of a program with several has its own host and input state
// (platform/screen_globals.h).
[[maybe_unused]] const bool g_per_screen = register_screen_globals(
    g_host, g_close_handler, g_waiting_for_key, g_key_seen, g_last_present_us, g_presented,
    g_present_cost_us, g_put_off_since_us, g_events, g_buttons, g_button_changed, g_draining,
    g_drain_start, g_held, g_wait_hook);

void deliver_pointer(int x, int y, uint8_t buttons) {
    ++g_events;
    if (buttons != g_buttons) g_button_changed = true;
    g_buttons = buttons;
    mouse_driver_report(x, y, buttons);
}

class PlatformSink : public InputSink {
  public:
    void key_byte(uint8_t byte) override {
        ++g_events;
        if (keyboard().installed) {
            keyboard_interrupt_handler(byte);
        } else if (g_waiting_for_key && byte != 0xE0 && byte < 0x80 && g_key_made == 0) {
            g_key_made = byte;
        } else if (g_waiting_for_key && g_key_made != 0 && byte == (g_key_made | 0x80)) {
            g_key_seen = true;  // its release too: nothing of the key reaches the handler later
        }
    }
    void pointer_event(int x, int y, uint8_t buttons) override {
        if (g_draining && buttons != g_buttons && g_events != g_drain_start) {
            g_held = {true, x, y, buttons};
            return;
        }
        if (g_wait_hook && buttons != g_buttons && !g_wait_hook->take_button(x, y, buttons)) {
            // Held for the next wait, which the hook's after_wait may first redirect.
            ++g_events;
            g_held = {true, x, y, buttons};
            return;
        }
        deliver_pointer(x, y, buttons);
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
    h.present_rows(f.data(), f.width(), f.height(), palette().data(), f.changed_rows());
    f.clear_changed();
    g_last_present_us = h.now_us();
    g_present_cost_us = g_last_present_us - start;
    g_presented = true;
    g_put_off_since_us = 0;
}

// Take everything that is queued, without waiting, up to the first button change: the program's
// next pass must see each button state, or a quick click would be lost.
void drain_input() {
    Host& h = host();
    g_button_changed = false;
    g_draining = true;
    g_drain_start = g_events;
    for (;;) {
        const uint64_t before = g_events;
        h.pump_until(g_sink, h.now_us());
        if (g_events == before || g_button_changed || g_held.held) break;
    }
    g_draining = false;
}

// The button change a drain held back, delivered first by the next wait; true when there was one.
bool deliver_held() {
    if (!g_held.held) return false;
    g_held.held = false;
    deliver_pointer(g_held.x, g_held.y, g_held.buttons);
    return true;
}

// When the next present may happen: one display interval after the last.
uint64_t present_due_us() {
    return g_presented ? g_last_present_us + host().display_interval_us() : 0;
}

// Present the changed frame if its interval has come and the present, as long as the last one
// took, ends by the deadline (or the frame has already been put off for a whole interval); true
// when a changed frame still waits.
bool present_when_due(uint64_t deadline_us = Host::kNoDeadline) {
    if (!frame().changed()) return false;
    const uint64_t now = host().now_us();
    if (now < present_due_us()) return true;
    if (deadline_us != Host::kNoDeadline && now + g_present_cost_us > deadline_us) {
        if (g_put_off_since_us == 0) g_put_off_since_us = now;
        if (now - g_put_off_since_us < host().display_interval_us()) return true;
    }
    present_now();
    return false;
}
}  // namespace

void attach_host(Host* h) {
    g_host = h;
    // What a host shows is unknown to it until its first present: that one is whole.
    frame().mark_all_rows();
    g_last_present_us = 0;
    g_present_cost_us = 0;
    g_put_off_since_us = 0;
    g_presented = false;
    g_held = {};
    g_buttons = 0;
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

namespace {
IdleWork g_idle_work = nullptr;

// Runs the idle work when it is due; when it is due next (Host::kNoDeadline: never).
uint64_t run_idle_work() {
    if (!g_idle_work) return Host::kNoDeadline;
    const uint32_t next_ms = g_idle_work();
    if (next_ms == kWaitForever) return Host::kNoDeadline;
    return host().now_us() + uint64_t(next_ms) * 1000;
}
}  // namespace

void set_idle_work(IdleWork work) {
    g_idle_work = work;
}

void set_wait_hook(WaitHook* hook) {
    g_wait_hook = hook;
}

namespace {
bool wait_without_hook(uint64_t deadline_us);
}

bool wait_until_us(uint64_t deadline_us) {
    if (!g_wait_hook) return wait_without_hook(deadline_us);
    // The hook's due time shortens the wait; after every pump its work runs, and the wait goes
    // on to its own deadline unless input came.
    for (;;) {
        const bool input = wait_without_hook(std::min(deadline_us, g_wait_hook->due_us()));
        g_wait_hook->after_wait(host().now_us());
        if (input) return true;
        if (deadline_us != Host::kNoDeadline && host().now_us() >= deadline_us) return false;
    }
}

namespace {
bool wait_without_hook(uint64_t deadline_us) {
    // A changed frame that may not be shown yet shortens the wait to its present, so the latest
    // frame reaches the screen one interval after the one before it (or, while a deadline is
    // too near for a present, at the first wait after it). Presenting moves no deadline unless
    // every wait for a whole interval was too short for one; then the frame goes out anyway.
    Host& h = host();
    if (deliver_held()) return true;
    const uint64_t events = g_events;
    for (;;) {
        // The idle work runs when due and wakes the wait when it is due next; the wait itself
        // still ends only with input or at its own deadline.
        const uint64_t wake = std::min(deadline_us, run_idle_work());
        if (present_when_due(deadline_us)) {
            // A changed frame waits for its interval (or, too near the deadline, for the next
            // wait): nothing taken before then could be shown sooner, so sleep, and take what
            // came meanwhile in one batch. Movements cost one wake-up per interval, not each.
            const uint64_t due = present_due_us();
            h.sleep_until_us(due > h.now_us() ? std::min(wake, due) : wake);
            drain_input();
        } else {
            h.pump_until(g_sink, wake);
        }
        if (g_events != events) return true;
        if (deadline_us != Host::kNoDeadline && h.now_us() >= deadline_us) return false;
    }
}
}  // namespace

void wait_for_input(uint32_t timeout_ms) {
    wait_until_us(timeout_ms == kWaitForever ? Host::kNoDeadline
                                             : host().now_us() + uint64_t(timeout_ms) * 1000);
}

void poll_input() {
    present_when_due();
    if (deliver_held()) return;
    host().pump(g_sink, 0);
    if (g_wait_hook) g_wait_hook->after_wait(host().now_us());
}

void wait_for_key() {
    g_waiting_for_key = true;
    g_key_seen = false;
    g_key_made = 0;
    while (!g_key_seen) wait_for_input(kWaitForever);
    g_waiting_for_key = false;
}

void set_close_handler(CloseHandler handler) {
    g_close_handler = handler;
}

void set_window_title(std::string_view title) {
    host().set_window_title(title);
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

void remove_temporary_file_on_signals() {
    install_temporary_file_cleanup();
}

void error_sound() {
    host().error_sound();
}
bool set_clipboard_text(std::string_view text) {
    return host().set_clipboard_text(text);
}
std::string clipboard_text() {
    return host().clipboard_text();
}
LocalTime read_date_time() {
    return host().local_time();
}

}  // namespace platform
