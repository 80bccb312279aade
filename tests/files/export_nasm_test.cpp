// The export checked by a real assembler: every type's block, assembled by NASM after a short
// prelude that defines the names an including program supplies, yields the record's bytes field
// for field (reference fields aside), and the whole export assembles with its list section
// pointing at each block.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/builders.h"
#include "files/source_export.h"
#include "tests/files/files_fixture.h"

namespace {

using files_testing::read_file;
using files_testing::write_file;

// clang-format off
const std::string kPrelude =
    "%macro Addr 0-1 0\n dd %1\n%endmacro\n"
    "NormalButton equ 1\nArrayBox equ 2\nPanelBox equ 3\nEditBox equ 4\nSpriteButton equ 5\n"
    "CheckBoxKruzic equ 6\nCheckBoxKvadratic equ 7\nBitmapButton equ 8\n"
    "HorizontalScrollBar equ 9\nVerticalScrollBar equ 10\nListBox equ 11\n"
    "CrniOkvir equ 0x0001\nPritisnut equ 0x0002\nAktivan equ 0x0004\nPostoji equ 0x0008\n"
    "BSokvir equ 0x0010\nOneClick equ 0x0020\nZaUdubiti equ 0x0040\nBSinvert equ 0x0080\n"
    "NeZaKey equ 0x0100\n"
    "ArrowUp_data equ 0\nArrowDown_data equ 0\nArrowLeft_data equ 0\nArrowRight_data equ 0\n"
    "ArrowPlus_data equ 0\nArrowMinus_data equ 0\nArrowMaliDo_data equ 0\nArrowMaliGo_data equ 0\n"
    "Ascii_F12 equ 0x8600\nObject_proc equ 0\n";
// clang-format on

struct Case {
    const char* name;
    std::vector<uint8_t> record;     // as the designer holds it
    size_t exported_bytes;           // how much of it the block defines
    std::vector<size_t> references;  // offsets of the 32-bit reference fields
};

files::SlotImage slot_of(const std::vector<uint8_t>& record, std::string_view name,
                         std::string_view shortcut) {
    return files_testing::slot_image(record, name, shortcut, "Object_proc");
}

std::string text_of(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Assembles prelude + source as a flat binary; none when NASM reports an error.
std::optional<std::vector<uint8_t>> assemble(const std::string& name, const std::string& source) {
    write_file(name + ".asm", files_testing::bytes_of(kPrelude + source));
    const std::string command =
        "nasm -w+error -f bin -o " + name + ".bin " + name + ".asm 2> " + name + ".log";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    return read_file(name + ".bin");
}

std::vector<Case> cases() {
    using namespace engine;
    const Common c{{17, 300, 639, 479}, 0x01FF, 0, 0x8600};  // every named flag
    const Common d{{5, 6, 7, 8}, 0x000D, 0, 27};
    std::vector<uint8_t> bitmap = make_bitmap_button(d, 0, 0);
    std::vector<uint8_t> edit = make_edit_box(d, 2, 50, "");
    return {
        {"NormalButton", make_normal_button(c, 0, "Ok, go"), 22 + 7, {12, 18}},
        {"ArrayBox", make_array_box(d, 4), 20, {12}},
        {"PanelBox", make_panel_box(d, 10, 5, "Label text"), 22 + 11, {12}},
        {"EditBox", edit, 24 + 50, {12}},  // the export writes no end byte after the buffer
        {"SpriteButton", make_sprite_button(d, 0, 0), 26, {12, 18, 22}},
        {"CheckBoxKruzic", make_round_check_box(d, 0, 0, "Round"), 23 + 6, {12, 19}},
        {"CheckBoxKvadratic", make_square_check_box(c, 0, "Square"), 19 + 7, {12}},
        {"CheckBoxKvadratic_apostrophes", make_square_check_box(d, 0, "'it's'"), 19 + 7, {12}},
        {"BitmapButton", bitmap, 26, {12, 18, 22}},
        {"HorizontalScrollBar",
         make_scroll_bar(HorizontalScrollBar, d, 0, 300, 30, 65535),
         28,
         {12, 18}},
        {"VerticalScrollBar", make_scroll_bar(VerticalScrollBar, c, 0, 7, 2, 5), 28, {12, 18}},
        {"ListBox", make_list_box(d, 0, 3, 4, 25, 9), 30, {12, 18}},
    };
}

class ExportNasmTest : public files_testing::FilesFixture {
  protected:
    void SetUp() override {
        FilesFixture::SetUp();
        if (std::system("nasm -v > /dev/null 2>&1") != 0) {
            GTEST_FAIL() << "nasm is not installed (Debian package nasm, see scripts/common.sh)";
        }
    }
};

TEST_F(ExportNasmTest, EachBlockAssemblesToItsRecord) {
    for (const Case& c : cases()) {
        const std::string shortcut = c.record[16] == 0x00 ? "Ascii_F12" : "27";
        const std::string block =
            text_of(files::export_object_block(slot_of(c.record, "T", shortcut)));
        std::optional<std::vector<uint8_t>> bytes = assemble(c.name, block);
        ASSERT_TRUE(bytes) << c.name << ":\n"
                           << block << text_of(read_file(std::string(c.name) + ".log"));
        ASSERT_EQ(bytes->size(), c.exported_bytes) << c.name;
        std::vector<uint8_t> expected(c.record.begin(),
                                      c.record.begin() + ptrdiff_t(c.exported_bytes));
        for (size_t offset : c.references) {
            for (size_t i = offset; i < offset + 4; ++i) (*bytes)[i] = expected[i] = 0;
        }
        EXPECT_EQ(*bytes, expected) << c.name << ":\n" << block;
    }
}

TEST_F(ExportNasmTest, WholeExportAssemblesWithTheListPointingAtEachBlock) {
    std::vector<files::SlotImage> objects;
    std::vector<Case> all = cases();
    for (size_t i = 0; i < all.size(); ++i) {
        const std::string shortcut = all[i].record[16] == 0x00 ? "Ascii_F12" : "27";
        objects.push_back(slot_of(all[i].record, "Object" + std::to_string(i), shortcut));
    }
    const std::string source = text_of(files::export_source(
        objects, files_testing::bytes_of("ObjectList1"), {24, 12, 2026, 3, 4}));
    std::optional<std::vector<uint8_t>> bytes = assemble("whole", source);
    ASSERT_TRUE(bytes) << text_of(read_file("whole.log"));
    // The list: one 32-bit address per object, then the zero; each block follows the last.
    uint32_t at = uint32_t(4 * (all.size() + 1));
    for (size_t i = 0; i < all.size(); ++i) {
        ASSERT_GE(bytes->size(), 4 * i + 4);
        const uint32_t entry = (*bytes)[4 * i] | ((*bytes)[4 * i + 1] << 8) |
                               ((*bytes)[4 * i + 2] << 16) | (uint32_t((*bytes)[4 * i + 3]) << 24);
        EXPECT_EQ(entry, at) << all[i].name;
        ASSERT_GE(bytes->size(), at + 2);
        EXPECT_EQ((*bytes)[at], all[i].record[0]) << all[i].name;  // the block starts with its type
        at += uint32_t(all[i].exported_bytes);
    }
    EXPECT_EQ(bytes->size(), at);
}

}  // namespace
