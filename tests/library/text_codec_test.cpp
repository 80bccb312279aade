// The fonts' character table and its UTF-8 conversions: every glyph's code there and back, and
// each kind of text refused with the character or byte it names.
#include "library/text_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"

namespace {

TEST(TextCodec, EveryGlyphsCodeGoesToUtf8AndBack) {
    std::string codes;
    // The codes run from 0x20 up without a gap: 95 ASCII characters to 0x7E, then one more at
    // 0x7F, which the second half of the test expects as U+2302.
    for (int c = 0x20; c < 0x20 + platform::kGlyphCount; ++c) codes.push_back(char(c));
    const std::string utf8 = zemokar::utf8_of(codes);
    // ASCII as it is, the last glyph the house sign.
    EXPECT_EQ(utf8.substr(0, 95), codes.substr(0, 95));
    EXPECT_EQ(utf8.substr(95), "\u2302");
    const zemokar::FontText back = zemokar::font_text_of(utf8);
    EXPECT_EQ(back.fault, "");
    EXPECT_EQ(back.codes, codes);
}

TEST(TextCodec, CodesWithoutAGlyphComeBackAsTheReplacementCharacter) {
    // 0x1F lies just below the first glyph and 0x80 just past the last. Each such code gives one
    // replacement character, so the 'a' between them keeps its place.
    const std::vector<uint8_t> codes = {0x00, 'a', 0x1F, 0x80, 0xFF};
    EXPECT_EQ(zemokar::utf8_of(codes), "\uFFFDa\uFFFD\uFFFD\uFFFD");
}

struct Refused {
    const char* name;
    std::string text;
    std::string fault;
};
// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of the
// struct's bytes.
void PrintTo(const Refused& r, std::ostream* out) {
    *out << r.name;
}

// Characters count from 1 and bytes from 0: the smiley after "ok " is character 4, the cut
// sequence after "x" starts at byte 1. U+007F is refused although code 0x7F has a glyph, because
// that glyph stands for U+2302.
const Refused kRefused[] = {
    {"Smiley", "ok \u263A", "character 4, U+263A '\u263A', has no glyph in the fonts"},
    {"FourBytes", "\U0001F600", "character 1, U+1F600 '\U0001F600', has no glyph in the fonts"},
    {"Latin1Letter", "caf\u00E9", "character 4, U+00E9 '\u00E9', has no glyph in the fonts"},
    {"Delete", "a\x7F", "character 2, U+007F, has no glyph in the fonts"},
    {"Newline", "a\nb", "character 2, U+000A, has no glyph in the fonts"},
    {"StrayContinuation", "ab\x80", "byte 0x80 at 2 is no UTF-8"},
    {"Cut", "x\xE2\x8C", "byte 0xE2 at 1 is no UTF-8"},
    {"OverLong", "\xC0\xAF", "byte 0xC0 at 0 is no UTF-8"},
    {"Surrogate", "\xED\xA0\x80", "byte 0xED at 0 is no UTF-8"},
    {"PastTheLast", "\xF4\x90\x80\x80", "byte 0xF4 at 0 is no UTF-8"},
    {"Latin1Byte", "caf\xE9", "byte 0xE9 at 3 is no UTF-8"},
};

class TextCodecRefusal : public ::testing::TestWithParam<Refused> {};

TEST_P(TextCodecRefusal, NamesTheCharacterOrByte) {
    const zemokar::FontText t = zemokar::font_text_of(GetParam().text);
    EXPECT_EQ(t.codes, "");
    // Only the start of the fault is compared, so the message may go on after the part named in
    // the table.
    EXPECT_EQ(t.fault.rfind(GetParam().fault, 0), 0u) << t.fault;
}

INSTANTIATE_TEST_SUITE_P(TextCodec, TextCodecRefusal, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
