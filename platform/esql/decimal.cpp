/*
 * Does exact decimal arithmetic on strings of digit values, lowest place first, with the number of
 * decimals kept beside them. Parse, Rounded, the sum and the product leave no zero at the top, so
 * that zero has no digits and Precision is just the length. Digit answers 0 beyond the end, which
 * lets the loops run past the shorter number. A zero may carry a minus internally, so ask Sign and
 * not negative_.
 */
#include "esql/decimal.h"

#include <algorithm>

namespace ESQL {

std::optional<Decimal> Decimal::Parse(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  while (text.ends_with(' ')) text.remove_suffix(1);
  Decimal number;
  number.negative_ = text.starts_with('-');
  if (number.negative_ || text.starts_with('+')) text.remove_prefix(1);

  bool has_point = false;
  // Reading from the right yields the lowest digit first, and the digits gathered when the point
  // turns up are the decimals: "12.50" gives 0, 5, 2, 1 and scale 2.
  for (auto c = text.rbegin(); c != text.rend(); ++c) {
    if (*c >= '0' && *c <= '9') {
      number.digits_ += static_cast<char>(*c - '0');
    } else if (*c == '.' && !has_point) {
      has_point = true;
      number.scale_ = number.digits_.size();
    } else {
      return std::nullopt;
    }
  }
  // This has to come before the zeros are dropped, since afterwards "0" has no digits either.
  if (number.digits_.empty()) return std::nullopt;
  number.DropLeadingZeros();
  return number;
}

Decimal Decimal::Rounded(size_t scale) const {
  Decimal result = *this;
  result.scale_ = scale;
  if (scale >= scale_) {
    // Zeros at the low end raise the scale without changing the value. Zero itself must stay
    // without digits.
    if (!digits_.empty()) result.digits_.insert(0, scale - scale_, 0);
    return result;
  }
  const size_t dropped = scale_ - scale;
  result.digits_.erase(0, dropped);
  // Digit reads the number before the erasure, so this is the highest digit dropped.
  if (Digit(dropped - 1) >= 5) {
    // The extra place stops the carry at the latest: 9.99 to one decimal goes from 9, 9, 0 to 0,
    // 0, 1, which is 10.0.
    result.digits_ += '\0';
    for (size_t place = 0; ++result.digits_[place] == 10; ++place) result.digits_[place] = 0;
    result.DropLeadingZeros();
  }
  return result;
}

Decimal Decimal::Abs() const {
  Decimal result = *this;
  result.negative_ = false;
  return result;
}

std::string Decimal::ToString() const {
  std::string text = Sign() < 0 ? "-" : "";
  // Starting no lower than the place before the point writes the zeros that are not stored: a
  // single 5 with scale 3 becomes "0.005".
  for (size_t place = std::max(digits_.size(), scale_ + 1); place-- > 0;) {
    if (place + 1 == scale_) text += '.';
    text += static_cast<char>('0' + Digit(place));
  }
  return text;
}

void Decimal::DropLeadingZeros() {
  while (digits_.ends_with('\0')) digits_.pop_back();
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  const size_t scale = std::max(a.scale_, b.scale_);
  Decimal sum = a.Rounded(scale);
  Decimal lesser = b.Rounded(scale);
  // The larger magnitude must end up in `sum`, or a subtraction would end with a borrow left over.
  // Its sign is then the sign of the result.
  const bool swapped = sum.Precision() != lesser.Precision()
                           ? sum.Precision() < lesser.Precision()
                           : std::lexicographical_compare(sum.digits_.rbegin(), sum.digits_.rend(),
                                                          lesser.digits_.rbegin(), lesser.digits_.rend());
  if (swapped) std::swap(sum, lesser);

  const int direction = sum.negative_ == lesser.negative_ ? 1 : -1;
  sum.digits_ += '\0';
  int carry = 0;
  for (size_t place = 0; place < sum.digits_.size(); ++place) {
    const int digit = sum.Digit(place) + direction * lesser.Digit(place) + carry;
    // For 52 - 17 the lowest place gives -5, which is stored as 5 with a borrow of 1, and the next
    // gives 3.
    carry = digit < 0 ? -1 : digit / 10;
    sum.digits_[place] = static_cast<char>(digit - carry * 10);
  }
  sum.DropLeadingZeros();
  return sum;
}

Decimal operator*(const Decimal& a, const Decimal& b) {
  Decimal product;
  product.negative_ = a.negative_ != b.negative_;
  product.scale_ = a.scale_ + b.scale_;
  product.digits_.resize(a.Precision() + b.Precision());
  for (size_t i = 0; i < a.Precision(); ++i) {
    int carry = 0;
    // One step beyond the top digit of `b` stores the last carry.
    for (size_t j = 0; j <= b.Precision(); ++j) {
      const int digit = product.Digit(i + j) + a.Digit(i) * b.Digit(j) + carry;
      product.digits_[i + j] = static_cast<char>(digit % 10);
      carry = digit / 10;
    }
  }
  product.DropLeadingZeros();
  return product;
}

}  // namespace ESQL
