// Transaction levels and the file's clock.
//
// The clock makes load stamps exact. The file keeps the latest time that a committed row was stamped with. A writer,
// who holds the write lock, stamps its rows later than that, whatever the wall clock says, and stores the new time
// when it commits. A reader takes the stored time as its stamp: every change that it cannot see yet is later.
// A writer who loads takes its own pending time, which holds only if it commits: no other writer has heard of it.

#include <sqlite3.h>

#include <algorithm>

#include "esql/connection.h"

namespace ESQL {

long Connection::Begin() { return Begin("BEGIN IMMEDIATE"); }

long Connection::Begin(const char* outermost_sql) {
  if (failed_) return RefuseAsFailed();
  if (UnitAwaited() && StartUnit(/*reading=*/false) < 0) return sqlcode;
  return WithinMemory([&] {
    levels_.push_back(std::make_shared<DBMgr::UnitOfWork>(DBMgr::UnitOfWork{.outer = InnermostLevel()}));
    const bool outermost = levels_.size() == 1;
    if (Run(outermost ? outermost_sql : "SAVEPOINT level") < 0) {
      levels_.pop_back();
      if (outermost) failed_ = false;  // there was nothing to lose
    }
    return sqlcode;
  });
}

long Connection::Commit() {
  if (NestingLevel() == 0) return Fail(kNoTransaction, "no transaction is open");
  if (failed_) return RefuseAsFailed();
  if (levels_.size() == 1) return CommitAll();
  if (Run("RELEASE level") == 0) levels_.pop_back();
  return sqlcode;
}

long Connection::CommitAll() {
  if (clock_pending_ && StoreClock() < 0) return sqlcode;
  if (Run("COMMIT") < 0) return sqlite3_get_autocommit(db_) ? WriteOverFailedCommit() : sqlcode;
  clock_pending_ = false;
  levels_.pop_back();
  return sqlcode;
}

/// A COMMIT whose sync failed has written the whole of its record to the log all the same, and the recovery after a
/// crash would find it there. The next commit writes over it, so one that changes nothing is made at once: SQLite
/// writes no page that a statement leaves as it was, so the clock gains a blank and loses it again. Should that commit
/// fail too, the outcome is unknown. A full disk fails a write, before the record is whole, and needs no such commit.
long Connection::WriteOverFailedCommit() {
  if (sqlcode == kDiskFull) return sqlcode;
  const long failure = sqlcode;
  std::string message = std::move(message_);
  if (RunScript("BEGIN IMMEDIATE") == 0) {
    if (RunScript("UPDATE kavro_file SET clock = clock || ' '; "
                  "UPDATE kavro_file SET clock = substr(clock, 1, length(clock) - 1); COMMIT") == 0) {
      message_ = std::move(message);
      return sqlcode = failure;
    }
    if (!sqlite3_get_autocommit(db_)) RunScript("ROLLBACK");
  }
  return Fail(kOutcomeUnknown, "the commit failed, and what it was to store may yet be found after a crash");
}

long Connection::Rollback() {
  if (NestingLevel() == 0) return Fail(kNoTransaction, "no transaction is open");
  levels_.back()->undone = true;
  if (levels_.size() == 1) return RollbackAll();
  levels_.pop_back();
  if (sqlite3_get_autocommit(db_) || (Run("ROLLBACK TO level") == 0 && Run("RELEASE level") == 0)) return sqlcode = 0;
  failed_ = true;
  return sqlcode;
}

/// While SQLite's transaction stays open, so does its level: later statements must not pass for committed.
long Connection::RollbackAll() {
  if (!sqlite3_get_autocommit(db_)) RunScript("ROLLBACK");  // uncached, so that it needs no memory of ours
  failed_ = !sqlite3_get_autocommit(db_);
  if (failed_) return sqlcode;
  levels_.clear();
  clock_pending_ = false;
  return sqlcode = 0;
}

/// The unit of an operation that writes holds the write lock from its first statement on, so that no other process
/// commits between what it reads and what it writes. One that only reads holds no lock, and reads from one snapshot.
long Connection::StartUnit(bool reading) {
  unit_ = Unit::kNone;
  if (Begin(reading ? "BEGIN" : "BEGIN IMMEDIATE") == 0) unit_ = Unit::kOpen;
  return sqlcode;
}

long Connection::CloseUnit(bool keep) {
  const bool open = unit_ == Unit::kOpen;
  unit_ = Unit::kNone;
  if (!open) return sqlcode = 0;
  // The operation's own levels are all ended by now; its unit is the one level left.
  const long failure = sqlcode;
  long outcome = 0;
  if (keep && !failed_ && levels_.size() == 1) {
    if (CommitAll() == 0) return sqlcode;
    outcome = sqlcode;  // the commit's own code, though SQLite may have rolled back by itself and so marked the level
  } else if (keep) {
    outcome = failed_ ? RefuseAsFailed() : sqlcode;
  }
  levels_.front()->undone = true;
  // A unit that cannot be undone stays open as a level of the caller's, not valid until it is rolled back.
  if (RollbackAll() < 0) return sqlcode;
  // The communication area goes on telling what failed the operation.
  sqlcode = keep ? outcome : failure;
  return outcome;
}

/// The rows and the clock must commit together, so a statement outside any level gets one of its own.
long Connection::ExecuteStamped(const Statement& statement, const Outputs& outputs) {
  const auto execute = [&] { return AdvanceClock() < 0 ? sqlcode : Execute(statement, outputs); };
  if (!levels_.empty()) return execute();

  if (Begin() < 0) return sqlcode;
  const long result = WithinMemory(execute);
  sqlite3_reset(statement->handle.get());
  if (result == 0 && Commit() == 0) return sqlcode;
  const long outcome = sqlcode;
  return Rollback() < 0 ? sqlcode : sqlcode = outcome;
}

long Connection::TakeStamp(char* stamp) {
  if (!clock_pending_) return TakeCommittedStamp(stamp);
  stamp[clock_text_.copy(stamp, DBMgr::kStampSize - 1)] = '\0';
  stamp_taken_ = true;
  return sqlcode = 0;
}

long Connection::TakeCommittedStamp(char* stamp) {
  if (!clock_pending_) return ReadClock({stamp, DBMgr::kStampSize});
  std::ranges::copy(stored_clock_, stamp);
  return sqlcode = 0;
}

long Connection::ReadClock(std::span<char> stamp) {
  sqlvar output(stamp.data(), stamp.size());
  Run("SELECT clock FROM kavro_file", {}, {&output, 1});
  return sqlcode == kNotFound ? Fail(kCorrupt, "the file has no clock") : sqlcode;
}

long Connection::AdvanceClock() {
  if (!clock_pending_) {
    if (ReadClock(stored_clock_) < 0) return sqlcode;
    const std::optional<Time> stored = ParseTime(stored_clock_);
    if (!stored) return Fail(kCorrupt, "the file's clock is damaged");
    clock_ = std::max(clock_, *stored);
    stamp_taken_ = true;
  }
  const Time time = std::max(WallClock(), clock_ + std::chrono::milliseconds(stamp_taken_ ? 1 : 0));
  if (time != clock_text_time_) {
    using std::chrono::floor, std::chrono::seconds;
    if (clock_text_.size() == TimestampText().size() && floor<seconds>(time) == floor<seconds>(clock_text_time_)) {
      // Within the same second only the milliseconds change.
      long milliseconds = (time - floor<seconds>(time)).count();
      for (size_t digit = clock_text_.size(); digit-- > clock_text_.size() - 3; milliseconds /= 10) {
        clock_text_[digit] = static_cast<char>('0' + milliseconds % 10);
      }
    } else {
      const TimestampText text = TimestampDigits(time);
      clock_text_.assign(text.data(), text.size());
    }
    clock_text_time_ = time;
  }
  clock_ = time;
  clock_pending_ = true;
  stamp_taken_ = false;
  return sqlcode = 0;
}

long Connection::StoreClock() {
  const Input time = clock_text_;
  return Run("UPDATE kavro_file SET clock = max(clock, ?)", {&time, 1});
}

}  // namespace ESQL
