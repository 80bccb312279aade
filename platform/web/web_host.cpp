// The browser host: the pump over the page's event queue, the present into the canvas, the
// clock, the chirp, the console text and the files kept in IndexedDB. The page's side of every
// call is in web_library.js.
#include "platform/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/display.h"

namespace {
// The page's side (web_library.js).
extern "C" {
void zemokar_web_show(const uint32_t* rgba, int width, int height, int x, int y, int w, int h,
                      int first);
void zemokar_web_layout(int backing_w, int backing_h, int shown_w, int shown_h, int filtered);
int zemokar_web_next_event(int* fields);
void zemokar_web_wait(double ms);
void zemokar_web_mode(int text);
void zemokar_web_title(const char* title);
void zemokar_web_chirp();
void zemokar_web_console(const char* text, int length, int highlighted);
void zemokar_web_file_changed(const char* path, int download);
void zemokar_web_ended(int status);
}

// The event kinds of the page's queue and their fields.
enum EventKind { kNone = 0, kKey = 1, kPointer = 2, kBlur = 3, kResize = 4 };
// kKey: USB usage of the physical key (SDL's scan code), pressed, the key's unshifted character
// (0: not known), Shift held, the character typed (0: none). kPointer: x, y in the logical
// 640 x 480 area, buttons. kResize: the room the page gives the canvas, in CSS pixels.
constexpr int kEventFields = 6;
// More changed bands than this in one present are drawn as one rectangle round them all.
constexpr size_t kMostRects = 16;

constexpr int kLogicalWidth = platform::kScreenWidth;
constexpr int kLogicalHeight = platform::kScreenHeight;
using platform::kSplashHeight;
using platform::kSplashWidth;

constexpr uint32_t widen(uint8_t v) {
    return platform::eight_bit_component(v);
}

// The state folder the designer keeps its recovery file in: its changes are not downloads.
bool in_state_folder(const std::string& name) {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (!state || !*state) return false;
    const size_t length = std::strlen(state);
    return name.compare(0, length, state) == 0 && (name.size() == length || name[length] == '/');
}
}  // namespace

namespace platform::web {

WebHost::WebHost() = default;

void WebHost::set_video_mode(VideoMode mode) {
    mode_ = mode;
    zemokar_web_mode(mode == VideoMode::Text ? 1 : 0);
}

void WebHost::set_window_title(std::string_view title) {
    const std::string text(title);
    zemokar_web_title(text.c_str());
}

void WebHost::present(const uint8_t* pixels, int width, int height, const uint8_t* palette_rgb6) {
    present_frame(pixels, width, height, palette_rgb6, nullptr);
    rows_known_ = false;
}

void WebHost::present_rows(const uint8_t* pixels, int width, int height,
                           const uint8_t* palette_rgb6, const uint8_t* row_changed) {
    present_frame(pixels, width, height, palette_rgb6, rows_known_ ? row_changed : nullptr);
    rows_known_ = width > 0 && height > 0;
}

void WebHost::present_frame(const uint8_t* pixels, int width, int height,
                            const uint8_t* palette_rgb6, const uint8_t* row_changed) {
    if (width <= 0 || height <= 0) return;
    // Canvas pixels are R, G, B, A bytes in memory order: little-endian words 0xAABBGGRR.
    std::array<uint32_t, 256> colours;
    for (int i = 0; i < 256; ++i) {
        const uint8_t* c = palette_rgb6 + 3 * i;
        colours[size_t(i)] = 0xFF000000u | widen(c[2]) << 16 | widen(c[1]) << 8 | widen(c[0]);
    }
    const size_t count = size_t(width) * size_t(height);
    // Only the bands that changed since the last present are converted and drawn, unless the
    // size or the palette changed.
    std::vector<sdl::PixelRect> changed;
    if (colours != colours_ || width != shown_w_ || height != shown_h_ || shown_.size() != count) {
        colours_ = colours;
        shown_w_ = width;
        shown_h_ = height;
        rgba_.resize(count);
        changed.push_back({0, 0, width, height});
        shown_.assign(pixels, pixels + count);
    } else {
        changed = sdl::changed_rects(shown_.data(), pixels, width, height, kMostRects, row_changed);
        for (const sdl::PixelRect& r : changed) {
            for (int y = r.y; y < r.y + r.h; ++y) {
                const size_t at = size_t(y) * size_t(width) + size_t(r.x);
                std::memcpy(shown_.data() + at, pixels + at, size_t(r.w));
            }
        }
    }
    bool first = true;
    for (const sdl::PixelRect& r : changed) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            const size_t row = size_t(y) * size_t(width);
            for (size_t i = row + size_t(r.x); i < row + size_t(r.x + r.w); ++i) {
                rgba_[i] = colours[pixels[i]];
            }
        }
        zemokar_web_show(rgba_.data(), width, height, r.x, r.y, r.w, r.h, first ? 1 : 0);
        first = false;
    }
}

void WebHost::place(int page_w, int page_h) {
    placement_ = sdl::place_in_window(std::max(page_w, 1), std::max(page_h, 1), kLogicalWidth,
                                      kLogicalHeight);
    // Integer scaling: the canvas holds the logical area and the page enlarges it without
    // smoothing. Sharp bilinear: the canvas holds the area at the integer scale above the room
    // and the page reduces it smoothly.
    if (placement_.filtered) {
        zemokar_web_layout(placement_.upscaled_w, placement_.upscaled_h, placement_.w, placement_.h,
                           1);
    } else {
        zemokar_web_layout(kLogicalWidth, kLogicalHeight, placement_.w, placement_.h, 0);
    }
}

void WebHost::pump(InputSink& sink, uint32_t timeout_ms) {
    pump_until(sink, now_us() + uint64_t(timeout_ms) * 1000);
}

void WebHost::pump_until(InputSink& sink, uint64_t deadline_us) {
    for (;;) {
        button_changed_ = false;
        bool delivered = false;
        for (Taken taken; !button_changed_ && (taken = take_event(sink)) != Taken::None;) {
            delivered = delivered || taken == Taken::Delivered;
        }
        // Events the host keeps to itself (a resize of the page) do not end the wait.
        if (delivered) return;
        const uint64_t now = now_us();
        if (deadline_us != kNoDeadline && now >= deadline_us) return;
        // Whole milliseconds, rounded up, so the wait never ends just short of the deadline.
        const double ms = deadline_us == kNoDeadline ? -1.0 : std::ceil((deadline_us - now) / 1e3);
        zemokar_web_wait(ms);
    }
}

void WebHost::sleep_until_us(uint64_t deadline_us) {
    if (deadline_us == kNoDeadline) return;
    for (uint64_t now = now_us(); now < deadline_us; now = now_us()) {
        emscripten_sleep(unsigned(std::ceil((deadline_us - now) / 1e3)));
    }
}

WebHost::Taken WebHost::take_event(InputSink& sink) {
    int fields[kEventFields] = {};
    switch (zemokar_web_next_event(fields)) {
        case kNone:
            return Taken::None;
        case kKey:
            return key_event(fields, sink) ? Taken::Delivered : Taken::Kept;
        case kPointer:
            pointer_event(fields[1], fields[2], uint8_t(fields[3] & 7), sink);
            return Taken::Delivered;
        case kBlur: {
            // Nothing stays held once the keys and buttons go elsewhere.
            bool any = keys_.release_all(sink);
            if (buttons_ != 0) {
                pointer_event(pointer_x_, pointer_y_, 0, sink);
                any = true;
            }
            return any ? Taken::Delivered : Taken::Kept;
        }
        case kResize:
            place(fields[1], fields[2]);
            return Taken::Kept;
        default:
            return Taken::Kept;
    }
}

bool WebHost::key_event(const int* fields, InputSink& sink) {
    SDL_KeyboardEvent event{};
    event.state = fields[2] ? SDL_PRESSED : SDL_RELEASED;
    event.keysym.scancode = SDL_Scancode(fields[1]);
    event.keysym.sym = SDL_Keycode(fields[3]);
    event.keysym.mod = uint16_t(fields[4] ? KMOD_LSHIFT : KMOD_NONE);
    return keys_.key_event(event, sink, uint32_t(fields[5]));
}

void WebHost::pointer_event(int x, int y, uint8_t buttons, InputSink& sink) {
    pointer_x_ = std::clamp(x, 0, kLogicalWidth - 1);
    pointer_y_ = std::clamp(y, 0, kLogicalHeight - 1);
    if (buttons != buttons_) button_changed_ = true;
    buttons_ = buttons;
    int frame_x = pointer_x_, frame_y = pointer_y_;
    if (mode_ == VideoMode::Splash320x200) {
        frame_x = frame_x * kSplashWidth / kLogicalWidth;
        frame_y = frame_y * kSplashHeight / kLogicalHeight;
    }
    sink.pointer_event(frame_x, frame_y, buttons_);
}

void WebHost::warp_pointer(int x, int y) {
    if (mode_ == VideoMode::Splash320x200) {
        x = x * kLogicalWidth / kSplashWidth;
        y = y * kLogicalHeight / kSplashHeight;
    }
    pointer_x_ = std::clamp(x, 0, kLogicalWidth - 1);
    pointer_y_ = std::clamp(y, 0, kLogicalHeight - 1);
}

uint64_t WebHost::now_us() {
    return uint64_t(emscripten_get_now() * 1000.0);
}

void WebHost::error_sound() {
    zemokar_web_chirp();
}

void WebHost::write_console(std::string_view text) {
    zemokar_web_console(text.data(), int(text.size()), 0);
}

void WebHost::write_console_highlighted(std::string_view text) {
    zemokar_web_console(text.data(), int(text.size()), 1);
}

void WebHost::terminate(int status) {
    zemokar_web_ended(status);
    emscripten_force_exit(status);
    std::abort();  // not reached: the program ends above
}

FileHandle WebHost::file_create(const std::string& name) {
    const FileHandle handle = StandardHost::file_create(name);
    if (handle >= 0) written_.insert(handle);
    return handle;
}

FileHandle WebHost::file_create_new(const std::string& name) {
    const FileHandle handle = StandardHost::file_create_new(name);
    if (handle >= 0) written_.insert(handle);
    return handle;
}

bool WebHost::file_close(FileHandle handle) {
    const bool closed = StandardHost::file_close(handle);
    // A file read changes nothing to keep.
    if (written_.erase(handle) != 0) zemokar_web_file_changed("", 0);
    return closed;
}

bool WebHost::file_rename(const std::string& from, const std::string& to) {
    const bool renamed = StandardHost::file_rename(from, to);
    if (renamed) zemokar_web_file_changed(to.c_str(), in_state_folder(to) ? 0 : 1);
    return renamed;
}

bool WebHost::file_remove(const std::string& name) {
    const bool removed = StandardHost::file_remove(name);
    if (removed) zemokar_web_file_changed("", 0);
    return removed;
}

}  // namespace platform::web
