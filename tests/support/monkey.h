// The seeded monkey: the whole program from start-up on a headless host whose script is fed one
// random event at a time (pointer moves, presses, releases, drags, keys and key chords), in a
// folder of its own so the file dialogs can write. Before each new event the edited list and the
// slot store are checked; a normal exit through the main menu counts as a restart.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/app.h"
#include "designer/file_dialogs.h"
#include "designer/recovery.h"
#include "designer/undo.h"
#include "designer/working_copy.h"
#include "engine/builders.h"
#include "engine/colour_schemes.h"
#include "engine/engine.h"
#include "engine/record.h"
#include "lists/store.h"
#include "platform/headless/headless_host.h"
#include "platform/system.h"
#include "tests/support/platform_reset.h"

namespace monkey {

// The first broken property, or empty.
struct Finding {
    std::string what;
    uint64_t event = 0;
};

struct Result {
    uint64_t events = 0;
    uint64_t restarts = 0;  // normal exits through the main menu
    int most_objects = 0;   // the longest the edited list was
    size_t files_left = 0;  // files in the run's folder at its end (saves and exports)
    Finding finding;
};

// The store's invariants: every listed record in a used slot, every used slot listed once, at
// most 117 objects; with boxes, every record's box inside the screen. Empty when they hold.
inline std::string check_store(bool boxes) {
    const int count = lists::object_count();
    if (count > lists::kSlotCount) return "more than 117 objects";
    std::array<int, lists::kSlotCount> listed{};
    for (int i = 0; i < count; ++i) {
        const engine::Ref ref = lists::object_at(i);
        const std::optional<int> slot = lists::slot_of(ref);
        if (!slot) return "entry " + std::to_string(i) + " is not a slot's record";
        if (lists::slot_bytes(*slot)[0] == 0)
            return "entry " + std::to_string(i) + " is in free slot " + std::to_string(*slot);
        ++listed[size_t(*slot)];
        if (!boxes) continue;
        const engine::Record r(ref);
        if (r.x1() > r.x2() || r.y1() > r.y2() || r.x2() > 639 || r.y2() > 479)
            return "entry " + std::to_string(i) + " box " + std::to_string(r.x1()) + "," +
                   std::to_string(r.y1()) + "," + std::to_string(r.x2()) + "," +
                   std::to_string(r.y2()) + " leaves the screen";
    }
    for (int k = 0; k < lists::kSlotCount; ++k) {
        const bool used = lists::slot_bytes(k)[0] != 0;
        if (listed[size_t(k)] != (used ? 1 : 0))
            return "slot " + std::to_string(k) + " is listed " + std::to_string(listed[size_t(k)]) +
                   " times, in-use byte " + std::to_string(lists::slot_bytes(k)[0]);
    }
    return {};
}

// Set-1 make codes the monkey uses.
namespace make {
constexpr uint8_t Esc = 0x01, Backspace = 0x0E, Tab = 0x0F, Enter = 0x1C, Ctrl = 0x1D, Shift = 0x2A,
                  Alt = 0x38, Space = 0x39, F5 = 0x3F;
// With the 0xE0 prefix.
constexpr uint8_t Home = 0x47, Up = 0x48, PageUp = 0x49, Left = 0x4B, Right = 0x4D, End = 0x4F,
                  Down = 0x50, PageDown = 0x51, Insert = 0x52, Delete = 0x53;
// The letters Alt picks menu items and dialog fields with, and some digits.
constexpr std::array<uint8_t, 26> kLetters = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                              0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                              0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
}  // namespace make

// The host: when the program asks for input and the script is used up, the store is checked
// and the next random event is put into the script.
class MonkeyHost : public platform::headless::HeadlessHost {
  public:
    MonkeyHost(uint64_t seed, uint64_t events) : random_(seed), budget_(events) {}

    // Every way the program takes input: polls and timed waits, and waits on a deadline.
    void pump(platform::InputSink& sink, uint32_t timeout_ms) override {
        feed();
        HeadlessHost::pump(sink, timeout_ms);
    }
    void pump_until(platform::InputSink& sink, uint64_t deadline_us) override {
        feed();
        HeadlessHost::pump_until(sink, deadline_us);
    }

    uint64_t events() const { return events_; }
    const Finding& finding() const { return finding_; }
    int most_objects() const { return most_objects_; }

  private:
    // With the script used up: the store checked, then the next random event scripted.
    void feed() {
        if (pending_steps() != 0 || !finding_.what.empty()) return;
        std::string broken = check_store(false);
        if (broken.empty() && box_check_due_ && in_main_loop()) broken = check_moved_boxes();
        if (!broken.empty()) finding_ = {broken, events_};
        most_objects_ = std::max(most_objects_, lists::object_count());
        box_check_due_ = false;
        if (events_ < budget_ && finding_.what.empty()) next_event();
    }

    int below(int n) { return int(random_() % uint64_t(n)); }

    // No dialog open: the loop runs the edited list.
    static bool in_main_loop() { return engine::state().current_list == lists::edited_list(); }

    // The boxes of the edited list, in list order.
    static std::vector<engine::Box> boxes() {
        std::vector<engine::Box> out;
        for (int i = 0; i < lists::object_count(); ++i) {
            const engine::Record r(lists::object_at(i));
            out.push_back({r.x1(), r.y1(), r.x2(), r.y2()});
        }
        return out;
    }

    // Before a left press in the main loop: the boxes a drag may change.
    void before_drag() {
        box_check_due_ = in_main_loop();
        if (box_check_due_) boxes_before_ = boxes();
    }

    // After the release: every box the drag changed lies on the screen. (A box can be partly
    // off the screen otherwise: a type change gives the new type's size from x1 and y1.)
    std::string check_moved_boxes() const {
        const std::vector<engine::Box> now = boxes();
        if (now.size() != boxes_before_.size()) return {};
        for (size_t i = 0; i < now.size(); ++i) {
            const engine::Box& b = now[i];
            const engine::Box& a = boxes_before_[i];
            if (a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2) continue;
            if (b.x1 > b.x2 || b.y1 > b.y2 || b.x2 > 639 || b.y2 > 479)
                return "dragged entry " + std::to_string(i) + " box " + std::to_string(b.x1) + "," +
                       std::to_string(b.y1) + "," + std::to_string(b.x2) + "," +
                       std::to_string(b.y2) + " leaves the screen";
        }
        return {};
    }

    // Onto an object most of the time, else where the dialogs are (the middle of the screen),
    // a short step from the last point, or anywhere.
    // A point on an object of the list being run (the edited list in the main loop, the open
    // dialog's objects otherwise), a third of the time on its grip corner; false when the list
    // is empty.
    bool onto_object() {
        const engine::Record list(engine::state().current_list);
        int count = 0;
        while (count < 128 && list.u32(size_t(count) * 4) != 0) ++count;
        if (count == 0) return false;
        const engine::Record r(list.u32(size_t(below(count)) * 4));
        const int x1 = r.x1(), y1 = r.y1(), x2 = std::max(x1, int(r.x2())),
                  y2 = std::max(y1, int(r.y2()));
        if (below(3) == 0) {
            x_ = x2 - below(4);
            y_ = y2 - below(4);
        } else {
            x_ = x1 + below(x2 - x1 + 1);
            y_ = y1 + below(y2 - y1 + 1);
        }
        x_ = std::clamp(x_, 0, 639);
        y_ = std::clamp(y_, 0, 479);
        return true;
    }

    void random_move() {
        const int how = below(10);
        if (how < 4 && onto_object()) {
            // x_ and y_ are on the object
        } else if (how < 6) {
            x_ = 150 + below(340);
            y_ = 100 + below(300);
        } else if (how < 8) {
            x_ = std::clamp(x_ - 20 + below(41), 0, 639);
            y_ = std::clamp(y_ - 20 + below(41), 0, 479);
        } else {
            x_ = below(640);
            y_ = below(480);
        }
        // The main menu's exit row, seven times in eight moved off to the Cancel row below.
        if (x_ >= 200 && x_ <= 400 && y_ >= 290 && y_ <= 310 && below(8) != 0) y_ += 30;
        move(x_, y_);
    }

    void chord(uint8_t modifier, uint8_t key, bool extended = false) {
        key_down(modifier).tap(key, extended).key_up(modifier);
    }

    void random_key() {
        static constexpr std::array<uint8_t, 10> kExtended = {
            make::Home, make::Up,   make::PageUp,   make::Left,   make::Right,
            make::End,  make::Down, make::PageDown, make::Insert, make::Delete};
        static constexpr std::array<uint8_t, 8> kPlain = {
            make::Esc,   make::Backspace, make::Tab, make::Enter,
            make::Space, make::F5,        0x02,      0x0B};  // 1 and 0
        const int how = below(20);
        if (how < 6) {
            tap(kPlain[size_t(below(int(kPlain.size())))]);
        } else if (how < 10) {
            tap(kExtended[size_t(below(int(kExtended.size())))], true);
        } else if (how < 13) {
            tap(make::kLetters[size_t(below(26))]);
        } else if (how < 16) {
            // Alt+X (the menu's exit) one time in eight it comes up, so that restarts do not
            // keep the store near empty.
            uint8_t letter = make::kLetters[size_t(below(26))];
            if (letter == make::kLetters[23] && below(8) != 0) letter = make::kLetters[0];
            chord(make::Alt, letter);
        } else if (how < 17) {
            chord(make::Shift, how % 2 ? make::Tab : kExtended[size_t(below(10))], how % 2 == 0);
        } else if (how < 18) {
            chord(make::Ctrl, below(2) ? 0x2C : 0x15);  // Ctrl+Z, Ctrl+Y
        } else if (how < 19) {
            key_down(make::kLetters[size_t(below(26))]);  // held: repeats, released later
        } else {
            raw_byte(uint8_t(random_()));
        }
    }

    void next_event() {
        ++events_;
        const int how = below(100);
        if (how < 30) {
            random_move();
        } else if (how < 40) {
            if (below(4)) {
                before_drag();
                press(platform::headless::kLeft);
            } else {
                press(platform::headless::kRight);
            }
        } else if (how < 50) {
            release(platform::headless::kLeft | platform::headless::kRight);
        } else if (how < 60) {  // a drag: press, a few moves, release
            random_move();
            before_drag();
            press();
            for (int i = below(6); i >= 0; --i) {
                wait(uint32_t(below(40)));
                random_move();
            }
            release();
        } else if (how < 65) {
            random_move();
            press(below(3) ? platform::headless::kLeft : platform::headless::kRight);
            release(platform::headless::kLeft | platform::headless::kRight);
        } else if (how < 90) {
            random_key();
        } else if (how < 95) {
            // A main-menu item by its letter and Enter for what it opens: Create, Add, Save and
            // Load this way fill the store far sooner than single keys do.
            static constexpr std::array<uint8_t, 4> kItems = {0x2E, 0x1E, 0x1F, 0x26};
            const uint8_t item = kItems[size_t(below(int(kItems.size())))];
            tap(make::Esc);
            wait(20);
            chord(make::Alt, item);
            wait(20);
            // Create: a type some rows down the type dialog's list.
            if (item == kItems[0]) {
                for (int rows = below(11); rows > 0; --rows) tap(make::Down, true);
            }
            tap(make::Enter);
        } else {  // a pause, then the pointer reported where it is
            wait(uint32_t(below(600)));
            move(x_, y_);
        }
        wait(uint32_t(below(30)));
    }

    std::mt19937_64 random_;
    uint64_t budget_;
    uint64_t events_ = 0;
    int x_ = 320, y_ = 240;
    // A drag may be under way: the boxes before it are kept for the check after it.
    bool box_check_due_ = false;
    std::vector<engine::Box> boxes_before_;
    int most_objects_ = 0;
    Finding finding_;
};

// The program's module states as a fresh process has them.
inline void fresh_process_state() {
    testing_support::reset_platform_state();
    engine::reset_engine();
    designer::reset_file_dialogs();
    designer::reset_working_copy();
    designer::clear_history();
    engine::work_area_colour() = 10;
    app::menu_result() = app::kMenuNone;
}

// Runs the program on the monkey's host in a new temporary folder (removed afterwards) for the
// given number of events, or until an invariant breaks or the program ends other than through
// the main menu's exit.
inline Result run(uint64_t seed, uint64_t events) {
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("zemokar-monkey-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    // The recovery files of these runs go to a folder of their own, never to the real home.
    const std::string state = folder.string() + "-state";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);

    auto host = std::make_unique<MonkeyHost>(seed, events);
    platform::attach_host(host.get());
    host->set_local_time({24, 12, 2026, 3, 0});
    Result result;
    for (bool running = true; running;) {
        fresh_process_state();
        host->release_memory();  // the blocks of the run that ended, as a new process has none
        try {
            app::run_program();
        } catch (const platform::headless::EndOfScript&) {
            running = false;
        } catch (const platform::headless::HostTerminated& t) {
            const bool menu_exit = app::menu_result() == app::kMenuExit;
            const std::string& console = host->highlighted_console();
            if (t.status != 0 || !menu_exit || console.empty()) {
                result.finding = {"the program ended with status " + std::to_string(t.status) +
                                      (menu_exit ? "" : " not through the menu's exit"),
                                  host->events()};
                running = false;
            } else {
                ++result.restarts;
            }
        }
    }
    result.events = host->events();
    result.most_objects = host->most_objects();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++result.files_left;
    }
    if (result.finding.what.empty()) result.finding = host->finding();
    // Ending between two steps of an event is fine; a finding stops the script at once.
    designer::end_recovery();
    platform::attach_host(nullptr);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(state);
    return result;
}

}  // namespace monkey
