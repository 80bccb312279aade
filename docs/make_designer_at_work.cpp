// The README's picture list, made by the designer itself: the whole program runs on the
// headless host with a script of keys, creating each object through the main menu ("Create
// new object", the type list, the properties dialog's position, size, name and text fields)
// and saving the list with the Save dialog, as a user at the keyboard would.
//
//   make_designer_at_work     writes designer_at_work.obl into the current folder
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/app.h"
#include "engine/record.h"
#include "platform/headless/headless_host.h"
#include "platform/system.h"

namespace {

using platform::headless::HeadlessHost;

// Set-1 make codes.
constexpr uint8_t kEsc = 0x01, kEnter = 0x1C, kTab = 0x0F, kAlt = 0x38, kShift = 0x2A;
constexpr uint8_t kSpace = 0x39, kDown = 0x50, kHome = 0x47, kEnd = 0x4F;
constexpr uint8_t kC = 0x2E, kK = 0x25, kN = 0x31, kE = 0x12, kS = 0x1F, kX = 0x2D;

struct Object {
    engine::ObjectType type;
    int x, y, w, h;
    std::string_view name;
    std::string_view text;  // the T&ext field; empty leaves it as the dialog offers
};

// A print dialog: its frame and title, a printer name and the copies, two-sided and collated
// printing, the page orientation, a list of paper sizes with its scroll bar, the pages to
// print, a quality slider, a preview button and the two buttons that end it.
// clang-format off
constexpr Object kObjects[] = {
    {engine::ArrayBox,            100,  60, 440, 340, "frame",      ""},
    {engine::PanelBox,            110,  70, 420,  20, "title",      "Print"},
    {engine::PanelBox,            120, 104,  80,  12, "printer_l",  "Printer:"},
    {engine::EditBox,             210, 105, 300,  11, "printer",    ""},
    {engine::PanelBox,            120, 124,  80,  12, "copies_l",   "Copies:"},
    {engine::EditBox,             210, 125,  40,  11, "copies",     ""},
    {engine::CheckBoxKvadratic,   120, 150, 140,  11, "duplex",     "Print on both sides"},
    {engine::CheckBoxKvadratic,   120, 168, 100,  11, "collate",    "Collate copies"},
    {engine::CheckBoxKruzic,      330, 150,  70,  11, "portrait",   "Portrait"},
    {engine::CheckBoxKruzic,      330, 168,  80,  11, "landscape",  "Landscape"},
    {engine::PanelBox,            120, 192, 180,  12, "paper_l",    "Paper size:"},
    {engine::ListBox,             120, 208, 164,  66, "paper",      ""},
    {engine::VerticalScrollBar,   286, 208,  14,  66, "paper_bar",  ""},
    {engine::PanelBox,            120, 288, 180,  12, "pages_l",    "Pages:"},
    {engine::CheckBoxKruzic,      120, 306,  80,  11, "all",        "All pages"},
    {engine::CheckBoxKruzic,      120, 324,  80,  11, "selection",  "Selection"},
    {engine::PanelBox,            330, 192, 180,  12, "quality_l",  "Quality:"},
    {engine::HorizontalScrollBar, 330, 210, 180,  14, "quality",    ""},
    {engine::NormalButton,        330, 236, 180,  20, "preview",    "Pre&view"},
    {engine::NormalButton,        320, 360, 100,  24, "print",      "&Print"},
    {engine::NormalButton,        430, 360, 100,  24, "cancel",     "Cancel"},
};
// clang-format on

void chord(HeadlessHost& host, uint8_t modifier, uint8_t key) {
    host.key_down(modifier).tap(key).key_up(modifier).wait(50);
}

// Replaces the focused field's text.
void set_field(HeadlessHost& host, std::string_view text) {
    host.tap(kHome, true).key_down(kShift).tap(kEnd, true).key_up(kShift).type(text).wait(20);
}

void create(HeadlessHost& host, const Object& o) {
    host.wait(50).tap(kEsc).wait(50);
    chord(host, kAlt, kC);  // Create new object: the type list opens on NormalButton
    for (int row = 1; row < int(o.type); ++row) host.tap(kDown, true);
    host.tap(kEnter).wait(50);
    // From the type button, Tab reaches X, Y, W and H in turn.
    for (int value : {o.x, o.y, o.w, o.h}) {
        host.tap(kTab);
        set_field(host, std::to_string(value));
    }
    chord(host, kAlt, kN);
    set_field(host, o.name);
    if (!o.text.empty()) {
        chord(host, kAlt, kE);
        set_field(host, o.text);
    }
    chord(host, kAlt, kK);  // O&k
}

}  // namespace

int main() {
    static HeadlessHost host;
    platform::attach_host(&host);
    host.wait(100).tap(kSpace).wait(100);
    for (const Object& o : kObjects) create(host, o);
    host.wait(50).tap(kEsc).wait(50);
    chord(host, kAlt, kS);
    set_field(host, "designer_at_work.obl");
    host.tap(kTab);
    set_field(host, "PrintDialog");
    host.tap(kEnter).wait(100).tap(kEsc).wait(50);
    // Leave as a user does: the main menu's Exit, with nothing unsaved, so nothing asks.
    host.tap(kEsc).wait(50);
    chord(host, kAlt, kX);
    // The designer's recovery file goes to a folder of this run's own.
    char state[] = "/tmp/make_designer_at_work-XXXXXX";
    if (!::mkdtemp(state)) return 1;
    ::setenv("XDG_STATE_HOME", state, 1);
    int status = -1;
    try {
        app::run_program();
    } catch (const platform::headless::EndOfScript&) {
    } catch (const platform::headless::HostTerminated& t) {
        status = t.status;
    }
    std::filesystem::remove_all(state);
    if (status != 0) {
        std::fprintf(stderr, "make_designer_at_work: the designer ended with status %d\n", status);
        return 1;
    }
    if (std::FILE* f = std::fopen("designer_at_work.obl", "rb")) {
        std::fclose(f);
        return 0;
    }
    std::fputs("make_designer_at_work: designer_at_work.obl was not saved\n", stderr);
    return 1;
}
