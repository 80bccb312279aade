// Changed-rectangle search and the scaled copy of the software presenting path. The search
// compares whole rows first (a memcmp), so an unchanged frame costs one pass over 307,200 bytes.
#include "platform/sdl/frame_blit.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform::sdl {

#if defined(__SSE2__)
namespace {
// Frame pixels per row from which the 2x copy bypasses the cache.
constexpr int kStreamingWidth = 256;
}  // namespace
#endif

std::vector<PixelRect> changed_rects(const uint8_t* before, const uint8_t* after, int width,
                                     int height, size_t max_rects) {
    std::vector<PixelRect> bands;
    int band_top = -1, band_left = 0, band_right = 0;
    auto close_band = [&](int end_row) {
        if (band_top < 0) return;
        bands.push_back({band_left, band_top, band_right - band_left + 1, end_row - band_top});
        band_top = -1;
    };
    for (int y = 0; y < height; ++y) {
        const uint8_t* a = before + size_t(y) * size_t(width);
        const uint8_t* b = after + size_t(y) * size_t(width);
        if (std::memcmp(a, b, size_t(width)) == 0) {
            close_band(y);
            continue;
        }
        int left = 0, right = width - 1;
        while (a[left] == b[left]) ++left;
        while (a[right] == b[right]) --right;
        if (band_top < 0) {
            band_top = y;
            band_left = left;
            band_right = right;
        } else {
            band_left = std::min(band_left, left);
            band_right = std::max(band_right, right);
        }
    }
    close_band(height);
    if (bands.size() > max_rects) {
        PixelRect all = bands.front();
        int right = all.x + all.w, bottom = all.y + all.h;
        for (const PixelRect& r : bands) {
            all.x = std::min(all.x, r.x);
            right = std::max(right, r.x + r.w);
            bottom = std::max(bottom, r.y + r.h);
        }
        all.w = right - all.x;
        all.h = bottom - all.y;
        bands.assign(1, all);
    }
    return bands;
}

Placement place_in_window(int window_w, int window_h, int logical_w, int logical_h) {
    Placement p;
    p.scale = std::max(1, std::min(window_w / logical_w, window_h / logical_h));
    p.w = logical_w * p.scale;
    p.h = logical_h * p.scale;
    p.x = (window_w - p.w) / 2;
    p.y = (window_h - p.h) / 2;
    return p;
}

void FrameBlitter::configure(int frame_w, int frame_h, const Placement& placement) {
    frame_w_ = frame_w;
    frame_h_ = frame_h;
    placement_ = placement;
    source_x_.resize(size_t(placement.w));
    for (int x = 0; x < placement.w; ++x) source_x_[size_t(x)] = x * frame_w / placement.w;
}

namespace {
// The first scaled position whose frame position is at least v: ceil(v * scaled / frame).
int first_scaled(int v, int scaled, int frame) {
    return int((int64_t(v) * scaled + frame - 1) / frame);
}
}  // namespace

PixelRect FrameBlitter::to_window(const PixelRect& r) const {
    const int x0 = first_scaled(r.x, placement_.w, frame_w_);
    const int x1 = first_scaled(r.x + r.w, placement_.w, frame_w_);
    const int y0 = first_scaled(r.y, placement_.h, frame_h_);
    const int y1 = first_scaled(r.y + r.h, placement_.h, frame_h_);
    return {placement_.x + x0, placement_.y + y0, x1 - x0, y1 - y0};
}

void FrameBlitter::blit(const uint8_t* frame, const std::array<uint32_t, 256>& colours,
                        const PixelRect& frame_rect, uint8_t* window_pixels, int pitch) const {
    const PixelRect out = to_window(frame_rect);
    const int x0 = out.x - placement_.x;
    const int across = placement_.w / frame_w_;
    const bool whole_pixels =
        across * frame_w_ == placement_.w && x0 % across == 0 && out.w % across == 0;
    auto row_at = [&](int y) {
        return reinterpret_cast<uint32_t*>(window_pixels + size_t(y) * size_t(pitch)) + out.x;
    };
    int row = 0;
    while (row < out.h) {
        // The run of window rows that show the same frame row.
        const int source_row = (out.y + row - placement_.y) * frame_h_ / placement_.h;
        int run = 1;
        while (row + run < out.h &&
               (out.y + row + run - placement_.y) * frame_h_ / placement_.h == source_row) {
            ++run;
        }
        const uint8_t* source = frame + size_t(source_row) * size_t(frame_w_);
        if (whole_pixels && run <= 4) {
            // An integer scale across: one look-up per frame pixel, stored straight into every
            // window row of the run (no second pass over the written rows).
            std::array<uint32_t*, 4> to{};
            for (int r = 0; r < run; ++r) to[size_t(r)] = row_at(out.y + row + r);
            const uint8_t* from = source + x0 / across;
            const int count = out.w / across;
            if (across == 2 && run == 2) {
                // The common case, 2x: a pixel pair per store, into both rows.
                uint32_t* a = to[0];
                uint32_t* b = to[1];
#if defined(__SSE2__)
                const bool aligned = (reinterpret_cast<uintptr_t>(a) % 16) == 0 &&
                                     (reinterpret_cast<uintptr_t>(b) % 16) == 0;
                if (aligned && count % 2 == 0 && count >= kStreamingWidth) {
                    // Wide rows go past the cache: the window image is several megabytes that
                    // the program never reads back.
                    for (int i = 0; i < count; i += 2) {
                        const uint32_t c0 = colours[from[i]], c1 = colours[from[i + 1]];
                        const __m128i four = _mm_set_epi32(int(c1), int(c1), int(c0), int(c0));
                        _mm_stream_si128(reinterpret_cast<__m128i*>(a + 2 * i), four);
                        _mm_stream_si128(reinterpret_cast<__m128i*>(b + 2 * i), four);
                    }
                    row += run;
                    continue;
                }
#endif
                for (int i = 0; i < count; ++i) {
                    const uint64_t c = colours[from[i]];
                    const uint64_t pair = c | c << 32;
                    std::memcpy(a + 2 * i, &pair, sizeof pair);
                    std::memcpy(b + 2 * i, &pair, sizeof pair);
                }
                row += run;
                continue;
            }
            for (int i = 0; i < count; ++i) {
                const uint32_t c = colours[from[i]];
                for (int r = 0; r < run; ++r) {
                    uint32_t* t = to[size_t(r)] + i * across;
                    for (int k = 0; k < across; ++k) t[k] = c;
                }
            }
        } else {
            uint32_t* first = row_at(out.y + row);
            const int* columns = source_x_.data() + x0;
            for (int i = 0; i < out.w; ++i) first[i] = colours[source[columns[i]]];
            for (int r = 1; r < run; ++r) {
                std::memcpy(row_at(out.y + row + r), first, size_t(out.w) * sizeof(uint32_t));
            }
        }
        row += run;
    }
#if defined(__SSE2__)
    _mm_sfence();  // the streamed stores are visible before the window is told to show them
#endif
}

}  // namespace platform::sdl
