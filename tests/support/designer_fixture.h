// The fixture shared by the tests that drive the designer's main loop on the headless host: the
// program as start-up leaves it, objects added to the store, scripted drags and runs of the loop.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/app.h"
#include "designer/recovery.h"
#include "designer/undo.h"
#include "designer/selection.h"
#include "designer/working_copy.h"
#include "engine/builders.h"
#include "engine/colour_schemes.h"
#include "engine/engine.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/system.h"
#include "tests/support/test_support.h"

namespace designer_testing {

constexpr uint16_t kActive = engine::Aktivan | engine::Postoji;
constexpr uint8_t kWorkArea = 10;
constexpr uint8_t kDark = 1;

// The frame store's pixels of the current mode, row after row.
inline std::vector<uint8_t> frame_pixels() {
    const platform::FrameStore& f = platform::frame();
    return {f.data(), f.data() + size_t(f.width()) * size_t(f.height())};
}

// Whether the screen is what a fresh draw of the work area with the selection's handles on it
// gives. Draws the work area anew.
inline bool shows_fresh_draw() {
    const std::vector<uint8_t> shown = frame_pixels();
    lists::redraw_work_area();
    designer::handles_hidden();
    designer::show_selection_handles();
    return shown == frame_pixels();
}

// The program as start-up leaves it: store, engine, keyboard, mouse, full-screen pointer range.
class DesignerFixture : public testing_support::HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        lists::attach_store(platform::obtain_memory(312), platform::obtain_memory(1875));
        lists::reset_store();
        engine::reset_engine();
        ASSERT_FALSE(engine::allocate_engine_buffer());
        engine::set_colour_scheme(40, 1, 15, 7, 11, 200);
        platform::keyboard_install();
        platform::mouse_init();
        platform::set_pointer_colours(1, 15);
        platform::confine_pointer(0, 0, 639, 479);
        engine::work_area_colour() = kWorkArea;
        designer::reset_working_copy();
        designer::clear_selection();
        designer::handles_hidden();
        designer::clear_history();
    }
    void TearDown() override {
        designer::end_recovery();  // a run of the whole program started it
        HostTest::TearDown();
    }

    // A PanelBox with a one-pixel dark frame and no text, placed into the next free slot.
    engine::Ref add_panel(engine::Box box, uint16_t status = kActive) {
        return add(engine::make_panel_box({box, status}, 2, 0, ""));
    }
    // The record image placed into the next free slot, appended to the object list. The list
    // so placed counts as saved, as a loaded one would (nothing asks before it is replaced).
    engine::Ref add(const std::vector<uint8_t>& image) {
        int slot = *lists::find_free_slot();
        engine::Ref ref = lists::append_object(slot);
        std::copy(image.begin(), image.end(), lists::slot_bytes(slot).begin() + 100);
        designer::mark_saved();
        return ref;
    }

    // Press the left button at the first point, move through the others, release at the last.
    void drag(const std::vector<std::pair<int, int>>& path) {
        host().move(path[0].first, path[0].second).press();
        for (size_t i = 1; i < path.size(); ++i) host().move(path[i].first, path[i].second);
        host().release();
    }

    // Run the main loop until the script is used up; returns the exit status, or -1 when the
    // program was still running.
    int run() {
        try {
            app::run_main_loop();
        } catch (const platform::headless::EndOfScript&) {
            return -1;
        } catch (const platform::headless::HostTerminated& t) {
            return t.status;
        }
        return -2;
    }

    static engine::Box box_of(engine::Ref ref) {
        engine::Record r(ref);
        return {r.x1(), r.y1(), r.x2(), r.y2()};
    }
};

}  // namespace designer_testing
