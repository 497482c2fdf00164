// The library's own status codes. One that comes from a statement has the SQLCODE as its attribute kExtendedError.
#pragma once

#include <kavro/platform/esql.h>
#include <kavro/platform/status.h>

namespace kavro {

inline constexpr const char* kExtendedError = "DMExtendedError";

/// The row is absent. This is no failure: Succeeded() is true for it.
inline constexpr Util::StatusCode kNoRecord{6042, "There is no record with this record ID"};

inline constexpr Util::StatusCode kNoConnection{-4, ""};
inline constexpr Util::StatusCode kBadConnection{-6000, "Bad Connection Handle Used"};
inline constexpr Util::StatusCode kNoRowsReturned{-6018, "No Rows were returned from the query."};
inline constexpr Util::StatusCode kQueryFailed{-6019, "Query execution failed."};
inline constexpr Util::StatusCode kFetchFailed{-6022, "Failed to copy SQL data to host array"};
inline constexpr Util::StatusCode kVelmarAddFailed{-6023, "A record could not be added to a velmar table."};
inline constexpr Util::StatusCode kVelmarLoadFailed{-6024, "A record could not be loaded from a velmar table."};
inline constexpr Util::StatusCode kVelmarUpdateFailed{-6025, "A record could not be updated to the velmar table."};
inline constexpr Util::StatusCode kVelmarDeleteFailed{-6026, "A record could not be deleted from the velmar table."};
inline constexpr Util::StatusCode kExpireFailed{-6028, "An existing record could not be expired e.g contact."};
inline constexpr Util::StatusCode kTransactionFailure{-6030, "Unknown DB transaction failure"};
inline constexpr Util::StatusCode kOpenCursorFailed{-6031, "Failed to open database cursor"};
inline constexpr Util::StatusCode kAddFailed{-6032, "A record could not be added to a transaction table."};
inline constexpr Util::StatusCode kLoadFailed{-6033, "A record could not be loaded from a transaction table."};
inline constexpr Util::StatusCode kUpdateFailed{-6034, "A record could not be updated to the transaction table."};
inline constexpr Util::StatusCode kDeleteFailed{-6035, "A record could not be deleted from the transaction table."};
inline constexpr Util::StatusCode kMissingForeignKey{-6037, "No primary key value for foreign key ."};
inline constexpr Util::StatusCode kPrepareFailed{-6062, "Embedded SQL Prepare failed."};
inline constexpr Util::StatusCode kKeyNotUnique{-6127, "Primary key value is not unique."};
inline constexpr Util::StatusCode kCannotRepair{-6185, "The velmar table could not be repaired."};
inline constexpr Util::StatusCode kTooManyRows{-6218, "Too many rows returned."};
inline constexpr Util::StatusCode kListIdFailed{-6219, "ListId generation failed."};
inline constexpr Util::StatusCode kTooFewRows{-6226, "Database cursor returned too few rows"};
/// A commit failed, and the file may yet be found holding what it was to store when it is next opened after a crash.
inline constexpr Util::StatusCode kCommitOutcomeUnknown{ESQL::kOutcomeUnknown,
                                                        "The commit failed, and whether the file holds what it was to "
                                                        "store is unknown."};

inline bool IsNoRecord(const Util::Status& status) { return status.GetStatusCode() == kNoRecord.code; }

/// What a text accessor answered, as a status: success for 0, else that code with "Failed".
inline Util::Status CopyStatus(long refusal) {
  return refusal == 0 ? Util::Status() : Util::StatusCode{refusal, "Failed"};
}

}  // namespace kavro
