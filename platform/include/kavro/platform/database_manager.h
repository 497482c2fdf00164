// Transactions and the open company file, as the library sees them.
#pragma once

#include <kavro/platform/ops.h>

#include <memory>

struct SQLCA;

namespace DBMgr {

class IDBFileMgr;

/// Room for a load stamp with its NUL.
inline constexpr size_t kStampSize = 24;

/// Work that is written but may yet be taken back, with the larger unit of work that holds it.
struct UnitOfWork {
  bool undone = false;
  std::shared_ptr<const UnitOfWork> outer;

  bool IsUndone() const { return undone || (outer && outer->IsUndone()); }
};

/// A handle on the company file's one connection: all the handles of a file see the same levels and pending rows.
/// Outside any level, each public operation that writes is one unit of its own (IDBFileMgr::BeginOperation).
class KAVRO_API DMTransaction {
 public:
  virtual ~DMTransaction() = default;

  /// Opens a level. The outermost one takes the file's write lock, so a reader needs none. Below 0 is a failure.
  virtual long BeginTransaction() = 0;
  /// Ends the innermost level. After a failure (below 0) the level is still open: roll it back.
  virtual long Commit() = 0;
  /// Undoes and ends the innermost level; below 0 when none is open. If the outermost one cannot be undone, it stays
  /// open and not valid until a Rollback succeeds.
  virtual long Rollback() = 0;
  /// The SQL communication area; null without a connection.
  virtual SQLCA* GetSQLCA() = 0;
  /// False from MarkFailed until the outermost level is rolled back.
  virtual bool IsValid() const = 0;
  /// Keeps the open levels from ever committing. Outside any level it has no effect.
  virtual void MarkFailed() = 0;
  virtual void SetSqlCode(long sqlcode) = 0;
  virtual IDBFileMgr* GetFileMgr() const = 0;
  /// Fills `stamp` (kStampSize bytes) with a time that every later change to the file exceeds. Below 0 is a failure.
  virtual long GetCurrentTimestamp(char* stamp) = 0;
  /// The stamp that holds in its place if the outermost level is rolled back.
  virtual long GetCommittedTimestamp(char* stamp) = 0;
  /// What SetSqlCode was last given.
  virtual long GetSqlCode() const = 0;
  /// The number of open levels.
  virtual size_t GetNestingLevel() const = 0;
  /// The innermost level, which turns undone when it is rolled back; null outside any.
  virtual std::shared_ptr<const UnitOfWork> GetUnitOfWork() const = 0;
};

/// An open company file.
class KAVRO_API IDBFileMgr {
 public:
  /// The answer of GetState for a file that cannot be worked on.
  static constexpr int kClosed = 1;
  /// The answer of GetTimestampMode when load stamps come from DMTransaction::GetCurrentTimestamp.
  static constexpr int kStampsFromTransaction = 1;

  virtual ~IDBFileMgr() = default;

  virtual int GetState() const = 0;
  virtual Util::Status ReleaseTransaction(DMTransaction* trans) = 0;
  virtual int GetTimestampMode() const = 0;
  virtual bool IsFileOpen() const = 0;
  virtual const char* GetFilePath() const = 0;
  virtual unsigned GetFileVersion() const = 0;
  /// 0: the sensitive values of that kind are stored enciphered.
  virtual int GetProtectionSwitch2303() const = 0;
  virtual int GetProtectionSwitch2504() const = 0;
  virtual int GetProtectionSwitch2804() const = 0;
  /// Brings the dates of a split record's two tables into the form 'yyyy/mm/dd', all or nothing.
  virtual Util::Status ConvertDates(const char* user_table, const char* internal_table, const char* key_column) = 0;
  /// The transaction that the file lends to operations that were given none.
  virtual DMTransaction* GetOwnTransaction() = 0;

  /// Frame one public operation. When no level is open, the operation's first statement, or the first level that it
  /// opens, begins a level of its own, which no handle counts or ends; EndOperation commits it, or rolls it back
  /// unless `keep`. For an operation that `writes`, that level takes the write lock, waiting for it as
  /// BeginTransaction does, so that what it writes rests on what it read; one that only reads takes none, and reads
  /// from one snapshot. Within a caller's level both do nothing. Below 0: the commit failed, and nothing is stored.
  virtual void BeginOperation(bool writes) = 0;
  virtual long EndOperation(bool keep) = 0;
};

enum class ErrorHandlerCodes { kContinue = 0, kTransactionLost = 1 };

class KAVRO_API DBManager {
 public:
  /// Null when no company file is open.
  static IDBFileMgr* GetActiveFileMgr();
  /// Logs a failed statement, and says whether its transaction can still be trusted.
  static ErrorHandlerCodes ErrorHandler(const Util::SourceContext& where, long sqlcode, const char* message);
};

/// Holds a transaction for the length of one operation, and reports to the status history whether it got one.
class KAVRO_API DMTransactionHelper {
 public:
  /// Holds `trans`; when that is null, the own transaction of `file`; when both are null, none.
  DMTransactionHelper(IDBFileMgr* file, DMTransaction* trans);
  /// Holds the own transaction of `file` or else of the active file; none when no file is open.
  explicit DMTransactionHelper(IDBFileMgr* file = nullptr);

  DMTransaction* GetTransaction() const { return trans_; }

 private:
  DMTransaction* trans_;
};

class KAVRO_API DMSchemaSupport {
 public:
  /// Restores the indexes that the active file has lost.
  static Util::Status CreateCoreIndexesVelmar();
};

}  // namespace DBMgr

/// Whether the open company file costs its inventory by FIFO lots.
KAVRO_API bool IsFifoEnabled();

/// The family's feature switches.
class KAVRO_API KillSwitchHelper {
 public:
  static KillSwitchHelper& getInstance();
  /// With no file open the vendor bank encryption counts as on, so that nothing passes in the clear.
  bool IsFeatureEnabledInDCE(std::string_view group, std::string_view feature) const;
};
