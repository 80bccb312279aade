// Changed-rectangle search and the scaled copy of the software presenting path. The search
// compares whole rows first (a memcmp), so an unchanged frame costs one pass over 307,200 bytes.
#include "platform/sdl/frame_blit.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace platform::sdl {

#if defined(__SSE2__)
namespace {
// Frame pixels per row from which the 2x copy bypasses the cache.
constexpr int kStreamingWidth = 256;
}  // namespace
#endif

namespace {
uint64_t word_at(const uint8_t* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The first and the last column where two rows that differ somewhere differ, eight bytes at a
// time up to the word that holds it.
int first_difference(const uint8_t* a, const uint8_t* b, int width) {
    int x = 0;
    while (x + 8 <= width && word_at(a + x) == word_at(b + x)) x += 8;
    while (a[x] == b[x]) ++x;
    return x;
}
int last_difference(const uint8_t* a, const uint8_t* b, int width) {
    int end = width;
    while (end >= 8 && word_at(a + end - 8) == word_at(b + end - 8)) end -= 8;
    int x = end - 1;
    while (a[x] == b[x]) --x;
    return x;
}
}  // namespace

std::vector<PixelRect> changed_rects(const uint8_t* before, const uint8_t* after, int width,
                                     int height, size_t max_rects, const uint8_t* rows) {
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
        if ((rows && !rows[y]) || std::memcmp(a, b, size_t(width)) == 0) {
            close_band(y);
            continue;
        }
        const int left = first_difference(a, b, width);
        const int right = last_difference(a, b, width);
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
    if (3 * (window_h - p.h) > window_h) {
        // The largest area of the frame's shape, then the smallest integer scale that covers it.
        if (int64_t(window_w) * logical_h >= int64_t(window_h) * logical_w) {
            p.h = window_h;
            p.w = int(int64_t(window_h) * logical_w / logical_h);
        } else {
            p.w = window_w;
            p.h = int(int64_t(window_w) * logical_h / logical_w);
        }
        if (p.w != logical_w * p.scale || p.h != logical_h * p.scale) {
            p.filtered = true;
            p.scale =
                std::max((p.w + logical_w - 1) / logical_w, (p.h + logical_h - 1) / logical_h);
        }
    }
    p.upscaled_w = logical_w * p.scale;
    p.upscaled_h = logical_h * p.scale;
    p.x = (window_w - p.w) / 2;
    p.y = (window_h - p.h) / 2;
    return p;
}

Point window_to_logical(const Placement& p, int logical_w, int logical_h, int x, int y) {
    // The logical pixel under the window pixel's centre; positions on the bars clamp to the
    // nearest edge.
    const int lx =
        x < p.x ? -1 : int((2 * int64_t(x - p.x) + 1) * logical_w / (2 * std::max(1, p.w)));
    const int ly =
        y < p.y ? -1 : int((2 * int64_t(y - p.y) + 1) * logical_h / (2 * std::max(1, p.h)));
    return {std::clamp(lx, 0, logical_w - 1), std::clamp(ly, 0, logical_h - 1)};
}

Point logical_to_window(const Placement& p, int logical_w, int logical_h, double x, double y) {
    return {p.x + int(x * p.w / logical_w), p.y + int(y * p.h / logical_h)};
}

std::vector<FrameBlitter::Tap> FrameBlitter::taps(int frame_size, int upscaled_size, int out_size) {
    // Output pixel i samples the upscaled image at (i + 0.5) * upscaled / out - 0.5, between
    // upscaled pixels u and u + 1; they show frame pixels u * frame / upscaled and the next.
    // In units of 1 / (2 * out): position = (2i + 1) * upscaled - out.
    std::vector<Tap> result(size_t(std::max(0, out_size)));
    const int64_t unit = 2 * int64_t(out_size);
    for (int i = 0; i < out_size; ++i) {
        const int64_t pos = std::max<int64_t>(0, (2 * int64_t(i) + 1) * upscaled_size - out_size);
        const int u = int(std::min<int64_t>(pos / unit, upscaled_size - 1));
        const int64_t fraction = pos - int64_t(u) * unit;  // 0 to unit - 1
        const int next = std::min(u + 1, upscaled_size - 1);
        Tap& t = result[size_t(i)];
        t.a = int(int64_t(u) * frame_size / upscaled_size);
        t.b = int(int64_t(next) * frame_size / upscaled_size);
        t.weight = t.a == t.b ? 0 : uint32_t((fraction * 256 + unit / 2) / unit);
        if (t.weight == 0) t.b = t.a;
    }
    return result;
}

void FrameBlitter::configure(int frame_w, int frame_h, const Placement& placement) {
    frame_w_ = frame_w;
    frame_h_ = frame_h;
    placement_ = placement;
    source_x_.resize(size_t(placement.w));
    for (int x = 0; x < placement.w; ++x) source_x_[size_t(x)] = x * frame_w / placement.w;
    columns_.clear();
    rows_.clear();
    blended_columns_.clear();
    if (placement.filtered) {
        // The frame is stretched over the upscaled logical area first, as unfiltered.
        columns_ = taps(frame_w, placement.upscaled_w, placement.w);
        rows_ = taps(frame_h, placement.upscaled_h, placement.h);
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (columns_[i].weight != 0) blended_columns_.push_back(int(i));
        }
    }
}

namespace {
// The first scaled position whose frame position is at least v: ceil(v * scaled / frame).
int first_scaled(int v, int scaled, int frame) {
    return int((int64_t(v) * scaled + frame - 1) / frame);
}
}  // namespace

namespace {
// The output range [first, end) whose taps touch frame pixels [from, to): the taps' pixels rise
// with the output position, so both ends are found by binary search.
template <class TapVector>
std::pair<int, int> touching(const TapVector& taps, int from, int to) {
    const auto first =
        std::partition_point(taps.begin(), taps.end(), [&](const auto& t) { return t.b < from; });
    const auto end =
        std::partition_point(first, taps.end(), [&](const auto& t) { return t.a < to; });
    return {int(first - taps.begin()), int(end - taps.begin())};
}

// p and q mixed, q weighing w / 256 (0 to 256), all four bytes alike: two bytes at a time in
// 16-bit lanes, which 255 * 256 + 128 does not overflow.
inline uint32_t mix(uint32_t p, uint32_t q, uint32_t w) {
    const uint32_t v = 256 - w;
    constexpr uint32_t kHalf = 0x00800080u;  // rounds each lane to the nearest
    const uint32_t low =
        (((p & 0x00FF00FFu) * v + (q & 0x00FF00FFu) * w + kHalf) >> 8) & 0x00FF00FFu;
    const uint32_t high =
        (((p >> 8) & 0x00FF00FFu) * v + ((q >> 8) & 0x00FF00FFu) * w + kHalf) & 0xFF00FF00u;
    return low | high;
}
// to[i] = mix(upper[i], lower[i], w) for count pixels; with SSE2 four pixels at a time in 16-bit
// lanes.
void mix_rows(const uint32_t* upper, const uint32_t* lower, uint32_t w, uint32_t* to, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i wq = _mm_set1_epi16(int16_t(w));
    const __m128i wp = _mm_set1_epi16(int16_t(256 - w));
    const __m128i half = _mm_set1_epi16(128);
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + i));
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + i));
        auto lanes = [&](__m128i a, __m128i b) {
            const __m128i sum =
                _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, wp), _mm_mullo_epi16(b, wq)), half);
            return _mm_srli_epi16(sum, 8);
        };
        const __m128i low = lanes(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero));
        const __m128i high = lanes(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) to[i] = mix(upper[i], lower[i], w);
}
}  // namespace

PixelRect FrameBlitter::to_window(const PixelRect& r) const {
    if (placement_.filtered) {
        const auto [x0, x1] = touching(columns_, r.x, r.x + r.w);
        const auto [y0, y1] = touching(rows_, r.y, r.y + r.h);
        return {placement_.x + x0, placement_.y + y0, x1 - x0, y1 - y0};
    }
    const int x0 = first_scaled(r.x, placement_.w, frame_w_);
    const int x1 = first_scaled(r.x + r.w, placement_.w, frame_w_);
    const int y0 = first_scaled(r.y, placement_.h, frame_h_);
    const int y1 = first_scaled(r.y + r.h, placement_.h, frame_h_);
    return {placement_.x + x0, placement_.y + y0, x1 - x0, y1 - y0};
}

void FrameBlitter::blit(const uint8_t* frame, const std::array<uint32_t, 256>& colours,
                        const PixelRect& frame_rect, uint8_t* window_pixels, int pitch) const {
    const PixelRect out = to_window(frame_rect);
    if (placement_.filtered) {
        blit_filtered(frame, colours, out, window_pixels, pitch);
        return;
    }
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

void FrameBlitter::blit_filtered(const uint8_t* frame, const std::array<uint32_t, 256>& colours,
                                 const PixelRect& out, uint8_t* window_pixels, int pitch) const {
    if (out.w <= 0 || out.h <= 0) return;
    const int first_column = out.x - placement_.x;
    const Tap* columns = columns_.data() + first_column;
    // The blended columns among those of the rectangle.
    const auto blend_from =
        std::lower_bound(blended_columns_.begin(), blended_columns_.end(), first_column);
    const auto blend_to =
        std::lower_bound(blend_from, blended_columns_.end(), first_column + out.w);
    upper_.resize(size_t(out.w));
    lower_.resize(size_t(out.w));
    // One frame row filtered across into a row of window pixels.
    auto filter_row = [&](int frame_row, std::vector<uint32_t>& into) {
        const uint8_t* source = frame + size_t(frame_row) * size_t(frame_w_);
        uint32_t* to = into.data();
        // Every column its first pixel's colour, then the blended columns mixed over it: no
        // branch on the weight, whose pattern no branch predictor would learn.
        for (int i = 0; i < out.w; ++i) to[i] = colours[source[columns[i].a]];
        for (auto k = blend_from; k != blend_to; ++k) {
            const int i = *k - first_column;
            const Tap& t = columns[i];
            to[i] = mix(to[i], colours[source[t.b]], t.weight);
        }
    };
    int upper_row = -1, lower_row = -1;
    for (int j = 0; j < out.h; ++j) {
        const Tap& r = rows_[size_t(out.y - placement_.y + j)];
        if (r.a != upper_row) {
            if (r.a == lower_row) {
                std::swap(upper_, lower_);
                std::swap(upper_row, lower_row);
            } else {
                filter_row(r.a, upper_);
                upper_row = r.a;
            }
        }
        uint32_t* to =
            reinterpret_cast<uint32_t*>(window_pixels + size_t(out.y + j) * size_t(pitch)) + out.x;
        if (r.weight == 0) {
            std::memcpy(to, upper_.data(), size_t(out.w) * sizeof(uint32_t));
            continue;
        }
        if (r.b != lower_row) {
            filter_row(r.b, lower_);
            lower_row = r.b;
        }
        mix_rows(upper_.data(), lower_.data(), r.weight, to, out.w);
    }
}

}  // namespace platform::sdl
