// draw_object: one record into pixels. Frames are nested rings on the frame rectangle; captions
// are composed in the staging strip and copied row by row; pictures, troughs, thumbs and rows go
// straight to the frame store. A record may hold anything, so every read is bounded by the
// record, its text or its picture, every loop is bounded, and nothing is drawn off the store.
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "engine/engine.h"
#include "engine/pictures.h"
#include "engine/scroll_geometry.h"
#include "platform/colours.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "platform/rings.h"
#include "platform/text.h"

namespace engine {

namespace {

using platform::frame;

// The content area left inside the rings: origin and inner width and height (pixel counts are
// one more). Taken from the corners in plain ints: a negative extent means nothing is left.
struct Area {
    int x, y, w, h;
    bool empty() const { return w < 0 || h < 0; }
    // Whether the top-left corner lies on the store; text strips start there.
    bool starts_on_screen() const { return x < frame().width() && y < frame().height(); }
    // The pixel width of a strip from x across the area, cut at the store's right edge (which
    // leaves every visible pixel as it is).
    int field_width() const { return std::min(w + 1, frame().width() - x); }
};

Area content() {
    const platform::FrameRect& r = platform::frame_rect();
    return {r.x1, r.y1, int(r.x2) - int(r.x1), int(r.y2) - int(r.y1)};
}

const platform::ColourScheme& scheme() {
    return platform::colour_scheme();
}

bool is_focus(Record r) {
    return r.ref() != 0 && r.ref() == state().focus_object;
}

bool is_default(Record r) {
    return r.ref() != 0 && r.ref() == state().default_object;
}

uint8_t text_colour(Record r) {
    return r.has(Aktivan) ? scheme().dark : scheme().shadow;
}

uint16_t count_of(std::span<const uint8_t> text) {
    return uint16_t(std::min<size_t>(text.size(), 0xFFFF));
}

const uint8_t* data_of(std::span<const uint8_t> text) {
    static const uint8_t kNothing = 0;
    return text.empty() ? &kNothing : text.data();
}

// w + 1 by h + 1 pixels from (x, y).
void fill_area(int x, int y, int w, int h, uint8_t colour) {
    if (w >= 0 && h >= 0) frame().fill(x, y, w + 1, h + 1, colour);
}

// The focus mark: dotted when the record has the focus, otherwise a face ring that erases one.
void focus_mark(Record r) {
    if (is_focus(r)) {
        platform::ring_dotted();
    } else {
        platform::ring_face();
    }
}

void frame_rings(uint16_t frame_type) {
    using Ring = void (*)();
    using platform::bevel_raised;
    using platform::bevel_sunken;
    using platform::ring_dark;
    // clang-format off
    static constexpr std::array<std::array<Ring, 3>, 12> kStyles = {{
        {nullptr,      nullptr,      nullptr},       // 0  Bez okvira
        {platform::ring_face, nullptr, nullptr},     // 1  1xSivi okvir
        {ring_dark,    nullptr,      nullptr},       // 2  1xCrni Okvir
        {bevel_raised, nullptr,      nullptr},       // 3  BS okvir
        {ring_dark,    bevel_raised, nullptr},       // 4  1xCrni + 1xBSn
        {ring_dark,    bevel_raised, bevel_raised},  // 5  1xCrni + 2xBSn
        {ring_dark,    bevel_sunken, nullptr},       // 6  1xCrni + 1xBSi
        {ring_dark,    bevel_sunken, bevel_sunken},  // 7  1xCrni + 2xBSi
        {ring_dark,    bevel_raised, bevel_sunken},  // 8  1xCrni + BSni
        {ring_dark,    bevel_sunken, bevel_raised},  // 9  1xCrni + BSin
        {bevel_raised, bevel_sunken, nullptr},       // 10 BSni
        {bevel_sunken, bevel_raised, nullptr},       // 11 BSin
    }};
    // clang-format on
    if (frame_type >= kStyles.size()) return;
    for (Ring ring : kStyles[frame_type]) {
        if (ring != nullptr) ring();
    }
}

uint8_t* staging_buffer() {
    // Drawing before the buffer was obtained still has somewhere to compose.
    static std::array<uint8_t, kStagingBufferBytes> fallback{};
    return state().staging_buffer != nullptr ? state().staging_buffer : fallback.data();
}

// The caption strip on the content area: horizontal mode 0 left, 1 centre, 2 right; vertical
// mode 0 top, 1 centre, 2 bottom. Everything but the glyphs ends up in the face colour.
void caption_strip(std::span<const uint8_t> text, int horizontal, int vertical, uint8_t colour) {
    const Area a = content();
    if (a.empty()) return;
    const uint8_t face = scheme().face;
    // Strip columns at or past the store's right edge are never seen (the origin is never left
    // of column 0), so the strip stops there; that also keeps it inside the staging buffer.
    const int pitch = std::min(a.w + 1, frame().width());
    const int strip_bytes = pitch * 9;
    uint8_t* strip = staging_buffer();
    std::fill(strip, strip + strip_bytes, face);

    const uint16_t count = count_of(text);
    const int tw = platform::measure_text(data_of(text), count);
    int ox = 0;
    if (horizontal == 1 && tw <= a.w) ox = (a.w + 1 - tw) / 2;
    if (horizontal == 2 && tw <= a.w) ox = a.w - tw;
    if (ox < pitch && count > 0) {
        platform::draw_text_to_buffer(strip, size_t(strip_bytes), uint16_t(pitch), uint16_t(ox), 0,
                                      data_of(text), count, colour, face);
    }

    int oy = 0;
    if (vertical == 1 && a.h >= 6) oy = (a.h - 6) / 2;
    if (vertical == 2 && a.h >= 8) oy = a.h - 8;
    if (oy > 0) fill_area(a.x, a.y, a.w, oy, face);
    // min(8, h) + 1 rows, but never past the content area's last row: a centred caption in a
    // content area of nine rows (h = 8) starts one row down and would otherwise copy its last,
    // empty strip row over the ring below (the focus dots of a 15-pixel button).
    const int rows = std::min(std::min(8, a.h) + 1, a.h + 1 - oy);
    for (int row = 0; row < rows; ++row) {
        frame().write_row(a.x, a.y + oy + row, strip + row * pitch, pitch);
    }
    if (oy + 8 < a.h) fill_area(a.x, a.y + oy + 8, a.w, a.h - oy - 8, face);
}

// The colour of every picture byte drawn through the codes: the three shade codes give their
// scheme colours, every other byte the face.
std::array<uint8_t, 256> picture_colours() {
    const platform::ColourScheme& s = scheme();
    std::array<uint8_t, 256> colours;
    colours.fill(s.face);
    colours[kCodeDark] = s.dark;
    colours[kCodeLight] = s.light;
    colours[kCodeShadow] = s.shadow;
    return colours;
}

// A picture image with its top-left pixel at (x, y), not clipped to the object. through_codes
// maps the bytes to scheme colours; otherwise they are palette indices. Only the bytes the
// picture's span holds are drawn, and only rows and columns that lie on the store.
void draw_picture(Ref picture, int x, int y, bool through_codes) {
    const std::span<const uint8_t> image = resolve(picture);
    if (image.size() < 4) return;
    const size_t width = size_t(image[0] | (image[1] << 8));
    const size_t height = size_t(image[2] | (image[3] << 8));
    const std::span<const uint8_t> pixels = image.subspan(4);
    const int columns_on_screen = frame().width() - x;
    // Each byte's colour, looked up once here rather than through the scheme per pixel.
    const std::array<uint8_t, 256> colour_of =
        through_codes ? picture_colours() : std::array<uint8_t, 256>{};
    std::array<uint8_t, platform::kScreenWidth> mapped;  // the first n bytes of each row are used
    for (size_t row = 0; row < height && y + int(row) < frame().height(); ++row) {
        const size_t start = row * width;
        if (start >= pixels.size()) break;
        const size_t n = std::min(
            {width, pixels.size() - start, size_t(std::max(0, columns_on_screen)), mapped.size()});
        if (n == 0) break;
        const uint8_t* source = pixels.data() + start;
        if (through_codes) {
            for (size_t i = 0; i < n; ++i) mapped[i] = colour_of[source[i]];
            source = mapped.data();
        }
        frame().write_row(x, y + int(row), source, int(n));
    }
}

void draw_normal_button(Record r) {
    if (Record(state().focus_object).type() != NormalButton && is_default(r)) platform::ring_dark();
    if (r.has(CrniOkvir)) platform::ring_dark();
    platform::bevel_button(r.status());
    focus_mark(r);
    caption_strip(r.caption(), 1, 1, text_colour(r));
}

void draw_panel_box(Record r) {
    frame_rings(r.frame_type());
    focus_mark(r);
    const int horizontal = std::min(r.alignment() & 3, 2);
    const int vertical = std::min((r.alignment() >> 2) & 3, 2);
    caption_strip(r.caption(), horizontal, vertical, text_colour(r));
}

void draw_edit_box(Record r) {
    frame_rings(r.frame_type());
    platform::ring_light();
    const Area a = content();
    const std::span<uint8_t> buffer = r.edit_buffer();  // cut at the record's end
    const size_t n = buffer.size();
    // Width of the characters from index `from` up to `to` - 1, of those that exist.
    auto measure = [&](size_t from, size_t to) -> int {
        to = std::min(to, n);
        if (from >= to) return 0;
        return platform::measure_text(buffer.data() + from,
                                      uint16_t(std::min<size_t>(to - from, 0xFFFF)));
    };

    uint16_t scroll = r.scroll();
    uint16_t caret_column = platform::kNoCaret;
    uint16_t selection_first = platform::kNoSelection;
    uint16_t selection_last = platform::kNoSelection;
    if (is_focus(r)) {
        // Keep the caret in view: back up while it is at or before the first shown character,
        // then move on while the characters before it do not fit. Moving on stops one short of
        // the caret, so a box narrower than one character still comes to rest.
        const uint16_t caret = state().caret;
        while (caret <= scroll && scroll > 0) --scroll;
        if (!a.empty()) {
            int shown = measure(scroll, caret);
            while (shown >= a.w && scroll + 1 < caret) {
                shown -= measure(scroll, size_t(scroll) + 1);
                ++scroll;
            }
        }
        r.set_scroll(scroll);
        caret_column = uint16_t(caret - scroll);
        if (state().selection_active) {
            selection_first = state().selection_start;
            selection_last = state().selection_end;
        }
    }
    if (a.empty() || !a.starts_on_screen()) return;
    const size_t first = std::min<size_t>(scroll, n);
    const std::span<const uint8_t> shown_text(buffer.data() + first, n - first);
    platform::draw_edit_text(uint16_t(a.x), uint16_t(a.y), data_of(shown_text),
                             count_of(shown_text), uint16_t(a.field_width()), text_colour(r),
                             scheme().light, caret_column, selection_first, selection_last, scroll);
}

void draw_sprite_button(Record r) {
    platform::ring_dark();
    platform::bevel_button(r.status());
    const Area a = content();
    draw_picture(r.picture(), a.x, a.y, false);
}

void draw_bitmap_button(Record r) {
    if (r.has(CrniOkvir)) platform::ring_dark();
    platform::bevel_button(r.status());
    const Area a = content();
    draw_picture(r.picture(), a.x, a.y, true);
}

void draw_check_box(Record r) {
    const bool ticked = r.state() == 1;
    CheckPicture picture = ticked ? CheckPicture::SquareTicked : CheckPicture::SquareClear;
    if (r.type() == CheckBoxKruzic)
        picture = ticked ? CheckPicture::RoundTicked : CheckPicture::RoundClear;
    draw_picture(check_picture(picture), r.x1(), r.y1(), true);

    // The text area, nine rows high right of the picture, whatever the record's height.
    const int left = int(r.x1()) + 13;
    const int top = int(r.y1()) + 1;
    if (left > int(r.x2()) || top + 9 > 0xFFFF) return;
    platform::set_frame_rect(uint16_t(left), uint16_t(top), r.x2(), uint16_t(top + 9));
    focus_mark(r);
    const Area a = content();
    if (a.empty() || !a.starts_on_screen()) return;
    const std::span<const uint8_t> text = r.caption();
    platform::draw_text_field(uint16_t(a.x), uint16_t(a.y), data_of(text), count_of(text),
                              uint16_t(a.field_width()), text_colour(r), scheme().face);
}

// The thumb's content area: face, or for the focus object a checkerboard of face and shadow
// starting with face at the top-left pixel.
void fill_thumb(Record r) {
    const Area a = content();
    if (a.empty()) return;
    const uint8_t face = scheme().face;
    if (!is_focus(r)) {
        fill_area(a.x, a.y, a.w, a.h, face);
        return;
    }
    const uint8_t shadow = scheme().shadow;
    const int last_x = std::min(a.x + a.w, frame().width() - 1);
    const int last_y = std::min(a.y + a.h, frame().height() - 1);
    for (int y = a.y; y <= last_y; ++y) {
        for (int x = a.x; x <= last_x; ++x) {
            frame().put(x, y, ((x - a.x) + (y - a.y)) % 2 == 0 ? face : shadow);
        }
    }
}

void draw_scroll_bar(Record r, bool vertical) {
    const uint16_t outer_x1 = platform::frame_rect().x1;
    platform::ring_dark();
    // No room inside the bar's ring, or no range to be proportional to: the ring is all.
    if (platform::frame_rect().x1 == outer_x1) return;
    if (r.range() == 0) return;

    const Area a = content();
    const uint8_t shadow = scheme().shadow;
    // The ring took one pixel from each end, so the bar's length is the inner extent + 2.
    if (vertical) {
        const Thumb thumb = thumb_of(r, a.h + 2);
        const int top = thumb.offset;
        const int len = thumb.length;
        if (top >= 1 && top <= a.h) fill_area(a.x, a.y, a.w, top - 1, shadow);
        const int rest = a.h + 1 - len - top;
        if (rest >= 1 && rest <= a.h) fill_area(a.x, a.y + top + len, a.w, rest - 1, shadow);
        platform::set_frame_rect(uint16_t(a.x - 1), uint16_t(a.y + top - 1),
                                 uint16_t(a.x + a.w + 1), uint16_t(a.y + top + len - 1));
    } else {
        const Thumb thumb = thumb_of(r, a.w + 2);
        const int left = thumb.offset;
        const int len = thumb.length;
        if (left >= 1 && left <= a.w) fill_area(a.x, a.y, left - 1, a.h, shadow);
        const int rest = a.w + 1 - len - left;
        if (rest >= 1 && rest <= a.w) fill_area(a.x + left + len, a.y, rest - 1, a.h, shadow);
        platform::set_frame_rect(uint16_t(a.x + left - 1), uint16_t(a.y - 1),
                                 uint16_t(a.x + left + len - 1), uint16_t(a.y + a.h + 1));
    }
    platform::ring_dark();
    platform::bevel_button(r.status());
    fill_thumb(r);
}

void draw_list_box(Record r) {
    if (r.has(CrniOkvir)) platform::ring_dark();
    if (is_focus(r)) {
        platform::ring_dotted_light();
    } else {
        platform::ring_light();
    }
    const Area a = content();
    if (a.empty() || !a.starts_on_screen()) return;

    const std::span<const uint8_t> rows = resolve(r.list());
    size_t at = 0;  // start of the next row's string
    auto at_end = [&] { return at >= rows.size() || rows[at] == 0xFF; };
    auto take_string = [&] {
        const size_t start = at;
        while (at < rows.size() && rows[at] != 0) ++at;
        std::span<const uint8_t> text = rows.subspan(start, at - start);
        if (at < rows.size()) ++at;  // the zero
        return text;
    };
    const uint32_t first_row = r.first_row();
    for (uint32_t i = 0; i < first_row && !at_end(); ++i) take_string();

    const uint8_t ink = text_colour(r);
    const uint8_t paper = scheme().light;
    const uint16_t width = uint16_t(a.field_width());
    for (uint32_t k = 0; k < r.visible_rows(); ++k) {
        const int y = a.y + int(8 * k);
        if (y >= frame().height()) break;  // the rows below are off the store
        const uint32_t row = first_row + k;
        std::span<const uint8_t> text;
        if (row < r.total_rows() && !at_end()) text = take_string();
        const bool selected = row == r.current_row();
        platform::draw_text_field(uint16_t(a.x), uint16_t(y), data_of(text), count_of(text), width,
                                  selected ? paper : ink, selected ? ink : paper);
    }
}

}  // namespace

void draw_object(Record record) {
    platform::hide_pointer();
    // A rectangle whose corners are the wrong way round has no area to draw in.
    if (record.has(Postoji) && record.x1() <= record.x2() && record.y1() <= record.y2()) {
        platform::set_frame_rect(record.x1(), record.y1(), record.x2(), record.y2());
        switch (record.type()) {
            case NormalButton:
                draw_normal_button(record);
                break;
            case ArrayBox:
                frame_rings(record.frame_type());
                break;
            case PanelBox:
                draw_panel_box(record);
                break;
            case EditBox:
                draw_edit_box(record);
                break;
            case SpriteButton:
                draw_sprite_button(record);
                break;
            case CheckBoxKruzic:
            case CheckBoxKvadratic:
                draw_check_box(record);
                break;
            case BitmapButton:
                draw_bitmap_button(record);
                break;
            case HorizontalScrollBar:
                draw_scroll_bar(record, false);
                break;
            case VerticalScrollBar:
                draw_scroll_bar(record, true);
                break;
            case ListBox:
                draw_list_box(record);
                break;
            default:
                break;  // not an object type: nothing is drawn
        }
    }
    platform::show_pointer();
}

}  // namespace engine
