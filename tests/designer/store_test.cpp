// The edited list store: slot reuse and list order, removing at every place, New, a full store,
// the byte layout of the list entries and slot texts, and that nothing is written outside the
// two blocks.
#include "lists/store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/record.h"
#include "tests/support/test_support.h"

namespace {

using engine::Ref;
using lists::kSlotCount;

constexpr size_t kGuard = 256;
constexpr uint8_t kGuardByte = 0xA5;

// The two blocks with guard bytes on both sides, so that a stray write shows.
class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        list_.assign(lists::kListBlockBytes + 2 * kGuard, kGuardByte);
        slots_.assign(lists::kSlotStoreBytes + 2 * kGuard, kGuardByte);
        lists::attach_store(list_.data() + kGuard, slots_.data() + kGuard);
        lists::reset_store();
    }
    void TearDown() override { lists::attach_store(nullptr, nullptr); }

    uint8_t* list_block() { return list_.data() + kGuard; }
    uint8_t* slot_store() { return slots_.data() + kGuard; }

    // Take the lowest free slot and mark it with a name byte.
    Ref create(uint8_t tag) {
        std::optional<int> slot = lists::find_free_slot();
        EXPECT_TRUE(slot.has_value());
        if (!slot) return 0;
        Ref ref = lists::append_object(*slot);
        lists::object_name(ref)[0] = tag;
        return ref;
    }

    std::vector<Ref> entries() {
        std::vector<Ref> out;
        for (int i = 0; i < lists::object_count(); ++i) out.push_back(lists::object_at(i));
        return out;
    }

    // The list ends with a zero entry and every entry after it is zero.
    void expect_list_ended() {
        size_t used = size_t(lists::object_count()) * 4;
        for (size_t i = used; i < lists::kListBlockBytes; ++i) {
            ASSERT_EQ(list_block()[i], 0) << "list byte " << i;
        }
    }

    void expect_guards_intact() {
        for (size_t i = 0; i < kGuard; ++i) {
            ASSERT_EQ(list_[i], kGuardByte);
            ASSERT_EQ(list_[list_.size() - 1 - i], kGuardByte);
            ASSERT_EQ(slots_[i], kGuardByte);
            ASSERT_EQ(slots_[slots_.size() - 1 - i], kGuardByte);
        }
    }

    std::vector<uint8_t> list_;
    std::vector<uint8_t> slots_;
};

TEST_F(StoreTest, EntriesAreSlotStoreReferencesStoredLittleEndian) {
    Ref a = create(1);
    Ref b = create(2);
    Ref c = create(3);
    EXPECT_EQ(a, engine::make_ref(engine::kSegmentSlotStore, 100));
    EXPECT_EQ(c, engine::make_ref(engine::kSegmentSlotStore, 2 * 256 + 100));
    EXPECT_EQ(entries(), (std::vector<Ref>{a, b, c}));
    // Offset word, then segment word: slot 2 is offset 612 = 0x0264 in segment 0x1100.
    const uint8_t third[4] = {0x64, 0x02, 0x00, 0x11};
    EXPECT_EQ(std::memcmp(list_block() + 8, third, 4), 0);
    // The engine sees the same list and resolves the entries into the slots.
    engine::ObjectList list(lists::edited_list());
    EXPECT_EQ(list.count(), 3u);
    EXPECT_EQ(list.entry(1), b);
    EXPECT_EQ(engine::Record(b).bytes().data(), slot_store() + 256 + 100);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(slot_store()[k * 256], 1) << k;
    EXPECT_EQ(slot_store()[3 * 256], 0);
}

TEST_F(StoreTest, ReusedSlotPutsTheNewObjectLast) {
    Ref a = create(1);
    Ref b = create(2);
    Ref c = create(3);
    lists::remove_object(a);
    EXPECT_EQ(lists::find_free_slot(), 0);
    Ref d = create(4);
    EXPECT_EQ(d, a);  // slot 0 again
    EXPECT_EQ(entries(), (std::vector<Ref>{b, c, d}));
    EXPECT_EQ(lists::find_free_slot(), 3);
    expect_list_ended();
}

struct RemoveCase {
    const char* name;
    int objects;
    int removed;
    std::vector<int> left;  // slots of the remaining entries
};
void PrintTo(const RemoveCase& c, std::ostream* out) {
    *out << c.name;
}

class RemoveTest : public StoreTest, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveTest, KeepsTheOthersInOrderAndTheSlotBytes) {
    const RemoveCase& c = GetParam();
    for (int i = 0; i < c.objects; ++i) create(uint8_t(10 + i));
    Ref removed = lists::slot_record(c.removed);
    std::vector<uint8_t> before(lists::slot_bytes(c.removed).begin(),
                                lists::slot_bytes(c.removed).end());
    lists::remove_object(removed);
    std::vector<Ref> expected;
    for (int slot : c.left) expected.push_back(lists::slot_record(slot));
    EXPECT_EQ(entries(), expected);
    expect_list_ended();
    // Only the in-use byte of the freed slot changes.
    std::span<uint8_t> after = lists::slot_bytes(c.removed);
    EXPECT_EQ(after[0], 0);
    EXPECT_TRUE(std::equal(after.begin() + 1, after.end(), before.begin() + 1));
    EXPECT_EQ(lists::find_free_slot(), c.removed);
}

INSTANTIATE_TEST_SUITE_P(Store, RemoveTest,
                         ::testing::Values(RemoveCase{"First", 3, 0, {1, 2}},
                                           RemoveCase{"Middle", 3, 1, {0, 2}},
                                           RemoveCase{"Last", 3, 2, {0, 1}},
                                           RemoveCase{"Only", 1, 0, {}}),
                         testing_support::case_name<RemoveCase>);

TEST_F(StoreTest, RemovingAnUnlistedReferenceChangesNothing) {
    create(1);
    create(2);
    std::vector<uint8_t> list_before = list_, slots_before = slots_;
    lists::remove_object(lists::slot_record(5));
    lists::remove_object(engine::make_ref(engine::kSegmentSlotStore, 101));
    lists::remove_object(0);
    EXPECT_EQ(list_, list_before);
    EXPECT_EQ(slots_, slots_before);
}

TEST_F(StoreTest, NewListFreesEverySlotAndEmptiesTheList) {
    for (int i = 0; i < kSlotCount; ++i) create(uint8_t(i));
    // Bytes in the store's tail, past slot 116, are cleared too.
    slot_store()[lists::kSlotStoreBytes - 1] = 7;
    lists::reset_store();
    EXPECT_EQ(lists::object_count(), 0);
    EXPECT_EQ(lists::find_free_slot(), 0);
    for (int k = 0; k < kSlotCount; ++k) ASSERT_EQ(lists::slot_bytes(k)[0], 0) << k;
    EXPECT_TRUE(std::all_of(slot_store(), slot_store() + lists::kSlotStoreBytes,
                            [](uint8_t b) { return b == 0; }));
    expect_list_ended();
    expect_guards_intact();
}

TEST_F(StoreTest, FullStoreFindsNoSlotAndWritesNothingOutside) {
    for (int i = 0; i < kSlotCount; ++i) create(uint8_t(i));
    EXPECT_EQ(lists::object_count(), kSlotCount);
    EXPECT_FALSE(lists::find_free_slot().has_value());
    EXPECT_EQ(lists::slot_record(kSlotCount - 1),
              engine::make_ref(engine::kSegmentSlotStore, 116 * 256 + 100));
    // Appending more, with any slot number, neither grows the list nor writes anywhere.
    std::vector<uint8_t> list_before = list_, slots_before = slots_;
    EXPECT_EQ(lists::append_object(kSlotCount), 0u);
    EXPECT_EQ(lists::append_object(-1), 0u);
    EXPECT_EQ(lists::append_object(0), lists::slot_record(0));  // already listed
    EXPECT_EQ(list_, list_before);
    EXPECT_EQ(slots_, slots_before);
    // A slot beyond the last one does not exist.
    EXPECT_TRUE(lists::slot_bytes(kSlotCount).empty());
    EXPECT_FALSE(lists::slot_of(engine::make_ref(engine::kSegmentSlotStore, 117 * 256 + 100)));
    // Emptying from the front and filling again keeps everything inside.
    for (int i = 0; i < kSlotCount; ++i) lists::remove_object(lists::object_at(0));
    EXPECT_EQ(lists::object_count(), 0);
    for (int i = 0; i < kSlotCount; ++i) create(uint8_t(i));
    EXPECT_EQ(lists::object_count(), kSlotCount);
    expect_list_ended();
    expect_guards_intact();
}

TEST_F(StoreTest, SlotTextsLieBeforeTheRecord) {
    create(1);
    Ref r = create(2);
    std::span<uint8_t> slot = lists::slot_bytes(1);
    std::span<uint8_t> name = lists::object_name(r);
    std::span<uint8_t> shortcut = lists::object_shortcut_text(r);
    std::span<uint8_t> routine = lists::object_routine_name(r);
    EXPECT_EQ(name.data(), slot.data() + 1);
    EXPECT_EQ(name.size(), 40u);
    EXPECT_EQ(shortcut.data(), slot.data() + 41);
    EXPECT_EQ(shortcut.size(), 19u);
    EXPECT_EQ(routine.data(), slot.data() + 60);
    EXPECT_EQ(routine.size(), 40u);
    // From the record: name 99 bytes before, shortcut 59, routine 40, in-use byte 100.
    uint8_t* record = engine::Record(r).bytes().data();
    EXPECT_EQ(record - name.data(), 99);
    EXPECT_EQ(record - shortcut.data(), 59);
    EXPECT_EQ(record - routine.data(), 40);
    EXPECT_EQ(*(record - 100), 1);
    // References that are no slot record have no texts.
    EXPECT_TRUE(lists::object_name(engine::make_ref(engine::kSegmentSlotStore, 101)).empty());
    EXPECT_TRUE(lists::object_name(engine::make_ref(engine::kSegmentTest, 100)).empty());
    EXPECT_EQ(lists::slot_of(r), 1);
}

}  // namespace

namespace {

// A record loaded from a file may hold anything: whatever it says, reading and writing it stays
// inside its own slot.
TEST_F(StoreTest, ARecordReachesNoFurtherThanItsSlot) {
    Ref first = create(1);
    Ref second = create(2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(engine::resolve(lists::slot_record(k)).size(), size_t(lists::kRecordBytes));
    }
    // A NormalButton whose caption has no zero byte up to the end of its slot.
    engine::Record button(first);
    std::memset(button.bytes().data(), 'x', button.size());
    button.set_u16(engine::field::type, engine::NormalButton);
    EXPECT_EQ(button.caption().size(), size_t(lists::kRecordBytes) - engine::field::button_text);
    // An EditBox whose length runs far past its slot: its buffer ends with the slot.
    button.set_u16(engine::field::type, engine::EditBox);
    button.set_u16(engine::field::edit_length, 400);
    std::span<uint8_t> buffer = button.edit_buffer();
    EXPECT_EQ(buffer.size(), size_t(lists::kRecordBytes) - engine::field::edit_buffer);
    std::fill(buffer.begin(), buffer.end(), uint8_t('Q'));
    button.set_u32(lists::kRecordBytes - 2, 0xFFFFFFFF);  // half past the end
    EXPECT_EQ(lists::slot_bytes(1)[0], 1) << "the next slot's in-use byte";
    EXPECT_EQ(lists::object_name(second)[0], 2) << "the next slot's name";
    expect_guards_intact();
}

}  // namespace
