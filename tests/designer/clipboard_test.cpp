// The clipboard's text form and the placing of a pasted group: a round trip of every byte value,
// a table of texts that must be refused (and the line-end variants that are taken), names made
// unique, and a group moved as a whole, kept on the screen, with its ring cleared and its
// pictures and rows set as a Load sets them.
#include "designer/clipboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/builders.h"
#include "engine/record.h"
#include "lists/builtin_lists.h"
#include "lists/store.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/test_support.h"

namespace {

using designer::kClipboardFormatLine;
using designer::objects_text;
using designer::parse_objects_text;
using engine::Box;
using engine::Record;
using files::SlotImage;
namespace field = engine::field;

// A slot in use holding the record image and the name (space-padded, as the designer keeps it).
SlotImage slot_with(const std::vector<uint8_t>& record, const std::string& name) {
    // The name must fit in kNameBytes and the record in the bytes from kRecordOffset to the end of
    // the slot, since neither is cut here. A longer name would run on past its field.
    SlotImage slot{};
    slot.fill(' ');
    // Byte 0 marks the slot as in use. The parser takes only slots that carry it, as the
    // SlotNotInUse case below shows.
    slot[0] = 1;
    for (size_t i = 0; i < name.size(); ++i)
        slot[size_t(lists::kNameOffset) + i] = uint8_t(name[i]);
    // The spaces are cleared from the record area first, so a record shorter than the area is
    // followed by zeros and not by padding.
    std::fill(slot.begin() + lists::kRecordOffset, slot.end(), uint8_t(0));
    std::copy(record.begin(), record.end(), slot.begin() + lists::kRecordOffset);
    return slot;
}
SlotImage panel_slot(Box box, const std::string& name) {
    return slot_with(engine::make_panel_box({box, designer_testing::kActive}, 2, 0, ""), name);
}
// Slots whose bytes run through every value, so that each hex digit pair is written and read.
std::vector<SlotImage> every_byte_slots() {
    // Three strides, each cut to a byte: slot 0 counts 0, 1, 2 and so on, slot 1 takes the odd
    // values (1, 3, 5) and slot 2 steps by three from 2. As 3 is odd, slot 2 also meets all 256
    // values.
    std::vector<SlotImage> slots(3);
    for (size_t k = 0; k < slots.size(); ++k) {
        for (size_t i = 0; i < files::kSlotImageBytes; ++i) slots[k][i] = uint8_t(i * (k + 1) + k);
        // The formula gives byte 0 the value k, so slot 0 would read as not in use and the text
        // would be refused. The zero this overwrites still occurs in slot 2, at byte 170: 170 * 3
        // + 2 = 512, which is 0 in a byte.
        slots[k][0] = 1;
    }
    return slots;
}

// The record is laid over the slot's own bytes, so a write through it changes the slot; the ring
// and picture test sets a bitmap index this way. The slot must outlive the record and cannot be
// const, which is why tests that read boxes or records keep their placed vector non-const.
Record record_of(SlotImage& slot) {
    return Record::over(std::span<uint8_t>(slot).subspan(size_t(lists::kRecordOffset)));
}
Box box_in(SlotImage& slot) {
    const Record r = record_of(slot);
    return {r.x1(), r.y1(), r.x2(), r.y2()};
}
// The padding is dropped on reading: a field holding OkButton2 and 31 spaces gives "OkButton2",
// and a blank field gives an empty string.
std::string name_in(const SlotImage& slot) {
    return lists::text_of_field(
        std::span<const uint8_t>(slot).subspan(size_t(lists::kNameOffset), lists::kNameBytes));
}
bool same(const Box& a, const Box& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// --- The text form ------------------------------------------------------------------------------

TEST(ClipboardTextTest, EveryByteComesBack) {
    const std::vector<SlotImage> slots = every_byte_slots();
    const std::string text = objects_text(slots);
    ASSERT_TRUE(text.starts_with(std::string(kClipboardFormatLine) + "\ncount 3\n"));
    // The 1 is the format line's end and the 8 is "count 3" with its line end. Each slot takes 513
    // characters: two hex digits for each of 256 bytes, and a line end.
    EXPECT_EQ(text.size(), kClipboardFormatLine.size() + 1 + 8 + 3 * 513);
    const auto back = parse_objects_text(text);
    // An assertion that stops the test, because the next line reads the optional and that is
    // undefined when it is empty.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, slots);
}

TEST(ClipboardTextTest, SlotLinesAreLowerCaseHexInByteOrder) {
    SlotImage slot{};
    slot[0] = 1;
    slot[1] = 0xAB;
    slot[255] = 0x0F;
    const std::string text = objects_text(std::vector<SlotImage>{slot});
    // Skips the 8 characters of the count line to reach the first digit of the slot, then takes
    // the 512 digits without the line end.
    const std::string line = text.substr(text.find("count 1\n") + 8, 512);
    EXPECT_EQ(line.substr(0, 4), "01ab");
    // Digits 508 to 511 are bytes 254 and 255: the untouched zero, then 0x0F with its leading zero
    // kept.
    EXPECT_EQ(line.substr(508), "000f");
    EXPECT_EQ(text.back(), '\n');
}

// A text made from the valid form of two slots.
struct TextCase {
    const char* name;
    // Takes the text by value, so a case may edit its copy in place and return it. std::function
    // lets lambdas of different types share one table.
    std::function<std::string(std::string)> change;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextCase. Without it a failing case would be shown as raw bytes, not by its name.
void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first match is changed. When there is none the text comes back valid, the parser
    // takes it and the case fails, so a change in the written form cannot leave a case testing
    // nothing.
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}
// The character i places after the start of the first slot line set to c.
std::string digit_set(std::string text, size_t i, char c) {
    // Works only on a text of two slots, as the count line is the landmark. Two digits make a
    // byte: i = 1 is the low digit of byte 0, so setting it to '0' turns "01" into "00", and i
    // must stay below 512 to remain in the first slot's line.
    const size_t first = text.find("count 2\n") + 8;
    text[first + i] = c;
    return text;
}

class RefusedTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RefusedTextTest, IsNoObjects) {
    // Two slots, so that a count can be wrong in both directions (1 and 3) and the cases find the
    // "count 2" line they edit.
    const std::vector<SlotImage> slots = {panel_slot({10, 10, 60, 30}, "A"),
                                          panel_slot({70, 10, 90, 30}, "B")};
    const std::string text = GetParam().change(objects_text(slots));
    EXPECT_FALSE(parse_objects_text(text).has_value()) << text.substr(0, 40);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, RefusedTextTest, ::testing::ValuesIn(std::vector<TextCase>{
    {"Empty",             [](std::string) { return std::string(); }},
    {"PlainWords",        [](std::string) { return std::string("OkButton"); }},
    {"FormatLineOnly",    [](std::string) { return std::string(kClipboardFormatLine) + "\n"; }},
    {"OtherVersion",      [](std::string t) { return replaced(t, "objects 1\n", "objects 2\n"); }},
    {"OtherFormatName",   [](std::string t) { return replaced(t, "ZEMOKAR", "zemokar"); }},
    {"SpaceAfterFormat",  [](std::string t) { return replaced(t, "objects 1\n", "objects 1 \n"); }},
    {"CountZero",         [](std::string t) { return replaced(t, "count 2\n", "count 0\n"); }},
    {"CountLeadingZero",  [](std::string t) { return replaced(t, "count 2\n", "count 02\n"); }},
    {"CountWithSign",     [](std::string t) { return replaced(t, "count 2\n", "count +2\n"); }},
    {"CountTooHigh",      [](std::string t) { return replaced(t, "count 2\n", "count 118\n"); }},
    {"CountTooLow",       [](std::string t) { return replaced(t, "count 2\n", "count 1\n"); }},
    {"CountMoreThanLines", [](std::string t) { return replaced(t, "count 2\n", "count 3\n"); }},
    {"NoCountLine",       [](std::string t) { return replaced(t, "count 2\n", ""); }},
    {"UpperCaseHex",      [](std::string t) { return digit_set(t, 3, 'A'); }},
    {"NotHex",            [](std::string t) { return digit_set(t, 100, 'g'); }},
    {"SpaceInASlotLine",  [](std::string t) { return digit_set(t, 300, ' '); }},
    {"SlotLineShort",     [](std::string t) { return t.erase(t.size() - 2, 1); }},
    {"SlotLineLong",      [](std::string t) { return t.insert(t.size() - 1, "0"); }},
    {"SlotNotInUse",      [](std::string t) { return digit_set(t, 1, '0'); }},
    {"ExtraLine",         [](std::string t) { return t + "end\n"; }},
    {"EmptyLineAtTheEnd", [](std::string t) { return t + "\n"; }},
    {"EmptyLineBetween",  [](std::string t) { return replaced(t, "count 2\n", "count 2\n\n"); }},
    {"LoneCarriageReturn", [](std::string t) { return replaced(t, "count 2\n", "count 2\r"); }},
    {"TextBeforeTheForm", [](std::string t) { return "x" + t; }},
}), testing_support::case_name<TextCase>);
// clang-format on

TEST(ClipboardTextTest, CrLfLineEndsAndAMissingLastLineEndAreTaken) {
    // Unlike the refused cases these are variants of the same content, so the slots must come back
    // equal and not merely be accepted.
    const std::vector<SlotImage> slots = {panel_slot({10, 10, 60, 30}, "A")};
    const std::string text = objects_text(slots);
    std::string crlf;
    for (char c : text) {
        if (c == '\n') crlf.push_back('\r');
        crlf.push_back(c);
    }
    for (const std::string& variant : {crlf, text.substr(0, text.size() - 1)}) {
        const auto back = parse_objects_text(variant);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, slots);
    }
}

TEST(ClipboardTextTest, AFullStoreOfSlotsIsTheLongestForm) {
    // The highest count with two-character line ends gives one more character per line, kSlotCount
    // + 2 in all, and must still pass any limit on length. Every slot has the same name, so the
    // parser must not refuse duplicates; making names unique is left to the placing.
    const std::vector<SlotImage> slots(size_t(lists::kSlotCount), panel_slot({0, 0, 9, 9}, "P"));
    std::string crlf;
    for (char c : objects_text(slots)) {
        if (c == '\n') crlf.push_back('\r');
        crlf.push_back(c);
    }
    const auto back = parse_objects_text(crlf);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->size(), size_t(lists::kSlotCount));
}

// --- Names --------------------------------------------------------------------------------------

struct NameCase {
    const char* name;
    std::string given;
    std::set<std::string> taken;
    std::string want;
};
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}
class UniqueNameTest : public ::testing::TestWithParam<NameCase> {};

// A free name is kept. Otherwise a number at its end counts on (Item9 gives Item10, X007 gives
// X8), and a name without one gets 2. Names that are only digits, or end in a number as long as
// the seven digits of N1234567, count as having none, so 123 becomes 1232. An empty name stays
// empty even when it is in the taken set.
TEST_P(UniqueNameTest, IsNotTaken) {
    const NameCase& c = GetParam();
    const std::string name = designer::unique_name(c.given, c.taken);
    EXPECT_EQ(name, c.want);
    // Holds for the full-length cases too: the stem gives up characters to make room for the
    // number, so the result still fits the field.
    EXPECT_LE(name.size(), size_t(lists::kNameBytes));
}

// Exactly as long as the name field, so a number fits only after the last character is cut: 39
// times N and then "2".
const std::string k40(40, 'N');
// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, UniqueNameTest, ::testing::ValuesIn(std::vector<NameCase>{
    {"FreeNameStays",        "OkButton",  {"Cancel"},                            "OkButton"},
    {"TakenGetsTwo",         "OkButton",  {"OkButton"},                          "OkButton2"},
    {"NextFreeNumber",       "OkButton",  {"OkButton", "OkButton2", "OkButton3"}, "OkButton4"},
    {"NumberCountsOn",       "OkButton2", {"OkButton", "OkButton2"},             "OkButton3"},
    {"NineGoesToTen",        "Item9",     {"Item9"},                             "Item10"},
    {"LeadingZerosDropped",  "X007",      {"X007"},                              "X8"},
    {"OnlyDigits",           "123",       {"123"},                               "1232"},
    {"LongNumberIsName",     "N1234567",  {"N1234567"},                          "N12345672"},
    {"CaseMatters",          "ok",        {"OK"},                                "ok"},
    {"EmptyStaysEmpty",      "",          {""},                                  ""},
    {"FullFieldIsCut",       k40,         {k40},                                 std::string(39, 'N') + "2"},
    {"CutNameTakenToo",      k40,         {k40, std::string(39, 'N') + "2"},     std::string(39, 'N') + "3"},
}), testing_support::case_name<NameCase>);
// clang-format on

// --- Placing a group ----------------------------------------------------------------------------

class PlacedGroupTest : public designer_testing::DesignerFixture {};

struct PlaceCase {
    const char* name;
    // The point asked for as the top-left corner of the group's bounding box, before it is held on
    // the screen.
    int x, y;
    Box first, second;  // where the group's two boxes land
};
void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << c.name;
}
// DesignerFixture is already a googletest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class PlaceCaseTest : public designer_testing::DesignerFixture,
                      public ::testing::WithParamInterface<PlaceCase> {};

// The group spans (100, 100) to (260, 150): 160 by 50.
TEST_P(PlaceCaseTest, MovesTheGroupAsAWhole) {
    // The corner is limited to 0..479 across (639 - 160) and 0..429 down (479 - 50), and both
    // boxes then move by the same shift. For x = 600 the corner becomes 479, and the second box,
    // 100 further right, lands on 579..639.
    const PlaceCase& c = GetParam();
    std::set<std::string> taken;
    std::vector<SlotImage> placed =
        designer::placed_group(std::vector<SlotImage>{panel_slot({100, 100, 150, 120}, "A"),
                                                      panel_slot({200, 130, 260, 150}, "B")},
                               c.x, c.y, taken);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_TRUE(same(box_in(placed[0]), c.first));
    EXPECT_TRUE(same(box_in(placed[1]), c.second));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Places, PlaceCaseTest, ::testing::ValuesIn(std::vector<PlaceCase>{
    {"AtThePoint",      10, 20,   {10, 20, 60, 40},     {110, 50, 170, 70}},
    {"WhereItWas",      100, 100, {100, 100, 150, 120}, {200, 130, 260, 150}},
    {"HeldAtTheRight",  600, 20,  {479, 20, 529, 40},   {579, 50, 639, 70}},
    {"HeldAtTheBottom", 10, 470,  {10, 429, 60, 449},   {110, 459, 170, 479}},
    {"HeldInTheCorner", 639, 479, {479, 429, 529, 449}, {579, 459, 639, 479}},
    {"AtTheOrigin",     0, 0,     {0, 0, 50, 20},       {100, 30, 160, 50}},
    {"NeverAboveZero",  -30, -5,  {0, 0, 50, 20},       {100, 30, 160, 50}},
}), testing_support::case_name<PlaceCase>);
// clang-format on

TEST_F(PlacedGroupTest, NamesAreUniqueAgainstTheListAndEachOther) {
    // The set is both read and extended. The first OkButton becomes OkButton2 and is entered at
    // once, so the second finds that taken too and becomes OkButton3.
    std::set<std::string> taken = {"OkButton", "Title"};
    const std::vector<SlotImage> placed = designer::placed_group(
        std::vector<SlotImage>{panel_slot({0, 0, 9, 9}, "OkButton"),
                               panel_slot({0, 0, 9, 9}, "OkButton"),
                               panel_slot({0, 0, 9, 9}, "Free"), panel_slot({0, 0, 9, 9}, "")},
        0, 0, taken);
    ASSERT_EQ(placed.size(), 4u);
    EXPECT_EQ(name_in(placed[0]), "OkButton2");
    EXPECT_EQ(name_in(placed[1]), "OkButton3");
    EXPECT_EQ(name_in(placed[2]), "Free");
    EXPECT_EQ(name_in(placed[3]), "");
    // Names that were kept are entered as well as the new ones, but the empty name is not.
    EXPECT_EQ(taken,
              (std::set<std::string>{"OkButton", "Title", "OkButton2", "OkButton3", "Free"}));
    // The renamed field stays space-padded to its 40 characters.
    const std::string field(placed[0].begin() + lists::kNameOffset,
                            placed[0].begin() + lists::kNameOffset + lists::kNameBytes);
    EXPECT_EQ(field, "OkButton2" + std::string(31, ' '));
}

TEST_F(PlacedGroupTest, RingsAreClearedAndPicturesAndRowsSetAsALoadSetsThem) {
    // All five objects share this box, so its corner is also the group's corner.
    const Box box = {20, 20, 40, 30};
    const uint16_t status = designer_testing::kActive;
    // References that mean nothing here: another run's slots and pictures.
    SlotImage round =
        slot_with(engine::make_round_check_box({box, status}, 1, 0x11000164, "r"), "R");
    SlotImage bitmap = slot_with(engine::make_bitmap_button({box, status}, 0, 0x12345678), "B");
    // The index decides which picture the placed button gets: entry 3 of the bitmap table replaces
    // the meaningless reference given above.
    record_of(bitmap).set_u16(field::bitmap_index, 3);
    SlotImage sprite = slot_with(engine::make_sprite_button({box, status}, 0, 0x12345678), "S");
    SlotImage list = slot_with(engine::make_list_box({box, status}, 0x12345678, 0, 0, 4, 3), "L");
    SlotImage square = slot_with(engine::make_square_check_box({box, status}, 1, "q"), "Q");
    std::set<std::string> taken;
    // Placed at the group's own corner, so nothing moves, and the five names differ, so nothing is
    // renamed. The comparison of the whole square box slot at the end depends on both.
    std::vector<SlotImage> placed = designer::placed_group(
        std::vector<SlotImage>{round, bitmap, sprite, list, square}, 20, 20, taken);
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(record_of(placed[0]).next(), 0u);
    EXPECT_EQ(record_of(placed[0]).state(), 1);  // the rest of the record is the copied one
    EXPECT_EQ(record_of(placed[1]).picture(), lists::bitmap_table_entry(3));
    EXPECT_EQ(record_of(placed[2]).picture(), lists::default_sprite());
    EXPECT_EQ(record_of(placed[3]).list(), lists::sample_list());
    // A square box has no ring: the bytes at the round box's ring offset are its caption.
    EXPECT_TRUE(std::equal(placed[4].begin(), placed[4].end(), square.begin()));
}

}  // namespace
