// The SDL2 host: a real window showing the frame store with integer scaling, keyboard and pointer
// input turned into scan-code bytes and frame-pixel positions, the error chirp, and the terminal
// for the text screen at exit.
#pragma once

#include <SDL.h>

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "platform/standard_host.h"

namespace platform::sdl {

class SdlHost : public StandardHost {
  public:
    SdlHost();
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // The first graphics mode initialises video and opens the window; Text destroys it. A failed
    // window is reported on stderr and ends the process with status 1.
    void set_video_mode(VideoMode mode) override;
    // Converts the indices through the palette into the streaming texture and shows it at once
    // (no vertical-sync wait). Ignored while no window is open.
    void present(const uint8_t* pixels, int width, int height,
                 const uint8_t* palette_rgb6) override;
    // Blocks in SDL_WaitEventTimeout for the first event (0: only polls), then drains the queue.
    // Sink calls happen inside; a sink may end the process from close_requested.
    void pump(InputSink& sink, uint32_t timeout_ms) override;
    void warp_pointer(int x, int y) override;
    uint64_t now_ms() override { return SDL_GetTicks64(); }
    // Opens the audio device on demand and closes it again once the chirp has played, so an
    // idle program keeps no audio thread busy.
    void error_sound() override;
    void write_console(std::string_view text) override;
    void write_console_highlighted(std::string_view text) override;
    [[noreturn]] void terminate(int status) override;

    // For measurements: the SDL renderer in use ("none" without a window).
    const char* renderer_name() const;

  private:
    void open_window();
    void close_window();
    void show();  // clear to black, copy the texture into the logical area, present
    bool ensure_texture(int width, int height);
    // Returns true when the event reached the sink.
    bool handle(const SDL_Event& event, InputSink& sink);
    bool handle_key(const SDL_KeyboardEvent& key, InputSink& sink);
    void release_all_keys(InputSink& sink);
    void report_pointer(InputSink& sink, int logical_x, int logical_y);
    void toggle_fullscreen();
    void close_audio_when_played();
    void close_audio();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_width_ = 0, texture_height_ = 0;
    std::vector<uint32_t> pixels_;  // the last presented frame, ARGB8888
    VideoMode mode_ = VideoMode::Text;
    bool video_ready_ = false;
    bool quit_ = false;

    std::bitset<SDL_NUM_SCANCODES> keys_down_;  // keys whose make reached the sink
    bool button_changed_ = false;               // the batch being drained changed a button
    uint8_t buttons_ = 0;                       // bit 0 left, bit 1 right, bit 2 middle
    int last_logical_x_ = 0, last_logical_y_ = 0;
    bool close_reported_ = false;  // one close report per pump

    bool audio_failed_ = false;
    SDL_AudioDeviceID audio_device_ = 0;
    uint64_t audio_close_after_ms_ = 0;
    std::vector<int16_t> chirp_;
};

}  // namespace platform::sdl
