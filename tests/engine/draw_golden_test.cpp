// One screen showing every object type, and every frame style on ArrayBox, PanelBox and EditBox,
// in the start colour scheme on the work-area colour, compared with its golden picture.
#include <string>
#include <vector>

#include "engine/pictures.h"
#include "tests/engine/engine_fixture.h"

namespace {

using namespace engine;
using engine_testing::EngineFixture;

constexpr uint16_t kActive = Aktivan | Postoji;
constexpr uint16_t kButton = CrniOkvir | Aktivan | Postoji | OneClick;
constexpr int kRingsOfStyle[12] = {0, 1, 1, 1, 2, 3, 2, 3, 3, 3, 2, 2};

class DrawGoldenTest : public EngineFixture {
  protected:
    // Draws the record with the given focus object (0 for none).
    void draw(const std::vector<uint8_t>& image, bool focused = false) {
        const Ref ref = add(image);
        set_focus_object(focused ? ref : keep_focus_);
        draw_object(ref);
    }
    Ref keep_focus_ = 0;
};

TEST_F(DrawGoldenTest, AllTypesAndFrameStyles) {
    platform::clear_screen(platform::kWorkAreaColourStart);

    // Frame styles 0 to 11, left to right, on each of the three framed types.
    for (uint16_t style = 0; style < 12; ++style) {
        const uint16_t x = uint16_t(8 + style * 52);
        std::string name = "S";
        name += std::to_string(style);
        draw(make_array_box({{x, 8, uint16_t(x + 44), 38}, kActive}, style));
        draw(make_panel_box({{x, 46, uint16_t(x + 44), 70}, kActive}, style, 0x05, name));
        // As high as the rings plus eight rows.
        const int rings = kRingsOfStyle[style];
        draw(make_edit_box({{x, 78, uint16_t(x + 44), uint16_t(78 + 2 * rings + 9)}, kActive},
                           style, 8, "Ed" + std::to_string(style)));
    }

    // Buttons: plain, default with the focus on an edit box, focused, pressed, inactive.
    const Ref edit = add(make_edit_box({{8, 120, 160, 131}, kActive}, 2, 24, "Edit with caret", 0));
    keep_focus_ = edit;
    set_focus_object(edit);
    state().caret = 9;
    state().selection_start = 6;
    state().selection_end = 9;
    state().selection_active = 1;
    draw_object(edit);
    const Ref default_button = add(make_normal_button({{176, 116, 240, 136}, kButton}, 0, "&Ok"));
    set_default_object(default_button);
    draw_object(default_button);
    draw(make_normal_button({{248, 116, 312, 136}, kButton}, 0, "&Cancel"));
    draw(make_normal_button({{320, 116, 384, 136}, kButton}, 0, "Focus"), true);
    draw(make_normal_button({{392, 116, 456, 136}, kButton | Pritisnut}, 0, "Pressed"));
    draw(make_normal_button({{464, 116, 528, 136}, CrniOkvir | Postoji}, 0, "Inactive"));
    draw(make_panel_box({{536, 116, 630, 136}, Postoji}, 9, 0x0A, "Off label"));

    // A sprite in its own colours and the eight named pictures on bitmap buttons.
    std::vector<uint8_t> sprite = {12, 0, 12, 0};
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) sprite.push_back(uint8_t(32 + (x + y) * 8 % 200));
    }
    draw(make_sprite_button({{8, 150, 24, 166}, CrniOkvir | kActive}, 0, add(sprite)));
    for (int i = 0; i < kNamedPictureCount; ++i) {
        const uint16_t x = uint16_t(36 + i * 16);
        const uint16_t size = i < 6 ? 9 : 8;
        draw(make_bitmap_button({{x, 150, uint16_t(x + size), uint16_t(150 + (i < 6 ? 9 : 4))},
                                 uint16_t(kActive | (i % 2 ? Pritisnut : 0))},
                                0, named_picture(i)));
    }
    draw(make_bitmap_button({{170, 150, 181, 161}, CrniOkvir | kActive}, 0, named_picture(3)));

    // Check boxes: both kinds ticked and clear, one focused, one inactive.
    const Ref round = add(make_round_check_box({{200, 150, 290, 160}, kActive}, 1, 0, "Color &1"));
    Record(round).set_u32(field::next, round);
    draw_object(round);
    draw(make_round_check_box({{200, 164, 290, 174}, kActive}, 0, round, "Color &2"), true);
    draw(make_square_check_box({{300, 150, 390, 160}, kActive}, 1, "&Ticked"));
    draw(make_square_check_box({{300, 164, 390, 174}, Postoji}, 0, "Inactive"));

    // Scroll bars across and down, one focused and one with its thumb pressed.
    draw(make_scroll_bar(HorizontalScrollBar, {{8, 190, 208, 204}, kActive}, 0, 10, 3, 4));
    draw(make_scroll_bar(HorizontalScrollBar, {{8, 210, 208, 224}, kActive}, 0, 10, 3, 0), true);
    draw(make_scroll_bar(VerticalScrollBar, {{220, 190, 234, 300}, kActive}, 0, 12, 8, 0));
    draw(make_scroll_bar(VerticalScrollBar, {{240, 190, 254, 300}, kActive | Pritisnut}, 0, 12, 8,
                         4));

    // List boxes: one focused with its selected row shown, one with empty rows.
    const Ref rows =
        add(make_row_texts({"NormalButton", "ArrayBox", "PanelBox", "EditBox", "SpriteButton",
                            "CheckBoxKruzic", "CheckBoxKvadratic", "BitmapButton",
                            "HorizontalScrollBar", "VerticalScrollBar", "ListBox"}));
    draw(make_list_box({{270, 190, 390, 281}, kActive | CrniOkvir}, rows, 0, 2, 11, 11), true);
    draw(make_list_box({{400, 190, 520, 233}, kActive | CrniOkvir}, rows, 9, 10, 11, 5));
    draw(make_list_box({{400, 240, 520, 267}, Postoji}, rows, 3, 9, 11, 3));

    // The three frame styles on bigger boxes, nested as dialogs draw them.
    draw_window(8, 320, 300, 150, platform::colour_scheme().face);
    draw(
        make_panel_box({{20, 332, 296, 346}, kActive | NeZaKey}, 0, 0x01, "A window with a label"));
    draw(make_array_box({{20, 352, 150, 458}, kActive}, 8));
    draw(make_panel_box({{24, 356, 146, 454}, kActive}, 0, 0x0A, "Bottom right"));
    draw(make_edit_box({{160, 352, 296, 363}, kActive}, 2, 20, "lista1.obl"));
    draw(make_normal_button({{160, 430, 220, 450}, kButton}, 0, "O&k"));
    draw(make_normal_button({{232, 430, 296, 450}, kButton}, 0, "Cancel"));

    EXPECT_TRUE(testing_support::matches_golden("all_types"));
}

}  // namespace
