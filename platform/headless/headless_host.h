// The scripted host used by tests: input comes from a script of timed steps, time is virtual
// (waits advance it exactly), every presented frame can be kept and written as PNG, and sounds,
// console output and the exit status are recorded for assertions.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/standard_host.h"

namespace platform::headless {

// Thrown by terminate(); only test harnesses catch it.
struct HostTerminated {
    int status;
};
// Thrown by pump() once the script has no input left, so that a run ends instead of waiting.
struct EndOfScript {};

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> palette;  // 768 bytes, 6-bit components
    uint8_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

enum Button : uint8_t { kLeft = 1, kRight = 2, kMiddle = 4 };

class HeadlessHost : public StandardHost {
  public:
    HeadlessHost();

    // --- Script: each step happens at the script's current time; wait() moves it on. ---------
    HeadlessHost& move(int x, int y);
    HeadlessHost& press(uint8_t button = kLeft);
    HeadlessHost& release(uint8_t button = kLeft);
    HeadlessHost& click(int x, int y, uint8_t button = kLeft);  // move, press, release
    // Scan-code set-1 make code; extended keys get the 0xE0 prefix. A key_down while the key is
    // already down is an automatic repeat.
    HeadlessHost& key_down(uint8_t make_code, bool extended = false);
    HeadlessHost& key_up(uint8_t make_code, bool extended = false);
    HeadlessHost& tap(uint8_t make_code, bool extended = false);  // down then up
    // Type printable ASCII through the US layout, with Shift where needed.
    HeadlessHost& type(std::string_view text);
    HeadlessHost& raw_byte(uint8_t byte);
    HeadlessHost& wait(uint32_t ms);
    HeadlessHost& close_window();

    // --- Failure injection ----------------------------------------------------------------
    // Memory requests are counted from 1; the given one fails.
    void fail_memory_request(int request_number) { failing_request_ = request_number; }
    void fail_file_writes(bool fail) { fail_writes_ = fail; }
    // A failing create returns no handle; a failing close still closes the handle but reports
    // that the data did not reach the file; a failing rename leaves both names as they were.
    void fail_file_creates(bool fail) { fail_creates_ = fail; }
    void fail_file_closes(bool fail) { fail_closes_ = fail; }
    void fail_file_renames(bool fail) { fail_renames_ = fail; }
    // The local date and time the host reports (the real clock's until this is called).
    void set_local_time(const LocalTime& time) { local_time_ = time; }
    // Let every present take this much virtual time (a slow display).
    void set_present_cost_ms(uint32_t ms) { present_cost_ms_ = ms; }
    // The display's refresh interval (default 60 Hz); 0 lets every changed frame through.
    void set_display_interval_us(uint32_t us) { display_interval_us_ = us; }

    // --- What the program did ---------------------------------------------------------------
    const Frame& last_frame() const { return last_frame_; }
    int presents() const { return presents_; }
    // The virtual times of the last kPresentTimesKept presents, oldest first, in microseconds:
    // a long run (a monkey's millions of events) keeps no more. presents() counts them all.
    static constexpr size_t kPresentTimesKept = 4096;
    const std::deque<uint64_t>& present_times_us() const { return present_times_us_; }
    // Keep every presented frame (off by default: frames are large).
    void keep_all_frames(bool keep) { keep_all_ = keep; }
    const std::vector<Frame>& frames() const { return frames_; }
    int error_sounds() const { return error_sounds_; }
    // The last title the system gave the window ("" before any).
    const std::string& window_title() const { return window_title_; }
    const std::string& console() const { return console_; }
    const std::string& highlighted_console() const { return highlighted_; }
    const std::vector<VideoMode>& modes() const { return modes_; }
    VideoMode mode() const { return modes_.empty() ? VideoMode::Text : modes_.back(); }
    int warp_x() const { return warp_x_; }
    int warp_y() const { return warp_y_; }
    int memory_requests() const { return memory_requests_; }
    // Script steps not yet delivered (a driver that feeds the script as it goes checks this).
    size_t pending_steps() const { return script_.size(); }
    // Write the last frame as an indexed PNG.
    bool write_last_frame_png(const std::string& path) const;

    // --- Host ----------------------------------------------------------------------------------
    void set_video_mode(VideoMode mode) override;
    void present(const uint8_t* pixels, int width, int height,
                 const uint8_t* palette_rgb6) override;
    // Takes only the flagged rows into the last frame when the last present came this way too,
    // as a host that keeps the frame shown does: a write that flagged no row shows as a wrong
    // last frame.
    void present_rows(const uint8_t* pixels, int width, int height, const uint8_t* palette_rgb6,
                      const uint8_t* row_changed) override;
    void pump(InputSink& sink, uint32_t timeout_ms) override;
    void pump_until(InputSink& sink, uint64_t deadline_us) override;
    void sleep_until_us(uint64_t deadline_us) override;
    uint32_t display_interval_us() override { return display_interval_us_; }
    void warp_pointer(int x, int y) override;
    uint64_t now_ms() override { return now_us_ / 1000; }
    uint64_t now_us() override { return now_us_; }
    void error_sound() override { ++error_sounds_; }
    void set_window_title(std::string_view title) override { window_title_ = title; }
    // The clipboard is a string of the host's own, which tests read and set through these two
    // calls as the system does.
    bool set_clipboard_text(std::string_view text) override {
        clipboard_.assign(text);
        return true;
    }
    std::string clipboard_text() override { return clipboard_; }
    void write_console(std::string_view text) override { console_.append(text); }
    void write_console_highlighted(std::string_view text) override;
    [[noreturn]] void terminate(int status) override;
    uint8_t* obtain_memory(size_t bytes) override;
    LocalTime local_time() override;
    FileHandle file_create(const std::string& name) override;
    FileHandle file_create_new(const std::string& name) override;
    FileHandle file_create_unnamed(const std::string& folder) override;
    size_t file_write(FileHandle handle, const uint8_t* bytes, size_t count) override;
    bool file_close(FileHandle handle) override;
    bool file_rename(const std::string& from, const std::string& to) override;

  private:
    // Pointer: a move to (x, y); Buttons: a button change where the pointer is now (after a
    // warp, that is the warp's target).
    enum class StepKind { Pointer, Buttons, KeyByte, Close };
    struct Step {
        uint64_t at_ms;
        StepKind kind;
        int x, y;
        uint8_t value;  // buttons for Pointer, the byte for KeyByte
    };
    void add(StepKind kind, uint8_t value);
    void deliver_one(InputSink& sink);

    std::deque<Step> script_;
    uint64_t script_time_ms_ = 0;
    int script_x_ = 0, script_y_ = 0;
    uint8_t script_buttons_ = 0;

    uint64_t now_us_ = 0;  // the virtual clock
    uint64_t idle_polls_ = 0;
    bool end_wait_taken_ = false;
    uint64_t end_polls_ = 0;  // polls since the script's last step  // the one timed wait allowed
                              // after the script's last step
    void note_present();      // counts it, keeps its time, lets its cost pass

    Frame last_frame_;
    bool rows_known_ = false;  // last_frame_ came from present_rows
    std::vector<Frame> frames_;
    bool keep_all_ = false;
    int presents_ = 0;
    std::deque<uint64_t> present_times_us_;
    int error_sounds_ = 0;
    std::string window_title_;
    std::string clipboard_;
    std::string console_;
    std::string highlighted_;
    std::vector<VideoMode> modes_;
    int warp_x_ = -1, warp_y_ = -1;
    int pointer_x_ = 0, pointer_y_ = 0;  // where the host's pointer is now
    int memory_requests_ = 0;
    int failing_request_ = 0;
    bool fail_writes_ = false;
    bool fail_creates_ = false;
    bool fail_closes_ = false;
    bool fail_renames_ = false;
    std::optional<LocalTime> local_time_;
    uint32_t present_cost_ms_ = 0;
    uint32_t display_interval_us_ = 16'667;
};

}  // namespace platform::headless
