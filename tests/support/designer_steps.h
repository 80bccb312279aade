// The steps of a designer session, one a line, played through the headless host (the journey
// test, and the tool that makes the example's screen); tests/window plays the same lines with
// real X events. Points are frame pixels:
//   key NAME | alt CHAR | type TEXT | move X Y | drag X1 Y1 X2 Y2 | rclick X Y | click X Y |
//   file NAME | shows X Y #RRGGBB (the last two are checks for the player, skipped here)
#pragma once

#include <sstream>
#include <string>

#include "app/app.h"
#include "platform/headless/headless_host.h"

namespace testing_support {

// Set-1 make codes of the named keys the steps use; extended ones carry the 0xE0 prefix.
struct NamedKey {
    const char* name;
    uint8_t make;
    bool extended;
};
constexpr NamedKey kKeys[] = {
    {"space", 0x39, false}, {"Escape", 0x01, false}, {"Return", 0x1C, false},
    {"Tab", 0x0F, false},   {"Down", 0x50, true},    {"Up", 0x48, true},
    {"Left", 0x4B, true},   {"Right", 0x4D, true},   {"Home", 0x47, true},
    {"End", 0x4F, true},    {"Delete", 0x53, true},  {"BackSpace", 0x0E, false},
};
constexpr uint8_t kAltMake = 0x38;
// Time between steps, as the window test leaves between its events.
constexpr uint32_t kStepMs = 100;

// Turns one line of the steps into script steps; false for a line it does not know.
inline bool play(platform::headless::HeadlessHost& host, const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    if (word.empty() || word[0] == '#' || word == "file" || word == "shows") return true;
    if (word == "key") {
        std::string name;
        in >> name;
        for (const NamedKey& k : kKeys) {
            if (name == k.name) {
                host.tap(k.make, k.extended);
                return true;
            }
        }
        return false;
    }
    if (word == "alt") {
        std::string c;
        in >> c;
        host.key_down(kAltMake).type(c).key_up(kAltMake);
        return true;
    }
    if (word == "type") {
        std::string text;
        std::getline(in >> std::ws, text);
        host.type(text);
        return true;
    }
    int x = 0, y = 0, x2 = 0, y2 = 0;
    if (word == "move" && in >> x >> y) {
        host.move(x, y);
        return true;
    }
    if (word == "click" && in >> x >> y) {
        host.click(x, y);
        return true;
    }
    if (word == "rclick" && in >> x >> y) {
        host.click(x, y, platform::headless::kRight);
        return true;
    }
    if (word == "drag" && in >> x >> y >> x2 >> y2) {
        // Pressed at the start, four movements to the end, released there.
        host.move(x, y).press();
        for (int i = 1; i <= 4; ++i) host.wait(20).move(x + (x2 - x) * i / 4, y + (y2 - y) * i / 4);
        host.wait(20).release();
        return true;
    }
    return false;
}

// Runs the whole program on the attached host until its script is used up or it ends; returns
// the exit status, or -1 when it was still running at the script's end.
inline int run_program_to_end() {
    try {
        app::run_program();
    } catch (const platform::headless::HostTerminated& t) {
        return t.status;
    } catch (const platform::headless::EndOfScript&) {
    }
    return -1;
}

}  // namespace testing_support
