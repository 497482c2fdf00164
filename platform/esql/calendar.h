#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace ESQL {

using Time = std::chrono::sys_time<std::chrono::milliseconds>;

Time WallClock();

/// Reads 'yyyymmddhhnnss.sss', or a date with / or - and an optional ' hh:nn:ss.sss'. It must be in the calendar.
std::optional<Time> ParseTime(std::string_view text);
/// 'yyyy/mm/dd'
std::string FormatDate(Time time);
/// 'yyyymmddhhnnss.sss'
std::string FormatTimestamp(Time time);
/// The same without its NUL, made with no allocation.
using TimestampText = std::array<char, 18>;
TimestampText TimestampDigits(Time time);

}  // namespace ESQL
