// Internal to the library: the state its screen and lists share (the open screen, the loaded
// lists, the run levels) and what a loaded list holds. Each loaded list gets segments of its own:
// its slots as the designer's Load lays them out (file image i in slot i, the record at 100), its
// entry list, and one per list box for the program's rows.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/record.h"
#include "library/screen_impl.h"
#include "lists/builtin_lists.h"
#include "lists/store.h"
#include "zemokar/zemokar.h"

namespace zemokar {

using engine::Record;
using engine::Ref;

constexpr int kMaxLists = 64;
constexpr uint16_t kFirstSegment = 0x5000;
constexpr uint16_t kSegmentsPerList = 0x80;  // slots, entries, then one per list box slot
constexpr size_t kMaxRowBytes = 65000;

// Thrown from the close handler through the engine's loop, caught by run().
struct WindowClosed {};

struct Global {
    bool open = false;
    Screen::Impl* screen = nullptr;
    std::array<List::Impl*, kMaxLists> lists{};
    std::vector<List::Impl*> running;  // the run levels, innermost last
    List::Impl* shown = nullptr;       // the list on the screen when none runs
    bool closing = false;              // the window was closed: every level ends
};

Global& g();

std::string quoted(std::string_view text);
// The name after its article: "an EditBox", "a ListBox".
std::string a_or_an(std::string_view name);
// One object drawn now, the pointer hidden around it.
void draw_now(Record record);
// The screen whose engine state is live now (nullptr: none).
Screen::Impl* live_screen();
// Makes the screen's engine state the live one, the live screen's saved away (nullptr: none
// live). Costs three copies of the screen's globals (about 1 MB) when it changes anything.
void switch_to(Screen::Impl* screen);
// For the length of a call: the screen's state live; afterwards the one before it again when
// the call came from a routine, change call or timer of that one (whose engine is on the stack).
class Entered {
  public:
    explicit Entered(Screen::Impl* screen);
    ~Entered();
    Entered(const Entered&) = delete;
    Entered& operator=(const Entered&) = delete;

  private:
    Screen::Impl* previous_;
    bool back_ = false;
};
// Refuses a call when no screen is open.
void require_screen(std::string_view what);
// The list's records made to run here (see list.cpp).
void prepare(List::Impl& l);
// The close handler the screen installs: ends the running lists.
void on_close();

// Thrown through the engine's loop on the fiber: the top open list changes (SwitchList) or the
// fiber ends (StopFiber).
struct SwitchList {};
struct StopFiber {};

// An object a focus move could reach: active and not NeZaKey.
bool can_take_focus(Record r);
// The first object of the list that can take the focus.
Ref first_focusable(const List::Impl& l);
// The rectangle the list's objects cover, clipped to the screen.
struct Bounds {
    uint16_t x1 = 0xFFFF, y1 = 0xFFFF, x2 = 0, y2 = 0;
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
Bounds bounds_of(const List::Impl& l);

// The screen drawn again: cleared, the shown list, then the open ones bottom to top.
void redraw_open_lists();
// Tells the change calls of every list about the values changed since they last looked.
void notice_changes();
// The hook of a screen's waits: timers, change calls, the fiber's turns and raising on a click.
std::unique_ptr<platform::WaitHook> make_wait_hook(Screen::Impl& screen);
// Stops the screen's fiber, unwinding what runs on it; the open lists stay open.
void stop_fiber(Screen::Impl& screen);
// The make code of a key and whether it is extended.
struct KeyCode {
    uint8_t make;
    bool extended;
};
KeyCode key_code(Key key);

struct List::Impl {
    Screen::Impl* screen = nullptr;  // the screen it was loaded on; nullptr once that is closed
    std::string name;
    int number = -1;
    uint16_t segment = 0;  // the slots; segment + 1 the entries; segment + 2 + i the rows of slot i
    size_t count = 0;
    std::vector<uint8_t> slots;    // count * 256
    std::vector<uint8_t> entries;  // (count + 1) * 4
    std::vector<std::string> object_names, routine_names;
    std::map<std::string, std::function<Action()>, std::less<>> bound;
    std::map<size_t, std::vector<uint8_t>> rows;  // by slot
    std::optional<size_t> focus, default_object;
    Ending ending;
    bool ending_set = false;
    bool running = false;
    bool warned = false;
    // Focus or default set while a dialog runs over this list: applied when the dialog ends,
    // since its ending gives back this list's engine state as it was.
    bool focus_pending = false, default_pending = false;
    // Edit boxes given a text while a dialog runs over this list, by slot, with the text's
    // length: the caret goes after the text when the dialog ends, in the box that has the focus.
    std::map<size_t, uint16_t> caret_pending;

    // Open modelessly: the engine's state (focus, caret) while another open list is on top.
    bool is_open = false;
    bool modeless = false;  // runs now as the fiber's top list
    engine::EngineState saved{};
    bool has_saved = false;
    std::function<void(Ending)> on_end;

    // The change calls, with each object's value as last told.
    struct Watch {
        size_t slot;
        ChangeKind kind;
        std::function<void(const Change&)> code;
        std::string value;
    };
    std::vector<Watch> watches;
    std::string acting;  // the object whose routine or change call runs now
    // Rows replaced while the engine may still read the old ones; freed when no list runs.
    std::vector<std::vector<uint8_t>> retired_rows;

    ~Impl() {
        const Entered entered(screen);
        leave_open();
        detach();
    }
    // The list's arenas given up in the live screen's state, when it goes or its screen closes;
    // it is closed for calls then.
    void detach() {
        if (number < 0) return;
        engine::unregister_arena(segment);
        engine::unregister_arena(uint16_t(segment + 1));
        for (auto& [slot, bytes] : rows) engine::unregister_arena(uint16_t(segment + 2 + slot));
        g().lists[size_t(number)] = nullptr;
        if (g().shown == this) g().shown = nullptr;
        number = -1;
    }
    // Takes the list out of the screen's open lists (the fiber told when it was on top).
    void leave_open();
    // An object of an open list that is not on top drawn, and the lists over it again.
    void draw_covered(Record r) const;

    Ref list_ref() const { return engine::make_ref(uint16_t(segment + 1), 0); }
    Ref slot_ref(size_t slot) const {
        return engine::make_ref(segment, uint16_t(slot * lists::kSlotBytes + lists::kRecordOffset));
    }
    Record record(size_t slot) const { return Record(slot_ref(slot)); }

    bool on_screen() const {
        return g().running.empty() ? g().shown == this : g().running.back() == this;
    }
    void redraw(Record r) const {
        if (on_screen()) {
            draw_now(r);
        } else if (is_open) {
            draw_covered(r);
        }
    }

    size_t find(std::string_view object) const {
        size_t found = count, matches = 0;
        // An object left without a name has none to be found by.
        for (size_t i = 0; i < count && !object.empty(); ++i) {
            if (object_names[i] == object) {
                if (matches++ == 0) found = i;
            }
        }
        if (matches == 0)
            throw Error("list " + quoted(name) + ": no object is named " + quoted(object));
        if (matches > 1) {
            throw Error("list " + quoted(name) + ": " + std::to_string(matches) +
                        " objects are named " + quoted(object) + ", so the name finds none");
        }
        return found;
    }
    // The object by name, refused unless its type is one of the given ones.
    Record typed(std::string_view object, std::initializer_list<uint16_t> types,
                 std::string_view call, std::string_view wanted) const {
        const size_t slot = find(object);
        Record r = record(slot);
        if (std::find(types.begin(), types.end(), r.type()) == types.end()) {
            const std::string_view type = lists::type_name(r.type());
            throw Error("list " + quoted(name) + ": object " + quoted(object) + " is " +
                        (type.empty() ? "of no known type" : a_or_an(type)) + ", and " +
                        std::string(call) + " needs " + std::string(wanted));
        }
        return r;
    }
};

// The list behind a List, refused when it was moved from or its screen was closed.
List::Impl& live(const std::unique_ptr<List::Impl>& impl);

}  // namespace zemokar
