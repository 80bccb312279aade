// Internal to the library: the host of a headless or embedded screen. It is the scripted host
// (input as timed steps, a virtual clock) with two changes: while the program's advance() runs it
// the engine's waits never end the run for want of input (they let the clock run to the wait's
// end instead), and an embedded screen's input is whatever the program handed it, never a
// script. Every present is kept as the frame shown, with the rectangle that changed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/headless/headless_host.h"
#include "zemokar/zemokar.h"

namespace zemokar {

class LibraryHost : public platform::headless::HeadlessHost {
  public:
    explicit LibraryHost(bool embedded);

    bool embedded() const { return embedded_; }
    // Set while advance() runs the engine.
    void set_advancing(bool advancing) { advancing_ = advancing; }

    // The frame as last presented (640 * 480 indices) and its palette (6-bit components). A
    // present only notes the frame; the comparison with the one shown before, for the changed
    // part, is made here, once for any number of presents.
    const std::vector<uint8_t>& shown() {
        settle();
        return shown_;
    }
    const std::vector<uint8_t>& shown_palette() {
        settle();
        return shown_palette_;
    }
    // The part of the frame the presents since the last forget_changes() changed.
    Rect changed() {
        settle();
        return changed_;
    }
    void forget_changes() {
        settle();
        changed_ = {};
    }
    // Counts the presents that changed something, for the draw calls' caches.
    uint64_t version() const { return version_; }

    void present(const uint8_t* pixels, int width, int height,
                 const uint8_t* palette_rgb6) override;
    // As present: the frame is read at the next settle, after further writes, so the flags of
    // this present cannot tell what changed by then.
    void present_rows(const uint8_t* pixels, int width, int height, const uint8_t* palette_rgb6,
                      const uint8_t*) override {
        present(pixels, width, height, palette_rgb6);
    }
    void pump(platform::InputSink& sink, uint32_t timeout_ms) override;
    void pump_until(platform::InputSink& sink, uint64_t deadline_us) override;

  private:
    // Takes the frame noted by the last present, if any.
    void settle();
    // True when the engine waits for input no step can give now: the clock runs instead.
    bool without_input() const;

    bool embedded_;
    bool advancing_ = false;
    std::vector<uint8_t> shown_;
    std::vector<uint8_t> shown_palette_;
    Rect changed_;
    const uint8_t* noted_ = nullptr;  // the frame of a present not yet settled
    const uint8_t* noted_palette_ = nullptr;
    int noted_width_ = 0, noted_height_ = 0;
    uint64_t version_ = 0;
};

}  // namespace zemokar
