// Edit box interaction: caret movement, typing in overwrite or insert mode, deleting (a word at
// a time with Ctrl+Backspace), keyboard and mouse selection, Ctrl+A for the whole text. All of it
// works within the record's fixed buffer; a length that runs past the record's storage uses only
// the bytes present.
#include <algorithm>
#include <span>

#include "engine/engine.h"
#include "engine/interaction.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/text.h"

namespace engine {

namespace {

using platform::kModAlt;
using platform::kModCtrl;
using platform::kModShift;
namespace key = platform::key;

constexpr uint16_t kShiftLeft = kModShift | key::Left;
constexpr uint16_t kShiftRight = kModShift | key::Right;
constexpr uint16_t kShiftHome = kModShift | key::Home;
constexpr uint16_t kShiftEnd = kModShift | key::End;
constexpr uint16_t kCtrlBackspace = kModCtrl | key::Backspace;

constexpr uint8_t kFirstCharacter = 0x20;
constexpr uint8_t kLastCharacter = 0xC7;

bool is_character(uint8_t code) {
    return code >= kFirstCharacter && code <= kLastCharacter;
}

// Moves the characters after index one place left and puts a space into the last place.
void delete_at(std::span<uint8_t> buffer, size_t index) {
    if (index >= buffer.size()) return;
    std::copy(buffer.begin() + ptrdiff_t(index) + 1, buffer.end(),
              buffer.begin() + ptrdiff_t(index));
    buffer.back() = ' ';
}

// Shifts the characters from the caret to the second-last one place right (the last is lost),
// puts the character at the caret and moves the caret on. A full field drops it.
void insert_at_caret(std::span<uint8_t> buffer, uint8_t character) {
    uint16_t& caret = state().caret;
    if (caret >= buffer.size()) return;
    std::copy_backward(buffer.begin() + caret, buffer.end() - 1, buffer.end());
    buffer[caret] = character;
    ++caret;
}

void overwrite_at_caret(std::span<uint8_t> buffer, uint8_t character) {
    uint16_t& caret = state().caret;
    if (caret >= buffer.size()) return;
    buffer[caret] = character;
    ++caret;
}

// Removes the characters at indices first to last - 1, moving the rest left and filling the end
// of the buffer with spaces.
void delete_range(std::span<uint8_t> buffer, size_t first, size_t last) {
    if (last <= first) return;
    std::copy(buffer.begin() + ptrdiff_t(last), buffer.end(), buffer.begin() + ptrdiff_t(first));
    std::fill(buffer.end() - ptrdiff_t(last - first), buffer.end(), uint8_t(' '));
}

// Removes the selected characters (numbers start to end), filling the end of the buffer with
// spaces; the caret goes to where the selection began and the selection is switched off.
void delete_selection(std::span<uint8_t> buffer) {
    EngineState& s = state();
    const size_t size = buffer.size();
    const size_t first = std::min<size_t>(s.selection_start == 0 ? 0 : s.selection_start - 1, size);
    const size_t last = std::min<size_t>(s.selection_end, size);  // one past the last index
    delete_range(buffer, first, last);
    s.caret = uint16_t(first);
    s.selection_active = 0;
}

// Ctrl+Backspace without a selection: the word before the caret goes, with the spaces between it
// and the caret (a word is a run of characters other than the space); the caret moves to where
// the word began.
void delete_word_before_caret(std::span<uint8_t> buffer) {
    uint16_t& caret = state().caret;
    size_t start = std::min<size_t>(caret, buffer.size());
    const size_t end = start;
    while (start > 0 && buffer[start - 1] == ' ') --start;
    while (start > 0 && buffer[start - 1] != ' ') --start;
    delete_range(buffer, start, end);
    caret = uint16_t(start);
}

// Ctrl+A, with or without a selection: the whole text selected as a focus change selects it,
// from the first character to the text end, the caret at the text end.
void select_whole_text(Record box) {
    EngineState& s = state();
    s.caret = edit_text_end(box);
    s.selection_anchor = 0;
    s.selection_moving_end = s.caret;
    recompute_selection();
}

// Ctrl (Alt not held) with A in either case: Caps Lock gives the capital.
bool is_select_all(uint16_t word) {
    const uint8_t code = uint8_t(word & 0xFF);
    return (word & (kModCtrl | kModAlt)) == kModCtrl && (code == 'a' || code == 'A');
}

// Starts a selection at the caret and moves the caret and the moving end to position.
void select_from_caret(uint16_t position) {
    EngineState& s = state();
    s.selection_anchor = s.caret;
    s.selection_moving_end = position;
    s.caret = position;
    recompute_selection();
}

void extend_selection(uint16_t position) {
    EngineState& s = state();
    s.selection_moving_end = position;
    s.caret = position;
    recompute_selection();
}

// Returns false when the key is not one of the edit box's (nothing is redrawn then).
bool key_without_selection(Record box, std::span<uint8_t> buffer, uint16_t word) {
    EngineState& s = state();
    const uint16_t length = uint16_t(buffer.size());
    switch (word) {
        case kShiftLeft:
            if (s.caret > 0) select_from_caret(uint16_t(s.caret - 1));
            return true;
        case kShiftRight:
            if (s.caret < length) select_from_caret(uint16_t(s.caret + 1));
            return true;
        case kShiftHome:
            select_from_caret(0);
            return true;
        case kShiftEnd:
            select_from_caret(edit_text_end(box));
            return true;
        case key::Backspace:
            if (s.caret > 0) {
                --s.caret;
                delete_at(buffer, s.caret);
            }
            return true;
        case kCtrlBackspace:
            delete_word_before_caret(buffer);
            return true;
        case key::Left:
            if (s.caret > 0) --s.caret;
            return true;
        case key::Right:
            if (s.caret < length) ++s.caret;
            return true;
        case key::Delete:
            if (s.caret < length) delete_at(buffer, s.caret);
            return true;
        case key::Home:
            s.caret = 0;
            return true;
        case key::End:
            s.caret = edit_text_end(box);
            return true;
        default:
            break;
    }
    const uint8_t code = uint8_t(word & 0xFF);
    if (!is_character(code)) return false;
    if (s.insert_mode) {
        insert_at_caret(buffer, code);
    } else {
        overwrite_at_caret(buffer, code);
    }
    return true;
}

bool key_with_selection(Record box, std::span<uint8_t> buffer, uint16_t word) {
    EngineState& s = state();
    const uint16_t length = uint16_t(buffer.size());
    const uint16_t moving = s.selection_moving_end;
    switch (word) {
        case key::Left:
            s.caret = moving == 0 ? 0 : uint16_t(moving - 1);
            s.selection_active = 0;
            return true;
        case key::Right:
            s.caret = moving >= length ? length : uint16_t(moving + 1);
            s.selection_active = 0;
            return true;
        case kShiftLeft:
            if (moving == 0) return key_without_selection(box, buffer, word);
            s.selection_moving_end = uint16_t(moving - 1);
            if (s.caret > 0) --s.caret;
            recompute_selection();
            return true;
        case kShiftRight:
            if (moving >= length) return key_without_selection(box, buffer, word);
            s.selection_moving_end = uint16_t(moving + 1);
            if (s.caret < length) ++s.caret;
            recompute_selection();
            return true;
        case kShiftHome:
            extend_selection(0);
            return true;
        case kShiftEnd:
            extend_selection(edit_text_end(box));
            return true;
        default:
            break;
    }
    const uint8_t code = uint8_t(word & 0xFF);
    switch (code) {
        case key::Backspace:
        case key::Delete:
            delete_selection(buffer);
            return true;
        case key::Home:
            s.selection_active = 0;
            s.caret = 0;
            return true;
        case key::End:
            s.selection_active = 0;
            s.caret = edit_text_end(box);
            return true;
        default:
            break;
    }
    if (!is_character(code)) return false;
    // Typing replaces the selection, inserting whatever the mode.
    delete_selection(buffer);
    insert_at_caret(buffer, code);
    return true;
}

}  // namespace

uint16_t edit_text_end(Record edit_box) {
    std::span<const uint8_t> buffer = edit_box.edit_buffer();
    size_t end = buffer.size();
    while (end > 0 && buffer[end - 1] == ' ') --end;
    return uint16_t(end);
}

void recompute_selection() {
    EngineState& s = state();
    s.selection_start = uint16_t(std::min(s.selection_anchor, s.selection_moving_end) + 1);
    s.selection_end = std::max(s.selection_anchor, s.selection_moving_end);
    s.selection_active = 1;
}

uint16_t caret_under_pointer(Record edit_box, uint16_t x) {
    std::span<const uint8_t> buffer = edit_box.edit_buffer();
    const uint16_t length = uint16_t(buffer.size());
    const uint16_t scroll = std::min(edit_box.scroll(), length);
    // The text starts two pixels inside the left edge.
    if (int(x) - 2 <= int(edit_box.x1())) return scroll;
    const int p = int(x) - int(edit_box.x1()) - 2;
    const int font = platform::current_font();
    int sum = 0;
    for (uint16_t i = scroll; i < length; ++i) {
        sum += platform::glyph_width(font, buffer[i]) + 1;
        if (sum > p) return i;
    }
    return length;
}

void edit_box_key(uint16_t key) {
    Record box(state().focus_object);
    if (!box.valid() || box.type() != EditBox) return;
    if (key == key::Insert && !state().selection_active) {
        // Toggles the mode shared by every edit box; nothing changes on the screen.
        state().insert_mode = !state().insert_mode;
        return;
    }
    std::span<uint8_t> buffer = box.edit_buffer();
    if (is_select_all(key)) {
        select_whole_text(box);
        draw_object(box);
        return;
    }
    const bool handled = state().selection_active ? key_with_selection(box, buffer, key)
                                                  : key_without_selection(box, buffer, key);
    if (handled) draw_object(box);
}

void edit_box_mouse(Record edit_box) {
    EngineState& s = state();
    platform::MouseState& m = platform::mouse();
    focus_change(edit_box.ref());
    const uint16_t drag_anchor = caret_under_pointer(edit_box, m.x);
    uint16_t drag_current = drag_anchor;
    s.caret = drag_anchor;
    s.selection_active = 0;
    draw_object(edit_box);
    while (m.left) {
        m.event_flag = 0;
        platform::wait_mouse_event();
        if (!m.left) break;
        const uint16_t position = caret_under_pointer(edit_box, m.x);
        if (position == drag_current) continue;
        drag_current = position;
        s.selection_anchor = drag_anchor;
        extend_selection(drag_current);
        draw_object(edit_box);
    }
}

}  // namespace engine
