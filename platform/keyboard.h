// The keyboard: an interrupt handler fed with PC scan-code set-1 bytes, its key-down table and
// key tables, and the 128-slot key queue from which the program takes key events.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// Key event word: key code in the low byte, modifiers in the high byte.
constexpr uint16_t kModShift = 0x0100;
constexpr uint16_t kModAlt = 0x0200;
constexpr uint16_t kModCtrl = 0x0400;

// Key codes of the control keys.
namespace key {
constexpr uint8_t Home = 0x01, End = 0x02, Up = 0x03, Down = 0x04, Left = 0x05, Right = 0x06,
                  Esc = 0x07, Backspace = 0x08, Tab = 0x09, KeypadEnter = 0x0A, Enter = 0x0D,
                  PageUp = 0x0F, PageDown = 0x10, Delete = 0x11, Insert = 0x12, Space = 0x20;
}

constexpr int kKeyQueueSlots = 128;

struct KeyboardState {
    std::array<uint16_t, kKeyQueueSlots> queue{};  // slot 0 newest
    std::array<uint8_t, 128> key_down{};
    std::array<uint8_t, 128> press_count{};
    // By scan code: the modifier bits held at the key's last make (its press or latest repeat),
    // which its event at the release carries.
    std::array<uint16_t, 128> make_modifiers{};
    uint8_t prefix = 0;
    uint8_t repeat_switch = 1;
    bool installed = false;
};

KeyboardState& keyboard();

void keyboard_install();
void keyboard_remove();
void clear_key_queue();
// The oldest deliverable key event, 0 if none (modifier events are dropped).
uint16_t get_key();
// One byte from the keyboard. A key's event (at its release or an automatic repeat) carries the
// Shift, Alt and Ctrl held at its last make, so a modifier let go a moment before the key still
// counts; a release without a make seen takes those held at the release. Fixed work per byte.
void keyboard_interrupt_handler(uint8_t byte);

}  // namespace platform
