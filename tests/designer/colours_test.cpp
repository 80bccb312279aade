// The Miscellaneous dialog driven through the main menu: the window in the work-area colour at
// first, the four schemes and four fonts applied at once, Esc ignored, and after Ok the whole
// screen redrawn in the new scheme and font (goldens of a few objects in each scheme).
#include "platform/colours.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/app.h"
#include "engine/builders.h"
#include "engine/colour_schemes.h"
#include "engine/engine.h"
#include "engine/pictures.h"
#include "lists/builtin_lists.h"
#include "lists/work_area.h"
#include "platform/mouse.h"
#include "platform/text.h"
#include "tests/support/designer_fixture.h"
#include "tests/support/test_support.h"

namespace {

using engine::Record;

// Set-1 make codes.
constexpr uint8_t kEsc = 0x01, kAlt = 0x38, kEnter = 0x1C, kM = 0x32, kC = 0x2E, kK = 0x25,
                  kCtrl = 0x1D, kZ = 0x2C;
constexpr uint8_t kDigit[5] = {0, 0x02, 0x03, 0x04, 0x05};  // keys 1 to 4

// A point inside the dialog's window that no object covers.
constexpr int kWindowPointX = 375, kWindowPointY = 215;
// The centres of the scheme and font boxes, and of Ok.
constexpr int kSchemeX = 263, kFontX = 330, kBoxY[5] = {0, 225, 240, 255, 270};
constexpr int kOkX = 310, kOkY = 293;

struct Scheme {
    uint8_t dark, light, shadow, face, accent;
};
constexpr Scheme kSchemes[5] = {{},
                                {0x01, 0x0F, 0x07, 0x0B, 0x28},
                                {0x31, 0x3F, 0x37, 0x3B, 0x28},
                                {0xB0, 0xBF, 0xB5, 0xBB, 0x28},
                                {0x70, 0x7F, 0x74, 0x79, 0x28}};

class MiscellaneousTest : public designer_testing::DesignerFixture {
  protected:
    void SetUp() override {
        DesignerFixture::SetUp();
        lists::redraw_work_area();
    }

    void key(uint8_t make) { host().wait(30).tap(make).wait(30); }
    void alt(uint8_t make) { host().wait(30).key_down(kAlt).tap(make).key_up(kAlt).wait(30); }
    void click(int x, int y) { host().wait(30).click(x, y).wait(30); }
    // Esc opens the main menu, Alt+m the dialog.
    void open_dialog() {
        key(kEsc);
        alt(kM);
    }

    // The box of the open dialog at the point (invalid when none).
    static Record at(int x, int y) {
        return Record(engine::find_object_at(uint16_t(x), uint16_t(y)).record);
    }
    static uint8_t pixel(int x, int y) { return platform::frame().get(x, y); }

    // A few objects of different types, for the redraw after Ok.
    void add_objects() {
        using engine::Aktivan, engine::Postoji, engine::CrniOkvir, engine::OneClick;
        const uint16_t kButton = CrniOkvir | Aktivan | Postoji | OneClick;
        const uint16_t kPlain = Aktivan | Postoji;
        const uint16_t kFramed = CrniOkvir | Aktivan | Postoji;
        // clang-format off
        add(engine::make_normal_button({{20, 20, 120, 40}, kButton, 0, 0x0262}, 0, "&Button"));
        add(engine::make_panel_box({{140, 20, 260, 60}, kPlain}, 5, 5, "Label"));
        add(engine::make_edit_box({{20, 50, 120, 61}, kFramed}, 2, 12, "edit text"));
        add(engine::make_round_check_box({{20, 70, 120, 82}, kPlain}, 1, 0, "Round"));
        add(engine::make_square_check_box({{20, 88, 120, 100}, kPlain}, 1, "Square"));
        add(engine::make_bitmap_button({{140, 80, 151, 91}, kFramed}, 0, engine::named_picture(4)));
        add(engine::make_scroll_bar(engine::HorizontalScrollBar, {{20, 130, 200, 141}, kFramed}, 0, 100, 10, 30));
        add(engine::make_scroll_bar(engine::VerticalScrollBar, {{220, 80, 231, 200}, kFramed}, 0, 100, 30, 20));
        add(engine::make_list_box({{260, 80, 360, 150}, kFramed}, lists::sample_list(), 0, 2, 25, 8));
        add(engine::make_array_box({{380, 20, 480, 100}, kPlain}, 7));
        // clang-format on
        lists::redraw_work_area();
    }
};

struct FirstOpeningCase {
    const char* name;
    bool tick_first;
    uint8_t window;
};
void PrintTo(const FirstOpeningCase& c, std::ostream* out) {
    *out << c.name;
}

class FirstOpeningTest : public MiscellaneousTest,
                         public ::testing::WithParamInterface<FirstOpeningCase> {};

TEST_P(FirstOpeningTest, DrawsTheWindowInTheWorkAreaColour) {
    const FirstOpeningCase& c = GetParam();
    open_dialog();
    if (c.tick_first) click(kSchemeX, kBoxY[1]);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(pixel(kWindowPointX, kWindowPointY), c.window);
    // The window's border and Ok are drawn; Ok is the default (and the focus until a click).
    EXPECT_EQ(pixel(210, 200), kSchemes[1].dark);
    if (!c.tick_first) {
        EXPECT_EQ(engine::state().focus_object, at(kOkX, kOkY).ref());
    }
    EXPECT_EQ(engine::state().default_object, at(kOkX, kOkY).ref());
    EXPECT_EQ(engine::work_area_colour(), c.window);
}

INSTANTIATE_TEST_SUITE_P(Miscellaneous, FirstOpeningTest,
                         ::testing::Values(FirstOpeningCase{"Opened", false, 0x0A},
                                           FirstOpeningCase{"Color1Ticked", true, 0x0B}),
                         testing_support::case_name<FirstOpeningCase>);

// Each scheme box, ticked by its shortcut, sets the scheme and the work area at once and redraws
// the dialog in it; the other boxes of the ring are cleared.
class SchemeShortcutTest : public MiscellaneousTest, public ::testing::WithParamInterface<int> {};

TEST_P(SchemeShortcutTest, AppliesItsScheme) {
    const int n = GetParam();
    open_dialog();
    alt(kDigit[n]);
    EXPECT_EQ(run(), -1) << n;
    const Scheme& s = kSchemes[n];
    const platform::ColourScheme& now = platform::colour_scheme();
    EXPECT_EQ(now.dark, s.dark) << n;
    EXPECT_EQ(now.light, s.light) << n;
    EXPECT_EQ(now.shadow, s.shadow) << n;
    EXPECT_EQ(now.face, s.face) << n;
    EXPECT_EQ(now.accent, s.accent) << n;
    EXPECT_EQ(now.spare, 0xC8) << n;
    EXPECT_EQ(engine::work_area_colour(), s.face) << n;
    EXPECT_EQ(pixel(kWindowPointX, kWindowPointY), s.face) << n;
    EXPECT_EQ(pixel(210, 200), s.dark) << n;
    for (int b = 1; b <= 4; ++b) {
        EXPECT_EQ(at(kSchemeX, kBoxY[b]).state(), b == n ? 1 : 0) << n << " box " << b;
    }
    // Still open: the menu is under it, nothing else has been repainted.
    EXPECT_EQ(engine::engine_context_depth(), 1u) << n;
    EXPECT_EQ(pixel(5, 5), designer_testing::kWorkArea) << n;
}

INSTANTIATE_TEST_SUITE_P(Miscellaneous, SchemeShortcutTest, ::testing::Range(1, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Color" + std::to_string(info.param);
                         });

class FontBoxTest : public MiscellaneousTest, public ::testing::WithParamInterface<int> {};

TEST_P(FontBoxTest, SelectsTheTabledFont) {
    const int font_of_box[5] = {0, 1, 2, 4, 3};
    const int n = GetParam();
    open_dialog();
    click(kFontX, kBoxY[n]);
    EXPECT_EQ(run(), -1) << n;
    EXPECT_EQ(platform::current_font(), font_of_box[n]) << "Font " << n;
    for (int b = 1; b <= 4; ++b) {
        EXPECT_EQ(at(kFontX, kBoxY[b]).state(), b == n ? 1 : 0) << n << " box " << b;
    }
    // A font changes no colour.
    EXPECT_EQ(engine::work_area_colour(), designer_testing::kWorkArea) << n;
}

INSTANTIATE_TEST_SUITE_P(Miscellaneous, FontBoxTest, ::testing::Range(1, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Font" + std::to_string(info.param);
                         });

TEST_F(MiscellaneousTest, EscDoesNothing) {
    open_dialog();
    key(kEsc);
    key(kEsc);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(engine::engine_context_depth(), 1u);
    EXPECT_TRUE(at(kOkX, kOkY).valid());
    EXPECT_EQ(app::menu_result(), app::kMenuNone);
}

TEST_F(MiscellaneousTest, OkAfterEscEndsTheMenuWithResultFour) {
    open_dialog();
    key(kEsc);
    key(kEnter);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(engine::engine_context_depth(), 0u);
    EXPECT_EQ(app::menu_result(), app::kMenuSettingsChanged);
    EXPECT_EQ(engine::state().current_list, lists::edited_list());
}

TEST_F(MiscellaneousTest, ReopenedDialogShowsTheLastChoice) {
    open_dialog();
    alt(kDigit[3]);
    click(kFontX, kBoxY[2]);
    click(kOkX, kOkY);
    open_dialog();
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(at(kSchemeX, kBoxY[3]).state(), 1);
    EXPECT_EQ(at(kSchemeX, kBoxY[1]).state(), 0);
    EXPECT_EQ(at(kFontX, kBoxY[2]).state(), 1);
    EXPECT_EQ(pixel(kWindowPointX, kWindowPointY), kSchemes[3].face);
}

// An undo brings the start scheme and font back; the reopened dialog ticks them, not the
// choice that was undone.
TEST_F(MiscellaneousTest, ReopenedDialogAfterAnUndoTicksWhatIsInUse) {
    open_dialog();
    alt(kDigit[3]);
    click(kFontX, kBoxY[3]);
    click(kOkX, kOkY);
    host().wait(30).key_down(kCtrl).tap(kZ).key_up(kCtrl).wait(30);
    open_dialog();
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(platform::current_font(), 1);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(at(kSchemeX, kBoxY[i]).state(), i == 1 ? 1 : 0) << "Color " << i;
        EXPECT_EQ(at(kFontX, kBoxY[i]).state(), i == 1 ? 1 : 0) << "Font " << i;
    }
}

TEST_F(MiscellaneousTest, DialogInTheBlueSchemeMatchesItsGolden) {
    open_dialog();
    alt(kDigit[3]);
    click(kFontX, kBoxY[1]);
    host().wait(30).move(600, 450);
    EXPECT_EQ(run(), -1);
    platform::hide_pointer();
    EXPECT_TRUE(testing_support::matches_golden("miscellaneous_dialog"));
}

// After Ok the screen is cleared in the scheme's face colour and the objects are drawn in the
// scheme and font: no pixel of the start colours is left anywhere.
struct RedrawCase {
    int scheme;
    int font_box;
};
void PrintTo(const RedrawCase& c, std::ostream* out) {
    *out << "Color " << c.scheme << ", Font " << c.font_box;
}

class RedrawAfterOkTest : public MiscellaneousTest,
                          public ::testing::WithParamInterface<RedrawCase> {};

TEST_P(RedrawAfterOkTest, DesignerIsRedrawnInTheScheme) {
    const RedrawCase& c = GetParam();
    add_objects();
    open_dialog();
    alt(kDigit[c.scheme]);
    click(kFontX, kBoxY[c.font_box]);
    key(kEnter);
    EXPECT_EQ(run(), -1) << c.scheme;
    platform::hide_pointer();
    const Scheme& s = kSchemes[c.scheme];
    EXPECT_EQ(pixel(0, 0), s.face) << c.scheme;
    EXPECT_EQ(pixel(639, 479), s.face) << c.scheme;
    EXPECT_EQ(pixel(20, 20), s.dark) << c.scheme;  // the button's outline
    int start_colours = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const uint8_t p = pixel(x, y);
            if (p == designer_testing::kWorkArea) ++start_colours;
            if (c.scheme != 1 && (p == kSchemes[1].face || p == kSchemes[1].dark)) {
                ++start_colours;
            }
        }
    }
    EXPECT_EQ(start_colours, 0) << c.scheme;
    EXPECT_TRUE(testing_support::matches_golden("designer_scheme_" + std::to_string(c.scheme)))
        << c.scheme;
}

INSTANTIATE_TEST_SUITE_P(Miscellaneous, RedrawAfterOkTest,
                         ::testing::Values(RedrawCase{1, 1}, RedrawCase{2, 2}, RedrawCase{3, 3},
                                           RedrawCase{4, 4}),
                         [](const ::testing::TestParamInfo<RedrawCase>& info) {
                             return "Color" + std::to_string(info.param.scheme) + "Font" +
                                    std::to_string(info.param.font_box);
                         });

// The state the real-window test reaches: the blue scheme and "Font 2" chosen, then the main
// menu opened again, drawn in both.
TEST_F(MiscellaneousTest, MenuAfterBlueSchemeAndSecondFontMatchesItsGolden) {
    open_dialog();
    alt(kDigit[3]);
    click(kFontX, kBoxY[2]);
    key(kEnter);
    key(kEsc);
    EXPECT_EQ(run(), -1);
    platform::hide_pointer();
    EXPECT_EQ(pixel(191, 141), kSchemes[3].dark);
    EXPECT_EQ(pixel(300, 315), kSchemes[3].face);
    EXPECT_TRUE(testing_support::matches_golden("menu_blue_font2"));
}

// The same with a button made through the menu first (the type dialog's Ok, then O&k): the
// button at the top-left corner is drawn again in the blue scheme and "Font 2".
TEST_F(MiscellaneousTest, CreatedButtonAfterBlueSchemeAndSecondFontMatchesItsGolden) {
    key(kEsc);
    alt(kC);
    key(kEnter);
    alt(kK);
    open_dialog();
    alt(kDigit[3]);
    click(kFontX, kBoxY[2]);
    key(kEnter);
    key(kEsc);
    EXPECT_EQ(run(), -1);
    platform::hide_pointer();
    ASSERT_EQ(lists::object_count(), 1);
    EXPECT_EQ(pixel(0, 8), kSchemes[3].dark);    // the button's left edge
    EXPECT_EQ(pixel(100, 8), kSchemes[3].face);  // the work area beside it
    EXPECT_TRUE(testing_support::matches_golden("menu_blue_font2_button"));
}

}  // namespace
