// The whole-file replacement's temporary files and targets: a leftover of a killed writer is
// removed by the next replacement of that file while anything else of a temporary name stays as
// it was, with unnamed and with named temporary files; a relative symbolic link is read from its
// own folder whatever the working folder; a file whose mode lets no one write is refused.
#include "files/atomic_write.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/files/file_names.h"
#include "tests/files/files_fixture.h"
#include "tests/support/test_support.h"

namespace {

using files_testing::bytes_of;
using files_testing::read_file;
using files_testing::write_file;

constexpr const char* kTarget = "list.obl";
constexpr const char* kFirstTemporary = "list.obl.zemokar.tmp";

// What lies at the first temporary name before the replacement. A leftover is a file this user
// made and nobody holds; the others are not the writer's to remove.
enum class InTheWay { Leftover, HeldByAWriter, HardLinked, OtherUsers, Symlink, Folder };

struct LeftoverCase {
    const char* name;
    InTheWay in_the_way;
    bool removed;  // the replacement removes it
};

void PrintTo(const LeftoverCase& c, std::ostream* os) {
    *os << c.name;
}

class LeftoverTest : public files_testing::FilesFixture,
                     public testing::WithParamInterface<std::tuple<LeftoverCase, bool>> {
  protected:
    void TearDown() override {
        if (held_ >= 0) ::close(held_);
        FilesFixture::TearDown();
    }
    int held_ = -1;  // the handle of a writer that still has the temporary file open
};

TEST_P(LeftoverTest, OnlyALeftoverOfAKilledWriterIsRemoved) {
    const auto& [c, unnamed] = GetParam();
    host().set_unnamed_files(unnamed);
    write_file(kTarget, bytes_of("old"));
    const std::vector<uint8_t> stale = bytes_of("half written");
    switch (c.in_the_way) {
        case InTheWay::Leftover:
            write_file(kFirstTemporary, stale);
            break;
        case InTheWay::HeldByAWriter:
            write_file(kFirstTemporary, stale);
            held_ = ::open(kFirstTemporary, O_RDONLY);
            ASSERT_EQ(::flock(held_, LOCK_EX), 0);
            break;
        case InTheWay::HardLinked:
            write_file(kFirstTemporary, stale);
            std::filesystem::create_hard_link(kFirstTemporary, "other.name");
            break;
        case InTheWay::OtherUsers:
            if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
            write_file(kFirstTemporary, stale);
            ASSERT_EQ(::chown(kFirstTemporary, file_names::kNobody, file_names::kNobody), 0);
            break;
        case InTheWay::Symlink:
            write_file("elsewhere", stale);
            std::filesystem::create_symlink("elsewhere", kFirstTemporary);
            break;
        case InTheWay::Folder:
            std::filesystem::create_directory(kFirstTemporary);
            break;
    }
    const file_names::Snapshot before = file_names::snapshot();

    ASSERT_TRUE(files::write_file_replacing(kTarget, bytes_of("new bytes")));
    file_names::Snapshot wanted = file_names::after_write(before, kTarget, bytes_of("new bytes"));
    if (c.removed) wanted.erase(kFirstTemporary);
    const file_names::Snapshot after = file_names::snapshot();
    // The new file is a new inode with the old one's attributes: the snapshot compares those.
    EXPECT_TRUE(after == wanted) << "before:\n"
                                 << file_names::describe(before) << "after:\n"
                                 << file_names::describe(after);
}

// clang-format off
const LeftoverCase kLeftoverCases[] = {
    {"Leftover",       InTheWay::Leftover,      true},
    {"HeldByAWriter",  InTheWay::HeldByAWriter, false},
    {"HardLinked",     InTheWay::HardLinked,    false},
    {"OtherUsers",     InTheWay::OtherUsers,    false},
    {"Symlink",        InTheWay::Symlink,       false},
    {"Folder",         InTheWay::Folder,        false},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Cases, LeftoverTest,
                         testing::Combine(testing::ValuesIn(kLeftoverCases), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<LeftoverCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Unnamed" : "Named");
                         });

class AtomicWriteTest : public files_testing::FilesFixture {};

// A relative link names a file beside the link: written through "sub/link.obl" from the work
// folder, the link leads to sub/real.obl, never to the work folder's own real.obl.
TEST_F(AtomicWriteTest, ARelativeLinkIsReadFromItsOwnFolder) {
    std::filesystem::create_directory("sub");
    write_file("sub/real.obl", bytes_of("old in sub"));
    write_file("real.obl", bytes_of("the work folder's own"));
    std::filesystem::create_symlink("real.obl", "sub/link.obl");

    ASSERT_TRUE(files::write_file_replacing("sub/link.obl", bytes_of("new")));
    EXPECT_EQ(read_file("sub/real.obl"), bytes_of("new"));
    EXPECT_EQ(read_file("real.obl"), bytes_of("the work folder's own"));
    EXPECT_TRUE(std::filesystem::is_symlink("sub/link.obl"));
    EXPECT_EQ(std::filesystem::read_symlink("sub/link.obl"), "real.obl");
}

// However the process may write (root may write any file), a file whose mode lets no one
// write it stays as it was.
TEST_F(AtomicWriteTest, AFileNoOneMayWriteIsRefusedForEveryUser) {
    write_file(kTarget, bytes_of("old"));
    ASSERT_EQ(::chmod(kTarget, 0444), 0);
    const file_names::Snapshot before = file_names::snapshot();
    EXPECT_FALSE(files::write_file_replacing(kTarget, bytes_of("new")));
    EXPECT_TRUE(file_names::snapshot() == before);
}

}  // namespace
