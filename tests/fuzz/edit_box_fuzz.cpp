// Fuzz target: one focused edit box of any length, with any text and scroll, fed a key sequence
// through the edit box's key handler. After every key the buffer keeps its length and its
// characters, no byte outside it changes (but the scroll), and the caret and an active selection
// stay inside it.
//
// Input: length, scroll, set-up flags (bit 0 insert mode, bit 1 the record's storage ends inside
// its buffer, bits 2-3 the font), the first length bytes as text, then one key a byte or two.
#include <algorithm>
#include <array>
#include <vector>

#include "engine/builders.h"
#include "engine/interaction.h"
#include "engine/record.h"
#include "engine/refs.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz_targets {

namespace {

using namespace engine;
namespace key = platform::key;

constexpr uint16_t kMaxLength = 48;
constexpr size_t kMaxKeys = 400;
constexpr size_t kGuardBytes = 16;
constexpr uint8_t kGuard = 0xA5;

// The edit box's own keys and a few it leaves alone, each with no modifier, Shift, Alt or Ctrl.
constexpr std::array<uint8_t, 11> kControlKeys = {
    key::Home,   key::End,   key::Left, key::Right, key::Delete, key::Backspace,
    key::Insert, key::Enter, key::Tab,  key::Up,    key::Esc};
constexpr std::array<uint16_t, 4> kModifiers = {0, platform::kModShift, platform::kModAlt,
                                                platform::kModCtrl};

uint16_t next_key(Bytes& in) {
    const uint8_t b = in.u8();
    switch (b >> 6) {
        case 0:
        case 1:  // a control key with one modifier
            return uint16_t(kModifiers[(b >> 4) & 3] |
                            kControlKeys[(b & 0x0F) % kControlKeys.size()]);
        case 2:  // a printable character
            return uint16_t(0x20 + in.u8() % (0xC8 - 0x20));
        default:  // any word at all
            return in.u16();
    }
}

uint8_t printable(uint8_t b) {
    return uint8_t(0x20 + b % (0xC8 - 0x20));
}

// Caret and selection inside the buffer of size characters.
void check_positions(size_t size) {
    const EngineState& s = state();
    FUZZ_CHECK(s.caret <= size);
    if (!s.selection_active) return;
    FUZZ_CHECK(s.selection_start >= 1);
    FUZZ_CHECK(s.selection_end <= size);
    FUZZ_CHECK(s.selection_start <= s.selection_end + 1);
    FUZZ_CHECK(s.selection_anchor <= size && s.selection_moving_end <= size);
}

}  // namespace

int edit_box_one_input(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    const uint16_t length = uint16_t(in.u8() % (kMaxLength + 1));
    const uint16_t scroll = uint16_t(in.u8() % (kMaxLength + 2));
    const uint8_t flags = in.u8();
    std::vector<uint8_t> text(length);
    for (uint8_t& c : text) c = printable(in.u8());

    HostRun run;
    platform::keyboard_install();
    platform::set_current_font(1 + ((flags >> 2) & 3));
    std::vector<uint8_t> image = make_edit_box(
        {{40, 40, 200, 51}, Aktivan | Postoji}, 2, length,
        std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), scroll);
    // A cut record: its storage ends in the middle of the buffer its length names.
    const bool cut = (flags & 0x02) != 0 && length > 0;
    if (cut) image.resize(field::edit_buffer + length / 2);
    const size_t stored = image.size();
    if (!cut) image.insert(image.end(), kGuardBytes, kGuard);
    // The arena ends where the record's bytes end, so a write past them is an address fault.
    Arena arena(kSegmentTest + 0x50, 1 + image.size());
    const Ref ref = arena.add(image);
    Record box(ref);
    FUZZ_CHECK(box.size() == image.size());
    const size_t buffer_size = box.edit_buffer().size();
    FUZZ_CHECK(buffer_size == (cut ? stored - field::edit_buffer : length));

    focus_change(ref);
    state().insert_mode = (flags & 0x01) != 0;
    draw_object(box);
    check_positions(buffer_size);

    for (size_t n = 0; n < kMaxKeys && !in.empty(); ++n) {
        edit_box_key(next_key(in));
        check_positions(buffer_size);
        const std::span<const uint8_t> now = box.bytes();
        for (size_t i = 0; i < now.size(); ++i) {
            const bool in_buffer = i >= field::edit_buffer && i < field::edit_buffer + buffer_size;
            const bool scroll_field = i == field::edit_scroll || i == field::edit_scroll + 1;
            if (in_buffer) {
                FUZZ_CHECK(now[i] >= 0x20 && now[i] <= 0xC7);
            } else if (!scroll_field) {
                FUZZ_CHECK(now[i] == image[i]);
            }
        }
        FUZZ_CHECK(box.length() == length);
        FUZZ_CHECK(state().focus_object == ref);
    }
    FUZZ_CHECK(engine_context_depth() == 0);
    return 0;
}

}  // namespace fuzz_targets

#ifdef ZEMOKAR_FUZZ_TARGET
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz_targets::edit_box_one_input(data, size);
}
#endif
