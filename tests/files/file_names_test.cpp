// Names that are not plain writable files through the file layer and the designer's Save,
// Export, Load and Add: each case's outcome, the folder exactly as before a refusal (kinds,
// modes, owners, bytes) or with only the file the name leads to rewritten, and never a
// temporary file left; and the temporary names that fit any name the folder takes.
#include "tests/files/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/builders.h"
#include "files/atomic_write.h"
#include "files/object_list_file.h"
#include "files/source_export.h"
#include "lists/store.h"
#include "tests/files/files_fixture.h"
#include "tests/support/test_support.h"

namespace {

using file_names::NameCase;
using file_names::Snapshot;
using files_testing::bytes_of;

constexpr platform::LocalTime kWhen = {25, 12, 2026, 17, 30};
constexpr uint16_t kStatus = engine::CrniOkvir | engine::Aktivan | engine::Postoji;

// The old list: two buttons under the header "Old".
std::vector<uint8_t> old_list() {
    std::vector<files::SlotImage> slots;
    for (int i = 0; i < 2; ++i) {
        slots.push_back(files_testing::slot_image(
            engine::make_normal_button(
                {{10, uint16_t(10 + 20 * i), 60, uint16_t(26 + 20 * i)}, kStatus}, 0, "Old"),
            "Old", "255", ""));
    }
    std::string header = "Old";
    header.resize(files::kHeaderBytes, ' ');
    return files::build_file_image(bytes_of(header), {}, slots);
}

enum class Step { FileLayerWrite, Save, Export, FileLayerRead, Load, Add };
struct StepName {
    Step step;
    const char* name;
};
constexpr StepName kWrites[] = {
    {Step::FileLayerWrite, "file layer write"}, {Step::Save, "Save"}, {Step::Export, "Export"}};
constexpr StepName kReads[] = {
    {Step::FileLayerRead, "file layer read"}, {Step::Load, "Load"}, {Step::Add, "Add"}};

class FileNamesTest : public files_testing::FilesFixture,
                      public testing::WithParamInterface<NameCase> {
  protected:
    // Makes the case afresh in an empty folder, with one object in the edited list.
    file_names::Made start() {
        SetUp();
        host().set_local_time(kWhen);
        place(engine::make_normal_button({{100, 100, 170, 116}, kStatus}, 0, "New"), "TNew", "255",
              "New_proc");
        return GetParam().make(old_list());
    }
    // The designer's file names hold at most 62 characters.
    static bool designer_takes(const std::string& name) { return name.size() <= 62; }

    // Runs one step on the name (as the unprivileged user where the case asks for it); true when
    // it succeeded: the file layer's result, or no error sound from the designer.
    bool run_step(Step step, const std::string& name, const std::vector<uint8_t>& bytes) {
        const auto body = [&]() -> int {
            switch (step) {
                case Step::FileLayerWrite:
                    return files::write_file_replacing(name, bytes) ? 0 : 1;
                case Step::FileLayerRead: {
                    const auto read = files::read_whole_file(name);
                    return read && *read == old_list() ? 0 : 1;
                }
                case Step::Save:
                case Step::Export:
                case Step::Load:
                case Step::Add: {
                    constexpr uint8_t kItem[] = {
                        0, files_testing::kItemSave, files_testing::kItemExport,
                        0, files_testing::kItemLoad, files_testing::kItemAdd};
                    const bool replaces = (step == Step::Save || step == Step::Export) &&
                                          std::filesystem::is_regular_file(name);
                    open_menu();
                    file_dialog(kItem[int(step)], name);
                    if (replaces) enter();  // Yes to "Replace name?"
                    if (run() != -1) return 2;
                    return host().error_sounds();
                }
            }
            return 3;
        };
        if (!GetParam().as_nobody) return body() == 0;
        std::string why;
        const std::optional<int> result = file_names::run_as_nobody(body, why);
        if (!result) {
            skipped_ = why;
            return false;
        }
        return *result == 0;
    }
    std::string skipped_;
};

TEST_P(FileNamesTest, WritingReplacesOnlyARegularWritableFileAndLeavesNoTemporaryFile) {
    const NameCase& c = GetParam();
    for (const StepName& write : kWrites) {
        SCOPED_TRACE(write.name);
        const file_names::Made made = start();
        if (!made.skip.empty()) GTEST_SKIP() << made.skip;
        if (write.step != Step::FileLayerWrite && !designer_takes(made.name)) continue;
        const Snapshot before = file_names::snapshot();
        const std::vector<uint8_t> bytes = bytes_of("new bytes\r\n");
        const bool done = run_step(write.step, made.name, bytes);
        if (!skipped_.empty()) GTEST_SKIP() << skipped_;
        EXPECT_EQ(done, c.writes);
        // What the step wrote: the given bytes, the edited list's file or its export.
        std::vector<uint8_t> expected = bytes;
        if (write.step == Step::Save)
            expected = files::edited_list_file_image(designer::current_header_name());
        if (write.step == Step::Export) {
            expected = files::export_source(files::edited_list_slots(),
                                            designer::current_header_name(), kWhen);
        }
        const Snapshot after = file_names::snapshot();
        const Snapshot wanted =
            c.writes ? file_names::after_write(before, made.written, expected) : before;
        EXPECT_TRUE(after == wanted) << "before:\n"
                                     << file_names::describe(before) << "after:\n"
                                     << file_names::describe(after);
    }
}

TEST_P(FileNamesTest, ReadingTakesOnlyARegularFileWithoutBlocking) {
    const NameCase& c = GetParam();
    for (const StepName& read : kReads) {
        SCOPED_TRACE(read.name);
        file_names::Made made = start();
        if (made.skip == "no character device can be made here") made = {"/dev/null", "", ""};
        if (!made.skip.empty()) GTEST_SKIP() << made.skip;
        if (read.step != Step::FileLayerRead && !designer_takes(made.name)) continue;
        const Snapshot before = file_names::snapshot();
        const bool done = run_step(read.step, made.name, {});
        if (!skipped_.empty()) GTEST_SKIP() << skipped_;
        EXPECT_EQ(done, c.reads);
        if (!c.as_nobody && read.step != Step::FileLayerRead) {
            // The edited list: the file's two objects after a Load, three after an Add, and
            // the one object as it was after a refusal.
            const int expected = !c.reads ? 1 : read.step == Step::Load ? 2 : 3;
            EXPECT_EQ(lists::object_count(), expected);
        }
        EXPECT_TRUE(file_names::snapshot() == before);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, FileNamesTest, testing::ValuesIn(file_names::kNameCases),
                         [](const testing::TestParamInfo<NameCase>& info) {
                             return std::string(info.param.label);
                         });

struct TemporaryNameCase {
    const char* name;
    std::string target;
    int attempt;
    size_t name_max;
    std::string expected;
};

void PrintTo(const TemporaryNameCase& c, std::ostream* os) {
    *os << c.name;
}

class TemporaryNameTest : public testing::TestWithParam<TemporaryNameCase> {};

TEST_P(TemporaryNameTest, FitsTheLongestNameTheFolderTakes) {
    const TemporaryNameCase& c = GetParam();
    const std::string name = files::temporary_name(c.target, c.attempt, c.name_max);
    EXPECT_EQ(name, c.expected);
    const size_t slash = name.rfind('/');
    EXPECT_LE(name.size() - (slash == std::string::npos ? 0 : slash + 1), c.name_max);
}

const std::string k243(243, 'a'), k244(244, 'a'), k255(255, 'a');
// clang-format off
const TemporaryNameCase kTemporaryNames[] = {
    {"Short",                    "list.obl",             0, 255, "list.obl.zemokar.tmp"},
    {"LaterAttempt",             "list.obl",             12, 255, "list.obl.12.zemokar.tmp"},
    {"InAFolder",                "dir/sub/list.obl",     1, 255, "dir/sub/list.obl.1.zemokar.tmp"},
    {"JustFits",                 k243,                   0, 255, k243 + ".zemokar.tmp"},
    {"OneTooLong",               k244,                   0, 255, k243 + ".zemokar.tmp"},
    {"LongestName",              "d/" + k255,            0, 255, "d/" + k243 + ".zemokar.tmp"},
    {"LongestNameLaterAttempt",  k255,                   7, 255, std::string(241, 'a') + ".7.zemokar.tmp"},
    {"SmallFolderLimit",         "abcdefghij",           0, 16,  "abcd.zemokar.tmp"},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Names, TemporaryNameTest, testing::ValuesIn(kTemporaryNames),
                         testing_support::case_name<TemporaryNameCase>);

}  // namespace
