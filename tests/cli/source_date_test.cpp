// SOURCE_DATE_EPOCH read as a UTC date and time, and the values it refuses.
#include "cli/source_date.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"

namespace {

// One row of the table: the text handed to the reader and what must come back. In a row with valid
// false, when stays {} and is not compared.
struct EpochCase {
    const char* name;
    const char* value;
    bool valid;
    platform::LocalTime when;
};

// GoogleTest finds this overload through the argument's type and shows the row's name in failure
// messages instead of its raw bytes.
void PrintTo(const EpochCase& c, std::ostream* os) {
    *os << c.name;
}

class SourceDateTest : public testing::TestWithParam<EpochCase> {};

TEST_P(SourceDateTest, ReadsWholeSecondsAsUtc) {
    const EpochCase& c = GetParam();
    const std::optional<platform::LocalTime> when = cli::utc_time_of_epoch(c.value);
    // ASSERT, not EXPECT: a mismatch leaves the test here, so the lines below do not dereference
    // an empty optional.
    ASSERT_EQ(when.has_value(), c.valid);
    if (!c.valid) return;
    EXPECT_EQ(when->day, c.when.day);
    EXPECT_EQ(when->month, c.when.month);
    EXPECT_EQ(when->year, c.when.year);
    EXPECT_EQ(when->hour, c.when.hour);
    // Seconds are dropped, not rounded: 951825599 is 11:59:59 on 29 February 2000 and must give
    // minute 59 of hour 11.
    EXPECT_EQ(when->minute, c.when.minute);
}

// clang-format off
const EpochCase kCases[] = {
    {"Zero",           "0",            true,  {1, 1, 1970, 0, 0}},
    {"MorningOf1997",  "857725500",    true,  {7, 3, 1997, 9, 5}},
    {"LeapDay",        "951825599",    true,  {29, 2, 2000, 11, 59}},
    {"LastSecond",     "253402300799", true,  {31, 12, 9999, 23, 59}},
    {"LeadingZeros",   "0000000060",   true,  {1, 1, 1970, 0, 1}},
    {"Empty",          "",             false, {}},
    {"Negative",       "-1",           false, {}},
    {"Plus",           "+60",          false, {}},
    {"Letters",        "12a",          false, {}},
    {"Space",          " 60",          false, {}},
    {"Fraction",       "60.5",         false, {}},
    {"AfterYear9999",  "253402300800", false, {}},
    {"ThirteenDigits", "1000000000000", false, {}},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Cases, SourceDateTest, testing::ValuesIn(kCases),
                         testing_support::case_name<EpochCase>);

}  // namespace
