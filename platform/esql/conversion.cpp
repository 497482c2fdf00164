/*
 * Turns a text into the one stored form of an amount, a date or a timestamp, or tells why it has
 * none. Apply asks ApplyUsual first, which answers true once it has decided, be it with a text or
 * with a refusal, and false when the text has none of its shapes. Only then does ApplyInGeneral
 * parse the text, by ParseTime or Decimal. A refused amount can still leave its digits in
 * `canonical`, so the refusal has to be looked at first. IsCanonical only inspects a text.
 */
#include "esql/conversion.h"

#include <kavro/platform/esql.h>

#include <algorithm>

#include "esql/calendar.h"
#include "esql/decimal.h"

namespace ESQL {
namespace {

constexpr size_t kLongestAmount = 21;  // what its field holds
constexpr Refusal kNotADate{kConversionFailed, "a date is not in the calendar"};
constexpr Refusal kNotANumber{kConversionFailed, "an amount is not a number"};
constexpr Refusal kTooLarge{kOutOfRange, "an amount is too large"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// The number that `count` digits from `text` make, or -1 when one is no digit.
int DigitsAt(std::string_view text, size_t at, size_t count) {
  // Nothing here checks the length, so callers do that first. The -1 is below every valid year,
  // month and day, so IsInCalendar refuses it without a test of its own.
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (!IsDigit(text[i])) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool IsInCalendar(int year, int month, int day) {
  if (year <= 0 || month < 1 || month > 12 || day < 1) return false;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 has a 29 February, 1900 has none.
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return day <= kDays[month - 1] + (month == 2 && leap);
}

}  // namespace

Refusal Conversion::Apply(std::string_view text, std::string& canonical) const {
  Refusal refusal;
  return ApplyUsual(text, canonical, refusal) ? refusal : ApplyInGeneral(text, canonical);
}

bool Conversion::IsCanonical(std::string_view text) const {
  if (type == kDate) {
    return text.size() == 10 && text[4] == '/' && text[7] == '/' &&
           IsInCalendar(DigitsAt(text, 0, 4), DigitsAt(text, 5, 2), DigitsAt(text, 8, 2));
  }
  // A timestamp leaves here with false and so takes the way through Apply.
  if (type != kNumeric || text.empty() || text.size() > kLongestAmount) return false;
  const bool negative = text[0] == '-';
  // Without a point, find answers npos and substr cuts the length to what is there, so `whole` is
  // all that follows the sign.
  const std::string_view whole = text.substr(negative, text.find('.') - negative);
  if (whole.empty() || (whole[0] == '0' && whole.size() > 1)) return false;
  const bool has_point = whole.size() + negative < text.size();
  // The start is capped at the end of the text, because substr throws when it starts beyond it, as
  // it would for "12".
  const std::string_view decimals = text.substr(std::min(text.size(), whole.size() + negative + 1));
  if (has_point != (scale > 0) || decimals.size() != scale) return false;
  const auto all_digits = [](std::string_view digits) { return std::ranges::all_of(digits, IsDigit); };
  if (!all_digits(whole) || !all_digits(decimals)) return false;
  // As many digits as the precision allows, and no negative zero.
  const size_t whole_digits = whole == "0" ? 0 : whole.size();
  // Zeros in front of the first digit that counts are not part of the precision: with scale 2,
  // "12.50" has 4 digits, "0.05" has 1 and "0.00" has none.
  const size_t first = decimals.find_first_not_of('0');
  const size_t digits = whole_digits > 0 ? whole_digits + scale : first == std::string_view::npos ? 0 : scale - first;
  return digits <= precision && (!negative || digits > 0);
}

/// A date 'yyyy/mm/dd' or 'yyyy-mm-dd', a timestamp 'yyyymmddhhnnss.sss', and an amount of an optional sign, digits and
/// an optional point with no more digits than a long holds once scaled.
bool Conversion::ApplyUsual(std::string_view text, std::string& canonical, Refusal& refusal) const {
  if (type != kNumeric) {
    // Both separators must be the same, so "2024-02/01" is left to the general way.
    const bool is_date = text.size() == 10 && (text[4] == '/' || text[4] == '-') && text[7] == text[4];
    if (!is_date && (text.size() != 18 || text[14] != '.')) return false;
    const int year = DigitsAt(text, 0, 4);
    const int month = DigitsAt(text, is_date ? 5 : 4, 2);
    const int day = DigitsAt(text, is_date ? 8 : 6, 2);
    // A letter in a digit's place is not refused here, only passed on. A date of the right shape
    // that does not exist, such as 2024/02/30, is refused at once.
    if (year < 0 || month < 0 || day < 0) return false;
    if (!is_date) {
      const int hours = DigitsAt(text, 8, 2), minutes = DigitsAt(text, 10, 2), seconds = DigitsAt(text, 12, 2);
      if (hours < 0 || minutes < 0 || seconds < 0 || DigitsAt(text, 15, 3) < 0) return false;
      if (hours > 23 || minutes > 59 || seconds > 59) {
        refusal = kNotADate;
        return true;
      }
    }
    if (!IsInCalendar(year, month, day)) {
      refusal = kNotADate;
      return true;
    }
    if (type == kTimestamp) {
      // A date without a time needs one written after it, which FormatTimestamp does in the
      // general way.
      if (is_date) return false;
      canonical.assign(text);
      return true;
    }
    // For a DATE the time of day is dropped once it has been checked: "20240229101500.000" becomes
    // "2024/02/29".
    const size_t month_at = is_date ? 5 : 4, day_at = is_date ? 8 : 6;
    const char date[] = {text[0], text[1],      text[2],         text[3], '/', text[month_at], text[month_at + 1],
                         '/',     text[day_at], text[day_at + 1]};
    canonical.assign(date, sizeof date);
    return true;
  }

  constexpr size_t kMostDigits = 18;  // 10^18 and a carry fit a long
  if (scale > kMostDigits) return false;
  size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative || (!text.empty() && text[0] == '+')) at = 1;
  long scaled = 0;
  size_t whole_digits = 0, decimals = 0;
  bool has_point = false, round_up = false, any_digit = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && !has_point) {
      has_point = true;
      continue;
    }
    if (!IsDigit(c)) return false;
    any_digit = true;
    if (!has_point) {
      // Leading zeros do not count towards the limit, so "007" has one whole digit.
      if (scaled == 0 && c == '0') continue;  // a leading zero
      // The scale is counted in from the start, since the loops below fill `scaled` up to that
      // many decimals anyway.
      if (++whole_digits + scale > kMostDigits) return false;
      scaled = scaled * 10 + (c - '0');
    } else if (decimals < scale) {
      ++decimals;
      scaled = scaled * 10 + (c - '0');
    } else if (decimals++ == scale) {
      // Only the first digit beyond the scale decides, and the count moves on so that later ones
      // are ignored. With scale 2, "1.005" gives 100 and a round up, hence 101 and "1.01". The
      // sign is kept apart, so halves go away from zero.
      round_up = c >= '5';
    }
  }
  // An empty text, a lone sign or a lone point ends here, and the general way refuses it.
  if (!any_digit) return false;
  for (; decimals < scale; ++decimals) scaled *= 10;
  if (round_up) ++scaled;

  // The digits of `scaled`, with the point `scale` places from the right and at least one digit before it.
  char digits[kMostDigits + 2];
  size_t count = 0;
  for (long rest = scaled; rest > 0; rest /= 10) digits[count++] = static_cast<char>('0' + rest % 10);
  // Taken before the zeros are filled in, which are there only for show: 5 with scale 2 has
  // precision 1 and is written "0.05".
  const size_t precision = count;
  while (count < scale + 1) digits[count++] = '0';
  char written[kMostDigits + 4];
  size_t size = 0;
  // What rounds to zero loses its sign: "-0.001" with scale 2 becomes "0.00".
  if (negative && scaled != 0) written[size++] = '-';
  for (size_t place = count; place-- > 0;) {
    written[size++] = digits[place];
    if (place == scale && scale > 0) written[size++] = '.';
  }
  canonical.assign(written, size);
  if (canonical.size() > kLongestAmount && canonical.ends_with('0')) canonical.pop_back();
  // The check comes after rounding, which can add a digit: "9.995" as NUMERIC(3, 2) becomes 10.00,
  // has 4 digits and is refused.
  if (precision > this->precision || canonical.size() > kLongestAmount) refusal = kTooLarge;
  return true;
}

Refusal Conversion::ApplyInGeneral(std::string_view text, std::string& canonical) const {
  if (type != kNumeric) {
    const std::optional<Time> time = ParseTime(text);
    if (!time) return kNotADate;
    canonical = type == kDate ? FormatDate(*time) : FormatTimestamp(*time);
    return {};
  }

  const std::optional<Decimal> number = Decimal::Parse(text);
  if (!number) return kNotANumber;
  const Decimal rounded = number->Rounded(scale);
  canonical = rounded.ToString();
  // An amount such as "-123456789012345678.90" has 22 characters, one too many for the field, and
  // fits without its last zero.
  if (canonical.size() > kLongestAmount && canonical.ends_with('0')) canonical.pop_back();
  if (rounded.Precision() > precision || canonical.size() > kLongestAmount) {
    return kTooLarge;
  }
  return {};
}

}  // namespace ESQL
