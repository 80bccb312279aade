// The clipboard keys in the main loop, driven through the headless host and its clipboard: copy
// and paste at the pointer with names made unique, a paste of text another window left, what a
// clipboard holding anything else and a full store refuse, cut and duplicate, each as one undo
// step; and Ctrl+A in the properties dialog's Text box.
#include "designer/clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "designer/nudge.h"
#include "designer/selection.h"
#include "designer/undo.h"
#include "engine/builders.h"
#include "engine/record.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/test_support.h"

namespace {

using designer_testing::kActive;
using engine::Box;
using engine::Record;
using engine::Ref;
using Host = platform::headless::HeadlessHost;

// Set-1 make codes.
constexpr uint8_t kCtrl = 0x1D, kC = 0x2E, kX = 0x2D, kV = 0x2F, kD = 0x20, kZ = 0x2C, kY = 0x15,
                  kA = 0x1E, kK = 0x25, kAlt = 0x38;

void ctrl(Host& h, uint8_t make) {
    h.key_down(kCtrl).tap(make).key_up(kCtrl).wait(20);
}

void set_name(Ref ref, const std::string& name) {
    std::span<uint8_t> field = lists::object_name(ref);
    std::fill(field.begin(), field.end(), uint8_t(' '));
    std::copy(name.begin(), name.end(), field.begin());
}
std::string name_of(Ref ref) {
    return lists::text_of_field(lists::object_name(ref));
}
std::string caption_of(Ref ref) {
    std::span<const uint8_t> text = Record(ref).caption();
    return {text.begin(), text.end()};
}
bool same(const Box& a, const Box& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}
std::vector<uint8_t> store_bytes() {
    std::vector<uint8_t> bytes;
    for (std::span<uint8_t> block : {designer::list_block_bytes(), designer::slot_store_bytes()})
        bytes.insert(bytes.end(), block.begin(), block.end());
    return bytes;
}
std::vector<Ref> listed() {
    std::vector<Ref> refs;
    for (int i = 0; i < lists::object_count(); ++i) refs.push_back(lists::object_at(i));
    return refs;
}

class ClipboardTest : public designer_testing::DesignerFixture {
  protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        designer::clear_history();
        designer::clear_selection();
        designer::forget_touched();
        frame = add(engine::make_panel_box({{100, 100, 200, 150}, kActive}, 2, 0, "Group"));
        set_name(frame, "Frame");
        ok = add(engine::make_normal_button({{120, 120, 180, 140}, kActive}, 0, "&Ok"));
        set_name(ok, "OkButton");
        field = add(engine::make_edit_box({{300, 100, 400, 111}, kActive}, 2, 20, "abc"));
        set_name(field, "Field");
        lists::redraw_work_area();
    }
    void select(std::vector<Ref> refs) { designer::select_objects(refs); }

    Ref frame = 0, ok = 0, field = 0;
};

TEST_F(ClipboardTest, CopyAndPastePutTheGroupAtThePointerWithNewNames) {
    select({frame, ok});
    ctrl(host(), kC);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(host().clipboard_text().starts_with("ZEMOKAR objects 1\ncount 2\n"));
    EXPECT_EQ(designer::undo_count(), 0);  // a copy changes nothing
    const std::vector<uint8_t> before = store_bytes();

    host().move(300, 250);
    ctrl(host(), kV);
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 5);
    const Ref frame2 = lists::object_at(3), ok2 = lists::object_at(4);
    EXPECT_TRUE(same(box_of(frame2), {300, 250, 400, 300}));
    EXPECT_TRUE(same(box_of(ok2), {320, 270, 380, 290}));
    EXPECT_EQ(name_of(frame2), "Frame2");
    EXPECT_EQ(name_of(ok2), "OkButton2");
    EXPECT_EQ(caption_of(ok2), "&Ok");
    EXPECT_EQ(Record(ok2).type(), engine::NormalButton);
    // The originals are as they were, the pasted objects selected, the last one the key.
    EXPECT_EQ(name_of(ok), "OkButton");
    EXPECT_TRUE(same(box_of(ok), {120, 120, 180, 140}));
    EXPECT_EQ(designer::selected_objects(), (std::vector<Ref>{frame2, ok2}));
    EXPECT_EQ(designer::key_object(), ok2);
    EXPECT_TRUE(designer_testing::shows_fresh_draw());
    EXPECT_EQ(host().error_sounds(), 0);

    // One step: one Ctrl+Z takes both away, Ctrl+Y brings both back.
    EXPECT_EQ(designer::undo_count(), 1);
    const std::vector<uint8_t> after = store_bytes();
    ctrl(host(), kZ);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(store_bytes() == before);
    ctrl(host(), kY);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(store_bytes() == after);
    testing_support::write_actual_png("clipboard_pasted");
}

// What a designer started afresh pastes, where the group was, is the copied objects byte for byte.
TEST_F(ClipboardTest, APasteIntoAnEmptyListGivesBackTheSameSlots) {
    const std::vector<files::SlotImage> copied =
        designer::slot_images(std::vector<Ref>{frame, ok, field});
    select({frame, ok, field});
    ctrl(host(), kC);
    EXPECT_EQ(run(), -1);
    lists::reset_store();
    designer::clear_selection();
    lists::redraw_work_area();
    host().move(100, 100);
    ctrl(host(), kV);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(designer::slot_images(listed()), copied);
    EXPECT_EQ(host().error_sounds(), 0);
}

TEST_F(ClipboardTest, APasteNearTheCornerStaysOnTheScreen) {
    select({frame, ok, field});  // 300 by 50, from (100, 100)
    ctrl(host(), kC);
    host().move(630, 470);
    ctrl(host(), kV);
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 6);
    EXPECT_TRUE(same(box_of(lists::object_at(3)), {339, 429, 439, 479}));
    EXPECT_TRUE(same(box_of(lists::object_at(4)), {359, 449, 419, 469}));
    EXPECT_TRUE(same(box_of(lists::object_at(5)), {539, 429, 639, 440}));
}

TEST_F(ClipboardTest, AClickedObjectIsWhatIsCopied) {
    host().click(350, 105).wait(20);  // the edit box
    ctrl(host(), kC);
    host().move(10, 300);
    ctrl(host(), kV);
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 4);
    EXPECT_EQ(name_of(lists::object_at(3)), "Field2");
    EXPECT_TRUE(same(box_of(lists::object_at(3)), {10, 300, 110, 311}));
}

// The text another designer window put on the clipboard, pasted into this one: its objects
// take their own names where none is taken here, and a ring into the other run's slots is
// cleared.
TEST_F(ClipboardTest, TextFromAnotherWindowIsPasted) {
    std::vector<files::SlotImage> other(2);
    for (files::SlotImage& slot : other) slot.fill(' ');
    const std::vector<std::vector<uint8_t>> records = {
        engine::make_round_check_box({{10, 10, 70, 20}, kActive}, 1, 0x11000264, "Yes"),
        engine::make_panel_box({{10, 30, 70, 60}, kActive}, 2, 5, "Panel")};
    const char* names[] = {"YesBox", "Field"};
    for (size_t i = 0; i < other.size(); ++i) {
        other[i][0] = 1;
        std::copy(names[i], names[i] + std::strlen(names[i]), other[i].begin() + 1);
        std::fill(other[i].begin() + lists::kRecordOffset, other[i].end(), uint8_t(0));
        std::copy(records[i].begin(), records[i].end(), other[i].begin() + lists::kRecordOffset);
    }
    host().set_clipboard_text(designer::objects_text(other));
    host().move(500, 20);
    ctrl(host(), kV);
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 5);
    const Ref yes = lists::object_at(3), panel = lists::object_at(4);
    EXPECT_EQ(name_of(yes), "YesBox");
    EXPECT_EQ(name_of(panel), "Field2");  // "Field" is the edit box's
    EXPECT_EQ(Record(yes).next(), 0u);
    EXPECT_EQ(caption_of(yes), "Yes");
    EXPECT_TRUE(same(box_of(yes), {500, 20, 560, 30}));
    EXPECT_TRUE(same(box_of(panel), {500, 40, 560, 70}));
    EXPECT_EQ(host().error_sounds(), 0);
}

// A paste that must not happen: the error sound, the store as it was, no undo step.
struct Refusal {
    const char* name;
    std::string clipboard;  // "" for the two slots below as text, changed by change
    std::string (*change)(std::string text) = nullptr;
    int free_slots = lists::kSlotCount;  // left free before the paste
};
void PrintTo(const Refusal& c, std::ostream* out) {
    *out << c.name;
}
class PasteRefusalTest : public ClipboardTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PasteRefusalTest, PastesNothing) {
    const Refusal& c = GetParam();
    const std::string text =
        designer::objects_text(designer::slot_images(std::vector<Ref>{frame, ok}));
    host().set_clipboard_text(c.change ? c.change(text) : c.clipboard);
    while (int(files::free_slot_count()) > c.free_slots) add_panel({0, 400, 20, 420});
    const std::vector<uint8_t> before = store_bytes();
    host().move(300, 300);
    ctrl(host(), kV);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(host().error_sounds(), 1);
    EXPECT_TRUE(store_bytes() == before);
    EXPECT_EQ(designer::undo_count(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pastes, PasteRefusalTest, ::testing::ValuesIn(std::vector<Refusal>{
    {"EmptyClipboard",    ""},
    {"Words",             "OkButton"},
    {"AnotherVersion",    "", [](std::string t) { return "ZEMOKAR objects 2" + t.substr(17); }},
    {"CutShort",          "", [](std::string t) { return t.substr(0, t.size() - 100); }},
    {"OneSlotTooMany",    "", [](std::string t) { return t; }, 1},
    {"FullStore",         "", [](std::string t) { return t; }, 0},
}), testing_support::case_name<Refusal>);
// clang-format on

// A text of the right form may hold any bytes in its slots (another program could write it): they
// are pasted as a Load takes a file's, each pasted slot in use and the list drawn without a fault.
TEST_F(ClipboardTest, SlotsOfAnyBytesArePastedSafely) {
    std::mt19937 random(26);
    std::vector<files::SlotImage> slots(24);
    for (files::SlotImage& slot : slots) {
        for (uint8_t& byte : slot) byte = uint8_t(random());
        slot[0] = 1;
    }
    host().set_clipboard_text(designer::objects_text(slots));
    host().move(200, 200);
    ctrl(host(), kV);
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 3 + 24);
    for (int i = 3; i < lists::object_count(); ++i) {
        const std::optional<int> slot = lists::slot_of(lists::object_at(i));
        ASSERT_TRUE(slot.has_value());
        EXPECT_EQ(lists::slot_bytes(*slot)[0], 1);
    }
    EXPECT_EQ(designer::selected_objects().size(), 24u);
    EXPECT_TRUE(designer_testing::shows_fresh_draw());
}

TEST_F(ClipboardTest, TheLastFreeSlotsTakeAPasteThatFits) {
    select({frame, ok});
    ctrl(host(), kC);
    while (files::free_slot_count() > 2) add_panel({0, 400, 20, 420});
    ctrl(host(), kV);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(lists::object_count(), lists::kSlotCount);
    EXPECT_EQ(host().error_sounds(), 0);
}

TEST_F(ClipboardTest, CutRemovesTheSelectionInOneStepAndPastesUnderTheSameNames) {
    select({frame, ok});
    const std::vector<uint8_t> before = store_bytes();
    ctrl(host(), kX);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(listed(), (std::vector<Ref>{field}));
    EXPECT_TRUE(host().clipboard_text().starts_with("ZEMOKAR objects 1\ncount 2\n"));
    EXPECT_TRUE(designer::selected_objects().empty());
    EXPECT_TRUE(designer_testing::shows_fresh_draw());
    EXPECT_EQ(designer::undo_count(), 1);

    ctrl(host(), kZ);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(store_bytes() == before);
    ctrl(host(), kY);
    host().move(0, 0);
    ctrl(host(), kV);
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 3);
    EXPECT_EQ(name_of(lists::object_at(1)), "Frame");
    EXPECT_EQ(name_of(lists::object_at(2)), "OkButton");
    EXPECT_TRUE(same(box_of(lists::object_at(1)), {0, 0, 100, 50}));
    EXPECT_EQ(host().error_sounds(), 0);
}

TEST_F(ClipboardTest, DuplicateCopiesInPlaceEightPixelsOnWithoutTheClipboard) {
    host().set_clipboard_text("kept");
    select({ok, field});
    const std::vector<uint8_t> before = store_bytes();
    ctrl(host(), kD);
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 5);
    EXPECT_TRUE(same(box_of(lists::object_at(3)), {128, 128, 188, 148}));
    EXPECT_TRUE(same(box_of(lists::object_at(4)), {308, 108, 408, 119}));
    EXPECT_EQ(name_of(lists::object_at(3)), "OkButton2");
    EXPECT_EQ(name_of(lists::object_at(4)), "Field2");
    EXPECT_EQ(host().clipboard_text(), "kept");
    // Again: the copies of the copies, further on, with the next names.
    ctrl(host(), kD);
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 7);
    EXPECT_TRUE(same(box_of(lists::object_at(5)), {136, 136, 196, 156}));
    EXPECT_EQ(name_of(lists::object_at(5)), "OkButton3");
    EXPECT_EQ(designer::undo_count(), 2);
    ctrl(host(), kZ);
    ctrl(host(), kZ);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(store_bytes() == before);
}

TEST_F(ClipboardTest, DuplicateAtTheRightEdgeStaysOnTheScreen) {
    const Ref edge = add_panel({600, 20, 639, 60});
    select({edge});
    ctrl(host(), kD);
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 5);
    EXPECT_TRUE(same(box_of(lists::object_at(4)), {600, 28, 639, 68}));
}

TEST_F(ClipboardTest, WithNothingSelectedTheKeysOnlySound) {
    host().set_clipboard_text("kept");
    const std::vector<uint8_t> before = store_bytes();
    ctrl(host(), kC);
    ctrl(host(), kX);
    ctrl(host(), kD);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(host().error_sounds(), 3);
    EXPECT_EQ(host().clipboard_text(), "kept");
    EXPECT_TRUE(store_bytes() == before);
    EXPECT_EQ(designer::undo_count(), 0);
}

TEST_F(ClipboardTest, AltWithTheLettersIsNoClipboardKey) {
    select({ok});
    host().key_down(kCtrl).key_down(kAlt).tap(kD).tap(kC).key_up(kAlt).key_up(kCtrl).wait(20);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(lists::object_count(), 3);
    EXPECT_EQ(host().clipboard_text(), "");
}

// Ctrl+A in the properties dialog's Text box after a click into it (which places the caret
// among the spaces after the caption and selects nothing): typing replaces the whole caption.
TEST_F(ClipboardTest, CtrlAInThePropertiesDialogReplacesTheText) {
    // The frame's properties: the dialog at origin (0, 0), its Text box at (47, 119)-(200, 130).
    host().move(110, 105).press(platform::headless::kRight).release(platform::headless::kRight);
    host().wait(20).click(150, 125).wait(20);
    ctrl(host(), kA);
    host().type("Renamed").wait(20);
    host().key_down(kAlt).tap(kK).key_up(kAlt).wait(20);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(caption_of(frame), "Renamed");
}

}  // namespace
