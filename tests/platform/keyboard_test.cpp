// The keyboard handler and key queue: set-1 byte sequences and the events get_key then returns,
// queue overflow and clearing, routing of host bytes while installed, and the key tables
// checked against their rules and against sample rows.
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/key_tables.h"
#include "platform/system.h"
#include "tests/support/test_support.h"

namespace {

using platform::get_key;
using platform::keyboard;
using platform::keyboard_interrupt_handler;
using Bytes = std::vector<uint8_t>;
using Events = std::vector<uint16_t>;

// Calls the handler directly, so the bytes take effect whether or not the handler is installed.
// Routing of host bytes is tested apart, in KeyboardHostTest.
void feed(const Bytes& bytes) {
    for (uint8_t b : bytes) keyboard_interrupt_handler(b);
}

// Takes events oldest first until get_key returns 0, its answer for an empty queue. What get_key
// discards on the way, such as a Shift release, does not show up here, so tests of the raw queue
// read its slots instead.
Events drain() {
    Events out;
    while (uint16_t e = get_key()) out.push_back(e);
    return out;
}

// The keyboard state is shared by the whole process, so each test starts by assigning a fresh one.
// That clears held keys, modifiers, a pending prefix and the queue. Repeat is on in a fresh state:
// the sequences below count on it.
class KeyboardTest : public ::testing::Test {
  protected:
    void SetUp() override { keyboard() = platform::KeyboardState{}; }
};

// One row: raw bytes in, delivered events out. An event has the key's code in its low byte and the
// modifiers in its high byte: 1 Shift, 2 Alt, 4 Ctrl. So 0x0741 is 'A' with all three held, and
// 0x0461 is a lower-case 'a' with Ctrl.
struct Sequence {
    std::string name;
    // A make below 0x80 goes down, the same code plus 0x80 comes up, and 0xE0 changes the meaning
    // of the one byte after it. The last make of a key, repeats included, fixes the modifiers its
    // release reports: in 1E 2A 1E AA 9E the repeat comes under Shift, so both the repeat and the
    // release give 0x0141.
    Bytes bytes;
    // A repeated make queues one event and the release one more, so four makes and a break of A
    // give four events. Keys that do not repeat, such as Space, give just the release's event.
    // Codes above 0xC8 are left out, as get_key never delivers them.
    Events events;
};

// clang-format off
const Sequence kSequences[] = {
    {"A pressed and released",            {0x1E, 0x9E},                               {0x0061}},
    {"Shift held around A",               {0x2A, 0x1E, 0x9E, 0xAA},                   {0x0141}},
    {"Shift released before A",           {0x2A, 0x1E, 0xAA, 0x9E},                   {0x0141}},
    {"Shift released before F, then r",   {0x2A, 0x21, 0xAA, 0xA1, 0x13, 0x93},       {0x0146, 0x0072}},
    {"Shift released before minus",       {0x2A, 0x0C, 0xAA, 0x8C},                   {0x015F}},
    {"Shift pressed after A went down",   {0x1E, 0x2A, 0x9E, 0xAA},                   {0x0061}},
    {"repeat after Shift went down",      {0x1E, 0x2A, 0x1E, 0xAA, 0x9E},             {0x0141, 0x0141}},
    {"repeat after Shift went up",        {0x2A, 0x1E, 0xAA, 0x1E, 0x9E},             {0x0061, 0x0061}},
    {"release without its make",          {0x2A, 0x9E, 0xAA},                         {0x0141}},
    {"A repeated three times",            {0x1E, 0x1E, 0x1E, 0x1E, 0x9E},             {0x0061, 0x0061, 0x0061, 0x0061}},
    {"Space held",                        {0x39, 0x39, 0x39, 0x39, 0xB9},             {0x0020}},
    {"F10 held",                          {0x44, 0x44, 0xC4},                         {0x001D}},
    {"Delete held",                       {0xE0, 0x53, 0xE0, 0x53, 0xE0, 0xD3},       {0x0011}},
    {"Up held",                           {0xE0, 0x48, 0xE0, 0x48, 0xE0, 0xC8},       {0x0003, 0x0003}},
    {"left Shift held: repeats dropped",  {0x2A, 0x2A, 0x2A, 0xAA},                   {}},
    {"Alt with 1",                        {0x38, 0x02, 0x82, 0xB8},                   {0x0231}},
    {"Alt released before T",             {0x38, 0x14, 0xB8, 0x94},                   {0x0274}},
    {"right Alt released before 1",       {0xE0, 0x38, 0x02, 0xE0, 0xB8, 0x82},       {0x0231}},
    {"Alt pressed after T went down",     {0x14, 0x38, 0x94, 0xB8},                   {0x0074}},
    {"Ctrl released before A",            {0x1D, 0x1E, 0x9D, 0x9E},                   {0x0461}},
    {"Esc",                               {0x01, 0x81},                               {0x0007}},
    {"Up arrow",                          {0xE0, 0x48, 0xE0, 0xC8},                   {0x0003}},
    {"keypad 8",                          {0x48, 0xC8},                               {0x0038}},
    {"keypad 8 after Num Lock",           {0x45, 0xC5, 0x48, 0xC8},                   {0x000B, 0x0038}},
    {"keypad Enter",                      {0xE0, 0x1C, 0xE0, 0x9C},                   {0x000A}},
    {"Enter",                             {0x1C, 0x9C},                               {0x000D}},
    {"Shift with backslash key",          {0x36, 0x2B, 0xAB, 0xB6},                   {0x013F}},
    {"Shift with slash",                  {0x2A, 0x35, 0xB5, 0xAA},                   {0x012F}},
    {"right Ctrl with A",                 {0xE0, 0x1D, 0x1E, 0x9E, 0xE0, 0x9D},       {0x0461}},
    {"right Alt with T",                  {0xE0, 0x38, 0x14, 0x94, 0xE0, 0xB8},       {0x0274}},
    {"left Ctrl, Shift and Alt with A",   {0x1D, 0x2A, 0x38, 0x1E, 0x9E, 0xB8, 0xAA, 0x9D}, {0x0741}},
    {"system key 0xE0 0x5B",              {0xE0, 0x5B, 0xE0, 0xDB},                   {0x0033}},
    {"keypad slash gives nothing",        {0xE0, 0x35, 0xE0, 0xB5},                   {}},
    {"extra shift codes give nothing",    {0xE0, 0x2A, 0xE0, 0xAA},                   {}},
    {"0xFA is a break of 0x7A",           {0xFA},                                     {0x003F}},
    {"0xE1 is a break of 0x61 (End)",     {0xE1},                                     {0x0002}},
};
// clang-format on

TEST_F(KeyboardTest, ByteSequencesGiveTheirEvents) {
    for (const Sequence& c : kSequences) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each row needs its own reset; otherwise a key
        // left down by one row would turn the next row's first make into a repeat.
        keyboard() = platform::KeyboardState{};
        feed(c.bytes);
        EXPECT_EQ(drain(), c.events);
        // A prefix is used up by the byte after it, even when that byte gives nothing, as with the
        // keypad slash. One left pending would change the meaning of the next key.
        EXPECT_EQ(keyboard().prefix, 0);
    }
}

// Events come from releases and repeats, so a first make only marks the key down and counts the
// press.
TEST_F(KeyboardTest, PressAloneGivesNoEvent) {
    for (uint8_t make : {0x1E, 0x01, 0x39, 0x48}) {
        keyboard_interrupt_handler(make);
        EXPECT_EQ(keyboard().key_down[make], 1);
        EXPECT_EQ(keyboard().press_count[make], 1);
    }
    // The slots are read before get_key, because get_key would also return 0 for an event that was
    // queued and then discarded.
    for (uint16_t slot : keyboard().queue) EXPECT_EQ(slot, 0);
    EXPECT_EQ(get_key(), 0);
}

TEST_F(KeyboardTest, ShiftReleaseEventIsQueuedButDropped) {
    feed({0x2A, 0x1E, 0x9E, 0xAA});
    // Slot 0 holds the newest event and older ones move up: A's event was queued first and is in
    // slot 1 by now.
    EXPECT_EQ(keyboard().queue[0], 0x01E0);  // the Shift release, with Shift as at its make
    EXPECT_EQ(keyboard().queue[1], 0x0141);
    EXPECT_EQ(get_key(), 0x0141);
    EXPECT_EQ(get_key(), 0);
    // get_key empties the slots it discards as well as the one it returns, so the Shift release is
    // gone after the call that found nothing to deliver.
    EXPECT_EQ(keyboard().queue[0], 0);
}

// The extended table turns both 0x5B and 0xDB after a prefix into 0x04, with no break bit. The
// press is thus a first make of scan code 4, and the release a second make while that key is still
// down.
TEST_F(KeyboardTest, PrefixedSystemKeyCountsAsRepeatOfScanCode4) {
    feed({0xE0, 0x5B});
    EXPECT_EQ(keyboard().key_down[0x04], 1);
    EXPECT_EQ(keyboard().key_down[0x5B], 0);
    EXPECT_EQ(get_key(), 0);
    feed({0xE0, 0xDB});
    EXPECT_EQ(keyboard().key_down[0x04], 1);  // the release byte was a make of 0x04 too
    // A repeat does not raise press_count. It does queue the event of scan code 4, the character
    // '3', which is 0x33.
    EXPECT_EQ(keyboard().press_count[0x04], 1);
    EXPECT_EQ(get_key(), 0x0033);
}

// With the switch at 0 the two repeated makes queue nothing, and the release still gives its one
// event.
TEST_F(KeyboardTest, RepeatSwitchOffSuppressesRepeatEvents) {
    keyboard().repeat_switch = 0;
    feed({0x1E, 0x1E, 0x1E, 0x9E});
    EXPECT_EQ(drain(), Events{0x0061});
}

// The queue has 128 slots. One 'a', one 'b' and 127 'c' make 129 events, so just the first falls
// off the end and 'b' is the oldest left.
TEST_F(KeyboardTest, OverflowLosesTheOldestEvent) {
    feed({0x1E, 0x9E});                                // 'a', lost
    feed({0x30, 0xB0});                                // 'b'
    for (int i = 0; i < 127; ++i) feed({0x2E, 0xAE});  // 'c'
    EXPECT_EQ(get_key(), 0x0062);
    for (int i = 0; i < 127; ++i) ASSERT_EQ(get_key(), 0x0063) << i;
    EXPECT_EQ(get_key(), 0);
}

TEST_F(KeyboardTest, EventsComeOldestFirst) {
    feed({0x10, 0x90, 0x11, 0x91, 0x12, 0x92});
    EXPECT_EQ(drain(), (Events{'q', 'w', 'e'}));
}

// Slots are filled by hand, and get_key searches from 127 down. The limit applies to the low byte
// alone: 0x04DC is dropped for its 0xDC, while 0x0100 is delivered although the whole word is
// above 0xC8. Emptiness is judged on the whole word.
TEST_F(KeyboardTest, GetKeyDropsCodesAboveC8AndEmptySlots) {
    auto& q = keyboard().queue;
    q[127] = 0x00C9;
    q[126] = 0x04DC;
    q[120] = 0x00C8;  // highest code still delivered
    q[5] = 0x0100;    // Shift with code 0 is not an empty slot
    EXPECT_EQ(get_key(), 0x00C8);
    EXPECT_EQ(q[127], 0);
    EXPECT_EQ(q[126], 0);
    EXPECT_EQ(q[120], 0);
    EXPECT_EQ(get_key(), 0x0100);
    EXPECT_EQ(get_key(), 0);
}

TEST_F(KeyboardTest, ClearKeyQueueEmptiesSlotsButKeepsKeysDown) {
    feed({0x1E, 0x9E, 0x30});  // 'a' queued, B held
    platform::clear_key_queue();
    for (uint16_t slot : keyboard().queue) EXPECT_EQ(slot, 0);
    EXPECT_EQ(get_key(), 0);
    feed({0xB0});  // B released after the clear still gives its event
    EXPECT_EQ(drain(), Events{0x0062});
}

// The event is queued before installing, which shows that installing discards earlier input.
TEST_F(KeyboardTest, InstallClearsQueueAndRemoveUninstalls) {
    feed({0x1E, 0x9E});
    platform::keyboard_install();
    EXPECT_TRUE(keyboard().installed);
    EXPECT_EQ(get_key(), 0);
    platform::keyboard_remove();
    EXPECT_FALSE(keyboard().installed);
}

class KeyboardHostTest : public testing_support::HostTest {
  protected:
    // Pump until the host's script is used up.
    static void run_script() {
        // The loop has no exit of its own: the headless host ends it by throwing EndOfScript when
        // the script runs out.
        try {
            for (;;) platform::wait_for_input(10);
        } catch (const platform::headless::EndOfScript&) {
        }
    }
};

// Bytes from the host reach the handler only while it is installed.
TEST_F(KeyboardHostTest, HostBytesReachTheHandlerWhileInstalled) {
    host().tap(0x1E).key_down(0x30);
    run_script();
    // A press alone queues no event, so the key held down at the script's end is checked through
    // key_down; the empty queue covers the tap.
    EXPECT_EQ(keyboard().key_down[0x30], 0);
    EXPECT_EQ(get_key(), 0);

    platform::keyboard_install();
    host().key_down(0x2A).tap(0x1E).key_up(0x2A).tap(0x48, true);
    run_script();
    EXPECT_EQ(get_key(), 0x0141);
    // The second argument of tap selects the prefixed key: 0x48 then gives Up, 0x0003, and not the
    // keypad's '8'. The Shift release queued between the two taps is skipped without a result.
    EXPECT_EQ(get_key(), 0x0003);
    EXPECT_EQ(get_key(), 0);
    platform::keyboard_remove();
}

// --- Tables ------------------------------------------------------------------------------------

struct TableRow {
    // Index into both key tables. Codes from 0x54 up include those the extended table maps to: Up
    // arrives as 0xE0 0x48, becomes 0x5A, and its row here gives 0x03.
    uint8_t scan;
    uint8_t unshifted;
    uint8_t shifted;
};

// clang-format off
const TableRow kTableRows[] = {
    {0x00, 0x00, 0x00}, {0x01, 0x07, 0x07}, {0x02, '1', '!'},   {0x0B, '0', ')'},   {0x0D, '=', '+'},
    {0x0E, 0x08, 0x08}, {0x0F, 0x09, 0x09}, {0x10, 'q', 'Q'},   {0x1A, '[', '{'},   {0x1B, ']', '}'},
    {0x1C, 0x0D, 0x0D}, {0x1D, 0xDC, 0xDC}, {0x1E, 'a', 'A'},   {0x27, ';', ':'},   {0x28, 0x27, 0x22},
    {0x29, 0x60, '~'},  {0x2A, 0xE0, 0xE0}, {0x2B, '\\', '?'},  {0x2C, 'z', 'Z'},   {0x33, ',', '<'},
    {0x34, '.', '>'},   {0x35, '/', '/'},   {0x36, 0xE1, 0xE1}, {0x37, 0x0E, 0x0E}, {0x38, 0xDE, 0xDE},
    {0x39, 0x20, 0x20}, {0x3A, 0x13, 0x13}, {0x3B, 0x14, 0x14}, {0x44, 0x1D, 0x1D}, {0x45, 0x0B, 0x0B},
    {0x46, 0x0C, 0x0C}, {0x47, '7', '7'},   {0x4A, '-', '-'},   {0x4E, '+', '+'},   {0x52, '0', '0'},
    {0x53, '.', '.'},   {0x54, 0x0A, 0x0A}, {0x55, 0xDF, 0xDF}, {0x56, 0xDD, 0xDD}, {0x57, 0x1E, 0x1E},
    {0x58, 0x1F, 0x1F}, {0x59, 0x01, 0x01}, {0x5A, 0x03, 0x03}, {0x5B, 0x0F, 0x0F}, {0x5C, 0x00, 0x00},
    {0x5D, 0x05, 0x05}, {0x5E, 0x00, 0x00}, {0x5F, 0x06, 0x06}, {0x60, 0x00, 0x00}, {0x61, 0x02, 0x02},
    {0x62, 0x04, 0x04}, {0x63, 0x10, 0x10}, {0x64, 0x12, 0x12}, {0x65, 0x11, 0x11}, {0x66, '?', '?'},
    {0x7F, '?', '?'},
};
// clang-format on

TEST(KeyTables, SampleRows) {
    for (const TableRow& r : kTableRows) {
        // The cast makes the scan code print as a number; a uint8_t would be streamed as a
        // character.
        SCOPED_TRACE(::testing::Message() << "scan code 0x" << std::hex << int(r.scan));
        EXPECT_EQ(platform::kUnshiftedKeys[r.scan], r.unshifted);
        EXPECT_EQ(platform::kShiftedKeys[r.scan], r.shifted);
    }
}

TEST(KeyTables, ShiftChangesOnlyTheCharacterKeys) {
    const std::string unshifted_row = "1234567890-=qwertyuiop[]asdfghjkl;'`\\zxcvbnm,./";
    const std::string shifted_row = "!@#$%^&*()_+QWERTYUIOP{}ASDFGHJKL:\"~?ZXCVBNM<>/";
    std::string unshifted, shifted;
    for (int s = 0; s < 128; ++s) {
        // These four ranges hold 12, 12, 12 and 11 codes, matching the 47 characters of each row
        // string in scan order. Codes in the gaps, such as 0x1C and 0x2A, must be the same in both
        // tables.
        const bool character_key = (s >= 0x02 && s <= 0x0D) || (s >= 0x10 && s <= 0x1B) ||
                                   (s >= 0x1E && s <= 0x29) || (s >= 0x2B && s <= 0x35);
        if (character_key) {
            unshifted += char(platform::kUnshiftedKeys[s]);
            shifted += char(platform::kShiftedKeys[s]);
        } else {
            EXPECT_EQ(platform::kShiftedKeys[s], platform::kUnshiftedKeys[s]) << s;
        }
    }
    EXPECT_EQ(unshifted, unshifted_row);
    EXPECT_EQ(shifted, shifted_row);
}

// The table holds the characters '1' and '.', not numbers. Delete, 0x65 after mapping, lies just
// past the repeating range, which is why holding it gives a single event.
TEST(KeyTables, RepeatTableFollowsItsRule) {
    const std::vector<int> single = {0x1D, 0x29, 0x35, 0x36, 0x37, 0x39, 0x44, 0x45, 0x54, 0x55};
    for (int s = 0; s < 128; ++s) {
        bool repeats = s >= 0x01 && s <= 0x64;
        for (int x : single) repeats = repeats && s != x;
        EXPECT_EQ(platform::kRepeatTable[s], repeats ? '1' : '.') << "scan code " << s;
    }
}

TEST(KeyTables, ExtendedScanTableFollowsItsRows) {
    const std::vector<std::pair<int, int>> pairs = {
        {0x1C, 0x54}, {0x1D, 0x56}, {0x38, 0x55}, {0x47, 0x59}, {0x48, 0x5A},
        {0x49, 0x5B}, {0x4B, 0x5D}, {0x4D, 0x5F}, {0x4F, 0x61}, {0x50, 0x62},
        {0x51, 0x63}, {0x52, 0x64}, {0x53, 0x65}};
    // The table is indexed by the raw byte after the prefix, break bit included, so makes and
    // breaks have separate entries. Bytes that match no rule expect 0, which yields no key.
    for (int b = 0; b < 256; ++b) {
        int expected = 0;
        const int make = b & 0x7F;
        const bool is_break = b >= 0x80;
        for (auto [from, to] : pairs)
            if (make == from) expected = is_break ? to + 0x80 : to;
        // Both results are below 0x80, so a release in this range does not come out as a break.
        if (make >= 0x39 && make <= 0x46) expected = is_break ? 0x07 : 0x03;
        // Makes and breaks share one result here, which is what turns the system key's release
        // into a repeat of scan code 4.
        if (make >= 0x54) expected = 0x04;
        EXPECT_EQ(platform::kExtendedScanTable[b], expected) << "byte " << b;
    }
    EXPECT_EQ(platform::kExtendedScanTable[0x35], 0x00);  // keypad slash
    EXPECT_EQ(platform::kExtendedScanTable[0xC8], 0xDA);  // Up released
}

}  // namespace
