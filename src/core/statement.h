// Statements and cursors: bind, run, hand a failure to the error handler, and turn the SQLCODE into a status.
// The dialect is described in <kavro/platform/esql.h>.
#pragma once

#include <kavro/platform/esql.h>

#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "core/operation.h"

namespace kavro {

using ESQL::Input;
using Output = ESQL::sqlvar;

inline Input NullWhenZero(long value) { return value == 0 ? Input() : Input(value); }
inline Input NullWhenEmpty(const char* text) { return *text ? Input(text) : Input(); }

/// What the outcomes of one statement are reported as. Every SQLCODE but 0 is attached as "DMExtendedError".
struct StatementCodes {
  Util::StatusCode failed;
  Util::StatusCode no_connection;
  /// SQLCODE 100. For a cursor: the end of its rows.
  Util::StatusCode no_row = kNoRecord;
  /// These three count as `failed` unless they are given.
  std::optional<Util::StatusCode> foreign_key{};
  std::optional<Util::StatusCode> duplicate_key{};
  std::optional<Util::StatusCode> unprepared{};
  bool records_sqlcode = true;

  /// A copy with one of the above changed: codes.With(&StatementCodes::duplicate_key, kKeyNotUnique).
  template <class Member, class Value>
  constexpr StatementCodes With(Member StatementCodes::*member, const Value& value) const {
    StatementCodes codes = *this;
    codes.*member = Member(value);
    return codes;
  }
  constexpr StatementCodes FailingWith(Util::StatusCode code) const { return With(&StatementCodes::failed, code); }
  constexpr StatementCodes OnNoRow(Util::StatusCode code) const { return With(&StatementCodes::no_row, code); }
  constexpr StatementCodes NoRowIsSuccess() const { return OnNoRow(Status::kSucceeded); }
  constexpr StatementCodes TellingForeignKeys() const { return With(&StatementCodes::foreign_key, kMissingForeignKey); }
  constexpr StatementCodes TellingDuplicates() const { return With(&StatementCodes::duplicate_key, kKeyNotUnique); }
  constexpr StatementCodes TellingPrepare() const { return With(&StatementCodes::unprepared, kPrepareFailed); }
  /// The transaction is not given the SQLCODE.
  constexpr StatementCodes Unrecorded() const { return With(&StatementCodes::records_sqlcode, false); }
};

/// A statement on a "transaction table": without a connection it gives GetNullPtrArg.
constexpr StatementCodes TransactionStatement(Util::StatusCode failed) { return {failed, Status::kNullPtrArg}; }
/// A statement on a "velmar table": without a connection it gives -4.
constexpr StatementCodes VelmarStatement(Util::StatusCode failed) { return {failed, kNoConnection}; }

/// Runs one statement and reports its status. With outputs it is a single-row query: they are written only on
/// success, and a NULL leaves its output as it was.
Status Execute(DMTransaction* trans, const StatementCodes& codes, std::string_view sql, std::span<const Input> inputs,
               std::span<Output> outputs, const SourceContext& where = SourceContext::Current());

/// The same for a statement that `held` keeps prepared, whose parameters `bind` gives one by one.
Status ExecuteHeld(DMTransaction* trans, const StatementCodes& codes, ESQL::HeldStatement& held, std::string_view sql,
                   FunctionRef<void(ESQL::Binding&)> bind, std::span<Output> outputs,
                   const SourceContext& where = SourceContext::Current());
/// The same with the outputs at their places in `rows`.
Status ExecuteHeld(DMTransaction* trans, const StatementCodes& codes, ESQL::HeldStatement& held, std::string_view sql,
                   FunctionRef<void(ESQL::Binding&)> bind, std::span<const ESQL::Place> places,
                   std::span<void* const> rows, const SourceContext& where = SourceContext::Current());
/// The same, run by `run`.
Status ExecuteHeld(DMTransaction* trans, const StatementCodes& codes, ESQL::HeldStatement& held, std::string_view sql,
                   FunctionRef<void(ESQL::Binding&)> bind, FunctionRef<void(ESQL::Binding&)> run,
                   const SourceContext& where = SourceContext::Current());

/// Execute(trans, codes, "SELECT a, b FROM t WHERE id = ?", {id}, {a, b})
Status Execute(DMTransaction* trans, const StatementCodes& codes, std::string_view sql,
               std::initializer_list<Input> inputs = {}, std::initializer_list<Output> outputs = {},
               const SourceContext& where = SourceContext::Current());

/// Reads the key that the database gave the row which was inserted last.
inline Status LoadIdentity(DMTransaction* trans, const StatementCodes& codes, long& key,
                           const SourceContext& where = SourceContext::Current()) {
  return Execute(trans, codes, "SELECT @@identity", {}, {key}, where);
}

/// Runs a query through a cursor, and calls `on_row` whenever the outputs hold a row: NULL as 0 or empty, a text cut
/// to its buffer. The first failure of `on_row` or of a fetch (`codes.failed`) ends it; the end of the rows gives
/// `codes.no_row`, and a cursor that does not open gives -6031.
Status ForEachRow(DMTransaction* trans, const StatementCodes& codes, std::string_view sql,
                  std::span<const Input> inputs, std::span<const Output> outputs, FunctionRef<Status()> on_row,
                  const SourceContext& where = SourceContext::Current());

inline Status ForEachRow(DMTransaction* trans, const StatementCodes& codes, std::string_view sql,
                         std::initializer_list<Input> inputs, std::initializer_list<Output> outputs,
                         FunctionRef<Status()> on_row, const SourceContext& where = SourceContext::Current()) {
  return ForEachRow(trans, codes, sql, std::span(inputs), std::span(outputs), on_row, where);
}

/// The same for a query that `held` keeps prepared, whose parameters `bind` gives, with the outputs at their places
/// in `rows`. A text that `bind` binds is not copied, and must last until the walk ends.
Status ForEachHeld(DMTransaction* trans, const StatementCodes& codes, ESQL::HeldStatement& held, std::string_view sql,
                   FunctionRef<void(ESQL::Binding&)> bind, std::span<const ESQL::Place> places,
                   std::span<void* const> rows, FunctionRef<Status()> on_row,
                   const SourceContext& where = SourceContext::Current());

/// Copies a fetched text into `size` bytes, cut if need be; NULL gives the empty text.
void FillStrDataFromVarcharSqlVar(char* destination, const ESQL::sqlvar& variable, size_t size);

}  // namespace kavro
