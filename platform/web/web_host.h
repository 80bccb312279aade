// The browser host: the frame drawn into the page's canvas through the palette (integer or sharp
// bilinear scaling, as the SDL host places it), DOM key and pointer events turned into set-1
// bytes and frame pixels, the error chirp through Web Audio, the page's clock, and the files of
// emscripten's file system, whose working and state folders the page keeps in IndexedDB.
// The page's side (web_library.js, page.js) queues events; the pump takes them and, with none
// queued, sleeps in the browser's event loop (ASYNCIFY) until one comes or the time-out passes.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/frame_blit.h"
#include "platform/sdl/layout_keys.h"
#include "platform/standard_host.h"

namespace platform::web {

class WebHost : public StandardHost {
  public:
    WebHost();

    // Text shows the page's console text in place of the canvas; a graphics mode shows the
    // canvas again.
    void set_video_mode(VideoMode mode) override;
    // The browser paints at most once per display refresh; 60 Hz is assumed.
    uint32_t display_interval_us() override { return 16'667; }
    // Converts the frame through the palette and draws it into the canvas at once (no
    // animation frame is requested: the browser shows the canvas with its next paint). Only the
    // bands that changed since the last present are converted and copied (the whole frame after
    // a change of size or palette): a pointer movement costs a comparison of the frame and a
    // 16 x 16 copy.
    void present(const uint8_t* pixels, int width, int height,
                 const uint8_t* palette_rgb6) override;
    // The same, comparing and keeping only the flagged rows (all of them when the last present
    // did not come this way).
    void present_rows(const uint8_t* pixels, int width, int height, const uint8_t* palette_rgb6,
                      const uint8_t* row_changed) override;
    // The page's title.
    void set_window_title(std::string_view title) override;
    // Takes the events the page queued; with none, sleeps in the browser's event loop until one
    // is queued or the time-out passes (no spinning: the page idles between events). A button
    // change ends a batch, as on the desktop.
    void pump(InputSink& sink, uint32_t timeout_ms) override;
    void pump_until(InputSink& sink, uint64_t deadline_us) override;
    void sleep_until_us(uint64_t deadline_us) override;
    // A page cannot move the user's pointer: the warp is kept as the pointer's place only.
    void warp_pointer(int x, int y) override;
    uint64_t now_ms() override { return now_us() / 1000; }
    uint64_t now_us() override;
    // A falling square-wave chirp through Web Audio; silent where the page may not play sound.
    void error_sound() override;
    void write_console(std::string_view text) override;
    void write_console_highlighted(std::string_view text) override;
    // Shows the console text on the page and ends the program (the page stays as it is).
    [[noreturn]] void terminate(int status) override;

    // Files: as the standard host, and every change in a kept folder (working and state) is
    // written through to IndexedDB; a file renamed into place outside the state folder (a Save,
    // an Export) is also offered to the user as a download under its name.
    FileHandle file_create(const std::string& name) override;
    FileHandle file_create_new(const std::string& name) override;
    bool file_close(FileHandle handle) override;
    bool file_rename(const std::string& from, const std::string& to) override;
    bool file_remove(const std::string& name) override;

  private:
    // One event from the page's queue: none queued, one the host kept (a resize, a key without
    // a code), or one that reached the sink.
    enum class Taken { None, Kept, Delivered };
    void present_frame(const uint8_t* pixels, int width, int height, const uint8_t* palette_rgb6,
                       const uint8_t* row_changed);
    Taken take_event(InputSink& sink);
    bool key_event(const int* fields, InputSink& sink);  // true when bytes went out
    void pointer_event(int x, int y, uint8_t buttons, InputSink& sink);
    void place(int page_w, int page_h);

    VideoMode mode_ = VideoMode::Text;
    std::vector<uint32_t> rgba_;  // the converted frame, as the canvas takes it
    std::vector<uint8_t> shown_;  // the last frame presented, as indices
    int shown_w_ = 0, shown_h_ = 0;
    bool rows_known_ = false;              // shown_ is the frame of the last present_rows call
    std::array<uint32_t, 256> colours_{};  // its palette, converted
    sdl::KeyTranslator keys_;
    sdl::Placement placement_;
    uint8_t buttons_ = 0;
    int pointer_x_ = 0, pointer_y_ = 0;  // the last place in the logical 640 x 480 area
    bool button_changed_ = false;
    std::set<FileHandle> written_;  // the files open for writing
};

}  // namespace platform::web
