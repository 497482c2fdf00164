// The embedded-SQL runtime. Every call leaves its outcome in the communication area.
//
// Statements are SQLite's SQL with these additions, each rewritten once per distinct text:
//   CURRENT UTC TIMESTAMP                    the file's clock, as 'yyyymmddhhnnss.sss'
//   CAST(x AS type), CONVERT(type, x)        to NUMERIC(p,s), DATE, TIMESTAMP, CHAR(n), VARCHAR(n), SMALLINT, INT
//   DATEFORMAT(x, form)                      'yyyy/mm/dd' or 'yyyymmddhhnnss.sss'
//   STRING(x, ...), SPACE(n), ISNULL(x, y)   STRING joins texts, and NULL counts as empty there
//   SELECT FIRST ..., @@identity, DELETE without FROM, ON EXISTING UPDATE, the owner prefix TWAdminGroup.
//   GenerateListId(key, timestamp, kind)
//   DECIMAL_SUM(x), DECIMAL_MUL(x, y), DECIMAL_ABS(x), DECIMAL_SIGN(x)
// Amounts are decimal texts. Compute with the DECIMAL_ functions only: SQL's own operators would round them.
//
// Parameters are ?, ?1 or :name, numbered by first appearance; a name that occurs twice is bound once.
// One that is cast to an amount, a date or a timestamp is given as a text.
#pragma once

#include <kavro/platform/export.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

/// The SQL communication area of a connection.
struct SQLCA {
  long sqlcode = 0;
};

namespace ESQL {

/// The SQLCODEs.
inline constexpr long kNotFound = 100;  ///< a SELECT, UPDATE or DELETE met no row, or a cursor is at its end
inline constexpr long kDuplicateKey = -193;
inline constexpr long kForeignKey = -194;
inline constexpr long kStatementFailed = -1000;
inline constexpr long kPrepareFailed = -1001;
inline constexpr long kSeveralRows = -1003;
inline constexpr long kConversionFailed = -1004;
inline constexpr long kOutOfRange = -1005;  ///< a number or a text does not fit
inline constexpr long kLockTimeout = -1006;
inline constexpr long kNoTransaction = -1007;
/// A write or a change of level from a function that the host handed over, while it runs.
inline constexpr long kWithinCallback = -1008;
inline constexpr long kIoError = -1100;  ///< after this code and those below, the transaction cannot be trusted
inline constexpr long kDiskFull = -1101;
inline constexpr long kCorrupt = -1102;
inline constexpr long kOutOfMemory = -1103;
inline constexpr long kTransactionFailed = -1104;
/// A commit failed, and what it was to store may yet be found when the file is next opened after a crash.
inline constexpr long kOutcomeUnknown = -1105;

/// A value for a parameter. It refers to the caller's text, and an integer must fit 32 bits.
struct Input {
  enum Type { kNull, kInteger, kFloat, kText, kBinary };

  Input(std::nullptr_t = nullptr) {}
  Input(long value) : type(kInteger), integer(value) {}
  Input(int value) : Input(long{value}) {}
  Input(float value) : type(kFloat), real(value) {}
  Input(std::string_view value, Type kind = kText) : type(kind), bytes(value) {}
  Input(const std::string& value) : Input(std::string_view(value)) {}
  Input(const char* value) : Input(value ? Input(std::string_view(value)) : Input()) {}

  Type type = kNull;
  float real = 0;
  long integer = 0;
  std::string_view bytes;
};

/// Where a result column goes. A NULL leaves the place as it is; a value that does not fit fails the statement.
struct sqlvar {
  enum Type { kLong, kInt, kShort, kFloat, kString, kBinary, kVarchar };

  sqlvar() = default;
  sqlvar(Type type, void* data, size_t size) : sqltype(type), sqldata(data), sqllen(size) {}
  sqlvar(long& value) : sqlvar(kLong, &value, sizeof(value)) {}
  sqlvar(int& value) : sqlvar(kInt, &value, sizeof(value)) {}
  sqlvar(short& value) : sqlvar(kShort, &value, sizeof(value)) {}
  sqlvar(float& value) : sqlvar(kFloat, &value, sizeof(value)) {}
  sqlvar(char* text, size_t size) : sqlvar(kString, text, size) {}
  template <size_t N>
  sqlvar(char (&text)[N]) : sqlvar(text, N) {}

  /// kVarchar has no buffer: the runtime points sqldata and sqllen at the text, until its next call.
  Type sqltype = kVarchar;
  /// Set by the runtime.
  bool is_null = false;
  void* sqldata = nullptr;
  size_t sqllen = 0;
};

/// Where a result column goes in one of the rows that a run is given: at an offset of it. As a sqlvar of that type,
/// size and place; a kVarchar has none.
/// Eight bytes, so that a statement's places share few cache lines.
struct Place {
  sqlvar::Type type : 8;
  /// A kString that holds a date, delivered as DATEFORMAT(x, 'yyyy/mm/dd') gives it.
  bool date : 1 = false;
  unsigned char row;
  unsigned short size;
  unsigned offset;
};

/// A member of a row that a write binds straight from the row: a number, a float, bytes or a NUL-terminated text of
/// `size` bytes at most, at its offset; NULL when blank, with `null_when_blank`. Eight bytes, as a Place.
struct Member {
  sqlvar::Type type : 8;
  bool null_when_blank : 1;
  /// A text that a write which trims as it binds trims first, in the row, as DBTrim does.
  bool trimmed : 1;
  /// The statement casts the parameter, so that its text goes through the cast's conversion.
  bool cast : 1;
  unsigned short size;
  unsigned offset;
};

struct Cursor;
class Outputs;

/// Where a caller keeps a statement of its own, so that from its second run on it is found without its text. The
/// runtime fills it in, and knows when what it holds has gone.
struct HeldStatement {
  unsigned long connection = 0;
  unsigned long generation = 0;
  void* statement = nullptr;
};

/// Runs one statement as dbpp_prepare_exec_drop does, with its parameters bound one by one, in order, straight from
/// where the caller keeps them: a text must last until Run. After the first failure the calls do nothing.
class KAVRO_API Binding {
 public:
  /// With `copy` a text is copied as it is bound, and need not last.
  Binding(SQLCA* sqlca, HeldStatement& held, std::string_view sql, bool copy = false);
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;
  ~Binding();

  void Bind(const Input& input);
  /// Binds each of the members of `row` in turn, as Bind binds the value that it holds; with `trim`, trims the texts
  /// that are to be trimmed first.
  void Members(std::span<const Member> members, char* row, bool trim);
  /// Answers the SQLCODE, which it also leaves in the communication area.
  long Run(std::span<sqlvar> outputs = {});
  /// The same, with the outputs at their places in `rows`.
  long Run(std::span<const Place> places, std::span<void* const> rows);
  /// Runs a query to its next row, as a cursor's fetch does: a text cut to its place, NULL as 0 or empty, and
  /// kNotFound at the end. Call it again for each row.
  long Fetch(std::span<const Place> places, std::span<void* const> rows);
  /// Whether the statement was prepared, may run now and took all its parameters.
  bool IsOpen();

 private:
  long Run(const Outputs& outputs);
  bool Ready() const;

  SQLCA* sqlca_;
  alignas(void*) unsigned char statement_[sizeof(void*)];  ///< the runtime's handle of the statement in use
  size_t bound_ = 0;
  bool copy_;
  bool checked_ = false;
};

/// Runs one statement. With outputs it must find one row; they are written only when it succeeds.
KAVRO_API void dbpp_prepare_exec_drop(SQLCA* sqlca, std::string_view sql, std::span<const Input> inputs,
                                      std::span<sqlvar> outputs);
/// Opens a cursor on a query; null on failure. The inputs are copied.
KAVRO_API Cursor* dbpp_open(SQLCA* sqlca, std::string_view sql, std::span<const Input> inputs);
KAVRO_API void dbpp_fetch(SQLCA* sqlca, Cursor* cursor, std::span<sqlvar> outputs);
/// Leaves the SQLCODE as it is.
KAVRO_API void dbpp_close(Cursor* cursor);
/// The text of the last failure. It never holds a bound value.
KAVRO_API const char* sqlerror_message(SQLCA* sqlca, char* buffer, size_t size);

}  // namespace ESQL
