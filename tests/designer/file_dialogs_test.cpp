// Load, Add and Save through the main menu on the headless host: what the files hold, what the
// edited list and the Save dialog's fields become, the file-name rules, and that every failure
// sounds once and leaves the edited list and the old file as they were.
#include "designer/file_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/builders.h"
#include "engine/pictures.h"
#include "files/object_list_file.h"
#include "lists/builtin_lists.h"
#include "lists/store.h"
#include "tests/files/files_fixture.h"
#include "tests/support/test_support.h"

namespace {

using engine::Ref;
using files_testing::bytes_of;
using files_testing::kItemAdd;
using files_testing::kItemExport;
using files_testing::kItemLoad;
using files_testing::kItemSave;
using files_testing::read_file;
using files_testing::write_file;

constexpr uint16_t kStatus = engine::CrniOkvir | engine::Aktivan | engine::Postoji;

std::string padded(std::string_view text, size_t width) {
    std::string s(text);
    s.resize(width, ' ');
    return s;
}

std::string field_text(std::span<const uint8_t> field) {
    return std::string(field.begin(), field.end());
}

// A file of the given objects, as Save writes it, for the tests that need one on disk.
std::vector<uint8_t> file_of(std::string_view header, int objects) {
    std::vector<files::SlotImage> slots;
    std::vector<uint32_t> refs;
    for (int i = 0; i < objects; ++i) {
        std::vector<uint8_t> record = engine::make_normal_button(
            {{10, uint16_t(10 + 20 * i), 60, uint16_t(26 + 20 * i)}, kStatus}, 0, "B");
        slots.push_back(files_testing::slot_image(record, "", "", ""));
        refs.push_back(lists::slot_record(i));
    }
    return files::build_file_image(bytes_of(padded(header, 50)), refs, slots);
}

using testing_support::case_name;

class FileDialogsTest : public files_testing::FilesFixture {
  protected:
    Ref place_button(engine::Box box, std::string_view name) {
        return place(engine::make_normal_button({box, kStatus}, 0, name), name, "255",
                     std::string(name) + "_proc");
    }
    std::string name_at(int index) {
        std::span<const uint8_t> name = lists::object_name(lists::object_at(index));
        std::string s(name.begin(), name.end());
        return s.substr(0, s.find(' '));
    }
};

TEST_F(FileDialogsTest, EmptyListSavesAsHeaderAndZeroCountAndLoadsBack) {
    open_menu();
    file_dialog(kItemSave, "empty.obl", "Screen");
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(read_file("empty.obl"), bytes_of(padded("Screen", 50) + std::string(2, '\0')));
    EXPECT_EQ(folder_files(), std::vector<std::string>{"empty.obl"});  // no temporary file left

    // Loading it into a non-empty list with another header empties the list and sets the header.
    SetUp();
    write_file("empty.obl", bytes_of(padded("Screen", 50) + std::string(2, '\0')));
    place_button({10, 10, 60, 26}, "Old");
    open_menu();
    file_dialog(kItemLoad, "empty.obl");
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(lists::object_count(), 0);
    EXPECT_EQ(field_text(designer::current_header_name()), padded("Screen", 50));
    EXPECT_EQ(host().error_sounds(), 0);
}

// A deleted object re-created takes the freed slot: the file holds the images in slot order and
// the references in list order, and Load gives the list order back.
TEST_F(FileDialogsTest, ListComesBackInListOrder) {
    place_button({10, 10, 60, 26}, "A");
    Ref b = place_button({10, 30, 60, 46}, "B");
    place_button({10, 50, 60, 66}, "C");
    lists::remove_object(b);
    Ref d = place_button({10, 70, 60, 86}, "D");  // takes B's slot 1, last in the list
    ASSERT_EQ(lists::slot_of(d), 1);
    open_menu();
    file_dialog(kItemSave, "three.obl");
    EXPECT_EQ(run(), -1);

    std::vector<uint8_t> file = read_file("three.obl");
    ASSERT_EQ(file.size(), 52u + 3 * 260);
    EXPECT_EQ(file[50] | (file[51] << 8), 3);
    // The reference table in list order: slots 0, 2, 1 of the slot store's segment.
    const uint32_t expected_refs[] = {0x11000064, 0x11000264, 0x11000164};
    for (size_t i = 0; i < 3; ++i) {
        uint32_t ref = file[52 + 4 * i] | (file[53 + 4 * i] << 8) | (file[54 + 4 * i] << 16) |
                       (uint32_t(file[55 + 4 * i]) << 24);
        EXPECT_EQ(ref, expected_refs[i]) << i;
    }
    // The slot images in slot order: A, D, C.
    EXPECT_EQ(file[64 + 1], 'A');
    EXPECT_EQ(file[64 + 256 + 1], 'D');
    EXPECT_EQ(file[64 + 512 + 1], 'C');
    EXPECT_TRUE(
        std::equal(file.begin() + 64, file.begin() + 64 + 256, lists::slot_bytes(0).begin()));

    SetUp();
    write_file("three.obl", file);
    open_menu();
    file_dialog(kItemLoad, "three.obl");
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 3);
    EXPECT_EQ(name_at(0), "A");
    EXPECT_EQ(name_at(1), "C");
    EXPECT_EQ(name_at(2), "D");
    EXPECT_EQ(box_of(lists::object_at(2)).y1, 70);
}

TEST_F(FileDialogsTest, LoadingTwiceLeavesTheFilesObjectsOnce) {
    write_file("two.obl", file_of("Two", 2));
    place_button({300, 10, 360, 26}, "Old");
    open_menu();
    file_dialog(kItemLoad, "two.obl");
    open_menu();
    file_dialog(kItemLoad, "two.obl");
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(lists::object_count(), 2);
    EXPECT_EQ(app::menu_result(), app::kMenuLoaded);
    EXPECT_EQ(host().error_sounds(), 0);
}

TEST_F(FileDialogsTest, AddingAFileToItselfDoublesEveryObjectOnTheSameSpot) {
    place_button({10, 10, 60, 26}, "A");
    place_button({100, 50, 180, 66}, "B");
    open_menu();
    file_dialog(kItemSave, "self.obl", "Mine");
    file_dialog(kItemAdd, "self.obl");
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 4);
    for (int i = 0; i < 2; ++i) {
        std::span<const uint8_t> original = lists::slot_bytes(*lists::slot_of(lists::object_at(i)));
        std::span<const uint8_t> copy = lists::slot_bytes(*lists::slot_of(lists::object_at(i + 2)));
        EXPECT_TRUE(std::equal(original.begin(), original.end(), copy.begin())) << i;
    }
    // Add closes the menu with its result unchanged and keeps the current header.
    EXPECT_EQ(app::menu_result(), app::kMenuNone);
    EXPECT_EQ(field_text(designer::current_header_name()), padded("Mine", 50));
    EXPECT_EQ(host().error_sounds(), 0);
}

TEST_F(FileDialogsTest, LoadOffersTheLoadedNameAndHeaderForSaving) {
    write_file("in.obl", file_of("Loaded", 1));
    open_menu();
    file_dialog(kItemLoad, "in.obl");
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(field_text(designer::current_file_name()), padded("in.obl", 63));
    EXPECT_EQ(field_text(designer::current_header_name()), padded("Loaded", 50));
    // Saving with what the dialog offers writes the same file again.
    open_menu();
    choose(kItemSave);
    enter();
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(read_file("in.obl"), file_of("Loaded", 1));
}

struct FileNameCase {
    const char* name;
    std::string typed;
    std::string written;
};
void PrintTo(const FileNameCase& c, std::ostream* out) {
    *out << c.name;
}
const std::string kLongName = std::string(58, 'n') + ".obl1";  // 63 characters
const FileNameCase kFileNameCases[] = {
    {"SpaceEndsTheName", "first.obl rest", "first.obl"},
    {"SixtyThreeCharacters", kLongName, kLongName.substr(0, 62)},
};

class FileNameTest : public FileDialogsTest, public ::testing::WithParamInterface<FileNameCase> {};

TEST_P(FileNameTest, FileNameEndsAtTheFirstSpaceAndHoldsAtMost62Characters) {
    const FileNameCase& c = GetParam();
    open_menu();
    file_dialog(kItemSave, c.typed);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(folder_files(), std::vector<std::string>{c.written});
}

INSTANTIATE_TEST_SUITE_P(FileDialogs, FileNameTest, ::testing::ValuesIn(kFileNameCases),
                         case_name<FileNameCase>);

TEST_F(FileDialogsTest, NameCutShortShowsAsTypedAtTheNextOpening) {
    open_menu();
    file_dialog(kItemSave, "a.obl tail");
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(field_text(designer::current_file_name()).substr(0, 10),
              std::string("a.obl\0tail", 10));
    // Open the Save dialog again and cancel it with its button.
    open_menu();
    choose(kItemSave);
    host().move(335, 278).press().wait(30).release().wait(50);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(field_text(designer::current_file_name()).substr(0, 10), "a.obl tail");
    EXPECT_EQ(folder_files(), std::vector<std::string>{"a.obl"});
}

// The files the failure cases put on disk first, made in the test once the fixture is set up.
std::vector<uint8_t> one_object_file() {
    return file_of("One", 1);
}
std::vector<uint8_t> one_byte_short_file() {
    std::vector<uint8_t> one = one_object_file();
    return std::vector<uint8_t>(one.begin(), one.end() - 1);
}
std::vector<uint8_t> one_byte_too_many_file() {
    std::vector<uint8_t> long_file = one_object_file();
    long_file.push_back(0);
    return long_file;
}
// As long as 200 objects need, so only the count is wrong.
std::vector<uint8_t> count_200_file() {
    std::vector<uint8_t> count_200 = file_of("Many", 0);
    count_200[50] = 200;
    count_200.resize(52 + 260 * 200, 0);
    return count_200;
}
std::vector<uint8_t> header_only_file() {
    return bytes_of(std::string(50, 'h'));
}
std::vector<uint8_t> fits_empty_store_file() {
    return file_of("Full", 117);
}

using Host = platform::headless::HeadlessHost;

struct FailureCase {
    const char* name;
    uint8_t item;
    std::string file;                    // the name typed
    std::vector<uint8_t> (*contents)();  // written to the file first; nullptr: no file
    void (*fault)(Host&);
};
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}
void no_fault(Host&) {}
const FailureCase kFailureCases[] = {
    {"LoadNoSuchFile", kItemLoad, "missing.obl", nullptr, no_fault},
    {"LoadOneByteShort", kItemLoad, "short.obl", one_byte_short_file, no_fault},
    {"LoadOneByteTooMany", kItemLoad, "long.obl", one_byte_too_many_file, no_fault},
    {"LoadCountOf200", kItemLoad, "many.obl", count_200_file, no_fault},
    {"LoadHeaderOnly", kItemLoad, "header.obl", header_only_file, no_fault},
    {"AddMoreObjectsThanFreeSlots", kItemAdd, "full.obl", fits_empty_store_file, no_fault},
    {"AddCountOf200", kItemAdd, "many.obl", count_200_file, no_fault},
    {"SaveIntoNoFolder", kItemSave, "nowhere/list.obl", nullptr, no_fault},
    {"SaveCreateFails", kItemSave, "old.obl", one_object_file,
     [](Host& h) { h.fail_file_creates(true); }},
    {"SaveWriteFails", kItemSave, "old.obl", one_object_file,
     [](Host& h) { h.fail_file_writes(true); }},
    {"SaveCloseFails", kItemSave, "old.obl", one_object_file,
     [](Host& h) { h.fail_file_closes(true); }},
    {"SaveRenameFails", kItemSave, "old.obl", one_object_file,
     [](Host& h) { h.fail_file_renames(true); }},
    {"ExportCreateFails", kItemExport, "old.asm", one_object_file,
     [](Host& h) { h.fail_file_creates(true); }},
    {"ExportWriteFails", kItemExport, "old.asm", one_object_file,
     [](Host& h) { h.fail_file_writes(true); }},
    {"ExportCloseFails", kItemExport, "old.asm", one_object_file,
     [](Host& h) { h.fail_file_closes(true); }},
    {"ExportRenameFails", kItemExport, "old.asm", one_object_file,
     [](Host& h) { h.fail_file_renames(true); }},
};

class FailureTest : public FileDialogsTest, public ::testing::WithParamInterface<FailureCase> {};

// Each failure: one error sound, the edited list as it was, the file on disk as it was, no
// temporary file left.
TEST_P(FailureTest, FailuresSoundAndChangeNothing) {
    const FailureCase& c = GetParam();
    const std::vector<uint8_t> contents =
        c.contents != nullptr ? c.contents() : std::vector<uint8_t>{};
    if (!contents.empty()) write_file(c.file, contents);
    const std::vector<std::string> files_before = folder_files();
    Ref a = place_button({10, 10, 60, 26}, "A");
    place_button({10, 30, 60, 46}, "B");
    const std::vector<uint8_t> slot_before(lists::slot_bytes(0).begin(),
                                           lists::slot_bytes(0).end());
    c.fault(host());
    open_menu();
    file_dialog(c.item, c.file);
    // A user answers Yes to "Replace old.obl?" (or "old.asm").
    if (!contents.empty() && (c.item == kItemSave || c.item == kItemExport)) enter();
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(host().error_sounds(), 1);
    EXPECT_EQ(lists::object_count(), 2);
    EXPECT_EQ(lists::object_at(0), a);
    EXPECT_TRUE(std::equal(slot_before.begin(), slot_before.end(), lists::slot_bytes(0).begin()));
    EXPECT_EQ(folder_files(), files_before);
    if (!contents.empty()) {
        EXPECT_EQ(read_file(c.file), contents);
    }
    EXPECT_EQ(field_text(designer::current_header_name()), padded("ObjectList1", 50));
}

INSTANTIATE_TEST_SUITE_P(FileDialogs, FailureTest, ::testing::ValuesIn(kFailureCases),
                         case_name<FailureCase>);

TEST_F(FileDialogsTest, FailedLoadStillOffersItsNameForSaving) {
    open_menu();
    file_dialog(kItemLoad, "missing.obl");
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(host().error_sounds(), 1);
    EXPECT_EQ(app::menu_result(), app::kMenuLoaded);
    // The copy is taken before the name is formed, so it has no end byte.
    EXPECT_EQ(field_text(designer::current_file_name()), padded("missing.obl", 63));
}

// The records the fix-up cases store, each with a reference the file cannot be trusted with, and
// the references the fix-up puts there; made in the test once the fixture is set up.
constexpr Ref kGarbage = 0xDEADBEEF;
std::vector<uint8_t> bitmap_record() {
    std::vector<uint8_t> bitmap =
        engine::make_bitmap_button({{10, 10, 40, 40}, kStatus}, 0, kGarbage);
    bitmap.resize(52, 0);
    bitmap[50] = 6;
    return bitmap;
}
std::vector<uint8_t> sprite_record() {
    return engine::make_sprite_button({{10, 10, 40, 40}, kStatus}, 0, kGarbage);
}
std::vector<uint8_t> list_record() {
    return engine::make_list_box({{10, 10, 100, 100}, kStatus}, kGarbage, 0, 0, 25, 5);
}

struct FixUpCase {
    const char* name;
    std::vector<uint8_t> (*record)();
    size_t field;  // the reference field the fix-up sets
    Ref (*expected)();
};
void PrintTo(const FixUpCase& c, std::ostream* out) {
    *out << c.name;
}
const FixUpCase kFixUpCases[] = {
    {"BitmapButtonWithPictureIndex6", bitmap_record, engine::field::picture,
     [] { return engine::named_picture(6); }},
    {"SpriteButton", sprite_record, engine::field::picture,
     [] { return engine::named_picture(0); }},
    {"ListBox", list_record, engine::field::list, lists::sample_list},
};

class FixUpTest : public FileDialogsTest, public ::testing::WithParamInterface<FixUpCase> {};

// A slot image taken in is marked in use and its picture and list references are set again,
// whatever the file held.
TEST_P(FixUpTest, LoadFixUpAndInUseBytes) {
    const FixUpCase& c = GetParam();
    const std::vector<uint8_t> record = c.record();
    files::SlotImage slot{};
    slot.fill(' ');
    slot[0] = 0;  // stored as free
    std::fill(slot.begin() + 100, slot.end(), 0);
    std::copy(record.begin(), record.end(), slot.begin() + 100);
    write_file("fix.obl", files::build_file_image(bytes_of("H"), {}, std::vector{slot}));
    open_menu();
    file_dialog(kItemLoad, "fix.obl");
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 1);
    EXPECT_EQ(lists::slot_bytes(0)[0], 1);
    EXPECT_EQ(engine::Record(lists::object_at(0)).u32(c.field), c.expected());
    EXPECT_EQ(lists::find_free_slot(), 1);
}

INSTANTIATE_TEST_SUITE_P(FileDialogs, FixUpTest, ::testing::ValuesIn(kFixUpCases),
                         case_name<FixUpCase>);

// The loaded BitmapButton shows the small downward triangle: it draws exactly as a button made
// with that picture.
TEST_F(FileDialogsTest, LoadedBitmapButtonShowsItsPicture) {
    const engine::Box box = {20, 20, 60, 50};
    std::vector<uint8_t> loaded = engine::make_bitmap_button({box, kStatus}, 0, 0xDEADBEEF);
    loaded.resize(52, 0);
    loaded[50] = 6;
    files::SlotImage slot{};
    std::copy(loaded.begin(), loaded.end(), slot.begin() + 100);
    write_file("pic.obl", files::build_file_image(bytes_of("H"), {}, std::vector{slot}));
    open_menu();
    file_dialog(kItemLoad, "pic.obl");
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 1);
    std::vector<uint8_t> shown;
    for (int y = box.y1; y <= box.y2; ++y)
        for (int x = box.x1; x <= box.x2; ++x) shown.push_back(platform::frame().get(x, y));

    engine::Arena arena(engine::kSegmentTest, 64);
    Ref expected =
        arena.add(engine::make_bitmap_button({box, kStatus}, 0, engine::named_picture(6)));
    platform::clear_screen(designer_testing::kWorkArea);
    engine::draw_object(expected);
    std::vector<uint8_t> drawn;
    for (int y = box.y1; y <= box.y2; ++y)
        for (int x = box.x1; x <= box.x2; ++x) drawn.push_back(platform::frame().get(x, y));
    EXPECT_EQ(shown, drawn);
    // The picture is there at all: the inside is not plain face colour.
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), uint8_t(11)), ptrdiff_t(drawn.size()));
}

}  // namespace

namespace {
// A file of the user's that happens to be named NAME.tmp is never opened, truncated or replaced:
// the save's temporary files have a name of their own and leave it alone.
TEST_F(FileDialogsTest, SaveLeavesAnExistingFileOfTheTemporaryNameAlone) {
    const std::vector<uint8_t> unrelated = bytes_of("not ours");
    write_file("keep.obl.tmp", unrelated);
    place_button({10, 10, 60, 26}, "One");
    open_menu();
    file_dialog(kItemSave, "keep.obl", "Screen");
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(host().error_sounds(), 0);
    EXPECT_EQ(read_file("keep.obl.tmp"), unrelated);
    EXPECT_EQ(read_file("keep.obl").size(), 52u + 260u);
    std::vector<std::string> names = folder_files();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"keep.obl", "keep.obl.tmp"}));
}
}  // namespace
