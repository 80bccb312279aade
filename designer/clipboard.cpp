// The clipboard operations: the selected objects' slot images written as text and read back
// strictly, a pasted group placed as a whole and kept on the screen with names of its own, and
// the keys that start them.
#include "designer/clipboard.h"

#include <algorithm>
#include <charconv>

#include "designer/selection.h"
#include "designer/working_copy.h"
#include "engine/engine.h"
#include "engine/record.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/system.h"

namespace designer {

namespace {
using files::SlotImage;

constexpr std::string_view kCountWord = "count ";
constexpr size_t kHexDigits = 2 * files::kSlotImageBytes;  // 512
constexpr int kDuplicateOffset = 8;
constexpr char kDigits[] = "0123456789abcdef";
// A trailing number longer than this is kept as part of the name (no overflow, no huge numbers).
constexpr size_t kLongestNumber = 6;

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;  // upper case too: the form writes lower case only
}

// The text cut into lines at LF, a CR before each LF dropped; a last line without LF counts as
// a line, an LF at the very end starts none.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// "count N" with N plain decimal (no sign, no leading zero) from 1 to the store's slot count.
std::optional<size_t> count_of(std::string_view line) {
    if (!line.starts_with(kCountWord)) return std::nullopt;
    const std::string_view digits = line.substr(kCountWord.size());
    if (digits.empty() || digits.size() > 3 || digits[0] == '0') return std::nullopt;
    size_t count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (count < 1 || count > size_t(lists::kSlotCount)) return std::nullopt;
    return count;
}

std::optional<SlotImage> slot_of_line(std::string_view line) {
    if (line.size() != kHexDigits) return std::nullopt;
    SlotImage slot{};
    for (size_t i = 0; i < slot.size(); ++i) {
        const int high = hex_value(line[2 * i]), low = hex_value(line[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        slot[i] = uint8_t(high << 4 | low);
    }
    if (slot[0] != 1) return std::nullopt;  // only slots in use are ever written
    return slot;
}

std::span<uint8_t> name_field(SlotImage& slot) {
    return std::span<uint8_t>(slot).subspan(lists::kNameOffset, lists::kNameBytes);
}

void write_name(SlotImage& slot, const std::string& name) {
    std::span<uint8_t> field = name_field(slot);
    for (size_t i = 0; i < field.size(); ++i) field[i] = i < name.size() ? uint8_t(name[i]) : ' ';
}

// The names of the edited list's objects.
std::set<std::string> names_in_list() {
    std::set<std::string> names;
    for (int i = 0, n = lists::object_count(); i < n; ++i) {
        names.insert(lists::text_of_field(lists::object_name(lists::object_at(i))));
    }
    return names;
}

uint16_t u16_at(const SlotImage& slot, size_t offset) {
    const size_t at = size_t(lists::kRecordOffset) + offset;
    return uint16_t(slot[at] | slot[at + 1] << 8);
}
void set_u16_at(SlotImage& slot, size_t offset, int value) {
    const size_t at = size_t(lists::kRecordOffset) + offset;
    slot[at] = uint8_t(value);
    slot[at + 1] = uint8_t(value >> 8);
}

// The group's bounding box over both corners of every box (a loaded record may hold its corners
// either way round).
struct Bounds {
    int left = 0, top = 0, right = 0, bottom = 0;
};
Bounds bounds_of(std::span<const SlotImage> slots) {
    Bounds b{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const SlotImage& slot : slots) {
        const int x1 = u16_at(slot, engine::field::x1), x2 = u16_at(slot, engine::field::x2);
        const int y1 = u16_at(slot, engine::field::y1), y2 = u16_at(slot, engine::field::y2);
        b.left = std::min({b.left, x1, x2});
        b.right = std::max({b.right, x1, x2});
        b.top = std::min({b.top, y1, y2});
        b.bottom = std::max({b.bottom, y1, y2});
    }
    return b;
}

// Where the group's near edge goes for a wish: no further than the screen lets its far edge go.
int held_on_screen(int wish, int size, int last) {
    return std::clamp(wish, 0, std::max(0, last - size));
}

bool copy_to_clipboard(std::span<const engine::Ref> objects) {
    const std::vector<SlotImage> slots = slot_images(objects);
    if (slots.empty() || !platform::set_clipboard_text(objects_text(slots))) {
        platform::error_sound();
        return false;
    }
    return true;
}

uint8_t key_letter(uint16_t key) {
    const uint8_t code = uint8_t(key & 0xFF);
    return code >= 'A' && code <= 'Z' ? uint8_t(code - 'A' + 'a') : code;
}
}  // namespace

std::string objects_text(std::span<const SlotImage> slots) {
    std::string text;
    text.reserve(kClipboardFormatLine.size() + 16 + slots.size() * (kHexDigits + 1));
    text.append(kClipboardFormatLine).push_back('\n');
    text.append(kCountWord).append(std::to_string(slots.size())).push_back('\n');
    for (const SlotImage& slot : slots) {
        for (uint8_t byte : slot) {
            text.push_back(kDigits[byte >> 4]);
            text.push_back(kDigits[byte & 15]);
        }
        text.push_back('\n');
    }
    return text;
}

std::optional<std::vector<SlotImage>> parse_objects_text(std::string_view text) {
    // Longer than the largest form (with CR LF line ends) is no form: not even cut into lines.
    const size_t longest = kClipboardFormatLine.size() + kCountWord.size() + 3 +
                           size_t(lists::kSlotCount) * (kHexDigits + 2) + 4;
    if (text.size() > longest) return std::nullopt;
    const std::vector<std::string_view> lines = lines_of(text);
    if (lines.size() < 2 || lines[0] != kClipboardFormatLine) return std::nullopt;
    const std::optional<size_t> count = count_of(lines[1]);
    if (!count || lines.size() != 2 + *count) return std::nullopt;
    std::vector<SlotImage> slots;
    slots.reserve(*count);
    for (size_t i = 0; i < *count; ++i) {
        std::optional<SlotImage> slot = slot_of_line(lines[2 + i]);
        if (!slot) return std::nullopt;
        slots.push_back(*slot);
    }
    return slots;
}

std::string unique_name(const std::string& name, const std::set<std::string>& taken) {
    if (name.empty() || !taken.contains(name)) return name;
    size_t stem_end = name.size();
    while (stem_end > 0 && name[stem_end - 1] >= '0' && name[stem_end - 1] <= '9') --stem_end;
    const size_t digits = name.size() - stem_end;
    std::string stem = name;
    unsigned number = 2;
    if (digits > 0 && digits <= kLongestNumber && stem_end > 0) {
        stem = name.substr(0, stem_end);
        number = unsigned(std::stoul(name.substr(stem_end))) + 1;
    }
    for (;; ++number) {
        const std::string suffix = std::to_string(number);
        const size_t room = size_t(lists::kNameBytes) - suffix.size();
        const std::string candidate = stem.substr(0, room) + suffix;
        if (!taken.contains(candidate)) return candidate;
    }
}

std::vector<SlotImage> placed_group(std::span<const SlotImage> slots, int x, int y,
                                    std::set<std::string>& taken) {
    std::vector<SlotImage> placed(slots.begin(), slots.end());
    if (placed.empty()) return placed;
    const Bounds b = bounds_of(slots);
    const int dx = held_on_screen(x, b.right - b.left, kLastColumn) - b.left;
    const int dy = held_on_screen(y, b.bottom - b.top, kLastRow) - b.top;
    for (SlotImage& slot : placed) {
        for (size_t offset : {engine::field::x1, engine::field::x2}) {
            set_u16_at(slot, offset, u16_at(slot, offset) + dx);
        }
        for (size_t offset : {engine::field::y1, engine::field::y2}) {
            set_u16_at(slot, offset, u16_at(slot, offset) + dy);
        }
        const std::string old_name = lists::text_of_field(name_field(slot));
        const std::string name = unique_name(old_name, taken);
        if (name != old_name) write_name(slot, name);
        if (!name.empty()) taken.insert(name);

        const engine::Record record =
            engine::Record::over(std::span<uint8_t>(slot).subspan(size_t(lists::kRecordOffset)));
        // A ring refers to records by their slots; the copy stands alone, as a Copy does.
        if (record.type() == engine::CheckBoxKruzic) record.set_u32(engine::field::next, 0);
        files::apply_load_fixup(record);
    }
    return placed;
}

std::vector<SlotImage> slot_images(std::span<const engine::Ref> objects) {
    std::vector<SlotImage> slots;
    for (engine::Ref ref : objects) {
        const std::optional<int> slot = lists::slot_of(ref);
        if (!slot) continue;
        const std::span<const uint8_t> bytes = lists::slot_bytes(*slot);
        SlotImage image{};
        std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
        slots.push_back(image);
    }
    return slots;
}

std::vector<engine::Ref> paste_group(std::span<const SlotImage> slots, int x, int y) {
    if (slots.empty() || slots.size() > files::free_slot_count()) {
        platform::error_sound();
        return {};
    }
    std::set<std::string> taken = names_in_list();
    std::vector<engine::Ref> pasted;
    for (const SlotImage& image : placed_group(slots, x, y, taken)) {
        const std::optional<int> slot = lists::find_free_slot();  // room was counted above
        if (!slot) break;
        std::span<uint8_t> bytes = lists::slot_bytes(*slot);
        std::copy(image.begin(), image.end(), bytes.begin());
        bytes[0] = 0;  // append_object marks it in use
        pasted.push_back(lists::append_object(*slot));
    }
    platform::hide_pointer();
    engine::draw_list(lists::edited_list());
    platform::show_pointer();
    // The pasted objects become the selection (a group shows its handles; one object, as a
    // created one, shows none).
    select_objects(pasted);
    return pasted;
}

bool copy_selection() {
    return copy_to_clipboard(selected_objects());
}

bool cut_selection() {
    const std::vector<engine::Ref> objects = selected_objects();
    if (!copy_to_clipboard(objects)) return false;
    for (engine::Ref ref : objects) lists::remove_object(ref);
    clear_selection();
    lists::redraw_work_area();
    return true;
}

bool paste_clipboard() {
    const std::optional<std::vector<SlotImage>> slots =
        parse_objects_text(platform::clipboard_text());
    if (!slots) {
        platform::error_sound();
        return false;
    }
    const platform::MouseState& m = platform::mouse();
    return !paste_group(*slots, m.x, m.y).empty();
}

bool duplicate_selection() {
    const std::vector<SlotImage> slots = slot_images(selected_objects());
    if (slots.empty()) {
        platform::error_sound();
        return false;
    }
    const Bounds b = bounds_of(slots);
    return !paste_group(slots, b.left + kDuplicateOffset, b.top + kDuplicateOffset).empty();
}

bool is_clipboard_key(uint16_t key) {
    if ((key & (platform::kModCtrl | platform::kModAlt)) != platform::kModCtrl) return false;
    const uint8_t letter = key_letter(key);
    return letter == 'c' || letter == 'x' || letter == 'v' || letter == 'd';
}

bool clipboard_key(uint16_t key) {
    if (!is_clipboard_key(key)) return false;
    switch (key_letter(key)) {
        case 'c':
            copy_selection();
            break;
        case 'x':
            cut_selection();
            break;
        case 'v':
            paste_clipboard();
            break;
        default:
            duplicate_selection();
            break;
    }
    return true;
}

}  // namespace designer
