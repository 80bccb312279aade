// The export's date and time from SOURCE_DATE_EPOCH, the reproducible-builds convention: whole
// seconds since 1970-01-01 00:00 UTC, read as UTC whatever the local time zone.
#pragma once

#include <optional>
#include <string_view>

#include "platform/host.h"

namespace cli {

// The latest second accepted: 9999-12-31 23:59:59 UTC (the export writes a four-digit year).
constexpr long long kLatestEpochSecond = 253402300799LL;

// The UTC date and time of the value; none unless it is 1 to 12 decimal digits of at most
// kLatestEpochSecond (no sign, no spaces).
std::optional<platform::LocalTime> utc_time_of_epoch(std::string_view value);

}  // namespace cli
