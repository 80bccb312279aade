// The scripted host. A script is a queue of steps stamped with virtual times; pump() advances
// the virtual clock to the next step (or by the time-out) and hands due steps to the sink.
#include "platform/headless/headless_host.h"

#include <algorithm>
#include <cstring>

#include "platform/headless/png.h"

namespace platform::headless {

namespace {
// US layout: set-1 make code and whether Shift is needed, for printable ASCII.
struct TypedKey {
    uint8_t make;
    bool shift;
};

bool typed_key(char c, TypedKey& out) {
    static const char* const kUnshifted = "1234567890-=";
    static const char* const kShifted = "!@#$%^&*()_+";
    static const char* const kTopRow = "qwertyuiop[]";
    static const char* const kTopRowShifted = "QWERTYUIOP{}";
    static const char* const kHomeRow = "asdfghjkl;'`";
    static const char* const kHomeRowShifted = "ASDFGHJKL:\"~";
    static const char* const kBottomRow = "zxcvbnm,./";
    static const char* const kBottomRowShifted = "ZXCVBNM<>?";
    struct Row {
        const char* plain;
        const char* shifted;
        uint8_t first_make;
    };
    static const Row kRows[] = {{kUnshifted, kShifted, 0x02},
                                {kTopRow, kTopRowShifted, 0x10},
                                {kHomeRow, kHomeRowShifted, 0x1E},
                                {kBottomRow, kBottomRowShifted, 0x2C}};
    if (c == ' ') return out = {0x39, false}, true;
    if (c == '\\') return out = {0x2B, false}, true;
    if (c == '|') return out = {0x2B, true}, true;
    for (const Row& row : kRows) {
        if (const char* p = std::strchr(row.plain, c); p && c) {
            return out = {uint8_t(row.first_make + (p - row.plain)), false}, true;
        }
        if (const char* p = std::strchr(row.shifted, c); p && c) {
            return out = {uint8_t(row.first_make + (p - row.shifted)), true}, true;
        }
    }
    return false;
}

constexpr uint8_t kLeftShiftMake = 0x2A;
// A poll that finds nothing due still lets a little virtual time pass, so that no loop can
// spin without the clock moving.
constexpr uint64_t kIdlePollMs = 1;
constexpr uint64_t kMaxIdlePolls = 5'000'000;
// Polls that do not wait, allowed after the script's last step: enough for the program to take
// every key still in its queue (one a pass), few enough that a loop that only polls ends soon.
constexpr uint64_t kMaxEndPolls = 1000;
}  // namespace

HeadlessHost::HeadlessHost() = default;

void HeadlessHost::add(StepKind kind, uint8_t value) {
    script_.push_back({script_time_ms_, kind, script_x_, script_y_, value});
    end_wait_taken_ = false;
    end_polls_ = 0;
}

HeadlessHost& HeadlessHost::move(int x, int y) {
    script_x_ = x;
    script_y_ = y;
    add(StepKind::Pointer, script_buttons_);
    return *this;
}

HeadlessHost& HeadlessHost::press(uint8_t button) {
    script_buttons_ |= button;
    add(StepKind::Buttons, script_buttons_);
    return *this;
}

HeadlessHost& HeadlessHost::release(uint8_t button) {
    script_buttons_ &= uint8_t(~button);
    add(StepKind::Buttons, script_buttons_);
    return *this;
}

HeadlessHost& HeadlessHost::click(int x, int y, uint8_t button) {
    return move(x, y).press(button).release(button);
}

HeadlessHost& HeadlessHost::key_down(uint8_t make_code, bool extended) {
    if (extended) add(StepKind::KeyByte, 0xE0);
    add(StepKind::KeyByte, make_code);
    return *this;
}

HeadlessHost& HeadlessHost::key_up(uint8_t make_code, bool extended) {
    if (extended) add(StepKind::KeyByte, 0xE0);
    add(StepKind::KeyByte, uint8_t(make_code | 0x80));
    return *this;
}

HeadlessHost& HeadlessHost::tap(uint8_t make_code, bool extended) {
    return key_down(make_code, extended).key_up(make_code, extended);
}

HeadlessHost& HeadlessHost::type(std::string_view text) {
    for (char c : text) {
        TypedKey k{};
        if (!typed_key(c, k)) continue;
        if (k.shift) key_down(kLeftShiftMake);
        tap(k.make);
        if (k.shift) key_up(kLeftShiftMake);
    }
    return *this;
}

HeadlessHost& HeadlessHost::raw_byte(uint8_t byte) {
    add(StepKind::KeyByte, byte);
    return *this;
}

HeadlessHost& HeadlessHost::wait(uint32_t ms) {
    script_time_ms_ += ms;
    return *this;
}

HeadlessHost& HeadlessHost::close_window() {
    add(StepKind::Close, 0);
    return *this;
}

void HeadlessHost::set_video_mode(VideoMode mode) {
    modes_.push_back(mode);
}

void HeadlessHost::note_present() {
    ++presents_;
    present_times_us_.push_back(now_us_);
    if (present_times_us_.size() > kPresentTimesKept) present_times_us_.pop_front();
    now_us_ += uint64_t(present_cost_ms_) * 1000;
}

void HeadlessHost::present(const uint8_t* pixels, int width, int height,
                           const uint8_t* palette_rgb6) {
    note_present();
    last_frame_.width = width;
    last_frame_.height = height;
    last_frame_.pixels.assign(pixels, pixels + size_t(width) * size_t(height));
    last_frame_.palette.assign(palette_rgb6, palette_rgb6 + 768);
    if (keep_all_) frames_.push_back(last_frame_);
    rows_known_ = false;
}

void HeadlessHost::present_rows(const uint8_t* pixels, int width, int height,
                                const uint8_t* palette_rgb6, const uint8_t* row_changed) {
    const size_t row_bytes = size_t(std::max(width, 0));
    if (!rows_known_ || last_frame_.width != width || last_frame_.height != height ||
        last_frame_.pixels.size() != row_bytes * size_t(std::max(height, 0))) {
        present(pixels, width, height, palette_rgb6);
        rows_known_ = true;
        return;
    }
    note_present();
    for (int y = 0; y < height; ++y) {
        if (!row_changed[y]) continue;
        const size_t at = size_t(y) * row_bytes;
        std::memcpy(last_frame_.pixels.data() + at, pixels + at, row_bytes);
    }
    last_frame_.palette.assign(palette_rgb6, palette_rgb6 + 768);
    if (keep_all_) frames_.push_back(last_frame_);
}

void HeadlessHost::deliver_one(InputSink& sink) {
    // One step at a time, as a device reports one event per interrupt; further due steps are
    // taken by the next polls.
    Step step = script_.front();
    script_.pop_front();
    idle_polls_ = 0;
    switch (step.kind) {
        case StepKind::Pointer:
            pointer_x_ = step.x;
            pointer_y_ = step.y;
            sink.pointer_event(pointer_x_, pointer_y_, step.value);
            break;
        case StepKind::Buttons:
            sink.pointer_event(pointer_x_, pointer_y_, step.value);
            break;
        case StepKind::KeyByte:
            sink.key_byte(step.value);
            break;
        case StepKind::Close:
            sink.close_requested();
            break;
    }
}

void HeadlessHost::pump(InputSink& sink, uint32_t timeout_ms) {
    // A poll lets a little virtual time pass, so that no polling loop spins with the clock
    // standing still.
    const uint64_t wait_us = uint64_t(timeout_ms == 0 ? kIdlePollMs : timeout_ms) * 1000;
    // A poll is no wait: after the script it neither takes the one timed wait left nor ends the
    // run at once, so input the program still holds (queued keys) is handled first.
    if (timeout_ms == 0 && script_.empty()) {
        if (++end_polls_ > kMaxEndPolls) throw EndOfScript{};
        now_us_ += wait_us;
        return;
    }
    pump_until(sink, now_us_ + wait_us);
}

void HeadlessHost::pump_until(InputSink& sink, uint64_t deadline_us) {
    if (script_.empty()) {
        // Once the script is done, one timed wait still runs to its end (a frame waiting for
        // its present is shown); the next wait, or any wait without a deadline, ends the run.
        if (end_wait_taken_ || deadline_us == kNoDeadline) throw EndOfScript{};
        end_wait_taken_ = true;
        now_us_ = std::max(now_us_, deadline_us);
        return;
    }
    const uint64_t next = script_.front().at_ms * 1000;
    if (next > now_us_) {
        if (++idle_polls_ > kMaxIdlePolls) throw EndOfScript{};
        const uint64_t until = std::max(deadline_us, now_us_);
        now_us_ = std::min(next, until);
    }
    if (next <= now_us_) deliver_one(sink);
}

void HeadlessHost::sleep_until_us(uint64_t deadline_us) {
    now_us_ = std::max(now_us_, deadline_us);
}

void HeadlessHost::warp_pointer(int x, int y) {
    warp_x_ = x;
    warp_y_ = y;
    pointer_x_ = x;
    pointer_y_ = y;
}

void HeadlessHost::write_console_highlighted(std::string_view text) {
    highlighted_.append(text);
    console_.append(text);
}

void HeadlessHost::terminate(int status) {
    throw HostTerminated{status};
}

uint8_t* HeadlessHost::obtain_memory(size_t bytes) {
    ++memory_requests_;
    if (memory_requests_ == failing_request_) return nullptr;
    return StandardHost::obtain_memory(bytes);
}

LocalTime HeadlessHost::local_time() {
    return local_time_ ? *local_time_ : StandardHost::local_time();
}

FileHandle HeadlessHost::file_create(const std::string& name) {
    if (fail_creates_) return -1;
    return StandardHost::file_create(name);
}

FileHandle HeadlessHost::file_create_new(const std::string& name) {
    if (fail_creates_) return -1;
    return StandardHost::file_create_new(name);
}

FileHandle HeadlessHost::file_create_unnamed(const std::string& folder) {
    if (fail_creates_) return -1;
    return StandardHost::file_create_unnamed(folder);
}

size_t HeadlessHost::file_write(FileHandle handle, const uint8_t* bytes, size_t count) {
    if (fail_writes_) return 0;
    return StandardHost::file_write(handle, bytes, count);
}

bool HeadlessHost::file_close(FileHandle handle) {
    const bool closed = StandardHost::file_close(handle);
    return closed && !fail_closes_;
}

bool HeadlessHost::file_rename(const std::string& from, const std::string& to) {
    if (fail_renames_) return false;
    return StandardHost::file_rename(from, to);
}

bool HeadlessHost::write_last_frame_png(const std::string& path) const {
    if (last_frame_.pixels.empty()) return false;
    return write_indexed_png(path, last_frame_.pixels.data(), last_frame_.width, last_frame_.height,
                             last_frame_.palette.data());
}

}  // namespace platform::headless
