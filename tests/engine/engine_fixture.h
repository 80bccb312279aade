// The fixture shared by the engine state and drawing tests: a fresh headless host, the engine at
// its start values with its staging buffer, the start colour scheme, and an arena for records.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/builders.h"
#include "engine/engine.h"
#include "engine/refs.h"
#include "platform/colours.h"
#include "platform/display.h"
#include "tests/support/test_support.h"

namespace engine_testing {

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

}  // namespace engine_testing
