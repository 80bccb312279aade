// Fuzz target: a fixed dialog holding one object of each interactive type, run on a headless
// script made from the input (pointer moves, button changes, key bytes, waits) until an action
// ends it or the script runs out; then the objects must still keep the limits they started in.
//
// Input: one set-up byte (bits 0-4 the focus entry, 0 for none; bits 5-6 the default object;
// bit 7 insert mode), then script steps of one opcode byte and its operands.
#include <array>
#include <span>
#include <vector>

#include "engine/builders.h"
#include "engine/dialog.h"
#include "engine/pictures.h"
#include "engine/record.h"
#include "engine/refs.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz_targets {

namespace {

using namespace engine;
using platform::headless::HeadlessHost;

constexpr uint16_t kButton = CrniOkvir | Aktivan | Postoji | OneClick;
constexpr uint16_t kPress = CrniOkvir | Aktivan | Postoji;
constexpr uint16_t kObject = CrniOkvir | Aktivan | Postoji;
constexpr uint16_t kCheck = Aktivan | Postoji;
constexpr uint16_t kLabel = Aktivan | Postoji | NeZaKey;
// Bounds one run: input bytes left after 2000 steps are never read, so a long input cannot make
// the script grow without end.
constexpr size_t kMaxSteps = 2000;
constexpr uint16_t kEditLength = 12;
constexpr uint16_t kRows = 12, kVisibleRows = 5;

// The cast to uint8_t comes before the OR so that a negative char cannot sign-extend into the
// modifier bits.
constexpr uint16_t alt(char c) {
    return uint16_t(platform::kModAlt | uint8_t(c));
}

// Which ending action ran, if any; set when it runs.
enum class Ending { None, Accepted, Cancelled };
// The actions receive only a Record, so the result has to live outside them. It outlasts one
// input, so each run must set it back to None before the dialog starts.
Ending g_ending = Ending::None;

ActionResult on_accept(Record) {
    FUZZ_CHECK(g_ending == Ending::None);
    g_ending = Ending::Accepted;
    return ActionResult::EndAccepted;
}
ActionResult on_cancel(Record) {
    FUZZ_CHECK(g_ending == Ending::None);
    g_ending = Ending::Cancelled;
    return ActionResult::EndCancelled;
}
// Every other action and notification: nothing may run once an ending action has.
ActionResult on_other(Record) {
    FUZZ_CHECK(g_ending == Ending::None);
    return ActionResult::Continue;
}

// The refs point into the arena given to build_dialog, so that arena must outlive this struct. A
// ref of 0 means no object.
struct Dialog {
    Ref list = 0;
    std::vector<Ref> entries;
    Ref ok = 0, cancel = 0, press = 0, edit = 0, rows = 0, list_box = 0, vertical = 0,
        horizontal = 0, square = 0;
    std::array<Ref, 3> ring{};
    std::vector<uint8_t> row_image;
};

Dialog build_dialog(Arena& arena) {
    const Ref accept = register_action(&on_accept);
    const Ref cancel = register_action(&on_cancel);
    const Ref other = register_action(&on_other);
    Dialog d;
    d.row_image = make_row_texts({"zero", "one", "two", "three", "four", "five", "six", "seven",
                                  "eight", "nine", "ten", "eleven"});
    // The row texts go into the arena first because the list box below needs their reference. They
    // bypass the add lambda, since they are data and must not become a dialog entry.
    d.rows = arena.add(d.row_image);
    // The order of these calls fixes each object's index in entries. The set-up byte and
    // move_to_object both choose by that index, so adding or moving an object changes what
    // existing inputs do.
    auto add = [&](const std::vector<uint8_t>& image) {
        const Ref ref = arena.add(image);
        d.entries.push_back(ref);
        return ref;
    };
    d.ok = add(make_normal_button({{40, 400, 120, 420}, kButton, accept, alt('o')}, 0, "&Ok"));
    d.cancel = add(make_normal_button({{140, 400, 220, 420}, kButton, cancel, platform::key::Esc},
                                      0, "Cancel"));
    d.press =
        add(make_normal_button({{240, 400, 320, 420}, kPress, other, alt('m')}, other, "&More"));
    add(make_normal_button({{340, 400, 420, 420}, kButton | NeZaKey, other}, 0, "Apply"));
    add(make_sprite_button({{440, 400, 470, 430}, kPress, other}, other, named_picture(0)));
    add(make_bitmap_button({{480, 400, 510, 430}, kButton | ZaUdubiti, other}, 0,
                           named_picture(1)));
    add(make_normal_button({{540, 400, 600, 420}, Postoji | OneClick, other}, 0, "Off"));
    d.edit =
        add(make_edit_box({{40, 40, 200, 51}, kObject, other, alt('e')}, 2, kEditLength, "123"));
    // The bottom edge allows 8 for each visible row plus 3: 70 + 3 + 8 * 5 = 113.
    d.list_box =
        add(make_list_box({{40, 70, 200, uint16_t(70 + 3 + 8 * kVisibleRows)}, kObject, other},
                          d.rows, 0, 0, kRows, kVisibleRows));
    d.vertical = add(
        make_scroll_bar(VerticalScrollBar, {{210, 70, 224, 200}, kObject, other}, other, 20, 5, 0));
    d.horizontal = add(make_scroll_bar(HorizontalScrollBar, {{40, 220, 240, 234}, kObject, other},
                                       other, 50, 10, 3));
    // The boxes start at y 40, 56 and 72 with shortcuts Alt+a, Alt+b and Alt+c. Only the first
    // starts with state 1, which is the single tick that check_dialog expects to find at the end.
    for (size_t i = 0; i < d.ring.size(); ++i) {
        const uint16_t y = uint16_t(40 + 16 * i);
        d.ring[i] = add(make_round_check_box(
            {{300, y, 420, uint16_t(y + 10)}, kCheck, other, alt(char('a' + i))}, i == 0 ? 1 : 0, 0,
            "Round"));
    }
    // Linking needs a second loop, because a box can only name its successor once all three have
    // refs. The modulo closes the ring: 0 to 1, 1 to 2, 2 back to 0.
    for (size_t i = 0; i < d.ring.size(); ++i)
        Record(d.ring[i]).set_u32(field::next, d.ring[(i + 1) % d.ring.size()]);
    d.square =
        add(make_square_check_box({{300, 100, 420, 110}, kCheck, other, alt('x')}, 0, "Square"));
    add(make_array_box({{440, 40, 600, 200}, kLabel, other}, 1));
    add(make_panel_box({{40, 260, 200, 272}, kLabel}, 0, 0, "Label"));
    d.list = arena.add_list(std::span<const Ref>(d.entries));
    return d;
}

// A point in or just around entry index's rectangle, placed by two bytes.
void move_to_object(HeadlessHost& host, const Dialog& d, Bytes& in) {
    const Record r(d.entries[in.u8() % d.entries.size()]);
    // The added 4 lets the point fall slightly outside. For the Ok button, x runs from 40 to 120,
    // so w is 84: byte 0 gives 38 and byte 255 gives 38 + 83 = 121, one past the right edge.
    const int w = int(r.x2()) - int(r.x1()) + 4, h = int(r.y2()) - int(r.y1()) + 4;
    const int x = int(r.x1()) - 2 + in.u8() * w / 256;
    const int y = int(r.y1()) - 2 + in.u8() * h / 256;
    host.move(x, y);
}

void build_script(HeadlessHost& host, const Dialog& d, Bytes& in) {
    // If the input ends inside a step, the remaining operands read as 0 and the step is still
    // added.
    for (size_t step = 0; step < kMaxSteps && !in.empty(); ++step) {
        switch (in.u8() % 12) {
            case 0:
                host.move(in.u16() % platform::kScreenWidth, in.u16() % platform::kScreenHeight);
                break;
            case 1:
            case 2:
                move_to_object(host, d, in);
                break;
            case 3:
                host.press();
                break;
            case 4:
                host.release();
                break;
            // Bit 7 chooses press or release and bits 0-2 are the button mask, which may be 0 or
            // name several buttons at once.
            case 5: {  // any buttons, pressed or released
                const uint8_t b = in.u8();
                if (b & 0x80) {
                    host.press(uint8_t(b & 7));
                } else {
                    host.release(uint8_t(b & 7));
                }
                break;
            }
            case 6:
                host.raw_byte(in.u8());  // prefixes and breaks included
                break;
            case 7: {
                const uint8_t b = in.u8();
                host.tap(uint8_t(b & 0x7F), (b & 0x80) != 0);
                break;
            }
            // Down and up are separate steps, so a script can leave a key held, repeat its press
            // or release one that was never pressed.
            case 8: {
                const uint8_t b = in.u8();
                host.key_down(uint8_t(b & 0x7F), (b & 0x80) != 0);
                break;
            }
            case 9: {
                const uint8_t b = in.u8();
                host.key_up(uint8_t(b & 0x7F), (b & 0x80) != 0);
                break;
            }
            case 10:
                host.wait(in.u16() % 301);
                break;
            default:
                // A whole click on one object in a single step, with a wait of 0 to 63 between
                // press and release.
                move_to_object(host, d, in);
                host.press().wait(in.u8() % 64).release();
                break;
        }
    }
}

// The limits every object started in, which no input may break.
void check_dialog(const Dialog& d, const std::vector<uint8_t>& start_image,
                  std::span<const uint8_t> arena_now) {
    // Types, rectangles, actions and shortcuts stay; status, state and position fields may
    // change, and those are checked below.
    for (Ref ref : d.entries) {
        const size_t at = ref_offset(ref);
        // The status field is two bytes wide, so both are skipped; every other header byte must
        // equal the copy taken before the run.
        for (size_t i = field::type; i < field::header_bytes; ++i) {
            if (i == field::status || i == field::status + 1) continue;
            FUZZ_CHECK(arena_now[at + i] == start_image[at + i]);
        }
    }
    const size_t rows_at = ref_offset(d.rows);
    for (size_t i = 0; i < d.row_image.size(); ++i)
        FUZZ_CHECK(arena_now[rows_at + i] == d.row_image[i]);

    int ticked = 0;
    for (size_t i = 0; i < d.ring.size(); ++i) {
        const Record box(d.ring[i]);
        FUZZ_CHECK(box.state() <= 1);
        FUZZ_CHECK(box.next() == d.ring[(i + 1) % d.ring.size()]);
        ticked += box.state();
    }
    // Each state is at most 1, so the sum counts the ticked boxes: input may move the tick round
    // the ring but not remove it or add a second.
    FUZZ_CHECK(ticked == 1);
    FUZZ_CHECK(Record(d.square).state() <= 1);

    for (Ref bar : {d.vertical, d.horizontal}) {
        const Record r(bar);
        FUZZ_CHECK(r.position() <= r.range() - r.visible());
    }

    const Record list_box(d.list_box);
    // Rows count from 0. With 12 rows and 5 visible, first row 7 allows current rows 7 to 11.
    FUZZ_CHECK(list_box.current_row() < kRows);
    FUZZ_CHECK(list_box.first_row() <= list_box.current_row());
    FUZZ_CHECK(list_box.current_row() < list_box.first_row() + kVisibleRows);

    const Record edit(d.edit);
    FUZZ_CHECK(edit.length() == kEditLength);
    for (uint8_t c : edit.edit_buffer()) FUZZ_CHECK(c >= 0x20 && c <= 0xC7);
    // The byte just after the 12 characters must still be 0, which catches a write one past the
    // buffer.
    FUZZ_CHECK(edit.u8(field::edit_buffer + kEditLength) == 0);
    // The caret is shared engine state, so it is only held to this box's length while this box has
    // the focus.
    if (state().focus_object == d.edit) FUZZ_CHECK(state().caret <= kEditLength);
    // This must hold even when EndOfScript was thrown out of the middle of the dialog.
    FUZZ_CHECK(engine_context_depth() == 0);
}

}  // namespace

int dialog_input_one_input(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    const uint8_t setup = in.u8();

    // Constructed before anything touches the platform or engine, because its constructor resets
    // both; the set-up calls after it would otherwise be undone.
    HostRun run;
    platform::mouse_init();
    platform::keyboard_install();
    g_ending = Ending::None;

    Arena arena(kSegmentTest + 0x40, 4096);
    const Dialog d = build_dialog(arena);
    // A copy, not a view: arena.bytes() shows the live records, and check_dialog needs their
    // contents from before focus, drawing and input.
    const std::vector<uint8_t> start_image(arena.bytes().begin(), arena.bytes().end());

    const size_t focus = setup & 0x1F;
    // The focus number counts from 1. There are 17 entries, so 0 and 18 to 31 all mean no focus.
    // For example, set-up byte 0xA3 focuses entry 3, the More button, selects no default object
    // and turns insert mode on.
    set_focus_object(focus != 0 && focus <= d.entries.size() ? d.entries[focus - 1] : 0);
    const std::array<Ref, 4> defaults = {d.ok, 0, d.cancel, d.press};
    set_default_object(defaults[(setup >> 5) & 3]);
    state().insert_mode = (setup & 0x80) != 0;

    // The whole script is queued before run_dialog starts, since nothing feeds the host once the
    // dialog is running.
    build_script(run.host(), d, in);
    draw_window(20, 20, 600, 440, platform::colour_scheme().face);
    draw_list(d.list);

    Ending outcome = Ending::None;
    try {
        // A nonzero result means cancelled. If the script runs out first, the exception skips the
        // assignment and outcome stays None.
        outcome = run_dialog(d.list) ? Ending::Cancelled : Ending::Accepted;
    } catch (const platform::headless::EndOfScript&) {
    }
    // The dialog ends exactly when an ending action ran, with that action's result.
    FUZZ_CHECK(outcome == g_ending);
    check_dialog(d, start_image, arena.bytes());
    return 0;
}

}  // namespace fuzz_targets

#ifdef ZEMOKAR_FUZZ_TARGET
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz_targets::dialog_input_one_input(data, size);
}
#endif
