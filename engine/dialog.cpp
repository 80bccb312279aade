// The modal dialog loop: each pass hit-tests the pointer and dispatches a press to the object
// under it, then takes one key and dispatches it; push buttons, check boxes, focus moves,
// shortcuts and the contract with the actions live here.
#include "engine/dialog.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/interaction.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/system.h"
#include "platform/timing.h"

namespace engine {

namespace {

constexpr uint16_t kRepeatStartMs = 205;
constexpr uint16_t kRepeatStepMs = 20;
constexpr uint16_t kRepeatFloorMs = 21;  // below this the delay stays where it is

// A notification: the result is ignored, it never ends the dialog.
void notify(Record record) {
    (void)call_action(record.proc(), record);
}

ActionResult act(Record record) {
    return call_action(record.proc(), record);
}

uint16_t hit_index() {
    const platform::MouseState& m = platform::mouse();
    return find_object_at(m.x, m.y).index;
}

// --- Check boxes ---------------------------------------------------------------------------

// A check box's action, then (unless it ended the dialog) the wait for the button's release.
ActionResult act_then_wait_release(Record box) {
    ActionResult result = act(box);
    if (ends_dialog(result)) return result;
    platform::wait_left_release();
    return ActionResult::Continue;
}

// Whether the reference is an entry of the list (the first `count` entries).
bool listed(const ObjectList& list, size_t count, Ref ref) {
    for (size_t i = 0; i < count; ++i) {
        if (list.entry(i) == ref) return true;
    }
    return false;
}

// Ticks a round box and clears the others of its ring. The ring is followed at most once round
// the current list and only through the list's own records: it is cut where it leads to
// something that is not in the list (a deleted object's record, a box of another list) or is
// not a round box, so a ring that never closes still ends and nothing outside the list is
// cleared or drawn. Each step looks the member up in the list: at most n * n entry reads.
ActionResult tick(Record box) {
    box.set_state(1);
    draw_object(box);
    const ObjectList list(state().current_list);
    const size_t limit = list.count();
    Ref member = box.next();
    for (size_t steps = 0; steps < limit && member != 0 && member != box.ref(); ++steps) {
        if (!listed(list, limit, member)) break;
        Record other(member);
        if (!other.valid() || other.type() != CheckBoxKruzic) break;
        other.set_state(0);
        draw_object(other);
        member = other.next();
    }
    return act_then_wait_release(box);
}

ActionResult toggle(Record box) {
    box.set_state(box.state() == 0 ? 1 : 0);
    draw_object(box);
    return act_then_wait_release(box);
}

// --- Push buttons --------------------------------------------------------------------------

void set_pressed(Record button, bool pressed) {
    button.set_flag(Pritisnut, pressed);
    draw_object(button);
}

// Acts once, on a release over the gesture's object; sinks and rises as the pointer comes and
// goes while the button is held.
ActionResult one_click_button(Record button, uint16_t gesture) {
    platform::MouseState& m = platform::mouse();
    do {
        bool over = hit_index() == gesture;
        m.event_flag = 0;
        if (over && !button.has(Pritisnut)) {
            set_pressed(button, true);
        } else if (!over && button.has(Pritisnut)) {
            set_pressed(button, false);
        }
        platform::wait_mouse_event();
    } while (m.left);
    if (hit_index() != gesture) {
        set_pressed(button, false);
        return ActionResult::Continue;
    }
    if (!button.has(ZaUdubiti)) button.set_flag(Pritisnut, false);
    ActionResult result = act(button);
    if (ends_dialog(result)) return result;
    draw_object(button);
    return ActionResult::Continue;
}

// Repeats its repeat action while held over the gesture's object, the pause shrinking from
// 205 ms by 20 down to 5 ms, and acts on release wherever the pointer is. The calls run on
// deadlines counted from the first one (0, 205, 390, ... 1150, then every 5 ms), so neither the
// actions nor presenting make the schedule drift; an action slower than its pause delays only
// the call after it. Leaving the object and coming back starts the schedule again.
ActionResult press_button(Record button, uint16_t gesture) {
    platform::MouseState& m = platform::mouse();
    uint16_t& delay = state().repeat_delay_ms;
    set_pressed(button, true);
    delay = kRepeatStartMs;
    m.event_flag = 0;
    uint64_t due_us = platform::now_us();
    for (;;) {
        ActionResult result = call_action(button.repeat_proc(), button);
        if (ends_dialog(result)) return result;
        due_us = std::max(due_us + uint64_t(delay) * 1000, platform::now_us());
        platform::delay_until_us(due_us);
        bool over = hit_index() == gesture;
        if (delay >= kRepeatFloorMs) delay = uint16_t(delay - kRepeatStepMs);
        if (over) {
            if (m.left) continue;
            break;
        }
        // Off the object: rise, and wait for the pointer to come back or the button to go up.
        set_pressed(button, false);
        delay = kRepeatStartMs;
        m.event_flag = 0;
        bool back = false;
        // A release during the last pause is already in: no event may follow it.
        while (m.left) {
            platform::wait_mouse_event();
            if (!m.left) break;
            over = hit_index() == gesture;
            delay = kRepeatStartMs;
            m.event_flag = 0;
            set_pressed(button, over);
            if (over) {
                back = true;
                break;
            }
        }
        if (!back) break;
        due_us = platform::now_us();
    }
    ActionResult result = act(button);
    if (ends_dialog(result)) return result;
    set_pressed(button, false);
    return ActionResult::Continue;
}

ActionResult push_button(Record button, uint16_t gesture) {
    if (button.has(NeZaKey)) {
        // The focus stays; an edit box holding it hands over its value before the button acts.
        Record focus(state().focus_object);
        if (focus.valid() && focus.type() == EditBox) notify(focus);
    } else {
        focus_change(button.ref());
    }
    return button.has(OneClick) ? one_click_button(button, gesture) : press_button(button, gesture);
}

// --- The mouse step ------------------------------------------------------------------------

bool array_box_under_pointer() {
    const platform::MouseState& m = platform::mouse();
    Hit hit = find_object_at(m.x, m.y);
    return hit.index != 0 && Record(hit.record).type() == ArrayBox;
}

ActionResult mouse_step() {
    const platform::MouseState& m = platform::mouse();
    Hit hit = find_object_at(m.x, m.y);
    if (hit.index == 0) return ActionResult::Continue;
    Record object(hit.record);
    const uint16_t type = object.type();
    if (type == ArrayBox) return act(object);
    if (!m.left) return ActionResult::Continue;
    switch (type) {
        case NormalButton:
        case SpriteButton:
        case BitmapButton:
            return push_button(object, hit.index);
        case EditBox:
            edit_box_mouse(object);
            return ActionResult::Continue;
        case CheckBoxKruzic:
            focus_change(object.ref());
            return tick(object);
        case CheckBoxKvadratic:
            focus_change(object.ref());
            return toggle(object);
        case HorizontalScrollBar:
        case VerticalScrollBar:
            return scroll_bar_mouse(object);
        case ListBox:
            return list_box_mouse(object);
        default:
            return ActionResult::Continue;
    }
}

// --- Keyboard ------------------------------------------------------------------------------

// Steps through the current list from the focus object, wrapping, to the next entry that is
// active and not NeZaKey. After one full turn without one the focus stays where it was.
void focus_move(bool backwards) {
    ObjectList list(state().current_list);
    const size_t count = list.count();
    if (count == 0) return;
    size_t at = count;  // the focus object's index, count when it is not in the list
    for (size_t i = 0; i < count; ++i) {
        if (list.entry(i) == state().focus_object) {
            at = i;
            break;
        }
    }
    // Not in the list: forwards starts at the first entry, backwards at the last.
    size_t index = at == count ? (backwards ? 0 : count - 1) : at;
    for (size_t tried = 0; tried < count; ++tried) {
        index = backwards ? (index + count - 1) % count : (index + 1) % count;
        Record candidate = list.record(index);
        if (candidate.has(Aktivan) && !candidate.has(NeZaKey)) {
            focus_change(candidate.ref());
            draw_object(candidate);
            return;
        }
    }
}

// The first existing, active entry whose shortcut word equals the key: focus, redraw, act.
ActionResult shortcut_search(uint16_t key) {
    if ((key & 0xFF) == 0) return ActionResult::Continue;
    ObjectList list(state().current_list);
    const size_t count = list.count();
    for (size_t i = 0; i < count; ++i) {
        Record object = list.record(i);
        if (object.shortcut() != key || !object.has(Postoji) || !object.has(Aktivan)) continue;
        focus_change(object.ref());
        draw_object(object);
        switch (object.type()) {
            case CheckBoxKruzic:
                return tick(object);
            case CheckBoxKvadratic:
                return toggle(object);
            default:
                return act(object);
        }
    }
    return ActionResult::Continue;
}

ActionResult act_default() {
    Record default_object(state().default_object);
    if (!default_object.valid()) return ActionResult::Continue;
    return act(default_object);
}

bool moves_focus_vertically(uint16_t type) {
    return type == NormalButton || type == PanelBox || type == EditBox || type == CheckBoxKruzic ||
           type == CheckBoxKvadratic;
}

bool moves_focus_horizontally(uint16_t type) {
    return type == NormalButton || type == PanelBox || type == CheckBoxKruzic ||
           type == CheckBoxKvadratic || type == ListBox;
}

ActionResult dispatch_key(uint16_t key) {
    if (state().key_filter && state().key_filter(key)) return ActionResult::EndCancelled;
    const uint8_t code = uint8_t(key & 0xFF);
    // No focus object (or one that resolves to nothing) counts as an object of no listed type.
    Record focus(state().focus_object);
    const uint16_t type = focus.valid() ? focus.type() : 0;

    if (key & platform::kModAlt) return shortcut_search(key);
    if (code == platform::key::Tab) {
        focus_move((key & platform::kModShift) != 0);
        return ActionResult::Continue;
    }
    if (code == platform::key::Enter) {
        if (type == NormalButton) return act(focus);
        if (type == EditBox) notify(focus);
        return act_default();
    }
    if (code == platform::key::Up || code == platform::key::Down) {
        const bool up = code == platform::key::Up;
        if (moves_focus_vertically(type)) {
            focus_move(up);
        } else if (type == VerticalScrollBar) {
            return up ? scroll_bar_page_back(focus) : scroll_bar_page_forward(focus);
        } else if (type == ListBox) {
            return up ? list_box_row_up(focus) : list_box_row_down(focus);
        }
        return ActionResult::Continue;
    }
    if (type == EditBox) {
        edit_box_key(key);
        return ActionResult::Continue;
    }
    if (code == platform::key::Left || code == platform::key::Right) {
        const bool left = code == platform::key::Left;
        if (moves_focus_horizontally(type)) {
            focus_move(left);
        } else if (type == HorizontalScrollBar) {
            return left ? scroll_bar_page_back(focus) : scroll_bar_page_forward(focus);
        }
        return ActionResult::Continue;
    }
    if (code == platform::key::Space) {
        if (type == CheckBoxKruzic) return tick(focus);
        if (type == CheckBoxKvadratic) return toggle(focus);
        if (focus.valid()) return act(focus);
        return ActionResult::Continue;
    }
    if (code != 0) return shortcut_search(key);
    return ActionResult::Continue;
}

}  // namespace

bool focus_change(Ref record) {
    EngineState& s = state();
    if (s.focus_object == record) return false;
    const Ref previous_ref = s.focus_object;
    s.focus_object = record;
    Record now(record);
    if (now.valid() && now.type() == EditBox) {
        // Select the whole text, the caret at its end.
        s.caret = edit_text_end(now);
        s.selection_anchor = 0;
        s.selection_moving_end = s.caret;
        recompute_selection();
    }
    Record previous(previous_ref);
    if (previous.valid()) {
        if (previous.type() == EditBox) notify(previous);
        draw_object(previous);
    }
    Record default_object(s.default_object);
    if (default_object.valid()) draw_object(default_object);
    return true;
}

bool run_dialog(Ref list) {
    state().current_list = list;
    platform::clear_key_queue();
    for (;;) {
        ActionResult result = mouse_step();
        if (ends_dialog(result)) return result == ActionResult::EndCancelled;
        const uint16_t key = platform::get_key();
        if (key == 0) {
            // Nothing queued: sleep in the host until input arrives. Only an ArrayBox under the
            // pointer needs passes by time, for its action.
            platform::wait_for_input(array_box_under_pointer() ? kIdleWaitMs
                                                               : platform::kWaitForever);
            continue;
        }
        result = dispatch_key(key);
        if (ends_dialog(result)) return result == ActionResult::EndCancelled;
    }
}

}  // namespace engine
