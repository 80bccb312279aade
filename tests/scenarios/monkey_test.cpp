// The seeded monkey through the whole program: a fixed seed for 20,000 random events, after each
// of which the store keeps its invariants and the program is still running (a normal exit
// through the main menu counts as a restart); and the store check itself on broken stores.
#include "tests/support/monkey.h"

#include <gtest/gtest.h>

#include <iostream>

#include "engine/builders.h"
#include "tests/support/designer_fixture.h"

namespace {

TEST(Monkey, TwentyThousandEventsKeepTheStoreAndTheProgram) {
    const monkey::Result result = monkey::run(20261224, 20000);
    EXPECT_EQ(result.finding.what, "") << "at event " << result.finding.event;
    EXPECT_EQ(result.events, 20000u);
    // The run reached the object and file dialogs.
    EXPECT_GT(result.most_objects, 1);
    EXPECT_GT(result.files_left, 0u);
    std::cout << "monkey: " << result.events << " events, " << result.restarts << " restarts, "
              << result.most_objects << " objects at most, " << result.files_left
              << " files written\n";
}

class MonkeyStoreCheck : public designer_testing::DesignerFixture {};

// Each way a store can break is named by the check.
TEST_F(MonkeyStoreCheck, NamesEachBrokenInvariant) {
    const engine::Ref a = add_panel({10, 10, 50, 30});
    add_panel({60, 10, 100, 30});
    EXPECT_EQ(monkey::check_store(true), "");

    lists::slot_bytes(1)[0] = 0;  // listed, but its slot is free
    EXPECT_EQ(monkey::check_store(false), "entry 1 is in free slot 1");
    lists::slot_bytes(1)[0] = 1;

    lists::slot_bytes(5)[0] = 1;  // used, never listed
    EXPECT_EQ(monkey::check_store(false), "slot 5 is listed 0 times, in-use byte 1");
    lists::slot_bytes(5)[0] = 0;

    engine::Record(a).set_u16(engine::field::x2, 640);
    EXPECT_EQ(monkey::check_store(false), "");
    EXPECT_EQ(monkey::check_store(true), "entry 0 box 10,10,640,30 leaves the screen");
}

}  // namespace
