// The fixtures shared by the engine tests: a fresh headless host, the engine at its start values
// with its staging buffer, the start colour scheme and an arena for records; and for the dialog
// tests the mouse and keyboard on top, actions that record their calls, and dialog runs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/builders.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "engine/refs.h"
#include "platform/colours.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/system.h"
#include "tests/support/test_support.h"

namespace engine_testing {

// The test name of a parameter case: its name field.
template <typename Case>
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// A fresh headless host, the engine at its start values with its staging buffer, the start
// colour scheme, a cleared screen and an arena for records.
class EngineFixture : public testing_support::HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        engine::reset_engine();
        ASSERT_FALSE(engine::allocate_engine_buffer());
        engine::set_colour_scheme(40, 1, 15, 7, 11);
        platform::clear_screen(0);
    }

    engine::Ref add(const std::vector<uint8_t>& image) { return arena.add(image); }
    engine::Record record(engine::Ref ref) { return engine::Record(ref); }

    static uint8_t pixel(int x, int y) { return platform::frame().get(x, y); }
    static const platform::ColourScheme& scheme() { return platform::colour_scheme(); }

    // The pixels of a w by h region, row after row.
    static std::vector<uint8_t> region(int x, int y, int w, int h) {
        std::vector<uint8_t> out;
        for (int row = 0; row < h; ++row) {
            for (int col = 0; col < w; ++col)
                out.push_back(platform::frame().get(x + col, y + row));
        }
        return out;
    }
    static std::vector<uint8_t> whole_screen() {
        const uint8_t* p = platform::frame().data();
        return std::vector<uint8_t>(p, p + platform::kFrameBytes);
    }

    engine::Arena arena{engine::kSegmentTest, 16384};
};

// Dialogs driven through the headless script. The recording actions log every call with the
// virtual time; calls_ is emptied for each test.
class DialogFixture : public EngineFixture {
  protected:
    enum class Kind { Proc, Repeat };
    struct Call {
        engine::Ref self;
        Kind kind;
        uint64_t at_ms;
        uint16_t value;  // current_row of a list box, position of a bar, at the call
    };

    void SetUp() override {
        EngineFixture::SetUp();
        if (HasFatalFailure()) return;
        platform::mouse_init();
        platform::keyboard_install();
        calls_.clear();
    }

    engine::Ref list(std::initializer_list<engine::Ref> entries) { return arena.add_list(entries); }

    // Runs the list until the script runs out.
    static void run_until_script_ends(engine::Ref list) {
        EXPECT_THROW(engine::run_dialog(list), platform::headless::EndOfScript);
    }

    void shifted(uint8_t scan, bool extended = false) {
        host().key_down(kScanShift).tap(scan, extended).key_up(kScanShift);
    }
    void alt(uint8_t scan) { host().key_down(kScanAlt).tap(scan).key_up(kScanAlt); }

    static std::string text_of(engine::Ref edit_box) {
        std::span<const uint8_t> b = engine::Record(edit_box).edit_buffer();
        return std::string(b.begin(), b.end());
    }

    static void log_call(engine::Record self, Kind kind) {
        const uint16_t value =
            self.type() == engine::ListBox ? self.current_row() : self.position();
        calls_.push_back({self.ref(), kind, platform::host().now_ms(), value});
    }
    static engine::ActionResult on_proc(engine::Record self) {
        log_call(self, Kind::Proc);
        return engine::ActionResult::Continue;
    }
    static engine::ActionResult on_repeat(engine::Record self) {
        log_call(self, Kind::Repeat);
        return engine::ActionResult::Continue;
    }

    // The times of self's calls of one kind.
    static std::vector<uint64_t> times(engine::Ref self, Kind kind) {
        std::vector<uint64_t> out;
        for (const Call& c : calls_) {
            if (c.self == self && c.kind == kind) out.push_back(c.at_ms);
        }
        return out;
    }
    // The records whose action (not repeat action) was called, in call order.
    static std::vector<engine::Ref> proc_order() {
        std::vector<engine::Ref> out;
        for (const Call& c : calls_) {
            if (c.kind == Kind::Proc) out.push_back(c.self);
        }
        return out;
    }
    // The values logged with the calls of one kind.
    static std::vector<uint16_t> values(Kind kind) {
        std::vector<uint16_t> out;
        for (const Call& c : calls_) {
            if (c.kind == kind) out.push_back(c.value);
        }
        return out;
    }

    static constexpr uint8_t kScanShift = 0x2A, kScanAlt = 0x38;
    static inline std::vector<Call> calls_;
    const engine::Ref proc_ = engine::register_action(&on_proc);
    const engine::Ref repeat_ = engine::register_action(&on_repeat);
};

}  // namespace engine_testing
