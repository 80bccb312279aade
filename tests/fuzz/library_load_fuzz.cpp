// Fuzz target: any bytes as a list the library loads, and a scripted run of what it loaded. Load
// either refuses with a zemokar::Error or gives a list; every object of a loaded list is then
// read and written by its name through the library's calls, and the list runs on a script of
// keys, typing and clicks with every routine bound. Nothing may fail other than with an Error,
// and every run ends (by an action, the closed window or the script running out).
//
// Input: two bytes of the file's length (little-endian), the file, then the script: one step a
// pair of bytes (what, value), and a routine's answers taken from the same bytes.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "files/object_list_file.h"
#include "lists/store.h"
#include "tests/fuzz/fuzz_support.h"
#include "zemokar/zemokar.h"

namespace fuzz_targets {

namespace {

// The designer's name fields of the file's objects (up to their first space or zero).
std::vector<std::string> object_names(std::span<const uint8_t> file) {
    std::vector<std::string> names;
    const std::optional<files::ListImage> image =
        files::check_file_image(file, size_t(lists::kSlotCount));
    if (!image) return names;
    for (const files::SlotImage& slot : image->slots) {
        std::string name;
        for (int i = 0; i < lists::kNameBytes; ++i) {
            const uint8_t c = slot[size_t(lists::kNameOffset + i)];
            if (c == ' ' || c == 0) break;
            name.push_back(char(c));
        }
        names.push_back(name);
    }
    return names;
}

// Calls that may refuse: an Error is an answer, anything else escapes and fails the input.
template <class Call>
void may_refuse(Call&& call) {
    try {
        call();
    } catch (const zemokar::Error&) {
    }
}

// Every reading and a writing of each kind on the object, whatever its type.
void touch(zemokar::List& list, const std::string& name, uint8_t value) {
    may_refuse([&] { list.text(name); });
    may_refuse([&] { list.set_text(name, std::string(value % 24, 'k')); });
    may_refuse([&] { list.set_checked(name, (value & 1) != 0); });
    may_refuse([&] { list.checked(name); });
    may_refuse([&] { list.set_rows(name, {"one", "two", std::string(value, 'r')}); });
    may_refuse([&] { list.rows(name); });
    may_refuse([&] { list.set_row(name, value % 4); });
    may_refuse([&] { list.scroll(name); });
    may_refuse([&] { list.set_scroll_range(name, value, value / 2); });
    may_refuse([&] { list.set_scroll_position(name, value / 3); });
    may_refuse([&] { list.caption(name); });
    may_refuse([&] { list.set_caption(name, "&C\u2302"); });
    may_refuse([&] { list.active(name); });
    may_refuse([&] { list.set_focus(name); });
}

void script_from(Bytes& in, zemokar::Script& script) {
    static constexpr zemokar::Key kKeys[] = {
        zemokar::Key::Tab,       zemokar::Key::Enter,  zemokar::Key::Esc,  zemokar::Key::Space,
        zemokar::Key::Backspace, zemokar::Key::Delete, zemokar::Key::Up,   zemokar::Key::Down,
        zemokar::Key::Left,      zemokar::Key::Right,  zemokar::Key::Home, zemokar::Key::End};
    for (int steps = 0; steps < 200 && in.left() >= 2; ++steps) {
        const uint8_t what = in.u8(), value = in.u8();
        switch (what % 6) {
            case 0:
                script.type(std::string(1, char(0x20 + value % 0x5F)));
                break;
            case 1:
                script.key(kKeys[value % 12], (value & 0x80) != 0);
                break;
            case 2:
                script.alt(char('a' + value % 26));
                break;
            case 3:
                script.click(value * 639 / 255, (value * 37) % 480);
                break;
            case 4:
                script.wait(value);
                break;
            default:
                if (value == 0xFF) script.close_window();
                break;
        }
    }
}

}  // namespace

int library_load_one_input(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    size_t file_size = 0;
    const uint8_t* file = in.take(in.u16(), file_size);
    const std::span<const uint8_t> bytes(file, file_size);

    std::unique_ptr<zemokar::Screen> screen = zemokar::Screen::open_headless();
    std::optional<zemokar::List> list;
    try {
        list.emplace(screen->load(bytes, "fuzz.obl"));
    } catch (const zemokar::Error&) {
        // A refused file: the checks of files agree that it is no list.
        FUZZ_CHECK(!files::check_file_image(bytes, size_t(lists::kSlotCount)));
        return 0;
    }
    const std::vector<std::string> names = object_names(bytes);
    FUZZ_CHECK(!names.empty() || file_size == files::kReferenceTableOffset);
    uint8_t value = 0;
    for (const std::string& name : names) touch(*list, name, value += 37);

    // Every routine answers from the input's bytes: go on, accept or cancel, or change an
    // object of its own list while it runs.
    int calls = 0;
    const uint8_t answers = in.u8();
    for (const std::string& routine : list->unbound()) {
        list->bind(routine, [&] {
            ++calls;
            if (!names.empty()) touch(*list, names[size_t(calls) % names.size()], uint8_t(calls));
            if (calls > 50) return zemokar::Action::accept(calls);
            switch ((answers >> (calls % 4 * 2)) & 3) {
                case 1:
                    return zemokar::Action::accept(1);
                case 2:
                    return zemokar::Action::cancel(2);
                default:
                    return zemokar::Action::go_on();
            }
        });
    }
    script_from(in, screen->script());
    try {
        list->run();
    } catch (const zemokar::Error&) {
        // The script ran out before an action ended the run.
    }
    FUZZ_CHECK(screen->script().frame().size() == size_t(640 * 480));
    list.reset();
    return 0;
}

}  // namespace fuzz_targets

#ifdef ZEMOKAR_FUZZ_TARGET
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz_targets::library_load_one_input(data, size);
}
#endif
