// The host of the command-line tool: no window and no input, real files, the local clock or a
// fixed time, and the reason of the last failed file operation for the tool's messages.
#pragma once

#include <optional>
#include <string>

#include "platform/standard_host.h"

namespace cli {

class ToolHost : public platform::StandardHost {
  public:
    // The date and time local_time reports from now on instead of the local clock.
    void set_fixed_time(const platform::LocalTime& time) { fixed_time_ = time; }
    // The system's text for why the last failing file operation failed; empty when none
    // failed since the last clear.
    const std::string& last_file_error() const { return last_error_; }
    void clear_file_error() { last_error_.clear(); }

    // Nothing is shown: the tool reads the frame store itself.
    void set_video_mode(platform::VideoMode) override {}
    uint32_t display_interval_us() override { return 0; }
    void present(const uint8_t*, int, int, const uint8_t*) override {}
    // There is no input; a wait returns at once.
    void pump(platform::InputSink&, uint32_t) override {}
    void pump_until(platform::InputSink&, uint64_t) override {}
    void sleep_until_us(uint64_t) override {}
    void warp_pointer(int, int) override {}
    uint64_t now_ms() override { return now_us() / 1000; }
    uint64_t now_us() override;
    platform::LocalTime local_time() override;
    // The tool reports failures in words.
    void error_sound() override {}
    void write_console(std::string_view text) override;
    void write_console_highlighted(std::string_view text) override;
    [[noreturn]] void terminate(int status) override;

    platform::FileHandle file_create(const std::string& name) override;
    platform::FileHandle file_create_new(const std::string& name) override;
    platform::FileHandle file_open_read(const std::string& name) override;
    size_t file_read(platform::FileHandle handle, uint8_t* bytes, size_t count) override;
    size_t file_write(platform::FileHandle handle, const uint8_t* bytes, size_t count) override;
    bool file_close(platform::FileHandle handle) override;
    bool file_rename(const std::string& from, const std::string& to) override;
    bool file_link_unnamed(platform::FileHandle handle, const std::string& name) override;
    bool file_find_target(const std::string& name, platform::FileTarget& target) override;
    bool file_take_attributes(platform::FileHandle handle,
                              const platform::FileTarget& target) override;

  private:
    // Keeps errno's text when a call failed.
    void note(bool failed, int error);
    // The same, or the host's own refusal of the name in words when it refused it.
    void note_refusal(bool failed, int error);

    std::optional<platform::LocalTime> fixed_time_;
    std::string last_error_;
};

}  // namespace cli
