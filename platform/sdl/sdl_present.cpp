// The SDL host's present: the frame into the window surface (only the bands that changed) or,
// on the renderer path, through a streaming texture; the last frame drawn again on exposure.
#include <array>
#include <cstring>
#include <vector>

#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_shared.h"

namespace platform::sdl {

namespace {
// More changed bands than this in one present are sent as one rectangle round them all.
constexpr size_t kMaxUpdateRects = 16;
// Window pixels an update may have to be sent as bytes (a quarter of a 640 x 480 window at 1x;
// the pointer's two rectangles at 2x are about 2,000).
constexpr size_t kMostPixelsSent = 76'800;
}  // namespace

// Keeps the streaming texture while the frame size stays the same and replaces it otherwise. A new
// texture has no defined contents, so both callers upload pixels before show() copies it. On
// failure texture_ is null and the sizes are zero, so the next call tries again.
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

// The size comes from placement_, so a window resize can change it between two frames of equal
// size. The contents need no saving, because show() fills the whole target from texture_ each
// time.
bool SdlHost::ensure_upscaled(int width, int height) {
    if (upscaled_ && upscaled_w_ == width && upscaled_h_ == height) return true;
    if (upscaled_) SDL_DestroyTexture(upscaled_);
    upscaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  width, height);
    if (!upscaled_) {
        upscaled_w_ = upscaled_h_ = 0;
        return false;
    }
    SDL_SetTextureScaleMode(upscaled_, SDL_ScaleModeLinear);
    upscaled_w_ = width;
    upscaled_h_ = height;
    return true;
}

void SdlHost::show() {
    int output_w = 0, output_h = 0;
    // Asked on each draw, so a resized window gets a fresh placement; if the query fails, the
    // previous placement stays in use. Pointer mapping reads the same placement_.
    if (SDL_GetRendererOutputSize(renderer_, &output_w, &output_h) == 0) {
        placement_ = place_in_window(output_w, output_h, kLogicalWidth, kLogicalHeight);
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // The whole logical area: the 320 x 200 splash frame is stretched over 640 x 480 as well.
    const SDL_Rect area{placement_.x, placement_.y, placement_.w, placement_.h};
    // When the render target can't be made, control falls to the branch below, which scales the
    // frame straight to the area with nearest sampling. With no texture yet, as when
    // start_renderer calls this, the window just shows black.
    if (texture_ && placement_.filtered &&
        ensure_upscaled(placement_.upscaled_w, placement_.upscaled_h)) {
        // Sharp bilinear: the frame scaled up by the integer into a texture (nearest), that
        // texture filtered down to the area (linear).
        SDL_SetRenderTarget(renderer_, upscaled_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        // Back to the window before the second copy: upscaled_ can't be source and target at once,
        // and SDL_RenderPresent shows the window's own buffer.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, upscaled_, nullptr, &area);
    } else if (texture_) {
        SDL_RenderCopy(renderer_, texture_, nullptr, &area);
    }
    SDL_RenderPresent(renderer_);
}

void SdlHost::present(const uint8_t* pixels, int width, int height, const uint8_t* palette_rgb6) {
    present_frame(pixels, width, height, palette_rgb6, nullptr);
}

void SdlHost::present_rows(const uint8_t* pixels, int width, int height,
                           const uint8_t* palette_rgb6, const uint8_t* row_changed) {
    // The flags tell what differs from the frame of the last present only when that one came
    // this way too and was kept.
    present_frame(pixels, width, height, palette_rgb6, rows_known_ ? row_changed : nullptr);
    rows_known_ = window_ != nullptr && width > 0 && height > 0;
}

void SdlHost::present_frame(const uint8_t* pixels, int width, int height,
                            const uint8_t* palette_rgb6, const uint8_t* row_changed) {
    rows_known_ = false;
    if (!window_ || width <= 0 || height <= 0) return;
    last_present_us_ = now_us();
    const size_t count = size_t(width) * size_t(height);
    std::memcpy(palette_.data(), palette_rgb6, palette_.size());
    if (!renderer_) {
        // Only the bands that differ from the frame shown are copied and drawn (of the rows the
        // caller flagged, when it did); a frame of another size is taken whole and drawn whole.
        std::vector<PixelRect> changed;
        if (frame_.size() == count && frame_w_ == width && frame_h_ == height) {
            changed =
                changed_rects(frame_.data(), pixels, width, height, kMaxUpdateRects, row_changed);
            for (const PixelRect& r : changed) {
                for (int y = r.y; y < r.y + r.h; ++y) {
                    const size_t at = size_t(y) * size_t(width) + size_t(r.x);
                    std::memcpy(frame_.data() + at, pixels + at, size_t(r.w));
                }
            }
        } else {
            frame_.assign(pixels, pixels + count);
            frame_w_ = width;
            frame_h_ = height;
            surface_stale_ = true;
        }
        present_to_surface(false, changed);
        return;
    }
    frame_.assign(pixels, pixels + count);
    frame_w_ = width;
    frame_h_ = height;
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

void SdlHost::present_to_surface(bool everything, const std::vector<PixelRect>& changed) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->format->BytesPerPixel != 4) return;
    if (surface != surface_ || surface->w != surface_w_ || surface->h != surface_h_) {
        surface_ = surface;
        surface_w_ = surface->w;
        surface_h_ = surface->h;
        surface_stale_ = true;
    }
    const bool have_frame = !frame_.empty();
    if (have_frame && (frame_w_ != blitter_width_ || frame_h_ != blitter_height_)) {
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
        }
        surface_stale_ = false;
    } else if (have_frame) {
        for (const PixelRect& r : changed) {
            blitter_.blit(frame_.data(), colours_, r, target, surface->pitch);
            const PixelRect w = blitter_.to_window(r);
            update.push_back({w.x, w.y, w.w, w.h});
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (everything) {
        SDL_UpdateWindowSurface(window_);
    } else if (!update.empty()) {
        // A few small rectangles (a moving pointer, a caret, a pressed button) go as bytes with
        // no wait for the server; more goes through SDL's shared-memory image.
        size_t area = 0;
        for (const SDL_Rect& r : update) area += size_t(r.w) * size_t(r.h);
        if (area > kMostPixelsSent || !sender_.send(surface, update.data(), int(update.size()))) {
            SDL_UpdateWindowSurfaceRects(window_, update.data(), int(update.size()));
        }
    }
}

void SdlHost::redraw() {
    if (!renderer_) {
        // Set as well as passing true: if no usable surface is available, present_to_surface
        // returns early and the flag makes the next present draw everything.
        surface_stale_ = true;
        present_to_surface(true);
        return;
    }
    if (texture_) {
        // The texture's contents may be gone: upload the last frame again.
        const int w = texture_width_, h = texture_height_;
        // Destroyed first, because ensure_texture would otherwise find the size unchanged and keep
        // the old texture. The size check on pixels_ keeps the upload from reading past its end.
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        texture_width_ = texture_height_ = 0;
        if (ensure_texture(w, h) && pixels_.size() == size_t(w) * size_t(h)) {
            SDL_UpdateTexture(texture_, nullptr, pixels_.data(), w * 4);
        }
    }
    show();
}

// Also gives "none" when SDL can't describe the renderer. The name returned is SDL's own string,
// so it outlives the local info.
const char* SdlHost::renderer_name() const {
    if (!window_) return "none";
    if (!renderer_) return "surface";
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
    return info.name;
}

}  // namespace platform::sdl
