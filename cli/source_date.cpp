// SOURCE_DATE_EPOCH to a UTC date and time.
#include "cli/source_date.h"

#include <ctime>

namespace cli {

std::optional<platform::LocalTime> utc_time_of_epoch(std::string_view value) {
    // Twelve digits are as many as kLatestEpochSecond has, and they keep the sum below far from
    // overflowing. Leading zeros count towards the twelve.
    if (value.empty() || value.size() > 12) return std::nullopt;
    long long seconds = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        seconds = seconds * 10 + (c - '0');
    }
    if (seconds > kLatestEpochSecond) return std::nullopt;
    const std::time_t when = std::time_t(seconds);
    std::tm parts{};
    if (!gmtime_r(&when, &parts)) return std::nullopt;
    // gmtime_r counts months from 0 and years from 1900; 86400 gives day 2, month 1, year 1970,
    // 00:00.
    return platform::LocalTime{parts.tm_mday, parts.tm_mon + 1, parts.tm_year + 1900, parts.tm_hour,
                               parts.tm_min};
}

}  // namespace cli
