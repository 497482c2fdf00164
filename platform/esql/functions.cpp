#include "esql/functions.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

#include "esql/connection.h"
#include "esql/decimal.h"

namespace ESQL {
namespace {

/// One call of an SQL function. Its result is NULL unless it returns one.
class Call {
 public:
  Call(sqlite3_context* context, int count, sqlite3_value** values)
      : context_(context), values_(values, static_cast<size_t>(count)) {}

  size_t Count() const { return values_.size(); }
  long Integer(size_t index) const { return sqlite3_value_int64(values_[index]); }
  /// Has no data for NULL.
  std::string_view Text(size_t index) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values_[index]));
    return {text, static_cast<size_t>(sqlite3_value_bytes(values_[index]))};
  }
  /// Nothing for NULL and the empty text. A text that is no number also fails the statement.
  std::optional<Decimal> Number(size_t index) const {
    const std::string_view text = Text(index);
    if (text.empty()) return std::nullopt;
    std::optional<Decimal> number = Decimal::Parse(text);
    if (!number) Fail(kConversionFailed, "an amount is not a number");
    return number;
  }

  void Return(std::string_view text) const {
    sqlite3_result_text(context_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Fail(long sqlcode, const char* message) const {
    connection().BlameFunction(sqlcode);
    sqlite3_result_error(context_, message, -1);
  }

  sqlite3_context* context() const { return context_; }
  Connection& connection() const { return *static_cast<Connection*>(sqlite3_user_data(context_)); }

 private:
  sqlite3_context* context_;
  std::span<sqlite3_value*> values_;
};

void FileClock(const Call& call) {
  sqlite3_result_text(call.context(), call.connection().ClockText(), -1, SQLITE_STATIC);
}

/// NULL and the empty text stay as they are.
template <Conversion::Type Type>
void Convert(const Call& call) {
  const std::string_view text = call.Text(0);
  if (text.empty()) return call.Return(text);
  const auto size = [&](size_t index) { return index < call.Count() ? static_cast<size_t>(call.Integer(index)) : 0; };
  std::string canonical;
  const Refusal refusal = Conversion{Type, size(1), size(2)}.Apply(text, canonical);
  refusal.sqlcode == 0 ? call.Return(canonical) : call.Fail(refusal.sqlcode, refusal.message);
}

void String(const Call& call) {
  std::string text;
  for (size_t i = 0; i < call.Count(); ++i) text += call.Text(i);
  call.Return(text);
}

void Space(const Call& call) {
  call.Return(std::string(static_cast<size_t>(std::clamp(call.Integer(0), 0L, 1L << 20)), ' '));
}

/// "<key in hex>-<timestamp>-<list kind>"
void GenerateListId(const Call& call) {
  char text[65];
  std::snprintf(text, sizeof(text), "%lX-%ld-%ld", call.Integer(0), call.Integer(1), call.Integer(2));
  call.Return(text);
}

void DecimalMul(const Call& call) {
  const std::optional<Decimal> a = call.Number(0);
  const std::optional<Decimal> b = call.Number(1);
  if (a && b) call.Return((*a * *b).ToString());
}

void DecimalAbs(const Call& call) {
  if (const std::optional<Decimal> number = call.Number(0)) call.Return(number->Abs().ToString());
}

void DecimalSign(const Call& call) {
  if (const std::optional<Decimal> number = call.Number(0)) sqlite3_result_int(call.context(), number->Sign());
}

/// The running sum lives on the heap, from the first number to DecimalSumResult, which SQLite always calls.
void DecimalSumStep(const Call& call) {
  const std::optional<Decimal> number = call.Number(0);
  if (!number) return;
  auto** sum = static_cast<Decimal**>(sqlite3_aggregate_context(call.context(), sizeof(void*)));
  if (!sum) return sqlite3_result_error_nomem(call.context());
  if (!*sum) *sum = new Decimal;
  **sum = **sum + *number;
}

void DecimalSumResult(const Call& call) {
  auto** slot = static_cast<Decimal**>(sqlite3_aggregate_context(call.context(), 0));
  if (const std::unique_ptr<Decimal> sum{slot ? *slot : nullptr}) call.Return(sum->ToString());
}

/// No exception may unwind through SQLite.
template <void (*Function)(const Call&)>
void Guarded(sqlite3_context* context, int count, sqlite3_value** values) {
  try {
    Function({context, count, values});
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(context);
  }
}

}  // namespace

bool RegisterFunctions(sqlite3* db, Connection* connection) {
  using Step = void (*)(sqlite3_context*, int, sqlite3_value**);
  const auto scalar = [&](const char* name, int arguments, Step step) {
    return sqlite3_create_function(db, name, arguments, SQLITE_UTF8, connection, step, nullptr, nullptr) == SQLITE_OK;
  };
  const auto finish_sum = [](sqlite3_context* context) { Guarded<DecimalSumResult>(context, 0, nullptr); };
  return scalar("file_clock", 0, Guarded<FileClock>) &&
         scalar("to_numeric", 3, Guarded<Convert<Conversion::kNumeric>>) &&
         scalar("to_date", 1, Guarded<Convert<Conversion::kDate>>) &&
         scalar("to_timestamp", 1, Guarded<Convert<Conversion::kTimestamp>>) && scalar("STRING", -1, Guarded<String>) &&
         scalar("SPACE", 1, Guarded<Space>) && scalar("GenerateListId", 3, Guarded<GenerateListId>) &&
         scalar("DECIMAL_MUL", 2, Guarded<DecimalMul>) && scalar("DECIMAL_ABS", 1, Guarded<DecimalAbs>) &&
         scalar("DECIMAL_SIGN", 1, Guarded<DecimalSign>) &&
         sqlite3_create_function(db, "DECIMAL_SUM", 1, SQLITE_UTF8, connection, nullptr, Guarded<DecimalSumStep>,
                                 finish_sum) == SQLITE_OK;
}

}  // namespace ESQL
