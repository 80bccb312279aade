// The designer's built-in data shared by its dialogs, the files and the export: the type names,
// the bitmap table of the eight pictures a BitmapButton may show, the default sprite and the
// sample rows every ListBox made by the designer shows.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/refs.h"

namespace lists {

constexpr int kTypeCount = 11;
// "NormalButton" ... "ListBox" for types 1 to 11; empty for any other type.
std::string_view type_name(uint16_t type);
// The eleven type names as ListBox rows (each zero-ended, then 0xFF).
engine::Ref type_name_rows();

// Entry 0 to 7 of the bitmap table (ArrowUp_data ... ArrowMaliGo_data); 0 for another index.
engine::Ref bitmap_table_entry(int index);
// The picture every SpriteButton shows: the table's first entry.
engine::Ref default_sprite();
// Width and height of a picture image (0 when the reference resolves to nothing).
uint16_t picture_width(engine::Ref picture);
uint16_t picture_height(engine::Ref picture);

constexpr int kSampleRows = 25;
// "line1" ... "line25", each zero-ended, then 0xFF.
engine::Ref sample_list();

}  // namespace lists
