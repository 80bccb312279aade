// Fuzz target: any bytes as one record image, drawn alone and as a list holding it twice, with
// the focus, the default object, the scheme, the font and the edit state chosen by the input and
// its reference fields able to point at real pictures and row lists.
//
// Input: flags, reference choice, other-object choice, caret (2 bytes), selection start and end
// (2 bytes each), five scheme colours, the record's offset in its arena, then up to 256 bytes of
// record image. Flags: bit 0 the record has the focus, bit 1 it is the default object, bit 2/3
// otherwise the other object has the focus/is the default, bits 4-5 the font, bit 6 a selection
// is active, bit 7 the pointer is shown over the record.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "engine/builders.h"
#include "engine/pictures.h"
#include "engine/record.h"
#include "engine/refs.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/draw_reach.h"

namespace fuzz_targets {

namespace {

using namespace engine;
using testing_support::reach;
using testing_support::Rect;

constexpr uint16_t kRecordSegment = kSegmentTest + 0x20;
constexpr uint16_t kListSegment = kSegmentTest + 0x21;
constexpr uint16_t kOtherSegment = kSegmentTest + 0x22;
constexpr uint16_t kFirstResourceSegment = kSegmentTest + 0x30;
constexpr size_t kMaxRecordBytes = 256;
constexpr uint8_t kBackground = 99;

std::vector<uint8_t> picture(uint16_t w, uint16_t h, const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> image(4 + pixels.size());
    image[0] = uint8_t(w);
    image[1] = uint8_t(w >> 8);
    image[2] = uint8_t(h);
    image[3] = uint8_t(h >> 8);
    std::copy(pixels.begin(), pixels.end(), image.begin() + 4);
    return image;
}

std::vector<uint8_t> code_picture(uint16_t w, uint16_t h) {
    static constexpr std::array<uint8_t, 5> kCodes = {kCodeDark, kCodeLight, kCodeShadow, kCodeFace,
                                                      0x21};
    std::vector<uint8_t> pixels(size_t(w) * h);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = kCodes[i % kCodes.size()];
    pixels.push_back(0);
    return picture(w, h, pixels);
}

// Pictures and row lists the record's reference fields may name, each in an arena that ends
// where its bytes end, so that reading past them is an address fault.
std::vector<std::vector<uint8_t>> resource_images() {
    std::vector<uint8_t> many_rows;
    for (int i = 0; i < 40; ++i) {
        many_rows.push_back(uint8_t('a' + i % 26));
        many_rows.push_back(uint8_t('0' + i % 10));
        many_rows.push_back(0);
    }
    many_rows.push_back(0xFF);
    return {
        code_picture(12, 12),
        code_picture(20, 7),
        picture(3, 2, {1, 2, 3, 4, 5, 6, 0}),
        picture(0, 0, {0}),
        picture(1000, 1000, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),  // far more pixels than bytes
        {8, 0, 8},                                             // a cut header
        picture(0xFFFF, 2, {0xFA, 0xFB, 0xFD}),
        make_row_texts({"one", "two", "three"}),
        {'a', 'b', 'c'},  // rows without any end
        many_rows,
        {0xFF},
        {0, 0, 0, 0},  // empty rows, no end byte
    };
}

// The same-type objects the focus or the default may be instead of the record.
std::vector<uint8_t> other_object(uint8_t choice) {
    const Common common{{300, 300, 380, 320}, Aktivan | Postoji};
    switch (choice % 3) {
        case 0:
            return make_normal_button(common, 0, "Other");
        case 1:
            return make_edit_box(common, 2, 6, "ab");
        default:
            return make_list_box(common, 0, 0, 0, 0, 0);
    }
}

// No pixel outside the record's reach differs from the background. Row by row, the columns
// left of, between and right of the covering rectangles are compared in runs.
FUZZ_NO_COVERAGE void check_reach(Record r) {
    constexpr int kWidth = platform::kScreenWidth;
    const std::vector<Rect> allowed = reach(r);
    std::array<uint8_t, kWidth> background;
    background.fill(kBackground);
    const uint8_t* pixels = platform::frame().data();
    auto expect_background = [&](const uint8_t* row, int from, int to) {
        if (from >= to || std::memcmp(row + from, background.data() + from, size_t(to - from)) == 0)
            return;
        while (row[from] == kBackground) ++from;
        std::fprintf(stderr, "pixel (%d, %d) is %d\n", from, int(row - pixels) / kWidth, row[from]);
        fail("a pixel outside the record's reach changed");
    };
    std::vector<std::pair<int, int>> covered;
    for (int y = 0; y < platform::kScreenHeight; ++y) {
        covered.clear();
        for (const Rect& a : allowed) {
            const int x1 = std::max(a.x1, 0), x2 = std::min(a.x2, kWidth - 1);
            if (y >= a.y1 && y <= a.y2 && x1 <= x2) covered.emplace_back(x1, x2);
        }
        std::sort(covered.begin(), covered.end());
        const uint8_t* row = pixels + y * kWidth;
        int x = 0;
        for (const auto& [first, last] : covered) {
            expect_background(row, x, first);
            x = std::max(x, last + 1);
        }
        expect_background(row, x, kWidth);
    }
}

}  // namespace

int draw_record_one_input(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    const uint8_t flags = in.u8();
    const uint8_t reference_choice = in.u8();
    const uint8_t other_choice = in.u8();
    const uint16_t caret = in.u16();
    const uint16_t selection_start = in.u16();
    const uint16_t selection_end = in.u16();
    // A braced list reads its bytes left to right.
    const std::array<uint8_t, 5> colours = {in.u8(), in.u8(), in.u8(), in.u8(), in.u8()};
    const uint8_t padding = in.u8();
    size_t record_size = 0;
    const uint8_t* record_bytes = in.take(kMaxRecordBytes, record_size);
    const std::vector<uint8_t> image(record_bytes, record_bytes + record_size);

    HostRun run;
    set_colour_scheme(colours[0], colours[1], colours[2], colours[3], colours[4]);
    set_font(1 + ((flags >> 4) & 3));

    // The record ends where its arena ends.
    Arena record_arena(kRecordSegment, 1 + size_t(padding) + image.size());
    record_arena.add(std::vector<uint8_t>(padding, 0xA5));
    const Ref record_ref = record_arena.add(image);
    const Record record(record_ref);

    Arena other_arena(kOtherSegment, 64);
    const Ref other_ref = other_arena.add(other_object(other_choice));

    const std::vector<std::vector<uint8_t>> resources = resource_images();
    std::vector<std::unique_ptr<Arena>> resource_arenas;
    // Itself, nothing, past an arena's end, inside itself.
    std::vector<Ref> targets = {record_ref, make_ref(0x7ABC, 5), make_ref(kOtherSegment, 0xFFF0),
                                record_ref + 4};
    for (int i = 0; i < kNamedPictureCount; ++i) targets.push_back(named_picture(i));
    for (CheckPicture c : {CheckPicture::RoundTicked, CheckPicture::RoundClear,
                           CheckPicture::SquareTicked, CheckPicture::SquareClear}) {
        targets.push_back(check_picture(c));
    }
    for (size_t i = 0; i < resources.size(); ++i) {
        resource_arenas.push_back(
            std::make_unique<Arena>(uint16_t(kFirstResourceSegment + i), 1 + resources[i].size()));
        targets.push_back(resource_arenas.back()->add(resources[i]));
    }
    // Choice 0 keeps the reference the record holds.
    if (reference_choice % (targets.size() + 1) != 0) {
        const Ref target = targets[reference_choice % (targets.size() + 1) - 1];
        if (record.type() == ListBox) record.set_u32(field::list, target);
        if (record.type() == SpriteButton || record.type() == BitmapButton)
            record.set_u32(field::picture, target);
    }
    const std::vector<uint8_t> drawn_image(record.bytes().begin(), record.bytes().end());

    Arena list_arena(kListSegment, 16);
    const Ref list = list_arena.add_list({record_ref, record_ref});

    EngineState& s = state();
    s.caret = caret;
    s.selection_start = selection_start;
    s.selection_end = selection_end;
    s.selection_active = (flags & 0x40) != 0;
    const bool focus = (flags & 0x01) != 0;
    set_focus_object(focus ? record_ref : (flags & 0x04) ? other_ref : 0);
    set_default_object((flags & 0x02) ? record_ref : (flags & 0x08) ? other_ref : 0);
    const EngineState before = s;

    const bool pointer = (flags & 0x80) != 0;
    platform::clear_screen(kBackground);
    if (pointer) {
        platform::mouse_init();
        platform::set_pointer_position(record.x1(), record.y1());
    }

    draw_object(record);
    if (!pointer) check_reach(record);
    draw_list(list);
    if (!pointer) check_reach(record);

    // Drawing changes no record byte but a focused edit box's scroll, and no other state.
    for (size_t i = 0; i < drawn_image.size(); ++i) {
        const bool scroll = record.type() == EditBox && focus &&
                            (i == field::edit_scroll || i == field::edit_scroll + 1);
        if (!scroll) FUZZ_CHECK(record.u8(i) == drawn_image[i]);
    }
    for (size_t i = 0; i < resources.size(); ++i) {
        const std::span<const uint8_t> now = resource_arenas[i]->bytes().subspan(1);
        FUZZ_CHECK(std::equal(now.begin(), now.end(), resources[i].begin(), resources[i].end()));
    }
    FUZZ_CHECK(s.caret == before.caret);
    FUZZ_CHECK(s.focus_object == before.focus_object);
    FUZZ_CHECK(s.default_object == before.default_object);
    FUZZ_CHECK(s.current_list == list);
    FUZZ_CHECK(engine_context_depth() == 0);
    return 0;
}

}  // namespace fuzz_targets

#ifdef ZEMOKAR_FUZZ_TARGET
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz_targets::draw_record_one_input(data, size);
}
#endif
