#pragma once

struct sqlite3;

namespace ESQL {

class Connection;

/// Registers the SQL functions that the dialect stands on. False when SQLite is out of memory.
bool RegisterFunctions(sqlite3* db, Connection* connection);

}  // namespace ESQL
