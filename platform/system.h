// System services and the input pump: the host in use, memory blocks, console, files, date and
// time, the error sound, and the waits through which all input arrives.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace platform {

// The host every platform operation goes through; set once at start (or per test).
void attach_host(Host* host);
Host& host();
bool has_host();

// A block of paragraphs * 16 bytes, zero-filled, valid until exit; nullptr on failure.
uint8_t* obtain_memory(uint32_t paragraphs);

// A wait for input with no time-out: it ends only when input arrives.
constexpr uint32_t kWaitForever = UINT32_MAX;

// Wait at most timeout_ms (kWaitForever: no limit) for input, which the handlers take in
// (keyboard interrupt handler, mouse event handler); a changed frame store is presented on the
// way, at most once per display interval. The only way any loop of the system waits.
void wait_for_input(uint32_t timeout_ms);
// The same, until the host's microsecond clock reaches deadline_us (Host::kNoDeadline: no
// limit). Returns true when input arrived, false at the deadline.
bool wait_until_us(uint64_t deadline_us);
// What a program built over the engine adds to every wait: its timers, and the point where an
// engine that runs inside the program's own loop gives the thread back. None in the designer
// and the tool, whose waits cost one test of a pointer more.
class WaitHook {
  public:
    virtual ~WaitHook() = default;
    // The time by which a wait must come back (Host::kNoDeadline: none); called before each
    // pump of a wait.
    virtual uint64_t due_us() = 0;
    // Called after each pump of a wait or a poll, with the host's clock; may run the program's
    // code, may switch to another stack and back, and may throw to end the running dialog.
    virtual void after_wait(uint64_t now_us) = 0;
    // A change of the buttons about to reach the mouse handler; false holds it back until the
    // next wait (the hook's after_wait first).
    virtual bool take_button(int x, int y, uint8_t buttons) {
        (void)x, (void)y, (void)buttons;
        return true;
    }
};
// Sets the hook (nullptr: none); the caller keeps it alive while it is set.
void set_wait_hook(WaitHook* hook);

// Work done while the program waits for input (the designer's recovery file): every wait calls
// it, in any loop, so it runs while a dialog is open too, and it returns how many milliseconds
// may pass before it wants to run again (kWaitForever: not until the next wait). It must be
// cheap when it has nothing to do and must not draw. None at start; nullptr removes it.
using IdleWork = uint32_t (*)();
void set_idle_work(IdleWork work);

// Present if changed and a display interval passed since the last present, then take whatever
// input is pending without waiting.
void poll_input();
// Present now if the frame store changed.
void present_if_changed();

// Wait for one key press and discard it with its release (the splash screen; before the
// keyboard handler is installed): the key that ends the wait makes no key event afterwards.
void wait_for_key();

// What closing the window does; set by the application (the normal exit).
using CloseHandler = void (*)();
void set_close_handler(CloseHandler handler);

void write_console(std::string_view text);
void write_console_highlighted(std::string_view text);
[[noreturn]] void end_process(int status);

// From now on SIGINT, SIGTERM and SIGHUP remove the temporary file that a Save, an Export or
// an output is being written to (the old file stays as it was) and end the process by that
// signal; a file-size limit (SIGXFSZ) makes the write fail instead of ending the process.
// Called once at start; the process's earlier handlers of these signals are replaced, but a
// signal it was started ignoring (nohup) stays ignored.
void remove_temporary_file_on_signals();

void error_sound();
// The system clipboard through the host: set_clipboard_text is true when the clipboard took the
// text (false on a host without one); clipboard_text gives "" when it holds no text.
bool set_clipboard_text(std::string_view text);
std::string clipboard_text();
// Name the program's window (the host keeps the title for a window it opens later).
void set_window_title(std::string_view title);
LocalTime read_date_time();

}  // namespace platform
