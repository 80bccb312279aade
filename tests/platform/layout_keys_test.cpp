// The SDL host's keys on German, French and US layouts: SDL key events as those layouts give
// them (physical key, the layout's character as key code, the Shift state) through the host's
// key translator and the keyboard handler, down to the key events the program reads.
#include "platform/sdl/layout_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/sdl/scancodes.h"

namespace {

using platform::sdl::choose_key;
using platform::sdl::KeyChoice;
using platform::sdl::KeyTranslator;
using platform::sdl::send_key;
using Bytes = std::vector<uint8_t>;

class RecordingSink : public platform::InputSink {
  public:
    void key_byte(uint8_t byte) override { bytes.push_back(byte); }
    void pointer_event(int, int, uint8_t) override {}
    void close_requested() override {}
    Bytes bytes;
};

class HandlerSink : public platform::InputSink {
  public:
    void key_byte(uint8_t byte) override { platform::keyboard_interrupt_handler(byte); }
    void pointer_event(int, int, uint8_t) override {}
    void close_requested() override {}
};

// A layout: each physical key with the key code SDL reports for it there (the unshifted
// character; SDL gives the top row's keys their digits on every layout).
using Layout = std::map<SDL_Scancode, SDL_Keycode>;

// clang-format off
const Layout kGerman = {
    {SDL_SCANCODE_GRAVE, '^'}, {SDL_SCANCODE_1, '1'}, {SDL_SCANCODE_2, '2'}, {SDL_SCANCODE_3, '3'},
    {SDL_SCANCODE_4, '4'}, {SDL_SCANCODE_5, '5'}, {SDL_SCANCODE_6, '6'}, {SDL_SCANCODE_7, '7'},
    {SDL_SCANCODE_8, '8'}, {SDL_SCANCODE_9, '9'}, {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_MINUS, 0xDF /* sharp s */}, {SDL_SCANCODE_EQUALS, 0xB4 /* acute */},
    {SDL_SCANCODE_Q, 'q'}, {SDL_SCANCODE_W, 'w'}, {SDL_SCANCODE_E, 'e'}, {SDL_SCANCODE_R, 'r'},
    {SDL_SCANCODE_T, 't'}, {SDL_SCANCODE_Y, 'z'}, {SDL_SCANCODE_U, 'u'}, {SDL_SCANCODE_I, 'i'},
    {SDL_SCANCODE_O, 'o'}, {SDL_SCANCODE_P, 'p'}, {SDL_SCANCODE_LEFTBRACKET, 0xFC /* u umlaut */},
    {SDL_SCANCODE_RIGHTBRACKET, '+'},
    {SDL_SCANCODE_A, 'a'}, {SDL_SCANCODE_S, 's'}, {SDL_SCANCODE_D, 'd'}, {SDL_SCANCODE_F, 'f'},
    {SDL_SCANCODE_G, 'g'}, {SDL_SCANCODE_H, 'h'}, {SDL_SCANCODE_J, 'j'}, {SDL_SCANCODE_K, 'k'},
    {SDL_SCANCODE_L, 'l'}, {SDL_SCANCODE_SEMICOLON, 0xF6 /* o umlaut */},
    {SDL_SCANCODE_APOSTROPHE, 0xE4 /* a umlaut */}, {SDL_SCANCODE_NONUSHASH, '#'},
    {SDL_SCANCODE_NONUSBACKSLASH, '<'}, {SDL_SCANCODE_Z, 'y'}, {SDL_SCANCODE_X, 'x'},
    {SDL_SCANCODE_C, 'c'}, {SDL_SCANCODE_V, 'v'}, {SDL_SCANCODE_B, 'b'}, {SDL_SCANCODE_N, 'n'},
    {SDL_SCANCODE_M, 'm'}, {SDL_SCANCODE_COMMA, ','}, {SDL_SCANCODE_PERIOD, '.'},
    {SDL_SCANCODE_SLASH, '-'},
};

const Layout kFrench = {
    {SDL_SCANCODE_GRAVE, 0xB2 /* superscript 2 */}, {SDL_SCANCODE_1, '1'}, {SDL_SCANCODE_2, '2'},
    {SDL_SCANCODE_3, '3'}, {SDL_SCANCODE_4, '4'}, {SDL_SCANCODE_5, '5'}, {SDL_SCANCODE_6, '6'},
    {SDL_SCANCODE_7, '7'}, {SDL_SCANCODE_8, '8'}, {SDL_SCANCODE_9, '9'}, {SDL_SCANCODE_0, '0'},
    {SDL_SCANCODE_MINUS, ')'}, {SDL_SCANCODE_EQUALS, '='},
    {SDL_SCANCODE_Q, 'a'}, {SDL_SCANCODE_W, 'z'}, {SDL_SCANCODE_E, 'e'}, {SDL_SCANCODE_R, 'r'},
    {SDL_SCANCODE_T, 't'}, {SDL_SCANCODE_Y, 'y'}, {SDL_SCANCODE_U, 'u'}, {SDL_SCANCODE_I, 'i'},
    {SDL_SCANCODE_O, 'o'}, {SDL_SCANCODE_P, 'p'}, {SDL_SCANCODE_LEFTBRACKET, '^'},
    {SDL_SCANCODE_RIGHTBRACKET, '$'},
    {SDL_SCANCODE_A, 'q'}, {SDL_SCANCODE_S, 's'}, {SDL_SCANCODE_D, 'd'}, {SDL_SCANCODE_F, 'f'},
    {SDL_SCANCODE_G, 'g'}, {SDL_SCANCODE_H, 'h'}, {SDL_SCANCODE_J, 'j'}, {SDL_SCANCODE_K, 'k'},
    {SDL_SCANCODE_L, 'l'}, {SDL_SCANCODE_SEMICOLON, 'm'}, {SDL_SCANCODE_APOSTROPHE, 0xF9 /* u grave */},
    {SDL_SCANCODE_NONUSHASH, '*'}, {SDL_SCANCODE_NONUSBACKSLASH, '<'}, {SDL_SCANCODE_Z, 'w'},
    {SDL_SCANCODE_X, 'x'}, {SDL_SCANCODE_C, 'c'}, {SDL_SCANCODE_V, 'v'}, {SDL_SCANCODE_B, 'b'},
    {SDL_SCANCODE_N, 'n'}, {SDL_SCANCODE_M, ','}, {SDL_SCANCODE_COMMA, ';'},
    {SDL_SCANCODE_PERIOD, ':'}, {SDL_SCANCODE_SLASH, '!'},
};

// The US layout's character keys (the ISO key beside left Shift is not on a US keyboard).
const Layout kUs = {
    {SDL_SCANCODE_GRAVE, '`'}, {SDL_SCANCODE_1, '1'}, {SDL_SCANCODE_2, '2'}, {SDL_SCANCODE_3, '3'},
    {SDL_SCANCODE_4, '4'}, {SDL_SCANCODE_5, '5'}, {SDL_SCANCODE_6, '6'}, {SDL_SCANCODE_7, '7'},
    {SDL_SCANCODE_8, '8'}, {SDL_SCANCODE_9, '9'}, {SDL_SCANCODE_0, '0'}, {SDL_SCANCODE_MINUS, '-'},
    {SDL_SCANCODE_EQUALS, '='},
    {SDL_SCANCODE_Q, 'q'}, {SDL_SCANCODE_W, 'w'}, {SDL_SCANCODE_E, 'e'}, {SDL_SCANCODE_R, 'r'},
    {SDL_SCANCODE_T, 't'}, {SDL_SCANCODE_Y, 'y'}, {SDL_SCANCODE_U, 'u'}, {SDL_SCANCODE_I, 'i'},
    {SDL_SCANCODE_O, 'o'}, {SDL_SCANCODE_P, 'p'}, {SDL_SCANCODE_LEFTBRACKET, '['},
    {SDL_SCANCODE_RIGHTBRACKET, ']'}, {SDL_SCANCODE_BACKSLASH, '\\'},
    {SDL_SCANCODE_A, 'a'}, {SDL_SCANCODE_S, 's'}, {SDL_SCANCODE_D, 'd'}, {SDL_SCANCODE_F, 'f'},
    {SDL_SCANCODE_G, 'g'}, {SDL_SCANCODE_H, 'h'}, {SDL_SCANCODE_J, 'j'}, {SDL_SCANCODE_K, 'k'},
    {SDL_SCANCODE_L, 'l'}, {SDL_SCANCODE_SEMICOLON, ';'}, {SDL_SCANCODE_APOSTROPHE, '\''},
    {SDL_SCANCODE_Z, 'z'}, {SDL_SCANCODE_X, 'x'}, {SDL_SCANCODE_C, 'c'}, {SDL_SCANCODE_V, 'v'},
    {SDL_SCANCODE_B, 'b'}, {SDL_SCANCODE_N, 'n'}, {SDL_SCANCODE_M, 'm'},
    {SDL_SCANCODE_COMMA, ','}, {SDL_SCANCODE_PERIOD, '.'}, {SDL_SCANCODE_SLASH, '/'},
};
// clang-format on

SDL_KeyboardEvent key_event(SDL_Scancode physical, SDL_Keycode character, bool pressed,
                            uint16_t mod) {
    SDL_KeyboardEvent e{};
    e.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    e.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    e.keysym.scancode = physical;
    e.keysym.sym = character;
    e.keysym.mod = mod;
    return e;
}

// A user at a keyboard of the layout: the keys held set SDL's modifier state, as SDL does.
class Typist {
  public:
    explicit Typist(const Layout& layout) : layout_(layout) {
        platform::keyboard() = platform::KeyboardState{};
    }
    void down(SDL_Scancode k) {
        if (k == SDL_SCANCODE_LSHIFT) mod_ |= KMOD_LSHIFT;
        if (k == SDL_SCANCODE_LALT) mod_ |= KMOD_LALT;
        translator_.key_event(key_event(k, character(k), true, mod_), sink_);
    }
    void up(SDL_Scancode k) {
        if (k == SDL_SCANCODE_LSHIFT) mod_ &= uint16_t(~KMOD_LSHIFT);
        if (k == SDL_SCANCODE_LALT) mod_ &= uint16_t(~KMOD_LALT);
        translator_.key_event(key_event(k, character(k), false, mod_), sink_);
    }
    void tap(SDL_Scancode k) {
        down(k);
        up(k);
    }
    // k pressed while the modifier is held.
    void chord(SDL_Scancode modifier, SDL_Scancode k) {
        down(modifier);
        tap(k);
        up(modifier);
    }
    KeyTranslator& translator() { return translator_; }
    HandlerSink& sink() { return sink_; }

  private:
    SDL_Keycode character(SDL_Scancode k) const {
        const auto it = layout_.find(k);
        return it == layout_.end() ? SDL_GetKeyFromScancode(k) : it->second;
    }
    const Layout& layout_;
    KeyTranslator translator_;
    HandlerSink sink_;
    uint16_t mod_ = 0;
};

std::vector<uint16_t> events() {
    std::vector<uint16_t> out;
    while (uint16_t e = platform::get_key()) out.push_back(e);
    return out;
}

constexpr uint16_t kShift = platform::kModShift, kAlt = platform::kModAlt;

struct TypingCase {
    std::string name;
    const Layout* layout;
    // The physical keys pressed in turn; LSHIFT / LALT in front make a chord with the next key.
    std::vector<SDL_Scancode> keys;
    std::vector<uint16_t> expected;
};

// clang-format off
const TypingCase kTypingCases[] = {
    {"German letters",       &kGerman, {SDL_SCANCODE_Y, SDL_SCANCODE_Z, SDL_SCANCODE_A},        {'z', 'y', 'a'}},
    {"German capital Z",     &kGerman, {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_Y},                   {kShift | 'Z'}},
    {"German Alt+z, Alt+y",  &kGerman, {SDL_SCANCODE_LALT, SDL_SCANCODE_Y, SDL_SCANCODE_LALT, SDL_SCANCODE_Z},
                                                                                                {kAlt | 'z', kAlt | 'y'}},
    {"German Alt+a",         &kGerman, {SDL_SCANCODE_LALT, SDL_SCANCODE_A},                     {kAlt | 'a'}},
    {"German + and -",       &kGerman, {SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_SLASH},         {kShift | '+', '-'}},
    {"German # and <",       &kGerman, {SDL_SCANCODE_NONUSHASH, SDL_SCANCODE_NONUSBACKSLASH},   {kShift | '#', kShift | '<'}},
    {"German umlaut: place", &kGerman, {SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_MINUS},            {';', '-'}},
    {"German digits",        &kGerman, {SDL_SCANCODE_1, SDL_SCANCODE_0},                        {'1', '0'}},
    {"French letters",       &kFrench, {SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_Z, SDL_SCANCODE_SEMICOLON},
                                                                                                {'a', 'z', 'q', 'w', 'm'}},
    {"French capital A",     &kFrench, {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_Q},                   {kShift | 'A'}},
    {"French Alt+a, Alt+q",  &kFrench, {SDL_SCANCODE_LALT, SDL_SCANCODE_Q, SDL_SCANCODE_LALT, SDL_SCANCODE_A},
                                                                                                {kAlt | 'a', kAlt | 'q'}},
    {"French Alt+z, Alt+w",  &kFrench, {SDL_SCANCODE_LALT, SDL_SCANCODE_W, SDL_SCANCODE_LALT, SDL_SCANCODE_Z},
                                                                                                {kAlt | 'z', kAlt | 'w'}},
    {"French Alt+m",         &kFrench, {SDL_SCANCODE_LALT, SDL_SCANCODE_SEMICOLON},             {kAlt | 'm'}},
    {"French , ; : !",       &kFrench, {SDL_SCANCODE_M, SDL_SCANCODE_COMMA, SDL_SCANCODE_PERIOD, SDL_SCANCODE_SLASH},
                                                                                                {',', ';', kShift | ':', kShift | '!'}},
    {"French ) = $ *",       &kFrench, {SDL_SCANCODE_MINUS, SDL_SCANCODE_EQUALS, SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_NONUSHASH},
                                                                                                {kShift | ')', '=', kShift | '$', kShift | '*'}},
    {"French u grave: place",&kFrench, {SDL_SCANCODE_APOSTROPHE},                               {'\''}},
    {"French Shift+: keeps the key", &kFrench, {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_PERIOD},      {kShift | '>'}},
    {"keypad and Enter by place", &kFrench, {SDL_SCANCODE_KP_7, SDL_SCANCODE_RETURN},           {'7', 0x0D}},
};
// clang-format on

TEST(LayoutKeys, TypedOnGermanAndFrenchLayouts) {
    for (const TypingCase& c : kTypingCases) {
        SCOPED_TRACE(c.name);
        Typist typist(*c.layout);
        for (size_t i = 0; i < c.keys.size(); ++i) {
            const SDL_Scancode k = c.keys[i];
            if ((k == SDL_SCANCODE_LSHIFT || k == SDL_SCANCODE_LALT) && i + 1 < c.keys.size()) {
                typist.chord(k, c.keys[++i]);
            } else {
                typist.tap(k);
            }
        }
        EXPECT_EQ(events(), c.expected);
        for (uint8_t down : platform::keyboard().key_down) EXPECT_EQ(down, 0);
    }
}

// The added Shift surrounds the key: made before its make, broken after its break; an automatic
// repeat is the key's make alone; the release on focus loss breaks both.
TEST(LayoutKeys, AddedShiftAroundTheKey) {
    KeyTranslator translator;
    RecordingSink sink;
    translator.key_event(key_event(SDL_SCANCODE_RIGHTBRACKET, '+', true, 0), sink);
    EXPECT_EQ(sink.bytes, (Bytes{0x2A, 0x0D}));
    sink.bytes.clear();
    translator.key_event(key_event(SDL_SCANCODE_RIGHTBRACKET, '+', true, 0), sink);
    EXPECT_EQ(sink.bytes, (Bytes{0x0D}));
    sink.bytes.clear();
    translator.key_event(key_event(SDL_SCANCODE_RIGHTBRACKET, '+', false, 0), sink);
    EXPECT_EQ(sink.bytes, (Bytes{0x8D, 0xAA}));

    // Two such keys held together share one Shift.
    sink.bytes.clear();
    translator.key_event(key_event(SDL_SCANCODE_RIGHTBRACKET, '+', true, 0), sink);
    translator.key_event(key_event(SDL_SCANCODE_NONUSHASH, '#', true, 0), sink);
    EXPECT_TRUE(translator.any_down());
    EXPECT_TRUE(translator.release_all(sink));
    EXPECT_EQ(sink.bytes, (Bytes{0x2A, 0x0D, 0x04, 0x8D, 0x84, 0xAA}));
    EXPECT_FALSE(translator.any_down());
    EXPECT_FALSE(translator.release_all(sink));
}

// A release sends the break of the key whose make went out, whatever the key code says then.
TEST(LayoutKeys, ReleaseMatchesTheMake) {
    KeyTranslator translator;
    RecordingSink sink;
    translator.key_event(key_event(SDL_SCANCODE_Y, 'z', true, 0), sink);
    translator.key_event(key_event(SDL_SCANCODE_Y, 'y', false, 0), sink);
    EXPECT_EQ(sink.bytes, (Bytes{0x2C, 0xAC}));
    // No make went out: no stray break.
    sink.bytes.clear();
    EXPECT_FALSE(translator.key_event(key_event(SDL_SCANCODE_B, 'b', false, 0), sink));
    EXPECT_FALSE(translator.key_event(key_event(SDL_SCANCODE_PAUSE, SDLK_PAUSE, true, 0), sink));
    EXPECT_TRUE(sink.bytes.empty());
}

// With Shift held, the character the layout gives then (known from the X key press) picks the
// key: the user's Shift stays where the tables have the character shifted, and is lifted around
// the key where they have it unshifted; "typed" 0 (not known) keeps the physical key.
struct ShiftedCase {
    std::string name;
    SDL_Scancode physical;
    SDL_Keycode character;
    uint32_t typed;
    std::vector<uint16_t> expected;  // the handler's events while the Shift is held
};
// clang-format off
const ShiftedCase kShiftedCases[] = {
    {"German Shift+8 gives (",  SDL_SCANCODE_8,         '8', '(', {kShift | '('}},
    {"German Shift+2 gives \"", SDL_SCANCODE_2,         '2', '"', {kShift | '"'}},
    {"German Shift+0 gives =",  SDL_SCANCODE_0,         '0', '=', {'='}},
    {"German Shift+7 gives /",  SDL_SCANCODE_7,         '7', '/', {'/'}},
    {"French Shift+& gives 1",  SDL_SCANCODE_1,         '1', '1', {'1'}},
    {"French Shift+; gives .",  SDL_SCANCODE_COMMA,     ';', '.', {'.'}},
    {"French section: the place", SDL_SCANCODE_SLASH,   '!', 0xA7 /* section */, {kShift | '/'}},
    {"US Shift+8 gives *",      SDL_SCANCODE_8,         '8', '*', {kShift | '*'}},
    {"not known: the place",    SDL_SCANCODE_0,         '0', 0,   {kShift | ')'}},
};
// clang-format on

TEST(LayoutKeys, ShiftedCharacterOfTheLayout) {
    for (const ShiftedCase& c : kShiftedCases) {
        SCOPED_TRACE(c.name);
        platform::keyboard() = platform::KeyboardState{};
        KeyTranslator translator;
        HandlerSink sink;
        translator.key_event(key_event(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, true, KMOD_LSHIFT), sink);
        translator.key_event(key_event(c.physical, c.character, true, KMOD_LSHIFT), sink, c.typed);
        translator.key_event(key_event(c.physical, c.character, false, KMOD_LSHIFT), sink);
        // The Shift is down again: a letter after it is a capital.
        translator.key_event(key_event(SDL_SCANCODE_A, 'a', true, KMOD_LSHIFT), sink);
        translator.key_event(key_event(SDL_SCANCODE_A, 'a', false, KMOD_LSHIFT), sink);
        translator.key_event(key_event(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, false, 0), sink);
        std::vector<uint16_t> expected = c.expected;
        expected.push_back(kShift | 'A');
        EXPECT_EQ(events(), expected);
        for (uint8_t down : platform::keyboard().key_down) EXPECT_EQ(down, 0);
    }
}

// The lifted Shift: broken before the key's make, made again after its break; a repeat is the
// key's make alone; a Shift released meanwhile is not made again; focus loss leaves nothing held.
TEST(LayoutKeys, LiftedShiftAroundTheKey) {
    KeyTranslator translator;
    RecordingSink sink;
    translator.key_event(key_event(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, true, KMOD_LSHIFT), sink);
    translator.key_event(key_event(SDL_SCANCODE_0, '0', true, KMOD_LSHIFT), sink, '=');
    translator.key_event(key_event(SDL_SCANCODE_0, '0', true, KMOD_LSHIFT), sink, '=');
    translator.key_event(key_event(SDL_SCANCODE_0, '0', false, KMOD_LSHIFT), sink);
    EXPECT_EQ(sink.bytes, (Bytes{0x2A, 0xAA, 0x0D, 0x0D, 0x8D, 0x2A}));

    sink.bytes.clear();
    translator.key_event(key_event(SDL_SCANCODE_0, '0', true, KMOD_LSHIFT), sink, '=');
    translator.key_event(key_event(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, false, 0), sink);
    translator.key_event(key_event(SDL_SCANCODE_0, '0', false, 0), sink);
    EXPECT_EQ(sink.bytes, (Bytes{0xAA, 0x0D, 0xAA, 0x8D}));
    EXPECT_FALSE(translator.any_down());

    sink.bytes.clear();
    translator.key_event(key_event(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, true, KMOD_LSHIFT), sink);
    translator.key_event(key_event(SDL_SCANCODE_0, '0', true, KMOD_LSHIFT), sink, '=');
    EXPECT_TRUE(translator.release_all(sink));
    EXPECT_EQ(sink.bytes, (Bytes{0x2A, 0xAA, 0x0D, 0x8D, 0x2A, 0xAA}));
    EXPECT_FALSE(translator.any_down());
}

// A capital letter the X key press gives while SDL saw no Shift (a key symbol sent with the
// event's state alone, or a key the sender mapped to the capital): the letter's key with a Shift
// around it; with Alt or Ctrl beside it as well. Other characters so typed keep their key.
struct UnshiftedCapitalCase {
    std::string name;
    SDL_Scancode physical;
    SDL_Keycode character;
    uint16_t mod;
    uint32_t typed;
    Bytes bytes;
    std::vector<uint16_t> expected;
};
// clang-format off
const UnshiftedCapitalCase kUnshiftedCapitals[] = {
    {"US F",                  SDL_SCANCODE_F, 'f', 0,         'F', {0x2A, 0x21, 0xA1, 0xAA}, {kShift | 'F'}},
    {"German Z on the Y key", SDL_SCANCODE_Y, 'z', 0,         'Z', {0x2A, 0x2C, 0xAC, 0xAA}, {kShift | 'Z'}},
    {"key sent as capital",   SDL_SCANCODE_F, 'F', 0,         'F', {0x2A, 0x21, 0xA1, 0xAA}, {kShift | 'F'}},
    {"small letter",          SDL_SCANCODE_F, 'f', 0,         'f', {0x21, 0xA1},             {'f'}},
    {"Shift held: none added",SDL_SCANCODE_F, 'f', KMOD_LSHIFT, 'F', {0x21, 0xA1},           {'f'}},
    {"digit",                 SDL_SCANCODE_1, '1', 0,         '1', {0x02, 0x82},             {'1'}},
};
// clang-format on

TEST(LayoutKeys, CapitalWithoutShift) {
    for (const UnshiftedCapitalCase& c : kUnshiftedCapitals) {
        SCOPED_TRACE(c.name);
        platform::keyboard() = platform::KeyboardState{};
        KeyTranslator translator;
        RecordingSink bytes;
        HandlerSink handler;
        for (platform::InputSink* sink : {static_cast<platform::InputSink*>(&bytes),
                                          static_cast<platform::InputSink*>(&handler)}) {
            translator.key_event(key_event(c.physical, c.character, true, c.mod), *sink, c.typed);
            translator.key_event(key_event(c.physical, c.character, false, c.mod), *sink);
        }
        EXPECT_EQ(bytes.bytes, c.bytes);
        EXPECT_EQ(events(), c.expected);
    }
}

// The US layout's characters with Shift, as the X key press gives them.
const std::map<SDL_Scancode, uint32_t> kUsShifted = [] {
    const std::string plain = "`1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./";
    const std::string shifted = "~!@#$%^&*()_+QWERTYUIOP{}|ASDFGHJKL:\"ZXCVBNM<>?";
    std::map<SDL_Scancode, uint32_t> result;
    for (const auto& [physical, character] : kUs) {
        result[physical] = uint8_t(shifted[plain.find(char(character))]);
    }
    return result;
}();

// On a US layout every key sends what its physical place sends, with and without Shift (with
// the shifted character the layout gives, as on X, and without, as on Wayland).
TEST(LayoutKeys, UsLayoutKeepsThePhysicalKeys) {
    for (const auto& [physical, character] : kUs) {
        for (const uint16_t mod : {uint16_t(0), uint16_t(KMOD_LSHIFT), uint16_t(KMOD_RSHIFT)}) {
            SCOPED_TRACE(SDL_GetScancodeName(physical));
            const uint32_t typed = mod == KMOD_LSHIFT ? kUsShifted.at(physical)
                                   : mod == 0         ? uint32_t(character)
                                                      : 0;
            EXPECT_EQ(choose_key(physical, character, mod != 0, typed),
                      (KeyChoice{physical, false}));
            KeyTranslator translator;
            RecordingSink mapped, placed;
            translator.key_event(key_event(physical, character, true, mod), mapped, typed);
            translator.key_event(key_event(physical, character, false, mod), mapped);
            send_key(placed, physical, true);
            send_key(placed, physical, false);
            EXPECT_EQ(mapped.bytes, placed.bytes);
        }
    }
}

}  // namespace
