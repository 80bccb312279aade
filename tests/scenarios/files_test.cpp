// Files end to end through the main menu on the headless host: two objects saved, New, loaded
// back, exported and compared with the reference source in tests/files/data; an empty list
// saved and exported, giving the references the real-window test compares with.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "engine/builders.h"
#include "lists/store.h"
#include "tests/files/files_fixture.h"

namespace {

using files_testing::kItemExport;
using files_testing::kItemLoad;
using files_testing::kItemNew;
using files_testing::kItemSave;
using files_testing::read_file;

const std::string kDataDir = std::string(ZEMOKAR_GOLDEN_DIR) + "/../files/data";
constexpr platform::LocalTime kWhen = {24, 12, 2026, 3, 0};

// The file equals tests/files/data/<reference>; on a mismatch the actual file is written to the
// build folder for review.
::testing::AssertionResult matches_reference(const std::string& file,
                                             const std::string& reference) {
    std::vector<uint8_t> actual = read_file(file);
    std::vector<uint8_t> expected = read_file(kDataDir + "/" + reference);
    if (!expected.empty() && actual == expected) return ::testing::AssertionSuccess();
    std::filesystem::create_directories(ZEMOKAR_ACTUAL_DIR);
    const std::string kept = std::string(ZEMOKAR_ACTUAL_DIR) + "/" + reference;
    files_testing::write_file(kept, actual);
    return ::testing::AssertionFailure() << file << " differs from " << reference
                                         << " (or the reference is missing); actual: " << kept;
}

class FilesScenario : public files_testing::FilesFixture {
  protected:
    static constexpr uint8_t kC = 0x2E, kK = 0x25, kDown = 0x50;
    // Create through the menu: the type dialog's list moved down by `rows` and confirmed, then
    // X, Y, W and H typed into the properties dialog's number fields (reached with Tab from the
    // type button, which has the focus) and O&k.
    void create(int rows, int x, int y, int w, int h) {
        open_menu();
        choose(kC);
        for (int i = 0; i < rows; ++i) host().tap(kDown, true);
        enter();
        for (int value : {x, y, w, h}) {
            tab();
            set_field(std::to_string(value));
        }
        choose(kK);
    }
};

TEST_F(FilesScenario, SaveNewLoadExportTwoObjects) {
    // A NormalButton and an EditBox (three rows down the type list), with the names, routines and
    // shortcut texts the type dialog gives.
    lists::redraw_work_area();
    create(0, 100, 100, 70, 16);
    create(3, 200, 150, 140, 11);
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 2);
    const std::vector<uint8_t> slots_before(lists::slot_bytes(0).begin(),
                                            lists::slot_bytes(1).end());
    host().set_local_time(kWhen);

    open_menu();
    choose(kItemSave);
    enter();
    choose(kItemNew);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(lists::object_count(), 0);
    EXPECT_EQ(read_file("lista1.obl").size(), 52u + 2 * 260);

    open_menu();
    choose(kItemLoad);
    enter();
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 2);
    EXPECT_EQ(lists::object_at(0), lists::slot_record(0));
    EXPECT_EQ(lists::object_at(1), lists::slot_record(1));
    EXPECT_EQ(std::vector<uint8_t>(lists::slot_bytes(0).begin(), lists::slot_bytes(1).end()),
              slots_before);
    EXPECT_EQ(platform::frame().get(100, 108), designer_testing::kDark);  // drawn again

    open_menu();
    choose(kItemExport);
    enter();
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(matches_reference("tmp.asm", "two_objects.asm"));
    EXPECT_EQ(host().error_sounds(), 0);
    EXPECT_EQ(folder_files(), (std::vector<std::string>{"lista1.obl", "tmp.asm"}));
}

TEST_F(FilesScenario, SaveAndExportAnEmptyList) {
    lists::redraw_work_area();
    host().set_local_time(kWhen);
    open_menu();
    choose(kItemSave);
    enter();
    choose(kItemExport);
    enter();
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(matches_reference("lista1.obl", "empty_list.obl"));
    EXPECT_TRUE(matches_reference("tmp.asm", "empty_list.asm"));
    EXPECT_EQ(host().error_sounds(), 0);
}

}  // namespace
