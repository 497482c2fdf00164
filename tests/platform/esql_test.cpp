/*
 * Sends SQL text through the ESQL layer on the fixture's transaction and compares the SQLCODE and
 * the values that come back. Run executes one statement with its inputs and outputs; Value builds
 * on it and folds the result or the failure of an expression into one string, so that one table of
 * cases can hold both. The cursor and the held statement go to the layer directly, because they
 * must outlast other statements that run in between.
 */
#include <kavro/platform/esql.h>

#include "support/fixture.h"

namespace {

using ESQL::Input;

class EsqlTest : public CompanyFileTest {
 protected:
  long Run(const std::string& sql, std::initializer_list<Input> inputs = {}, std::vector<ESQL::sqlvar> outputs = {}) {
    ESQL::dbpp_prepare_exec_drop(trans->GetSQLCA(), sql, inputs, outputs);
    return trans->GetSQLCA()->sqlcode;
  }

  /// The text of one expression, or the SQLCODE after a "!".
  std::string Value(const std::string& expression, std::initializer_list<Input> inputs = {}) {
    // A NULL result leaves its output variable untouched, so this preset text is what Value
    // answers for NULL. An empty string overwrites it and stays distinct.
    char text[100] = "NULL";
    const long sqlcode = Run("SELECT " + expression, inputs, {text});
    return sqlcode == 0 ? text : Failure(sqlcode);
  }

  static std::string Failure(long sqlcode) { return "!" + std::to_string(sqlcode); }
  const std::string not_convertible = Failure(ESQL::kConversionFailed);
  const std::string out_of_range = Failure(ESQL::kOutOfRange);
};

TEST_F(EsqlTest, AmountsAreExactAndCanonical) {
  // Rounding goes half away from zero at the fifth place, and a result of zero loses its sign.
  // NUMERIC(20,5) leaves 15 digits before the point, so 999999999999999.999995 is refused: it
  // would round up to 16 digits.
  const std::pair<const char*, std::string> cases[] = {
      {"12.5", "12.50000"},
      {" +007 ", "7.00000"},
      {".000005", "0.00001"},
      {"-.000005", "-0.00001"},
      {"-0.000004", "0.00000"},
      {"9.999995", "10.00000"},
      {"123456789012345.12345", "123456789012345.12345"},
      {"-123456789012345.1234", "-123456789012345.1234"},
      {"", ""},
      {nullptr, "NULL"},
      {"999999999999999.999995", out_of_range},
      {"1234567890123456", out_of_range},
      {"1,5", not_convertible},
      {"1.2.3", not_convertible},
      {"-", not_convertible},
      {"1e3", not_convertible},
  };
  for (const auto& [given, stored] : cases) {
    EXPECT_EQ(Value("CAST(? AS NUMERIC(20,5))", {given}), stored) << "as it is bound";
    EXPECT_EQ(Value("CAST(:given AS NUMERIC(20,5))", {given}), stored) << "within the statement";
  }
  EXPECT_EQ(Value("convert(NUMERIC(12,0), '-2.5')"), "-3");
}

TEST_F(EsqlTest, ArithmeticIsExact) {
  const auto sum = [&](const char* rows) {
    return Value(std::string("DECIMAL_SUM(column1) FROM (VALUES ") + rows + ")");
  };
  // NULL and empty text add nothing, and the result has as many places as its longest term: two
  // here because of 0.10, three in the next sum because of -100.005.
  EXPECT_EQ(sum("('0.1'), ('0.1'), (NULL), (''), ('0.10')"), "0.30");
  EXPECT_EQ(sum("('99.99'), ('0.01'), ('-100.005')"), "-0.005");
  EXPECT_EQ(sum("('-1.5'), ('1.5')"), "0.0");
  EXPECT_EQ(sum("(NULL)"), "NULL");
  EXPECT_EQ(sum("('1'), ('x')"), not_convertible);
  // (10^15 - 10^-5) squared is 10^30 - 2*10^10 + 10^-10, which needs forty digits, far more than a
  // double holds.
  EXPECT_EQ(Value("DECIMAL_MUL('999999999999999.99999', '-999999999999999.99999')"),
            "-999999999999999999980000000000.0000000001");
  EXPECT_EQ(Value("STRING(DECIMAL_SIGN('-0.00'), DECIMAL_SIGN('-0.01'), DECIMAL_ABS('-2'))"), "0-12");
}

TEST_F(EsqlTest, DatesAreCheckedAgainstTheCalendar) {
  // 1900 is divisible by four and still no leap year. The two separators must match, and a time of
  // day is dropped.
  const std::pair<const char*, std::string> cases[] = {
      {"2024-02-29", "2024/02/29"},         {"0001/1/5", "0001/01/05"},
      {"20241231235959.999", "2024/12/31"}, {"", ""},
      {"1900/02/29", not_convertible},      {"2024/13/01", not_convertible},
      {"2024/01-05", not_convertible},      {"2024/01/05x", not_convertible},
      {"0000/01/01", not_convertible},
  };
  for (const auto& [given, stored] : cases) EXPECT_EQ(Value("CAST(? AS DATE)", {given}), stored) << given;
  EXPECT_EQ(Value("CONVERT(TIMESTAMP, '1969-03-04 05:06:07.089', 121)"), "19690304050607.089");
  EXPECT_EQ(Value("CAST('20240101240000.000' AS TIMESTAMP)"), not_convertible);
}

TEST_F(EsqlTest, TheDialectIsRewrittenOutsideLiteralsOnly) {
  Sql("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)");
  ASSERT_EQ(Run("INSERT INTO TWAdminGroup.t VALUES (5, 'it''s CAST(x AS DATE) CURRENT UTC TIMESTAMP')"), 0);
  // The parts join as 5, two spaces, nothing for SPACE(-1) and for NULL, then v, whose dialect
  // words must come back as they were stored.
  EXPECT_EQ(Value("STRING(@@identity, SPACE(2), SPACE(-1), NULL, ISNULL(NULL, v)) FROM t"),
            "5  it's CAST(x AS DATE) CURRENT UTC TIMESTAMP");
  // Both uses of :a take the single input, so row 5 is overwritten with the text 5, while row 6 is
  // new.
  ASSERT_EQ(Run("INSERT INTO t (id, v) ON EXISTING UPDATE DEFAULTS OFF VALUES (:a, :a), (6, 'six')", {5}), 0);
  EXPECT_EQ(Value("FIRST CAST(CAST(v AS NUMERIC(3,1)) AS VARCHAR(22)) FROM t ORDER BY id"), "5.0");
  EXPECT_EQ(Run("DELETE t WHERE id = 6"), 0);
  EXPECT_EQ(Run("DELETE t WHERE id = 6"), ESQL::kNotFound);
}

TEST_F(EsqlTest, AFailedQueryLeavesItsOutputsAlone) {
  const std::pair<const char*, long> cases[] = {
      {"VALUES (1, 'a'), (2, 'b')", ESQL::kSeveralRows},
      {"VALUES (1, 'long')", ESQL::kOutOfRange},
      {"VALUES (40000, 'a')", ESQL::kOutOfRange},
      {"VALUES ('x', 'a')", ESQL::kConversionFailed},
      {"SELECT 1, 'a' WHERE 0", ESQL::kNotFound},
      {"SELECT 1, 'a' FROM nothing_at_all", ESQL::kPrepareFailed},
      {"VALUES (NULL, NULL)", 0},
  };
  for (const auto& [sql, sqlcode] : cases) {
    // Outputs are written only when the whole row converts: 'long' needs five bytes with its
    // terminator, and number must then still be 7 although the 1 before it fits.
    short number = 7;
    char text[4] = "old";
    EXPECT_EQ(Run(sql, {}, {number, text}), sqlcode) << sql;
    EXPECT_EQ(number, 7) << sql;
    EXPECT_STREQ(text, "old") << sql;
  }
}

TEST_F(EsqlTest, ACursorSurvivesItsOwnTextAndAFloodOfOthers) {
  const char* sql = "SELECT column1 FROM (VALUES (1), (2)) WHERE column1 >= ?";
  const Input from = 1;
  ESQL::Cursor* cursor = ESQL::dbpp_open(trans->GetSQLCA(), sql, {&from, 1});
  long row = 0;
  ESQL::sqlvar output = row;
  for (const long expected : {1, 2}) {
    ESQL::dbpp_fetch(trans->GetSQLCA(), cursor, {&output, 1});
    EXPECT_EQ(row, expected);
    // Runs the cursor's own text while the cursor is open. If both used one prepared statement,
    // this run would disturb the cursor's position.
    EXPECT_EQ(Run(sql, {2}, {row}), 0);
    for (int i = 0; i < 1500; ++i) ASSERT_EQ(Value(std::to_string(i)), std::to_string(i));
  }
  ESQL::dbpp_close(cursor);
}

}  // namespace

namespace {

/// A statement that the caller holds runs as the same text would, also once the cache has dropped it, and after the
/// file has been opened again.
TEST_F(EsqlTest, AHeldStatementOutlivesTheCacheAndTheConnection) {
  ASSERT_EQ(Run("CREATE TABLE held (id INT, amount TEXT)"), 0);
  ESQL::HeldStatement held;
  const auto insert = [&](long id, const char* amount) {
    ESQL::Binding binding(trans->GetSQLCA(), held, "INSERT INTO held VALUES (?, CAST(? AS NUMERIC(20,5)))");
    binding.Bind(id);
    binding.Bind(std::string_view(amount));
    return binding.Run();
  };
  EXPECT_EQ(insert(1, "12.5"), 0);
  for (int i = 0; i < 1100; ++i) ASSERT_EQ(Run("SELECT " + std::to_string(i)), 0);
  EXPECT_EQ(insert(2, "-0.000004"), 0);
  EXPECT_EQ(insert(3, "x"), ESQL::kConversionFailed);
  // 2^40 does not fit in 32 bits. SQLite itself would store it in an INT column, so the refusal
  // comes from the layer above.
  EXPECT_EQ(insert(1L << 40, "1"), ESQL::kOutOfRange);
  Reopen();
  EXPECT_EQ(insert(4, "7"), 0);
  EXPECT_EQ(Value("group_concat(id || ':' || amount, ' ') FROM held"), "1:12.50000 2:0.00000 4:7.00000");
}

}  // namespace
