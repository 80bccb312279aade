// The headless screen's script: scripted input as the keyboard and pointer would give it, and
// the frames as shown.
#include <array>

#include "library/library_state.h"
#include "platform/display.h"
#include "platform/headless/png.h"

namespace zemokar {

namespace {

// Feeds scripted keys, text, clicks, waits and a window close to the headless host, and reads the
// shown frame back as bytes or a PNG. Each Script method first takes an Entered guard for its
// screen, then reaches the host through headless_of, which throws unless that screen is the open
// one and has a headless host. Arguments are checked before the host is given any input, so a
// refused call adds none. The input methods return the script, so calls can be chained.
platform::headless::HeadlessHost& headless_of(const Script::Impl* impl) {
    const Script::Impl* open = g().screen;
    if (!impl || !impl->headless || open != impl) {
        throw Error("zemokar: the script's screen is closed");
    }
    return *impl->headless;
}

// clang-format off
constexpr std::array<KeyCode, 15> kKeyCodes = {{
    {0x0F, false},  // Tab
    {0x1C, false},  // Enter
    {0x01, false},  // Esc
    {0x39, false},  // Space
    {0x0E, false},  // Backspace
    {0x53, true},   // Delete
    {0x48, true},   // Up
    {0x50, true},   // Down
    {0x4B, true},   // Left
    {0x4D, true},   // Right
    {0x47, true},   // Home
    {0x4F, true},   // End
    {0x2A, false},  // Shift (the left one)
    {0x1D, false},  // Ctrl
    {0x38, false},  // Alt
}};
// clang-format on
constexpr uint8_t kShiftMake = 0x2A, kAltMake = 0x38;

// The make code of a letter or digit on the US layout; 0 for another character.
uint8_t letter_make(char c) {
    // Row r starts at make code kFirst[r] and the codes run on one by one along it, so the two
    // tables must keep the same order. 'S' becomes 's', row 2, place 1: 0x1E + 1 = 0x1F. '0'
    // stands last in its row: 0x02 + 9 = 0x0B.
    static constexpr std::string_view kRows[] = {"1234567890", "qwertyuiop", "asdfghjkl",
                                                 "zxcvbnm"};
    static constexpr uint8_t kFirst[] = {0x02, 0x10, 0x1E, 0x2C};
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    for (size_t r = 0; r < 4; ++r) {
        const size_t at = kRows[r].find(c);
        if (at != std::string_view::npos) return uint8_t(kFirst[r] + at);
    }
    return 0;
}

}  // namespace

KeyCode key_code(Key key) {
    // The key's value is the table index, so kKeyCodes must follow the order of Key. The cast
    // turns a negative value into a huge one, so one test covers both ends.
    if (size_t(key) >= kKeyCodes.size()) throw Error("zemokar: no such key");
    return kKeyCodes[size_t(key)];
}

Script& Script::key(Key key, bool shift) {
    const Entered entered(static_cast<Screen::Impl*>(const_cast<Script::Impl*>(impl_)));
    auto& h = headless_of(impl_);
    // Looked up before Shift goes down: a bad key throws here and leaves no Shift held.
    const KeyCode code = key_code(key);
    if (shift) h.key_down(kShiftMake);
    h.tap(code.make, code.extended);
    if (shift) h.key_up(kShiftMake);
    return *this;
}

Script& Script::type(std::string_view text) {
    const Entered entered(static_cast<Screen::Impl*>(const_cast<Script::Impl*>(impl_)));
    auto& h = headless_of(impl_);
    // The whole text is checked before any of it is typed, so "ab" followed by a newline types
    // nothing. Tab and Enter have to go through key().
    for (char c : text) {
        if (uint8_t(c) < 0x20 || uint8_t(c) > 0x7E) {
            throw Error("zemokar: script type(): only printable ASCII can be typed");
        }
    }
    h.type(text);
    return *this;
}

Script& Script::alt(char letter) {
    const Entered entered(static_cast<Screen::Impl*>(const_cast<Script::Impl*>(impl_)));
    auto& h = headless_of(impl_);
    const uint8_t make = letter_make(letter);
    if (make == 0) {
        throw Error(std::string("zemokar: script alt(): '") + letter + "' is no letter or digit");
    }
    h.key_down(kAltMake).tap(make).key_up(kAltMake);
    return *this;
}

Script& Script::click(int x, int y) {
    const Entered entered(static_cast<Screen::Impl*>(const_cast<Script::Impl*>(impl_)));
    // The last point accepted is (639, 479).
    if (x < 0 || x > 639 || y < 0 || y > 479) {
        throw Error("zemokar: script click(): (" + std::to_string(x) + ", " + std::to_string(y) +
                    ") is off the 640 x 480 screen");
    }
    headless_of(impl_).click(x, y);
    return *this;
}

Script& Script::wait(int ms) {
    const Entered entered(static_cast<Screen::Impl*>(const_cast<Script::Impl*>(impl_)));
    // Tested before the cast, which would turn -1 into a wait of 4294967295 ms.
    if (ms < 0) throw Error("zemokar: script wait(): a negative time");
    headless_of(impl_).wait(uint32_t(ms));
    return *this;
}

Script& Script::close_window() {
    const Entered entered(static_cast<Screen::Impl*>(const_cast<Script::Impl*>(impl_)));
    headless_of(impl_).close_window();
    return *this;
}

std::size_t Script::pending() const {
    const Entered entered(static_cast<Screen::Impl*>(const_cast<Script::Impl*>(impl_)));
    return headless_of(impl_).pending_steps();
}

std::vector<unsigned char> Script::frame() const {
    const Entered entered(static_cast<Screen::Impl*>(const_cast<Script::Impl*>(impl_)));
    // Called only for its throw: platform::frame() takes no screen and could not tell that this
    // one is closed.
    headless_of(impl_);
    const platform::FrameStore& f = platform::frame();
    // A copy, one palette index a pixel, so later drawing does not change what the caller holds.
    // The palette is not part of it.
    return std::vector<unsigned char>(f.data(), f.data() + size_t(f.width()) * size_t(f.height()));
}

void Script::write_png(const std::string& path) const {
    const Entered entered(static_cast<Screen::Impl*>(const_cast<Script::Impl*>(impl_)));
    headless_of(impl_);
    const platform::FrameStore& f = platform::frame();
    if (!platform::headless::write_indexed_png(path, f.data(), f.width(), f.height(),
                                               platform::palette().data())) {
        throw Error(path + ": the PNG cannot be written");
    }
}

}  // namespace zemokar
