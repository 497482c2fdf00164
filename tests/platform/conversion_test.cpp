/*
 * Compares two ways of converting a text to its stored form: Apply, which has a short way for
 * usual texts, and ApplyInGeneral, which serves as the measure. Both get the same text and must
 * agree on code, message and result, first on chosen edge cases and then on random texts. Forms
 * that IsCanonical accepts are also checked on their own, since they are meant to need no
 * conversion at all.
 */
#include "esql/conversion.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using ESQL::Conversion;

// For a number the figures are precision and scale; precision counts digits on both sides of the
// point, so 20 and 5 leave 15 before it.
const Conversion kConversions[] = {
    {Conversion::kNumeric, 20, 5}, {Conversion::kNumeric, 12, 0}, {Conversion::kNumeric, 6, 2},
    {Conversion::kDate},           {Conversion::kTimestamp},
};

/// The text, code and message of both ways, for one text under one conversion.
void ExpectSame(const Conversion& conversion, const std::string& text) {
  // Both start with the same marker, so a refusal that writes to the output in one way and not in
  // the other shows as a difference.
  std::string usual = "unchanged", general = "unchanged";
  const ESQL::Refusal by_usual = conversion.Apply(text, usual);
  const ESQL::Refusal by_general = conversion.ApplyInGeneral(text, general);
  ASSERT_EQ(by_usual.sqlcode, by_general.sqlcode) << "'" << text << "' as " << conversion.type;
  ASSERT_STREQ(by_usual.message, by_general.message) << "'" << text << "'";
  ASSERT_EQ(usual, general) << "'" << text << "' as " << conversion.type << "(" << conversion.precision << ","
                            << conversion.scale << ")";
  // This holds in one direction only: a canonical text must come back unchanged, but a text the
  // general way accepts, such as 12.5, need not be canonical.
  if (conversion.IsCanonical(text)) {
    ASSERT_EQ(by_general.sqlcode, 0) << "'" << text << "' taken as stored";
    ASSERT_EQ(general, text) << "'" << text << "' taken as stored";
  }
}

TEST(ConversionTest, TheStoredFormsAreTakenAsTheyStand) {
  const Conversion amount{Conversion::kNumeric, 20, 5}, whole{Conversion::kNumeric, 12, 0};
  const Conversion date{Conversion::kDate};
  // The last text fills the precision exactly, with 15 digits before the point and 5 after it.
  for (const char* text : {"12.50000", "0.00000", "-3.25000", "0.00001", "999999999999999.99999"}) {
    EXPECT_TRUE(amount.IsCanonical(text)) << text;
  }
  // Each text breaks one rule: negative zero, leading zero, too few decimals, a plus sign, too
  // many decimals, no digit before the point, a trailing blank.
  for (const char* text : {"-0.00000", "012.50000", "12.5", "+1.00000", "1.000000", ".50000", "12.50000 "}) {
    EXPECT_FALSE(amount.IsCanonical(text)) << text;
  }
  EXPECT_TRUE(whole.IsCanonical("120"));
  EXPECT_FALSE(whole.IsCanonical("120."));
  // Thirteen digits, one more than the precision allows.
  EXPECT_FALSE(whole.IsCanonical("1234567890123"));
  EXPECT_TRUE(date.IsCanonical("2020/02/29"));
  for (const char* text : {"2021/02/29", "2021-03-04", "2021/3/04", "0000/01/01"}) EXPECT_FALSE(date.IsCanonical(text));
}

TEST(ConversionTest, TheShortWayAgreesWithTheGeneralOneAtTheEdges) {
  // No expected results are given, only texts near a limit where the two ways could part. 9.999995
  // lies halfway between two values at scale 5, and rounding it up carries into a new digit.
  // 999999999999.5 at scale 0 would grow to 13 digits when rounded up, too many for a precision of
  // 12.
  const char* const texts[] = {"0",
                               "-0",
                               "+0",
                               "00",
                               "-",
                               "+",
                               ".",
                               "-.",
                               "5.",
                               ".5",
                               "-.5",
                               "0.000005",
                               "-0.000005",
                               "-0.000004",
                               "9.999995",
                               "-9.999995",
                               "12.5",
                               "12.50000",
                               "1.2.3",
                               "--5",
                               "+-5",
                               "1e5",
                               " 7",
                               "7 ",
                               "999999999999.5",
                               "999999999999.4",
                               "99999999999999.99999",
                               "999999999999999.99999",
                               "999999999999999.999995",
                               "9999999999999.999995",
                               "123456789012345.12345",
                               "-123456789012345.12345",
                               "1234567890123456789",
                               "123456789012345678",
                               "12345678901234567",
                               "0000000000000000000000012",
                               "0.1234567890123456789012345",
                               "2021/03/04",
                               "2021-03-04",
                               "2021/03-04",
                               "2021/3/4",
                               "2021/02/29",
                               "2020/02/29",
                               "1900/02/29",
                               "2000/02/29",
                               "0000/01/01",
                               "9999/12/31",
                               "2021/13/01",
                               "2021/00/10",
                               "2021/04/31",
                               "2021/04/30",
                               "2021/01/00",
                               "20210304123456.789",
                               "20210304243456.789",
                               "20210304126056.789",
                               "20210304123460.789",
                               "20210230123456.789",
                               "20210304123456",
                               "20210304123456.78",
                               "2021/03/04 12:34:56.789",
                               "2021/03/04 12:34:56",
                               "2021/03/0a",
                               "20210304123456,789",
                               "2021-03-04 23:59:59.999"};
  for (const Conversion& conversion : kConversions) {
    // Dates are tried as numbers and numbers as dates too, so refusals are compared as much as
    // results.
    for (const char* text : texts) ExpectSame(conversion, text);
  }
}

/// Texts near the usual ones: amounts and dates with a character changed now and then, and some noise.
std::string RandomText(std::mt19937_64& random) {
  // The count must not be zero, since it is the divisor.
  const auto pick = [&](size_t count) { return static_cast<size_t>(random() % count); };
  const auto digits = [&](size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += static_cast<char>('0' + pick(10));
    return text;
  };
  std::string text;
  switch (pick(5)) {
    case 0:
      // Up to 19 digits, a point two times out of three, then up to 8 more digits. That passes the
      // largest precision and scale in use, so overflow and rounding both occur.
      text = std::string(pick(4) == 0 ? "-" : "") + digits(pick(20)) + (pick(3) ? "." : "") + digits(pick(9));
      break;
    case 1:
      // Months run from 0 to 13 and days from 0 to 32, without padding, so impossible dates turn
      // up beside real ones.
      text = std::to_string(1 + pick(9999)) + "/" + std::to_string(pick(14)) + "/" + std::to_string(pick(33));
      break;
    case 2: {
      const std::string sep = pick(2) ? "/" : "-";
      // Has the right shape but random digits, so many of these fail only on the month or day.
      text = digits(4) + sep + digits(2) + sep + digits(2);
      break;
    }
    case 3:
      text = digits(14) + "." + digits(3);
      break;
    default:
      // Up to 23 characters drawn from those that numbers, dates and timestamps are made of.
      for (size_t i = pick(24); i > 0; --i) text += "0123456789.-+/ :"[pick(16)];
      break;
  }
  // One text in eight gets a character replaced, which puts errors inside otherwise plausible
  // texts. An empty text is skipped, as pick cannot choose among none.
  if (!text.empty() && pick(8) == 0) text[pick(text.size())] = "0123456789.-+/ :x"[pick(17)];
  return text;
}

TEST(ConversionTest, TheShortWayAgreesWithTheGeneralOneOnRandomTexts) {
  // The fixed seed makes a failure come back on the next run.
  std::mt19937_64 random(21);
  for (size_t i = 0; i < 1'200'000; ++i) {
    const std::string text = RandomText(random);
    // Takes the five conversions in turn, so each gets 240,000 texts.
    ExpectSame(kConversions[i % std::size(kConversions)], text);
    // A failed ASSERT leaves only ExpectSame, so the loop has to stop itself; otherwise one fault
    // could be reported thousands of times.
    if (HasFatalFailure()) return;
  }
}

}  // namespace
