// The recovery file on the headless host: its bytes and every way a damaged one is refused,
// the file kept while the list is unsaved and removed by Save and a clean exit, and the offer at
// the next start (Enter recovers, Esc discards, newest first, a damaged file renamed aside, a
// running designer's file left alone).
#include "designer/recovery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/app.h"
#include "designer/file_dialogs.h"
#include "designer/undo.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "lists/store.h"
#include "platform/state_files.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/work_folder.h"

namespace {

using designer_testing::read_file;
using designer_testing::slot_image;
using designer_testing::write_file;
namespace fs = std::filesystem;

// Set-1 make codes.
constexpr uint8_t kEsc = 0x01, kEnter = 0x1C, kAlt = 0x38, kC = 0x2E, kK = 0x25, kX = 0x2D,
                  kD = 0x20, kS = 0x1F, kHome = 0x47, kEnd = 0x4F, kShift = 0x2A;

// An object-list file of one button with the caption, under the header.
std::vector<uint8_t> list_file(const std::string& caption, const std::string& header) {
    const files::SlotImage slot =
        slot_image(engine::make_normal_button(
                       {{100, 100, 200, 130}, engine::Aktivan | engine::Postoji, 0}, 0, caption),
                   "b", "", "");
    const uint32_t reference = 0x11000064;
    return files::build_file_image({reinterpret_cast<const uint8_t*>(header.data()), header.size()},
                                   {&reference, 1}, {&slot, 1});
}

// Gives the part of a padded field before its first space or zero byte, or the whole field when it
// has neither. The length 2 is needed: without it the string would end at the zero, and only the
// space would count as an end.
std::string field_text(std::span<const uint8_t> field) {
    std::string text(field.begin(), field.end());
    return text.substr(0, text.find_first_of(std::string(" \0", 2)));
}

// Returns the whole caption, with nothing trimmed, so a test compares every byte of it.
std::string caption_of(engine::Ref ref) {
    std::span<const uint8_t> text = engine::Record(ref).caption();
    return {text.begin(), text.end()};
}

// --- The file's bytes -------------------------------------------------------------------------

TEST(RecoveryImage, AWholeFileGivesItsListNameAndTime) {
    // The list is a real file image, because reading the recovery image back also parses the list
    // inside it.
    const std::vector<uint8_t> list = list_file("Start", "Screen");
    std::string problem;
    const std::optional<designer::Recovered> r = designer::read_recovery_image(
        designer::recovery_image("2026-12-31 17:20", "mine.obl", list), problem);
    ASSERT_TRUE(r) << problem;
    EXPECT_EQ(r->time, "2026-12-31 17:20");
    EXPECT_EQ(r->name, "mine.obl");
    ASSERT_EQ(r->list.slots.size(), 1u);
    // The first six bytes are compared, the length of "Screen"; what follows them in the header is
    // not checked.
    EXPECT_EQ(std::string(r->list.header.begin(), r->list.header.begin() + 6), "Screen");
}

// One way to spoil a good image. The lambdas capture nothing, so they convert to the plain
// function pointer held here.
struct Damage {
    const char* name;
    void (*damage)(std::vector<uint8_t>& bytes);
    const char* reason;  // a part of the problem's words
};
// Makes a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.name;
}
// The cases split by which check must catch them: the first line, the head, the length, or the
// check over the contents. A changed byte that keeps the length can be noticed by the last one
// alone, and flipping a bit with ^= 1 changes the byte whatever its value was.
const Damage kDamages[] = {
    {"CutShort", [](std::vector<uint8_t>& b) { b.pop_back(); }, "is cut short"},
    {"CutInTheHead", [](std::vector<uint8_t>& b) { b.resize(30); }, "damaged head"},
    {"Empty", [](std::vector<uint8_t>& b) { b.clear(); }, "is no recovery file"},
    {"OneByteMore", [](std::vector<uint8_t>& b) { b.push_back(0); }, "1 bytes more"},
    {"AListByteChanged", [](std::vector<uint8_t>& b) { b[b.size() - 10] ^= 1; },
     "does not match its check"},
    {"TheNameChanged",
     [](std::vector<uint8_t>& b) {
         const std::string text(b.begin(), b.end());
         // Turns "mine" into "mane". The name keeps its length, so the head still reads well and
         // the refusal has to come from the check, which therefore covers the name too.
         b[text.find("mine") + 1] = 'a';
     },
     "does not match its check"},
    {"OtherFirstLine", [](std::vector<uint8_t>& b) { b[0] = 'X'; }, "is no recovery file"},
    {"SizeNoNumber",
     [](std::vector<uint8_t>& b) {
         const std::string text(b.begin(), b.end());
         // "size " is five characters long, so this overwrites the first digit of the number.
         b[text.find("size ") + 5] = 'x';
     },
     "damaged head"},
};

class RecoveryDamage : public ::testing::TestWithParam<Damage> {};

// Each case spoils a freshly built image, then wants both an empty result and the right reason;
// without the reason, a case refused for some other fault would pass unnoticed.
TEST_P(RecoveryDamage, IsRefusedWithItsReasonAndNothingOfIt) {
    std::vector<uint8_t> bytes =
        designer::recovery_image("2026-12-31 17:20", "mine.obl", list_file("Start", "Screen"));
    GetParam().damage(bytes);
    std::string problem;
    EXPECT_FALSE(designer::read_recovery_image(bytes, problem));
    EXPECT_NE(problem.find(GetParam().reason), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(Recovery, RecoveryDamage, ::testing::ValuesIn(kDamages),
                         testing_support::case_name<Damage>);

// The image is built around these three bytes, so its size and check agree with them. The refusal
// must come from reading the list itself.
TEST(RecoveryImage, AWholeFileOfNoListIsRefused) {
    const std::vector<uint8_t> not_a_list = {1, 2, 3};
    std::string problem;
    EXPECT_FALSE(
        designer::read_recovery_image(designer::recovery_image("t", "n", not_a_list), problem));
    EXPECT_NE(problem.find("holds no object list: it is 3 bytes long"), std::string::npos)
        << problem;
}

// --- The running designer ---------------------------------------------------------------------

std::vector<std::string>& reported() {
    // The program gets report as a plain function, which can carry no state, so its lines gather
    // in this static. It outlives each test, and SetUp has to empty it.
    static std::vector<std::string> lines;
    return lines;
}
void report(std::string_view line) {
    reported().emplace_back(line);
}

// Runs the whole program against a scripted host. Calls on host() queue keys and waits, run()
// plays them, and the tests then look at the global state and the files left behind.
class RecoveryTest : public testing_support::HostTest {
  protected:
    void SetUp() override {
        HostTest::SetUp();
        designer::reset_file_dialogs();
        designer::clear_history();
        reported().clear();
        // The process id in the folder's name keeps test processes running at the same time apart.
        folder_.enter("zemokar-recovery-" + std::to_string(::getpid()));
        state_ = platform::state_folder();
        ASSERT_FALSE(state_.empty());
        // Day, month, year, hour, minute: a file written during the run carries the time
        // "2026-12-31 17:20".
        host().set_local_time({31, 12, 2026, 17, 20});
    }
    void TearDown() override {
        // Recovery ends while the work folder is still entered, before the folder and the host are
        // taken down.
        designer::end_recovery();
        folder_.leave();
        HostTest::TearDown();
    }
    // The whole program until its script ends: -1, or the exit status.
    int run() {
        // The host ends a run by throwing: HostTerminated when the program exits, EndOfScript when
        // the input is used up. A script that runs out is thus no clean exit, and the recovery
        // file and lock can still be examined.
        try {
            app::run_program({"", &report});
        } catch (const platform::headless::HostTerminated& t) {
            return t.status;
        } catch (const platform::headless::EndOfScript&) {
            return -1;
        }
        // Reached only if the program returns without either exception, which no test expects.
        return -2;
    }
    void pass_splash() { host().tap(kEnter).wait(50); }
    void alt(uint8_t key) { host().key_down(kAlt).tap(key).key_up(kAlt).wait(50); }
    // Goes through the main menu to put one object into the list, which makes it unsaved. It
    // expects to start in the main loop, where Esc opens that menu.
    void create() {
        host().tap(kEsc).wait(50);
        alt(kC);
        host().tap(kEnter).wait(50);
        alt(kK);
    }
    // A recovery file left by a designer that is gone (no process has this id).
    std::string left_file(const std::string& pid, const std::vector<uint8_t>& bytes) {
        const std::string path = state_ + "/" + pid + ".recovery";
        write_file(path, bytes);
        return path;
    }
    // While a menu or dialog is open, the current list is not the edited one, so equality also
    // shows that no offer is waiting for an answer.
    bool in_main_loop() const { return engine::state().current_list == lists::edited_list(); }

    std::string state_;

  private:
    testing_support::WorkFolder folder_;
};

TEST_F(RecoveryTest, AChangeIsKeptWithinTwoSecondsAsAWholeList) {
    pass_splash();
    create();
    // The wait belongs to the script: the run stops when the script does, so the time for the
    // write must pass before that.
    host().wait(2000);
    EXPECT_EQ(run(), -1);
    const std::string path = designer::recovery_file_name();
    // The designer runs inside the test process, so the file bears this process's id.
    EXPECT_EQ(path, state_ + "/" + std::to_string(::getpid()) + ".recovery");
    std::string problem;
    const std::optional<designer::Recovered> r =
        designer::read_recovery_image(read_file(path), problem);
    ASSERT_TRUE(r) << problem;
    EXPECT_EQ(r->time, "2026-12-31 17:20");
    EXPECT_EQ(r->name, "");
    EXPECT_EQ(r->list.slots.size(), 1u);
    EXPECT_TRUE(fs::exists(state_ + "/" + std::to_string(::getpid()) + ".lock"));
}

TEST_F(RecoveryTest, ADialogOpenedRightAfterTheChangeDoesNotHoldTheWriteBack) {
    pass_splash();
    create();
    host().tap(kEsc).wait(2000);  // the main menu, open for two seconds
    EXPECT_EQ(run(), -1);
    // The menu is still open at the end, so the file cannot be owed to a return to the main loop.
    EXPECT_NE(engine::state().current_list, lists::edited_list());
    std::string problem;
    const std::optional<designer::Recovered> r =
        designer::read_recovery_image(read_file(designer::recovery_file_name()), problem);
    ASSERT_TRUE(r) << problem;
    EXPECT_EQ(r->list.slots.size(), 1u);
}

TEST_F(RecoveryTest, SaveAndACleanExitRemoveIt) {
    pass_splash();
    create();
    host().wait(2000);
    host().tap(kEsc).wait(50);
    alt(kS);
    host().tap(kEnter).wait(50);  // saved as lista1.obl
    // Two more seconds pass after the save, enough for the file to come back if the list still
    // counted as unsaved.
    host().tap(kEsc).wait(2000);
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(fs::exists("lista1.obl"));
    EXPECT_FALSE(fs::exists(designer::recovery_file_name()));
    // The run above ended with its script, not with an exit, so recovery is closed by hand before
    // SetUp starts a second round.
    designer::end_recovery();

    // Unsaved, Exit and Discard: the file and the lock go.
    SetUp();
    pass_splash();
    create();
    host().wait(2000);
    host().tap(kEsc).wait(50);
    alt(kX);
    alt(kD);
    EXPECT_EQ(run(), 0);
    // An empty folder covers the recovery file and the lock at once.
    EXPECT_TRUE(platform::folder_names(state_).empty());
}

TEST_F(RecoveryTest, EnterRecoversTheListUnsavedUnderItsName) {
    const std::string left = left_file(
        "999999991",
        designer::recovery_image("2026-12-30 08:15", "mine.obl", list_file("Mine", "MyHeader")));
    pass_splash();
    host().tap(kEnter).wait(50);  // Recover
    // Gives this designer time to write a file of its own, which is looked for below.
    host().wait(2000);
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 1);
    EXPECT_EQ(caption_of(lists::object_at(0)), "Mine");
    EXPECT_EQ(host().window_title(), "ZEMOKAR - mine.obl *");
    EXPECT_EQ(field_text(designer::current_file_name()), "mine.obl");
    EXPECT_EQ(field_text(designer::current_header_name()), "MyHeader");
    EXPECT_TRUE(in_main_loop());
    EXPECT_FALSE(fs::exists(left));
    EXPECT_FALSE(fs::exists(state_ + "/999999991.lock"));
    // Still unsaved: this designer keeps it now.
    EXPECT_TRUE(fs::exists(designer::recovery_file_name()));
    EXPECT_TRUE(reported().empty());
}

TEST_F(RecoveryTest, EscDiscardsAndTheNewestIsOfferedFirst) {
    const std::string older =
        left_file("999999992",
                  designer::recovery_image("2026-12-30 08:15", "old.obl", list_file("Old", "H")));
    const std::string newer =
        left_file("999999993",
                  designer::recovery_image("2026-12-31 09:00", "new.obl", list_file("New", "H")));
    pass_splash();
    host().tap(kEsc).wait(50);    // the newer one discarded
    host().tap(kEnter).wait(50);  // the older one recovered
    EXPECT_EQ(run(), -1);
    ASSERT_EQ(lists::object_count(), 1);
    // Had the older file been offered first, Esc would have discarded it and Enter would have
    // brought back "New".
    EXPECT_EQ(caption_of(lists::object_at(0)), "Old");
    EXPECT_FALSE(fs::exists(newer));
    EXPECT_FALSE(fs::exists(older));
}

TEST_F(RecoveryTest, ADamagedFileIsRefusedAndKeptAside) {
    std::vector<uint8_t> bytes =
        designer::recovery_image("2026-12-30 08:15", "mine.obl", list_file("Mine", "H"));
    // The cut falls in the list at the end of the file: of its 312 bytes 212 remain, the two
    // numbers the report must give.
    bytes.resize(bytes.size() - 100);
    const std::string left = left_file("999999994", bytes);
    pass_splash();
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(in_main_loop()) << "nothing was offered";
    EXPECT_EQ(lists::object_count(), 0);
    EXPECT_FALSE(fs::exists(left));
    // The file set aside must hold the same bytes as before, still cut short and not repaired.
    EXPECT_EQ(read_file(left + ".damaged"), bytes);
    ASSERT_EQ(reported().size(), 1u);
    EXPECT_EQ(reported()[0], left + ": not recovered: it is cut short: its list needs 312 bytes, " +
                                 "212 are there; kept as " + left + ".damaged");
}

TEST_F(RecoveryTest, ARunningDesignersFileIsLeftAlone) {
    const std::string left =
        left_file("999999995",
                  designer::recovery_image("2026-12-30 08:15", "its.obl", list_file("Its", "H")));
    // The test holds the lock itself, from before the program starts until the checks are done.
    // The other left files have no lock held on them, and that is the difference tested here.
    const int lock = platform::take_lock(state_ + "/999999995.lock");  // it still runs
    // Without the lock the file would look abandoned, and the rest of the test would prove
    // nothing.
    ASSERT_GE(lock, 0);
    pass_splash();
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(in_main_loop()) << "nothing was offered";
    EXPECT_EQ(lists::object_count(), 0);
    EXPECT_TRUE(fs::exists(left));
    platform::release_lock(lock);
}

}  // namespace
