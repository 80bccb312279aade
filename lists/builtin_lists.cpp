// The type names, the bitmap table and the sample rows, in one arena of built-in lists.
#include "lists/builtin_lists.h"

#include <string>
#include <vector>

#include "engine/pictures.h"
#include "engine/record.h"

namespace lists {

namespace {
// clang-format off
constexpr std::string_view kTypeNames[kTypeCount] = {
    "NormalButton",         // 1
    "ArrayBox",             // 2
    "PanelBox",             // 3
    "EditBox",              // 4
    "SpriteButton",         // 5
    "CheckBoxKruzic",       // 6
    "CheckBoxKvadratic",    // 7
    "BitmapButton",         // 8
    "HorizontalScrollBar",  // 9
    "VerticalScrollBar",    // 10
    "ListBox",              // 11
};
// clang-format on

std::vector<uint8_t> rows_image(const std::vector<std::string>& rows) {
    // The rows "a" and "bc" become 61 00 62 63 00 FF. An empty row is a lone 00, and no rows at
    // all give just FF.
    std::vector<uint8_t> bytes;
    for (const std::string& row : rows) {
        bytes.insert(bytes.end(), row.begin(), row.end());
        bytes.push_back(0);
    }
    bytes.push_back(0xFF);
    return bytes;
}

// Holds both row lists in one arena; the two references point into it, so they are good only while
// this object lives.
struct BuiltinLists {
    engine::Arena arena{engine::kSegmentBuiltinLists, 1024};
    engine::Ref type_rows = 0;
    engine::Ref samples = 0;

    BuiltinLists() {
        std::vector<std::string> names(std::begin(kTypeNames), std::end(kTypeNames));
        type_rows = arena.add(rows_image(names));
        std::vector<std::string> lines;
        for (int i = 1; i <= kSampleRows; ++i) lines.push_back("line" + std::to_string(i));
        samples = arena.add(rows_image(lines));
    }
};

BuiltinLists& lists() {
    // Built on the first call and kept until the process ends, so the references handed out stay
    // usable and every call gives the same ones.
    static BuiltinLists built;
    return built;
}
}  // namespace

std::string_view type_name(uint16_t type) {
    // Types count from 1 and the table from 0: type 11 reads entry 10, while 0 and 12 give an
    // empty name.
    if (type < 1 || type > kTypeCount) return {};
    return kTypeNames[type - 1];
}

engine::Ref type_name_rows() {
    return lists().type_rows;
}

engine::Ref bitmap_table_entry(int index) {
    // The index goes on unchecked; named_picture decides what one out of range gives.
    return engine::named_picture(index);
}

engine::Ref default_sprite() {
    return bitmap_table_entry(0);
}

uint16_t picture_width(engine::Ref picture) {
    // A picture image starts with its width in 16 bits, and its height follows at byte 2.
    return engine::Record(picture).u16(0);
}

uint16_t picture_height(engine::Ref picture) {
    return engine::Record(picture).u16(2);
}

engine::Ref sample_list() {
    return lists().samples;
}

}  // namespace lists
