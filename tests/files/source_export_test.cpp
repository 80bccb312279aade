// The export text: the worked example line for line through the Export dialog and the host's
// clock, every type's block, the number and name rules, the date and time forms, the header the
// dialog offers, and a second export replacing the first.
#include "files/source_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designer/file_dialogs.h"
#include "engine/builders.h"
#include "lists/store.h"
#include "tests/files/files_fixture.h"

namespace {

using files_testing::bytes_of;
using files_testing::kItemExport;
using files_testing::kItemSave;
using files_testing::read_file;

// Builds one border line of 78 bytes: the semicolon that makes it an assembler comment, the left
// corner, 75 fill bytes and the right corner. The codes are single bytes above 0x7F, passed as
// uint8_t and cast to char so that they compare equal to the bytes of the exported file.
std::string box(uint8_t left, uint8_t fill, uint8_t right) {
    return ";" + std::string(1, char(left)) + std::string(75, char(fill)) +
           std::string(1, char(right));
}

// The shading runs 6, 6, 6 and 5 bytes inwards on the left and mirrors itself on the right, so a
// banner is 1 + 23 + title + 23 bytes. Both titles used here have 26 characters, spaces included,
// which makes 73 bytes. The blanks at the ends of a title are part of it and have to be passed in.
std::string section(std::string_view title) {
    return ";" + std::string(6, '\xB0') + std::string(6, '\xB1') + std::string(6, '\xB2') +
           std::string(5, '\xDB') + std::string(title) + std::string(5, '\xDB') +
           std::string(6, '\xB2') + std::string(6, '\xB1') + std::string(6, '\xB0');
}

// The text split at CR LF; the last element is what follows the last line end (empty for a
// text that ends with one).
std::vector<std::string> lines_of(const std::vector<uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    std::vector<std::string> lines;
    size_t at = 0;
    // The search runs in the loop condition, and the step skips both bytes of the line end. A lone
    // CR or LF does not split, so it stays inside its line and makes the comparison with the
    // expected line fail.
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
        lines.push_back(text.substr(at, end - at));
    }
    // Pushed even when empty, so n ended lines give n + 1 elements: "a\r\nb\r\n" becomes "a", "b"
    // and "". The line counts in the tests rely on this, and a missing last line end shows up as a
    // non-empty last element.
    lines.push_back(text.substr(at));
    return lines;
}

// A slot image with the record and the three texts, space-padded.
using files_testing::slot_image;

// Bits 0, 2, 3 and 5. The export writes them as CrniOkvir+Aktivan+Postoji+OneClick, in rising bit
// order.
constexpr uint16_t k2D = 0x002D;
// Ends the second Addr line, which repeats the object's procedure. The blocks of the normal,
// sprite and bitmap buttons and of both scroll bars have that line; the boxes, check boxes and the
// list box go without it. The leading space belongs to the text, since it is appended straight to
// the procedure name.
const std::string kRepeat = " ;ponavljajuca rutina (za \"press\" buttone)";

class SourceExportTest : public files_testing::FilesFixture {};

TEST_F(SourceExportTest, WorkedExampleComesOutLineForLine) {
    place(engine::make_normal_button({{100, 100, 170, 116}, k2D}, 0, "Text"), "TNormalButton",
          "255", "NormalButton_proc");
    // The fields are day, month, year, hour and minute. The clock has to be set before run(),
    // because the fourth line of the file quotes it.
    host().set_local_time({7, 3, 1997, 9, 5});
    open_menu();
    choose(kItemExport);
    // Nothing is typed in the dialog, so this also checks what it offers: the file name tmp.asm
    // and the header ObjectList1.
    enter();
    EXPECT_EQ(run(), -1);
    std::vector<std::string> lines = lines_of(read_file("tmp.asm"));
    // 5 lines of head, 11 of the credit box and 19 of lists and data make 35; the 36th element is
    // the empty rest after the last line end. The check is an ASSERT because the indexing below
    // would run past the vector if lines were missing.
    ASSERT_EQ(lines.size(), 36u);  // 35 lines, each ended
    EXPECT_EQ(lines[35], "");

    std::string title = "ZEMOKAR object list source";
    // The title has 26 characters, so 24 blanks go to its left and the remaining 25 to its right;
    // the odd blank falls on the right side.
    size_t left = (75 - title.size()) / 2;
    const std::vector<std::string> head = {
        box(0xD5, 0xCD, 0xB8),
        ";\xB3" + std::string(left, ' ') + title + std::string(75 - left - title.size(), ' ') +
            "\xB3",
        box(0xC0, 0xC4, 0xD9),
        ";         Date of creation: 7.3.1997.      Time of creation: 9:5",
        "",
    };
    for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << "line " << i + 1;

    // The credit box, lines 6 to 16: borders, two credit lines, the separator, six contact lines.
    EXPECT_EQ(lines[5], box(0xC9, 0xCD, 0xBB));
    EXPECT_EQ(lines[8], box(0xC7, 0xC4, 0xB6));
    EXPECT_EQ(lines[15], box(0xC8, 0xCD, 0xBC));
    // Only the frame and the width of these lines are fixed: semicolon, border, 75 characters,
    // border, 78 bytes in all. Their wording may change as long as the width holds, apart from the
    // phrase looked for below in the first credit line.
    for (size_t i : {6, 7, 9, 10, 11, 12, 13, 14}) {
        EXPECT_EQ(lines[i].size(), 78u) << "line " << i + 1;
        EXPECT_EQ(lines[i].substr(0, 2), ";\xBA") << "line " << i + 1;
        EXPECT_EQ(lines[i].back(), '\xBA') << "line " << i + 1;
    }
    EXPECT_NE(lines[6].find("ZEMOKAR project"), std::string::npos);

    const std::vector<std::string> rest = {
        "",
        section("  O B J E C T    L I S T  "),
        "",
        "ObjectList1:",
        "",
        " Addr TNormalButton",
        " dd 0",
        "",
        section("  O B J E C T    D A T A  "),
        "",
        "TNormalButton:",
        " dw NormalButton",
        " dw CrniOkvir+Aktivan+Postoji+OneClick",
        " dw 100,100,170,116",
        " Addr NormalButton_proc",
        " dw 255 ;shortcut key",
        " Addr NormalButton_proc" + kRepeat,
        " db 'Text',0",
        "",
    };
    // The list part starts at index 16, right after the credit box. Messages count lines from one,
    // hence 17 + i.
    for (size_t i = 0; i < rest.size(); ++i) {
        EXPECT_EQ(lines[16 + i], rest[i]) << "line " << 17 + i;
    }
}

// Without objects the Addr lines drop out but the terminating dd 0 stays, so the list label still
// names a valid, empty table. The padded name also shows that the blanks after it do not reach the
// label.
TEST_F(SourceExportTest, EmptyListEndsAfterTheDataBanner) {
    std::vector<std::string> lines =
        lines_of(files::export_source({}, bytes_of("Empty     "), {1, 1, 2000, 0, 0}));
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[19], "Empty:");
    EXPECT_EQ(lines[20], "");
    EXPECT_EQ(lines[21], " dd 0");
    EXPECT_EQ(lines[22], "");
    EXPECT_EQ(lines[23], section("  O B J E C T    D A T A  "));
    EXPECT_EQ(lines[24], "");  // the empty line after the banner ends the file
    EXPECT_EQ(lines[25], "");  // nothing after its line end
}

TEST_F(SourceExportTest, DateAndTimeAreWrittenWithoutLeadingZeros) {
    struct Case {
        const char* name;
        platform::LocalTime when;
        std::string line;
    };
    const Case cases[] = {
        {"9:05", {7, 3, 1997, 9, 5}, "7.3.1997.      Time of creation: 9:5"},
        {"14:00", {24, 12, 2026, 14, 0}, "24.12.2026.      Time of creation: 14:0"},
        {"midnight", {1, 10, 2000, 0, 0}, "1.10.2000.      Time of creation: 0:0"},
    };
    for (const Case& c : cases) {
        // An empty list is enough here, as the date line stands in the head, ahead of anything
        // that depends on objects.
        std::vector<std::string> lines = lines_of(files::export_source({}, bytes_of("L"), c.when));
        EXPECT_EQ(lines[3], ";         Date of creation: " + c.line) << c.name;
    }
}

// Every type's block, and the rules for flags, names, numbers and texts.
TEST_F(SourceExportTest, ObjectBlocks) {
    struct Case {
        const char* name;
        files::SlotImage slot;
        std::vector<std::string> lines;
    };
    // Bits 0, 2, 3 and 8. Most cases below share this rectangle and these flags, so their third
    // and fourth lines are the same and the differences lie in the lines after them.
    const engine::Common common{{10, 20, 300, 40}, 0x010D};  // CrniOkvir+Aktivan+Postoji+NeZaKey
    const std::string head = " dw CrniOkvir+Aktivan+Postoji+NeZaKey";
    // Neither of the two reference values turns up in the expected block; the picture's name comes
    // from the number stored at offset 50. The resize makes sure that offset exists, with zeros in
    // any bytes it adds, and number 4 has to come out as ArrowPlus_data.
    std::vector<uint8_t> bitmap = engine::make_bitmap_button(common, 0x12345678, 0x9ABCDEF0);
    bitmap.resize(52, 0);
    bitmap[50] = 4;
    std::vector<uint8_t> unknown = engine::make_normal_button(common, 0, "X");
    // The first byte of a record is its type. 12 has no name, so the block shows the bare number
    // and takes the NormalButton layout for the rest.
    unknown[0] = 12;
    // 0x0200 is bit 9, just above the nine named flags in 0x01FF, so the flags line falls back to
    // a plain 0.
    std::vector<uint8_t> no_flags = engine::make_array_box({{1, 2, 3, 4}, 0x0200}, 0);
    // Longer than the export writes: the expected db line holds 100 of the 120 characters.
    const std::string long_text(120, 'c');
    // Captions show the quoting rule: apostrophes and line break bytes leave the quotes and become
    // numbers, so it's turns into 'it',39,'s',0, and no empty '' pair appears next to them. Only a
    // wholly empty caption gives ''. Words print unsigned, as 65535 in the horizontal scroll bar
    // shows. State from editing is dropped: the tick becomes db 0, and the edit box gets 50 blanks
    // in place of its text.
    const Case cases[] = {
        {"NormalButton with a long caption",
         slot_image(engine::make_normal_button(common, 0, long_text), "TB", "Ascii_F12", "Go"),
         {"TB:", " dw NormalButton", head, " dw 10,20,300,40", " Addr Go",
          " dw Ascii_F12 ;shortcut key", " Addr Go" + kRepeat,
          " db '" + std::string(100, 'c') + "',0"}},
        {"ArrayBox",
         slot_image(engine::make_array_box(common, 3), "TA", "255", "A_proc"),
         {"TA:", " dw ArrayBox", head, " dw 10,20,300,40", " Addr A_proc", " dw 255 ;shortcut key",
          " dw 3 ;vrsta okvira"}},
        {"PanelBox frame 10, alignment 5",
         slot_image(engine::make_panel_box(common, 10, 5, "Cap"), "TP", "255", "P"),
         {"TP:", " dw PanelBox", head, " dw 10,20,300,40", " Addr P", " dw 255 ;shortcut key",
          " dw 10 ;vrsta okvira", " db 5", " db 0", " db 'Cap',0"}},
        {"EditBox length 50, typed text and scroll not exported",
         slot_image(engine::make_edit_box(common, 2, 50, "typed", 7), "TE", "255", "E"),
         {"TE:", " dw EditBox", head, " dw 10,20,300,40", " Addr E", " dw 255 ;shortcut key",
          " dw 2 ;vrsta okvira", " dw 50", " dw 0", " db 50 dup(' ')"}},
        {"SpriteButton",
         slot_image(engine::make_sprite_button(common, 0, 0), "TS", "255", "S"),
         {"TS:", " dw SpriteButton", head, " dw 10,20,300,40", " Addr S", " dw 255 ;shortcut key",
          " Addr S" + kRepeat, " Addr ;ovdje upisati ime sprite-a"}},
        {"CheckBoxKruzic ticked, exported clear",
         slot_image(engine::make_round_check_box(common, 1, 0x11112222, "Round"), "TR", "255", "R"),
         {"TR:", " dw CheckBoxKruzic", head, " dw 10,20,300,40", " Addr R", " dw 255 ;shortcut key",
          " db 0", " Addr  ;ovdje upisati iduci CheckBoxKruzic u \"lancu\"", " db 'Round',0"}},
        {"CheckBoxKvadratic with an apostrophe",
         slot_image(engine::make_square_check_box(common, 1, "it's"), "TQ", "255", "Q"),
         {"TQ:", " dw CheckBoxKvadratic", head, " dw 10,20,300,40", " Addr Q",
          " dw 255 ;shortcut key", " db 0", " db 'it',39,'s',0"}},
        {"PanelBox with apostrophes at both ends and a line break",
         slot_image(engine::make_panel_box(common, 0, 0, "'a\r\nb''"), "TX", "255", "X"),
         {"TX:", " dw PanelBox", head, " dw 10,20,300,40", " Addr X", " dw 255 ;shortcut key",
          " dw 0 ;vrsta okvira", " db 0", " db 0", " db 39,'a',13,10,'b',39,39,0"}},
        {"PanelBox with an empty caption",
         slot_image(engine::make_panel_box(common, 0, 0, ""), "TY", "255", "Y"),
         {"TY:", " dw PanelBox", head, " dw 10,20,300,40", " Addr Y", " dw 255 ;shortcut key",
          " dw 0 ;vrsta okvira", " db 0", " db 0", " db '',0"}},
        {"every named flag in the export's order",
         slot_image(engine::make_array_box({{1, 2, 3, 4}, 0x01FF}, 0), "TF", "255", "F"),
         {"TF:", " dw ArrayBox",
          " dw CrniOkvir+Aktivan+Pritisnut+Postoji+BSokvir+BSinvert+OneClick+ZaUdubiti+NeZaKey",
          " dw 1,2,3,4", " Addr F", " dw 255 ;shortcut key", " dw 0 ;vrsta okvira"}},
        {"BitmapButton picture 4",
         slot_image(bitmap, "TM", "255", "M"),
         {"TM:", " dw BitmapButton", head, " dw 10,20,300,40", " Addr M", " dw 255 ;shortcut key",
          " Addr M" + kRepeat, " Addr ArrowPlus_data"}},
        {"HorizontalScrollBar",
         slot_image(engine::make_scroll_bar(engine::HorizontalScrollBar, common, 0, 100, 10, 65535),
                    "TH", "255", "H"),
         {"TH:", " dw HorizontalScrollBar", head, " dw 10,20,300,40", " Addr H",
          " dw 255 ;shortcut key", " Addr H" + kRepeat, " dw 100 ;ukupan raspon",
          " dw 10 ;koji dio raspona se prikazuje", " dw 65535 ;pozicija u rasponu"}},
        {"VerticalScrollBar",
         slot_image(engine::make_scroll_bar(engine::VerticalScrollBar, common, 0, 5, 1, 0), "TV",
                    "255", "V"),
         {"TV:", " dw VerticalScrollBar", head, " dw 10,20,300,40", " Addr V",
          " dw 255 ;shortcut key", " Addr V" + kRepeat, " dw 5 ;ukupan raspon",
          " dw 1 ;koji dio raspona se prikazuje", " dw 0 ;pozicija u rasponu"}},
        {"ListBox",
         slot_image(engine::make_list_box(common, 0x1234, 2, 3, 25, 10), "TL", "255", "L"),
         {"TL:", " dw ListBox", head, " dw 10,20,300,40", " Addr L", " dw 255 ;shortcut key",
          " Addr  ;ovdje upisati listu", " dw 2 ;relativni red za prikaz",
          " dw 3 ;pozicija (na kojem je retku)", " dw 25 ;ukupan broj redova u listi",
          " dw 10 ;redova za ispis (visina liste)"}},
        {"names end at their first space",
         slot_image(engine::make_normal_button(common, 0, "a b"), "My Button", "27 x", "Do it"),
         {"My:", " dw NormalButton", head, " dw 10,20,300,40", " Addr Do", " dw 27 ;shortcut key",
          " Addr Do" + kRepeat, " db 'a b',0"}},
        {"a type beyond 11 as a NormalButton",
         slot_image(unknown, "TU", "255", "U"),
         {"TU:", " dw 12", head, " dw 10,20,300,40", " Addr U", " dw 255 ;shortcut key",
          " Addr U" + kRepeat, " db 'X',0"}},
        {"no named flag",
         slot_image(no_flags, "TN", "255", "N"),
         {"TN:", " dw ArrayBox", " dw 0", " dw 1,2,3,4", " Addr N", " dw 255 ;shortcut key",
          " dw 0 ;vrsta okvira"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected = c.lines;
        // Stands for the empty rest after the block's last line end. The block itself has no blank
        // line after it; the one seen in a whole file is added by export_source.
        expected.push_back("");
        EXPECT_EQ(lines_of(files::export_object_block(c.slot)), expected) << c.name;
    }
}

TEST_F(SourceExportTest, ListSectionNamesEachObjectUpToItsFirstSpace) {
    const engine::Common common{{10, 20, 30, 40}, 0x000D};
    const std::vector<files::SlotImage> objects = {
        slot_image(engine::make_array_box(common, 0), "First one", "255", "P"),
        slot_image(engine::make_array_box(common, 0), "Second", "255", "P"),
    };
    std::vector<std::string> lines =
        lines_of(files::export_source(objects, bytes_of("List name"), {1, 1, 2000, 0, 0}));
    EXPECT_EQ(lines[19], "List:");
    EXPECT_EQ(lines[21], " Addr First");
    EXPECT_EQ(lines[22], " Addr Second");
    EXPECT_EQ(lines[23], " dd 0");
    // With two objects the data banner is at index 25 and the first block at 27. An ArrayBox block
    // takes 7 lines, 27 to 33, and a blank follows at 34, which puts the second label at 35.
    EXPECT_EQ(lines[27], "First:");
    EXPECT_EQ(lines[35], "Second:");
}

// The dialog offers the Save dialog's header; a header typed in it stays there.
TEST_F(SourceExportTest, HeaderComesFromTheSaveDialogAndEditsDoNotFlowBack) {
    open_menu();
    file_dialog(kItemSave, "list.obl", "Saved");
    file_dialog(kItemExport, "first.asm");
    // The typed header applies to this one export. The third export, where nothing is typed, shows
    // that the dialog goes back to the saved name.
    file_dialog(kItemExport, "second.asm", "Typed");
    file_dialog(kItemExport, "third.asm");
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(lines_of(read_file("first.asm"))[19], "Saved:");
    EXPECT_EQ(lines_of(read_file("second.asm"))[19], "Typed:");
    EXPECT_EQ(lines_of(read_file("third.asm"))[19], "Saved:");
    // The stored name keeps its fixed width of 50 characters, 5 of text and 45 blanks, while the
    // exported label stops at the first blank.
    EXPECT_EQ(
        std::string(designer::current_header_name().begin(), designer::current_header_name().end()),
        "Saved" + std::string(45, ' '));
}

TEST_F(SourceExportTest, ExportingTwiceReplacesTheFile) {
    const engine::Common common{{10, 20, 30, 40}, 0x000D};
    // The reference is kept so that this object can be taken out between the two exports, which
    // makes the second text shorter than the first.
    engine::Ref first = place(engine::make_panel_box(common, 0, 5, "One"), "P1", "255", "P");
    place(engine::make_panel_box(common, 0, 5, "Two"), "P2", "255", "P");
    host().set_local_time({2, 2, 2002, 2, 2});
    open_menu();
    choose(kItemExport);
    enter();
    EXPECT_EQ(run(), -1);
    // Read now, because the second export writes to the same name.
    const size_t first_size = read_file("tmp.asm").size();

    lists::remove_object(first);
    open_menu();
    choose(kItemExport);
    enter();
    EXPECT_EQ(run(), -1);
    std::vector<uint8_t> second = read_file("tmp.asm");
    EXPECT_LT(second.size(), first_size);
    // Comparing the whole file proves that no tail of the longer first text is left behind. The
    // expected text is built from the list as it stands after the removal, with the clock value
    // set above, which still applies to the second run.
    EXPECT_EQ(second, files::export_source(files::edited_list_slots(), bytes_of("ObjectList1"),
                                           {2, 2, 2002, 2, 2}));
    // The folder must hold just the one file, so neither export may leave a backup or a temporary
    // file beside it.
    EXPECT_EQ(folder_files(), std::vector<std::string>{"tmp.asm"});
}

}  // namespace
