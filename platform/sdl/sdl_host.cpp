// The SDL2 host: window and texture, the input pump, the error chirp and the terminal. The
// window shows the frame in a 640 x 480 logical area with integer scaling and black bars.
#include "platform/sdl/sdl_host.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/sdl/scancodes.h"

namespace platform::sdl {

namespace {
constexpr int kLogicalWidth = 640;
constexpr int kLogicalHeight = 480;
constexpr int kSplashWidth = 320;
constexpr int kSplashHeight = 200;

// The chirp: a square wave falling from kChirpStartHz to kChirpEndHz over kChirpMs.
constexpr int kAudioRate = 22050;
constexpr int kChirpMs = 150;
constexpr double kChirpStartHz = 1800.0;
constexpr double kChirpEndHz = 300.0;
constexpr double kChirpAmplitude = 6000.0;
constexpr int kChirpEdgeMs = 4;  // fade in and out, so the wave starts and stops without a click
// The device closes this long after the chirp started, once its queue ran dry.
constexpr uint64_t kAudioLingerMs = 500;

// 6-bit DAC component to 8 bits, so that 63 becomes 255.
constexpr uint32_t widen(uint8_t v) {
    v &= 63;
    return uint32_t(v << 2) | uint32_t(v >> 4);
}
static_assert(widen(63) == 255 && widen(0) == 0 && widen(40) == 162);

std::vector<int16_t> synthesise_chirp(int rate) {
    const int count = rate * kChirpMs / 1000;
    const int edge = rate * kChirpEdgeMs / 1000;
    std::vector<int16_t> samples(size_t(count), 0);
    const double ratio = kChirpEndHz / kChirpStartHz;
    double phase = 0;  // in periods
    for (int i = 0; i < count; ++i) {
        const double t = double(i) / count;
        phase += kChirpStartHz * std::pow(ratio, t) / rate;
        double level = kChirpAmplitude;
        if (i < edge) level *= double(i) / edge;
        if (count - i < edge) level *= double(count - i) / edge;
        samples[size_t(i)] = int16_t(phase - std::floor(phase) < 0.5 ? level : -level);
    }
    return samples;
}

uint8_t button_bit(uint8_t sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 4;
        default:
            return 0;
    }
}

uint8_t buttons_of(uint32_t sdl_state) {
    return uint8_t(((sdl_state & SDL_BUTTON_LMASK) ? 1 : 0) |
                   ((sdl_state & SDL_BUTTON_RMASK) ? 2 : 0) |
                   ((sdl_state & SDL_BUTTON_MMASK) ? 4 : 0));
}

[[noreturn]] void window_failed(SdlHost& host, const char* what) {
    std::fprintf(stderr, "ZEMOKAR: %s: %s\n", what, SDL_GetError());
    host.terminate(1);
    std::abort();  // terminate does not return
}
}  // namespace

SdlHost::SdlHost() {
    // Only the clock; video opens with the first graphics mode and audio with the first sound.
    SDL_Init(0);
}

SdlHost::~SdlHost() {
    if (quit_) return;
    close_audio();
    close_window();
    SDL_Quit();
}

void SdlHost::set_video_mode(VideoMode mode) {
    mode_ = mode;
    if (mode == VideoMode::Text) {
        close_window();
    } else if (!window_) {
        open_window();
    }
}

void SdlHost::open_window() {
    if (!video_ready_) {
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            window_failed(*this, "cannot start the display");
        video_ready_ = true;
        SDL_EnableScreenSaver();
        SDL_StopTextInput();  // keys arrive as key events only; no input method in between
    }

    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale = std::max(1, std::min(usable.w / kLogicalWidth, usable.h / kLogicalHeight));
    }
    window_ = SDL_CreateWindow("ZEMOKAR", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kLogicalWidth * scale, kLogicalHeight * scale, SDL_WINDOW_RESIZABLE);
    if (!window_) window_failed(*this, "cannot open the window");
    SDL_SetWindowMinimumSize(window_, kLogicalWidth, kLogicalHeight);

    // No SDL_RENDERER_PRESENTVSYNC: a present must never wait for the display's refresh.
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) window_failed(*this, "cannot draw into the window");
    SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    SDL_ShowCursor(SDL_DISABLE);  // the program draws its own pointer
    show();
}

void SdlHost::close_window() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    texture_width_ = texture_height_ = 0;
    keys_down_.reset();
    buttons_ = 0;
}

bool SdlHost::ensure_texture(int width, int height) {
    if (texture_ && texture_width_ == width && texture_height_ == height) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
    if (!texture_) {
        texture_width_ = texture_height_ = 0;
        return false;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    texture_width_ = width;
    texture_height_ = height;
    return true;
}

void SdlHost::show() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // The whole logical area: the 320 x 200 splash frame is stretched over 640 x 480 as well.
    if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlHost::present(const uint8_t* pixels, int width, int height, const uint8_t* palette_rgb6) {
    if (!renderer_ || width <= 0 || height <= 0) return;
    if (!ensure_texture(width, height)) return;

    std::array<uint32_t, 256> colours;
    for (int i = 0; i < 256; ++i) {
        const uint8_t* c = palette_rgb6 + 3 * i;
        colours[size_t(i)] = 0xFF000000u | widen(c[0]) << 16 | widen(c[1]) << 8 | widen(c[2]);
    }
    const size_t count = size_t(width) * size_t(height);
    pixels_.resize(count);
    for (size_t i = 0; i < count; ++i) pixels_[i] = colours[pixels[i]];
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), width * 4);
    show();
}

const char* SdlHost::renderer_name() const {
    SDL_RendererInfo info;
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return info.name;
}

void SdlHost::pump(InputSink& sink, uint32_t timeout_ms) {
    close_audio_when_played();
    close_reported_ = false;
    SDL_Event event;
    if (!window_) {
        // Without a window SDL can only poll for events; sleep instead, then take what came
        // (an interrupt from the terminal arrives as a quit event).
        if (timeout_ms > 0) SDL_Delay(timeout_ms);
        if (video_ready_) {
            while (SDL_PollEvent(&event)) handle(event, sink);
        }
        return;
    }

    const uint64_t deadline = now_ms() + timeout_ms;
    for (;;) {
        bool got;
        const uint64_t now = now_ms();
        if (timeout_ms == 0 || now >= deadline) {
            got = SDL_PollEvent(&event) == 1;
        } else {
            got = SDL_WaitEventTimeout(&event, int(deadline - now)) == 1;
        }
        if (!got) return;
        button_changed_ = false;
        bool delivered = handle(event, sink);
        // A button change ends the batch, so the program's next pass sees the button as it was
        // then: a click whose press and release arrive together is not lost between passes.
        while (!button_changed_ && SDL_PollEvent(&event)) delivered |= handle(event, sink);
        // Events the host keeps to itself (window exposure, the fullscreen keys) do not end
        // the wait.
        if (delivered || timeout_ms == 0) return;
    }
}

bool SdlHost::handle(const SDL_Event& event, InputSink& sink) {
    switch (event.type) {
        case SDL_QUIT:
            if (close_reported_) return false;
            close_reported_ = true;
            sink.close_requested();
            return true;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    if (close_reported_) return false;
                    close_reported_ = true;
                    sink.close_requested();
                    return true;
                case SDL_WINDOWEVENT_FOCUS_LOST: {
                    // Nothing stays held once the keys and buttons go elsewhere.
                    const bool any = keys_down_.any() || buttons_ != 0;
                    release_all_keys(sink);
                    if (buttons_ != 0) {
                        buttons_ = 0;
                        report_pointer(sink, last_logical_x_, last_logical_y_);
                    }
                    return any;
                }
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                    if (renderer_) show();
                    return false;
                default:
                    return false;
            }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The texture's contents may be gone: upload the last frame again.
            if (renderer_ && texture_) {
                const int w = texture_width_, h = texture_height_;
                SDL_DestroyTexture(texture_);
                texture_ = nullptr;
                texture_width_ = texture_height_ = 0;
                if (ensure_texture(w, h) && pixels_.size() == size_t(w) * size_t(h)) {
                    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), w * 4);
                }
                show();
            }
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return handle_key(event.key, sink);
        case SDL_MOUSEMOTION:
            buttons_ = buttons_of(event.motion.state);
            report_pointer(sink, event.motion.x, event.motion.y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // The state at this event, not at the end of the batch: a quick click delivered in
            // one batch still shows as a press followed by a release.
            const uint8_t bit = button_bit(event.button.button);
            if (bit == 0) return false;
            if (event.button.state == SDL_PRESSED) {
                buttons_ |= bit;
            } else {
                buttons_ &= uint8_t(~bit);
            }
            report_pointer(sink, event.button.x, event.button.y);
            button_changed_ = true;
            return true;
        }
        default:
            return false;
    }
}

bool SdlHost::handle_key(const SDL_KeyboardEvent& key, InputSink& sink) {
    const SDL_Scancode code = key.keysym.scancode;
    if (code < 0 || code >= SDL_NUM_SCANCODES) return false;
    if (key.state == SDL_PRESSED) {
        const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
        if (code == SDL_SCANCODE_F11 || (enter && (key.keysym.mod & KMOD_ALT))) {
            if (!key.repeat) toggle_fullscreen();
            return false;
        }
        if (set1_code(code).make == 0) return false;
        send_key(sink, code, true);  // a repeat is another make
        keys_down_.set(size_t(code));
        return true;
    }
    // Only keys whose make went out are released, so a swallowed key sends no stray break.
    if (!keys_down_.test(size_t(code))) return false;
    keys_down_.reset(size_t(code));
    send_key(sink, code, false);
    return true;
}

void SdlHost::release_all_keys(InputSink& sink) {
    for (size_t code = 0; code < keys_down_.size(); ++code) {
        if (!keys_down_.test(code)) continue;
        keys_down_.reset(code);
        send_key(sink, SDL_Scancode(code), false);
    }
}

void SdlHost::report_pointer(InputSink& sink, int logical_x, int logical_y) {
    // Mouse events already carry positions in the logical area (the renderer maps them through
    // its viewport and scale); the bars outside it clamp to the nearest edge.
    last_logical_x_ = std::clamp(logical_x, 0, kLogicalWidth - 1);
    last_logical_y_ = std::clamp(logical_y, 0, kLogicalHeight - 1);
    int x = last_logical_x_, y = last_logical_y_;
    if (mode_ == VideoMode::Splash320x200) {
        x = x * kSplashWidth / kLogicalWidth;
        y = y * kSplashHeight / kLogicalHeight;
    }
    sink.pointer_event(x, y, buttons_);
}

void SdlHost::warp_pointer(int x, int y) {
    if (!window_ || !renderer_) return;
    float logical_x, logical_y;
    // Aim at the middle of the frame pixel, so mapping the position back yields the same pixel.
    if (mode_ == VideoMode::Splash320x200) {
        x = std::clamp(x, 0, kSplashWidth - 1);
        y = std::clamp(y, 0, kSplashHeight - 1);
        logical_x = (float(x) + 0.5f) * kLogicalWidth / kSplashWidth;
        logical_y = (float(y) + 0.5f) * kLogicalHeight / kSplashHeight;
    } else {
        x = std::clamp(x, 0, kLogicalWidth - 1);
        y = std::clamp(y, 0, kLogicalHeight - 1);
        logical_x = float(x) + 0.5f;
        logical_y = float(y) + 0.5f;
    }
    int window_x = 0, window_y = 0;
    SDL_RenderLogicalToWindow(renderer_, logical_x, logical_y, &window_x, &window_y);
    SDL_WarpMouseInWindow(window_, window_x, window_y);
}

void SdlHost::toggle_fullscreen() {
    if (!window_) return;
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlHost::error_sound() {
    if (audio_failed_) return;
    if (!audio_device_) {
        if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            audio_failed_ = true;  // no audio: the program runs silently
            return;
        }
        SDL_AudioSpec wanted{};
        wanted.freq = kAudioRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = 512;
        SDL_AudioSpec obtained{};
        // No changes allowed: SDL converts to whatever the device needs.
        audio_device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (!audio_device_) {
            audio_failed_ = true;
            return;
        }
        if (chirp_.empty()) chirp_ = synthesise_chirp(kAudioRate);
    }
    SDL_ClearQueuedAudio(audio_device_);  // a new chirp replaces one still playing
    SDL_QueueAudio(audio_device_, chirp_.data(), uint32_t(chirp_.size() * sizeof(int16_t)));
    SDL_PauseAudioDevice(audio_device_, 0);
    audio_close_after_ms_ = now_ms() + kAudioLingerMs;
}

void SdlHost::close_audio_when_played() {
    if (audio_device_ && now_ms() >= audio_close_after_ms_ &&
        SDL_GetQueuedAudioSize(audio_device_) == 0) {
        close_audio();
    }
}

void SdlHost::close_audio() {
    if (audio_device_) SDL_CloseAudioDevice(audio_device_);
    audio_device_ = 0;
}

void SdlHost::write_console(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void SdlHost::write_console_highlighted(std::string_view text) {
    const bool terminal = isatty(STDOUT_FILENO) == 1;
    if (terminal) std::fputs("\x1b[93;40m", stdout);  // yellow on black
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (terminal) std::fputs("\x1b[0m", stdout);
    std::fflush(stdout);
}

void SdlHost::terminate(int status) {
    close_audio();
    close_window();
    quit_ = true;
    SDL_Quit();
    std::fflush(stdout);
    std::exit(status);
}

}  // namespace platform::sdl
