#pragma once

#include <string>
#include <string_view>

namespace ESQL {

/// Why a text does not convert; SQLCODE 0 when it does.
struct Refusal {
  long sqlcode = 0;
  const char* message = "";
};

/// A cast to NUMERIC, DATE or TIMESTAMP.
struct Conversion {
  enum Type { kNumeric, kDate, kTimestamp };

  Type type;
  size_t precision = 0;
  size_t scale = 0;

  /// Gives `canonical` the stored form of a text that is not empty.
  Refusal Apply(std::string_view text, std::string& canonical) const;
};

}  // namespace ESQL
