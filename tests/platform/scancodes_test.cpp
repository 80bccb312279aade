// The SDL key mapping: set-1 codes of sample physical keys, the keys sent after 0xE0, the bytes
// send_key produces for presses and releases, and those bytes run through the keyboard handler.
#include "platform/sdl/scancodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/keyboard.h"

namespace {

using platform::sdl::send_key;
using platform::sdl::set1_code;
using Bytes = std::vector<uint8_t>;

// Records the key bytes it is given.
class RecordingSink : public platform::InputSink {
  public:
    // Arrival order is kept, so a case can check that the 0xE0 prefix comes before its code.
    void key_byte(uint8_t byte) override { bytes.push_back(byte); }
    void pointer_event(int, int, uint8_t) override { ++pointer_events; }
    void close_requested() override { ++close_requests; }
    Bytes bytes;
    int pointer_events = 0;
    int close_requests = 0;
};

// Passes key bytes straight to the keyboard handler.
class HandlerSink : public platform::InputSink {
  public:
    void key_byte(uint8_t byte) override { platform::keyboard_interrupt_handler(byte); }
    void pointer_event(int, int, uint8_t) override {}
    void close_requested() override {}
};

// Both lists hold the complete byte sequence for one call of send_key, and an empty list means the
// key sends nothing at all. A release repeats the prefix and sets bit 7 of the code: Up is 0xE0
// 0x48 when pressed and 0xE0 0xC8 when released, since 0x48 + 0x80 = 0xC8.
struct KeyCase {
    std::string name;
    SDL_Scancode key;
    Bytes press;
    Bytes release;
};

// clang-format off
const KeyCase kKeyCases[] = {
    {"A",               SDL_SCANCODE_A,              {0x1E},       {0x9E}},
    {"Esc",             SDL_SCANCODE_ESCAPE,         {0x01},       {0x81}},
    {"Up",              SDL_SCANCODE_UP,             {0xE0, 0x48}, {0xE0, 0xC8}},
    {"keypad 8",        SDL_SCANCODE_KP_8,           {0x48},       {0xC8}},
    {"keypad Enter",    SDL_SCANCODE_KP_ENTER,       {0xE0, 0x1C}, {0xE0, 0x9C}},
    {"Enter",           SDL_SCANCODE_RETURN,         {0x1C},       {0x9C}},
    {"left Ctrl",       SDL_SCANCODE_LCTRL,          {0x1D},       {0x9D}},
    {"right Ctrl",      SDL_SCANCODE_RCTRL,          {0xE0, 0x1D}, {0xE0, 0x9D}},
    {"right Alt",       SDL_SCANCODE_RALT,           {0xE0, 0x38}, {0xE0, 0xB8}},
    {"right Shift",     SDL_SCANCODE_RSHIFT,         {0x36},       {0xB6}},
    {"ISO key",         SDL_SCANCODE_NONUSBACKSLASH, {0x56},       {0xD6}},
    {"F12",             SDL_SCANCODE_F12,            {0x58},       {0xD8}},
    {"left GUI",        SDL_SCANCODE_LGUI,           {0xE0, 0x5B}, {0xE0, 0xDB}},
    {"no set-1 code",   SDL_SCANCODE_UNKNOWN,        {},           {}},
    {"Pause",           SDL_SCANCODE_PAUSE,          {},           {}},
};
// clang-format on

TEST(Scancodes, SendKeyBytes) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        // Two fresh sinks per case keep the bytes of the press apart from those of the release and
        // from earlier cases.
        RecordingSink press, release;
        send_key(press, c.key, true);
        send_key(release, c.key, false);
        EXPECT_EQ(press.bytes, c.press);
        EXPECT_EQ(release.bytes, c.release);
        EXPECT_EQ(press.pointer_events + release.pointer_events, 0);
    }
}

TEST(Scancodes, ExtendedKeys) {
    const SDL_Scancode extended[] = {
        SDL_SCANCODE_INSERT,    SDL_SCANCODE_DELETE,     SDL_SCANCODE_HOME,
        SDL_SCANCODE_END,       SDL_SCANCODE_PAGEUP,     SDL_SCANCODE_PAGEDOWN,
        SDL_SCANCODE_UP,        SDL_SCANCODE_DOWN,       SDL_SCANCODE_LEFT,
        SDL_SCANCODE_RIGHT,     SDL_SCANCODE_RCTRL,      SDL_SCANCODE_RALT,
        SDL_SCANCODE_LGUI,      SDL_SCANCODE_RGUI,       SDL_SCANCODE_KP_ENTER,
        SDL_SCANCODE_KP_DIVIDE, SDL_SCANCODE_APPLICATION};
    for (SDL_Scancode k : extended) {
        EXPECT_TRUE(set1_code(k).extended) << SDL_GetScancodeName(k);
        // The flag alone is not enough: an entry marked extended but left with make code 0 would
        // pass the check above.
        EXPECT_NE(set1_code(k).make, 0) << SDL_GetScancodeName(k);
    }
    // The keypad shares make codes with the cursor block but sends no prefix.
    const SDL_Scancode keypad[] = {
        SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_1,      SDL_SCANCODE_KP_2,        SDL_SCANCODE_KP_3,
        SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_6,      SDL_SCANCODE_KP_7,        SDL_SCANCODE_KP_8,
        SDL_SCANCODE_KP_9, SDL_SCANCODE_KP_PERIOD, SDL_SCANCODE_KP_MULTIPLY, SDL_SCANCODE_LCTRL,
        SDL_SCANCODE_LALT};
    // Keypad 8 and Up both have make code 0x48, so this flag is all that tells them apart on the
    // wire.
    for (SDL_Scancode k : keypad) EXPECT_FALSE(set1_code(k).extended) << SDL_GetScancodeName(k);
}

// SDL_NUM_SCANCODES is one past the largest scancode, so the value used here lies outside any
// table of that size. The lookup has to check its range before it indexes.
TEST(Scancodes, OutOfRangeCodeSendsNothing) {
    RecordingSink sink;
    send_key(sink, SDL_Scancode(SDL_NUM_SCANCODES + 5), true);
    EXPECT_TRUE(sink.bytes.empty());
}

// The host's bytes through the handler: an automatic repeat is another press.
TEST(Scancodes, SentKeysBecomeKeyEvents) {
    // The keyboard state is global, so it is reset first; a key still held or an event still
    // queued from another test would change the list below.
    platform::keyboard() = platform::KeyboardState{};
    HandlerSink sink;
    send_key(sink, SDL_SCANCODE_RSHIFT, true);
    send_key(sink, SDL_SCANCODE_A, true);
    send_key(sink, SDL_SCANCODE_A, false);
    send_key(sink, SDL_SCANCODE_RSHIFT, false);
    send_key(sink, SDL_SCANCODE_UP, true);
    send_key(sink, SDL_SCANCODE_UP, true);  // repeat
    send_key(sink, SDL_SCANCODE_UP, false);
    // Right Ctrl stays down across the keypad Enter, so this pair checks that two prefixed keys in
    // a row are each decoded with their own 0xE0.
    send_key(sink, SDL_SCANCODE_RCTRL, true);
    send_key(sink, SDL_SCANCODE_KP_ENTER, true);
    send_key(sink, SDL_SCANCODE_KP_ENTER, false);
    send_key(sink, SDL_SCANCODE_RCTRL, false);
    std::vector<uint16_t> events;
    while (uint16_t e = platform::get_key()) events.push_back(e);
    // Eleven calls leave four events: the modifiers and the releases add none. Shift + A gives
    // 0x0141, the letter 0x41 with 0x01 in the high byte; Up gives 0x0003 for the press and again
    // for the repeat; Ctrl + Enter gives 0x040A.
    EXPECT_EQ(events, (std::vector<uint16_t>{0x0141, 0x0003, 0x0003, 0x040A}));
    // Each release must clear the entry its press set. One left at 1 would mean the two were
    // matched to different keys, for example by losing a prefix.
    for (uint8_t down : platform::keyboard().key_down) EXPECT_EQ(down, 0);
}

}  // namespace
