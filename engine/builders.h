// Small helpers that build record byte images, one call per object, so that a dialog can be
// written as a table of records in list order with their rectangles.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/record.h"

namespace engine {

struct Box {
    uint16_t x1, y1, x2, y2;
};

struct Common {
    Box box;
    uint16_t status;
    Ref proc = 0;
    uint16_t shortcut = kNoShortcut;
};

std::vector<uint8_t> make_normal_button(const Common& c, Ref repeat_proc, std::string_view text);
std::vector<uint8_t> make_array_box(const Common& c, uint16_t frame_type);
std::vector<uint8_t> make_panel_box(const Common& c, uint16_t frame_type, uint8_t alignment,
                                    std::string_view text);
// The buffer holds text padded with spaces to exactly length characters, then a zero byte.
std::vector<uint8_t> make_edit_box(const Common& c, uint16_t frame_type, uint16_t length,
                                   std::string_view text, uint16_t scroll = 0);
std::vector<uint8_t> make_sprite_button(const Common& c, Ref repeat_proc, Ref picture);
std::vector<uint8_t> make_round_check_box(const Common& c, uint8_t state, Ref next,
                                          std::string_view text);
std::vector<uint8_t> make_square_check_box(const Common& c, uint8_t state, std::string_view text);
std::vector<uint8_t> make_bitmap_button(const Common& c, Ref repeat_proc, Ref picture);
// type: HorizontalScrollBar or VerticalScrollBar.
std::vector<uint8_t> make_scroll_bar(ObjectType type, const Common& c, Ref repeat_proc,
                                     uint16_t range, uint16_t visible, uint16_t position);
std::vector<uint8_t> make_list_box(const Common& c, Ref list, uint16_t first_row,
                                   uint16_t current_row, uint16_t total_rows,
                                   uint16_t visible_rows);
// List box rows: each string zero-terminated, then the end byte 0xFF.
std::vector<uint8_t> make_row_texts(std::initializer_list<std::string_view> rows);

}  // namespace engine
