#pragma once

#include <kavro/core/accessors.h>
#include <kavro/core/status_codes.h>

/// The base of the list records. Operations work inside the caller's transaction level and never throw. With no level
/// open, an operation that writes is a unit of its own: all that it wrote is committed when it succeeds, and nothing
/// when it fails.
class KAVRO_API KAVROEditListElement : public DMDatabase {
 public:
  /// Clears the record and reads it. An absent row gives 6042, which is no failure, and leaves only the id.
  virtual Util::Status Load(long id, DBMgr::DMTransaction* trans) = 0;
  /// Trims the texts, takes a new abm id and inserts the record.
  virtual Util::Status Add(DBMgr::DMTransaction* trans) = 0;
  /// Trims the texts and writes the record over the row of its id; 6042 when there is none.
  virtual Util::Status Update(DBMgr::DMTransaction* trans) = 0;
  /// Makes every number 0 and every text empty.
  virtual void Clear() = 0;

  /// Restores the indexes that the open company file has lost.
  static Util::Status CreateCoreIndexesVelmar();
  /// Converts the stored dates of accounts, items, customers, other names and vendors, up to the first failure.
  static Util::Status SpecialConvertDates(DBMgr::IDBFileMgr* file);

  /// Sets the procedure that shows HTML notices to the user (null allowed), and forgets which ones were shown. The
  /// procedure may read; a write or a change of level from it is refused with ESQL::kWithinCallback.
  static void ResetErrorsSeenAndProvideMsgProc(void (*proc)(const char*));
  /// Logs that a sensitive field did not decipher, and shows a notice the first time for each field description.
  /// Without a messaging procedure it does neither.
  static void ReportDecryptionError(const char* field_description, const char* record_name, const Util::Status& status);
};
