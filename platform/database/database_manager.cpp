/*
 * Serves callers that hold no file object: the functions look up OpenFile::Active() at the moment
 * of the call and have an answer ready for when no file is open. Error classification, index
 * repair, the fallback transaction and the feature switches rest on that one pointer.
 */
#include <kavro/platform/database_manager.h>

#include "database/open_file.h"
#include "database/schema.h"

namespace DBMgr {
namespace {

constexpr Util::StatusCode kNoOpenFile{-7003, "No company file is open"};

}  // namespace

IDBFileMgr* DBManager::GetActiveFileMgr() { return OpenFile::Active(); }

// Logs and classifies, but rolls nothing back. The transaction counts as lost when the code is at
// or below kIoError, or when the open file's connection is no longer valid, whatever the code.
ErrorHandlerCodes DBManager::ErrorHandler(const Util::SourceContext& where, long sqlcode, const char* message) {
  Util::LogFailure(where)("SQLCODE %ld: %s", sqlcode, message);
  OpenFile* file = OpenFile::Active();
  const bool lost = sqlcode <= ESQL::kIoError || (file && !file->connection().IsValid());
  return lost ? ErrorHandlerCodes::kTransactionLost : ErrorHandlerCodes::kContinue;
}

// The caller's transaction wins; without one the file gives its own, and with neither trans_ stays
// null.
DMTransactionHelper::DMTransactionHelper(IDBFileMgr* file, DMTransaction* trans)
    : trans_(trans || !file ? trans : file->GetOwnTransaction()) {
  Util::GetStatusHistory().Add({}, Util::SourceContext::Current());
}

DMTransactionHelper::DMTransactionHelper(IDBFileMgr* file)
    : DMTransactionHelper(file ? file : DBManager::GetActiveFileMgr(), nullptr) {
  if (!trans_) Util::GetStatusHistory().Add(kNoOpenFile, Util::SourceContext::Current());
}

Util::Status DMSchemaSupport::CreateCoreIndexesVelmar() {
  OpenFile* file = OpenFile::Active();
  return file ? RestoreIndexes(file->connection()) : kNoOpenFile;
}

}  // namespace DBMgr

bool IsFifoEnabled() {
  const DBMgr::OpenFile* file = DBMgr::OpenFile::Active();
  return file && file->options().fifo_costing;
}

KillSwitchHelper& KillSwitchHelper::getInstance() {
  static KillSwitchHelper instance;
  return instance;
}

bool KillSwitchHelper::IsFeatureEnabledInDCE(std::string_view group, std::string_view feature) const {
  const DBMgr::OpenFile* file = DBMgr::OpenFile::Active();
  // With no file open this one pair counts as enabled; other pairs are off in either case.
  return group == "AES256" && feature == "DDVendorPIIDataMigrationEnabled" &&
         (!file || file->options().vendor_bank_encryption);
}
