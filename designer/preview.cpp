// The preview. The store's two blocks are copied and the copy is attached in their place, so every
// reference of the list (entries, round-box rings) resolves into the copy; the copy's actions are
// replaced by one that writes the routine name into the strip, since the stored references mean
// nothing here. The engine starts as in a fresh program and is put back afterwards.
#include "designer/preview.h"

#include <array>
#include <string>
#include <vector>

#include "designer/undo.h"
#include "engine/builders.h"
#include "engine/colour_schemes.h"
#include "engine/dialog.h"
#include "engine/engine.h"
#include "lists/builtin_lists.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace designer {

namespace {

using engine::Record;

constexpr engine::Box kStripBox = {0, 466, 639, 479};
constexpr uint16_t kStripFrame = 4;      // dark ring and a raised bevel
constexpr uint8_t kStripAlignment = 4;   // left, centred vertically
constexpr size_t kStripTextBytes = 100;  // longer texts are cut
constexpr std::string_view kIdleText = " Preview: F5 or Esc leaves";

struct Copy {
    std::array<uint8_t, lists::kListBlockBytes> list_block{};
    std::array<uint8_t, lists::kSlotStoreBytes> slot_store{};
};

Copy& copy() {
    static Copy c;
    return c;
}

std::string& strip_text() {
    static std::string text;
    return text;
}

// The strip is a PanelBox outside any list, drawn in the designer's current scheme and font; its
// text is written in place, into an image made with room for the longest.
std::vector<uint8_t>& strip_image() {
    static std::vector<uint8_t> image =
        engine::make_panel_box({kStripBox, engine::Aktivan | engine::Postoji}, kStripFrame,
                               kStripAlignment, std::string(kStripTextBytes, ' '));
    return image;
}

void show_strip(std::string_view text) {
    text = text.substr(0, kStripTextBytes);
    if (text == strip_text()) return;  // an ArrayBox acts on every pass
    strip_text() = text;
    std::vector<uint8_t>& image = strip_image();
    std::fill(image.begin() + engine::field::panel_text, image.end(), 0);
    std::copy(text.begin(), text.end(), image.begin() + engine::field::panel_text);
    engine::draw_object(Record::over(image));
}

// The routine name up to its first space, or the type name when there is none.
std::string routine_of(Record object) {
    std::string name;
    for (uint8_t c : lists::object_routine_name(object.ref())) {
        if (c == ' ' || c == 0) break;
        name.push_back(char(c));
    }
    if (name.empty()) name = lists::type_name(object.type());
    return name;
}

// Every action of every previewed object: named in the strip, and the preview goes on.
engine::ActionResult name_routine(Record self) {
    show_strip(" Preview: " + routine_of(self) + "    (F5 or Esc leaves)");
    return engine::ActionResult::Continue;
}

bool has_repeat_proc(uint16_t type) {
    return type == engine::NormalButton || type == engine::SpriteButton ||
           type == engine::BitmapButton || type == engine::HorizontalScrollBar ||
           type == engine::VerticalScrollBar;
}

// On the attached copy: every action replaced, and the list ended at the first entry that is no
// slot of the store. A ring leading out of the list is cut by the dialog's tick itself.
void neutralise_copy() {
    const engine::Ref action = engine::register_action(&name_routine);
    const int count = lists::object_count();
    for (int i = 0; i < count; ++i) {
        const engine::Ref ref = lists::object_at(i);
        if (!lists::slot_of(ref)) {
            // The store lists only its own slots; anything else ends the previewed list.
            std::fill_n(list_block_bytes().begin() + 4 * i, 4, 0);
            break;
        }
        Record r(ref);
        r.set_u32(engine::field::proc, action);
        if (has_repeat_proc(r.type())) r.set_u32(engine::field::repeat_proc, action);
    }
}

// The first object that a focus move could reach: active and not NeZaKey.
engine::Ref first_focusable() {
    for (int i = 0; i < lists::object_count(); ++i) {
        Record r(lists::object_at(i));
        if (r.has(engine::Aktivan) && !r.has(engine::NeZaKey)) return r.ref();
    }
    return 0;
}

bool leaves_preview(uint16_t key) {
    const uint8_t code = uint8_t(key & 0xFF);
    return code == platform::key::Esc || code == kPreviewKey;
}

}  // namespace

void run_preview() {
    const std::span<uint8_t> own_list = list_block_bytes();
    const std::span<uint8_t> own_slots = slot_store_bytes();
    if (own_list.size() != lists::kListBlockBytes || own_slots.size() != lists::kSlotStoreBytes)
        return;
    const engine::EngineState saved = engine::state();

    Copy& c = copy();
    std::copy(own_list.begin(), own_list.end(), c.list_block.begin());
    std::copy(own_slots.begin(), own_slots.end(), c.slot_store.begin());
    lists::attach_store(c.list_block.data(), c.slot_store.data());
    neutralise_copy();

    engine::EngineState fresh;
    fresh.staging_buffer = saved.staging_buffer;
    fresh.key_filter = &leaves_preview;
    engine::state() = fresh;
    engine::set_focus_object(first_focusable());

    platform::set_pointer_shape(platform::kCharacterShape, 0, 0, platform::kArrowPointer);
    platform::hide_pointer();
    platform::clear_screen(engine::work_area_colour());
    engine::draw_list(lists::edited_list());
    strip_text().clear();
    show_strip(kIdleText);
    platform::show_pointer();
    engine::run_dialog(lists::edited_list());

    lists::attach_store(own_list.data(), own_slots.data());
    engine::state() = saved;
    lists::redraw_work_area();
}

std::string_view preview_strip_text() {
    return strip_text();
}

}  // namespace designer
