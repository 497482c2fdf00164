#pragma once

#include <kavro/platform/esql.h>
#include <kavro/platform/query_engine.h>

#include <memory>

namespace DQE {

/// Runs a query to its end and keeps the rows in memory.
Util::Status ReadResultSet(DBMgr::DMTransaction* trans, std::string_view sql, std::span<const ESQL::Input> inputs,
                           std::unique_ptr<IResultSetIterator>& out);

}  // namespace DQE
