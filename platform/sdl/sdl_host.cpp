// The SDL2 host: window and texture, the input pump, the error chirp and the terminal. The
// window shows the frame in a 640 x 480 logical area with integer scaling and black bars.
#include "platform/sdl/sdl_host.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/sdl/scancodes.h"

namespace platform::sdl {

namespace {
constexpr int kLogicalWidth = 640;
constexpr int kLogicalHeight = 480;
constexpr int kSplashWidth = 320;
constexpr int kSplashHeight = 200;
// More changed bands than this in one present are sent as one rectangle round them all.
constexpr size_t kMaxUpdateRects = 16;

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

// Xlib calls this when the connection to the X server breaks (the server ended, the session was
// closed). Nothing of the dead connection may be touched any more, so no destructor runs: one
// line, then the process ends at once.
int display_lost(void*) {
    static const char kMessage[] = "ZEMOKAR: the connection to the display was lost\n";
    [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    _exit(1);
}

// Installs display_lost as Xlib's handler for a broken connection, when SDL's X11 driver has
// Xlib loaded. Looked up at run time, so the host needs no link to Xlib.
void catch_display_loss() {
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    auto set_handler = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler"));
    if (set_handler) set_handler(&display_lost);
    dlclose(xlib);  // Xlib stays loaded: SDL holds it
}

// The video drivers that show a window on the user's screen. Any other (dummy, offscreen, ...)
// only when SDL_VIDEODRIVER asks for it.
bool shows_a_window(const char* driver) {
    if (!driver) return false;
    for (const char* name : {"x11", "wayland", "kmsdrm"}) {
        if (std::strcmp(driver, name) == 0) return true;
    }
    return false;
}

[[noreturn]] void no_display() {
    std::fputs(
        "ZEMOKAR: no display could be opened; start it in a desktop session, or set DISPLAY\n",
        stderr);
    std::exit(1);
}

// Runs f with stderr sent to /dev/null: audio back ends print their complaints about a missing
// device there, and without a device the program is meant to run silently.
template <class F>
auto quietly(F f) {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
    auto result = f();
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    return result;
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
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    clock_start_ns_ = uint64_t(t.tv_sec) * 1'000'000'000u + uint64_t(t.tv_nsec);
}

SdlHost::~SdlHost() {
    if (quit_) return;
    close_audio();
    close_window();
    SDL_Quit();
}

uint64_t SdlHost::now_us() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    const uint64_t ns = uint64_t(t.tv_sec) * 1'000'000'000u + uint64_t(t.tv_nsec);
    return (ns - clock_start_ns_) / 1000;
}

void SdlHost::set_video_mode(VideoMode mode) {
    mode_ = mode;
    if (mode == VideoMode::Text) {
        close_window();
    } else if (!window_) {
        open_window();
    }
}

void SdlHost::start_video() {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The window surface is the X server's own image, not a texture of a renderer that would
    // load an OpenGL stack.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool explicit_driver = asked && *asked;
    // The drivers SDL tries on the way print their own complaints (a Wayland library without a
    // session, for one); what went wrong is reported below in one line.
    if (quietly([] { return SDL_InitSubSystem(SDL_INIT_VIDEO); }) != 0) {
        if (!explicit_driver) no_display();
        window_failed(*this, "cannot start the display");
    }
    if (!explicit_driver && !shows_a_window(SDL_GetCurrentVideoDriver())) no_display();
    catch_display_loss();
    video_ready_ = true;
    SDL_EnableScreenSaver();
    SDL_StopTextInput();  // keys arrive as key events only; no input method in between
}

bool SdlHost::wants_gpu() const {
    // ZEMOKAR_PRESENT=renderer or =surface chooses; otherwise the renderer only where a GPU
    // render node can be opened. Without one, OpenGL is a software rasteriser that costs far
    // more CPU and memory than scaling the frame into the window surface.
    if (const char* choice = std::getenv("ZEMOKAR_PRESENT"); choice && *choice) {
        return std::strcmp(choice, "renderer") == 0;
    }
    for (int node = 128; node < 136; ++node) {
        const std::string path = "/dev/dri/renderD" + std::to_string(node);
        if (access(path.c_str(), R_OK | W_OK) == 0) return true;
    }
    return false;
}

void SdlHost::open_window() {
    if (!video_ready_) start_video();

    int scale = 1;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        scale = std::max(1, std::min(usable.w / kLogicalWidth, usable.h / kLogicalHeight));
    }
    if (scale_option_ > 0) scale = scale_option_;
    const bool gpu = wants_gpu();
    // A renderer on a window made without the OpenGL flag would replace the window by a new
    // one; with the flag the first window is the one shown.
    const uint32_t flags = SDL_WINDOW_RESIZABLE | (gpu ? SDL_WINDOW_OPENGL : 0);
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kLogicalWidth * scale, kLogicalHeight * scale, flags);
    if (!window_) window_failed(*this, "cannot open the window");
    catch_display_loss();
    SDL_SetWindowMinimumSize(window_, kLogicalWidth, kLogicalHeight);
    if (full_screen_option_) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(SDL_DISABLE);  // the program draws its own pointer
    read_display_interval();

    if (gpu && start_renderer(SDL_RENDERER_ACCELERATED)) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface && surface->format->BytesPerPixel == 4) {
        surface_stale_ = true;
        present_to_surface(true);
        return;
    }
    // A driver without a window image of its own (Wayland, a console): SDL's renderer after all.
    if (!start_renderer(0)) window_failed(*this, "cannot draw into the window");
}

bool SdlHost::start_renderer(uint32_t flags) {
    // No SDL_RENDERER_PRESENTVSYNC: a present must never wait for the display's refresh.
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) return false;
    SDL_RenderSetLogicalSize(renderer_, kLogicalWidth, kLogicalHeight);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    show();
    return true;
}

void SdlHost::close_window() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    texture_width_ = texture_height_ = 0;
    frame_.clear();
    frame_w_ = frame_h_ = 0;
    keys_down_.reset();
    buttons_ = 0;
}

void SdlHost::read_display_interval() {
    display_interval_us_ = 16'667;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        display_interval_us_ = uint32_t(1'000'000 / mode.refresh_rate);
    }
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
    if (!window_ || width <= 0 || height <= 0) return;
    const size_t count = size_t(width) * size_t(height);
    frame_.assign(pixels, pixels + count);
    std::memcpy(palette_.data(), palette_rgb6, palette_.size());
    frame_w_ = width;
    frame_h_ = height;
    if (!renderer_) {
        present_to_surface(false);
        return;
    }
    if (!ensure_texture(width, height)) return;
    std::array<uint32_t, 256> colours;
    for (int i = 0; i < 256; ++i) {
        const uint8_t* c = palette_rgb6 + 3 * i;
        colours[size_t(i)] = 0xFF000000u | widen(c[0]) << 16 | widen(c[1]) << 8 | widen(c[2]);
    }
    pixels_.resize(count);
    for (size_t i = 0; i < count; ++i) pixels_[i] = colours[pixels[i]];
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), width * 4);
    show();
}

void SdlHost::present_to_surface(bool everything) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->format->BytesPerPixel != 4) return;
    if (surface != surface_ || surface->w != surface_w_ || surface->h != surface_h_) {
        surface_ = surface;
        surface_w_ = surface->w;
        surface_h_ = surface->h;
        surface_stale_ = true;
    }
    const bool have_frame = !frame_.empty();
    if (have_frame && (shown_.size() != frame_.size() || frame_w_ != blitter_width_ ||
                       frame_h_ != blitter_height_)) {
        surface_stale_ = true;
    }
    std::array<uint32_t, 256> colours;
    for (int i = 0; i < 256; ++i) {
        const uint8_t* c = palette_.data() + 3 * i;
        colours[size_t(i)] = SDL_MapRGB(surface->format, uint8_t(widen(c[0])), uint8_t(widen(c[1])),
                                        uint8_t(widen(c[2])));
    }
    if (colours != colours_) {
        colours_ = colours;
        surface_stale_ = true;
    }
    everything = everything || surface_stale_;

    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    std::vector<SDL_Rect> update;
    uint8_t* target = static_cast<uint8_t*>(surface->pixels);
    if (everything) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        placement_ = place_in_window(surface->w, surface->h, kLogicalWidth, kLogicalHeight);
        if (have_frame) {
            blitter_.configure(frame_w_, frame_h_, placement_);
            blitter_width_ = frame_w_;
            blitter_height_ = frame_h_;
            blitter_.blit(frame_.data(), colours_, {0, 0, frame_w_, frame_h_}, target,
                          surface->pitch);
            shown_ = frame_;
        }
        surface_stale_ = false;
    } else if (have_frame) {
        for (const PixelRect& r :
             changed_rects(shown_.data(), frame_.data(), frame_w_, frame_h_, kMaxUpdateRects)) {
            blitter_.blit(frame_.data(), colours_, r, target, surface->pitch);
            const PixelRect w = blitter_.to_window(r);
            update.push_back({w.x, w.y, w.w, w.h});
        }
        shown_ = frame_;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (everything) {
        SDL_UpdateWindowSurface(window_);
    } else if (!update.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, update.data(), int(update.size()));
    }
}

void SdlHost::redraw() {
    if (!renderer_) {
        surface_stale_ = true;
        present_to_surface(true);
        return;
    }
    if (texture_) {
        // The texture's contents may be gone: upload the last frame again.
        const int w = texture_width_, h = texture_height_;
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        texture_width_ = texture_height_ = 0;
        if (ensure_texture(w, h) && pixels_.size() == size_t(w) * size_t(h)) {
            SDL_UpdateTexture(texture_, nullptr, pixels_.data(), w * 4);
        }
    }
    show();
}

const char* SdlHost::renderer_name() const {
    if (!window_) return "none";
    if (!renderer_) return "surface";
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return info.name;
}

void SdlHost::pump(InputSink& sink, uint32_t timeout_ms) {
    pump_until(sink, now_us() + uint64_t(timeout_ms) * 1000);
}

void SdlHost::pump_until(InputSink& sink, uint64_t deadline_us) {
    close_audio_when_played();
    close_reported_ = false;
    // An open audio device is closed once its chirp has played, so a long wait ends then.
    uint64_t wake_us = deadline_us;
    if (audio_device_) {
        wake_us = std::min(wake_us, std::max(audio_close_after_ms_ * 1000, now_us() + 50'000));
    }
    SDL_Event event;
    if (!window_) {
        // Without a window SDL can only poll for events; sleep instead (a second at most when
        // there is no deadline), then take what came (an interrupt from the terminal arrives as
        // a quit event).
        const uint64_t now = now_us();
        const uint64_t until = wake_us == kNoDeadline ? now + 1'000'000 : wake_us;
        if (until > now) sleep_until_us(until);
        if (video_ready_) {
            while (SDL_PollEvent(&event)) handle(event, sink);
        }
        return;
    }

    // Events SDL has already queued are taken without asking the X server again; only when
    // none is queued does SDL read the connection (one pump per wait, not one per event).
    auto queued = [&event] {
        return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
    };
    for (;;) {
        bool got = queued();
        if (!got) {
            const uint64_t now = now_us();
            if (now >= wake_us) {
                if (SDL_PollEvent(&event) != 1) return;
            } else if (wake_us == kNoDeadline) {
                if (SDL_WaitEvent(&event) != 1) continue;
            } else if (wake_us - now >= 1000) {
                // Whole milliseconds in SDL's wait; the rest in a precise sleep below.
                const uint64_t ms = std::min<uint64_t>((wake_us - now) / 1000, INT32_MAX);
                if (SDL_WaitEventTimeout(&event, int(ms)) != 1) continue;
            } else {
                sleep_until_us(wake_us);
                if (SDL_PollEvent(&event) != 1) return;
            }
        }
        button_changed_ = false;
        bool delivered = handle(event, sink);
        // A button change ends the batch, so the program's next pass sees the button as it was
        // then: a click whose press and release arrive together is not lost between passes.
        while (!button_changed_ && queued()) delivered |= handle(event, sink);
        // Events the host keeps to itself (window exposure, the fullscreen keys) do not end
        // the wait.
        if (delivered) return;
    }
}

void SdlHost::sleep_until_us(uint64_t deadline_us) {
    if (deadline_us == kNoDeadline) return;
    const uint64_t ns = clock_start_ns_ + deadline_us * 1000;
    timespec t{time_t(ns / 1'000'000'000u), long(ns % 1'000'000'000u)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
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
                    redraw();
                    return false;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    read_display_interval();
                    return false;
                default:
                    return false;
            }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (window_) redraw();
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

void SdlHost::report_pointer(InputSink& sink, int event_x, int event_y) {
    // With a renderer, mouse events already carry positions in the logical area (it maps them
    // through its viewport and scale); on the software path they are window pixels, mapped
    // here through the placement. Positions on the bars clamp to the nearest edge.
    int logical_x = event_x, logical_y = event_y;
    if (!renderer_) {
        const int scale = std::max(1, placement_.scale);
        logical_x = event_x < placement_.x ? -1 : (event_x - placement_.x) / scale;
        logical_y = event_y < placement_.y ? -1 : (event_y - placement_.y) / scale;
    }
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
    if (!window_) return;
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
    if (renderer_) {
        SDL_RenderLogicalToWindow(renderer_, logical_x, logical_y, &window_x, &window_y);
    } else {
        const int scale = std::max(1, placement_.scale);
        window_x = placement_.x + int(logical_x * float(scale));
        window_y = placement_.y + int(logical_y * float(scale));
    }
    SDL_WarpMouseInWindow(window_, window_x, window_y);
}

void SdlHost::set_window_title(std::string_view title) {
    title_ = title;
    if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

void SdlHost::toggle_fullscreen() {
    if (!window_) return;
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlHost::error_sound() {
    if (audio_failed_) return;
    if (!audio_device_) {
        if (!SDL_WasInit(SDL_INIT_AUDIO) &&
            quietly([] { return SDL_InitSubSystem(SDL_INIT_AUDIO); }) != 0) {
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
        audio_device_ =
            quietly([&] { return SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0); });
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
