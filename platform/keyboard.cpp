// The keyboard interrupt handler and the key queue: set-1 bytes in, key events out. An event is
// produced at a key's release and at each automatic repeat of a repeating key, with the modifiers
// held when the key went down (or repeated); the program takes events oldest first with get_key.
// Bytes arrive synchronously from the host's pump.
#include "platform/keyboard.h"

#include <algorithm>

#include "platform/key_tables.h"
#include "platform/screen_globals.h"

namespace platform {

namespace {

constexpr uint8_t kPrefixByte = 0xE0;
constexpr uint8_t kLeftShift = 0x2A, kRightShift = 0x36;
constexpr uint8_t kLeftAlt = 0x38, kRightAlt = 0x55;
constexpr uint8_t kLeftCtrl = 0x1D, kRightCtrl = 0x56;
// Key codes above this are the modifier keys' own events, which get_key drops.
constexpr uint8_t kHighestDeliveredCode = 0xC8;

// The modifier bits of the Shift, Alt and Ctrl keys down at this moment.
uint16_t modifiers_held(const KeyboardState& k) {
    uint16_t modifiers = 0;
    if (k.key_down[kRightShift] || k.key_down[kLeftShift]) modifiers |= kModShift;
    if (k.key_down[kLeftAlt] || k.key_down[kRightAlt]) modifiers |= kModAlt;
    if (k.key_down[kLeftCtrl] || k.key_down[kRightCtrl]) modifiers |= kModCtrl;
    return modifiers;
}

// Push the event for scan code s with the given modifiers into slot 0; Shift picks the shifted
// table.
void produce_event(KeyboardState& k, uint8_t s, uint16_t modifiers) {
    std::copy_backward(k.queue.begin(), k.queue.end() - 1, k.queue.end());
    const uint8_t code = (modifiers & kModShift) ? kShiftedKeys[s] : kUnshiftedKeys[s];
    k.queue[0] = uint16_t(modifiers | code);
}

}  // namespace

namespace {
KeyboardState g_keyboard;
// Each screen of a program with several has its own (platform/screen_globals.h).
[[maybe_unused]] const bool g_per_screen = register_screen_globals(g_keyboard);
}  // namespace

KeyboardState& keyboard() {
    return g_keyboard;
}

void keyboard_install() {
    clear_key_queue();
    keyboard().installed = true;
}

void keyboard_remove() {
    keyboard().installed = false;
}

void clear_key_queue() {
    keyboard().queue.fill(0);
}

uint16_t get_key() {
    auto& queue = keyboard().queue;
    for (int slot = kKeyQueueSlots - 1; slot >= 0; --slot) {
        const uint16_t event = queue[slot];
        queue[slot] = 0;
        if (event != 0 && (event & 0xFF) <= kHighestDeliveredCode) return event;
    }
    return 0;
}

void keyboard_interrupt_handler(uint8_t byte) {
    KeyboardState& k = keyboard();
    uint8_t b = byte;
    if (k.prefix) {
        b = kExtendedScanTable[b];
        k.prefix = 0;
    } else if (b == kPrefixByte) {
        k.prefix = 1;
        return;
    }

    if (b <= 0x7F) {
        const uint8_t s = b;
        k.key_down[s] = 1;
        k.make_modifiers[s] = modifiers_held(k);
        k.press_count[s] = uint8_t(k.press_count[s] + 1);
        if (k.press_count[s] < 2) return;  // first make of this press
        // A further make while the key is down: an automatic repeat.
        k.press_count[s] = 1;
        if (k.repeat_switch == 1 && kRepeatTable[s] == kRepeats) {
            produce_event(k, s, k.make_modifiers[s]);
        }
    } else {
        const uint8_t s = uint8_t(b - 0x80);
        const bool made = k.press_count[s] != 0;
        k.key_down[s] = 0;
        k.press_count[s] = 0;
        produce_event(k, s, made ? k.make_modifiers[s] : modifiers_held(k));
    }
}

}  // namespace platform
