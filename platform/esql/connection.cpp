#include "esql/connection.h"

#include <kavro/platform/core_data.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "esql/functions.h"

namespace ESQL {
namespace {

constexpr size_t kCacheLimit = 1024;
constexpr int kLockTimeoutMs = 5000;
constexpr int kPauseMs = 2;

long SqlCodeOf(int result) {
  switch (result) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID:
      return kDuplicateKey;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
      return kForeignKey;
    case SQLITE_CONSTRAINT_DATATYPE:
      return kConversionFailed;
    default:
      break;
  }
  switch (result & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return kLockTimeout;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
      return kIoError;
    case SQLITE_FULL:
      return kDiskFull;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return kCorrupt;
    case SQLITE_NOMEM:
      return kOutOfMemory;
    default:
      return kStatementFailed;
  }
}

int Bind(sqlite3_stmt* handle, int index, const Input& input, sqlite3_destructor_type lifetime) {
  const char* bytes = input.bytes.data() ? input.bytes.data() : "";
  const int size = static_cast<int>(input.bytes.size());
  switch (input.type) {
    case Input::kInteger:
      return sqlite3_bind_int64(handle, index, input.integer);
    case Input::kFloat:
      return sqlite3_bind_double(handle, index, input.real);
    case Input::kText:
      return sqlite3_bind_text(handle, index, bytes, size, lifetime);
    case Input::kBinary:
      return sqlite3_bind_blob(handle, index, bytes, size, lifetime);
    default:
      return sqlite3_bind_null(handle, index);
  }
}

bool StillPrepares(sqlite3* db, sqlite3_stmt* handle) {
  sqlite3_stmt* probe = nullptr;
  sqlite3_prepare_v2(db, sqlite3_sql(handle), -1, &probe, nullptr);
  sqlite3_finalize(probe);
  return probe != nullptr;
}

}  // namespace

void Prepared::Finalize::operator()(sqlite3_stmt* handle) const { sqlite3_finalize(handle); }

void Release::operator()(Prepared* statement) const {
  sqlite3_reset(statement->handle.get());
  statement->in_use = false;
  if (!statement->cached) delete statement;
}

Connection::~Connection() {
  if (!levels_.empty()) levels_.front()->undone = true;  // closing rolls back
  cache_.clear();
  sqlite3_close_v2(db_);
}

long Connection::Open(const char* path) {
  const int result = sqlite3_open_v2(path, &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (result != SQLITE_OK) return FailWith(result);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kLockTimeoutMs);
  return RegisterFunctions(db_, this) ? sqlcode = 0 : FailWith(SQLITE_NOMEM);
}

long Connection::RunScript(const std::string& sql) {
  const int result = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  return result == SQLITE_OK ? sqlcode = 0 : FailWith(result);
}

long Connection::Run(std::string_view sql, std::span<const Input> inputs, std::span<sqlvar> outputs) {
  return WithinMemory([&] {
    const Statement statement = Start(sql, inputs, /*copy=*/false);
    return statement ? Finish(statement, outputs) : sqlcode;
  });
}

long Connection::Finish(const Statement& statement, const Outputs& outputs) {
  if (failed_ && !sqlite3_stmt_readonly(statement->handle.get())) return RefuseAsFailed();
  return statement->uses_clock ? ExecuteStamped(statement, outputs) : Execute(statement, outputs);
}

unsigned long Connection::NextSerial() {
  static std::atomic<unsigned long> serial = 0;
  return ++serial;
}

Statement Connection::Prepare(std::string_view sql, HeldStatement* held) {
  if (held && held->connection == serial_ && held->generation == generation_) {
    auto* statement = static_cast<Prepared*>(held->statement);
    if (!statement->in_use) {
      statement->in_use = true;
      return Statement(statement);
    }
  }
  const auto known = cache_.find(sql);
  if (known != cache_.end() && !known->second.in_use) {
    known->second.in_use = true;
    if (held) *held = {serial_, generation_, &known->second};
    return Statement(&known->second);
  }

  const Translation translation = Translate(sql);
  sqlite3_stmt* handle = nullptr;
  const int result = sqlite3_prepare_v3(db_, translation.sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &handle, nullptr);
  if (!handle) {
    if (FailWith(result) == kStatementFailed) sqlcode = kPrepareFailed;
    return nullptr;
  }
  // While a cursor holds the cached statement, a second use gets one of its own.
  Prepared prepared{.handle{handle, {}},
                    .uses_clock = translation.uses_clock,
                    .seeks_rows = translation.seeks_rows,
                    .casts = translation.casts,
                    .converted = std::vector<std::string>(translation.casts.size()),
                    .cached = known == cache_.end(),
                    .in_use = true};
  if (!prepared.cached) return Statement(new Prepared(std::move(prepared)));
  if (cache_.size() >= kCacheLimit && std::erase_if(cache_, [](const auto& entry) { return !entry.second.in_use; })) {
    ++generation_;
  }
  Prepared* cached = &cache_.emplace(sql, std::move(prepared)).first->second;
  if (held) *held = {serial_, generation_, cached};
  return Statement(cached);
}

Statement Connection::Start(std::string_view sql, std::span<const Input> inputs, bool copy) {
  Statement statement = Open(sql);
  if (!statement) return nullptr;
  CheckParameterCount(statement, inputs.size());
  for (size_t i = 0; i < inputs.size() && sqlcode == 0; ++i) BindParameter(statement, i, inputs[i], copy);
  return sqlcode == 0 ? std::move(statement) : nullptr;
}

Statement Connection::Open(std::string_view sql, HeldStatement* held) {
  Statement statement = Prepare(sql, held);
  if (!statement) return nullptr;
  sqlite3_stmt* handle = statement->handle.get();
  if (Util::CallbackScope::Depth() > 0 && !sqlite3_stmt_readonly(handle)) {
    RefuseWithinCallback();
    return nullptr;
  }
  if (UnitAwaited() && StartUnit(unit_ == Unit::kAwaited && sqlite3_stmt_readonly(handle)) < 0) return nullptr;
  sqlcode = 0;
  return statement;
}

long Connection::CheckParameterCount(const Statement& statement, size_t count) {
  if (std::cmp_not_equal(sqlite3_bind_parameter_count(statement->handle.get()), count)) {
    return Fail(kStatementFailed, "the statement has another number of parameters");
  }
  return sqlcode;
}

long Connection::BindParameter(const Statement& statement, size_t index, const Input& input, bool copy) {
  switch (input.type) {
    case Input::kInteger:
      return BindInteger(statement, index, input.integer);
    case Input::kText:
    case Input::kBinary:
      return BindBytes(statement, index, input.bytes, input.type, copy);
    case Input::kNull:
      return BindNull(statement, index);
    default:
      return Bound(Bind(statement->handle.get(), static_cast<int>(index + 1), input, SQLITE_STATIC));
  }
}

long Connection::BindInteger(const Statement& statement, size_t index, long value) {
  if (!std::in_range<int>(value)) Fail(kOutOfRange, "a number does not fit 32 bits");
  return Bound(sqlite3_bind_int64(statement->handle.get(), static_cast<int>(index + 1), value));
}

long Connection::BindNull(const Statement& statement, size_t index) {
  return Bound(sqlite3_bind_null(statement->handle.get(), static_cast<int>(index + 1)));
}

long Connection::BindMembers(const Statement& statement, size_t first, std::span<const Member> members, char* row,
                             bool trim, bool copy) {
  const auto read = [](const char* member, auto number) {
    std::memcpy(&number, member, sizeof(number));
    return number;
  };
  sqlite3_stmt* handle = statement->handle.get();
  for (size_t i = 0; i < members.size() && sqlcode == 0; ++i) {
    const Member& member = members[i];
    char* data = row + member.offset;
    const size_t index = first + i;
    const int at = static_cast<int>(index + 1);
    int result = SQLITE_OK;
    switch (member.type) {
      case sqlvar::kLong:
      case sqlvar::kInt:
      case sqlvar::kShort: {
        const long number = member.type == sqlvar::kLong  ? read(data, 0L)
                            : member.type == sqlvar::kInt ? long{read(data, 0)}
                                                          : long{read(data, short{0})};
        if (member.null_when_blank && number == 0) {
          result = sqlite3_bind_null(handle, at);
        } else if (std::in_range<int>(number)) {
          result = sqlite3_bind_int64(handle, at, number);
        } else {
          BindInteger(statement, index, number);
        }
        break;
      }
      case sqlvar::kFloat: {
        const float number = read(data, 0.0F);
        result = member.null_when_blank && number == 0 ? sqlite3_bind_null(handle, at)
                                                       : sqlite3_bind_double(handle, at, number);
        break;
      }
      case sqlvar::kBinary: {
        const std::string_view all(data, member.size);
        if (member.null_when_blank && all.find_first_not_of('\0') == std::string_view::npos) {
          result = sqlite3_bind_null(handle, at);
        } else {
          BindBytes(statement, index, all, Input::kBinary, copy);
        }
        break;
      }
      default: {
        size_t length = member.size > 0 && *data ? strnlen(data, member.size) : 0;
        // DBTrim reads to the end of the text, which a full member does not have.
        if (trim && member.trimmed && length > 0 &&
            (data[0] == ' ' || data[length - 1] == ' ' || length == member.size)) {
          DBTrim(data);
          length = *data ? strnlen(data, member.size) : 0;
        }
        if (member.null_when_blank && length == 0) {
          result = sqlite3_bind_null(handle, at);
        } else if (length > 0 && member.cast) {
          BindBytes(statement, index, {data, length}, Input::kText, copy);
        } else {
          result = sqlite3_bind_text(handle, at, length > 0 ? data : "", static_cast<int>(length),
                                     copy ? SQLITE_TRANSIENT : SQLITE_STATIC);
        }
      }
    }
    if (result != SQLITE_OK) FailWith(result);
  }
  return sqlcode;
}

long Connection::BindBytes(const Statement& statement, size_t index, std::string_view bytes, Input::Type type,
                           bool copy) {
  if (!bytes.empty() && index < statement->casts.size()) {
    if (const std::optional<Conversion>& cast = statement->casts[index]; cast && !cast->IsCanonical(bytes)) {
      const Refusal refusal = cast->Apply(bytes, statement->converted[index]);
      if (refusal.sqlcode != 0) Fail(refusal.sqlcode, refusal.message);
      bytes = statement->converted[index];
      type = Input::kText;
    }
  }
  return Bound(Bind(statement->handle.get(), static_cast<int>(index + 1), Input(bytes, type),
                    copy ? SQLITE_TRANSIENT : SQLITE_STATIC));
}

long Connection::Bound(int result) {
  if (result != SQLITE_OK) FailWith(result);
  return sqlcode;
}

long Connection::Step(const Statement& statement) {
  function_sqlcode_ = 0;
  sqlite3_stmt* handle = statement->handle.get();
  int result = sqlite3_step(handle);
  // A unit of an operation that reads takes the write lock at a first write that it makes all the same, and SQLite
  // does not wait for it there. It waits as BEGIN IMMEDIATE would. Should the other writer commit meanwhile, the
  // unit's reads are out of date, and the write fails with SQLITE_BUSY_SNAPSHOT.
  // Only a write starts over: a read may be a cursor part of the way through.
  for (int waited = 0;
       result == SQLITE_BUSY && waited < kLockTimeoutMs && unit_ == Unit::kOpen && !sqlite3_stmt_readonly(handle);
       waited += kPauseMs) {
    sqlite3_reset(handle);
    std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
    result = sqlite3_step(handle);
  }
  if (result == SQLITE_ROW) return sqlcode = 0;
  if (result == SQLITE_DONE) return sqlcode = kNotFound;
  FailWith(result);
  if (function_sqlcode_ != 0) return sqlcode = function_sqlcode_;
  // A cached statement that the schema no longer allows fails as it would have without the cache.
  if (result == SQLITE_ERROR && !StillPrepares(db_, statement->handle.get())) sqlcode = kPrepareFailed;
  return sqlcode;
}

long Connection::Fetch(const Statement& statement, const Outputs& outputs) {
  if (Step(statement) == 0 && Stage(statement, outputs, /*keep=*/false) == 0) Deliver(outputs);
  return sqlcode;
}

long Connection::Execute(const Statement& statement, const Outputs& outputs) {
  if (Step(statement) < 0) return sqlcode;
  if (outputs.empty()) return sqlcode = statement->seeks_rows && sqlite3_changes(db_) == 0 ? kNotFound : 0;
  if (sqlcode == kNotFound || Stage(statement, outputs, /*keep=*/true) < 0 || Step(statement) < 0) return sqlcode;
  if (sqlcode != kNotFound) return Fail(kSeveralRows, "the query meets more than one row");
  Deliver(outputs);
  return sqlcode = 0;
}

/// Takes the current row out of SQLite and checks that it fits, without touching the outputs' places.
long Connection::Stage(const Statement& statement, const Outputs& outputs, bool keep) {
  staged_.resize(outputs.size());
  staged_bytes_.clear();
  for (size_t i = 0; i < outputs.size(); ++i) {
    const sqlvar::Type output = outputs.type(i);
    Staged& staged = staged_[i];
    sqlite3_value* value = sqlite3_column_value(statement->handle.get(), static_cast<int>(i));
    const int type = sqlite3_value_type(value);
    staged.is_null = type == SQLITE_NULL;
    outputs.SetNull(i, staged.is_null);
    if (staged.is_null) continue;

    bool fits = true;
    if (output == sqlvar::kFloat) {
      staged.real = sqlite3_value_double(value);
    } else if (output < sqlvar::kFloat) {
      if (type != SQLITE_INTEGER) return Fail(kConversionFailed, "a stored value is not a whole number");
      staged.integer = sqlite3_value_int64(value);
      fits = output == sqlvar::kShort ? std::in_range<short>(staged.integer) : std::in_range<int>(staged.integer);
    } else {
      const void* bytes = outputs.date(i) ? sqlite3_value_text(value) : sqlite3_value_blob(value);
      staged.offset = staged_bytes_.size();
      staged.size = static_cast<size_t>(sqlite3_value_bytes(value));
      if (!bytes && staged.size > 0) return FailWith(SQLITE_NOMEM);
      bool own = keep || output == sqlvar::kVarchar;
      constexpr Conversion kDate{Conversion::kDate};
      if (outputs.date(i) && staged.size > 0 && !kDate.IsCanonical({static_cast<const char*>(bytes), staged.size})) {
        const Refusal refusal = kDate.Apply({static_cast<const char*>(bytes), staged.size}, staged_date_);
        if (refusal.sqlcode != 0) return Fail(refusal.sqlcode, refusal.message);
        bytes = staged_date_.data();
        staged.size = staged_date_.size();
        own = true;
      }
      if (output == sqlvar::kString && outputs.fetched()) staged.size = std::min(staged.size, outputs.room(i) - 1);
      fits = output == sqlvar::kVarchar || staged.size + (output == sqlvar::kString) <= outputs.room(i);
      staged.bytes = own ? nullptr : static_cast<const char*>(bytes);
      if (fits && own && bytes) staged_bytes_.append(static_cast<const char*>(bytes), staged.size);
    }
    if (!fits) return Fail(kOutOfRange, "a stored value does not fit its field");
  }
  return sqlcode = 0;
}

void Connection::Deliver(const Outputs& outputs) {
  for (size_t i = 0; i < outputs.size(); ++i) {
    const Staged& staged = staged_[i];
    void* data = outputs.data(i);
    if (staged.is_null && outputs.fetched() && outputs.type(i) == sqlvar::kString) {
      *static_cast<char*>(data) = '\0';
    } else if (staged.is_null && outputs.fetched()) {
      std::memset(data, 0, outputs.room(i));
    }
    if (staged.is_null) continue;
    switch (outputs.type(i)) {
      case sqlvar::kLong:
        *static_cast<long*>(data) = staged.integer;
        break;
      case sqlvar::kInt:
        *static_cast<int*>(data) = static_cast<int>(staged.integer);
        break;
      case sqlvar::kShort:
        *static_cast<short*>(data) = static_cast<short>(staged.integer);
        break;
      case sqlvar::kFloat:
        *static_cast<float*>(data) = static_cast<float>(staged.real);
        break;
      case sqlvar::kString:
        static_cast<char*>(data)[staged.size] = '\0';
        [[fallthrough]];
      case sqlvar::kBinary:
        if (staged.size > 0)
          std::memcpy(data, staged.bytes ? staged.bytes : &staged_bytes_[staged.offset], staged.size);
        break;
      case sqlvar::kVarchar:
        outputs.Point(i, &staged_bytes_[staged.offset], staged.size);
        break;
    }
  }
}

long Connection::Fail(long code, std::string_view message) {
  try {
    message_ = message;
  } catch (const std::bad_alloc&) {
    message_.clear();
  }
  return sqlcode = code;
}

long Connection::FailWith(int result) {
  if (!levels_.empty() && sqlite3_get_autocommit(db_)) failed_ = true;  // SQLite has rolled back by itself
  return Fail(SqlCodeOf(result), result == SQLITE_NOMEM ? sqlite3_errstr(result) : sqlite3_errmsg(db_));
}

}  // namespace ESQL
