// Pixel tests of draw_object, type by type, on small records: buttons and their marks, frame
// styles, captions and alignment, check boxes, scroll bars, list rows, edit fields with caret,
// selection and scroll, and every built-in picture against its letter table.
#include <string>
#include <vector>

#include "engine/pictures.h"
#include "platform/rings.h"
#include "platform/text.h"
#include "tests/engine/engine_fixture.h"

namespace {

using namespace engine;
using engine_testing::EngineFixture;

// Both flags matter to drawing: a record without Postoji leaves the screen untouched, and a
// caption without Aktivan is drawn in the shadow colour instead of the dark one.
constexpr uint16_t kActive = Aktivan | Postoji;

// clang-format off
const std::vector<std::string> kRoundTicked = {
    "FFFSSSSSSSFF", "FFSDDDDDDSLF", "FSDLLLLLLSSL", "SDLLSDDSLLSL", "SDLSDDDDSLSL", "SDLDDDDDDLSL",
    "SDLDDDDDDLSL", "SDLSDDDDSLSL", "SDLLSDDSLLSL", "FDSLLLLLLSLF", "FFLSSSSSSLFF", "FFFLLLLLLFFF"};
// Differs from the ticked table in rows 3 to 8 only, where the dot sits. The check box test
// expects this picture for state 2 as well as state 0.
const std::vector<std::string> kRoundClear = {
    "FFFSSSSSSSFF", "FFSDDDDDDSLF", "FSDLLLLLLSSL", "SDLLLLLLLLSL", "SDLLLLLLLLSL", "SDLLLLLLLLSL",
    "SDLLLLLLLLSL", "SDLLLLLLLLSL", "SDLLLLLLLLSL", "FDSLLLLLLSLF", "FFLSSSSSSLFF", "FFFLLLLLLFFF"};
const std::vector<std::string> kSquareTicked = {
    "SSSSSSSSSSSS", "SDDDDDDDDDDL", "SDLLLLLLLLSL", "SDLDSLLSDLSL", "SDLSDSSDSLSL", "SDLLSDDSLLSL",
    "SDLLSDDSLLSL", "SDLSDSSDSLSL", "SDLDSLLSDLSL", "SDLLLLLLLLSL", "SDSSSSSSSSSL", "SLLLLLLLLLLL"};
const std::vector<std::string> kSquareClear = {
    "SSSSSSSSSSSS", "SDDDDDDDDDDL", "SDLLLLLLLLSL", "SDLLLLLLLLSL", "SDLLLLLLLLSL", "SDLLLLLLLLSL",
    "SDLLLLLLLLSL", "SDLLLLLLLLSL", "SDLLLLLLLLSL", "SDLLLLLLLLSL", "SDSSSSSSSSSL", "SLLLLLLLLLLL"};
// Indexed by the same number as named_picture, so the order here must follow it. The first six are
// 8 by 8 and the last two 7 by 3; these sizes are also compared with the header stored in each
// picture.
const std::vector<std::vector<std::string>> kNamed = {
    {"FFFFFFFF", "FFFDDFFF", "FFDDDDFF", "FDDDDDDF", "FFFDDFFF", "FFFDDFFF", "FFFDDFFF", "FFFFFFFF"},
    {"FFFFFFFF", "FFFDDFFF", "FFFDDFFF", "FFFDDFFF", "FDDDDDDF", "FFDDDDFF", "FFFDDFFF", "FFFFFFFF"},
    {"FFFFFFFF", "FFFDFFFF", "FFDDFFFF", "FDDDDDDF", "FDDDDDDF", "FFDDFFFF", "FFFDFFFF", "FFFFFFFF"},
    {"FFFFFFFF", "FFFFDFFF", "FFFFDDFF", "FDDDDDDF", "FDDDDDDF", "FFFFDDFF", "FFFFDFFF", "FFFFFFFF"},
    {"FFFFFFFF", "FFFDDFFF", "FFFDDFFF", "FDDDDDDF", "FDDDDDDF", "FFFDDFFF", "FFFDDFFF", "FFFFFFFF"},
    {"FFFFFFFF", "FFFFFFFF", "FFFFFFFF", "FDDDDDDF", "FDDDDDDF", "FFFFFFFF", "FFFFFFFF", "FFFFFFFF"},
    {"FDDDDDF", "FFDDDFF", "FFFDFFF"},
    {"FFFDFFF", "FFDDDFF", "FDDDDDF"},
};
// clang-format on

class DrawTest : public EngineFixture {
  protected:
    // Reads the scheme at the moment of the call, so the letter tables still hold after a test has
    // changed the colours. F needs no case of its own: it falls to the default with every other
    // letter.
    uint8_t letter_colour(char letter) {
        switch (letter) {
            case 'D':
                return scheme().dark;
            case 'L':
                return scheme().light;
            case 'S':
                return scheme().shadow;
            default:
                return scheme().face;
        }
    }

    // ASSERT_EQ leaves this helper at the first wrong pixel, so a misplaced picture gives one
    // message instead of up to 144. The calling test carries on, and the helper has to return void
    // for the macro to compile.
    void expect_picture(int x, int y, const std::vector<std::string>& rows,
                        const std::string& what) {
        for (size_t row = 0; row < rows.size(); ++row) {
            for (size_t col = 0; col < rows[row].size(); ++col) {
                ASSERT_EQ(pixel(x + int(col), y + int(row)), letter_colour(rows[row][col]))
                    << what << " at row " << row << " column " << col;
            }
        }
    }

    // The focus mark's dots along a row: shadow at (x, y) and (x + 2, y), `between` in between.
    void expect_focus_dots(int x, int y, uint8_t between) {
        EXPECT_EQ(pixel(x, y), scheme().shadow) << "dot at " << x << "," << y;
        EXPECT_EQ(pixel(x + 1, y), between) << "between the dots at " << x + 1 << "," << y;
        EXPECT_EQ(pixel(x + 2, y), scheme().shadow) << "dot at " << x + 2 << "," << y;
    }

    // What the content area (x, y)-(x + w, y + h) must hold after a caption strip: face
    // everywhere except the eight text rows at (ox, oy), cut at the area's edges.
    void expect_caption(int x, int y, int w, int h, const std::string& text, int ox, int oy,
                        uint8_t colour) {
        // w and h are offsets of the last column and row, not counts: w = 56 means 57 columns and
        // h = 8 means nine rows. The same convention explains the w + 1 and h + 1 below and in the
        // callers.
        const int pitch = w + 1;
        std::vector<uint8_t> expected(size_t(pitch * (h + 1)), scheme().face);
        std::vector<uint8_t> strip(size_t(pitch * 8), scheme().face);
        // The text is drawn at row 0 of a strip of its own, and the loop below puts it at oy. ox
        // must not be negative, since the cast would turn -1 into 65535.
        platform::draw_text_to_buffer(strip.data(), strip.size(), uint16_t(pitch), uint16_t(ox), 0,
                                      reinterpret_cast<const uint8_t*>(text.data()),
                                      uint16_t(text.size()), colour, scheme().face);
        // Row h still belongs to the area, hence <=. With h = 8 and oy = 1 the strip fills rows 1
        // to 8 exactly; with oy = 2 its last row would be dropped.
        for (int row = 0; row < 8 && oy + row <= h; ++row) {
            std::copy_n(strip.begin() + row * pitch, pitch, expected.begin() + (oy + row) * pitch);
        }
        // The whole area is compared, not just the text, so a stray dot or a strip painted in the
        // wrong place fails too.
        EXPECT_EQ(region(x, y, pitch, h + 1), expected) << "caption \"" << text << "\"";
    }

    // Measuring with the platform's own function keeps glyph widths out of the expected positions.
    int width_of(const std::string& text) {
        return platform::measure_text(reinterpret_cast<const uint8_t*>(text.data()),
                                      uint16_t(text.size()));
    }

    // Draws with a primitive on a cleared screen and returns the region it covers, so that an
    // object's text rows can be compared with what the primitive makes of the same arguments.
    template <typename Draw>
    std::vector<uint8_t> reference(int x, int y, int w, int h, Draw draw) {
        // The screen is saved here and put back below because callers compare a region with this
        // result inside one EXPECT_EQ, where C++ does not fix which argument is evaluated first,
        // and then go on checking the object's pixels.
        const std::vector<uint8_t> saved = whole_screen();
        platform::clear_screen(0);
        draw();
        std::vector<uint8_t> out = region(x, y, w, h);
        std::copy(saved.begin(), saved.end(),
                  platform::frame().mutable_rows(0, platform::frame().height()));
        // The region was copied before the screen was restored, so the result holds the
        // primitive's pixels and not the object's.
        return out;
    }
};

// A default button has a second dark ring while the focus is on an edit box or on nothing, and
// loses it while another button has the focus. The same record is drawn three times with just the
// focus changed.
TEST_F(DrawTest, DefaultButtonMarkDependsOnTheFocusType) {
    const Ref button = add(make_normal_button({{20, 20, 80, 40}, kActive | CrniOkvir}, 0, "Ok"));
    const Ref edit = add(make_edit_box({{200, 20, 260, 30}, kActive}, 2, 5, "abc"));
    const Ref other_button = add(make_normal_button({{200, 60, 260, 80}, kActive}, 0, "No"));
    struct Case {
        Ref focus;
        // Counts the CrniOkvir ring as well, so 1 means no default mark and 2 means the mark is
        // there.
        int dark_rings;
    } cases[] = {{edit, 2}, {other_button, 1}, {0, 2}};
    for (const Case& c : cases) {
        platform::clear_screen(0);
        set_default_object(button);
        set_focus_object(c.focus);
        draw_object(button);
        const int ring = c.dark_rings;
        for (int i = 0; i < ring; ++i) {
            EXPECT_EQ(pixel(20 + i, 30), scheme().dark) << "ring " << i;
            EXPECT_EQ(pixel(50, 40 - i), scheme().dark) << "ring " << i;
        }
        // The bevel moves inwards with the number of rings: its light left edge is at x = 21 after
        // one ring and at x = 22 after two.
        EXPECT_EQ(pixel(20 + ring, 30), scheme().light) << "bevel after " << ring << " rings";
        EXPECT_EQ(pixel(80 - ring, 30), scheme().shadow);
        EXPECT_EQ(pixel(21 + ring, 30), scheme().face) << "focus mark erased";
        // Caption centred both ways in what is left.
        const int x = 22 + ring, y = 22 + ring, w = 78 - ring - x, h = 38 - ring - y;
        // With two rings x = y = 24, w = 78 - 2 - 24 = 52 and h = 38 - 2 - 24 = 12, so the caption
        // starts at row (12 - 6) / 2 = 3. With one ring h is 14 and it starts at row 4.
        expect_caption(x, y, w, h, "Ok", (w + 1 - width_of("Ok")) / 2, (h - 6) / 2, scheme().dark);
    }
}

TEST_F(DrawTest, FocusedButtonShowsADottedRingInsideItsBevel) {
    const Ref button = add(make_normal_button({{20, 20, 80, 40}, kActive}, 0, "Ok"));
    set_focus_object(button);
    draw_object(button);
    expect_focus_dots(21, 21, scheme().face);
    // Without CrniOkvir the bevel is the outermost ring, at x = 20, and the dots follow directly
    // inside it at 21.
    EXPECT_EQ(pixel(20, 21), scheme().light);
}

// A content area of nine rows (h = 8): the centred caption starts one row down, and the strip
// stops at the area's last row instead of covering the focus ring's bottom row with face.
TEST_F(DrawTest, CentredCaptionInNineRowsLeavesTheRingBelowIt) {
    const Ref button = add(make_normal_button({{20, 20, 80, 32}, kActive}, 0, "Ok"));
    set_focus_object(button);
    draw_object(button);
    // The bevel and the focus ring take two pixels on each side, leaving (22, 22)-(78, 30). That
    // gives w = 56, h = 8 and a first text row of (8 - 6) / 2 = 1.
    expect_caption(22, 22, 56, 8, "Ok", (57 - width_of("Ok")) / 2, 1, scheme().dark);
    int dots = 0;
    // Row 31 is the focus ring's bottom row, directly under the content area. A caption strip
    // running one row too far would wipe these dots out.
    for (int x = 22; x <= 78; ++x) dots += pixel(x, 31) == scheme().shadow;
    // The ring's dots run on round it: its bottom row gets shadow at x = 23, 25, ... 77.
    EXPECT_EQ(dots, 28) << "the focus ring's bottom row keeps its dots";
}

TEST_F(DrawTest, PressedButtonSinksAndShiftsItsCaption) {
    const Ref button = add(make_normal_button({{20, 20, 80, 40}, kActive | CrniOkvir}, 0, "Ok"));
    draw_object(button);
    // Dark ring, bevel and focus mark take columns 20 to 22, so the content is columns 23 to 77
    // and rows 23 to 37: 55 by 15. It is kept before the record is changed, for the comparison at
    // the end.
    const std::vector<uint8_t> raised = region(23, 23, 55, 15);
    // The flag is set in the existing record, so the second drawing differs from the first by this
    // one bit. The screen is cleared so that nothing of the raised button is left to match by
    // accident.
    Record(button).set_flag(Pritisnut, true);
    platform::clear_screen(0);
    draw_object(button);
    // Top and left edges two shadow pixels thick, no bevel at the bottom and right.
    for (auto [x, y] : {std::pair{21, 21}, {22, 22}, {50, 21}, {50, 22}, {21, 30}, {22, 30}}) {
        EXPECT_EQ(pixel(x, y), scheme().shadow) << x << "," << y;
    }
    // Column 79 holds the shadow edge of the bevel while the button is raised; pressed, it is
    // plain face. The dark ring at 80 stays as it was.
    EXPECT_EQ(pixel(79, 30), scheme().face);
    EXPECT_EQ(pixel(50, 39), scheme().face);
    EXPECT_EQ(pixel(80, 30), scheme().dark);
    // The caption moved one pixel right and down.
    EXPECT_EQ(region(24, 24, 55, 15), raised);
}

TEST_F(DrawTest, PanelBoxAlignmentPlacesTheCaption) {
    const std::string text = "Label";
    // The two low bits place the caption across and the next two down: 0 is left or top, 1 centre,
    // 2 and 3 both right or bottom. So 0x03 is right and top, while 0x0C is left and bottom.
    struct Case {
        uint8_t alignment;
        int horizontal;  // 0 left, 1 centre, 2 right
        // The area is h = 28, so centred text starts at (28 - 6) / 2 = 11 and bottom text at 28 -
        // 8 = 20, which leaves row 28 as face.
        int oy;
    } cases[] = {{0x00, 0, 0}, {0x05, 1, 11}, {0x0A, 2, 20}, {0x0F, 2, 20},
                 {0x03, 2, 0}, {0x0C, 0, 20}, {0x04, 0, 11}};
    for (const Case& c : cases) {
        platform::clear_screen(0);
        const Ref panel =
            add(make_panel_box({{100, 100, 160, 130}, kActive}, 0, c.alignment, text));
        draw_object(panel);
        const int w = 58, tw = width_of(text);
        // Centring uses the column count w + 1, but right alignment uses w, so right-aligned text
        // stops one column short of the area's last. For a width of 30 that gives (59 - 30) / 2 =
        // 14 centred and 58 - 30 = 28 right.
        const int ox = c.horizontal == 0 ? 0 : c.horizontal == 1 ? (w + 1 - tw) / 2 : w - tw;
        SCOPED_TRACE(testing::Message() << "alignment " << int(c.alignment));
        expect_caption(101, 101, w, 28, text, ox, c.oy, scheme().dark);
    }
}

TEST_F(DrawTest, CentredCaptionInAnElevenPixelLabelStartsOneRowDown) {
    const Ref panel = add(make_panel_box({{100, 100, 160, 111}, kActive}, 0, 0x05, "Mid"));
    draw_object(panel);
    // The focus mark leaves h = 9: oy = (9 - 6) / 2 = 1.
    expect_caption(101, 101, 58, 9, "Mid", (59 - width_of("Mid")) / 2, 1, scheme().dark);
    for (int x = 101; x <= 159; ++x) ASSERT_EQ(pixel(x, 101), scheme().face);
}

TEST_F(DrawTest, InactiveCaptionIsDrawnInTheShadowColour) {
    // Postoji without Aktivan: the panel is still drawn, and only the caption's colour tells it
    // apart from an active one.
    const Ref panel = add(make_panel_box({{100, 100, 160, 111}, Postoji}, 0, 0, "&Off"));
    draw_object(panel);
    expect_caption(101, 101, 58, 9, "&Off", 0, 0, scheme().shadow);
}

TEST_F(DrawTest, CaptionWiderThanItsAreaStartsAtTheLeftAndIsCut) {
    const std::string text = "Cancel Cancel Cancel";
    const Ref panel = add(make_panel_box({{100, 100, 140, 112}, kActive}, 2, 0x05, text));
    draw_object(panel);
    // Frame style 2 and the focus mark leave (102, 102)-(138, 110).
    ASSERT_GT(width_of(text), 36);
    // The alignment asks for centring, but (37 - width) / 2 would be negative or zero here, so the
    // text has to start at offset 0.
    expect_caption(102, 102, 36, 8, text, 0, 1, scheme().dark);
    // The dark frame is the pixel column most exposed to text that overruns, and the column beyond
    // it must still show the cleared screen.
    for (int y = 100; y <= 112; ++y) EXPECT_EQ(pixel(140, y), scheme().dark);
    EXPECT_EQ(pixel(141, 105), 0);
}

TEST_F(DrawTest, FrameStylesDrawTheirRingsOutermostFirst) {
    const uint8_t D = scheme().dark, L = scheme().light, S = scheme().shadow, F = scheme().face;
    // Each list is read along row 20. Style 8, for example, gives D, L, S at x = 10, 11, 12 and D,
    // S, L at x = 40, 39, 38. Styles 12 and 0xFFFF lie past the last defined style and must draw
    // no ring.
    struct Case {
        uint16_t style;
        std::vector<uint8_t> left;   // left edge, outside in
        std::vector<uint8_t> right;  // right edge, outside in
    } cases[] = {
        {0, {}, {}},
        {1, {F}, {F}},
        {2, {D}, {D}},
        {3, {L}, {S}},
        {4, {D, L}, {D, S}},
        {5, {D, L, L}, {D, S, S}},
        {6, {D, S}, {D, L}},
        {7, {D, S, S}, {D, L, L}},
        {8, {D, L, S}, {D, S, L}},
        {9, {D, S, L}, {D, L, S}},
        {10, {L, S}, {S, L}},
        {11, {S, L}, {L, S}},
        {12, {}, {}},
        {0xFFFF, {}, {}},
    };
    for (const Case& c : cases) {
        platform::clear_screen(0);
        draw_object(add(make_array_box({{10, 10, 40, 30}, kActive}, c.style)));
        for (size_t i = 0; i < 3; ++i) {
            // Past the end of a list the cleared screen's 0 is expected, so a ring too many fails
            // just like a wrong colour. This is also what separates style 0 from style 1, whose
            // ring is in the face colour.
            const uint8_t left = i < c.left.size() ? c.left[i] : 0;
            const uint8_t right = i < c.right.size() ? c.right[i] : 0;
            EXPECT_EQ(pixel(10 + int(i), 20), left) << "style " << c.style << " ring " << i;
            EXPECT_EQ(pixel(40 - int(i), 20), right) << "style " << c.style << " ring " << i;
        }
        EXPECT_EQ(pixel(25, 20), 0) << "an ArrayBox leaves its inside alone";
    }
}

TEST_F(DrawTest, CheckBoxesShowTheirPictureAndText) {
    struct Case {
        ObjectType type;
        // Only state 1 shows a tick; state 2 must look the same as 0.
        uint8_t state;
        const std::vector<std::string>* picture;
    } cases[] = {
        {CheckBoxKruzic, 0, &kRoundClear},      {CheckBoxKruzic, 1, &kRoundTicked},
        {CheckBoxKruzic, 2, &kRoundClear},      {CheckBoxKvadratic, 0, &kSquareClear},
        {CheckBoxKvadratic, 1, &kSquareTicked}, {CheckBoxKvadratic, 2, &kSquareClear},
    };
    const std::string text = "&Font 1";
    for (const Case& c : cases) {
        platform::clear_screen(0);
        const Common common{{50, 50, 120, 60}, kActive};
        const Ref box =
            add(c.type == CheckBoxKruzic ? make_round_check_box(common, c.state, 0, text)
                                         : make_square_check_box(common, c.state, text));
        draw_object(box);
        SCOPED_TRACE(testing::Message() << "type " << c.type << " state " << int(c.state));
        expect_picture(50, 50, *c.picture, "check picture");
        // The focus mark erased round the text area (63, 51)-(120, 60), the text inside it.
        EXPECT_EQ(pixel(63, 51), scheme().face);
        EXPECT_EQ(pixel(120, 60), scheme().face);
        // The text field lies one pixel inside the focus mark: 56 columns from x = 64 to 119 and
        // eight rows from y = 52 to 59.
        EXPECT_EQ(region(64, 52, 56, 8), reference(64, 52, 56, 8, [&] {
                      platform::draw_text_field(
                          64, 52, reinterpret_cast<const uint8_t*>(text.data()),
                          uint16_t(text.size()), 56, scheme().dark, scheme().face);
                  }));
        // The picture is 12 rows high and reaches row 61, one row below the record's bottom edge
        // at 60. Row 62 is therefore the first that must stay untouched.
        EXPECT_EQ(pixel(50, 62), 0) << "nothing below the picture";
    }
}

TEST_F(DrawTest, FocusedCheckBoxDotsItsTextArea) {
    const Ref box = add(make_square_check_box({{50, 50, 120, 60}, kActive}, 1, "x"));
    set_focus_object(box);
    draw_object(box);
    expect_focus_dots(63, 51, scheme().face);
}

TEST_F(DrawTest, VerticalScrollBarExample) {
    // Inner height 98 after the dark ring: range 12, visible 8, position 0.
    const Ref bar =
        add(make_scroll_bar(VerticalScrollBar, {{300, 100, 315, 200}, kActive}, 0, 12, 8, 0));
    draw_object(bar);
    const uint8_t D = scheme().dark, L = scheme().light, S = scheme().shadow, F = scheme().face;
    // No upper trough: the thumb's outer ring lies on the bar's ring; len = 66.
    EXPECT_EQ(pixel(307, 100), D);
    // The thumb length comes from 8 * (98 + 2) / 12 = 66, rounded down, so the thumb covers rows
    // 100 to 166. Inside its dark ring comes a bevel, light at x = 301 and shadow at x = 314 and
    // row 165, with face within.
    EXPECT_EQ(pixel(301, 101), L);
    EXPECT_EQ(pixel(314, 102), S);
    EXPECT_EQ(pixel(307, 130), F);
    EXPECT_EQ(pixel(313, 164), F);
    EXPECT_EQ(pixel(307, 165), S);
    EXPECT_EQ(pixel(307, 166), D);  // the thumb's last row
    int trough = 0;
    // Two columns are tested because the thumb's lower bevel at row 165 is shadow at x = 307 too.
    // Counting rows where x = 301 is shadow as well leaves the trough alone: rows 167 to 199,
    // which is 33.
    for (int y = 101; y <= 199; ++y) trough += pixel(307, y) == S && pixel(301, y) == S;
    EXPECT_EQ(trough, 33);
    EXPECT_EQ(pixel(301, 167), S);
    EXPECT_EQ(pixel(314, 199), S);
    EXPECT_EQ(pixel(307, 200), D);
    EXPECT_EQ(pixel(300, 150), D);
    EXPECT_EQ(pixel(316, 150), 0);
}

TEST_F(DrawTest, HorizontalScrollBarHasTroughsOnBothSides) {
    // Inner width 99: left = 4 * 101 / 10 = 40, len = 2 * 101 / 10 = 20, rest = 40.
    const Ref bar =
        add(make_scroll_bar(HorizontalScrollBar, {{100, 300, 201, 315}, kActive}, 0, 10, 2, 4));
    draw_object(bar);
    const uint8_t D = scheme().dark, S = scheme().shadow, F = scheme().face;
    // The thumb starts at 100 + 40 = 140 and ends at 140 + 20 = 160. The left trough runs from 101
    // to 140 with its last column hidden under the thumb's ring, and the right one takes the 40
    // columns from 161 to 200.
    EXPECT_EQ(pixel(101, 307), S);
    EXPECT_EQ(pixel(139, 314), S);
    EXPECT_EQ(pixel(140, 307), D);  // thumb ring over the trough's last column
    EXPECT_EQ(pixel(150, 300), D);
    EXPECT_EQ(pixel(150, 315), D);
    EXPECT_EQ(pixel(150, 307), F);
    EXPECT_EQ(pixel(160, 307), D);
    EXPECT_EQ(pixel(161, 307), S);
    EXPECT_EQ(pixel(200, 301), S);
    EXPECT_EQ(pixel(201, 307), D);
}

TEST_F(DrawTest, FocusedThumbIsACheckerboard) {
    const Ref bar =
        add(make_scroll_bar(VerticalScrollBar, {{300, 100, 315, 200}, kActive}, 0, 12, 8, 0));
    set_focus_object(bar);
    draw_object(bar);
    const uint8_t S = scheme().shadow, F = scheme().face;
    // These bounds are the inside of the thumb: its ring and its bevel take two pixels off 300 to
    // 315 and off 100 to 166. The pattern starts with face at the top left corner, so a shift by
    // one pixel would swap every colour.
    for (int y = 102; y <= 164; ++y) {
        for (int x = 302; x <= 313; ++x) {
            ASSERT_EQ(pixel(x, y), ((x - 302) + (y - 102)) % 2 == 0 ? F : S) << x << "," << y;
        }
    }
}

TEST_F(DrawTest, PressedThumbSinks) {
    const Ref bar = add(make_scroll_bar(VerticalScrollBar,
                                        {{300, 100, 315, 200}, kActive | Pritisnut}, 0, 12, 8, 0));
    draw_object(bar);
    // As with a pressed button, the top left has two shadow pixels in place of the light bevel,
    // and face begins at the third.
    EXPECT_EQ(pixel(301, 101), scheme().shadow);
    EXPECT_EQ(pixel(302, 102), scheme().shadow);
    EXPECT_EQ(pixel(303, 103), scheme().face);
}

class ListBoxDrawTest : public DrawTest {
  protected:
    // A selected row is the same text with ink and paper swapped over the full 97 columns, so the
    // highlight must reach the row's end and not stop after the last letter.
    std::vector<uint8_t> row_reference(int y, const char* text, bool selected) {
        return reference(42, y, 97, 8, [&] {
            const uint8_t ink = scheme().dark, paper = scheme().light;
            platform::draw_text_field(42, uint16_t(y), reinterpret_cast<const uint8_t*>(text),
                                      platform::text_length(reinterpret_cast<const uint8_t*>(text)),
                                      97, selected ? paper : ink, selected ? ink : paper);
        });
    }
    // first and current both count from the start of the list, not from the top of the box. The
    // height leaves rows 42 to 81 inside the two rings, room for five rows of eight pixels.
    Ref list_box(uint16_t first, uint16_t current, uint16_t total, uint16_t visible) {
        const Ref rows = add(make_row_texts({"Alpha", "Beta", "Gamma"}));
        // CrniOkvir and the light ring leave the rows at (42, 42), 97 wide.
        return add(make_list_box({{40, 40, 140, 83}, kActive | CrniOkvir}, rows, first, current,
                                 total, visible));
    }
};

TEST_F(ListBoxDrawTest, ThreeRowsOfFiveLeaveTwoEmptyLightRows) {
    draw_object(list_box(0, 1, 3, 5));
    EXPECT_EQ(region(42, 42, 97, 8), row_reference(42, "Alpha", false));
    EXPECT_EQ(region(42, 50, 97, 8), row_reference(50, "Beta", true));
    EXPECT_EQ(region(42, 58, 97, 8), row_reference(58, "Gamma", false));
    // Two missing rows of eight pixels each, 97 wide, have to be filled with the light colour.
    const std::vector<uint8_t> empty(97 * 16, scheme().light);
    EXPECT_EQ(region(42, 66, 97, 16), empty);
    EXPECT_EQ(pixel(41, 41), scheme().light);
    EXPECT_EQ(pixel(40, 41), scheme().dark);
}

TEST_F(ListBoxDrawTest, SelectionOutsideTheShownRowsHighlightsNothing) {
    // Row 0 is selected but the view starts at row 1, so the selection has scrolled off the top.
    // Both shown rows must come out unselected.
    draw_object(list_box(1, 0, 3, 2));
    EXPECT_EQ(region(42, 42, 97, 8), row_reference(42, "Beta", false));
    EXPECT_EQ(region(42, 50, 97, 8), row_reference(50, "Gamma", false));
    // Two visible rows end at y = 57. The record is tall enough for five, so painting is bounded
    // by the visible count and not by the rectangle.
    EXPECT_EQ(pixel(60, 60), 0) << "below the last shown row nothing is painted";
}

TEST_F(ListBoxDrawTest, FocusedListBoxHasADottedLightRing) {
    const Ref box = list_box(0, 0, 3, 5);
    set_focus_object(box);
    draw_object(box);
    // A list box's ring has light between its dots, where buttons and check boxes have face.
    expect_focus_dots(41, 41, scheme().light);
}

class EditBoxDrawTest : public DrawTest {
  protected:
    // Frame style 2 and the light ring leave the field at (52, 52), 57 wide (w = 56).
    static constexpr int kW = 56;
    // Must stay declared before box: members are initialised in declaration order, and box is
    // built from this text.
    const std::string text = "abcdefghijklmnopqrst";
    Ref box = add(make_edit_box({{50, 50, 110, 61}, kActive}, 2, 20, text));

    // caret_column is counted from the first shown character, while first and last are positions
    // in the whole text, which is why scroll is passed on as well. Tests give 0xFFFF for no caret
    // and for no selection.
    std::vector<uint8_t> field_reference(uint16_t scroll, uint16_t caret_column, uint16_t first,
                                         uint16_t last) {
        return reference(52, 52, kW + 1, 8, [&] {
            platform::draw_edit_text(52, 52, reinterpret_cast<const uint8_t*>(text.data()) + scroll,
                                     uint16_t(text.size() - scroll), kW + 1, scheme().dark,
                                     scheme().light, caret_column, first, last, scroll);
        });
    }
    // from must not be greater than to: the difference is unsigned, so it would wrap to a huge
    // count and substr would run to the end of the text.
    int width_between(size_t from, size_t to) { return width_of(text.substr(from, to - from)); }
};

TEST_F(EditBoxDrawTest, ScrollFollowsTheCaretAndTheSelectionIsPassedOn) {
    set_focus_object(box);
    state().caret = 15;
    state().selection_start = 14;
    state().selection_end = 15;
    state().selection_active = 1;
    draw_object(box);
    // Drawing a focused edit box changes its record: the scroll is worked out from the caret and
    // stored there, so it is read back after the call.
    const uint16_t scroll = Record(box).scroll();
    // The least scroll at which the characters before the caret fit.
    ASSERT_GT(scroll, 0);
    // Together these two lines fix the scroll exactly: from it, the text before the caret is
    // narrower than kW, and starting one character earlier it is not.
    EXPECT_LT(width_between(scroll, 15), kW);
    EXPECT_GE(width_between(scroll - 1, 15), kW);
    EXPECT_EQ(region(52, 52, kW + 1, 8), field_reference(scroll, uint16_t(15 - scroll), 14, 15));
    EXPECT_EQ(pixel(51, 52), scheme().light);
    EXPECT_EQ(pixel(50, 52), scheme().dark);

    // With the caret back at 0 the scroll returns to 0, and the caret is the first column.
    state().caret = 0;
    // The start and end positions stay at 14 and 15. Clearing the active flag alone has to be
    // enough to remove the selection.
    state().selection_active = 0;
    draw_object(box);
    EXPECT_EQ(Record(box).scroll(), 0);
    EXPECT_EQ(region(52, 52, kW + 1, 8), field_reference(0, 0, 0xFFFF, 0xFFFF));
    // The caret is painted in the accent colour, here on the field's first column because both
    // caret and scroll are 0.
    EXPECT_EQ(pixel(52, 55), scheme().accent);
}

TEST_F(EditBoxDrawTest, CaretAtOrBeforeTheFirstShownCharacterScrollsBack) {
    Record(box).set_scroll(10);
    set_focus_object(box);
    state().caret = 7;
    draw_object(box);
    // The scroll becomes the caret minus one, 7 - 1 = 6, so one character stays visible to the
    // left of the caret and the caret is at column 1.
    EXPECT_EQ(Record(box).scroll(), 6);
    EXPECT_EQ(region(52, 52, kW + 1, 8), field_reference(6, 1, 0xFFFF, 0xFFFF));
}

TEST_F(EditBoxDrawTest, WithoutFocusTheScrollIsKeptAndThereIsNoCaret) {
    Record(box).set_scroll(5);
    // The state holds a caret and an active selection within the shown text, but the box is not
    // given the focus. With the focus, a caret at 0 would pull the scroll back to 0; without it
    // the stored 5 must survive and neither mark may appear.
    state().caret = 0;
    state().selection_active = 1;
    state().selection_start = 6;
    state().selection_end = 9;
    draw_object(box);
    EXPECT_EQ(Record(box).scroll(), 5);
    EXPECT_EQ(region(52, 52, kW + 1, 8), field_reference(5, 0xFFFF, 0xFFFF, 0xFFFF));
}

TEST_F(DrawTest, BuiltInPicturesMatchTheirLetterTables) {
    for (int i = 0; i < kNamedPictureCount; ++i) {
        platform::clear_screen(0);
        const Ref button =
            add(make_bitmap_button({{100, 100, 112, 112}, kActive}, 0, named_picture(i)));
        draw_object(button);
        expect_picture(101, 101, kNamed[size_t(i)], named_picture_name(i));
        const std::span<uint8_t> image = resolve(named_picture(i));
        const size_t w = kNamed[size_t(i)][0].size(), h = kNamed[size_t(i)].size();
        // A picture starts with its width and height as 16-bit numbers, low byte first, then one
        // byte per pixel and a closing zero. For 8 by 8 that zero is at index 4 + 64 = 68, for 7
        // by 3 at index 25.
        EXPECT_EQ(image[0] | (image[1] << 8), int(w));
        EXPECT_EQ(image[2] | (image[3] << 8), int(h));
        EXPECT_EQ(image[4 + w * h], 0) << "trailing zero byte";
    }
    const std::vector<std::string> names = {
        "ArrowUp_data",   "ArrowDown_data",  "ArrowLeft_data",   "ArrowRight_data",
        "ArrowPlus_data", "ArrowMinus_data", "ArrowMaliDo_data", "ArrowMaliGo_data"};
    for (int i = 0; i < kNamedPictureCount; ++i) EXPECT_EQ(named_picture_name(i), names[size_t(i)]);
    // Indices on either side of the valid range 0 to 7 give the null reference, not a neighbouring
    // picture.
    EXPECT_EQ(named_picture(8), 0u);
    EXPECT_EQ(named_picture(-1), 0u);
    struct Check {
        CheckPicture which;
        const std::vector<std::string>* rows;
    } checks[] = {{CheckPicture::RoundTicked, &kRoundTicked},
                  {CheckPicture::RoundClear, &kRoundClear},
                  {CheckPicture::SquareTicked, &kSquareTicked},
                  {CheckPicture::SquareClear, &kSquareClear}};
    for (const Check& c : checks) {
        platform::clear_screen(0);
        draw_object(
            add(make_bitmap_button({{100, 100, 114, 114}, kActive}, 0, check_picture(c.which))));
        expect_picture(101, 101, *c.rows, "check picture");
    }
}

TEST_F(DrawTest, BitmapButtonPicturesFollowTheScheme) {
    // The scheme must change before the button is drawn. expect_picture then looks its letters up
    // in the new scheme, so the picture passes only if its pixels took the new colours.
    set_colour_scheme(40, 100, 101, 102, 103);
    const Ref button =
        add(make_bitmap_button({{100, 100, 111, 111}, kActive | CrniOkvir}, 0, named_picture(4)));
    draw_object(button);
    EXPECT_EQ(pixel(100, 105), 100);  // CrniOkvir
    EXPECT_EQ(pixel(101, 105), 101);  // raised bevel
    expect_picture(102, 102, kNamed[4], "ArrowPlus_data");
}

TEST_F(DrawTest, SpriteButtonCopiesPaletteIndicesUnclipped) {
    // Width 3, height 2, then six palette indices row by row. They must reach the screen
    // unchanged, whatever the scheme.
    std::vector<uint8_t> picture = {3, 0, 2, 0, 200, 201, 202, 203, 204, 205};
    const Ref sprite = add(make_sprite_button({{100, 100, 104, 104}, kActive}, 0, add(picture)));
    draw_object(sprite);
    EXPECT_EQ(pixel(100, 100), scheme().dark);
    EXPECT_EQ(pixel(101, 102), scheme().light);
    EXPECT_EQ(pixel(103, 101), scheme().light);
    // The third column lands on the dark ring: pictures are not clipped to the content area.
    EXPECT_EQ(region(102, 102, 3, 2), std::vector<uint8_t>({200, 201, 202, 203, 204, 205}));
    // The row above the picture still has its dark ring, so the ring is overwritten only where the
    // picture covers it, in rows 102 and 103.
    EXPECT_EQ(pixel(104, 101), scheme().dark);
}

TEST_F(DrawTest, ObjectsWithoutPostojiAndUnknownTypesDrawNothing) {
    // A non-zero background also reveals an object that paints zeros. The screen need not be
    // cleared between cases, since each one has to leave it exactly as it was.
    platform::clear_screen(77);
    const std::vector<uint8_t> before = whole_screen();
    const Ref rows = add(make_row_texts({"a"}));
    const Common gone{{100, 100, 200, 150}, Aktivan | CrniOkvir};
    const std::vector<std::vector<uint8_t>> records = {
        make_normal_button(gone, 0, "x"),
        make_array_box(gone, 5),
        make_panel_box(gone, 5, 0, "x"),
        make_edit_box(gone, 5, 4, "x"),
        make_sprite_button(gone, 0, named_picture(0)),
        make_round_check_box(gone, 1, 0, "x"),
        make_square_check_box(gone, 1, "x"),
        make_bitmap_button(gone, 0, named_picture(0)),
        make_scroll_bar(HorizontalScrollBar, gone, 0, 10, 2, 1),
        make_scroll_bar(VerticalScrollBar, gone, 0, 10, 2, 1),
        make_list_box(gone, rows, 0, 0, 1, 3),
    };
    for (const std::vector<uint8_t>& image : records) {
        const Ref ref = add(image);
        // The focus is set as well, so that a focus mark drawn for a record without Postoji would
        // be caught.
        set_focus_object(ref);
        draw_object(ref);
        EXPECT_EQ(whole_screen(), before) << "type " << Record(ref).type();
    }
    for (uint16_t type : {0, 12, 0xFFFF}) {
        // Apart from its type, held in the first two bytes with the low one first, this is a
        // record that would draw a visible frame. An untouched screen is therefore due to the type
        // alone.
        std::vector<uint8_t> image = make_array_box({{100, 100, 200, 150}, kActive | CrniOkvir}, 5);
        image[0] = uint8_t(type);
        image[1] = uint8_t(type >> 8);
        draw_object(add(image));
        EXPECT_EQ(whole_screen(), before) << "type " << type;
    }
}

}  // namespace
