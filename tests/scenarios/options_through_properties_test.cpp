// The "&Options" button of the properties dialog driven through the main loop: each option
// dialog opens over the properties dialog, its Ok reaches the record only through O&k, and
// Cancel in either dialog leaves the record as it was; types without options open nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "designer/properties_dialog.h"
#include "designer/working_copy.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "lists/builtin_lists.h"
#include "lists/store.h"
#include "platform/display.h"
#include "platform/mouse.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/test_support.h"

namespace {

using engine::Box;
using engine::Common;
using engine::Ref;
using platform::headless::kRight;

// Set-1 make codes.
constexpr uint8_t kEsc = 0x01, kAlt = 0x38, kEnter = 0x1C, kTab = 0x0F, kDown = 0x50;
constexpr uint8_t kK = 0x25, kO = 0x18;

struct Point {
    int x, y;
};
// Centres of controls as offsets from the dialog origin, which every option dialog shares with
// the properties dialog.
// Properties dialog.
constexpr Point kOptionsAt = {95, 141}, kOkAt = {35, 163}, kCancelAt = {162, 163};
constexpr Box kTypeBox = {10, 10, 60, 26}, kOptionsBox = {65, 133, 125, 149};
// Frame dialog: list rows 8 pixels high from row 22, the alignment boxes, Ok.
constexpr int kFrameRowY = 26;
constexpr Point kHorRightAt = {60, 123}, kVertDownAt = {60, 162}, kFrameOkAt = {160, 110};
// Picture dialog.
constexpr Point kNextPictureAt = {150, 105}, kPictureOkAt = {75, 138},
                kPictureCancelAt = {135, 138};
// Range dialog, and the rows and length dialogs (their Ok is higher up).
constexpr Point kFirstUpAt = {157, 59}, kFirstDownAt = {157, 66}, kSecondUpAt = {157, 78},
                kRangeOkAt = {75, 103}, kSmallOkAt = {75, 85};

// Every object starts at (300,200): its properties dialog opens at origin (90,50).
constexpr uint16_t kX = 300, kY = 200;
constexpr int kOriginX = 90, kOriginY = 50;

Common at(uint16_t x2, uint16_t y2, uint16_t status) {
    return {{kX, kY, x2, y2}, status, 0, 0};
}
constexpr uint16_t kPlain = 0x0c, kFramed = 0x0d, kButton = 0x2d;

class OptionsThroughPropertiesTest : public designer_testing::DesignerFixture {
  public:
    using testing_support::HostTest::host;

    // Keys that open or close a dialog are followed by a pause, since a dialog drops queued keys.
    OptionsThroughPropertiesTest& alt(uint8_t make) {
        host().key_down(kAlt).tap(make).key_up(kAlt).wait(20);
        return *this;
    }
    OptionsThroughPropertiesTest& key(uint8_t make, bool extended = false) {
        host().tap(make, extended).wait(20);
        return *this;
    }
    OptionsThroughPropertiesTest& down(int times) {
        for (int i = 0; i < times; ++i) key(kDown, true);
        return *this;
    }
    OptionsThroughPropertiesTest& type(const char* text) {
        host().type(text).wait(20);
        return *this;
    }
    // A click at an offset from the dialog origin; the later move gives a step button's first
    // repeat pause time to run out.
    OptionsThroughPropertiesTest& click(Point p, int times = 1) {
        for (int i = 0; i < times; ++i) {
            host()
                .wait(30)
                .click(kOriginX + p.x, kOriginY + p.y)
                .wait(300)
                .move(kOriginX + p.x, kOriginY + p.y);
        }
        return *this;
    }

    // Right button on the object's body.
    void open(Ref ref) {
        engine::Record r(ref);
        host().move((r.x1() + r.x2()) / 2, (r.y1() + r.y2()) / 2).press(kRight).release(kRight);
        host().wait(20);
    }
    static std::vector<uint8_t> record_bytes(Ref ref) {
        std::span<uint8_t> b = engine::resolve(ref);
        return {b.begin(), b.end()};
    }
    static bool properties_open() {
        return engine::state().current_list == designer::properties_list() &&
               engine::engine_context_depth() == 0;
    }
    // A fresh program, for a case that compares runs which each start from the beginning.
    void restart() {
        TearDown();
        SetUp();
    }
};

using Driver = OptionsThroughPropertiesTest;

std::vector<uint8_t> bitmap(uint16_t index, Box box) {
    std::vector<uint8_t> image =
        engine::make_bitmap_button({box, kFramed, 0, 0}, 0, lists::bitmap_table_entry(index));
    image.resize(52, 0);
    image[engine::field::bitmap_index] = uint8_t(index);
    return image;
}

// The BitmapButton's box fitted to picture `index`: 3 pixels of frame and margin around it.
Box fitted(uint16_t index) {
    const Ref p = lists::bitmap_table_entry(index);
    return {kX, kY, uint16_t(kX + lists::picture_width(p) + 3),
            uint16_t(kY + lists::picture_height(p) + 3)};
}

using testing_support::case_name;

// Records are built on the live program, which holds the pictures and rows they refer to.
using Image = std::vector<uint8_t> (*)();

std::vector<uint8_t> panel() {
    return engine::make_panel_box(at(400, 240, kPlain), 2, 5, "Cap");
}

struct ReachCase {
    const char* name;
    Image before;                 // the record placed
    void (*script)(Driver&);      // right button already pressed; ends after the commit
    Image after;                  // the record after the properties dialog closed
    bool (*working)() = nullptr;  // what the working copy holds afterwards, where it tells more
};
void PrintTo(const ReachCase& c, std::ostream* out) {
    *out << c.name;
}
const ReachCase kReachCases[] = {
    {"PanelBoxFrameByKeysAlignmentByMouse", panel,
     [](Driver& t) {
         t.alt(kO).down(3);  // frame 5
         t.click(kHorRightAt).click(kVertDownAt).click(kFrameOkAt);
         t.alt(kK);
     },
     [] { return engine::make_panel_box(at(400, 240, kPlain), 5, 2 | 2 << 2, "Cap"); }},
    {"PanelBoxFrameRowClickedEnterOkClicked", panel,
     [](Driver& t) {
         t.click(kOptionsAt).click({60, kFrameRowY});  // row 0, "Bez okvira"
         t.key(kEnter).click(kOkAt);
     },
     [] { return engine::make_panel_box(at(400, 240, kPlain), 0, 5, "Cap"); }},
    {"ArrayBoxFrameByKeysAnAlignmentBoxTakesNoClick",
     [] { return engine::make_array_box(at(400, 300, kPlain), 7); },
     [](Driver& t) {
         t.alt(kO).down(2).click(kHorRightAt).click(kFrameOkAt);
         t.alt(kK);
     },
     [] { return engine::make_array_box(at(400, 300, kPlain), 9); }},
    {"EditBoxLengthSteppedUpByMouse",
     [] { return engine::make_edit_box(at(370, 210, kFramed), 2, 20, "abc"); },
     [](Driver& t) {
         t.click(kOptionsAt).click(kFirstUpAt, 3).click(kSmallOkAt);
         t.click(kOkAt);
     },
     [] { return engine::make_edit_box(at(370, 210, kFramed), 2, 23, ""); }},
    {"EditBoxLengthTypedEnter",
     [] { return engine::make_edit_box(at(370, 210, kFramed), 2, 20, "abc"); },
     [](Driver& t) {
         t.alt(kO).key(kTab).key(kTab).type("35").key(kEnter);
         t.alt(kK);
     },
     [] { return engine::make_edit_box(at(370, 210, kFramed), 2, 35, ""); }},
    {"BitmapButtonPicture2To4Fitted",
     [] {
         return bitmap(2, {kX, kY, 360, 250});
     },
     [](Driver& t) {
         t.click(kOptionsAt).click(kNextPictureAt, 2).click(kPictureOkAt);
         t.alt(kK);
     },
     [] { return bitmap(4, fitted(4)); }},
    {"HorizontalScrollBarRangeAndVisibleTyped",
     [] {
         return engine::make_scroll_bar(engine::HorizontalScrollBar, at(400, 212, kFramed), 0, 100,
                                        10, 5);
     },
     [](Driver& t) {
         t.alt(kO).key(kTab).key(kTab).type("250").key(kTab).type("40").key(kEnter);
         t.alt(kK);
     },
     [] {
         return engine::make_scroll_bar(engine::HorizontalScrollBar, at(400, 212, kFramed), 0, 250,
                                        40, 5);
     }},
    {"VerticalScrollBarRangeAndVisibleStepped",
     [] {
         return engine::make_scroll_bar(engine::VerticalScrollBar, at(312, 300, kFramed), 0, 100,
                                        10, 0);
     },
     [](Driver& t) {
         t.click(kOptionsAt).click(kSecondUpAt, 2).click(kFirstDownAt).click(kRangeOkAt);
         t.click(kOkAt);
     },
     [] {
         return engine::make_scroll_bar(engine::VerticalScrollBar, at(312, 300, kFramed), 0, 99, 12,
                                        0);
     }},
    {"ListBoxRowsTyped",
     [] { return engine::make_list_box(at(400, 267, kFramed), lists::sample_list(), 0, 0, 9, 8); },
     [](Driver& t) {
         t.alt(kO).key(kTab).key(kTab).type("12").key(kEnter);
         t.alt(kK);
     },
     [] {
         return engine::make_list_box(at(400, 267, kFramed), lists::sample_list(), 0, 0, 13, 12);
     }},
    {"ListBoxRowsStepped",
     [] { return engine::make_list_box(at(400, 267, kFramed), lists::sample_list(), 0, 0, 9, 8); },
     [](Driver& t) {
         t.click(kOptionsAt).click(kFirstUpAt).click(kSmallOkAt);
         t.alt(kK);
     },
     [] {
         return engine::make_list_box(at(400, 267, kFramed), lists::sample_list(), 0, 0, 10, 9);
     }},
    {"OptionDialogCancelledThenOk", panel,
     [](Driver& t) {
         t.alt(kO).down(3).click(kHorRightAt).key(kEsc);
         t.alt(kK);
     },
     panel},
    {"OptionDialogConfirmedPropertiesDialogCancelled", panel,
     [](Driver& t) {
         t.alt(kO).down(3).click(kFrameOkAt);
         t.click(kCancelAt);
     },
     panel,
     // The frame dialog's Ok did reach the working copy.
     [] { return designer::working_copy().frame_type == 5; }},
};

class ReachTheRecordTest : public OptionsThroughPropertiesTest,
                           public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ReachTheRecordTest, OptionDialogsReachTheRecordThroughOk) {
    const ReachCase& c = GetParam();
    const Ref ref = add(c.before());
    const std::vector<uint8_t> before = record_bytes(ref);
    lists::redraw_work_area();
    open(ref);
    c.script(*this);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(engine::engine_context_depth(), 0u);
    EXPECT_EQ(engine::state().current_list, lists::edited_list());
    ASSERT_EQ(lists::object_count(), 1);
    // The new image over the record; past it the record keeps what the slot held.
    const std::vector<uint8_t> after = c.after();
    ASSERT_LE(after.size(), before.size());
    std::vector<uint8_t> expected = before;
    std::copy(after.begin(), after.end(), expected.begin());
    EXPECT_EQ(record_bytes(ref), expected);
    EXPECT_EQ(host().error_sounds(), 0);
    if (c.working != nullptr) {
        EXPECT_TRUE(c.working());
    }
}

INSTANTIATE_TEST_SUITE_P(OptionsThroughProperties, ReachTheRecordTest,
                         ::testing::ValuesIn(kReachCases), case_name<ReachCase>);

// The pixels that differ between two screens outside the given boxes (offsets from the dialog
// origin).
int differing_pixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                     std::initializer_list<Box> masked) {
    int n = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool hidden = std::any_of(masked.begin(), masked.end(), [&](const Box& m) {
                return x >= kOriginX + m.x1 && x <= kOriginX + m.x2 && y >= kOriginY + m.y1 &&
                       y <= kOriginY + m.y2;
            });
            const size_t i = size_t(y) * 640 + size_t(x);
            n += !hidden && a[i] != b[i];
        }
    }
    return n;
}

std::vector<uint8_t> frame_without_pointer() {
    platform::hide_pointer();
    const platform::FrameStore& f = platform::frame();
    std::vector<uint8_t> pixels(f.data(), f.data() + size_t(f.width()) * size_t(f.height()));
    platform::show_pointer();
    return pixels;
}

// Alt+o and a click on "&Options" open the type's option dialog over the properties dialog, its
// window at its offset from the dialog origin; Esc closes it and the properties dialog is shown
// again as it was.
struct OpenCase {
    const char* name;
    Image image;
    Point window;  // top-left corner of the option dialog's window
};
void PrintTo(const OpenCase& c, std::ostream* out) {
    *out << c.name;
}
const OpenCase kOpenCases[] = {
    {"PanelBox", panel, {15, 10}},
    {"ArrayBox", [] { return engine::make_array_box(at(400, 300, kPlain), 7); }, {15, 10}},
    {"EditBox",
     [] { return engine::make_edit_box(at(370, 210, kFramed), 2, 20, "abc"); },
     {40, 40}},
    {"BitmapButton",
     [] {
         return bitmap(2, {kX, kY, 360, 250});
     },
     {40, 80}},
    {"HorizontalScrollBar",
     [] {
         return engine::make_scroll_bar(engine::HorizontalScrollBar, at(400, 212, kFramed), 0, 100,
                                        10, 5);
     },
     {40, 40}},
    {"VerticalScrollBar",
     [] {
         return engine::make_scroll_bar(engine::VerticalScrollBar, at(312, 300, kFramed), 0, 100,
                                        10, 0);
     },
     {40, 40}},
    {"ListBox",
     [] { return engine::make_list_box(at(400, 267, kFramed), lists::sample_list(), 0, 0, 9, 8); },
     {40, 40}},
};

// The case and whether "&Options" is clicked (or reached with Alt+o).
using OpenParam = std::tuple<OpenCase, bool>;

class OptionsOpenTest : public OptionsThroughPropertiesTest,
                        public ::testing::WithParamInterface<OpenParam> {};

TEST_P(OptionsOpenTest, OptionsOpensTheDialogOfTheType) {
    const OpenCase& c = std::get<0>(GetParam());
    const bool by_mouse = std::get<1>(GetParam());
    const uint8_t dark = designer_testing::kDark;
    const int wx = kOriginX + c.window.x, wy = kOriginY + c.window.y;
    // Each stage runs from the start on a fresh program: the right button, then "&Options"
    // (stage 1 on), then Esc (stage 2); the script ends with the pointer away from the dialogs.
    std::vector<uint8_t> screens[3];
    for (int stage = 0; stage < 3; ++stage) {
        if (stage > 0) {
            ASSERT_NO_FATAL_FAILURE(restart());
        }
        const Ref ref = add(c.image());
        lists::redraw_work_area();
        open(ref);
        if (stage >= 1 && by_mouse) click(kOptionsAt);
        if (stage >= 1 && !by_mouse) alt(kO);
        // Esc is the option dialog's Cancel: no option dialog starts in a number field.
        if (stage == 2) key(kEsc);
        host().move(600, 400).wait(20);
        EXPECT_EQ(run(), -1) << "stage " << stage;
        screens[stage] = frame_without_pointer();
        if (stage == 1) {
            EXPECT_EQ(engine::engine_context_depth(), 1u);
            EXPECT_NE(engine::state().current_list, designer::properties_list());
        } else {
            EXPECT_TRUE(properties_open()) << "stage " << stage;
        }
    }
    // The window's dark outer ring on its left edge, where the properties dialog has none;
    // after Esc the properties dialog shows as before, but for the focus, which moved from
    // "&Type" to "&Options".
    const size_t ring = size_t(wy + 5) * 640 + size_t(wx);
    EXPECT_NE(screens[0][ring], dark);
    EXPECT_EQ(screens[1][ring], dark);
    EXPECT_EQ(differing_pixels(screens[0], screens[2], {kTypeBox, kOptionsBox}), 0);
    EXPECT_GT(differing_pixels(screens[0], screens[2], {}), 0);
}

INSTANTIATE_TEST_SUITE_P(OptionsThroughProperties, OptionsOpenTest,
                         ::testing::Combine(::testing::ValuesIn(kOpenCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<OpenParam>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_Mouse" : "_AltO");
                         });

// The picture dialog's Ok fits the working copy to the picture; the size fields of the
// properties dialog show the fitted size at once, so a later step starts from it.
struct SizeCase {
    const char* name;
    Point end;     // Ok or Cancel of the picture dialog
    Box (*box)();  // the working copy's box afterwards
};
void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.name;
}

class SizeFieldsTest : public OptionsThroughPropertiesTest,
                       public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeFieldsTest, SizeFieldsFollowThePicture) {
    const SizeCase& c = GetParam();
    const Box box = c.box();
    const Ref ref = add(bitmap(2, {kX, kY, 360, 250}));
    lists::redraw_work_area();
    open(ref);
    click(kOptionsAt).click(kNextPictureAt, 2).click(c.end);
    host().move(600, 400).wait(20);
    EXPECT_EQ(run(), -1);
    ASSERT_TRUE(properties_open());
    const designer::WorkingCopy& w = designer::working_copy();
    EXPECT_EQ(w.x2, box.x2);
    EXPECT_EQ(w.y2, box.y2);
    EXPECT_EQ(engine::edit_box_get_number(designer::w_field()), uint32_t(w.x2 - w.x1));
    EXPECT_EQ(engine::edit_box_get_number(designer::h_field()), uint32_t(w.y2 - w.y1));
}

INSTANTIATE_TEST_SUITE_P(OptionsThroughProperties, SizeFieldsTest,
                         ::testing::Values(SizeCase{"Ok", kPictureOkAt, [] { return fitted(4); }},
                                           SizeCase{"Cancel", kPictureCancelAt,
                                                    [] {
                                                        return Box{kX, kY, 360, 250};
                                                    }}),
                         case_name<SizeCase>);

// A SpriteButton and a NormalButton have no options: Alt+o and a click on the button leave the
// properties dialog open and the screen as it was without them. Opened, both have the button
// greyed; a SpriteButton chosen in the type dialog has it enabled, and it still opens nothing
// (the focus it takes is all that changes).
struct NoOptionsCase {
    const char* name;
    Image image;
    void (*before)(Driver&);  // after the right button
    bool enabled;
};
void PrintTo(const NoOptionsCase& c, std::ostream* out) {
    *out << c.name;
}
constexpr uint8_t kT = 0x14;
const NoOptionsCase kNoOptionsCases[] = {
    {"SpriteButton",
     [] { return engine::make_sprite_button(at(308, 208, 0x12d), 0, lists::default_sprite()); },
     [](Driver&) {}, false},
    {"NormalButton", [] { return engine::make_normal_button(at(370, 216, kButton), 0, "Hi"); },
     [](Driver&) {}, false},
    {"SpriteButtonChosenInTheTypeDialog",
     [] { return engine::make_normal_button(at(370, 216, kButton), 0, "Hi"); },
     [](Driver& t) { t.alt(kT).down(4).key(kEnter); }, true},
};

class NoOptionsTest : public OptionsThroughPropertiesTest,
                      public ::testing::WithParamInterface<NoOptionsCase> {};

TEST_P(NoOptionsTest, TypesWithoutOptionsOpenNothing) {
    const NoOptionsCase& c = GetParam();
    // Without and with Alt+o and the click, each on a fresh program.
    std::vector<uint8_t> screens[2];
    for (int tried = 0; tried < 2; ++tried) {
        if (tried > 0) {
            ASSERT_NO_FATAL_FAILURE(restart());
        }
        const Ref ref = add(c.image());
        lists::redraw_work_area();
        open(ref);
        c.before(*this);
        if (tried == 1) alt(kO).click(kOptionsAt);
        host().move(600, 400).wait(20);
        EXPECT_EQ(run(), -1);
        EXPECT_TRUE(properties_open());
        EXPECT_EQ(designer::working_copy().type,
                  c.enabled ? uint16_t(engine::SpriteButton) : engine::Record(ref).type());
        EXPECT_EQ(designer::options_button().has(engine::Aktivan), c.enabled);
        screens[tried] = frame_without_pointer();
    }
    if (c.enabled) {
        EXPECT_EQ(differing_pixels(screens[0], screens[1], {kTypeBox, kOptionsBox}), 0);
    } else {
        EXPECT_TRUE(screens[0] == screens[1]);
    }
}

INSTANTIATE_TEST_SUITE_P(OptionsThroughProperties, NoOptionsTest,
                         ::testing::ValuesIn(kNoOptionsCases), case_name<NoOptionsCase>);

}  // namespace
