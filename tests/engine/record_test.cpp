// Record images byte for byte, bounded field access, object lists and references.
#include "engine/record.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/builders.h"
#include "engine/refs.h"

namespace {

using namespace engine;
using Bytes = std::vector<uint8_t>;

// The common header of every test record: type, status 0x002D, box (0x0102, 0x0304)-(0x0506,
// 0x0708), proc 0x11223344, shortcut 0x0263.
Bytes header(uint8_t type) {
    // The bytes are written out by hand, low byte first: type at 0, a zero at 1, status at 2, the
    // box at 4, proc at 12, shortcut at 16. That is 18 bytes, so the fields of each type start at
    // offset 18.
    return {type, 0,    0x2D, 0x00, 0x02, 0x01, 0x04, 0x03, 0x06,
            0x05, 0x08, 0x07, 0x44, 0x33, 0x22, 0x11, 0x63, 0x02};
}
// `a` is taken by value, so the header is extended in a copy and returned.
Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Must hold the same values as header(), since the image test compares the two. The box
// coordinates use a different value for each byte, so swapped bytes or fields show up.
const Common kCommon{{0x0102, 0x0304, 0x0506, 0x0708}, 0x002D, 0x11223344, 0x0263};

// Whole vectors are compared, so a missing or extra byte at the end fails too. In the EditBox case
// "ab" with length 4 is padded with two blanks before the closing zero.
TEST(RecordImage, EveryTypeByteForByte) {
    struct Case {
        const char* name;
        Bytes built;
        Bytes expected;
    } cases[] = {
        {"NormalButton", make_normal_button(kCommon, 0xAABBCCDD, "Ok"),
         concat(header(1), {0xDD, 0xCC, 0xBB, 0xAA, 'O', 'k', 0})},
        {"ArrayBox", make_array_box(kCommon, 11), concat(header(2), {11, 0})},
        {"PanelBox", make_panel_box(kCommon, 3, 0x05, "L"),
         concat(header(3), {3, 0, 0x05, 0, 'L', 0})},
        {"EditBox", make_edit_box(kCommon, 2, 4, "ab", 1),
         concat(header(4), {2, 0, 4, 0, 1, 0, 'a', 'b', ' ', ' ', 0})},
        {"SpriteButton", make_sprite_button(kCommon, 0x01020304, 0x20000010),
         concat(header(5), {4, 3, 2, 1, 0x10, 0, 0, 0x20})},
        {"CheckBoxKruzic", make_round_check_box(kCommon, 1, 0x70000020, "R"),
         concat(header(6), {1, 0x20, 0, 0, 0x70, 'R', 0})},
        {"CheckBoxKvadratic", make_square_check_box(kCommon, 0, "Q"),
         concat(header(7), {0, 'Q', 0})},
        {"BitmapButton", make_bitmap_button(kCommon, 0, 0x20000001),
         concat(header(8), {0, 0, 0, 0, 1, 0, 0, 0x20})},
        {"HorizontalScrollBar", make_scroll_bar(HorizontalScrollBar, kCommon, 0, 12, 8, 4),
         concat(header(9), {0, 0, 0, 0, 12, 0, 8, 0, 4, 0})},
        {"VerticalScrollBar", make_scroll_bar(VerticalScrollBar, kCommon, 0, 0x1234, 1, 2),
         concat(header(10), {0, 0, 0, 0, 0x34, 0x12, 1, 0, 2, 0})},
        {"ListBox", make_list_box(kCommon, 0x20000030, 1, 2, 25, 8),
         concat(header(11), {0x30, 0, 0, 0x20, 1, 0, 2, 0, 25, 0, 8, 0})},
    };
    // EXPECT rather than ASSERT, so one wrong image does not hide the types after it.
    for (const Case& c : cases) EXPECT_EQ(c.built, c.expected) << c.name;
}

TEST(RecordImage, AccessorsReadTheFieldsAtTheirOffsets) {
    Bytes round = make_round_check_box(kCommon, 1, 0x70000020, "Color &1");
    Record r = Record::over(round);
    EXPECT_EQ(r.type(), CheckBoxKruzic);
    EXPECT_EQ(r.status(), 0x002D);
    EXPECT_EQ(r.x1(), 0x0102);
    EXPECT_EQ(r.y1(), 0x0304);
    EXPECT_EQ(r.x2(), 0x0506);
    EXPECT_EQ(r.y2(), 0x0708);
    EXPECT_EQ(r.proc(), 0x11223344u);
    EXPECT_EQ(r.shortcut(), 0x0263);
    EXPECT_EQ(r.state(), 1);
    // The one-byte state at offset 18 pushes this field off alignment.
    EXPECT_EQ(r.next(), 0x70000020u);  // the 32-bit field at the odd offset 19
    EXPECT_EQ(std::string(r.caption().begin(), r.caption().end()), "Color &1");

    // Length 5 with three characters: the buffer reads back with two blanks added.
    Bytes edit = make_edit_box(kCommon, 2, 5, "230");
    Record e = Record::over(edit);
    EXPECT_EQ(e.length(), 5);
    EXPECT_EQ(std::string(e.edit_buffer().begin(), e.edit_buffer().end()), "230  ");
    // The record is a view of `edit`, so a setter shows in the vector. Scroll follows the two
    // 16-bit fields at 18 and 20, hence bytes 22 and 23, low byte first.
    e.set_scroll(0x0102);
    EXPECT_EQ(edit[22], 0x02);
    EXPECT_EQ(edit[23], 0x01);
    // set_flag changes one bit and keeps the others: 0x2D with 0x02 set is 0x2F, then with 0x01
    // cleared 0x2E.
    e.set_flag(Pritisnut, true);
    EXPECT_EQ(e.status(), 0x002F);
    e.set_flag(CrniOkvir, false);
    EXPECT_EQ(e.status(), 0x002E);
}

TEST(RecordImage, AccessIsBoundedByTheStorage) {
    Bytes cut = {4, 0, 0x0D, 0, 10, 0, 10,  0, 50, 0, 21,  0,  0, 0,
                 0, 0, 0xFF, 0, 2,  0, 200, 0, 0,  0, 'a', 'b'};  // an EditBox whose length runs
                                                                  // past its bytes
    Record r = Record::over(cut);
    // The stored length is returned uncut; only the buffer is limited. The text starts at 24 and
    // the storage has 26 bytes, which leaves 2.
    EXPECT_EQ(r.length(), 200);
    EXPECT_EQ(r.edit_buffer().size(), 2u);
    EXPECT_EQ(r.u16(25), 'b');  // the last byte, the missing one reads 0
    EXPECT_EQ(r.u32(100), 0u);
    r.set_u32(24, 0xFFFFFFFF);  // half outside: only the two stored bytes change
    EXPECT_EQ(cut.size(), 26u);
    EXPECT_EQ(cut[25], 0xFF);

    // A PanelBox caption starts at offset 22, after two 16-bit fields, so only 'x' and 'y' remain
    // and no zero ends them.
    Bytes no_zero = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'x', 'y'};
    EXPECT_EQ(Record::over(no_zero).caption().size(), 2u);  // ends at the storage, not past it
    // A default record has no storage, yet reading its type is allowed and gives 0, which none of
    // the built types uses.
    EXPECT_FALSE(Record().valid());
    EXPECT_EQ(Record().type(), 0);
}

TEST(ObjectListTest, EntriesEndAtTheTerminatorOrTheStorage) {
    Arena arena(kSegmentTest, 256);
    Ref a = arena.add(make_array_box(kCommon, 0));
    Ref b = arena.add(make_array_box(kCommon, 1));
    Ref list = arena.add_list({a, b});
    ObjectList l(list);
    EXPECT_EQ(l.count(), 2u);
    EXPECT_EQ(l.entry(0), a);
    EXPECT_EQ(l.entry(1), b);
    // Index 2 is the terminator itself, which reads as the null reference and is not counted.
    EXPECT_EQ(l.entry(2), 0u);
    EXPECT_EQ(l.record(1).frame_type(), 1);
    // The list image: little-endian references, then a 32-bit zero.
    std::span<uint8_t> bytes = resolve(list);
    // ASSERT, because the lines below index up to byte 11: two 4-byte references and the
    // terminator.
    ASSERT_GE(bytes.size(), 12u);
    // A reference keeps its offset in the low 16 bits and its segment in the high 16, so the
    // segment lands in bytes 2 and 3.
    EXPECT_EQ(bytes[0], uint8_t(a));
    EXPECT_EQ(bytes[2], uint8_t(kSegmentTest));
    EXPECT_EQ(bytes[3], uint8_t(kSegmentTest >> 8));
    for (int i = 8; i < 12; ++i) EXPECT_EQ(bytes[i], 0);
    EXPECT_EQ(ObjectList(arena.add_list({})).count(), 0u);
    // A list without a terminator ends at the end of its arena.
    Ref open = make_ref(kSegmentTest, uint16_t(arena.bytes().size() - 4));
    // Only 4 bytes are left from here, room for one entry at most; a count above 1 would mean
    // reading past the arena.
    EXPECT_LE(ObjectList(open).count(), 1u);
}

TEST(References, UnknownReferencesResolveToNothing) {
    Arena arena(kSegmentTest, 64);
    Ref text = arena.add_text("hi");
    // The span runs from the reference to the end of the arena, not to the end of the text.
    EXPECT_EQ(resolve(text).size(), 64u - ref_offset(text));
    EXPECT_TRUE(resolve(0).empty());
    EXPECT_TRUE(resolve(make_ref(kSegmentTest, 64)).empty());  // past the arena
    EXPECT_TRUE(resolve(make_ref(0x7FFE, 0)).empty());         // no arena there
    // Action references have no bytes behind them; they go through resolve_action instead.
    EXPECT_TRUE(resolve(make_ref(kSegmentActions, 1)).empty());
    EXPECT_EQ(Record(make_ref(0x7FFE, 10)).type(), 0);
    // Unregistered when the arena goes.
    Ref gone;
    {
        Arena temporary(kSegmentTest + 1, 16);
        gone = temporary.add_text("x");
        // Shows that the reference worked while the arena lived, so the empty result after the
        // block comes from the arena's end.
        EXPECT_FALSE(resolve(gone).empty());
    }
    EXPECT_TRUE(resolve(gone).empty());
}

// This and the next action return different results, neither of them Continue, so the test can
// tell which one ran and that one ran at all.
ActionResult ends_accepted(Record) {
    return ActionResult::EndAccepted;
}
ActionResult ends_cancelled(Record) {
    return ActionResult::EndCancelled;
}

TEST(References, ActionsResolveThroughTheActionTable) {
    Ref accept = register_action(&ends_accepted);
    Ref cancel = register_action(&ends_cancelled);
    EXPECT_EQ(ref_segment(accept), kSegmentActions);
    EXPECT_NE(accept, cancel);
    EXPECT_EQ(register_action(&ends_accepted), accept);  // one reference per function
    EXPECT_EQ(call_action(accept, Record()), ActionResult::EndAccepted);
    EXPECT_EQ(call_action(cancel, Record()), ActionResult::EndCancelled);
    EXPECT_EQ(call_action(no_action(), Record()), ActionResult::Continue);
    // Anything that is not an action continues.
    EXPECT_EQ(resolve_action(make_ref(kSegmentActions, 0xFFFF)), nullptr);
    // A reference into a data segment is not taken for a function.
    EXPECT_EQ(call_action(make_ref(kSegmentTest, 1), Record()), ActionResult::Continue);
    EXPECT_EQ(call_action(0, Record()), ActionResult::Continue);
}

}  // namespace
