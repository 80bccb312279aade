// A loaded list: its routines, its runs (modal, one over another) and its objects by name.
// Every action of every object goes through one dispatcher that finds the list by segment and
// the routine by slot; round-box rings are moved from the designer's slot store into the list's
// own slots.
#include <algorithm>
#include <cstdio>

#include "engine/dialog.h"
#include "engine/interaction.h"
#include "files/object_list_file.h"
#include "library/library_state.h"
#include "library/text_codec.h"
#include "library/warnings.h"
#include "platform/colours.h"
#include "platform/display.h"
#include "platform/headless/headless_host.h"
#include "platform/mouse.h"
#include "platform/text.h"

namespace zemokar {

namespace {

// Readies a loaded list for the engine, runs it modally and lets the program read and change its
// objects by name. prepare points the records at dispatch, bind fills the map dispatch searches,
// and a routine's Action is left in the list as the ending that run returns. Runs stack up in the
// shared Global state, whose last entry is the list on top. Setters write into the engine's
// records and redraw; focus, default and caret belong to the list on top, so for a running list
// lower down they are noted, and apply_pending carries them out when the run above ends.
bool has_repeat_proc(uint16_t type) {
    return type == engine::NormalButton || type == engine::SpriteButton ||
           type == engine::BitmapButton;
}
bool is_bar(uint16_t type) {
    return type == engine::HorizontalScrollBar || type == engine::VerticalScrollBar;
}

engine::ActionResult dispatch(Record self);

// The engine calls this with the object that acted. Whatever does not lead to a bound routine
// answers Continue, so an object without a binding does nothing and the dialog goes on.
engine::ActionResult dispatch(Record self) {
    Global& gl = g();
    // The division by kSegmentsPerList gives only a candidate. A rows segment of the same list, or
    // a segment just below kFirstSegment, which truncates to 0, also yields a valid index; the
    // comparison with l.segment below turns those away.
    const int number = (int(engine::ref_segment(self.ref())) - kFirstSegment) / kSegmentsPerList;
    if (number < 0 || number >= kMaxLists || !gl.lists[size_t(number)]) {
        return engine::ActionResult::Continue;
    }
    List::Impl& l = *gl.lists[size_t(number)];
    if (engine::ref_segment(self.ref()) != l.segment) return engine::ActionResult::Continue;
    const size_t slot = engine::ref_offset(self.ref()) / lists::kSlotBytes;
    if (slot >= l.count) return engine::ActionResult::Continue;
    // Looked up by routine name and not by object, so objects that share a routine name share one
    // binding.
    auto it = l.bound.find(l.routine_names[slot]);
    if (it == l.bound.end()) return engine::ActionResult::Continue;
    // A copy: the routine may bind again and so replace itself.
    const std::function<Action()> code = it->second;
    // Put back on both ways out, so after a nested call the name of the object that was acting
    // before is there again.
    const std::string before = l.acting;
    l.acting = l.object_names[slot];
    // Held in a local so that the count goes down on the same screen it went up on, even if
    // gl.screen changes during the routine.
    Screen::Impl* screen = gl.screen;
    if (screen) ++screen->program_calls();
    Action a;
    try {
        a = code();
    } catch (...) {
        if (screen) --screen->program_calls();
        l.acting = before;
        throw;
    }
    if (screen) --screen->program_calls();
    l.acting = before;
    notice_changes();
    // Closing outranks the routine's own answer: a Continue or an accepted end also becomes a
    // cancelled end with kWindowClosed. This is how a stack of runs unwinds.
    if (gl.closing) {
        l.ending = {true, kWindowClosed};
        l.ending_set = true;
        return engine::ActionResult::EndCancelled;
    }
    if (!a.ends) return engine::ActionResult::Continue;
    // run() takes the result from here, since the ActionResult given to the engine tells only
    // accepted from cancelled.
    l.ending = {a.cancelled, a.result};
    l.ending_set = true;
    return a.cancelled ? engine::ActionResult::EndCancelled : engine::ActionResult::EndAccepted;
}

// The shortcut text as the export writes it for the record's shortcut word: a decimal number or
// 0x and hexadecimal digits, at most 0xFFFF. None for anything else (a symbol of the program's
// source, which only an assembler could resolve).
std::optional<uint16_t> shortcut_number(std::string_view text) {
    unsigned base = 10;
    // The prefix counts only with something after it: 0x alone stays in base 10 and is refused at
    // the x. 0x1F gives 1, then 1 * 16 + 15 = 31.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    uint32_t value = 0;
    for (char c : text) {
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = unsigned(c - '0');
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = unsigned(c - 'a' + 10);
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = unsigned(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        value = value * base + digit;
        // Tested after each digit, so value cannot wrap its 32 bits however long the text is.
        // 70000 is still accepted as 7000 and refused at its last digit.
        if (value > 0xFFFF) return std::nullopt;
    }
    return uint16_t(value);
}

}  // namespace

// The list's records made to run here: every action through the dispatcher, the shortcut word
// from the shortcut text (the designer keeps only the text, which the export writes as the
// word), rings kept inside the list, the designer's load fix-up for the pictures and rows
// drawing follows.
void prepare(List::Impl& l) {
    const Ref action = engine::register_action(&dispatch);
    std::string unusable;
    for (size_t i = 0; i < l.count; ++i) {
        Record r = l.record(i);
        files::apply_load_fixup(r);
        const std::span<const uint8_t> slot(l.slots.data() + i * lists::kSlotBytes,
                                            lists::kSlotBytes);
        std::string text =
            lists::text_of_field(slot.subspan(lists::kShortcutTextOffset, lists::kShortcutTextBytes));
        // An empty text counts as 255, so it parses as a number and its object stays out of the
        // warning below.
        if (text.empty()) text = "255";
        const std::optional<uint16_t> shortcut = shortcut_number(text);
        r.set_u16(engine::field::shortcut, shortcut.value_or(engine::kNoShortcut));
        if (!shortcut) unusable += " " + l.object_names[i] + " (" + text + ")";
        r.set_u32(engine::field::proc, l.routine_names[i].empty() ? engine::no_action() : action);
        // A button's repeat field is emptied even when it has a routine. A bar, below, gets the
        // same action in both fields, so its one routine serves both.
        if (has_repeat_proc(r.type())) r.set_u32(engine::field::repeat_proc, engine::no_action());
        if (is_bar(r.type())) {
            r.set_u32(engine::field::repeat_proc,
                      l.routine_names[i].empty() ? engine::no_action() : action);
        }
        if (r.type() == engine::CheckBoxKruzic) {
            // The link still refers to the designer's store here. A neighbour that is in no slot
            // of this list becomes 0, so a walk along the ring cannot leave the list's own
            // records.
            const std::optional<int> slot = lists::slot_of(r.next());
            const bool inside = slot && size_t(*slot) < l.count;
            r.set_u32(engine::field::next, inside ? l.slot_ref(size_t(*slot)) : 0);
        }
    }
    if (!unusable.empty()) {
        warn("zemokar: warning: " + l.name +
             ": shortcut texts that are no number, their objects get no shortcut:" + unusable);
    }
}

// The one test behind every choice of focus here: the first object of a run, set_focus, a pending
// focus and the search for a replacement.
bool can_take_focus(Record r) {
    return r.has(engine::Aktivan) && !r.has(engine::NeZaKey);
}

// The first object that can take the focus.
Ref first_focusable(const List::Impl& l) {
    for (size_t i = 0; i < l.count; ++i) {
        Record r = l.record(i);
        if (can_take_focus(r)) return r.ref();
    }
    // 0 means no focus, and run() hands it to the engine as it is.
    return 0;
}

// The rectangle the list's objects cover.
Bounds bounds_of(const List::Impl& l) {
    Bounds b;
    for (size_t i = 0; i < l.count; ++i) {
        Record r = l.record(i);
        b.x1 = std::min(b.x1, r.x1());
        b.y1 = std::min(b.y1, r.y1());
        b.x2 = std::max(b.x2, r.x2());
        b.y2 = std::max(b.y2, r.y2());
    }
    // Corners the wrong way round would give pixels_of a negative size, so such a rectangle
    // becomes the single pixel at 0, 0.
    if (b.x1 > b.x2 || b.y1 > b.y2) return {0, 0, 0, 0};
    // Kept within 640 by 480 because pixels_of reads each pixel inside. The far corner is limited
    // first and the near one then pulled to it: objects from x 700 to 720 give x1 = x2 = 639.
    b.x2 = std::min<uint16_t>(b.x2, 639);
    b.y2 = std::min<uint16_t>(b.y2, 479);
    b.x1 = std::min(b.x1, b.x2);
    b.y1 = std::min(b.y1, b.y2);
    return b;
}

namespace {

// The default object of the list running on top made now, the old and the new one redrawn.
void change_default(Ref now) {
    // Read before the change, or the old object would be lost and keep its default look on the
    // screen. 0 stands for no default object, before or after.
    const Ref old = engine::state().default_object;
    engine::set_default_object(now);
    if (old) draw_now(Record(old));
    if (now) draw_now(Record(now));
}

// The caret of the focus edit box put after its first length characters, nothing selected.
void caret_after(uint16_t length) {
    engine::EngineState& s = engine::state();
    s.caret = length;
    s.selection_start = s.selection_end = platform::kNoSelection;
    s.selection_active = 0;
}

// When the focus object of the list running on top can no longer take the focus, the focus
// goes on to the next object in list order that can, as Tab would move it (none if none can).
void give_up_inactive_focus(const List::Impl& l) {
    const Record focus(engine::state().focus_object);
    if (!focus.valid() || can_take_focus(focus)) return;
    const size_t at = engine::ref_offset(focus.ref()) / lists::kSlotBytes;
    // A focus that is not in this list's slots is left alone.
    if (engine::ref_segment(focus.ref()) != l.segment || at >= l.count) return;
    // Begins after the object and wraps round: with 5 objects and the focus in slot 3 the order is
    // 4, 0, 1, 2, 3. The last step meets the object itself, which has already failed the test.
    for (size_t k = 1; k <= l.count; ++k) {
        const Record next = l.record((at + k) % l.count);
        if (can_take_focus(next)) {
            if (engine::focus_change(next.ref())) draw_now(next);
            return;
        }
    }
    engine::focus_change(0);
}

// The focus and default set on a list while a dialog ran over it, now that it runs on top again.
void apply_pending(List::Impl& l) {
    // Tested again because the object may have been made inactive after set_focus accepted it.
    if (l.focus_pending && l.focus && can_take_focus(l.record(*l.focus))) {
        const Record r = l.record(*l.focus);
        if (engine::focus_change(r.ref())) draw_now(r);
    }
    if (l.default_pending) change_default(l.default_object ? l.slot_ref(*l.default_object) : 0);
    // Comes after the focus step, since a caret matters only for the box that has the focus now.
    // Notes for other boxes are dropped.
    for (const auto& [slot, length] : l.caret_pending) {
        if (engine::state().focus_object != l.slot_ref(slot)) continue;
        caret_after(length);
        draw_now(l.record(slot));
    }
    // set_active leaves the focus of a list lower down alone and relies on this call to move it
    // on.
    give_up_inactive_focus(l);
    l.focus_pending = l.default_pending = false;
    l.caret_pending.clear();
}

// The screen's pixels in the rectangle, corners included, row by row; put_pixels puts them back.
std::vector<uint8_t> pixels_of(const Bounds& b) {
    const platform::FrameStore& f = platform::frame();
    std::vector<uint8_t> pixels;
    // Both corners count, so x 10 to 19 is 10 pixels wide.
    pixels.reserve(size_t(b.x2 - b.x1 + 1) * size_t(b.y2 - b.y1 + 1));
    for (int y = b.y1; y <= b.y2; ++y) {
        for (int x = b.x1; x <= b.x2; ++x) pixels.push_back(f.get(x, y));
    }
    return pixels;
}
void put_pixels(const Bounds& b, const std::vector<uint8_t>& pixels) {
    const int width = b.x2 - b.x1 + 1;
    for (int y = b.y1; y <= b.y2; ++y) {
        const size_t row = size_t(y - b.y1) * size_t(width);
        // Stops where the kept pixels run out, so a short or empty vector is not read past its
        // end.
        if (row + size_t(width) > pixels.size()) return;
        platform::frame().write_row(b.x1, y, pixels.data() + row, width);
    }
}

void warn_unbound(List::Impl& l, const std::vector<std::string>& names) {
    // warned stays set, so running the list again does not repeat the line.
    if (l.warned || names.empty()) return;
    l.warned = true;
    std::string line = "zemokar: warning: " + l.name + ": routines bound to nothing, their " +
                       "objects do nothing:";
    for (const std::string& n : names) line += " " + n;
    warn(line);
}

}  // namespace

List::List(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here because destroying or replacing the unique_ptr needs the complete Impl. A List
// moved from holds null, which name() tests for itself, while methods that enter the screen pass
// impl_ to live() first.
List::List(List&&) noexcept = default;
List& List::operator=(List&&) noexcept = default;
List::~List() = default;

// The reference points into the list's own data, so it must not be kept longer than the list.
const std::string& List::name() const {
    if (!impl_) throw Error("zemokar: this List was moved from, so it holds no list");
    return impl_->name;
}

// Binding a name again replaces its code. The checks come before the map is touched, so a refused
// call keeps the earlier binding.
void List::bind(std::string_view routine, std::function<Action()> code) {
    const Entered entered(live(impl_).screen);
    Impl& l = *impl_;
    if (routine.empty() || std::find(l.routine_names.begin(), l.routine_names.end(), routine) ==
                               l.routine_names.end()) {
        throw Error("list " + quoted(l.name) + ": no object has the routine " + quoted(routine));
    }
    if (!code)
        throw Error("list " + quoted(l.name) + ": routine " + quoted(routine) +
                    " bound to an empty function");
    l.bound.insert_or_assign(std::string(routine), std::move(code));
}

std::vector<std::string> List::unbound() const {
    const Entered entered(live(impl_).screen);
    std::vector<std::string> names;
    for (const std::string& r : impl_->routine_names) {
        // An empty name belongs to an object without a routine. The count over names keeps a
        // routine shared by several objects from being listed twice; the order is that of the
        // slots.
        if (r.empty() || impl_->bound.count(r) || std::count(names.begin(), names.end(), r))
            continue;
        names.push_back(r);
    }
    return names;
}

// Blocks until the list ends. The engine has one current state, so a run over another list copies
// that list's state, starts with a fresh one and restores it through leave, whether run_dialog
// returns or throws.
Ending List::run() {
    const Entered entered(live(impl_).screen);
    Impl& l = *impl_;
    Global& gl = g();
    require_screen("running list " + quoted(l.name));
    if (l.running) throw Error("list " + quoted(l.name) + " is running already");
    if (l.is_open) throw Error("list " + quoted(l.name) + " is open; close() it before run()");
    Screen::Impl& screen = *gl.screen;
    if (!screen.fiber.inside() && screen.fiber.alive()) {
        throw Error("list " + quoted(l.name) +
                    ": run() from the program while lists are open on the screen; run it from "
                    "a routine or change call of one of them, or close them first");
    }
    if (!screen.fiber.inside() && screen.embedded) {
        throw Error("list " + quoted(l.name) +
                    ": run() from the program on an embedded screen would block the program's "
                    "loop; open() it, or run it from a routine or change call of an open list");
    }
    // While the window is closing no further list is put up. The checks above come first, so wrong
    // use throws even then.
    if (gl.closing) return {true, kWindowClosed};
    warn_unbound(l, unbound());

    const bool nested = !gl.running.empty();
    const engine::EngineState outer = engine::state();
    const Bounds b = nested ? bounds_of(l) : Bounds{};
    if (nested) {
        // Takes the distance between the corners, not the pixel count: x 10 to 19 gives 9 here,
        // where pixels_of reads 10.
        engine::push_engine_context(b.x1, b.y1, uint16_t(b.x2 - b.x1), uint16_t(b.y2 - b.y1));
    }
    engine::EngineState fresh;
    // The staging buffer is the one thing carried over; the rest starts from the defaults of
    // EngineState.
    fresh.staging_buffer = outer.staging_buffer;
    engine::state() = fresh;
    // The object set_focus chose, unless it was made inactive since.
    const bool chosen = l.focus && can_take_focus(l.record(*l.focus));
    engine::set_focus_object(chosen ? l.slot_ref(*l.focus) : first_focusable(l));
    engine::set_default_object(l.default_object ? l.slot_ref(*l.default_object) : 0);

    // Must come before pixels_of reads the screen, so that the pointer is not among the pixels put
    // back later.
    platform::hide_pointer();
    // What a list run over another covers, given back when it ends: the engine's ending fills
    // the rectangle and draws only the list under it, which would lose a list further down.
    const std::vector<uint8_t> under = nested ? pixels_of(b) : std::vector<uint8_t>{};
    if (!nested) platform::clear_screen(platform::colour_scheme().face);
    engine::draw_list(l.list_ref());
    platform::show_pointer();

    l.running = true;
    // This run has just started from l.focus and l.default_object themselves, so notes left from
    // before would be stale.
    l.focus_pending = l.default_pending = false;
    l.caret_pending.clear();
    // Without this, a run that the engine ends by itself would return the ending of an earlier
    // run.
    l.ending_set = false;
    gl.running.push_back(&l);
    // The order matters: the list leaves gl.running first, because apply_pending works on the new
    // last entry, and the outer state is back before the list beneath is drawn or its focus moved.
    const auto leave = [&] {
        gl.running.pop_back();
        l.running = false;
        if (nested) {
            engine::pop_engine_context();
            engine::state() = outer;
            // The pixels back, then the list under drawn again for its changes meanwhile.
            platform::hide_pointer();
            put_pixels(b, under);
            engine::draw_list(outer.current_list);
            platform::show_pointer();
            apply_pending(*gl.running.back());
        } else {
            gl.shown = &l;
        }
    };
    bool cancelled = false;
    try {
        cancelled = engine::run_dialog(l.list_ref());
    } catch (const WindowClosed&) {
        leave();
        // Hands the closing down the stack: when a routine of the list beneath returns, dispatch
        // sees the flag and ends that list too.
        if (nested) gl.closing = true;
        return {true, kWindowClosed};
    } catch (const platform::headless::EndOfScript&) {
        leave();
        throw Error("list " + quoted(l.name) +
                    ": the headless script ran out of input while it ran");
    } catch (...) {
        leave();
        throw;
    }
    leave();
    // The closing has reached the bottom of the stack. Left set, the flag would make the next
    // run() return at once.
    if (!nested) gl.closing = false;
    // A routine's ending carries its result. With none set, the engine ended the dialog by itself
    // and the result is 0.
    if (l.ending_set) return l.ending;
    return {cancelled, 0};
}

// Draws the list without handling input. It is refused while a list runs, because clearing the
// screen would wipe out what that list shows.
void List::show() {
    const Entered entered(live(impl_).screen);
    Impl& l = *impl_;
    Global& gl = g();
    require_screen("showing list " + quoted(l.name));
    if (!gl.running.empty()) {
        throw Error("list " + quoted(l.name) + ": show() while list " +
                    quoted(gl.running.back()->name) + " runs; run() it over that one instead");
    }
    platform::hide_pointer();
    platform::clear_screen(platform::colour_scheme().face);
    engine::draw_list(l.list_ref());
    platform::show_pointer();
    gl.shown = &l;
}

void List::set_focus(std::string_view object) {
    const Entered entered(live(impl_).screen);
    Impl& l = *impl_;
    const size_t slot = l.find(object);
    const Record r = l.record(slot);
    if (!can_take_focus(r)) {
        throw Error("list " + quoted(l.name) + ": object " + quoted(object) +
                    (r.has(engine::Aktivan) ? " is NeZaKey, so the keys give it no focus"
                                            : " is not active, so it cannot take the focus"));
    }
    l.focus = slot;
    // A list that is not running but has a saved engine state gets the choice in that state as
    // well as in l.focus.
    if (!l.running && l.has_saved) l.saved.focus_object = l.slot_ref(slot);
    // Only the list on top may change the engine's current focus; a running list lower down would
    // disturb the one above it, so its wish is noted.
    if (l.running && g().running.back() == &l) {
        if (engine::focus_change(l.slot_ref(slot))) draw_now(l.record(slot));
    } else if (l.running) {
        l.focus_pending = true;
    }
}

void List::set_default(std::string_view object) {
    const Entered entered(live(impl_).screen);
    Impl& l = *impl_;
    std::optional<size_t> slot;
    // An empty name leaves slot unset, which clears the default object: its ref is then 0.
    if (!object.empty()) slot = l.find(object);
    l.default_object = slot;
    if (!l.running && l.has_saved) l.saved.default_object = slot ? l.slot_ref(*slot) : 0;
    if (l.running && g().running.back() == &l) {
        change_default(slot ? l.slot_ref(*slot) : 0);
    } else if (l.running) {
        l.default_pending = true;
    }
}

std::string List::text(std::string_view object) const {
    const Entered entered(live(impl_).screen);
    Record r = impl_->typed(object, {engine::EditBox}, "text()", "an EditBox");
    std::span<uint8_t> buffer = r.edit_buffer();
    // The buffer has a fixed length padded with spaces, so trailing spaces are taken for padding.
    // A text set with spaces at its end comes back without them, and a blank box gives an empty
    // string.
    size_t end = buffer.size();
    while (end > 0 && buffer[end - 1] == ' ') --end;
    return utf8_of(buffer.first(end));
}

void List::set_text(std::string_view object, std::string_view utf8) {
    const Entered entered(live(impl_).screen);
    Impl& l = *impl_;
    Record r = l.typed(object, {engine::EditBox}, "set_text()", "an EditBox");
    std::span<uint8_t> buffer = r.edit_buffer();
    const FontText font = font_text_of(utf8);
    if (!font.fault.empty())
        throw Error("list " + quoted(l.name) + ": edit box " + quoted(object) + ": " + font.fault);
    // A view into font, which has to live as long as text is used. Sizes from here on count font
    // codes and not the bytes of the UTF-8 text.
    const std::string_view text = font.codes;
    if (text.size() > buffer.size()) {
        throw Error("list " + quoted(l.name) + ": edit box " + quoted(object) + " holds " +
                    std::to_string(buffer.size()) + " characters, the text has " +
                    std::to_string(text.size()));
    }
    // The checks are done, so a refused text leaves the box as it was. Filling first removes the
    // tail of a longer old text: AB over HELLO leaves AB and spaces, not ABLLO.
    std::fill(buffer.begin(), buffer.end(), uint8_t(' '));
    std::copy(text.begin(), text.end(), buffer.begin());
    // A box still scrolled for a longer text could show nothing of a shorter one.
    r.set_scroll(0);
    // The engine's caret belongs to the list on top. For a list beneath, the length is kept by
    // slot, and a later set_text on the same box replaces it.
    if (l.running && g().running.back() != &l) {
        l.caret_pending[l.find(object)] = uint16_t(text.size());
    } else if (l.running && engine::state().focus_object == r.ref()) {
        caret_after(uint16_t(text.size()));
    }
    l.redraw(r);
    notice_changes();
}

bool List::checked(std::string_view object) const {
    const Entered entered(live(impl_).screen);
    return impl_
               ->typed(object, {engine::CheckBoxKruzic, engine::CheckBoxKvadratic}, "checked()",
                       "a check box")
               .state() != 0;
}

void List::set_checked(std::string_view object, bool ticked) {
    const Entered entered(live(impl_).screen);
    Impl& l = *impl_;
    Record r = l.typed(object, {engine::CheckBoxKruzic, engine::CheckBoxKvadratic}, "set_checked()",
                       "a check box");
    r.set_state(ticked ? 1 : 0);
    l.redraw(r);
    // Unticking touches no other box, so a ring can end up with none ticked.
    if (!ticked || r.type() != engine::CheckBoxKruzic) return notice_changes();
    // The rest of the ring, followed at most once round the list.
    Ref member = r.next();
    // A closed ring ends the walk back at r and an open chain ends it at 0. The step limit is for
    // links that loop without passing r again.
    for (size_t steps = 0; steps < l.count && member != 0 && member != r.ref(); ++steps) {
        Record other(member);
        if (!other.valid() || other.type() != engine::CheckBoxKruzic) break;
        other.set_state(0);
        l.redraw(other);
        member = other.next();
    }
    notice_changes();
}

void List::ring(std::initializer_list<std::string_view> objects) {
    ring(std::span<const std::string_view>(objects.begin(), objects.size()));
}

void List::ring(std::span<const std::string_view> objects) {
    const Entered entered(live(impl_).screen);
    Impl& l = *impl_;
    if (objects.size() < 2) {
        throw Error("list " + quoted(l.name) + ": a ring needs two round boxes at least");
    }
    // All names are checked before a link is written, so an error leaves the existing rings as
    // they were.
    std::vector<Record> boxes;
    for (std::string_view object : objects) {
        Record r = l.typed(object, {engine::CheckBoxKruzic}, "ring()", "a CheckBoxKruzic");
        for (const Record& b : boxes) {
            if (b.ref() == r.ref()) {
                throw Error("list " + quoted(l.name) + ": ring(): " + quoted(object) +
                            " is named twice");
            }
        }
        boxes.push_back(r);
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        // With three boxes 0 links to 1, 1 to 2, and (2 + 1) % 3 = 0 closes the ring. set_checked
        // follows these links.
        boxes[i].set_u32(engine::field::next, boxes[(i + 1) % boxes.size()].ref());
    }
}

void List::set_rows(std::string_view object, const std::vector<std::string>& rows) {
    const Entered entered(live(impl_).screen);
    Impl& l = *impl_;
    Record r = l.typed(object, {engine::ListBox}, "set_rows()", "a ListBox");
    // The rows are built and checked in full before the record or the old rows change, so a
    // refused row leaves the list box as it was. Rows Ab and C become A, b, 0, C, 0, 0xFF: six
    // bytes.
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < rows.size(); ++i) {
        // A zero ends a row and 0xFF the rows: the codec refuses both.
        const FontText row = font_text_of(rows[i]);
        if (!row.fault.empty()) {
            throw Error("list " + quoted(l.name) + ": list box " + quoted(object) + ": row " +
                        std::to_string(i) + ": " + row.fault);
        }
        bytes.insert(bytes.end(), row.codes.begin(), row.codes.end());
        bytes.push_back(0);
        // The count is limited as well as the bytes: index 65534 is the last accepted, so the
        // total of at most 65535 fits its 16-bit field.
        if (bytes.size() > kMaxRowBytes || i >= 0xFFFF) {
            throw Error("list " + quoted(l.name) + ": list box " + quoted(object) +
                        ": the rows take more than " + std::to_string(kMaxRowBytes) + " bytes");
        }
    }
    bytes.push_back(0xFF);
    const size_t slot = l.find(object);
    // Rows segments are numbered by slot, so replacing the rows of one list box leaves those of
    // another where they are.
    const uint16_t segment = uint16_t(l.segment + 2 + slot);
    std::vector<uint8_t>& kept = l.rows[slot];
    // The engine may hold the old rows while a routine replaces them: they live until no list
    // runs.
    if (g().running.empty()) {
        l.retired_rows.clear();
    } else if (!kept.empty()) {
        // Moving a vector keeps its bytes at the same address, so a view of the old rows stays
        // readable.
        l.retired_rows.push_back(std::move(kept));
    }
    kept = std::move(bytes);
    // Has to follow the assignment to kept, whose bytes now lie at a new address, and come before
    // anything resolves the ref, as the redraw may.
    engine::register_arena(segment, kept);
    r.set_u32(engine::field::list, engine::make_ref(segment, 0));
    const uint16_t total = uint16_t(rows.size());
    r.set_u16(engine::field::total_rows, total);
    // The current row stays if it still exists, otherwise the last row is taken, and 0 when there
    // are no rows.
    uint16_t current = std::min<uint16_t>(r.current_row(), total == 0 ? 0 : uint16_t(total - 1));
    r.set_current_row(current);
    // Brings the current row into view. With current 9, first 2 and 4 visible, 9 >= 6 makes first
    // 9 - 4 + 1 = 6, so rows 6 to 9 show. Counting at least one visible row keeps first from
    // passing current.
    uint16_t first = std::min(r.first_row(), current);
    const uint16_t visible = std::max<uint16_t>(r.visible_rows(), 1);
    if (current >= first + visible) first = uint16_t(current - visible + 1);
    r.set_first_row(first);
    l.redraw(r);
    notice_changes();
}

std::vector<std::string> List::rows(std::string_view object) const {
    const Entered entered(live(impl_).screen);
    Record r = impl_->typed(object, {engine::ListBox}, "rows()", "a ListBox");
    std::vector<std::string> out;
    std::span<const uint8_t> bytes = engine::resolve(r.list());
    std::string row;
    // Ends at total_rows too, and bytes not closed by a zero are not returned as a row.
    for (size_t i = 0; i < bytes.size() && out.size() < r.total_rows(); ++i) {
        // 0xFF ends the rows only where a new row would begin.
        if (bytes[i] == 0xFF && row.empty()) break;
        if (bytes[i] == 0) {
            out.push_back(utf8_of(row));
            row.clear();
        } else {
            row.push_back(char(bytes[i]));
        }
    }
    return out;
}

std::size_t List::row(std::string_view object) const {
    const Entered entered(live(impl_).screen);
    return impl_->typed(object, {engine::ListBox}, "row()", "a ListBox").current_row();
}

void List::set_row(std::string_view object, std::size_t row) {
    const Entered entered(live(impl_).screen);
    Impl& l = *impl_;
    Record r = l.typed(object, {engine::ListBox}, "set_row()", "a ListBox");
    // An empty list box refuses every row, 0 included. Passing this test also means that row fits
    // the 16-bit fields below.
    if (row >= r.total_rows()) {
        throw Error("list " + quoted(l.name) + ": list box " + quoted(object) + " has " +
                    std::to_string(r.total_rows()) + " rows, so there is no row " +
                    std::to_string(row));
    }
    r.set_current_row(uint16_t(row));
    const uint16_t visible = std::max<uint16_t>(r.visible_rows(), 1);
    if (row < r.first_row()) r.set_first_row(uint16_t(row));
    // Scrolls just far enough: row 9 with 4 visible makes 6 the first row. A row above the view
    // was handled by the line before and now is the first row, so this leaves it alone.
    if (row >= size_t(r.first_row()) + visible) r.set_first_row(uint16_t(row - visible + 1));
    l.redraw(r);
    notice_changes();
}

ScrollValues List::scroll(std::string_view object) const {
    const Entered entered(live(impl_).screen);
    Record r = impl_->typed(object, {engine::HorizontalScrollBar, engine::VerticalScrollBar},
                            "scroll()", "a scroll bar");
    return {r.position(), r.range(), r.visible()};
}

void List::set_scroll_position(std::string_view object, int position) {
    const Entered entered(live(impl_).screen);
    Impl& l = *impl_;
    Record r = l.typed(object, {engine::HorizontalScrollBar, engine::VerticalScrollBar},
                       "set_scroll_position()", "a scroll bar");
    // The range itself is a valid position: a range of 50 allows 0 to 50.
    if (position < 0 || position > r.range()) {
        throw Error("list " + quoted(l.name) + ": scroll bar " + quoted(object) + ": position " +
                    std::to_string(position) + " is outside 0 to its range " +
                    std::to_string(r.range()));
    }
    r.set_position(uint16_t(position));
    l.redraw(r);
    notice_changes();
}

void List::set_scroll_range(std::string_view object, int range, int visible) {
    const Entered entered(live(impl_).screen);
    Impl& l = *impl_;
    Record r = l.typed(object, {engine::HorizontalScrollBar, engine::VerticalScrollBar},
                       "set_scroll_range()", "a scroll bar");
    // Tested as int, before the casts to 16 bits could turn 65536 into 0.
    if (range < 0 || range > 0xFFFF || visible < 0 || visible > 0xFFFF) {
        throw Error("list " + quoted(l.name) + ": scroll bar " + quoted(object) +
                    ": range and visible must be 0 to 65535");
    }
    r.set_u16(engine::field::range, uint16_t(range));
    r.set_u16(engine::field::visible, uint16_t(visible));
    // Keeps the rule of set_scroll_position, that the position is at most the range: at position
    // 80 a new range of 50 moves it to 50.
    if (r.position() > range) r.set_position(uint16_t(range));
    l.redraw(r);
    notice_changes();
}

namespace {
// Where the caption starts in a record of the given type. set_caption uses the answer without
// testing it, so a type added to its list of allowed types needs a case here too.
std::optional<size_t> caption_offset(uint16_t type) {
    switch (type) {
        case engine::NormalButton:
            return engine::field::button_text;
        case engine::PanelBox:
            return engine::field::panel_text;
        case engine::CheckBoxKruzic:
            return engine::field::round_text;
        case engine::CheckBoxKvadratic:
            return engine::field::square_text;
        default:
            return std::nullopt;
    }
}
}  // namespace

std::string List::caption(std::string_view object) const {
    const Entered entered(live(impl_).screen);
    Record r = impl_->typed(
        object,
        {engine::NormalButton, engine::PanelBox, engine::CheckBoxKruzic, engine::CheckBoxKvadratic},
        "caption()", "a NormalButton, a PanelBox or a check box");
    return utf8_of(r.caption());
}

void List::set_caption(std::string_view object, std::string_view utf8) {
    const Entered entered(live(impl_).screen);
    Impl& l = *impl_;
    Record r = l.typed(
        object,
        {engine::NormalButton, engine::PanelBox, engine::CheckBoxKruzic, engine::CheckBoxKvadratic},
        "set_caption()", "a NormalButton, a PanelBox or a check box");
    const size_t offset = *caption_offset(r.type());
    // One byte is held back so that a zero always follows the caption: a record of 40 bytes with
    // its text at 30 has room for 9 characters. A record that ends at or before the offset has
    // room for none.
    const size_t room = r.size() > offset ? r.size() - offset - 1 : 0;
    const FontText font = font_text_of(utf8);
    if (!font.fault.empty())
        throw Error("list " + quoted(l.name) + ": object " + quoted(object) + ": " + font.fault);
    const std::string_view caption = font.codes;
    if (caption.size() > room) {
        throw Error("list " + quoted(l.name) + ": object " + quoted(object) +
                    " holds a caption of " + std::to_string(room) + " characters, the text has " +
                    std::to_string(caption.size()));
    }
    // Clears to the end of the record, so nothing of a longer old caption stays behind the new
    // one.
    for (size_t i = offset; i < r.size(); ++i) r.set_u8(i, 0);
    for (size_t i = 0; i < caption.size(); ++i) r.set_u8(offset + i, uint8_t(caption[i]));
    l.redraw(r);
}

bool List::active(std::string_view object) const {
    const Entered entered(live(impl_).screen);
    const size_t slot = impl_->find(object);
    return impl_->record(slot).has(engine::Aktivan);
}

void List::set_active(std::string_view object, bool active) {
    const Entered entered(live(impl_).screen);
    Impl& l = *impl_;
    Record r = l.record(l.find(object));
    r.set_flag(engine::Aktivan, active);
    l.redraw(r);
    // The object may have held the focus. On top, the focus moves on at once; a list lower down
    // keeps it until apply_pending runs. Making the object active again does not bring the focus
    // back.
    if (!active && l.running && g().running.back() == &l) give_up_inactive_focus(l);
}

}  // namespace zemokar
