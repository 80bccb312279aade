// Drawing records that break every limit a sane record keeps, as a loaded file may: each case,
// and thousands of random byte images of every type, must draw without reading outside its bytes
// (the sanitizer build checks that), end, change no pixel outside the object's reach and no
// record byte but an edit box's scroll.
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/pictures.h"
#include "platform/text.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/draw_reach.h"

namespace {

using namespace engine;
using engine_testing::EngineFixture;
using testing_support::reach;
using testing_support::Rect;

constexpr uint16_t kActive = Aktivan | Postoji;
// A pixel that still has this colour after a draw counts as untouched.
constexpr uint8_t kBackground = 99;
// The record is not in an arena (it lies in exactly sized storage); this reference names it.
constexpr Ref kRecordRef = make_ref(0x7F00, 1);

// Holds a record's bytes outside the engine's arenas, so that their end is the end of an
// allocation. Tests build an image, set the caret, focus and other state, and pass the image to
// draw_and_check, which compares pixels, bytes and state with those from before the draw.
class HostileRecordsTest : public EngineFixture {
  protected:
    // The segments are unregistered while storage_ still owns their bytes; the members are
    // destroyed only after TearDown, so no registered arena outlives its memory.
    void TearDown() override {
        for (uint16_t segment : segments_) unregister_arena(segment);
        EngineFixture::TearDown();
    }

    // Bytes reachable by a reference whose span ends exactly where they end.
    Ref exact(std::vector<uint8_t> bytes) {
        // The unique_ptr keeps each byte vector at its address when storage_ grows, since earlier
        // blocks stay registered while later ones are added.
        storage_.push_back(std::make_unique<std::vector<uint8_t>>(std::move(bytes)));
        // Numbers run from 0x7100 in order of creation, the first block taking 0x7100 and the
        // second 0x7101. With the few blocks made here they stay clear of 0x7ABC, used for a
        // reference to nothing, and of 0x7F00 in kRecordRef.
        const uint16_t segment = uint16_t(0x7100 + segments_.size());
        segments_.push_back(segment);
        register_arena(segment, *storage_.back());
        return make_ref(segment, 0);
    }

    // Draws the record over a patterned screen and checks what it changed.
    void draw_and_check(const std::vector<uint8_t>& image, const std::string& what) {
        std::vector<uint8_t> bytes = image;  // exactly sized: reading past it is a fault
        const Record r = Record::over(bytes, kRecordRef);
        // The permitted rectangles and the engine state are taken before the draw, so nothing the
        // draw changes can widen what is allowed.
        const std::vector<Rect> allowed = reach(r);
        const EngineState before_state = state();
        platform::clear_screen(kBackground);

        draw_object(r);

        const uint8_t* p = platform::frame().data();
        for (int y = 0; y < platform::kScreenHeight; ++y) {
            for (int x = 0; x < platform::kScreenWidth; ++x) {
                if (p[y * platform::kScreenWidth + x] == kBackground) continue;
                const bool ok = std::any_of(allowed.begin(), allowed.end(),
                                            [&](const Rect& a) { return a.contains(x, y); });
                // ASSERT leaves only this function, not the test that called it, which is why the
                // test loops look at HasFatalFailure themselves.
                ASSERT_TRUE(ok) << what << ": pixel (" << x << ", " << y << ") changed";
            }
        }
        for (size_t i = 0; i < bytes.size(); ++i) {
            // The scroll is a 16-bit field, so it takes two bytes. A change there is accepted only
            // while the record has the focus, when drawing moves the scroll after the caret; an
            // edit box without focus must come out byte for byte the same.
            const bool scroll_field =
                r.type() == EditBox && (i == field::edit_scroll || i == field::edit_scroll + 1);
            if (scroll_field && state().focus_object == kRecordRef) continue;
            ASSERT_EQ(bytes[i], image[i]) << what << ": record byte " << i << " changed";
        }
        // The caret may be far past the text, 65535 in one case. Drawing has to cope with it
        // without writing a corrected value back to the engine state.
        EXPECT_EQ(state().caret, before_state.caret) << what;
        EXPECT_EQ(state().focus_object, before_state.focus_object) << what;
    }

    // Runs the image once plain and once as both focus and default object, to reach the marks and
    // the caret as well. Both runs start from the same bytes, because draw_and_check works on a
    // copy. The focus stays on the record afterwards; the next call begins by clearing it.
    void draw_both_ways(const std::vector<uint8_t>& image, const std::string& what) {
        set_focus_object(0);
        draw_and_check(image, what + " (no focus)");
        set_focus_object(kRecordRef);
        set_default_object(kRecordRef);
        draw_and_check(image, what + " (focus)");
        set_default_object(0);
    }

    std::vector<std::unique_ptr<std::vector<uint8_t>>> storage_;
    std::vector<uint16_t> segments_;
};

// Writes the low byte first: 60000 is 0xEA60 and is stored as 0x60, 0xEA. Both bytes must lie
// inside the image, as there is no check here; the random test makes one before calling.
std::vector<uint8_t> with_u16(std::vector<uint8_t> image, size_t offset, uint16_t value) {
    image[offset] = uint8_t(value);
    image[offset + 1] = uint8_t(value >> 8);
    return image;
}

// Takes off the last byte, the zero that ends a caption, so the caption runs right up to the end
// of the record. The image must not be empty.
std::vector<uint8_t> without_terminator(std::vector<uint8_t> image) {
    image.pop_back();
    return image;
}

// Only shortens: a size above the image's own leaves it as it is, so no zero bytes are added.
std::vector<uint8_t> cut(std::vector<uint8_t> image, size_t size) {
    image.resize(std::min(image.size(), size));
    return image;
}

TEST_F(HostileRecordsTest, EachBrokenLimitDrawsSafely) {
    const Common bar{{100, 100, 300, 114}, kActive};
    const Common tall{{100, 100, 114, 300}, kActive};
    // Three pixels by three, with both CrniOkvir and Pritisnut set, so the rings around the object
    // leave no room for its inside.
    const Common small{{10, 10, 12, 12}, kActive | CrniOkvir | Pritisnut};
    // No arena is registered under this segment, so the reference leads to no bytes at all.
    const Ref nothing = make_ref(0x7ABC, 5);
    const Ref rows = exact(make_row_texts({"one", "two", "three"}));
    // Three characters and no zero byte: a row that is still open where the arena ends.
    const Ref unterminated_rows = exact({'a', 'b', 'c'});
    // A picture starts with its width and height, low byte first. 0xE8, 0x03 is 1000, so this one
    // claims 1000 by 1000 pixels and has ten bytes for them.
    const Ref big_picture = exact({0xE8, 0x03, 0xE8, 0x03, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // One byte short of the four-byte header: the width is there, but only half of the height.
    const Ref cut_picture = exact({8, 0, 8});
    // Width 65535 and height 2, with three bytes of pixels. A row is far longer than the screen is
    // wide, as well as longer than the data.
    const Ref wide_picture = exact({0xFF, 0xFF, 2, 0, 0xFA, 0xFB, 0xFD});
    const std::string long_text(5000, 'W');

    struct Case {
        std::string name;
        std::vector<uint8_t> image;
        uint16_t caret = 0;
    };
    // The last three numbers of a scroll bar are range, visible and position, so "position past
    // the range" puts 60000 into a range of 10. A caret follows the image where the case needs one
    // and is 0 elsewhere. It matters in combination: the edit box cut to 30 bytes claims a length
    // of 60000 and has the caret at 500, past the real end but inside the claimed one.
    std::vector<Case> cases = {
        {"vertical bar with range 0", make_scroll_bar(VerticalScrollBar, tall, 0, 0, 5, 3)},
        {"horizontal bar with range 0", make_scroll_bar(HorizontalScrollBar, bar, 0, 0, 5, 3)},
        {"visible above range", make_scroll_bar(VerticalScrollBar, tall, 0, 5, 50, 2)},
        {"visible above range across", make_scroll_bar(HorizontalScrollBar, bar, 0, 5, 50, 2)},
        {"position past the range", make_scroll_bar(VerticalScrollBar, tall, 0, 10, 3, 60000)},
        {"position past the range across",
         make_scroll_bar(HorizontalScrollBar, bar, 0, 10, 3, 60000)},
        {"thumb too short for its rings", make_scroll_bar(VerticalScrollBar, tall, 0, 60000, 1, 0)},
        {"bar too thin for a ring",
         make_scroll_bar(VerticalScrollBar, {{50, 50, 50, 200}, kActive}, 0, 10, 5, 2)},
        {"bar at the bottom right corner",
         make_scroll_bar(HorizontalScrollBar, {{600, 470, 639, 479}, kActive}, 0, 65535, 65535,
                         65535)},
        {"edit box narrower than a character",
         make_edit_box({{10, 10, 14, 21}, kActive}, 2, 12, "WWWWWWWWWWWW"), 12},
        {"edit box with no content area", make_edit_box({{10, 10, 12, 21}, kActive}, 7, 5, "abc"),
         3},
        {"edit box of width 0", make_edit_box({{10, 10, 10, 21}, kActive}, 0, 5, "abc"), 5},
        {"edit box length past the record",
         cut(with_u16(make_edit_box({{10, 10, 200, 21}, kActive}, 2, 10, "abcdefghij"),
                      field::edit_length, 60000),
             30),
         500},
        {"edit box scroll and caret at the limit",
         with_u16(make_edit_box({{10, 10, 200, 21}, kActive}, 2, 10, "abc"), field::edit_scroll,
                  65535),
         65535},
        {"edit box length 0", make_edit_box({{10, 10, 200, 21}, kActive}, 2, 0, ""), 3},
        {"edit box past the screen", make_edit_box({{630, 475, 700, 490}, kActive}, 5, 40, "abc"),
         2},
        {"button caption without a zero byte",
         without_terminator(make_normal_button({{10, 10, 80, 30}, kActive}, 0, "Caption&"))},
        {"label caption without a zero byte",
         without_terminator(make_panel_box({{10, 10, 80, 30}, kActive}, 5, 0x0A, "Label"))},
        {"round caption without a zero byte",
         without_terminator(make_round_check_box({{10, 10, 80, 20}, kActive}, 1, 0, "Round"))},
        {"square caption without a zero byte",
         without_terminator(make_square_check_box({{10, 10, 80, 20}, kActive}, 1, "Square"))},
        {"list rows below the screen",
         make_list_box({{10, 470, 100, 479}, kActive}, rows, 0, 1, 65535, 65535)},
        {"list reference to nothing",
         make_list_box({{10, 10, 100, 50}, kActive}, nothing, 0, 0, 3, 4)},
        {"list reference zero", make_list_box({{10, 10, 100, 50}, kActive}, 0, 0, 0, 3, 4)},
        {"list rows without an end",
         make_list_box({{10, 10, 100, 50}, kActive}, unterminated_rows, 0, 0, 9, 4)},
        {"list first row far past the end",
         make_list_box({{10, 10, 100, 50}, kActive}, rows, 65535, 65535, 65535, 4)},
        {"list of one pixel",
         make_list_box({{10, 10, 10, 10}, kActive | CrniOkvir}, rows, 0, 0, 3, 9)},
        {"button whose rings use it up", make_normal_button(small, 0, "Ok")},
        {"array box whose rings use it up", make_array_box(small, 7)},
        {"label whose rings use it up", make_panel_box(small, 9, 0x0F, "x")},
        {"button two pixels wide, pressed",
         make_normal_button({{10, 10, 11, 40}, kActive | Pritisnut}, 0, "Ok")},
        {"button one pixel high", make_normal_button({{10, 10, 60, 10}, kActive}, 0, "Ok")},
        {"button far wider than the staging strip",
         make_normal_button({{0, 0, 65535, 20}, kActive}, 0, "Wide")},
        {"label wider than the staging strip, right aligned",
         make_panel_box({{100, 0, 5000, 30}, kActive}, 3, 0x0A, "Right")},
        {"label taller than the screen",
         make_panel_box({{10, 10, 100, 65535}, kActive}, 2, 0x0A, "T")},
        {"label with a very long caption",
         make_panel_box({{10, 10, 300, 30}, kActive}, 2, 0x05, long_text)},
        {"label past the screen corner",
         make_panel_box({{600, 470, 700, 500}, kActive}, 4, 5, "Far")},
        {"label at the coordinate limit",
         make_panel_box({{65530, 65530, 65535, 65535}, kActive}, 5, 5, "Far")},
        {"check box at the coordinate limit",
         make_square_check_box({{65530, 100, 65535, 110}, kActive}, 1, "Far")},
        {"check box taller than the coordinates",
         make_round_check_box({{10, 65530, 100, 65535}, kActive}, 1, 0, "Far")},
        {"check box narrower than its picture",
         make_round_check_box({{10, 10, 15, 20}, kActive}, 1, 0, "Narrow")},
        {"sprite picture bigger than its bytes",
         make_sprite_button({{10, 10, 30, 30}, kActive}, 0, big_picture)},
        {"bitmap picture bigger than its bytes",
         make_bitmap_button({{10, 10, 30, 30}, kActive}, 0, big_picture)},
        {"sprite picture header cut",
         make_sprite_button({{10, 10, 30, 30}, kActive}, 0, cut_picture)},
        {"bitmap picture reference to nothing",
         make_bitmap_button({{10, 10, 30, 30}, kActive | CrniOkvir}, 0, nothing)},
        {"picture wider than the screen",
         make_sprite_button({{600, 10, 630, 30}, kActive}, 0, wide_picture)},
        {"picture below the screen",
         make_bitmap_button({{10, 476, 30, 479}, kActive}, 0, named_picture(0))},
        {"empty record", {}},
    };
    // Corners the wrong way round, and records cut inside their header, for every type.
    for (uint16_t type = 0; type <= 12; ++type) {
        // One list box image serves for all thirteen type numbers. Only the type field is
        // overwritten, so the other types read bytes that were laid out for a list.
        std::vector<uint8_t> image =
            make_list_box({{200, 200, 100, 300}, kActive | CrniOkvir}, rows, 0, 0, 3, 5);
        image = with_u16(image, field::type, type);
        cases.push_back({"x2 left of x1, type " + std::to_string(type), image});
        // Puts x2 back to the right of x1 and moves y2 above y1, so just the vertical order is
        // wrong in this case.
        image = with_u16(with_u16(image, field::x2, 300), field::y2, 100);
        cases.push_back({"y2 above y1, type " + std::to_string(type), image});
        cases.push_back({"record cut after 5 bytes, type " + std::to_string(type), cut(image, 5)});
        // Restores a proper box, 200 to 300 both ways, so that the cut at 20 bytes is what breaks
        // this record.
        image = with_u16(image, field::y2, 300);
        cases.push_back(
            {"record cut after 20 bytes, type " + std::to_string(type), cut(image, 20)});
    }

    for (const Case& c : cases) {
        // The caret belongs to the engine state, not to the record, so it has to be set before
        // each image is drawn.
        state().caret = c.caret;
        draw_both_ways(c.image, c.name);
        if (HasFatalFailure()) return;
    }
}

// The scroll follows the caret up to the point where the caret's left neighbour is the first
// character shown: caret 6 gives scroll 5 and caret 12 gives 11, while carets 0 and 1 both give 0.
// The update must end even though no whole character fits.
TEST_F(HostileRecordsTest, NarrowFocusedEditBoxComesToRest) {
    // Each character is wider than the field: the scroll ends one short of the caret.
    std::vector<uint8_t> image = make_edit_box({{10, 10, 15, 21}, kActive}, 2, 12, "WWWWWWWWWWWW");
    // The record works directly on image, so the scroll left by one draw is where the next one
    // starts.
    const Record r = Record::over(image, kRecordRef);
    set_focus_object(kRecordRef);
    for (uint16_t caret : {uint16_t(0), uint16_t(1), uint16_t(6), uint16_t(12)}) {
        state().caret = caret;
        draw_object(r);
        EXPECT_EQ(r.scroll(), caret == 0 ? 0 : caret - 1) << "caret " << caret;
    }
}

TEST_F(HostileRecordsTest, RandomRecordsOfEveryTypeDrawSafely) {
    // The seed is fixed, and the numbers are reduced with a plain remainder, not a library
    // distribution, whose results may differ between standard libraries. A failing record
    // therefore comes up again under the same number.
    std::mt19937 random(20240611);
    // Gives 0 to n - 1; n must not be 0.
    auto below = [&](uint32_t n) { return uint32_t(random() % n); };

    // Targets for the reference fields: random bytes of random sizes, and built-in pictures.
    std::vector<Ref> targets = {0, make_ref(0x7ABC, 3), named_picture(0), named_picture(6),
                                check_picture(CheckPicture::RoundTicked)};
    // Twelve blocks, the first six of up to 39 bytes and the others of up to 399. A block may also
    // be empty.
    for (int i = 0; i < 12; ++i) {
        std::vector<uint8_t> bytes(below(i < 6 ? 40 : 400));
        // About one byte in four is forced to zero, so text read from a block often finds an end,
        // though not in every block.
        for (uint8_t& b : bytes) b = uint8_t(below(4) == 0 ? 0 : random());
        if (bytes.size() >= 4 && i % 2 == 0) {  // a plausible small picture header
            // With the high bytes zero, width and height stay below 30. The picture can still
            // claim more than it has: 29 by 29 needs 841 bytes, and the largest block has 399.
            bytes[0] = uint8_t(below(30));
            bytes[1] = 0;
            bytes[2] = uint8_t(below(30));
            bytes[3] = 0;
        }
        targets.push_back(exact(bytes));
    }

    for (int n = 0; n < 3000; ++n) {
        // About one image in eight has 17 bytes or fewer, possibly none; the others have 18 to 77.
        // Fields set below are dropped where the image is too short for them.
        std::vector<uint8_t> image(below(8) == 0 ? below(18) : 18 + below(60));
        for (uint8_t& b : image) b = uint8_t(random());
        auto put16 = [&](size_t offset, uint32_t v) {
            // Tests the field's second byte, so a field that would be cut in half is left out.
            // Adding to the offset, not subtracting from the size, keeps the test right for an
            // empty image.
            if (offset + 1 < image.size()) image = with_u16(image, offset, uint16_t(v));
        };
        auto put32 = [&](size_t offset, Ref v) {
            // The low half goes first, then the high half. Each is checked separately, so a short
            // image may receive only the low one.
            put16(offset, v & 0xFFFF);
            put16(offset + 2, v >> 16);
        };
        // Goes through types 0 to 12 in turn, which gives each of them at least 230 of the 3000
        // records.
        const uint16_t type = uint16_t(n % 13);
        put16(field::type, type);
        uint16_t status = uint16_t(random());
        // Postoji is forced on in four records of five and left to chance in the fifth, so about
        // nine in ten have it while the other status bits stay random.
        if (below(5) != 0) status |= Postoji;
        put16(field::status, status);
        // Mostly on or near the screen, sometimes anywhere.
        const bool anywhere = below(10) == 0;
        const uint32_t x1 = anywhere ? uint32_t(random()) & 0xFFFF : below(700);
        const uint32_t y1 = anywhere ? uint32_t(random()) & 0xFFFF : below(520);
        put16(field::x1, x1);
        put16(field::y1, y1);
        // The far corner lies between 5 before and 214 past the near one, so a few boxes are
        // reversed or a single pixel wide. Near 0 the sum wraps: x1 = 2 with a draw of 0 gives -3,
        // stored as 65533.
        put16(field::x2, anywhere ? uint32_t(random()) : x1 + below(220) - 5);
        put16(field::y2, anywhere ? uint32_t(random()) : y1 + below(120) - 5);
        const Ref target = targets[below(uint32_t(targets.size()))];
        // Four random bytes would hardly ever name a registered segment, so the reference is
        // picked from the prepared targets.
        if (type == ListBox) put32(field::list, target);
        if (type == SpriteButton || type == BitmapButton) put32(field::picture, target);
        if (type == ArrayBox || type == PanelBox || type == EditBox)
            put16(field::frame_type, below(14));
        // A random 16-bit length is nearly always far beyond a record of at most 77 bytes. Half of
        // the edit boxes get one below 80, which falls on either side of the real end; the visible
        // rows of list boxes are treated the same way.
        if (type == EditBox && below(2) == 0) put16(field::edit_length, below(80));
        if (type == ListBox && below(2) == 0) put16(field::visible_rows, below(70));

        // One caret in three may be any 16-bit value and the rest stay below 40, near the text.
        // The selection ends are drawn independently, so the start can come after the end.
        state().caret = below(3) == 0 ? uint16_t(random()) : uint16_t(below(40));
        state().selection_start = uint16_t(below(40));
        state().selection_end = uint16_t(below(40));
        state().selection_active = uint8_t(below(2));
        set_font(int(1 + below(4)));
        // Focus and default are chosen separately, about one record in three each, so either can
        // occur without the other. That is why this loop calls draw_and_check directly:
        // draw_both_ways would set both itself.
        set_focus_object(below(3) == 0 ? kRecordRef : 0);
        set_default_object(below(3) == 0 ? kRecordRef : 0);
        draw_and_check(image,
                       "random record " + std::to_string(n) + " of type " + std::to_string(type));
        // Stops at the first record that fails; its message gives the number and the type.
        if (HasFatalFailure()) return;
    }
}

}  // namespace
