// The four file dialogs as they open over the main menu, each compared with its golden.
#include <gtest/gtest.h>

#include "tests/files/files_fixture.h"
#include "tests/support/test_support.h"

namespace {

using files_testing::kItemAdd;
using files_testing::kItemExport;
using files_testing::kItemLoad;
using files_testing::kItemSave;

class FileDialogGolden : public files_testing::FilesFixture {};

TEST_F(FileDialogGolden, EachDialogAsItOpens) {
    struct Case {
        const char* golden;
        uint8_t item;
    };
    const Case cases[] = {
        {"file_dialog_load", kItemLoad},
        {"file_dialog_add", kItemAdd},
        {"file_dialog_save", kItemSave},
        {"file_dialog_export", kItemExport},
    };
    for (const Case& c : cases) {
        SetUp();
        designer::redraw_work_area();
        open_menu();
        choose(c.item);
        EXPECT_EQ(run(), -1) << c.golden;
        EXPECT_TRUE(testing_support::matches_golden(c.golden));
        TearDown();
    }
    SetUp();
}

}  // namespace
