#pragma once

#include <kavro/platform/database_manager.h>
#include <kavro/platform/esql.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "esql/calendar.h"
#include "esql/dialect.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ESQL {

/// A prepared statement.
struct Prepared {
  struct Finalize {
    void operator()(sqlite3_stmt* handle) const;
  };

  std::unique_ptr<sqlite3_stmt, Finalize> handle;
  bool uses_clock = false;
  bool seeks_rows = false;
  std::vector<std::optional<Conversion>> casts{};
  /// What the casts made of the bound values.
  std::vector<std::string> converted{};
  bool cached = false;
  bool in_use = false;
};

/// A statement in use. Letting it go resets it and returns it to the cache.
struct Release {
  void operator()(Prepared* statement) const;
};
using Statement = std::unique_ptr<Prepared, Release>;

/// Where a statement's result columns go: the caller's variables, or places in the caller's rows.
class Outputs {
 public:
  Outputs(std::span<sqlvar> variables = {}) : variables_(variables), size_(variables.size()) {}
  /// A cursor's fetch cuts a text to its place, and makes a NULL 0 or empty.
  Outputs(std::span<const Place> places, std::span<void* const> rows, bool fetched = false)
      : places_(places), rows_(rows), size_(places.size()), fetched_(fetched) {}

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  sqlvar::Type type(size_t i) const { return places_.empty() ? variables_[i].sqltype : places_[i].type; }
  size_t room(size_t i) const { return places_.empty() ? variables_[i].sqllen : places_[i].size; }
  bool date(size_t i) const { return !places_.empty() && places_[i].date; }
  bool fetched() const { return fetched_; }
  void* data(size_t i) const {
    return places_.empty() ? variables_[i].sqldata : static_cast<char*>(rows_[places_[i].row]) + places_[i].offset;
  }
  /// A variable says whether its value is NULL; a place does not.
  void SetNull(size_t i, bool is_null) const {
    if (places_.empty()) variables_[i].is_null = is_null;
  }
  /// Points a kVarchar variable at the text.
  void Point(size_t i, char* text, size_t size) const {
    variables_[i].sqldata = text;
    variables_[i].sqllen = size;
  }

 private:
  std::span<sqlvar> variables_;
  std::span<const Place> places_;
  std::span<void* const> rows_;
  size_t size_;
  bool fetched_ = false;
};

/// One SQLite connection with its statement cache, its transaction levels and the file's clock.
/// A function that answers a long answers an SQLCODE, which it also leaves in the communication area.
/// Run and the functions of the levels never throw, so the levels here always match SQLite's.
class Connection : public SQLCA {
 public:
  Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  /// Opens a database that exists, and writes nothing.
  long Open(const char* path);
  /// Runs SQLite's own SQL, any number of statements, uncached.
  long RunScript(const std::string& sql);
  const std::string& message() const { return message_; }

  // Statements (connection.cpp).
  long Run(std::string_view sql, std::span<const Input> inputs = {}, std::span<sqlvar> outputs = {});
  /// Prepares and binds; null on failure. Texts are copied only with `copy`.
  Statement Start(std::string_view sql, std::span<const Input> inputs, bool copy);
  /// Start's steps: prepares, or takes what `held` holds, and checks that the statement may run now; then binds the
  /// parameter at `index`, and checks at last that they were all given.
  Statement Open(std::string_view sql, HeldStatement* held = nullptr);
  long BindParameter(const Statement& statement, size_t index, const Input& input, bool copy);
  /// The same for one kind of value.
  long BindInteger(const Statement& statement, size_t index, long value);
  long BindNull(const Statement& statement, size_t index);
  /// Binds the members of `row` from the parameter at `first` on, and stops at the first that fails.
  long BindMembers(const Statement& statement, size_t first, std::span<const Member> members, char* row, bool trim,
                   bool copy);
  long BindBytes(const Statement& statement, size_t index, std::string_view bytes, Input::Type type, bool copy);
  long CheckParameterCount(const Statement& statement, size_t count);
  /// Runs a started statement as Run does.
  long Finish(const Statement& statement, const Outputs& outputs);
  /// 0 on a row, kNotFound at the end.
  long Step(const Statement& statement);
  long Fetch(const Statement& statement, const Outputs& outputs);
  long Fail(long code, std::string_view message);
  long RefuseWithinCallback() { return Fail(kWithinCallback, "a callback may not write or begin or end a level"); }
  /// For an SQL function that is about to fail its statement.
  void BlameFunction(long code) { function_sqlcode_ = code; }

  // Levels and the clock (transactions.cpp).
  long Begin();
  long Commit();
  long Rollback();
  void MarkFailed() { failed_ = !levels_.empty(); }
  bool IsValid() const { return !failed_; }
  /// The levels that the handles opened, without the unit of an operation.
  size_t NestingLevel() const { return levels_.size() - (unit_ == Unit::kOpen); }
  /// With no level open, the next statement or Begin opens a level for the operation, which only CloseUnit ends.
  /// One that `writes` takes the write lock there.
  void OpenUnit(bool writes) { unit_ = !levels_.empty() ? Unit::kNone : writes ? Unit::kAwaitedWrite : Unit::kAwaited; }
  bool UnitAwaited() const { return unit_ == Unit::kAwaited || unit_ == Unit::kAwaitedWrite; }
  /// Commits that level, or rolls it back unless `keep`. On failure nothing is stored.
  long CloseUnit(bool keep);
  std::shared_ptr<const DBMgr::UnitOfWork> InnermostLevel() const { return levels_.empty() ? nullptr : levels_.back(); }
  /// The same among the levels that the handles opened.
  std::shared_ptr<const DBMgr::UnitOfWork> InnermostCountedLevel() const {
    return NestingLevel() == 0 ? nullptr : levels_.back();
  }
  /// A stamp that every later change exceeds and no earlier one does.
  long TakeStamp(char* stamp);
  /// The same, for a reader who forgets the pending rows.
  long TakeCommittedStamp(char* stamp);
  const char* ClockText() const { return clock_text_.c_str(); }

 private:
  /// The two ends of a long statement tell it from the others, and hashing all of it would show in every call.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view sql) const {
      const size_t end = std::min<size_t>(sql.size(), 48);
      const std::hash<std::string_view> hash;
      return hash(sql.substr(0, end)) * 31 + hash(sql.substr(sql.size() - end)) + sql.size();
    }
  };
  /// A value of the row that was read last. Its bytes are SQLite's while the row is, or else lie at `offset` in
  /// staged_bytes_.
  struct Staged {
    bool is_null;
    long integer;
    double real;
    const char* bytes;
    size_t offset;
    size_t size;
  };

  template <class Steps>
  long WithinMemory(const Steps& steps) {
    try {
      return steps();
    } catch (const std::bad_alloc&) {
      return Fail(kOutOfMemory, "out of memory");
    }
  }

  Statement Prepare(std::string_view sql, HeldStatement* held);
  long Execute(const Statement& statement, const Outputs& outputs);
  /// With `keep`, the bytes are copied, for outputs that are delivered after the row has gone.
  long Stage(const Statement& statement, const Outputs& outputs, bool keep);
  void Deliver(const Outputs& outputs);
  long FailWith(int result);
  /// The SQLCODE after a bind that answered `result`.
  long Bound(int result);
  long RefuseAsFailed() { return Fail(kTransactionFailed, "the transaction has failed and must be rolled back"); }

  long ExecuteStamped(const Statement& statement, const Outputs& outputs);
  long ReadClock(std::span<char> stamp);
  long AdvanceClock();
  long StoreClock();
  long RollbackAll();
  long CommitAll();
  long WriteOverFailedCommit();
  long Begin(const char* outermost_sql);
  /// Begins the awaited unit, for a statement that reads or one that writes.
  long StartUnit(bool reading);

  sqlite3* db_ = nullptr;
  /// What a HeldStatement is checked against: this connection, and how often its cache has dropped statements.
  const unsigned long serial_ = NextSerial();
  unsigned long generation_ = 0;
  static unsigned long NextSerial();
  std::unordered_map<std::string, Prepared, TextHash, std::equal_to<>> cache_;
  std::string message_;
  long function_sqlcode_ = 0;
  std::vector<Staged> staged_;
  std::string staged_bytes_;
  std::string staged_date_;

  std::vector<std::shared_ptr<DBMgr::UnitOfWork>> levels_;
  bool failed_ = false;
  /// The level of the operation under way, when the caller has none open: the outermost one while it is kOpen.
  enum class Unit { kNone, kAwaited, kAwaitedWrite, kOpen } unit_ = Unit::kNone;

  Time clock_{};  // the latest time that this connection has stamped a row with
  std::string clock_text_;
  Time clock_text_time_{};      // what clock_text_ shows
  bool clock_pending_ = false;  // the open transaction has stamped rows, and the file's clock lags behind
  bool stamp_taken_ = false;    // a load has seen this very time
  char stored_clock_[DBMgr::kStampSize] = "";  // the file's clock, while it lags behind
};

}  // namespace ESQL
