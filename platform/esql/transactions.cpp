// Transaction levels and the file's clock.
//
// The clock makes load stamps exact. The file keeps the latest time that a committed row was stamped with. A writer,
// who holds the write lock, stamps its rows later than that, whatever the wall clock says, and stores the new time
// when it commits. A reader takes the stored time as its stamp: every change that it cannot see yet is later.

#include <sqlite3.h>

#include <algorithm>

#include "esql/connection.h"

namespace ESQL {

long Connection::Begin() {
  if (failed_) return Fail(kTransactionFailed, "the transaction has failed and must be rolled back");
  if (Run(levels_.empty() ? "BEGIN IMMEDIATE" : "SAVEPOINT level") < 0) return sqlcode;
  levels_.push_back(std::make_shared<DBMgr::UnitOfWork>(DBMgr::UnitOfWork{.outer = InnermostLevel()}));
  return sqlcode;
}

long Connection::Commit() {
  if (levels_.empty()) return Fail(kNoTransaction, "no transaction is open");
  if (failed_) return Fail(kTransactionFailed, "the transaction has failed and must be rolled back");
  if (levels_.size() > 1) {
    if (Run("RELEASE level") < 0) return sqlcode;
  } else {
    if ((clock_pending_ && StoreClock() < 0) || Run("COMMIT") < 0) return sqlcode;
    clock_pending_ = pending_time_seen_ = false;
  }
  levels_.pop_back();
  return sqlcode;
}

long Connection::Rollback() {
  if (levels_.empty()) return Fail(kNoTransaction, "no transaction is open");
  levels_.back()->undone = true;
  levels_.pop_back();
  const bool open = !sqlite3_get_autocommit(db_);
  if (!levels_.empty()) {
    if (open && (Run("ROLLBACK TO level") < 0 || Run("RELEASE level") < 0)) {
      failed_ = true;
      return sqlcode;
    }
    return sqlcode = 0;
  }

  failed_ = false;
  const long result = open ? Run("ROLLBACK") : 0;
  // The rows are gone, but a load holds their time as its stamp: other writers must get past it too.
  if (pending_time_seen_) StoreClock();
  clock_pending_ = pending_time_seen_ = false;
  return sqlcode = result;
}

/// The rows and the clock must commit together, so a statement outside any level gets one of its own.
long Connection::ExecuteStamped(const Statement& statement, std::span<sqlvar> outputs) {
  if (!levels_.empty()) return AdvanceClock() < 0 ? sqlcode : Execute(statement, outputs);

  if (Begin() < 0) return sqlcode;
  const long result = ExecuteStamped(statement, outputs);
  sqlite3_reset(statement->handle.get());
  if (result == 0 && Commit() == 0) return sqlcode;
  const long outcome = sqlcode;
  const std::string message = message_;
  Rollback();
  return Fail(outcome, message);
}

long Connection::TakeStamp(char* stamp) {
  if (!clock_pending_) return ReadClock({stamp, DBMgr::kStampSize});
  stamp[clock_text_.copy(stamp, DBMgr::kStampSize - 1)] = '\0';
  stamp_taken_ = pending_time_seen_ = true;
  return sqlcode = 0;
}

long Connection::ReadClock(std::span<char> stamp) {
  sqlvar output(stamp.data(), stamp.size());
  if (Run("SELECT clock FROM kavro_file", {}, {&output, 1}) == kNotFound)
    return Fail(kCorrupt, "the file has no clock");
  return sqlcode;
}

long Connection::AdvanceClock() {
  if (!clock_pending_) {
    char text[DBMgr::kStampSize];
    if (ReadClock(text) < 0) return sqlcode;
    const std::optional<Time> stored = ParseTime(text);
    if (!stored) return Fail(kCorrupt, "the file's clock is damaged");
    clock_ = std::max(clock_, *stored);
    clock_pending_ = stamp_taken_ = true;
  }
  const Time time = std::max(WallClock(), clock_ + std::chrono::milliseconds(stamp_taken_ ? 1 : 0));
  if (time != clock_) clock_text_ = FormatTimestamp(time);
  clock_ = time;
  stamp_taken_ = false;
  return sqlcode = 0;
}

long Connection::StoreClock() {
  const Input time = clock_text_;
  return Run("UPDATE kavro_file SET clock = max(clock, ?)", {&time, 1});
}

}  // namespace ESQL
