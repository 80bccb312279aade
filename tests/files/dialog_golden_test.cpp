// The four file dialogs as they open over the main menu, each compared with its golden.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/files/files_fixture.h"
#include "tests/support/test_support.h"

namespace {

using files_testing::kItemAdd;
using files_testing::kItemExport;
using files_testing::kItemLoad;
using files_testing::kItemSave;

class FileDialogGolden : public files_testing::FilesFixture {};

// A dialog's golden and the main menu item that opens it; the golden name is also the case name.
struct DialogCase {
    const char* golden;
    uint8_t item;
};
void PrintTo(const DialogCase& c, std::ostream* out) {
    *out << c.golden;
}

class FileDialogGoldenTest : public FileDialogGolden,
                             public ::testing::WithParamInterface<DialogCase> {};

TEST_P(FileDialogGoldenTest, EachDialogAsItOpens) {
    const DialogCase& c = GetParam();
    lists::redraw_work_area();
    open_menu();
    choose(c.item);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(testing_support::matches_golden(c.golden));
}

INSTANTIATE_TEST_SUITE_P(FileDialogs, FileDialogGoldenTest,
                         ::testing::Values(DialogCase{"file_dialog_load", kItemLoad},
                                           DialogCase{"file_dialog_add", kItemAdd},
                                           DialogCase{"file_dialog_save", kItemSave},
                                           DialogCase{"file_dialog_export", kItemExport}),
                         [](const ::testing::TestParamInfo<DialogCase>& info) {
                             return std::string(info.param.golden);
                         });

}  // namespace
