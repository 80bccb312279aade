// The keyboard handler's tables: key codes by set-1 scan code (unshifted and shifted), which keys
// give an event on every automatic repeat, and the replacement for the byte after an 0xE0 prefix.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

using KeyCodeTable = std::array<uint8_t, 128>;

// Key code of each scan code 0x00-0x7F; the shifted table is used while a Shift key is down.
extern const KeyCodeTable kUnshiftedKeys;
extern const KeyCodeTable kShiftedKeys;

// By scan code: kRepeats ('1') when an automatic repeat of the key produces an event,
// kNoRepeats ('.') when only the release does.
constexpr uint8_t kRepeats = '1';
constexpr uint8_t kNoRepeats = '.';
extern const KeyCodeTable kRepeatTable;

// The byte that follows 0xE0 is replaced by its entry here before any other handling: the
// extended keys become scan codes of their own (0x54-0x65), make and break alike.
extern const std::array<uint8_t, 256> kExtendedScanTable;

}  // namespace platform
