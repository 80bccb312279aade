// An embedded screen in the program's SDL window: its events turned into the screen's input
// (the pointer mapped back through the placement, keys through the designer window's key
// translator) and its frame drawn through the designer window's frame copy into a texture that
// is updated only where the frame changed.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "library/library_state.h"
#include "library/screen_impl.h"
#include "platform/sdl/frame_blit.h"
#include "platform/sdl/layout_keys.h"
#include "zemokar/sdl.h"

namespace zemokar {

namespace {

// Shows a 640 x 480 screen inside a program's own SDL renderer or surface and feeds it that
// program's events. placement_of decides where the frame lands in the caller's rectangle, for
// drawing and for the pointer alike, so both must be given the same rectangle. draw_frame() leaves
// its scaling in the screen's SdlCache, where feed_event() reads it; before the first drawing it
// is Integer. The cache also keeps the last frame and palette drawn, separately for texture and
// surface, so that later calls redraw only what changed.
constexpr int kWidth = 640, kHeight = 480;

// Where the frame lands in `at` (the placement's x and y relative to it).
platform::sdl::Placement placement_of(const SDL_Rect& at, Scaling scaling) {
    platform::sdl::Placement p;
    const int w = std::max(at.w, 1), h = std::max(at.h, 1);
    // The largest whole factor that fits both ways: 1600 x 1000 gives 2, a frame of 1280 x 960. It
    // never drops below 1, so a rectangle of 600 x 400 still gets a 640 x 480 frame, centred at
    // (-20, -40).
    p.scale = std::max(1, std::min(w / kWidth, h / kHeight));
    p.w = kWidth * p.scale;
    p.h = kHeight * p.scale;
    if (scaling == Scaling::SharpBilinear) {
        // Compares the two aspect ratios without dividing, in 64 bits so the products cannot
        // overflow. 1600 x 1000 is the wider shape, so the height rules: 1000 high and 1000 * 640
        // / 480 = 1333 wide.
        if (int64_t(w) * kHeight >= int64_t(h) * kWidth) {
            p.h = h;
            p.w = int(int64_t(h) * kWidth / kHeight);
        } else {
            p.w = w;
            p.h = int(int64_t(w) * kHeight / kWidth);
        }
        // A very thin rectangle rounds one side down to 0: 1 x 400 gives a height of 480 / 640 =
        // 0, raised to 1 here.
        p.w = std::max(p.w, 1);
        p.h = std::max(p.h, 1);
        // An exact whole multiple stays unfiltered, the same as Integer scaling.
        if (p.w != kWidth * p.scale || p.h != kHeight * p.scale) {
            p.filtered = true;
            // Rounded up, so the enlarged frame is at least as big as the target: 1333 x 1000
            // gives 3, an enlarged frame of 1920 x 1440.
            p.scale = std::max((p.w + kWidth - 1) / kWidth, (p.h + kHeight - 1) / kHeight);
        }
    }
    p.upscaled_w = kWidth * p.scale;
    p.upscaled_h = kHeight * p.scale;
    p.x = (w - p.w) / 2;
    p.y = (h - p.h) / 2;
    return p;
}

// The key bytes of the translator into the screen's input queue.
class QueueSink : public platform::InputSink {
  public:
    explicit QueueSink(LibraryHost& host) : host_(host) {}
    void key_byte(uint8_t byte) override { host_.raw_byte(byte); }
    // Stays empty because feed_event() gives the sink to the key translator only and sends the
    // pointer through the Screen itself.
    void pointer_event(int, int, uint8_t) override {}
    void close_requested() override {}

  private:
    LibraryHost& host_;
};

// What one screen keeps between calls. The texture set and the surface set are independent, so
// drawing to one does not make the other look up to date.
struct SdlCache : Screen::Impl::DrawCache {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // Relative to the rectangle passed in, while surface_placement below is in the surface's own
    // coordinates.
    platform::sdl::Placement placement;
    Scaling scaling = Scaling::Integer;
    platform::sdl::FrameBlitter blitter;
    std::vector<uint32_t> pixels;  // the texture's contents
    std::vector<uint8_t> drawn;    // the frame they show
    std::vector<uint8_t> drawn_palette;
    // The same for a surface.
    SDL_Surface* surface = nullptr;
    platform::sdl::Placement surface_placement;
    SDL_Rect surface_at{};
    platform::sdl::FrameBlitter surface_blitter;
    std::vector<uint8_t> surface_drawn, surface_drawn_palette;
    platform::sdl::KeyTranslator keys;
    // Bit 1 is the left button, bit 2 the right.
    uint8_t held = 0;  // the buttons pressed inside the frame and not yet released

    ~SdlCache() override {
        // The texture is the only SDL object the cache owns; the renderer and the surface belong
        // to the program.
        if (texture) SDL_DestroyTexture(texture);
    }
};

SdlCache& cache_of(Screen::Impl& s) {
    if (!s.draw_cache) s.draw_cache = std::make_unique<SdlCache>();
    // The cast holds only as long as nothing but an SdlCache is ever stored in draw_cache.
    return static_cast<SdlCache&>(*s.draw_cache);
}

bool inside(const SDL_Rect& at, const platform::sdl::Placement& p, int x, int y) {
    // The right and bottom edges are outside: a frame 640 wide starting at x = 10 ends with x =
    // 649.
    return x >= at.x + p.x && x < at.x + p.x + p.w && y >= at.y + p.y && y < at.y + p.y + p.h;
}

// The state of a screen whose frame draw_frame() may draw: one that is open and not a window
// of its own (that shows its frame itself). Call it inside the screen's Entered.
Screen::Impl& drawn_screen_state(Screen& screen) {
    Screen::Impl& s = screen_state(&impl_of(screen), "draw_frame()");
    if (!s.library_host) {
        throw Error(
            "zemokar: draw_frame() needs an embedded or headless screen; the window "
            "shows its own");
    }
    return s;
}
}  // namespace

SDL_Point frame_point(const SDL_Rect& at, Scaling scaling, int x, int y) {
    const platform::sdl::Placement p = placement_of(at, scaling);
    // The placement is relative to `at`, so the window position has to be made relative too.
    const platform::sdl::Point f =
        platform::sdl::window_to_logical(p, kWidth, kHeight, x - at.x, y - at.y);
    return {f.x, f.y};
}

SDL_Rect frame_area(const SDL_Rect& at, Scaling scaling) {
    const platform::sdl::Placement p = placement_of(at, scaling);
    // With Integer scaling this reaches outside `at` when `at` is smaller than 640 x 480.
    return {at.x + p.x, at.y + p.y, p.w, p.h};
}

// True means the screen took the event; false leaves it to the program.
bool feed_event(Screen& screen, const SDL_Event& event, const SDL_Rect& at) {
    const Entered entered(&impl_of(screen));
    Screen::Impl& s = screen_state(&impl_of(screen), "feed_event()");
    if (!s.embedded) throw Error("zemokar: feed_event() needs an embedded screen");
    SdlCache& c = cache_of(s);
    const platform::sdl::Placement p = placement_of(at, c.scaling);
    QueueSink sink(*s.library_host);
    const auto move_to = [&](int x, int y) {
        const SDL_Point f = frame_point(at, c.scaling, x, y);
        screen.pointer_move(f.x, f.y);
    };
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // While a button pressed in the frame is held, motion outside it is still passed on,
            // so a drag can leave the frame.
            if (!inside(at, p, event.motion.x, event.motion.y) && !c.held) return false;
            move_to(event.motion.x, event.motion.y);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT)
                return false;
            const Button button =
                event.button.button == SDL_BUTTON_LEFT ? Button::Left : Button::Right;
            const uint8_t bit = button == Button::Left ? 1 : 2;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down && !inside(at, p, event.button.x, event.button.y)) return false;
            // A release counts only if its press was taken, wherever the pointer is by then.
            // Pressing left inside sets held to 1, so letting go outside is still sent; a press
            // outside followed by a release inside sends nothing.
            if (!down && !(c.held & bit)) return false;
            c.held = down ? uint8_t(c.held | bit) : uint8_t(c.held & ~bit);
            // The pointer moves first, so the button acts at this event's position and not at that
            // of the last motion.
            move_to(event.button.x, event.button.y);
            screen.pointer_button(button, down);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return c.keys.key_event(event.key, sink);
        case SDL_WINDOWEVENT:
            // Key releases made while another window has the focus do not arrive here, so the
            // translator lets go of its keys now.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return c.keys.release_all(sink);
            return false;
        default:
            return false;
    }
}

void draw_frame(Screen& screen, SDL_Renderer* renderer, const SDL_Rect& at, Scaling scaling) {
    const Entered entered(&impl_of(screen));
    Screen::Impl& s = drawn_screen_state(screen);
    if (!renderer || at.w < 1 || at.h < 1) {
        throw Error("zemokar: draw_frame() needs a renderer and a rectangle of 1 x 1 at least");
    }
    SdlCache& c = cache_of(s);
    const platform::sdl::Placement p = placement_of(at, scaling);
    c.scaling = scaling;
    bool whole = false;
    // The texture belongs to one renderer and has exactly the placed size, so a change of either
    // needs a new one.
    if (!c.texture || c.renderer != renderer || !(p == c.placement)) {
        if (c.texture) SDL_DestroyTexture(c.texture);
        c.renderer = renderer;
        c.placement = p;
        c.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, p.w, p.h);
        // The cached pointer is null after a failure, so the next call tries again from the start.
        if (!c.texture) throw Error(std::string("zemokar: draw_frame(): ") + SDL_GetError());
        SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeNearest);
        platform::sdl::Placement at_origin = p;
        // The texture holds the frame alone, without the margin; the offset is added only in the
        // final copy.
        at_origin.x = at_origin.y = 0;
        c.blitter.configure(kWidth, kHeight, at_origin);
        c.pixels.assign(size_t(p.w) * size_t(p.h), 0);
        whole = true;
    }
    const std::vector<uint8_t>& frame = s.library_host->shown();
    const std::vector<uint8_t>& palette = s.library_host->shown_palette();
    // 768 is 256 colours of three bytes. When the sizes do not match, the upload is skipped and
    // the texture is shown as it stands.
    if (frame.size() == size_t(kWidth) * kHeight && palette.size() == 768) {
        // A new palette recolours pixels whose indices did not change, so comparing frames would
        // miss them. The size test covers the first drawing, when there is nothing to compare
        // with.
        if (palette != c.drawn_palette || c.drawn.size() != frame.size()) whole = true;
        std::vector<platform::sdl::PixelRect> rects;
        if (whole) {
            rects.push_back({0, 0, kWidth, kHeight});
        } else {
            rects = platform::sdl::changed_rects(c.drawn.data(), frame.data(), kWidth, kHeight, 8);
        }
        if (!rects.empty()) {
            std::array<uint32_t, 256> colours{};
            for (size_t i = 0; i < 256; ++i) {
                const auto widen = [&](size_t k) {
                    const uint32_t v = palette[3 * i + k] & 0x3F;
                    // Widens 6 bits to 8 by repeating the top bits at the bottom, so full
                    // brightness stays full: 63 gives 252 | 3 = 255, and 32 gives 128 | 2 = 130.
                    return (v << 2) | (v >> 4);
                };
                colours[i] = 0xFF000000u | widen(0) << 16 | widen(1) << 8 | widen(2);
            }
            const int pitch = p.w * 4;
            for (const platform::sdl::PixelRect& r : rects) {
                c.blitter.blit(frame.data(), colours, r,
                               reinterpret_cast<uint8_t*>(c.pixels.data()), pitch);
                const platform::sdl::PixelRect w = c.blitter.to_window(r);
                const SDL_Rect area{w.x, w.y, w.w, w.h};
                // The source starts inside the pixel array, counted in pixels, while the pitch is
                // that of a whole row in bytes. With p.w = 1280, an area at (8, 2) starts at pixel
                // 2 * 1280 + 8 = 2568.
                SDL_UpdateTexture(c.texture, &area,
                                  c.pixels.data() + size_t(w.y) * size_t(p.w) + size_t(w.x), pitch);
            }
            c.drawn = frame;
            c.drawn_palette = palette;
        }
    }
    const SDL_Rect dest{at.x + p.x, at.y + p.y, p.w, p.h};
    // Done on every call, changed or not: only the upload is saved, since the program may have
    // cleared its renderer.
    SDL_RenderCopy(renderer, c.texture, nullptr, &dest);
}

// Returns the areas written, in surface coordinates, for the program to bring to its window; empty
// when nothing changed. The surface has to keep its pixels between calls, because only the changes
// are written.
std::vector<SDL_Rect> draw_frame(Screen& screen, SDL_Surface* surface, const SDL_Rect& at,
                                 Scaling scaling) {
    const Entered entered(&impl_of(screen));
    Screen::Impl& s = drawn_screen_state(screen);
    if (!surface || surface->format->BytesPerPixel != 4) {
        throw Error("zemokar: draw_frame() needs a surface of 32 bits a pixel");
    }
    if (at.w < 1 || at.h < 1 || at.x < 0 || at.y < 0 || at.x + at.w > surface->w ||
        at.y + at.h > surface->h) {
        throw Error("zemokar: draw_frame(): the rectangle does not lie inside the surface");
    }
    SdlCache& c = cache_of(s);
    c.scaling = scaling;
    platform::sdl::Placement p = placement_of(at, scaling);
    // Made absolute, as the blitter writes straight into the surface. Moving `at` alone therefore
    // counts as a new placement and redraws the whole frame.
    p.x += at.x;
    p.y += at.y;
    bool whole = false;
    if (c.surface != surface || !(p == c.surface_placement)) {
        c.surface = surface;
        c.surface_placement = p;
        c.surface_blitter.configure(kWidth, kHeight, p);
        whole = true;
    }
    std::vector<SDL_Rect> written;
    const std::vector<uint8_t>& frame = s.library_host->shown();
    const std::vector<uint8_t>& palette = s.library_host->shown_palette();
    if (frame.size() != size_t(kWidth) * kHeight || palette.size() != 768) return written;
    if (palette != c.surface_drawn_palette || c.surface_drawn.size() != frame.size()) whole = true;
    std::vector<platform::sdl::PixelRect> rects;
    if (whole) {
        rects.push_back({0, 0, kWidth, kHeight});
    } else {
        rects =
            platform::sdl::changed_rects(c.surface_drawn.data(), frame.data(), kWidth, kHeight, 8);
    }
    if (rects.empty()) return written;
    std::array<uint32_t, 256> colours{};
    for (size_t i = 0; i < 256; ++i) {
        const auto widen = [&](size_t k) {
            const unsigned v = palette[3 * i + k] & 0x3F;
            return uint8_t((v << 2) | (v >> 4));
        };
        // The surface's own format sets the channel order, unlike the fixed ARGB of the texture.
        colours[i] = SDL_MapRGB(surface->format, widen(0), widen(1), widen(2));
    }
    // The pixels of such a surface may be touched only between lock and unlock, so its pixel
    // pointer is read after the lock.
    const bool lock = SDL_MUSTLOCK(surface);
    if (lock && SDL_LockSurface(surface) != 0) {
        throw Error(std::string("zemokar: draw_frame(): ") + SDL_GetError());
    }
    for (const platform::sdl::PixelRect& r : rects) {
        c.surface_blitter.blit(frame.data(), colours, r, static_cast<uint8_t*>(surface->pixels),
                               surface->pitch);
        const platform::sdl::PixelRect w = c.surface_blitter.to_window(r);
        written.push_back({w.x, w.y, w.w, w.h});
    }
    if (lock) SDL_UnlockSurface(surface);
    c.surface_drawn = frame;
    c.surface_drawn_palette = palette;
    return written;
}

}  // namespace zemokar
