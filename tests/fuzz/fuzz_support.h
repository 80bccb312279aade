// What the fuzz targets share: a run on a fresh headless host with the platform and the engine at
// their start values, a reader that turns input bytes into values (zero once they run out), a
// check that stops the run loudly, and the entry functions under their second names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/engine.h"
#include "platform/colours.h"
#include "platform/display.h"
#include "platform/headless/headless_host.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/system.h"
#include "platform/text.h"
#include "tests/support/platform_reset.h"

namespace fuzz_targets {

// The fuzz entry functions; LLVMFuzzerTestOneInput calls them in the fuzz builds, the corpus
// replay test calls them directly.
int draw_record_one_input(const uint8_t* data, size_t size);
int dialog_input_one_input(const uint8_t* data, size_t size);
int keyboard_one_input(const uint8_t* data, size_t size);
int edit_box_one_input(const uint8_t* data, size_t size);
int object_list_load_one_input(const uint8_t* data, size_t size);
int library_load_one_input(const uint8_t* data, size_t size);

// A property the product must keep failed. The fuzz build aborts, so that the fuzzer keeps the
// input; the corpus replay gets an exception that names the check and fails the test.
struct CheckFailed {
    const char* what;
};
[[noreturn]] inline void fail(const char* what) {
#ifdef ZEMOKAR_FUZZ_TARGET
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
#else
    throw CheckFailed{what};
#endif
}
#define FUZZ_CHECK(condition)                 \
    do {                                      \
        if (!(condition)) {                   \
            ::fuzz_targets::fail(#condition); \
        }                                     \
    } while (0)

// For the harness's own whole-screen checks: their comparisons would only slow the fuzzer and
// flood it with coverage that says nothing about the product.
#ifdef __clang__
#define FUZZ_NO_COVERAGE __attribute__((no_sanitize("coverage")))
#else
#define FUZZ_NO_COVERAGE
#endif

// One input's run: a new headless host attached for its lifetime, the platform modules and the
// engine reset, the staging buffer obtained, the screen cleared.
class HostRun {
  public:
    HostRun() : host_(std::make_unique<platform::headless::HeadlessHost>()) {
        platform::attach_host(host_.get());
        testing_support::reset_platform_state();
        engine::reset_engine();
        if (engine::allocate_engine_buffer()) fail("staging buffer");
    }
    ~HostRun() {
        // The pointer's save buffer and the staging buffer belong to the host that goes now.
        platform::mouse_reset();
        engine::reset_engine();
        platform::attach_host(nullptr);
    }
    HostRun(const HostRun&) = delete;
    HostRun& operator=(const HostRun&) = delete;

    platform::headless::HeadlessHost& host() { return *host_; }

  private:
    std::unique_ptr<platform::headless::HeadlessHost> host_;
};

// Takes values from the front of the input; past its end every value is 0.
class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ == size_; }
    size_t left() const { return size_ - at_; }
    uint8_t u8() { return at_ < size_ ? data_[at_++] : 0; }
    uint16_t u16() {
        const uint16_t low = u8();
        return uint16_t(low | (u8() << 8));
    }
    // The rest of the input, at most n bytes of it.
    const uint8_t* take(size_t n, size_t& taken) {
        taken = n < left() ? n : left();
        const uint8_t* p = data_ + at_;
        at_ += taken;
        return p;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace fuzz_targets
