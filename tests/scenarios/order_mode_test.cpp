// Order mode (F6 in the main loop) driven through the headless host on three buttons: clicked in
// reverse they come out reversed in the list, the preview's Tab follows the new order, a save
// writes the reference table in the new order with the slot images unchanged, the numbers are
// drawn as they are given, the whole run is one undo step, and what does nothing in the mode.
#include "designer/order_mode.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "designer/undo.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "files/object_list_file.h"
#include "lists/store.h"
#include "lists/work_area.h"
#include "platform/display.h"
#include "tests/files/files_fixture.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/test_support.h"

namespace {

using designer_testing::kActive;
using engine::Box;
using engine::Ref;
using Host = platform::headless::HeadlessHost;

// Set-1 make codes.
constexpr uint8_t kF5 = 0x3F, kF6 = 0x40, kCtrl = 0x1D, kZ = 0x2C, kY = 0x15, kSpace = 0x39;
using files_testing::kEsc;
using files_testing::kTab;

// A place on the background, away from every object and number.
constexpr int kParkX = 600, kParkY = 440;

std::vector<uint8_t> slot_store() {
    const std::span<uint8_t> s = designer::slot_store_bytes();
    return {s.begin(), s.end()};
}

class OrderModeTest : public files_testing::FilesFixture {
  protected:
    void SetUp() override {
        FilesFixture::SetUp();
        designer::clear_history();
        a = place(engine::make_normal_button({{100, 100, 200, 130}, kActive | engine::CrniOkvir}, 0,
                                             "First"),
                  "first", "255", "first_proc");
        b = place(engine::make_normal_button({{250, 160, 350, 190}, kActive | engine::CrniOkvir}, 0,
                                             "Second"),
                  "second", "255", "second_proc");
        c = place(engine::make_normal_button({{400, 220, 500, 250}, kActive | engine::CrniOkvir}, 0,
                                             "Third"),
                  "third", "255", "third_proc");
        lists::redraw_work_area();
        host().move(kParkX, kParkY);
    }

    void click(Ref object) {
        const Box box = box_of(object);
        host().click((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2).wait(20);
    }
    // F6, the objects clicked in the order given, F6 again; the pointer parked.
    void order(const std::vector<Ref>& clicks, bool leave = true) {
        host().tap(kF6).wait(20);
        for (Ref r : clicks) click(r);
        host().move(kParkX, kParkY).wait(20);
        if (leave) host().tap(kF6).wait(20);
    }
    std::vector<Ref> list() const {
        std::vector<Ref> refs;
        for (int i = 0; i < lists::object_count(); ++i) refs.push_back(lists::object_at(i));
        return refs;
    }

    Ref a = 0, b = 0, c = 0;
};

TEST_F(OrderModeTest, ClickedInReverseTheObjectsComeOutReversedAsOneStep) {
    const std::vector<uint8_t> slots = slot_store();
    order({c, b, a});
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(list(), (std::vector<Ref>{c, b, a}));
    EXPECT_EQ(slot_store(), slots);  // only the list's entries moved
    EXPECT_EQ(designer::undo_count(), 1);
    // Leaving repainted the work area, numbers gone.
    EXPECT_TRUE(designer_testing::shows_fresh_draw());

    host().key_down(kCtrl).tap(kZ).key_up(kCtrl);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(list(), (std::vector<Ref>{a, b, c}));
    EXPECT_TRUE(designer_testing::shows_fresh_draw());
    host().key_down(kCtrl).tap(kY).key_up(kCtrl);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(list(), (std::vector<Ref>{c, b, a}));
}

// The places given so far come first in click order; the rest keep their order after them.
struct ClickCase {
    const char* name;
    std::vector<int> clicks;  // indexes into {a, b, c}
    std::vector<int> order;
};
void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}
const ClickCase kClickCases[] = {
    {"NoClick", {}, {0, 1, 2}},
    {"OnlyTheLast", {2}, {2, 0, 1}},
    {"TheLastTwo", {2, 1}, {2, 1, 0}},
    {"InListOrder", {0, 1, 2}, {0, 1, 2}},
    {"MiddleThenFirst", {1, 0}, {1, 0, 2}},
    // The first again: the count goes on after it, so the third takes place 2.
    {"AgainOnAPlacedOne", {1, 0, 1, 2}, {1, 2, 0}},
    {"TheSameTwice", {2, 2}, {2, 0, 1}},
};

class OrderClickTest : public OrderModeTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(OrderClickTest, ClicksGivePlacesOneTwoThree) {
    const std::vector<Ref> objects = {a, b, c};
    std::vector<Ref> clicks, expected;
    for (int i : GetParam().clicks) clicks.push_back(objects[size_t(i)]);
    for (int i : GetParam().order) expected.push_back(objects[size_t(i)]);
    order(clicks);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(list(), expected);
    EXPECT_EQ(designer::undo_count(), expected == objects ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(OrderMode, OrderClickTest, ::testing::ValuesIn(kClickCases),
                         testing_support::case_name<ClickCase>);

// Tab in the preview starts at the first object of the new order and follows it.
struct TabCase {
    const char* name;
    int tabs;
    int focus;  // into {a, b, c}
};
void PrintTo(const TabCase& c, std::ostream* out) {
    *out << c.name;
}
const TabCase kTabCases[] = {
    {"Start", 0, 2}, {"OneTab", 1, 1}, {"TwoTabs", 2, 0}, {"WrapsRound", 3, 2}};

class OrderTabTest : public OrderModeTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(OrderTabTest, PreviewTabFollowsTheNewOrder) {
    order({c, b, a});
    host().tap(kF5).wait(20);
    for (int i = 0; i < GetParam().tabs; ++i) host().tap(kTab);
    EXPECT_EQ(run(), -1);  // the script ends inside the preview
    const std::vector<Ref> objects = {a, b, c};
    EXPECT_EQ(engine::state().focus_object, objects[size_t(GetParam().focus)]);
}

INSTANTIATE_TEST_SUITE_P(OrderMode, OrderTabTest, ::testing::ValuesIn(kTabCases),
                         testing_support::case_name<TabCase>);

TEST_F(OrderModeTest, SaveWritesTheReferencesInTheNewOrderAndTheSlotImagesAsBefore) {
    open_menu();
    file_dialog(files_testing::kItemSave, "before.obl");
    close_menu();
    order({c, b, a});
    open_menu();
    file_dialog(files_testing::kItemSave, "after.obl");
    close_menu();
    EXPECT_EQ(run(), -1);
    const std::vector<uint8_t> before = files_testing::read_file("before.obl");
    const std::vector<uint8_t> after = files_testing::read_file("after.obl");
    ASSERT_EQ(before.size(), 52u + 3 * 260);
    ASSERT_EQ(after.size(), before.size());
    // Header and count as before.
    EXPECT_EQ(std::vector<uint8_t>(after.begin(), after.begin() + 52),
              std::vector<uint8_t>(before.begin(), before.begin() + 52));
    // The reference table: the entries of the new order, third, second, first.
    for (int i = 0; i < 3; ++i) {
        const Ref expected = std::vector<Ref>{c, b, a}[size_t(i)];
        const size_t at = 52 + 4 * size_t(i);
        const Ref written = Ref(after[at]) | Ref(after[at + 1]) << 8 | Ref(after[at + 2]) << 16 |
                            Ref(after[at + 3]) << 24;
        EXPECT_EQ(written, expected) << "entry " << i;
    }
    // The slot images byte for byte as before, in slot order.
    EXPECT_EQ(std::vector<uint8_t>(after.begin() + 64, after.end()),
              std::vector<uint8_t>(before.begin() + 64, before.end()));
}

TEST_F(OrderModeTest, TheNumbersShowAsTheyAreGiven) {
    order({c, b}, false);
    EXPECT_EQ(run(), -1);  // still in the mode
    EXPECT_EQ(list(), (std::vector<Ref>{c, b, a}));
    // Third 1, Second 2, First 3 in boxes at their top-left corners.
    EXPECT_TRUE(testing_support::matches_golden("order_mode_numbers"));
}

TEST_F(OrderModeTest, EscLeavesAndOtherInputDoesNothing) {
    host().tap(kF6).wait(20);
    // The background, the right button on an object, keys that mean something elsewhere.
    host().click(kParkX, kParkY).wait(20);
    host().click(300, 175, platform::headless::kRight).wait(20);
    host().tap(kSpace).tap(kF5).key_down(kCtrl).tap(kZ).key_up(kCtrl).wait(20);
    host().tap(kEsc).wait(20).move(kParkX, kParkY);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(list(), (std::vector<Ref>{a, b, c}));
    EXPECT_EQ(designer::undo_count(), 0);
    EXPECT_EQ(host().error_sounds(), 0);
    // Back on the work area, no menu and no preview.
    EXPECT_TRUE(designer_testing::shows_fresh_draw());
}

TEST_F(OrderModeTest, AClickOnANumberPicksItsObjectUnderAnother) {
    // A panel over the whole of the first button: only its number can reach the button.
    const Ref cover = add_panel({90, 90, 210, 140});
    lists::redraw_work_area();
    const Box number = designer::order_number_box(box_of(a), 1);
    host().tap(kF6).wait(20);
    click(b);
    host().click((number.x1 + number.x2) / 2, (number.y1 + number.y2) / 2).wait(20);
    host().tap(kF6).wait(20);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(list(), (std::vector<Ref>{b, a, c, cover}));
}

TEST(OrderNumberBox, StaysOnTheScreenAndFitsItsDigits) {
    const Box corner = designer::order_number_box({636, 476, 639, 479}, 117);
    EXPECT_EQ(corner.x2, 639);
    EXPECT_EQ(corner.y2, 479);
    const Box one = designer::order_number_box({10, 20, 100, 100}, 1);
    const Box two_digits = designer::order_number_box({10, 20, 100, 100}, 12);
    EXPECT_EQ(one.x1, 10);
    EXPECT_EQ(one.y1, 20);
    EXPECT_GT(two_digits.x2, one.x2);
}

}  // namespace

// The settings dialog in small: a frame made first, two buttons inside it. The order set
// with F6 (buttons first) comes back with Load; then Tab in the preview follows it and a drag
// on a button moves the button, not the frame around it.
TEST_F(OrderModeTest, TheOrderSurvivesSaveAndLoadWithTabAndHitTests) {
    lists::reset_store();
    const Ref frame = place(engine::make_panel_box({{50, 50, 450, 300}, kActive}, 2, 0, ""),
                            "frame", "255", "frame_proc");
    const Ref ok = place(
        engine::make_normal_button({{100, 100, 200, 130}, kActive | engine::CrniOkvir}, 0, "Ok"),
        "ok", "255", "ok_proc");
    const Ref no = place(
        engine::make_normal_button({{250, 100, 350, 130}, kActive | engine::CrniOkvir}, 0, "No"),
        "no", "255", "no_proc");
    lists::redraw_work_area();
    // Inside the frame a click picks the frame, first in the list; the buttons' numbers pick
    // them. No, then Ok, each third when it is clicked.
    host().tap(kF6).wait(20);
    for (Ref r : {no, ok}) {
        const Box n = designer::order_number_box(box_of(r), 3);
        host().click((n.x1 + n.x2) / 2, (n.y1 + n.y2) / 2).wait(20);
    }
    host().move(kParkX, kParkY).wait(20).tap(kF6).wait(20);
    open_menu();
    file_dialog(files_testing::kItemSave, "order.obl");
    choose(files_testing::kItemNew);
    open_menu();
    file_dialog(files_testing::kItemLoad, "order.obl");
    EXPECT_EQ(run(), -1);
    (void)frame;

    auto names = [] {
        std::string all;
        for (int i = 0; i < lists::object_count(); ++i) {
            std::span<uint8_t> n = lists::object_name(lists::object_at(i));
            all += std::string(n.begin(), std::find(n.begin(), n.end(), uint8_t(' '))) + " ";
        }
        return all;
    };
    ASSERT_EQ(names(), "no ok frame ");
    const Ref loaded_no = lists::object_at(0), loaded_ok = lists::object_at(1);
    EXPECT_EQ(engine::find_object_at(300, 115).record, loaded_no);
    EXPECT_EQ(engine::find_object_at(150, 115).record, loaded_ok);

    // A drag on Ok moves Ok.
    drag({{150, 115}, {160, 135}});
    host().move(kParkX, kParkY).wait(20);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(engine::Record(loaded_ok).x1(), 110);
    EXPECT_EQ(engine::Record(loaded_ok).y1(), 120);
    EXPECT_EQ(engine::Record(lists::object_at(2)).x1(), 50);
    EXPECT_EQ(engine::Record(lists::object_at(2)).y1(), 50);

    // Tab in the preview goes from No, the first, to Ok.
    host().tap(kF5).wait(20).tap(kTab).wait(20);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(engine::state().focus_object, loaded_ok);
}
