#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ESQL {

/// An exact decimal number of any size.
class Decimal {
 public:
  /// Reads an optional sign, digits and an optional point, with blanks around them.
  static std::optional<Decimal> Parse(std::string_view text);

  /// With exactly `scale` decimals, rounded half away from zero.
  Decimal Rounded(size_t scale) const;
  Decimal Abs() const;
  int Sign() const { return digits_.empty() ? 0 : (negative_ ? -1 : 1); }
  /// The number of digits, decimals included, from the first that is not zero.
  size_t Precision() const { return digits_.size(); }
  std::string ToString() const;

  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);

 private:
  int Digit(size_t place) const { return place < digits_.size() ? digits_[place] : 0; }
  void DropLeadingZeros();

  bool negative_ = false;
  std::string digits_;  // the values 0 to 9, least significant first; empty for zero
  size_t scale_ = 0;
};

}  // namespace ESQL
