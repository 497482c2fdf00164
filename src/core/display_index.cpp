/*
 * Reads and updates display_index_next in a table whose name and key column are known only at run
 * time. The public calls wrap DBBatchLoad and DBUpdate, which check their arguments and then build
 * the SQL. Names cannot be bound as parameters, so they are pasted into the text, and
 * CheckArguments has to come before that; values are bound.
 */
#include <kavro/core/display_index.h>

#include <algorithm>
#include <string>

#include "core/statement.h"

using namespace kavro;

namespace {

// Accepts ASCII letters, digits and underscores. Quotes, spaces and dots are refused, so a name
// qualified by its owner does not pass.
bool IsIdentifier(std::string_view name) {
  return !name.empty() && std::ranges::all_of(name, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

/// Replaces %1 to %9 with the arguments; one without an argument stays.
std::string SubstitutePositionalArgs(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
  std::string text;
  for (size_t i = 0; i < pattern.size(); ++i) {
    // With two arguments, %2 is replaced because index 1 is below 2, and %3 stays as it is. One
    // digit is read, so %12 means %1 followed by a 2.
    const bool is_place = pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
                          static_cast<size_t>(pattern[i + 1] - '1') < arguments.size();
    // The increment skips the digit. Inserted text is not scanned again, so a % within an argument
    // is left alone.
    text += is_place ? arguments.begin()[pattern[++i] - '1'] : pattern.substr(i, 1);
  }
  return text;
}

}  // namespace

Status KAVRODisplayIndexNext::BatchLoad(DisplayIndexNextTag* tags, int count) const {
  return Loading([&] { return DBBatchLoad(tags, count); });
}

Status KAVRODisplayIndexNext::Update(const std::vector<DisplayIndexNextTag>& tags) const {
  return Operation([&] { return DBUpdate(tags); });
}

Status KAVRODisplayIndexNext::CheckArguments() const {
  if (!IsIdentifier(table_.view()) || !IsIdentifier(key_column_.view())) return Status::GetInvalidArg();
  return trans_ && trans_->IsValid() && trans_->GetSQLCA() ? Status() : Status::GetFailed();
}

// The table must hold exactly count rows: more or fewer is an error, though the tags read so far
// stay filled in.
Status KAVRODisplayIndexNext::DBBatchLoad(DisplayIndexNextTag* tags, int count) const {
  if (count < 0) return Status::GetInvalidArg();
  if (!tags) return Status::GetNullPtrArg();
  KAVRO_TRY(CheckArguments());

  DisplayIndexNextTag tag{};
  int read = 0;
  Status status =
      ForEachRow(trans_, VelmarStatement(kFetchFailed).NoRowIsSuccess().TellingPrepare(),
                 SubstitutePositionalArgs("SELECT %1, display_index_next FROM %2", {key_column_.view(), table_.view()}),
                 {}, {tag.pk_value, tag.display_index_next_value}, [&]() -> Status {
                   // Tested before the store, so with count 3 a fourth row ends the loop without
                   // writing past the array.
                   if (read == count) return kTooManyRows;
                   tags[read++] = tag;
                   return {};
                 });
  // Rows that a failed fetch withheld count as missing too.
  if (read < count && (status.Succeeded() || status.GetStatusCode() == kFetchFailed.code)) {
    // Read before status is replaced, or the database's own error code would be lost. With count 5
    // and 3 rows read, the caller gets kTooFewRows, a row count of 3 and that code if it is not 0.
    const long sqlcode = status.GetLongAttribute(kExtendedError);
    status = kTooFewRows;
    status.SetAttribute("DmDinRowCount", read);
    if (sqlcode != 0) status.SetAttribute(kExtendedError, sqlcode);
  }
  return status;
}

Status KAVRODisplayIndexNext::DBUpdate(const std::vector<DisplayIndexNextTag>& tags) const {
  if (tags.empty()) return Status::GetNoValue();
  KAVRO_TRY(CheckArguments());

  // A key that matches no row counts as a failed update.
  constexpr StatementCodes kCodes = VelmarStatement(kVelmarUpdateFailed).OnNoRow(kVelmarUpdateFailed).TellingPrepare();
  const std::string sql =
      SubstitutePositionalArgs("UPDATE %1 SET display_index_next = :display_index_next_value WHERE %2 = :pk_value",
                               {table_.view(), key_column_.view()});
  for (const DisplayIndexNextTag& tag : tags) {
    // The inputs follow the order of the placeholders in the SQL: the index first, then the key.
    Status status = Execute(trans_, kCodes, sql, {tag.display_index_next_value, tag.pk_value});
    if (status.Succeeded()) continue;
    status.SetAttribute("DmDinRowID", tag.pk_value);
    // Rows before this one are already updated, so the transaction is marked as failed; the rest
    // of the tags are not tried.
    trans_->MarkFailed();
    return status;
  }
  return {};
}
