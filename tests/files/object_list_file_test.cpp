// The object-list file as bytes: the whole-file check, the image Save builds, and a file built
// byte by byte from the format (not by Save) that loads, draws, exports and saves back unchanged.
#include "files/object_list_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/builders.h"
#include "engine/engine.h"
#include "files/source_export.h"
#include "lists/store.h"
#include "tests/files/files_fixture.h"

namespace {

using files_testing::kItemLoad;
using files_testing::kItemSave;
using files_testing::read_file;
using files_testing::write_file;

// Little-endian bytes appended field by field.
class Bytes {
  public:
    Bytes& u8(uint8_t v) {
        b_.push_back(v);
        return *this;
    }
    // Low byte first: 0x0164 becomes 64 01. u32 sends its low half first too, so 0x11000064 is
    // stored as 64 00 00 11.
    Bytes& u16(uint16_t v) { return u8(uint8_t(v)).u8(uint8_t(v >> 8)); }
    Bytes& u32(uint32_t v) { return u16(uint16_t(v)).u16(uint16_t(v >> 16)); }
    // Text padded with spaces to width (no terminator).
    Bytes& padded(std::string_view text, size_t width) {
        // A longer text is cut at width, so the next field starts at its fixed offset whatever the
        // text is.
        for (size_t i = 0; i < width; ++i) u8(i < text.size() ? uint8_t(text[i]) : ' ');
        return *this;
    }
    // Takes no width, so a caller building a slot image has to follow it with zeros_to to fill the
    // image out.
    Bytes& zero_text(std::string_view text) {
        for (char c : text) u8(uint8_t(c));
        return u8(0);
    }
    // The size is the total length to reach, not a number of zeros to add; a value below the
    // current length would cut bytes off.
    Bytes& zeros_to(size_t size) {
        b_.resize(size, 0);
        return *this;
    }
    size_t size() const { return b_.size(); }
    const std::vector<uint8_t>& bytes() const { return b_; }

  private:
    std::vector<uint8_t> b_;
};

// Builds a file whose stored count and real number of slot images are set apart, so a test can
// make them disagree. With both at n the length is 50 + 2 + n * (4 + 256), for example 312 bytes
// for one object.
std::vector<uint8_t> file_with(uint16_t count, size_t slot_images) {
    Bytes b;
    b.padded("H", 50).u16(count);
    // All ones names no slot, so the images keep their file order when this file is checked.
    for (size_t i = 0; i < slot_images; ++i) b.u32(0xFFFFFFFF);
    for (size_t i = 0; i < slot_images; ++i) {
        // b.size() is evaluated after the calls before it in the chain, so it already counts this
        // slot's 1 + 99 bytes; 156 zeros more make 256.
        b.u8(1).padded("S" + std::to_string(i), 99).zeros_to(b.size() + 156);
    }
    return b.bytes();
}

TEST(ObjectListFileImage, WholeFileCheck) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        size_t max_objects;
        bool accepted;
    };
    std::vector<uint8_t> one_long = file_with(1, 1);
    one_long.push_back(0);
    std::vector<uint8_t> one_short = file_with(1, 1);
    one_short.pop_back();
    // The length has to equal 52 + 260 * count exactly. A count of 2 with one image gives 312
    // bytes where 572 are needed. The three-object file has the right length, 832 bytes, so only
    // the room of 2 refuses it. An empty list is just the 52 bytes of header and count, which
    // makes 51 the longest file that is too short for any list.
    const Case cases[] = {
        {"empty list", file_with(0, 0), 117, true},
        {"51 bytes", std::vector<uint8_t>(51, ' '), 117, false},
        {"one object", file_with(1, 1), 117, true},
        {"one byte short", one_short, 117, false},
        {"one byte too many", one_long, 117, false},
        {"count beyond the images", file_with(2, 1), 117, false},
        {"count as large as the room", file_with(2, 2), 2, true},
        {"count beyond the room", file_with(3, 3), 2, false},
        {"count of 65535", file_with(65535, 0), 117, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files::check_file_image(c.file, c.max_objects).has_value(), c.accepted) << c.name;
    }
}

TEST(ObjectListFileImage, CheckSkipsTheReferenceTableAndKeepsTheHeader) {
    // With two objects the table takes bytes 52 to 59 and the first image starts at byte 60.
    // Reading the images from byte 52 would put 0xFF where the 1 is expected.
    std::optional<files::ListImage> image = files::check_file_image(file_with(2, 2), 117);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->header[0], 'H');
    EXPECT_EQ(image->header[49], ' ');
    ASSERT_EQ(image->slots.size(), 2u);
    EXPECT_EQ(image->slots[0][0], 1);
    EXPECT_EQ(image->slots[0][1], 'S');
    EXPECT_EQ(image->slots[0][2], '0');
    EXPECT_EQ(image->slots[1][2], '1');
}

// Three slot images "S0", "S1", "S2" (file order) under the given reference table: the list
// order comes from the table when it names each stored slot exactly once.
TEST(ObjectListFileImage, ListOrderFollowsTheReferenceTable) {
    struct Case {
        const char* name;
        std::vector<uint32_t> references;
        std::string order;  // the image numbers in the order check_file_image gives them
    };
    constexpr uint32_t kSeg = 0x11000000;
    // A record lies 100 bytes into its 256-byte slot, after the flag byte and the three texts, so
    // slot 2 has offset 612. Offsets stay below 65536 for the slots used here, so they never run
    // into the segment half.
    auto ref = [](uint32_t slot) { return kSeg | (slot * 256 + 100); };
    // Slots 9, 3 and 7 rank 2, 0 and 1 among themselves, which gives "201". One bad entry drops
    // the whole table, not just that entry: the file order "012" comes back even when the other
    // two references are good. Slot 117 is bad because a store of 117 objects ends at slot 116.
    const Case cases[] = {
        {"slot order", {ref(0), ref(1), ref(2)}, "012"},
        {"reversed", {ref(2), ref(1), ref(0)}, "210"},
        {"last moved first", {ref(2), ref(0), ref(1)}, "201"},
        // Slots 3, 7 and 9 were saved (gaps after deletions): their ranks give the images.
        {"gaps between the slots", {ref(9), ref(3), ref(7)}, "201"},
        {"segment ignored", {0x22220000 | 356, 0x33330000 | 100, 612}, "102"},
        {"a slot named twice", {ref(2), ref(2), ref(0)}, "012"},
        {"an offset off the grid", {ref(2), ref(1), ref(0) + 1}, "012"},
        {"below the first record", {ref(2), ref(1), 99}, "012"},
        {"a slot beyond the store", {ref(2), ref(117), ref(0)}, "012"},
        {"all zero", {0, 0, 0}, "012"},
        {"all ones", {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}, "012"},
    };
    for (const Case& c : cases) {
        Bytes b;
        b.padded("H", 50).u16(3);
        for (uint32_t r : c.references) b.u32(r);
        for (int i = 0; i < 3; ++i) {
            b.u8(1).padded("S" + std::to_string(i), 99).zeros_to(b.size() + 156);
        }
        std::optional<files::ListImage> image = files::check_file_image(b.bytes(), 117);
        // An unusable table does not refuse the file; it only costs the list its order.
        ASSERT_TRUE(image) << c.name;
        std::string order;
        // Byte 0 is the 1 and byte 1 the 'S', so byte 2 is the image's digit.
        for (const files::SlotImage& slot : image->slots) order += char(slot[2]);
        EXPECT_EQ(order, c.order) << c.name;
    }
}

TEST(ObjectListFileImage, BuiltImageLayout) {
    // Marks only the first and last byte, so an image that is shifted or cut short shows up at
    // either end.
    files::SlotImage slot{};
    slot[0] = 1;
    slot[255] = 0xAB;
    const std::vector<uint8_t> header(60, 'x');  // longer than the header: cut at 50
    std::vector<uint8_t> image =
        files::build_file_image(header, std::vector<uint32_t>{0x11000064}, std::vector{slot, slot});
    ASSERT_EQ(image.size(), 52u + 2 * 260);
    EXPECT_EQ(std::string(image.begin(), image.begin() + 50), std::string(50, 'x'));
    EXPECT_EQ(image[50], 2);
    EXPECT_EQ(image[51], 0);
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + 52, image.begin() + 60),
              (std::vector<uint8_t>{0x64, 0, 0, 0x11, 0, 0, 0, 0}));  // a missing entry is 0
    // The first image follows 52 bytes of header and count and two 4-byte references.
    EXPECT_EQ(image[60], 1);
    EXPECT_EQ(image[60 + 255], 0xAB);
    EXPECT_EQ(image.back(), 0xAB);

    std::vector<uint8_t> short_header = files::build_file_image(
        files_testing::bytes_of("Hi"), {}, std::span<const files::SlotImage>());
    EXPECT_EQ(std::string(short_header.begin(), short_header.begin() + 50),
              "Hi" + std::string(48, ' '));
}

class HandmadeFileTest : public files_testing::FilesFixture {};

// Two objects written field by field as the format lays them out, with the references a save
// writes for slots 0 and 1.
std::vector<uint8_t> handmade_file() {
    Bytes b;
    // The offsets are 0x64 = 100 for slot 0 and 0x164 = 256 + 100 for slot 1.
    b.padded("Handmade", 50).u16(2).u32(0x11000064).u32(0x11000164);
    // Slot image 0: a NormalButton.
    b.u8(1).padded("TButton", 40).padded("255", 19).padded("Button_proc", 40);
    // The record starts at byte 100 of the image: type, status, four coordinates, then the
    // remaining fields. Status 0x002D differs from the panel's 0x000D by 0x20, the bit the export
    // prints as OneClick.
    b.u16(1).u16(0x002D).u16(100).u16(100).u16(170).u16(116).u32(0).u16(0x00FF).u32(0);
    // Image 0 ends at 52 + 8 + 256 = 316, where image 1 must begin.
    b.zero_text("Press").zeros_to(52 + 8 + 256);
    // Slot image 1: a PanelBox.
    b.u8(1).padded("TLabel", 40).padded("Ascii_F12", 19).padded("Label_proc", 40);
    // The record holds 0x00FF while the slot text says Ascii_F12; the export below is expected to
    // print the text.
    b.u16(3).u16(0x000D).u16(200).u16(150).u16(400).u16(180).u32(0).u16(0x00FF);
    b.u16(2).u8(5).u8(0).zero_text("Hello").zeros_to(52 + 8 + 512);
    return b.bytes();
}

TEST_F(HandmadeFileTest, LoadsDrawsExportsAndSavesBackUnchanged) {
    const std::vector<uint8_t> file = handmade_file();
    write_file("hand.obl", file);
    open_menu();
    file_dialog(kItemLoad, "hand.obl");
    EXPECT_EQ(run(), -1);
    // Fatal on a mismatch, because the lines below read objects 0 and 1.
    ASSERT_EQ(lists::object_count(), 2);
    EXPECT_EQ(engine::Record(lists::object_at(0)).type(), engine::NormalButton);
    EXPECT_EQ(engine::Record(lists::object_at(1)).caption().size(), 5u);

    // Drawn on the work area as the same records drawn directly.
    std::vector<uint8_t> shown(platform::frame().data(), platform::frame().data() + 640 * 200);
    engine::Arena arena(engine::kSegmentTest, 256);
    engine::Ref button = arena.add(
        engine::make_normal_button({{100, 100, 170, 116}, 0x002D, 0, 0x00FF}, 0, "Press"));
    engine::Ref label =
        arena.add(engine::make_panel_box({{200, 150, 400, 180}, 0x000D, 0, 0x00FF}, 2, 5, "Hello"));
    // Must come after the copy into shown, since both drawings use the same frame. Clearing keeps
    // pixels of the loaded objects from passing for the direct drawing.
    platform::clear_screen(designer_testing::kWorkArea);
    engine::draw_list(arena.add_list({button, label}));
    std::vector<uint8_t> drawn(platform::frame().data(), platform::frame().data() + 640 * 200);
    EXPECT_EQ(shown, drawn);
    // Two blank frames would also compare equal; this point on the button's left edge shows that
    // something was drawn.
    EXPECT_EQ(platform::frame().get(100, 108), designer_testing::kDark);

    // Exported as the blocks of these records.
    std::vector<uint8_t> text =
        files::export_source(files::edited_list_slots(), files_testing::bytes_of("Handmade"), {});
    const std::string source(text.begin(), text.end());
    EXPECT_NE(source.find("Handmade:\r\n\r\n Addr TButton\r\n Addr TLabel\r\n dd 0\r\n"),
              std::string::npos);
    EXPECT_NE(
        source.find("TButton:\r\n dw NormalButton\r\n dw CrniOkvir+Aktivan+Postoji+OneClick\r\n"
                    " dw 100,100,170,116\r\n Addr Button_proc\r\n dw 255 ;shortcut key\r\n"
                    " Addr Button_proc ;ponavljajuca rutina (za \"press\" buttone)\r\n"
                    " db 'Press',0\r\n\r\n"),
        std::string::npos);
    EXPECT_NE(
        source.find("TLabel:\r\n dw PanelBox\r\n dw CrniOkvir+Aktivan+Postoji\r\n"
                    " dw 200,150,400,180\r\n Addr Label_proc\r\n dw Ascii_F12 ;shortcut key\r\n"
                    " dw 2 ;vrsta okvira\r\n db 5\r\n db 0\r\n db 'Hello',0\r\n\r\n"),
        std::string::npos);

    // Saved back under the name and header Load offers: the same bytes.
    open_menu();
    choose(kItemSave);
    enter();
    EXPECT_EQ(run(), -1);
    // Equality covers the reference table and the zeros after each caption as well, so a save has
    // to reproduce both and not only the visible fields.
    EXPECT_EQ(read_file("hand.obl"), file);
    EXPECT_EQ(host().error_sounds(), 0);
}

}  // namespace
