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

  /// Gives `canonical` the stored form of a text that is not empty. The usual texts take a short way that builds no
  /// string but `canonical`, which keeps its room from one call to the next.
  Refusal Apply(std::string_view text, std::string& canonical) const;
  /// Whether the text is in its stored form already, so that Apply would give it back as it is and refuse nothing:
  /// an amount with its scale's decimals, or a date 'yyyy/mm/dd'. False says nothing.
  bool IsCanonical(std::string_view text) const;
  /// The same by the general way alone, which the short one must agree with.
  Refusal ApplyInGeneral(std::string_view text, std::string& canonical) const;

 private:
  /// False where the text is not one of the usual ones.
  bool ApplyUsual(std::string_view text, std::string& canonical, Refusal& refusal) const;
};

}  // namespace ESQL
