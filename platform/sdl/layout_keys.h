// The SDL host's keys on the user's layout: a key that produces a character is sent as the key
// that the keyboard handler's tables turn into that character (with a Shift around it where the
// table needs one), every other key by its physical position; and the keys held, so that each
// release sends the break of the make that went out.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "platform/host.h"

namespace platform::sdl {

// The key whose set-1 code goes out for a key change, and whether a Shift must be held around it
// or the user's Shift lifted around it.
struct KeyChoice {
    SDL_Scancode key;
    bool add_shift;
    bool lift_shift = false;
    bool operator==(const KeyChoice&) const = default;
};

// For a physical key of the main block whose character on the user's layout is `character`
// (SDL's key code: the key's unshifted character there), the key of the tables' layout that gives
// the same character: a letter always (the user's Shift then gives the capital), another printable
// character only while the user holds no Shift (the shifted character of the user's layout is not
// known from the key code; with Shift held the key keeps its physical place, unless `typed`, the
// character the layout gives with the modifiers held (0: not known), is one the tables produce:
// then that key, the user's Shift lifted around it where the table has it unshifted). Characters
// the tables do not produce, and keys outside the main block (keypad, function, cursor and
// modifier keys, Space, Enter, ...), keep the physical key. A capital letter `typed` while SDL
// saw no Shift is the letter's key with a Shift added. On a US layout every key keeps its own. A
// table look-up.
KeyChoice choose_key(SDL_Scancode physical, SDL_Keycode character, bool shift_held,
                     uint32_t typed = 0);

// Turns SDL key events into set-1 bytes for a sink, mapped by choose_key. A Shift added for a
// key is made before the key's make and broken after its break (the handler produces the event
// at the break, with the modifiers then held), unless the user holds a Shift of the same code.
class KeyTranslator {
  public:
    // Sends the bytes of one key event; false when nothing went out (a key without a set-1
    // code, or a release whose make never went out). `typed` as for choose_key. A key that lifts
    // the user's Shift breaks the Shifts held before its make and makes them again after its
    // break.
    bool key_event(const SDL_KeyboardEvent& event, InputSink& sink, uint32_t typed = 0);
    // Releases every key whose make went out (and an added Shift); true when any was held.
    bool release_all(InputSink& sink);
    // Forgets the held keys without sending anything (the window closed).
    void forget();
    bool any_down() const;

  private:
    void release(SDL_Scancode physical, InputSink& sink);

    // By physical key: the choice whose make went out; key == SDL_SCANCODE_UNKNOWN when up.
    std::array<KeyChoice, SDL_NUM_SCANCODES> sent_{};
    int added_shifts_ = 0;   // keys held that added the Shift
    int lifted_shifts_ = 0;  // keys held that lifted the user's Shift
};

}  // namespace platform::sdl
