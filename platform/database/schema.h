#pragma once

#include <kavro/platform/status.h>

#include "esql/connection.h"

namespace DBMgr {

inline constexpr int kApplicationId = 0x4B41'5652;  // "KAVR"
inline constexpr int kSchemaVersion = 1;

/// The files of platform/schema, joined by the build.
extern const char kSchemaSql[];

/// The connection's last failure, with the SQLCODE as "DMExtendedError".
Util::Status DatabaseFailure(const ESQL::Connection& connection, const std::string& doing);

Util::Status RestoreIndexes(ESQL::Connection& connection);
Util::Status ConvertTableDates(ESQL::Connection& connection, std::span<const char* const> tables, const char* key);

}  // namespace DBMgr
