// The host of headless and embedded screens: the scripted host that never ends a run for want of
// input while the program advances it, and keeps the frame shown with its changed rectangle.
#include "library/library_host.h"

#include <algorithm>
#include <cstring>

namespace zemokar {

namespace {
// A poll without input lets this much of the clock pass, so a polling loop moves on.
constexpr uint64_t kPollUs = 1000;

// The rectangle round a and b (either may be empty).
Rect united(const Rect& a, const Rect& b) {
    if (a.width == 0) return b;
    if (b.width == 0) return a;
    const int x1 = std::min(a.x, b.x), y1 = std::min(a.y, b.y);
    const int x2 = std::max(a.x + a.width, b.x + b.width);
    const int y2 = std::max(a.y + a.height, b.y + b.height);
    return {x1, y1, x2 - x1, y2 - y1};
}
}  // namespace

LibraryHost::LibraryHost(bool embedded) : embedded_(embedded) {
    // An embedded screen shows every changed frame at the program's next advance.
    if (embedded_) set_display_interval_us(0);
}

bool LibraryHost::without_input() const {
    return (embedded_ || advancing_) && pending_steps() == 0;
}

void LibraryHost::present(const uint8_t* pixels, int width, int height,
                          const uint8_t* palette_rgb6) {
    if (!embedded_) HeadlessHost::present(pixels, width, height, palette_rgb6);
    // The frame store and the palette stay where they are: their state at the next settle() is
    // what the program is shown.
    noted_ = pixels;
    noted_palette_ = palette_rgb6;
    noted_width_ = width;
    noted_height_ = height;
}

void LibraryHost::settle() {
    if (!noted_) return;
    const uint8_t* pixels = noted_;
    const uint8_t* palette_rgb6 = noted_palette_;
    const int width = noted_width_, height = noted_height_;
    noted_ = nullptr;
    const size_t size = size_t(width) * size_t(height);
    Rect changed;
    if (shown_.size() != size || shown_palette_.size() != 768 ||
        std::memcmp(shown_palette_.data(), palette_rgb6, 768) != 0) {
        changed = {0, 0, width, height};
    } else {
        // The rows that differ, and in them the columns.
        int top = height, bottom = -1, left = width, right = -1;
        for (int y = 0; y < height; ++y) {
            const uint8_t* a = shown_.data() + size_t(y) * size_t(width);
            const uint8_t* b = pixels + size_t(y) * size_t(width);
            if (std::memcmp(a, b, size_t(width)) == 0) continue;
            top = std::min(top, y);
            bottom = y;
            int l = 0, r = width - 1;
            while (a[l] == b[l]) ++l;
            while (a[r] == b[r]) --r;
            left = std::min(left, l);
            right = std::max(right, r);
        }
        if (bottom >= 0) changed = {left, top, right - left + 1, bottom - top + 1};
    }
    if (changed.width == 0) return;
    shown_.assign(pixels, pixels + size);
    shown_palette_.assign(palette_rgb6, palette_rgb6 + 768);
    changed_ = united(changed_, changed);
    ++version_;
}

void LibraryHost::pump(platform::InputSink& sink, uint32_t timeout_ms) {
    if (!without_input()) return HeadlessHost::pump(sink, timeout_ms);
    sleep_until_us(now_us() + (timeout_ms == 0 ? kPollUs : uint64_t(timeout_ms) * 1000));
}

void LibraryHost::pump_until(platform::InputSink& sink, uint64_t deadline_us) {
    if (!without_input()) return HeadlessHost::pump_until(sink, deadline_us);
    // No step can come before the deadline: the clock runs to it. Without a deadline the wait
    // returns at once; the library's wait hook gives every wait of an advance one.
    if (deadline_us != kNoDeadline) sleep_until_us(deadline_us);
}

}  // namespace zemokar
