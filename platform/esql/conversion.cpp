#include "esql/conversion.h"

#include <kavro/platform/esql.h>

#include "esql/calendar.h"
#include "esql/decimal.h"

namespace ESQL {

Refusal Conversion::Apply(std::string_view text, std::string& canonical) const {
  if (type != kNumeric) {
    const std::optional<Time> time = ParseTime(text);
    if (!time) return {kConversionFailed, "a date is not in the calendar"};
    canonical = type == kDate ? FormatDate(*time) : FormatTimestamp(*time);
    return {};
  }

  constexpr size_t kLongestAmount = 21;  // what its field holds
  const std::optional<Decimal> number = Decimal::Parse(text);
  if (!number) return {kConversionFailed, "an amount is not a number"};
  const Decimal rounded = number->Rounded(scale);
  canonical = rounded.ToString();
  if (canonical.size() > kLongestAmount && canonical.ends_with('0')) canonical.pop_back();
  if (rounded.Precision() > precision || canonical.size() > kLongestAmount) {
    return {kOutOfRange, "an amount is too large"};
  }
  return {};
}

}  // namespace ESQL
