// The host: the one door between the system and the outside world (window, input, clock, sound,
// console, memory and files). Two implementations: platform/sdl (a real window) and
// platform/headless (scripted input, virtual clock, captured frames) for tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Receives input from Host::pump. The platform layer implements it: key bytes go to the keyboard
// interrupt handler, pointer events to the mouse event handler.
class InputSink {
  public:
    virtual ~InputSink() = default;
    // One PC scan-code set-1 byte: a make code, a break code (make + 0x80) or the 0xE0 prefix.
    virtual void key_byte(uint8_t byte) = 0;
    // The pointer is at frame pixel (x, y) of the current mode, already clamped to the frame;
    // buttons: bit 0 left, bit 1 right, bit 2 middle.
    virtual void pointer_event(int x, int y, uint8_t buttons) = 0;
    // The user asked to close the window.
    virtual void close_requested() = 0;
};

enum class VideoMode { Text, Splash320x200, Designer640x480 };

struct LocalTime {
    int day = 1, month = 1, year = 2000, hour = 0, minute = 0;
};

// Opaque file handle; negative means none.
using FileHandle = int;

// A file about to be replaced as a whole (Host::file_find_target).
struct FileTarget {
    std::string name;     // the name written: the one given, or where its symbolic links lead
    bool exists = false;  // a regular file of that name is replaced; false: a new file
    uint32_t mode = 0;    // the replaced file's permission bits, owner and group
    uint32_t owner = 0, group = 0;
    size_t name_max = 255;  // the longest name the target's folder takes, in bytes
};

class Host {
  public:
    virtual ~Host() = default;

    // --- Display -----------------------------------------------------------------------------
    // Switch the visible mode. Text closes the window (the system is back on the terminal);
    // the two graphics modes open the window on first use.
    virtual void set_video_mode(VideoMode mode) = 0;
    // The display's refresh interval in microseconds: the platform layer presents at most once
    // per interval.
    virtual uint32_t display_interval_us() = 0;
    // Show a frame: width * height palette indices, row-major, with a palette of 256 entries of
    // 6-bit red, green, blue (768 bytes). The host copies what it needs; the caller keeps
    // ownership. Called only by the platform layer, when the frame store changed, at most once per
    // display interval, and before the program blocks for input with nothing left to show.
    virtual void present(const uint8_t* pixels, int width, int height,
                         const uint8_t* palette_rgb6) = 0;
    // The same, told which rows may differ from the frame of this host's last present:
    // row_changed[y] is nonzero for each such row (height entries); every other row is the one
    // presented then. A host that keeps the frame shown compares only those rows; the default
    // presents the whole frame. The platform layer presents through this call.
    virtual void present_rows(const uint8_t* pixels, int width, int height,
                              const uint8_t* palette_rgb6, const uint8_t* row_changed) {
        (void)row_changed;
        present(pixels, width, height, palette_rgb6);
    }
    // Name the window (the title bar of a windowing system); may come before the window opens,
    // which then opens with it. Hosts without a window keep it or ignore it.
    virtual void set_window_title(std::string_view title) { (void)title; }

    // --- Input -------------------------------------------------------------------------------
    // Deliver every pending input event to the sink. When none is pending, wait at most
    // timeout_ms for one (0: do not wait). Returns after delivering at least one event or when
    // the time-out has passed. Never spins.
    virtual void pump(InputSink& sink, uint32_t timeout_ms) = 0;
    // Deliver every pending input event to the sink. When none is pending, wait for one until
    // now_us() reaches deadline_us (kNoDeadline: until input arrives; a deadline already past:
    // do not wait). Returns after delivering at least one event or at the deadline.
    static constexpr uint64_t kNoDeadline = UINT64_MAX;
    virtual void pump_until(InputSink& sink, uint64_t deadline_us) = 0;
    // Sleep until now_us() reaches deadline_us, delivering nothing: input that arrives stays
    // queued for the next pump. The platform layer sleeps so while a changed frame waits for
    // its present, taking what came in one batch then instead of waking for every event.
    virtual void sleep_until_us(uint64_t deadline_us) = 0;
    // Move the user's visible system pointer to frame pixel (x, y), so that what the user sees
    // and what the program believes agree. The warp itself reports nothing; a windowing system
    // may report the pointer at its new place with its next motion (the SDL host's does, the
    // headless host does not), which the mouse layer takes as an ordinary movement.
    virtual void warp_pointer(int x, int y) = 0;

    // --- Time --------------------------------------------------------------------------------
    // Monotonic milliseconds since an arbitrary start.
    virtual uint64_t now_ms() = 0;
    // The same clock in microseconds (now_ms() == now_us() / 1000): deadlines finer than a
    // millisecond, such as the press-button repeats, run on it.
    virtual uint64_t now_us() = 0;
    virtual LocalTime local_time() = 0;

    // --- Sound -------------------------------------------------------------------------------
    // The system's one failure signal: a short falling chirp. Silent when there is no device.
    virtual void error_sound() = 0;

    // --- Clipboard ---------------------------------------------------------------------------
    // The system's clipboard as text (UTF-8; the system puts only ASCII there). Setting it makes
    // the text what every program of the desktop pastes next; true when the clipboard took it.
    // Reading gives what the clipboard holds now, whoever put it there, and "" when it holds no
    // text or there is no clipboard. The host copies what it is given; the caller owns the string
    // it gets. Either may wait briefly on the windowing system. A host without a clipboard keeps
    // these defaults: nothing is taken, nothing is there.
    virtual bool set_clipboard_text(std::string_view text) {
        (void)text;
        return false;
    }
    virtual std::string clipboard_text() { return {}; }

    // --- Console and process -----------------------------------------------------------------
    // Write text to the console as it stands (no line end added).
    virtual void write_console(std::string_view text) = 0;
    // The text screen at exit: the line shown in yellow on black when the console is a
    // terminal; the caller ends the text with CR LF.
    virtual void write_console_highlighted(std::string_view text) = 0;
    // End the process with the status. Does not return (the headless host throws
    // HostTerminated, which only test harnesses catch).
    [[noreturn]] virtual void terminate(int status) = 0;

    // --- Memory ------------------------------------------------------------------------------
    // A zero-filled block of at least bytes bytes, valid until the process ends; nullptr when
    // it cannot be had. The host owns the block.
    virtual uint8_t* obtain_memory(size_t bytes) = 0;

    // --- Files (byte-exact, no translation) --------------------------------------------------
    virtual FileHandle file_create(const std::string& name) = 0;  // created empty or truncated
    // Created only when no file of that name exists (a temporary file never replaces another).
    // Until it is renamed or removed it is the process's temporary file, which a termination
    // signal removes once remove_temporary_file_on_signals (platform/system.h) was called.
    virtual FileHandle file_create_new(const std::string& name) = 0;
    // Opens a regular file for reading. Refuses, without blocking, anything else: a directory,
    // a FIFO, a device, a socket (a FIFO without a writer is never waited for).
    virtual FileHandle file_open_read(const std::string& name) = 0;
    // Why the last file_open_read or file_find_target refused the name itself, in words ("Is a
    // FIFO, not a regular file"); empty when it did not (errno then says why a call failed).
    virtual std::string_view file_refusal() const { return {}; }
    // Bytes transferred; less than count on end of file or error.
    virtual size_t file_read(FileHandle handle, uint8_t* bytes, size_t count) = 0;
    virtual size_t file_write(FileHandle handle, const uint8_t* bytes, size_t count) = 0;
    // True when everything written reached the file, a written file synced to its disk first.
    virtual bool file_close(FileHandle handle) = 0;
    virtual bool file_rename(const std::string& from, const std::string& to) = 0;
    virtual bool file_remove(const std::string& name) = 0;

    // A new file in the folder with no name yet, open for writing: a process killed before
    // file_link_unnamed names it leaves nothing behind. Negative where the folder's file system
    // (or the host) offers no such file; the caller then makes a named one with file_create_new.
    virtual FileHandle file_create_unnamed(const std::string& folder) {
        (void)folder;
        return -1;
    }
    // Gives the unnamed file of the open handle its first name, which must be free; from then
    // on it is the process's temporary file, as file_create_new makes one. False when the name
    // is taken or the link fails (the file then stays unnamed). One system call.
    virtual bool file_link_unnamed(FileHandle handle, const std::string& name) {
        (void)handle;
        (void)name;
        return false;
    }
    // Removes name when it is a temporary file that a process killed while writing left behind:
    // a regular file with one link, owned by this user, that no writer holds open. True when it
    // was removed; false, touching nothing, for anything else. The caller gives only names of
    // the shape its own temporary files have. A few system calls.
    virtual bool file_remove_leftover(const std::string& name) {
        (void)name;
        return false;
    }

    // Where a whole-file replacement of name goes, found without opening anything: a symbolic
    // link is followed to the file it names, which gets the new bytes (the link stays a link).
    // A relative link is read from the link's own folder, never the working folder. False when
    // the name leads to nothing through a link (a dangling link), to anything but a regular file
    // (a directory, device, FIFO, socket), to a file this process may not write or whose mode
    // lets no one write it (0444 is refused even for root, who could), or into a folder this
    // process may not write (the file could not be replaced safely there); a name that does not
    // exist yet is a new file. A few system calls per link followed.
    virtual bool file_find_target(const std::string& name, FileTarget& target) = 0;
    // Gives the open new file the replaced file's mode, and its owner and group as far as the
    // process may set them (a failed change of owner is no failure). True for a new target.
    virtual bool file_take_attributes(FileHandle handle, const FileTarget& target) = 0;
    // True when both names exist and are one file (the same device and inode, links followed).
    virtual bool file_same(const std::string& a, const std::string& b) = 0;
};

}  // namespace platform
