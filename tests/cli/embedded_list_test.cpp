// A list embedded in this build by zemokar_add_lists: the generated header holds the file's bytes,
// which the designer's check takes, and its constants are the names in the slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/object_list_file.h"
#include "lists/store.h"
#include "tests/support/folder_fixture.h"
#include "zemokar_lists/journey.h"

namespace {

namespace journey = zemokar_lists::journey;

// A name field up to its first space.
std::string name_in(const files::SlotImage& slot, int offset) {
    std::string name;
    for (int i = offset; i < offset + lists::kNameBytes && slot[size_t(i)] != ' '; ++i) {
        name.push_back(char(slot[size_t(i)]));
    }
    return name;
}

TEST(EmbeddedList, HoldsTheFileAndAConstantForEachName) {
    const std::vector<uint8_t> file = designer_testing::read_file(ZEMOKAR_JOURNEY_LIST);
    ASSERT_EQ(file.size(), 832u);
    ASSERT_EQ(journey::size, file.size());
    EXPECT_TRUE(std::equal(file.begin(), file.end(), journey::bytes));

    const std::optional<files::ListImage> image = files::check_file_image(
        std::span<const uint8_t>(journey::bytes, journey::size), lists::kSlotCount);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->slots.size(), 3u);
    const std::string_view objects[] = {journey::object::TNormalButton, journey::object::TPanelBox,
                                        journey::object::TEditBox};
    const std::string_view routines[] = {journey::routine::NormalButton_proc,
                                         journey::routine::PanelBox_proc,
                                         journey::routine::EditBox_proc};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(objects[i], name_in(image->slots[i], lists::kNameOffset));
        EXPECT_EQ(routines[i], name_in(image->slots[i], lists::kRoutineNameOffset));
    }
}

}  // namespace
