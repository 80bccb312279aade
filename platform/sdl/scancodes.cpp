// Physical SDL keys to PC scan-code set-1 make codes, one key a line in the order of the
// standard keyboard, then the keypad, the international and the media keys. Keys missing from
// the list (and Pause, whose sequence has no break code) send nothing.
#include "platform/sdl/scancodes.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace platform::sdl {

namespace {

// One row of the list below: an SDL key and the set-1 code it goes out as. The rows are read only
// to build kBySdlCode and to check the list; look-ups at run time go to that array, so the order
// of the rows has no effect on the result.
struct Mapping {
    // Serves as the index into kBySdlCode, so it has to be unique among the rows and below
    // SDL_NUM_SCANCODES.
    SDL_Scancode key;
    // From 0x01 to 0x7E in this list. 0 is kept for "no code", and bit 7 must stay clear because
    // send_key sets it to mark a break. 0x60 would not do either: its break would be 0xE0, the
    // same byte as the prefix. Two keys may share a code, as Backslash and the ISO key left of
    // Enter share 0x2B; the receiver then cannot tell them apart.
    uint8_t make;
    // Part of the key's identity, not a detail of sending: 0x1D plain is left Ctrl and after the
    // prefix right Ctrl, and 0x47 is keypad 7 or Home. A wrong flag therefore sends another key.
    bool extended;
};

constexpr bool E = true;   // sent after 0xE0
constexpr bool N = false;  // plain make code

// clang-format off
constexpr Mapping kMappings[] = {
    // Main block, top row
    {SDL_SCANCODE_ESCAPE,         0x01, N},
    {SDL_SCANCODE_1,              0x02, N},
    {SDL_SCANCODE_2,              0x03, N},
    {SDL_SCANCODE_3,              0x04, N},
    {SDL_SCANCODE_4,              0x05, N},
    {SDL_SCANCODE_5,              0x06, N},
    {SDL_SCANCODE_6,              0x07, N},
    {SDL_SCANCODE_7,              0x08, N},
    {SDL_SCANCODE_8,              0x09, N},
    {SDL_SCANCODE_9,              0x0A, N},
    {SDL_SCANCODE_0,              0x0B, N},
    {SDL_SCANCODE_MINUS,          0x0C, N},
    {SDL_SCANCODE_EQUALS,         0x0D, N},
    {SDL_SCANCODE_BACKSPACE,      0x0E, N},
    // Second row
    {SDL_SCANCODE_TAB,            0x0F, N},
    {SDL_SCANCODE_Q,              0x10, N},
    {SDL_SCANCODE_W,              0x11, N},
    {SDL_SCANCODE_E,              0x12, N},
    {SDL_SCANCODE_R,              0x13, N},
    {SDL_SCANCODE_T,              0x14, N},
    {SDL_SCANCODE_Y,              0x15, N},
    {SDL_SCANCODE_U,              0x16, N},
    {SDL_SCANCODE_I,              0x17, N},
    {SDL_SCANCODE_O,              0x18, N},
    {SDL_SCANCODE_P,              0x19, N},
    {SDL_SCANCODE_LEFTBRACKET,    0x1A, N},
    {SDL_SCANCODE_RIGHTBRACKET,   0x1B, N},
    {SDL_SCANCODE_RETURN,         0x1C, N},
    // Third row
    {SDL_SCANCODE_CAPSLOCK,       0x3A, N},
    {SDL_SCANCODE_LCTRL,          0x1D, N},
    {SDL_SCANCODE_A,              0x1E, N},
    {SDL_SCANCODE_S,              0x1F, N},
    {SDL_SCANCODE_D,              0x20, N},
    {SDL_SCANCODE_F,              0x21, N},
    {SDL_SCANCODE_G,              0x22, N},
    {SDL_SCANCODE_H,              0x23, N},
    {SDL_SCANCODE_J,              0x24, N},
    {SDL_SCANCODE_K,              0x25, N},
    {SDL_SCANCODE_L,              0x26, N},
    {SDL_SCANCODE_SEMICOLON,      0x27, N},
    {SDL_SCANCODE_APOSTROPHE,     0x28, N},
    {SDL_SCANCODE_GRAVE,          0x29, N},
    // Fourth row
    {SDL_SCANCODE_LSHIFT,         0x2A, N},
    {SDL_SCANCODE_BACKSLASH,      0x2B, N},
    {SDL_SCANCODE_NONUSHASH,      0x2B, N},  // ISO key left of Enter: same position code
    {SDL_SCANCODE_Z,              0x2C, N},
    {SDL_SCANCODE_X,              0x2D, N},
    {SDL_SCANCODE_C,              0x2E, N},
    {SDL_SCANCODE_V,              0x2F, N},
    {SDL_SCANCODE_B,              0x30, N},
    {SDL_SCANCODE_N,              0x31, N},
    {SDL_SCANCODE_M,              0x32, N},
    {SDL_SCANCODE_COMMA,          0x33, N},
    {SDL_SCANCODE_PERIOD,         0x34, N},
    {SDL_SCANCODE_SLASH,          0x35, N},
    {SDL_SCANCODE_RSHIFT,         0x36, N},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, N},  // ISO key beside left Shift
    // Bottom row
    {SDL_SCANCODE_LALT,           0x38, N},
    {SDL_SCANCODE_SPACE,          0x39, N},
    {SDL_SCANCODE_RALT,           0x38, E},
    {SDL_SCANCODE_RCTRL,          0x1D, E},
    {SDL_SCANCODE_LGUI,           0x5B, E},
    {SDL_SCANCODE_RGUI,           0x5C, E},
    {SDL_SCANCODE_APPLICATION,    0x5D, E},  // Menu
    // Function keys
    {SDL_SCANCODE_F1,             0x3B, N},
    {SDL_SCANCODE_F2,             0x3C, N},
    {SDL_SCANCODE_F3,             0x3D, N},
    {SDL_SCANCODE_F4,             0x3E, N},
    {SDL_SCANCODE_F5,             0x3F, N},
    {SDL_SCANCODE_F6,             0x40, N},
    {SDL_SCANCODE_F7,             0x41, N},
    {SDL_SCANCODE_F8,             0x42, N},
    {SDL_SCANCODE_F9,             0x43, N},
    {SDL_SCANCODE_F10,            0x44, N},
    {SDL_SCANCODE_F11,            0x57, N},
    {SDL_SCANCODE_F12,            0x58, N},
    {SDL_SCANCODE_F13,            0x64, N},
    {SDL_SCANCODE_F14,            0x65, N},
    {SDL_SCANCODE_F15,            0x66, N},
    {SDL_SCANCODE_F16,            0x67, N},
    {SDL_SCANCODE_F17,            0x68, N},
    {SDL_SCANCODE_F18,            0x69, N},
    {SDL_SCANCODE_F19,            0x6A, N},
    {SDL_SCANCODE_F20,            0x6B, N},
    {SDL_SCANCODE_F21,            0x6C, N},
    {SDL_SCANCODE_F22,            0x6D, N},
    {SDL_SCANCODE_F23,            0x6E, N},
    {SDL_SCANCODE_F24,            0x76, N},
    // Above the cursor block
    {SDL_SCANCODE_PRINTSCREEN,    0x37, E},
    {SDL_SCANCODE_SYSREQ,         0x54, N},  // Alt+Print Screen
    {SDL_SCANCODE_SCROLLLOCK,     0x46, N},
    // Cursor block
    {SDL_SCANCODE_INSERT,         0x52, E},
    {SDL_SCANCODE_HOME,           0x47, E},
    {SDL_SCANCODE_PAGEUP,         0x49, E},
    {SDL_SCANCODE_DELETE,         0x53, E},
    {SDL_SCANCODE_END,            0x4F, E},
    {SDL_SCANCODE_PAGEDOWN,       0x51, E},
    {SDL_SCANCODE_UP,             0x48, E},
    {SDL_SCANCODE_LEFT,           0x4B, E},
    {SDL_SCANCODE_DOWN,           0x50, E},
    {SDL_SCANCODE_RIGHT,          0x4D, E},
    // Keypad
    {SDL_SCANCODE_NUMLOCKCLEAR,   0x45, N},
    {SDL_SCANCODE_KP_DIVIDE,      0x35, E},
    {SDL_SCANCODE_KP_MULTIPLY,    0x37, N},
    {SDL_SCANCODE_KP_MINUS,       0x4A, N},
    {SDL_SCANCODE_KP_7,           0x47, N},
    {SDL_SCANCODE_KP_8,           0x48, N},
    {SDL_SCANCODE_KP_9,           0x49, N},
    {SDL_SCANCODE_KP_PLUS,        0x4E, N},
    {SDL_SCANCODE_KP_4,           0x4B, N},
    {SDL_SCANCODE_KP_5,           0x4C, N},
    {SDL_SCANCODE_KP_6,           0x4D, N},
    {SDL_SCANCODE_KP_1,           0x4F, N},
    {SDL_SCANCODE_KP_2,           0x50, N},
    {SDL_SCANCODE_KP_3,           0x51, N},
    {SDL_SCANCODE_KP_ENTER,       0x1C, E},
    {SDL_SCANCODE_KP_0,           0x52, N},
    {SDL_SCANCODE_KP_PERIOD,      0x53, N},
    {SDL_SCANCODE_KP_EQUALS,      0x59, N},
    {SDL_SCANCODE_KP_COMMA,       0x7E, N},
    // International keys
    {SDL_SCANCODE_INTERNATIONAL1, 0x73, N},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70, N},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D, N},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79, N},
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B, N},
    {SDL_SCANCODE_INTERNATIONAL6, 0x5C, N},
    {SDL_SCANCODE_LANG3,          0x78, N},
    {SDL_SCANCODE_LANG4,          0x77, N},
    {SDL_SCANCODE_LANG5,          0x76, N},
    // Media and system keys
    {SDL_SCANCODE_AUDIOPREV,      0x10, E},
    {SDL_SCANCODE_AUDIONEXT,      0x19, E},
    {SDL_SCANCODE_AUDIOMUTE,      0x20, E},
    {SDL_SCANCODE_MUTE,           0x20, E},
    {SDL_SCANCODE_CALCULATOR,     0x21, E},
    {SDL_SCANCODE_AUDIOPLAY,      0x22, E},
    {SDL_SCANCODE_AUDIOSTOP,      0x24, E},
    {SDL_SCANCODE_VOLUMEDOWN,     0x2E, E},
    {SDL_SCANCODE_VOLUMEUP,       0x30, E},
    {SDL_SCANCODE_AC_HOME,        0x32, E},
    {SDL_SCANCODE_POWER,          0x5E, E},
    {SDL_SCANCODE_SLEEP,          0x5F, E},
    {SDL_SCANCODE_AC_SEARCH,      0x65, E},
    {SDL_SCANCODE_AC_BOOKMARKS,   0x66, E},
    {SDL_SCANCODE_AC_REFRESH,     0x67, E},
    {SDL_SCANCODE_AC_STOP,        0x68, E},
    {SDL_SCANCODE_AC_FORWARD,     0x69, E},
    {SDL_SCANCODE_AC_BACK,        0x6A, E},
    {SDL_SCANCODE_COMPUTER,       0x6B, E},
    {SDL_SCANCODE_MAIL,           0x6C, E},
    {SDL_SCANCODE_MEDIASELECT,    0x6D, E},
};
// clang-format on

// Each SDL key is listed once.
constexpr bool listed_once() {
    // Compares each pair of rows once, as j starts after i. Only the SDL keys are compared;
    // repeated make codes pass, since the list has some on purpose, such as 0x20 with the prefix
    // for both mute keys.
    for (size_t i = 0; i < std::size(kMappings); ++i)
        for (size_t j = i + 1; j < std::size(kMappings); ++j)
            if (kMappings[i].key == kMappings[j].key) return false;
    return true;
}
// Stops the build on a repeated key. Without it the later row would silently replace the earlier
// one in kBySdlCode.
static_assert(listed_once());

// The list spread out by SDL scan code, for a direct look-up.
constexpr auto kBySdlCode = [] {
    // Starts with every entry empty, so a key without a row keeps make 0, which send_key and
    // KeyTranslator::key_event take as "sends nothing".
    std::array<Set1Code, SDL_NUM_SCANCODES> table{};
    // Runs during compilation, as the result is constexpr: a key outside the array would be a
    // compile error rather than a stray write.
    for (const Mapping& m : kMappings) table[m.key] = Set1Code{m.make, m.extended};
    return table;
}();

// Goes out before the make and again before the break of an extended key. Right Ctrl sends 0xE0
// 0x1D when pressed and 0xE0 0x9D when released.
constexpr uint8_t kPrefixByte = 0xE0;
// Combined with the make code to form the break: A is 0x1E down and 0x1E | 0x80 = 0x9E up.
constexpr uint8_t kBreakBit = 0x80;

}  // namespace

// Answers make 0 both for a key without a row and for a value outside SDL's range, so callers test
// make and not the range. CharacterTable in layout_keys.cpp uses make as an index without that
// test, so each key of its kCharacterKeys needs a row in kMappings.
Set1Code set1_code(SDL_Scancode code) {
    // As an int, the value can be tested for being negative whatever type the compiler gives the
    // enumeration.
    const int index = static_cast<int>(code);
    if (index < 0 || index >= SDL_NUM_SCANCODES) return Set1Code{0, false};
    return kBySdlCode[index];
}

// Keeps no record of what is down: each call sends one complete make or break, and a second press
// sends the make again, which is how KeyTranslator passes on an automatic repeat. Pairing each
// break with its make is the caller's part; KeyTranslator does it through sent_.
void send_key(platform::InputSink& sink, SDL_Scancode code, bool pressed) {
    const Set1Code set1 = set1_code(code);
    // Leaves before any byte goes out, so a key without a code never sends a lone prefix or a bare
    // 0x80. The caller is not told; key_event makes the same test itself before it records a key
    // as held.
    if (set1.make == 0) return;
    // The prefix has to come directly before its code byte, with nothing sent to the sink between
    // the two, or the code would be read as the plain key.
    if (set1.extended) sink.key_byte(kPrefixByte);
    // The OR is computed as an int, hence the cast back to a byte.
    sink.key_byte(pressed ? set1.make : uint8_t(set1.make | kBreakBit));
}

}  // namespace platform::sdl
