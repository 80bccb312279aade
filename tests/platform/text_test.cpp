// Fonts and text drawing: the built font images against their width digits and telling rows,
// measuring, and the exact strips of fields, edit lines, off-screen buffers and splash lettering
// (clipping, padding, markers, caret, selection, codes without a glyph).
#include "platform/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/colours.h"
#include "platform/display.h"
#include "tests/support/test_support.h"

namespace {

using platform::frame;

using Rows = std::vector<std::string>;  // eight rows of a strip, one char per pixel

// These three values must differ from each other and from the accent of the colour scheme, because
// classify turns a pixel back into a letter by its colour alone.
constexpr uint8_t kUntouched = 99;
constexpr uint8_t kFg = 21;
constexpr uint8_t kBg = 22;

// The telling rows of 'A', eight columns each, fonts 1 to 4.
// clang-format off
const Rows kTellingA[4] = {
    {"...#....", "..#.#...", ".#...#..", ".#####..",
     ".#...#..", ".#...#..", "###.###.", "........"},
    {"........", "..##....", ".#..#...", "#....#..",
     "######..", "#....#..", "#....#..", "........"},
    {".####...", "######..", "#..###..", "#..###..",
     "######..", "#..###..", "#..###..", "........"},
    {"..###...", ".##.##..", "##...##.", "#######.",
     "##...##.", "##...##.", "##...##.", "........"},
};
// clang-format on

const uint8_t* record(int font, uint8_t code) {
    // A record holds the first and last used column, counted from 1, and then eight row bytes with
    // the leftmost pixel in bit 7. The code must lie in 0x20 to 0x7F, as nothing here checks it;
    // 'A' (0x41) is record 33.
    return &platform::font_image(font)[size_t(code - 0x20) * platform::kGlyphRecordBytes];
}

// The width of every glyph, one digit per code from 0x20 to 0x7F, fonts 1 to 4. Kept apart from
// the table the font build checks its letter pictures against, so a slip in that table shows here.
// clang-format off
const char* const kWidthDigits[4] = {
    "424556523355252653556555551245456766666775676776667677777754645726767655735637766665677777551547",
    "426666623355262665666666662366666666666665656666666676666765656626666666635536666666666666641464",
    "436666634466362764667667662355566666666663666766676676676765755736666666635637666666666766652567",
    "435767844486473773778777773456578777777772677877777787787875756847767777726638677777677877762677",
};
// clang-format on

int digit_width(int font, uint8_t code) {
    // The same range of codes applies here. In font 1 'A' is the digit at index 33, a 7, which
    // counts the glyph's columns without the spacing column after it.
    return kWidthDigits[font - 1][code - 0x20] - '0';
}

// The mask moves right from bit 7, so 0x11 over eight columns gives "...#...#".
std::string row_bits(uint8_t bits, int columns) {
    std::string s;
    for (int c = 0; c < columns; ++c) s += (bits & (0x80 >> c)) ? '#' : '.';
    return s;
}

// --- strip pieces: '#' foreground, '.' background, 'a' accent, 'o' untouched ---

Rows columns(int n, char c) {
    // With n = 1 this is the margin or a spacing column; larger values make the padding at the end
    // of a field.
    return Rows(8, std::string(size_t(n), c));
}

// The pictures are eight columns wide, so they are cut to the glyph's own width, 7 in font 1 and 6
// in font 2. The spacing column is not included and callers add it themselves.
Rows glyph_a(int font) {
    Rows rows;
    for (const std::string& r : kTellingA[font - 1])
        rows.push_back(r.substr(0, size_t(digit_width(font, 'A'))));
    return rows;
}

// Pieces are joined from left to right, row by row. They may differ in width, but each must have
// eight rows.
Rows cat(std::initializer_list<Rows> pieces) {
    Rows out(8);
    for (const Rows& p : pieces)
        for (int r = 0; r < 8; ++r) out[size_t(r)] += p[size_t(r)];
    return out;
}

// Models the cut at the right edge of a field, which may fall in the middle of a glyph.
Rows take(const Rows& rows, size_t n) {
    Rows out;
    for (const std::string& r : rows) out.push_back(r.substr(0, n));
    return out;
}

// Each character is replaced at most once, so a pair can be swapped in one pass. Two replacements
// one after the other would turn '#' into '.' and then straight back.
Rows map_chars(Rows rows, char from1, char to1, char from2, char to2) {
    for (std::string& r : rows)
        for (char& c : r) c = c == from1 ? to1 : c == from2 ? to2 : c;
    return rows;
}
Rows inverted(const Rows& rows) {
    return map_chars(rows, '#', '.', '.', '#');
}
// The second pair maps 'a' to itself and so does nothing; only the foreground changes, while the
// background stays '.'.
Rows accented(const Rows& rows) {
    return map_chars(rows, '#', 'a', 'a', 'a');
}

// A colour outside the four known ones becomes '?', which no expected strip contains, so a stray
// colour fails the comparison instead of passing as background.
char classify(uint8_t colour) {
    if (colour == kFg) return '#';
    if (colour == kBg) return '.';
    if (colour == platform::colour_scheme().accent) return 'a';
    if (colour == kUntouched) return 'o';
    return '?';
}

// Rows y-1 .. y+8 of the frame from x-1 to x+width, so that writes around a strip show.
Rows frame_around(int x, int y, int width) {
    // The result has ten rows of width + 2 characters. Strip row r is therefore at index r + 1 and
    // strip column c at character c + 1, an offset that the tests cutting pieces out of it must
    // add.
    Rows rows;
    for (int r = -1; r <= 8; ++r) {
        std::string s;
        for (int c = -1; c <= width; ++c) s += classify(frame().get(x + c, y + r));
        rows.push_back(s);
    }
    return rows;
}

// The strip framed by untouched pixels, as frame_around shows it.
Rows framed(const Rows& strip) {
    // The width is taken from the first row, so the strip must not be empty and its rows must be
    // equally long.
    const size_t w = strip[0].size();
    Rows rows{std::string(w + 2, 'o')};
    for (const std::string& r : strip) rows.push_back("o" + r + "o");
    rows.push_back(std::string(w + 2, 'o'));
    return rows;
}

const uint8_t* bytes(const char* s) {
    return reinterpret_cast<const uint8_t*>(s);
}
uint16_t len(const char* s) {
    return uint16_t(std::char_traits<char>::length(s));
}

class TextTest : public testing_support::HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        // This must follow the base set-up. Every pixel then starts at a known value, so a write
        // beside the strip shows up, as does a strip pixel that was never written.
        platform::clear_screen(kUntouched);
    }
    void field(const char* text, uint16_t width) {
        platform::draw_text_field(kX, kY, bytes(text), len(text), width, kFg, kBg);
    }
    void edit(const char* text, uint16_t width, uint16_t caret,
              uint16_t first = platform::kNoSelection, uint16_t last = platform::kNoSelection,
              uint16_t first_visible = 0) {
        platform::draw_edit_text(kX, kY, bytes(text), len(text), width, kFg, kBg, caret, first,
                                 last, first_visible);
    }
    // The position lies away from the left and top edges, so the one-pixel border read by
    // frame_around is still inside the frame.
    static constexpr int kX = 100, kY = 50;
};

// --- font images ---

TEST(FontImages, EveryGlyphWidthMatchesItsDigitAndNoBitLiesOutsideIt) {
    for (int font = 1; font <= 4; ++font) {
        // The codes 0x20 to 0x7F are 96 glyphs. A digit string of another length would shift the
        // digits or let digit_width read past its end, so the test stops here.
        ASSERT_EQ(std::char_traits<char>::length(kWidthDigits[font - 1]),
                  size_t(platform::kGlyphCount));
        const platform::FontImage& image = platform::font_image(font);
        EXPECT_EQ(image[platform::kFontBytes - 1], 0) << "font " << font;
        for (int code = 0x20; code <= 0x7F; ++code) {
            const uint8_t* g = record(font, uint8_t(code));
            // Both columns are inclusive: 1 and 7 make a width of 7.
            const int width = g[1] - g[0] + 1;
            EXPECT_EQ(width, digit_width(font, uint8_t(code)))
                << "font " << font << " code " << code;
            EXPECT_EQ(platform::glyph_width(font, uint8_t(code)), width);
            // These two checks must stop the test before the mask is built, because columns
            // outside 1 to 8 would give negative shift counts there.
            ASSERT_GE(g[0], 1);
            ASSERT_LE(g[1], 8);
            // The mask has a bit set for each column from first to last. For columns 2 to 6, 0xFF
            // >> 1 is 0x7F, 0xFF << 2 is 0x3FC, and their common bits are 0x7C.
            const uint8_t inside = uint8_t((0xFF >> (g[0] - 1)) & (0xFF << (8 - g[1])));
            for (int r = 0; r < 8; ++r)
                EXPECT_EQ(g[2 + r] & ~inside, 0)
                    << "font " << font << " code " << code << " row " << r;
        }
    }
}

TEST(FontImages, TellingRowsOfA) {
    for (int font = 1; font <= 4; ++font) {
        const uint8_t* g = record(font, 'A');
        // The pictures start at the glyph's first column, so they match the raw row bytes only if
        // that column is 1.
        ASSERT_EQ(g[0], 1) << "font " << font;
        for (int r = 0; r < 8; ++r)
            EXPECT_EQ(row_bits(g[2 + r], 8), kTellingA[font - 1][r])
                << "font " << font << " row " << r;
    }
}

TEST(FontImages, SpaceIsABlankOfFourColumns) {
    for (int font = 1; font <= 4; ++font) {
        EXPECT_EQ(platform::glyph_width(font, ' '), 4);
        for (int r = 0; r < 8; ++r) EXPECT_EQ(record(font, ' ')[2 + r], 0) << "font " << font;
    }
}

// A house: the roof's top row is narrower than the widest row, the body reaches the baseline
// (row 6) and nothing hangs below it. Font 2 has no glyph for the code.
TEST(FontImages, CodeSeventyFHouseInFontsOneThreeFourBlankInFontTwo) {
    for (int font : {1, 3, 4}) {
        const uint8_t* g = record(font, 0x7F);
        // Finds the first row with ink. A blank glyph leaves top at 8, which the assertion below
        // rejects, and this also keeps the later read of row top inside the record.
        int top = 0;
        while (top < 8 && g[2 + top] == 0) ++top;
        ASSERT_LT(top, 6) << "font " << font;
        int widest = 0;
        for (int r = 0; r < 8; ++r) widest = std::max(widest, std::popcount(unsigned(g[2 + r])));
        // Ink is compared by the number of set bits, so the roof may sit anywhere in its row.
        EXPECT_LT(std::popcount(unsigned(g[2 + top])), widest) << "font " << font;
        EXPECT_NE(g[2 + 6], 0) << "font " << font;
        EXPECT_EQ(g[2 + 7], 0) << "font " << font;
    }
    // Font 2 still has a record for this code, with a width of 4 but no ink.
    for (int r = 0; r < 8; ++r) EXPECT_EQ(record(2, 0x7F)[2 + r], 0);
}

// These codes have no record to read, so only glyph_width is asked. 0x1F and 0x80 are the
// neighbours of the valid range on either side.
TEST(FontImages, CodesWithoutAGlyphAreSpaceWide) {
    for (int font = 1; font <= 4; ++font)
        for (int code : {0x00, 0x01, 0x1F, 0x80, 0xC8, 0xFF})
            EXPECT_EQ(platform::glyph_width(font, uint8_t(code)), 4)
                << "font " << font << " code " << code;
}

// --- measuring ---

TEST_F(TextTest, TextLengthStopsAtZeroOrLimit) {
    EXPECT_EQ(platform::text_length(bytes("Cancel")), 6);
    EXPECT_EQ(platform::text_length(bytes("")), 0);
    // The limit wins when it comes before the terminating zero.
    EXPECT_EQ(platform::text_length(bytes("Cancel"), 3), 3);
}

TEST_F(TextTest, MeasureText) {
    struct Case {
        const char* text;
        uint16_t count;
        uint16_t width;
    };
    // Each character counts its width plus one spacing column: "Ok" is 6 + 1 + 6 + 1 = 14. Markers
    // count nothing, so "&Type" measures the same as "Type" and "&&" gives 0, although drawing it
    // does put an ampersand on the screen. A code without a glyph counts 4 + 1.
    const Case cases[] = {
        {"Ok", 2, 14}, {"Cancel", 6, 40}, {"&Type", 5, 30}, {"Type", 4, 30},     {"&&", 2, 0},
        {"A&", 2, 8},  {"Cancel", 2, 14}, {"", 0, 0},       {"\x01\x80", 2, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::measure_text(bytes(c.text), c.count), c.width) << c.text;
}

TEST_F(TextTest, MeasureAndDrawUseTheCurrentFont) {
    platform::set_current_font(2);
    EXPECT_EQ(platform::current_font(), 2);
    EXPECT_EQ(platform::measure_text(bytes("A"), 1), 7);
    // Eight columns hold the margin, the six columns of font 2's 'A' and its spacing, with nothing
    // left to pad or cut.
    field("A", 8);
    EXPECT_EQ(frame_around(kX, kY, 8), framed(cat({columns(1, '.'), glyph_a(2), columns(1, '.')})));
    platform::set_current_font(5);  // not a font: ignored
    EXPECT_EQ(platform::current_font(), 2);
}

// --- draw_text_field ---

// "AA" in font 1 is margin, A, spacing, A, spacing: 17 columns; wider fields are padded and
// narrower ones cut, mid-glyph if need be.
TEST_F(TextTest, FieldIsExactlyFieldWidthWideCutOrPadded) {
    const Rows full =
        cat({columns(1, '.'), glyph_a(1), columns(1, '.'), glyph_a(1), columns(1, '.')});
    for (uint16_t width : {1, 4, 8, 9, 12, 17, 25}) {
        platform::clear_screen(kUntouched);
        field("AA", width);
        // At width 12 the margin, the first 'A' and its spacing take 9 columns, which leaves 3 for
        // the second 'A'. At width 25 the 17 columns are followed by 8 of background.
        const Rows expected =
            width <= 17 ? take(full, width) : cat({full, columns(width - 17, '.')});
        EXPECT_EQ(frame_around(kX, kY, width), framed(expected)) << "width " << width;
    }
}

// A field flags its eight rows for the present, built in the store or, where it reaches past
// the bottom, written row by row; an edit line the same.
TEST_F(TextTest, TextFlagsExactlyTheRowsItDraws) {
    struct Case {
        const char* name;
        uint16_t y;
        bool edit;
        int first_row, last_row;
    } cases[] = {
        {"field on the store", 50, false, 50, 57},
        {"field over the bottom", 476, false, 476, 479},
        {"edit line", 200, true, 200, 207},
    };
    platform::FrameStore& f = platform::frame();
    for (const Case& c : cases) {
        f.clear_changed();
        if (c.edit) {
            platform::draw_edit_text(kX, c.y, bytes("Abc"), 3, 40, kFg, kBg, 1,
                                     platform::kNoSelection, platform::kNoSelection, 0);
        } else {
            platform::draw_text_field(kX, c.y, bytes("Abc"), 3, 40, kFg, kBg);
        }
        for (int y = 0; y < platform::kScreenHeight; ++y) {
            EXPECT_EQ(f.changed_rows()[y] != 0, y >= c.first_row && y <= c.last_row)
                << c.name << ", row " << y;
        }
    }
}

// Only count bytes are drawn: a marker that is the last of them ends the text even when more
// bytes follow it.
TEST_F(TextTest, FieldShortcutMarkers) {
    struct Case {
        const char* text;
        uint16_t count;
        Rows strip;
    };
    const Rows a = glyph_a(1);
    const Rows sp = columns(1, '.');
    // The last but one case has the same strip as the case before it: with a count of 2 the second
    // 'A' must not be drawn, and the marker left at the end takes up no column.
    const Case cases[] = {
        {"&A", 2, cat({sp, accented(a), sp, columns(4, '.')})},
        {"A&A", 3, cat({sp, a, sp, accented(a), sp})},
        {"A&", 2, cat({sp, a, sp, columns(8, '.')})},
        {"A&A", 2, cat({sp, a, sp, columns(8, '.')})},
        {"&", 1, columns(17, '.')},
    };
    for (const Case& c : cases) {
        platform::clear_screen(kUntouched);
        // The field is as wide as the expected strip, so the padding written in a case also sets
        // the width that is drawn.
        const int width = int(c.strip[0].size());
        platform::draw_text_field(kX, kY, bytes(c.text), c.count, uint16_t(width), kFg, kBg);
        EXPECT_EQ(frame_around(kX, kY, width), framed(c.strip)) << c.text << " count " << c.count;
    }
}

// Two markers draw one accent-coloured '&': the same strip as the '&' glyph drawn as an
// ordinary character in the accent colour.
TEST_F(TextTest, TwoMarkersDrawOneAccentAmpersand) {
    const int amp = platform::glyph_width(1, '&');
    // The six extra columns are the margin, the spacing after the glyph and four of padding.
    const uint16_t width = uint16_t(amp + 6);
    field("&&", width);
    const Rows drawn = frame_around(kX, kY, width);
    platform::clear_screen(kUntouched);
    const uint8_t accent = platform::colour_scheme().accent;
    // An edit line treats '&' as an ordinary character, so with the accent as its foreground it
    // provides the reference strip.
    platform::draw_edit_text(kX, kY, bytes("&"), 1, width, accent, kBg, platform::kNoCaret,
                             platform::kNoSelection, platform::kNoSelection, 0);
    EXPECT_EQ(drawn, frame_around(kX, kY, width));
    int accent_pixels = 0;
    for (const std::string& r : drawn) accent_pixels += int(std::count(r.begin(), r.end(), 'a'));
    // Guards against two blank strips that would agree with each other.
    EXPECT_GT(accent_pixels, 0);
    // Character amp + 2 is the spacing after the glyph. That column, the four of padding and the
    // untouched border must follow, so a second ampersand would show here.
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(drawn[size_t(r)].substr(size_t(amp) + 2), ".....o");
}

TEST_F(TextTest, CodesWithoutAGlyphDrawAsBlanks) {
    for (uint8_t code : {0x01, 0x80, 0xFF}) {
        platform::clear_screen(kUntouched);
        const uint8_t text[2] = {code, 'A'};
        platform::draw_text_field(kX, kY, text, 2, 14, kFg, kBg);
        // The first six columns are the margin, the four blank columns of the unknown code and its
        // spacing. The following 'A' shows that the code is not skipped.
        EXPECT_EQ(frame_around(kX, kY, 14),
                  framed(cat({columns(6, '.'), glyph_a(1), columns(1, '.')})))
            << int(code);
    }
}

// --- draw_edit_text ---

TEST_F(TextTest, EditCaretAtStartBetweenAndAtEnd) {
    const Rows a = glyph_a(1);
    const Rows sp = columns(1, '.');
    // The caret recolours a column that is already there, the margin at position 0 or the spacing
    // after the character before it, so the text does not move when the caret does.
    const Rows bar = columns(1, 'a');
    struct Case {
        uint16_t caret;
        Rows strip;
    };
    const Case cases[] = {
        {0, cat({bar, a, sp, a, sp, columns(3, '.')})},
        {1, cat({sp, a, bar, a, sp, columns(3, '.')})},
        {2, cat({sp, a, sp, a, bar, columns(3, '.')})},
        {platform::kNoCaret, cat({sp, a, sp, a, sp, columns(3, '.')})},
    };
    for (const Case& c : cases) {
        platform::clear_screen(kUntouched);
        edit("AA", 20, c.caret);
        EXPECT_EQ(frame_around(kX, kY, 20), framed(c.strip)) << "caret " << c.caret;
    }
}

// Positions k + first visible inside first..last are inverted, spacing columns included.
TEST_F(TextTest, EditSelectionInvertsCharactersAndTheirSpacing) {
    const Rows a = glyph_a(1);
    const Rows sp = columns(1, '.');
    // One selected character is its glyph and the spacing column to its right. The margin is never
    // part of a selection.
    const Rows sel = inverted(cat({a, sp}));
    struct Case {
        uint16_t first, last, first_visible;
        Rows strip;
    };
    // Positions count from 1 and both ends are included. With one character scrolled off, the
    // selection 2..3 falls on the first two drawn characters, since 1 + 1 = 2 and 2 + 1 = 3. In
    // the last case the selection runs past the text, and only the fourth character is inverted.
    const Case cases[] = {
        {2, 3, 0, cat({sp, a, sp, sel, sel, a, sp, columns(2, '.')})},
        {2, 3, 1, cat({sp, sel, sel, a, sp, a, sp, columns(2, '.')})},
        {4, 9, 0, cat({sp, a, sp, a, sp, a, sp, sel, columns(2, '.')})},
    };
    for (const Case& c : cases) {
        platform::clear_screen(kUntouched);
        edit("AAAA", 35, platform::kNoCaret, c.first, c.last, c.first_visible);
        EXPECT_EQ(frame_around(kX, kY, 35), framed(c.strip))
            << c.first << ".." << c.last << " from " << c.first_visible;
    }
}

TEST_F(TextTest, EditCaretInsideSelectionAndCutAtFieldWidth) {
    const Rows a = glyph_a(1);
    const Rows sel = inverted(a);
    // The caret column lies inside the selection and must keep the accent instead of being
    // inverted. The 12 columns are 1 of margin, 7 of glyph, 1 of caret and 3 of the second 'A', so
    // the cut also falls in selected text.
    edit("AA", 12, 1, 1, 2);
    EXPECT_EQ(frame_around(kX, kY, 12),
              framed(cat({columns(1, '.'), sel, columns(1, 'a'), take(sel, 3)})));
}

TEST_F(TextTest, EditTreatsAmpersandAsACharacter) {
    const int amp = platform::glyph_width(1, '&');
    edit("&A", uint16_t(amp + 10), platform::kNoCaret);
    const Rows drawn = frame_around(kX, kY, amp + 10);
    Rows after;
    // In the framed rows the 'A' starts after the border, the margin, the ampersand and its
    // spacing, at character amp + 3. Its 8 characters are the glyph and its spacing.
    for (int r = 1; r <= 8; ++r) after.push_back(drawn[size_t(r)].substr(size_t(amp) + 3, 8));
    EXPECT_EQ(after, cat({glyph_a(1), columns(1, '.')}));
    int ink = 0;
    for (int r = 1; r <= 8; ++r)
        ink += int(std::count(drawn[size_t(r)].begin(), drawn[size_t(r)].begin() + amp + 2, '#'));
    // The position of the 'A' only shows that room was left for the ampersand; this shows that it
    // was drawn as well, and in the foreground colour.
    EXPECT_GT(ink, 0);
}

// --- draw_text_to_buffer ---

class BufferTest : public TextTest {
  protected:
    static constexpr uint8_t kPitch = 12;
    // Another value outside the text colours, so that bytes the drawing leaves alone can be told
    // apart and counted.
    static constexpr uint8_t kFill = 77;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(kPitch * 12, kFill);

    // The caller must keep x + width within the pitch, or the read runs on into the next row, and
    // y at 4 or less, since eight rows are read from a buffer of twelve.
    Rows rows_at(int x, int y, int width) const {
        Rows rows;
        for (int r = 0; r < 8; ++r) {
            std::string s;
            for (int c = 0; c < width; ++c) {
                uint8_t v = buffer[size_t((y + r) * kPitch + x + c)];
                s += v == kFg                                ? '#'
                     : v == kBg                              ? '.'
                     : v == platform::colour_scheme().accent ? 'a'
                     : v == kFill                            ? 'o'
                                                             : '?';
            }
            rows.push_back(s);
        }
        return rows;
    }
    // Counts the bytes that no longer hold the fill value. Together with rows_at this catches
    // writes outside the strip that was compared.
    size_t changed() const {
        return buffer.size() - size_t(std::count(buffer.begin(), buffer.end(), kFill));
    }
};

// At most pitch - x pixels a row, no margin, no padding.
TEST_F(BufferTest, RowsAreCutAtPitchMinusX) {
    platform::draw_text_to_buffer(buffer.data(), buffer.size(), kPitch, 2, 1, bytes("AA"), 2, kFg,
                                  kBg);
    EXPECT_EQ(rows_at(2, 1, 10), cat({glyph_a(1), columns(1, '.'), take(glyph_a(1), 2)}));
    // 12 - 2 leaves 10 pixels in each of 8 rows. A larger count would mean that a row ran over
    // into the start of the next.
    EXPECT_EQ(changed(), 80u);
}

TEST_F(BufferTest, ShortStripLeavesTheRestOfTheRow) {
    platform::draw_text_to_buffer(buffer.data(), buffer.size(), kPitch, 1, 2, bytes("&A"), 2, kFg,
                                  kBg);
    // The strip is 7 + 1 = 8 columns wide from x = 1, so columns 9 to 11 keep the fill; an
    // on-screen field would have padded them.
    EXPECT_EQ(rows_at(0, 2, 12),
              cat({columns(1, 'o'), accented(glyph_a(1)), columns(1, '.'), columns(3, 'o')}));
    EXPECT_EQ(changed(), 64u);
}

// The buffer ends inside the strip: 5 bytes into its last row, or 3 bytes into its fifth row
// with three rows of the strip lying wholly beyond it.
TEST_F(BufferTest, NothingIsWrittenPastTheBuffer) {
    // The vector is longer than the size passed in, so bytes written past that size can be seen
    // without leaving the allocation.
    for (size_t bytes_given : {size_t(8 * kPitch + 5), size_t(5 * kPitch + 3)}) {
        std::fill(buffer.begin(), buffer.end(), kFill);
        platform::draw_text_to_buffer(buffer.data(), bytes_given, kPitch, 0, 1, bytes("AA"), 2, kFg,
                                      kBg);
        for (size_t i = bytes_given; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], kFill) << i;
        // Row 0 lies above the strip and stays as it was; all other bytes inside the limit are
        // written, as "AA" is wider than the pitch. For the first size that is 101 - 12 = 89, for
        // the second 63 - 12 = 51.
        EXPECT_EQ(changed(), bytes_given - kPitch) << bytes_given;
        EXPECT_EQ(rows_at(0, 1, 12)[2], ".#...#...#..");
    }
    // The buffer still holds the result of the second size, whose limit falls 3 bytes into this
    // row.
    EXPECT_EQ(rows_at(0, 1, 12)[4], ".#.ooooooooo");
}

TEST_F(BufferTest, XAtOrBeyondPitchWritesNothing) {
    // At x = pitch no columns are left, and at pitch + 3 the difference pitch - x is negative,
    // which must not be taken for a large count.
    for (uint16_t x : {uint16_t(kPitch), uint16_t(kPitch + 3)}) {
        platform::draw_text_to_buffer(buffer.data(), buffer.size(), kPitch, x, 0, bytes("AA"), 2,
                                      kFg, kBg);
        EXPECT_EQ(changed(), 0u) << "x " << x;
    }
}

// Set bits in the shade of their row (rows 0 to 7), clear bits and spacing columns in colour 10.
// '_' reaches row 7; the rows come from the font image, whose 'A' is checked above.
TEST_F(TextTest, GradientTextShadesEachRowOnColourTen) {
    platform::set_splash_mode();
    // The frame is painted again after the change of mode, because the checks around the text need
    // a known surround whatever the change left there.
    platform::clear_screen(kUntouched);
    // The index is the row within the strip, not the row on the screen, so the shades do not
    // depend on y.
    const uint8_t shades[8] = {254, 54, 221, 53, 237, 221, 54, 254};
    platform::draw_gradient_text(30, 40, "A_", 2);  // the font argument, not the current font
    // The last row of 'A' is blank, so without ink from '_' in row 7 the last shade would go
    // unchecked.
    ASSERT_NE(record(2, '_')[2 + 7], 0);
    for (int r = 0; r < 8; ++r) {
        // Unlike a field, this text has no margin: the first glyph starts at x itself, and each
        // glyph is followed by one spacing column in colour 10.
        const std::string expected = row_bits(record(2, 'A')[2 + r], 6) + "." +
                                     row_bits(record(2, '_')[2 + r], digit_width(2, '_')) + ".";
        for (int c = -1; c <= int(expected.size()); ++c) {
            // The columns just left and right of the text are compared too and must be untouched,
            // which shows that nothing is padded.
            const uint8_t want = (c < 0 || c == int(expected.size())) ? kUntouched
                                 : expected[size_t(c)] == '#'         ? shades[r]
                                                                      : uint8_t(10);
            ASSERT_EQ(frame().get(30 + c, 40 + r), want) << "row " << r << " column " << c;
        }
    }
    // Rows 39 and 48 are the ones directly above and below the eight rows that start at 40.
    for (int c = 29; c < 45; ++c) {
        EXPECT_EQ(frame().get(c, 39), kUntouched);
        EXPECT_EQ(frame().get(c, 48), kUntouched);
    }
}

}  // namespace
