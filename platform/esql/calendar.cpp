#include "esql/calendar.h"

#include <algorithm>

namespace ESQL {
namespace {

using namespace std::chrono;

/// Takes a text apart from the left. After a mismatch it is no longer Complete.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest_(text) {}

  int Number(size_t min_digits, size_t max_digits) {
    int value = 0;
    size_t count = 0;
    for (; count < max_digits && !rest_.empty() && rest_[0] >= '0' && rest_[0] <= '9'; ++count) {
      value = value * 10 + (rest_[0] - '0');
      rest_.remove_prefix(1);
    }
    matches_ = matches_ && count >= min_digits;
    return value;
  }

  bool Skip(char c) {
    if (!rest_.starts_with(c)) return false;
    rest_.remove_prefix(1);
    return true;
  }

  void Expect(char c) { matches_ = Skip(c) && matches_; }
  bool Complete() const { return matches_ && rest_.empty(); }

 private:
  std::string_view rest_;
  bool matches_ = true;
};

/// `width` digits of `value` at `at`, and where they end.
char* PutDigits(char* at, long value, size_t width) {
  for (char* digit = at + width; digit != at; value /= 10) *--digit = static_cast<char>('0' + value % 10);
  return at + width;
}

char* PutDate(char* at, Time time, std::string_view separator) {
  const year_month_day date{floor<days>(time)};
  at = PutDigits(at, int{date.year()}, 4);
  at = std::ranges::copy(separator, at).out;
  at = PutDigits(at, unsigned{date.month()}, 2);
  at = std::ranges::copy(separator, at).out;
  return PutDigits(at, unsigned{date.day()}, 2);
}

}  // namespace

Time WallClock() { return floor<milliseconds>(system_clock::now()); }

std::optional<Time> ParseTime(std::string_view text) {
  Scanner in(text);
  const int y = in.Number(4, 4);
  const bool separated = in.Skip('/') || in.Skip('-');
  const auto part = [&](char separator) {
    if (separated && separator) in.Expect(separator);
    return in.Number(separated ? 1 : 2, 2);
  };
  const int m = part('\0');
  const int d = part(separated ? text[std::min<size_t>(4, text.size() - 1)] : '\0');
  int h = 0, n = 0, s = 0, ms = 0;
  if (!separated || in.Skip(' ')) {
    h = part('\0');
    n = part(':');
    s = part(':');
    if (in.Skip('.')) ms = in.Number(3, 3);
  }
  const year_month_day date = year{y} / m / d;
  if (!in.Complete() || y == 0 || !date.ok() || h > 23 || n > 59 || s > 59) return std::nullopt;
  return sys_days{date} + hours{h} + minutes{n} + seconds{s} + milliseconds{ms};
}

std::string FormatDate(Time time) {
  char text[10];
  return {text, PutDate(text, time, "/")};
}

TimestampText TimestampDigits(Time time) {
  const hh_mm_ss clock{time - floor<days>(time)};
  TimestampText text;
  char* at = PutDate(text.data(), time, "");
  at = PutDigits(at, clock.hours().count(), 2);
  at = PutDigits(at, clock.minutes().count(), 2);
  at = PutDigits(at, clock.seconds().count(), 2);
  *at++ = '.';
  PutDigits(at, clock.subseconds().count(), 3);
  return text;
}

std::string FormatTimestamp(Time time) {
  const TimestampText text = TimestampDigits(time);
  return {text.data(), text.size()};
}

}  // namespace ESQL
