#include "core/statement.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace kavro {
namespace {

const Util::StatusCode& CodeFor(long sqlcode, const StatementCodes& codes) {
  if (sqlcode == ESQL::kNotFound) return codes.no_row;
  if (sqlcode == ESQL::kForeignKey && codes.foreign_key) return *codes.foreign_key;
  if (sqlcode == ESQL::kDuplicateKey && codes.duplicate_key) return *codes.duplicate_key;
  if (sqlcode == ESQL::kPrepareFailed && codes.unprepared) return *codes.unprepared;
  return codes.failed;
}

/// Deals with the SQLCODE that the last call left.
Status Conclude(DMTransaction* trans, SQLCA* sqlca, const StatementCodes& codes, const SourceContext& where) {
  const long sqlcode = sqlca->sqlcode;
  if (sqlcode < 0) {
    char message[512];
    ESQL::sqlerror_message(sqlca, message, sizeof(message));
    if (DBMgr::DBManager::ErrorHandler(where, sqlcode, message) == DBMgr::ErrorHandlerCodes::kTransactionLost) {
      trans->MarkFailed();
    }
  }
  Status status = sqlcode == 0 ? Status::kSucceeded : CodeFor(sqlcode, codes);
  const bool plain_success = status.GetStatusCode() == 0;
  if (codes.records_sqlcode) trans->SetSqlCode(plain_success ? 0 : sqlcode);
  if (!plain_success) status.SetAttribute(kExtendedError, sqlcode);
  return Report(std::move(status), where);
}

}  // namespace

Status Execute(DMTransaction* trans, const StatementCodes& codes, std::string_view sql, std::span<const Input> inputs,
               std::span<Output> outputs, const SourceContext& where) {
  SQLCA* sqlca = trans ? trans->GetSQLCA() : nullptr;
  if (!sqlca) return Report(codes.no_connection, where);
  ESQL::dbpp_prepare_exec_drop(sqlca, sql, inputs, outputs);
  return Conclude(trans, sqlca, codes, where);
}

Status ExecuteHeld(DMTransaction* trans, const StatementCodes& codes, ESQL::HeldStatement& held, std::string_view sql,
                   FunctionRef<void(ESQL::Binding&)> bind, std::span<Output> outputs, const SourceContext& where) {
  return ExecuteHeld(
      trans, codes, held, sql, bind, [&](ESQL::Binding& binding) { binding.Run(outputs); }, where);
}

Status ExecuteHeld(DMTransaction* trans, const StatementCodes& codes, ESQL::HeldStatement& held, std::string_view sql,
                   FunctionRef<void(ESQL::Binding&)> bind, std::span<const ESQL::Place> places,
                   std::span<void* const> rows, const SourceContext& where) {
  return ExecuteHeld(
      trans, codes, held, sql, bind, [&](ESQL::Binding& binding) { binding.Run(places, rows); }, where);
}

Status ExecuteHeld(DMTransaction* trans, const StatementCodes& codes, ESQL::HeldStatement& held, std::string_view sql,
                   FunctionRef<void(ESQL::Binding&)> bind, FunctionRef<void(ESQL::Binding&)> run,
                   const SourceContext& where) {
  SQLCA* sqlca = trans ? trans->GetSQLCA() : nullptr;
  if (!sqlca) return Report(codes.no_connection, where);
  {
    ESQL::Binding binding(sqlca, held, sql);
    bind(binding);
    run(binding);
  }
  return Conclude(trans, sqlca, codes, where);
}

Status Execute(DMTransaction* trans, const StatementCodes& codes, std::string_view sql,
               std::initializer_list<Input> inputs, std::initializer_list<Output> outputs, const SourceContext& where) {
  std::vector<Output> variables(outputs);
  return Execute(trans, codes, sql, std::span(inputs), variables, where);
}

Status ForEachRow(DMTransaction* trans, const StatementCodes& codes, std::string_view sql,
                  std::span<const Input> inputs, std::span<const Output> outputs, FunctionRef<Status()> on_row,
                  const SourceContext& where) {
  SQLCA* sqlca = trans ? trans->GetSQLCA() : nullptr;
  if (!sqlca) return Report(codes.no_connection, where);
  const std::unique_ptr<ESQL::Cursor, void (*)(ESQL::Cursor*)> cursor(ESQL::dbpp_open(sqlca, sql, inputs),
                                                                      ESQL::dbpp_close);
  std::vector<Output> fetched(outputs.begin(), outputs.end());
  for (Output& variable : fetched) {
    if (variable.sqltype == Output::kString) variable.sqltype = Output::kVarchar;
  }

  while (cursor) {
    ESQL::dbpp_fetch(sqlca, cursor.get(), fetched);
    if (sqlca->sqlcode != 0) break;
    for (size_t i = 0; i < outputs.size(); ++i) {
      if (outputs[i].sqltype == Output::kString) {
        FillStrDataFromVarcharSqlVar(static_cast<char*>(outputs[i].sqldata), fetched[i], outputs[i].sqllen);
      } else if (fetched[i].is_null) {
        std::memset(outputs[i].sqldata, 0, outputs[i].sqllen);
      }
    }
    KAVRO_TRY(on_row());
  }
  const bool opened = cursor && sqlca->sqlcode != ESQL::kPrepareFailed;
  return Conclude(trans, sqlca, opened ? codes : codes.FailingWith(kOpenCursorFailed), where);
}

Status ForEachHeld(DMTransaction* trans, const StatementCodes& codes, ESQL::HeldStatement& held, std::string_view sql,
                   FunctionRef<void(ESQL::Binding&)> bind, std::span<const ESQL::Place> places,
                   std::span<void* const> rows, FunctionRef<Status()> on_row, const SourceContext& where) {
  SQLCA* sqlca = trans ? trans->GetSQLCA() : nullptr;
  if (!sqlca) return Report(codes.no_connection, where);
  bool opened = false;
  {
    ESQL::Binding binding(sqlca, held, sql);
    bind(binding);
    opened = binding.IsOpen();
    while (opened && binding.Fetch(places, rows) == 0) KAVRO_TRY(on_row());
  }
  opened = opened && sqlca->sqlcode != ESQL::kPrepareFailed;
  return Conclude(trans, sqlca, opened ? codes : codes.FailingWith(kOpenCursorFailed), where);
}

void FillStrDataFromVarcharSqlVar(char* destination, const ESQL::sqlvar& variable, size_t size) {
  const size_t length = variable.is_null ? 0 : std::min(variable.sqllen, size - 1);
  if (length > 0) std::memcpy(destination, variable.sqldata, length);
  destination[length] = '\0';
}

}  // namespace kavro
