// The character keys of the tables' layout, the look-up from a character to the key that gives
// it (built once from the keyboard handler's tables), and the translator's held-key bookkeeping.
#include "platform/sdl/layout_keys.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/key_tables.h"
#include "platform/sdl/scancodes.h"

namespace platform::sdl {

namespace {

// The main block's character keys, in the order a character is looked for: the first key whose
// table entry gives it wins (the keypad's digits and signs are not among them).
// clang-format off
constexpr SDL_Scancode kCharacterKeys[] = {
    SDL_SCANCODE_GRAVE, SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4,
    SDL_SCANCODE_5, SDL_SCANCODE_6, SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9, SDL_SCANCODE_0,
    SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS,
    SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_E, SDL_SCANCODE_R, SDL_SCANCODE_T, SDL_SCANCODE_Y,
    SDL_SCANCODE_U, SDL_SCANCODE_I, SDL_SCANCODE_O, SDL_SCANCODE_P, SDL_SCANCODE_LEFTBRACKET,
    SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_BACKSLASH,
    SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_F, SDL_SCANCODE_G, SDL_SCANCODE_H,
    SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_L, SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_APOSTROPHE,
    SDL_SCANCODE_Z, SDL_SCANCODE_X, SDL_SCANCODE_C, SDL_SCANCODE_V, SDL_SCANCODE_B, SDL_SCANCODE_N,
    SDL_SCANCODE_M, SDL_SCANCODE_COMMA, SDL_SCANCODE_PERIOD, SDL_SCANCODE_SLASH,
};
// clang-format on

// The US layout's characters of those keys with Shift, in the same order. Where the user's layout
// gives the same with Shift, the key keeps its place, so a US keyboard types as the tables alone
// make it (Shift+/ their '/').
constexpr char kUsShifted[] = "~!@#$%^&*()_+QWERTYUIOP{}|ASDFGHJKL:\"ZXCVBNM<>?";
static_assert(sizeof kUsShifted - 1 == sizeof kCharacterKeys / sizeof kCharacterKeys[0]);

bool us_shifted_in_place(SDL_Scancode physical, uint32_t typed) {
    for (size_t i = 0; i < sizeof kCharacterKeys / sizeof kCharacterKeys[0]; ++i) {
        if (kCharacterKeys[i] == physical) return uint8_t(kUsShifted[i]) == typed;
    }
    return false;
}

// The physical keys that a layout may give any character: the character keys and the two keys
// of ISO keyboards.
bool is_character_key(SDL_Scancode physical) {
    if (physical == SDL_SCANCODE_NONUSBACKSLASH || physical == SDL_SCANCODE_NONUSHASH) return true;
    for (SDL_Scancode k : kCharacterKeys) {
        if (k == physical) return true;
    }
    return false;
}

// For each printable ASCII character, the key that gives it unshifted, else shifted.
struct CharacterTable {
    std::array<std::optional<KeyChoice>, 128> by_character{};
    CharacterTable() {
        for (const bool shifted : {false, true}) {
            const KeyCodeTable& table = shifted ? kShiftedKeys : kUnshiftedKeys;
            for (SDL_Scancode k : kCharacterKeys) {
                const uint8_t c = table[set1_code(k).make];
                if (c < 0x21 || c > 0x7E || by_character[c]) continue;
                by_character[c] = KeyChoice{k, shifted};
            }
        }
    }
};

const CharacterTable& character_table() {
    static const CharacterTable table;
    return table;
}

}  // namespace

KeyChoice choose_key(SDL_Scancode physical, SDL_Keycode character, bool shift_held,
                     uint32_t typed) {
    const KeyChoice as_placed{physical, false};
    if (!is_character_key(physical)) return as_placed;
    // A capital letter typed without a Shift that SDL saw (a key symbol sent by a remote desktop,
    // an on-screen keyboard or a tool that sets the event's state alone): the letter's key with
    // a Shift added around it.
    if (!shift_held && typed >= 'A' && typed <= 'Z') return *character_table().by_character[typed];
    if (character < 0x21 || character > 0x7E) return as_placed;
    const std::optional<KeyChoice>& found = character_table().by_character[size_t(character)];
    if (!found) return as_placed;
    const bool letter = character >= 'a' && character <= 'z';
    if (letter) return KeyChoice{found->key, false};
    if (!shift_held) return *found;
    // Shift held: the shifted character, where the layout's is known, not the US one of the key,
    // and in the tables.
    if (typed < 0x21 || typed > 0x7E || us_shifted_in_place(physical, typed)) return as_placed;
    const std::optional<KeyChoice>& shifted = character_table().by_character[size_t(typed)];
    if (!shifted) return as_placed;
    return KeyChoice{shifted->key, false, !shifted->add_shift};
}

namespace {
constexpr SDL_Scancode kShiftKeys[] = {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT};
}  // namespace

bool KeyTranslator::key_event(const SDL_KeyboardEvent& event, InputSink& sink, uint32_t typed) {
    const SDL_Scancode physical = event.keysym.scancode;
    if (physical <= SDL_SCANCODE_UNKNOWN || physical >= SDL_NUM_SCANCODES) return false;
    KeyChoice& sent = sent_[size_t(physical)];
    if (event.state != SDL_PRESSED) {
        if (sent.key == SDL_SCANCODE_UNKNOWN) return false;
        release(physical, sink);
        return true;
    }
    if (sent.key != SDL_SCANCODE_UNKNOWN) {
        send_key(sink, sent.key, true);  // an automatic repeat is another make of the same key
        return true;
    }
    const bool shift_held = (event.keysym.mod & KMOD_SHIFT) != 0;
    const KeyChoice choice = choose_key(physical, event.keysym.sym, shift_held, typed);
    if (set1_code(choice.key).make == 0) return false;
    if (choice.lift_shift && lifted_shifts_++ == 0) {
        for (SDL_Scancode s : kShiftKeys) {
            if (sent_[size_t(s)].key != SDL_SCANCODE_UNKNOWN)
                send_key(sink, sent_[size_t(s)].key, false);
        }
    }
    if (choice.add_shift && added_shifts_++ == 0 &&
        sent_[size_t(SDL_SCANCODE_LSHIFT)].key == SDL_SCANCODE_UNKNOWN) {
        send_key(sink, SDL_SCANCODE_LSHIFT, true);
    }
    send_key(sink, choice.key, true);
    sent = choice;
    return true;
}

void KeyTranslator::release(SDL_Scancode physical, InputSink& sink) {
    KeyChoice& sent = sent_[size_t(physical)];
    send_key(sink, sent.key, false);
    if (sent.lift_shift && --lifted_shifts_ == 0) {
        // The Shifts the user still holds go down again.
        for (SDL_Scancode s : kShiftKeys) {
            if (s != physical && sent_[size_t(s)].key != SDL_SCANCODE_UNKNOWN) {
                send_key(sink, sent_[size_t(s)].key, true);
            }
        }
    }
    if (sent.add_shift && --added_shifts_ == 0 &&
        sent_[size_t(SDL_SCANCODE_LSHIFT)].key == SDL_SCANCODE_UNKNOWN) {
        send_key(sink, SDL_SCANCODE_LSHIFT, false);
    }
    sent = KeyChoice{SDL_SCANCODE_UNKNOWN, false};
}

bool KeyTranslator::release_all(InputSink& sink) {
    bool any = false;
    for (size_t code = 0; code < sent_.size(); ++code) {
        if (sent_[code].key == SDL_SCANCODE_UNKNOWN) continue;
        release(SDL_Scancode(code), sink);
        any = true;
    }
    return any;
}

void KeyTranslator::forget() {
    sent_.fill(KeyChoice{SDL_SCANCODE_UNKNOWN, false});
    added_shifts_ = 0;
    lifted_shifts_ = 0;
}

bool KeyTranslator::any_down() const {
    for (const KeyChoice& k : sent_) {
        if (k.key != SDL_SCANCODE_UNKNOWN) return true;
    }
    return false;
}

}  // namespace platform::sdl
