#include <kavro/platform/esql.h>

#include <cstdio>

#include "esql/connection.h"

namespace ESQL {

struct Cursor {
  Statement statement;
};

void dbpp_prepare_exec_drop(SQLCA* sqlca, std::string_view sql, std::span<const Input> inputs,
                            std::span<sqlvar> outputs) {
  static_cast<Connection*>(sqlca)->Run(sql, inputs, outputs);
}

Cursor* dbpp_open(SQLCA* sqlca, std::string_view sql, std::span<const Input> inputs) {
  Statement statement = static_cast<Connection*>(sqlca)->Start(sql, inputs, /*copy=*/true);
  return statement ? new Cursor{std::move(statement)} : nullptr;
}

void dbpp_fetch(SQLCA* sqlca, Cursor* cursor, std::span<sqlvar> outputs) {
  static_cast<Connection*>(sqlca)->Fetch(cursor->statement, outputs);
}

void dbpp_close(Cursor* cursor) { delete cursor; }

const char* sqlerror_message(SQLCA* sqlca, char* buffer, size_t size) {
  std::snprintf(buffer, size, "%s", static_cast<Connection*>(sqlca)->message().c_str());
  return buffer;
}

}  // namespace ESQL
