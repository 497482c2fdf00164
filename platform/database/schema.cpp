#include "database/schema.h"

#include <algorithm>

namespace DBMgr {
namespace {

constexpr long kDatabaseFailure = -7001;

/// The one text column of a query.
long ReadTexts(ESQL::Connection& connection, std::string_view sql, std::initializer_list<ESQL::Input> inputs,
               std::vector<std::string>& texts) {
  const ESQL::Statement statement = connection.Start(sql, inputs, /*copy=*/false);
  ESQL::sqlvar text;
  while (statement && connection.Fetch(statement, std::span(&text, 1)) == 0) {
    texts.emplace_back(static_cast<const char*>(text.sqldata), text.sqllen);
  }
  return connection.sqlcode;
}

/// Runs the statements all or nothing.
Util::Status RunTogether(ESQL::Connection& connection, const std::vector<std::string>& statements, const char* doing) {
  if (connection.Begin() < 0) return DatabaseFailure(connection, doing);
  const bool done =
      std::all_of(statements.begin(), statements.end(), [&](const auto& sql) { return connection.Run(sql) >= 0; });
  if (done && connection.Commit() == 0) return {};
  Util::Status failure = DatabaseFailure(connection, doing);
  connection.Rollback();
  return failure;
}

}  // namespace

const char kSchemaSql[] =
#include "schema.inc"
    ;

Util::Status DatabaseFailure(const ESQL::Connection& connection, const std::string& doing) {
  Util::Status status(kDatabaseFailure, doing + ": " + connection.message());
  status.SetAttribute("DMExtendedError", connection.sqlcode);
  return status;
}

Util::Status RestoreIndexes(ESQL::Connection& connection) {
  constexpr const char* kDoing = "Cannot restore the indexes";
  ESQL::Connection model;
  std::vector<std::string> statements;
  if (model.Open(":memory:") < 0 || model.RunScript(kSchemaSql) < 0 ||
      ReadTexts(model,
                "SELECT replace(sql, ' INDEX ', ' INDEX IF NOT EXISTS ') FROM sqlite_schema "
                "WHERE type = 'index' AND sql IS NOT NULL",
                {}, statements) < 0) {
    return DatabaseFailure(model, kDoing);
  }
  return RunTogether(connection, statements, kDoing);
}

Util::Status ConvertTableDates(ESQL::Connection& connection, std::span<const char* const> tables, const char* key) {
  constexpr const char* kDoing = "Cannot convert the dates";
  std::vector<std::string> statements;
  for (const char* table : tables) {
    if (!table || !key) return Util::Status::GetNullPtrArg();
    std::vector<std::string> keys;
    // The names in the statements are the schema's own, quoted; the caller's are only compared.
    if (ReadTexts(connection, "SELECT name FROM pragma_table_info(?) WHERE name = ?", {table, key}, keys) < 0 ||
        ReadTexts(connection,
                  R"(SELECT printf('UPDATE "%w" SET "%w" = CAST("%w" AS DATE) WHERE "%w" <> CAST("%w" AS DATE)',
                                   t.name, c.name, c.name, c.name, c.name)
                     FROM sqlite_schema t, pragma_table_info(t.name) c
                     WHERE t.name = ? AND c.type = 'TEXT' AND c.name GLOB '*_date')",
                  {table}, statements) < 0) {
      return DatabaseFailure(connection, kDoing);
    }
    if (keys.empty()) return Util::Status::GetInvalidArg();
  }
  return RunTogether(connection, statements, kDoing);
}

}  // namespace DBMgr
