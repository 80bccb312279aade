// The SDL2 host: a real window showing the frame store (integer scaling, or sharp bilinear where
// that leaves much of the window unused), keyboard input turned into scan-code bytes by the
// user's layout, pointer input into frame-pixel positions, the error chirp, the clipboard and the
// terminal for the text screen at exit. Its parts live in sdl_window, sdl_present, sdl_input,
// sdl_audio and sdl_clipboard.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/frame_blit.h"
#include "platform/sdl/layout_keys.h"
#include "platform/sdl/x11_surface_sender.h"
#include "platform/standard_host.h"

namespace platform::sdl {

class SdlHost : public StandardHost {
  public:
    SdlHost();
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // How the window opens (before the first graphics mode; later calls change nothing shown):
    // scale 1 to 8 times 640 x 480, 0 for the largest whole scale the desktop holds; full screen
    // or not (Alt+Enter and F11 toggle it as ever).
    void set_window_options(int scale, bool full_screen) {
        scale_option_ = scale;
        full_screen_option_ = full_screen;
    }

    // The first graphics mode initialises video and opens the window; Text destroys it. Without
    // a display that shows a window (x11, wayland, kmsdrm; another driver only when
    // SDL_VIDEODRIVER names it) or with a failed window, one line on stderr and status 1.
    void set_video_mode(VideoMode mode) override;
    // The display's refresh interval; 60 Hz where the display reports none.
    uint32_t display_interval_us() override { return display_interval_us_; }
    // Shows the frame at once (no vertical-sync wait), placed by place_in_window. Where no GPU
    // renders, only the parts that changed since the last present are scaled into the window
    // surface and sent; with a GPU the frame goes through a streaming texture (and, for sharp
    // bilinear, an upscaled render target filtered down). Ignored while no window is open.
    void present(const uint8_t* pixels, int width, int height,
                 const uint8_t* palette_rgb6) override;
    // The same, comparing only the flagged rows with the frame shown (a full compare when the
    // last present did not come this way).
    void present_rows(const uint8_t* pixels, int width, int height, const uint8_t* palette_rgb6,
                      const uint8_t* row_changed) override;
    // The window's title ("ZEMOKAR" until set): kept for a window yet to open, set at once on
    // an open one.
    void set_window_title(std::string_view title) override;
    // Blocks in SDL's wait for the first event (whole milliseconds, the rest of a deadline in a
    // precise sleep), then takes what SDL has queued without reading the connection again; of a
    // run of pointer movements in that batch only the last is reported. A wait that begins
    // within a display interval of the last present first sleeps to the interval's end (or the
    // deadline), since nothing drawn before then could be shown sooner; a time-out of 0 never
    // sleeps. Sink calls happen inside; a sink may end the process from close_requested.
    void pump(InputSink& sink, uint32_t timeout_ms) override;
    void pump_until(InputSink& sink, uint64_t deadline_us) override;
    void sleep_until_us(uint64_t deadline_us) override;  // a precise sleep on the host's clock
    void warp_pointer(int x, int y) override;
    uint64_t now_ms() override { return now_us() / 1000; }
    uint64_t now_us() override;
    // Opens the audio device on demand and closes it again once the chirp has played, so an
    // idle program keeps no audio thread busy. Without a device it stays silent and quiet.
    void error_sound() override;
    // SDL's text clipboard (the desktop's, CLIPBOARD on X11). Both need the video driver
    // started (a graphics mode was set): before that nothing is taken and "" is read. Reading
    // a clipboard another program owns waits for that program's answer (at most about a second,
    // SDL's own limit).
    bool set_clipboard_text(std::string_view text) override;
    std::string clipboard_text() override;
    void write_console(std::string_view text) override;
    void write_console_highlighted(std::string_view text) override;
    [[noreturn]] void terminate(int status) override;

    // For measurements: the presenting path in use ("surface", an SDL renderer's name, or
    // "none" without a window).
    const char* renderer_name() const;

  private:
    void start_video();
    void open_window();
    // SDL's renderer on the window, with the flags; false when SDL has none to give.
    bool start_renderer(uint32_t flags);
    void close_window();
    void read_display_interval();
    bool wants_gpu() const;
    // Software path: the changed frame rectangles (already in frame_) into the surface, or the
    // whole frame when `everything` or the surface must be drawn whole.
    // Both presents; row_changed null compares every row.
    void present_frame(const uint8_t* pixels, int width, int height, const uint8_t* palette_rgb6,
                       const uint8_t* row_changed);
    void present_to_surface(bool everything, const std::vector<PixelRect>& changed = {});
    // GPU path.
    void show();  // clear to black, copy the texture into the logical area, present
    bool ensure_texture(int width, int height);
    bool ensure_upscaled(int width, int height);  // the sharp bilinear's render target
    void redraw();  // the last frame again, whole (exposure, resize, lost textures)
    // Returns true when the event reached the sink.
    bool handle(const SDL_Event& event, InputSink& sink);
    bool handle_key(const SDL_KeyboardEvent& key, InputSink& sink);
    // A quit or the window's close: the exit when the display is gone, else one close report
    // per pump; true when it reached the sink.
    bool handle_close(InputSink& sink);
    // Window pixels to the 640 x 480 logical area through the placement, reported to the sink
    // in frame pixels.
    void report_pointer(InputSink& sink, int event_x, int event_y);
    // Alt+Enter and F11: the window's full screen on or off. Where a window manager runs, it is
    // asked for (desktop full screen); on an X server without one, which nobody would answer, the
    // window itself is moved over the whole display and later given back its place and size.
    // Reports the movement held back, if any (see handle), at the position its event gave.
    void flush_motion(InputSink& sink);
    // At the end of a batch: after a motion hint asks the X server where the pointer is now
    // (one round trip, which also lets the server send the next hint), then flushes the motion.
    void end_batch(InputSink& sink);
    void toggle_fullscreen();
    void set_fullscreen(bool on);
    // True when the window's display connection has broken. SDL's Wayland driver reports a
    // compositor that went away as an ordinary quit; the connection's error state tells the two
    // apart. (A broken X connection ends the process in Xlib's handler before any event.)
    bool display_connection_lost() const;
    void close_audio_when_played();
    void close_audio();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;  // null on the software path
    SDL_Texture* texture_ = nullptr;
    int texture_width_ = 0, texture_height_ = 0;
    SDL_Texture* upscaled_ = nullptr;  // the frame at the integer scale, filtered down from
    int upscaled_w_ = 0, upscaled_h_ = 0;
    std::vector<uint32_t> pixels_;  // the GPU path's converted frame, ARGB8888
    VideoMode mode_ = VideoMode::Text;
    std::string title_ = "ZEMOKAR";
    int scale_option_ = 0;
    bool full_screen_option_ = false;
    bool own_fullscreen_ = false;  // the window covers the display by itself (no window manager)
    SDL_Rect windowed_{};          // where it was and how large, for leaving that
    bool video_ready_ = false;
    bool quit_ = false;
    uint32_t display_interval_us_ = 16'667;
    uint64_t last_present_us_ = 0;  // when the last present began (0: none yet)
    uint64_t clock_start_ns_ = 0;

    // The last frame presented, as indices with its palette; on the software path also what the
    // surface shows, so a present compares against it and copies in only the rows that changed.
    std::vector<uint8_t> frame_;
    std::array<uint8_t, 768> palette_{};
    int frame_w_ = 0, frame_h_ = 0;
    bool rows_known_ = false;  // frame_ is the frame of the last present_rows call
    // Software path: what the window surface shows.
    SDL_Surface* surface_ = nullptr;  // the surface last drawn into (SDL owns it)
    int surface_w_ = 0, surface_h_ = 0;
    std::array<uint32_t, 256> colours_{};  // palette in the surface's pixel format
    FrameBlitter blitter_;
    int blitter_width_ = 0, blitter_height_ = 0;  // the frame size it is configured for
    Placement placement_;        // where the logical area lands in the window, on either path
    bool surface_stale_ = true;  // the surface must be drawn whole
    X11SurfaceSender sender_;    // small updates sent without a wait for the X server

    KeyTranslator keys_;           // the keys whose make reached the sink
    uint32_t typed_ = 0;           // the character of the X key press SDL reports next
    bool button_changed_ = false;  // the batch being drained changed a button
    uint8_t buttons_ = 0;          // bit 0 left, bit 1 right, bit 2 middle
    int last_logical_x_ = 0, last_logical_y_ = 0;
    void* x11_display_ = nullptr;  // the X window asked for motion hints (see sdl_window.cpp)
    unsigned long x11_window_ = 0;
    bool motion_pending_ = false;      // a movement not yet reported, at window pixel:
    int motion_x_ = 0, motion_y_ = 0;  // the latest of a run of movements in one batch
    bool query_due_ = false;           // a motion hint came: ask where the pointer is
    bool button_at_known_ = false;     // the X event of the coming button report gave its
    int button_x_ = 0, button_y_ = 0;  // position (window pixels)
    bool close_reported_ = false;      // one close report per pump

    bool audio_failed_ = false;
    SDL_AudioDeviceID audio_device_ = 0;
    uint64_t audio_close_after_ms_ = 0;
    std::vector<int16_t> chirp_;
};

}  // namespace platform::sdl
