// Whatever converts to an amount or a date has the canonical form and its old value, and converts to itself.

#include <cmath>

#include "fuzz.h"

void Fuzz(const std::string& input, DBMgr::DMTransaction* trans) {
  if (input.empty()) return;
  constexpr const char* kAmount = "SELECT CAST(? AS NUMERIC(20,5))";
  if (const auto amount = Evaluate(kAmount, input, trans)) {
    REQUIRE(amount->size() <= 21 && *amount != "-0.00000");
    // Five decimals follow the point: "12.50000" has 8 characters with the point at 2, and 8 - 2 =
    // 6. A negative amount that fills all 21 characters may have fewer.
    REQUIRE(amount->size() - amount->find('.') == 6 || (amount->size() == 21 && amount->starts_with('-')));
    const long double given = std::strtold(input.c_str(), nullptr);
    // Rounding to five decimals moves a value by at most 0.000005; the second term allows for the
    // precision of a long double.
    REQUIRE(std::abs(std::strtold(amount->c_str(), nullptr) - given) <= 0.00000501L + std::abs(given) * 1e-18L);
    REQUIRE(Evaluate(kAmount, *amount, trans) == amount);
    // Adds x, x and -2x, so the sum must be exactly zero, whatever x is.
    REQUIRE(Evaluate("SELECT DECIMAL_SIGN(DECIMAL_SUM(column1)) FROM (VALUES (?1), (?1), (DECIMAL_MUL(?1, '-2')))",
                     input, trans) == "0");
  }

  const auto date = Evaluate("SELECT CAST(? AS DATE)", input, trans);
  const auto timestamp = Evaluate("SELECT CAST(? AS TIMESTAMP)", input, trans);
  REQUIRE(date.has_value() == timestamp.has_value());
  if (!date) return;
  REQUIRE(timestamp->size() == 18 && Evaluate("SELECT CAST(? AS DATE)", *timestamp, trans) == date);
  // SQLite's own calendar agrees.
  REQUIRE(Evaluate("SELECT strftime('%Y/%m/%d', julianday(replace(?, '/', '-')))", *date, trans) == date ||
          *date < "0400");
}
