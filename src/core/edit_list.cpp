#include <kavro/core/edit_list.h>

#include <array>
#include <new>

#include "core/operation.h"

using namespace kavro;

namespace {

/// A stamp taken in a transaction may be the time of rows that never commit, which other writers then use again.
struct Stamp {
  char taken[DBMgr::kStampSize] = "";
  char committed[DBMgr::kStampSize] = "";
  std::shared_ptr<const DBMgr::UnitOfWork> transaction;

  const char* Text() const { return transaction && transaction->undone ? committed : taken; }
};

long TakeStamp(DMTransaction& trans, Stamp& stamp) {
  for (auto level = trans.GetUnitOfWork(); level; level = level->outer) stamp.transaction = level;
  // With no level open, the unit of an operation under way is no level, and its pending rows may yet be undone.
  if (!stamp.transaction) return trans.GetCommittedTimestamp(stamp.taken);
  const long result = trans.GetCommittedTimestamp(stamp.committed);
  return result < 0 ? result : trans.GetCurrentTimestamp(stamp.taken);
}

/// One stamp per list type, and after them the one previous stamp.
std::array<Stamp, DB_NUMLISTS + 1> stamps;
Stamp& previous_stamp = stamps.back();
Util::TString stamped_file;

/// Null for a number that is no list type.
Stamp* StampOf(DBVelMarType type) {
  const auto slot = static_cast<size_t>(type);
  return Util::GetOps().Verify(slot < stamps.size(), "velmar <= DB_NUMLISTS") ? &stamps[slot] : nullptr;
}

}  // namespace

void EditList::InitDMVelmars() {
  const DBMgr::IDBFileMgr* file = DBMgr::DBManager::GetActiveFileMgr();
  if (!file || !file->IsFileOpen() || stamped_file.view() == file->GetFilePath()) return;
  stamps = {};
  try {
    stamped_file = file->GetFilePath();
  } catch (const std::bad_alloc&) {
    stamped_file.Clear();  // the next list starts without stamps again, and misses nothing
  }
}

Status EditList::GetLoadStamp(DBVelMarType type, char* out) {
  return Loading([&] {
    if (!out) return Status::GetNullPtrArg();
    *out = '\0';
    const Stamp* stamp = StampOf(type);
    return stamp ? CopyStatus(CopyData(out, stamp->Text(), DBMgr::kStampSize)) : Status::GetFailed();
  });
}

Status EditList::SaveLoadStamp(DBVelMarType type, DMTransaction* trans) {
  return Loading([&] {
    Stamp* stamp = StampOf(type);
    if (!stamp || !Util::GetOps().Verify(trans != nullptr, "dbTrans")) return Status::GetInvalidArg();
    const DBMgr::IDBFileMgr* file = trans->GetFileMgr();
    if (!file) return Status::GetNullPtrArg();

    Stamp fresh;
    Status status;
    if (file->GetTimestampMode() == DBMgr::IDBFileMgr::kStampsFromTransaction) {
      status.SetStatusCode(TakeStamp(*trans, fresh));
    } else {
      status = GetUTCTime(fresh.taken);
    }
    if (status.Failed()) return status;
    previous_stamp = *stamp;
    *stamp = fresh;
    return status;
  });
}

Status EditList::RollbackLoadStamp(DBVelMarType type) {
  return Loading([&] {
    Stamp* stamp = StampOf(type);
    if (!stamp) return Status::GetFailed();
    *stamp = previous_stamp;
    return Status();
  });
}

EditListIterator::EditListIterator(DQE::IResultSetIterator* rows, DMTransaction* trans)
    : trans_(trans), rows_(rows), row_(rows ? rows->GetFirstRow() : nullptr) {
  if (!row_) Report(kNoRowsReturned).Ignore();
}

EditListIterator::~EditListIterator() {
  DBMgr::IDBFileMgr* file = DBMgr::DBManager::GetActiveFileMgr();
  if (trans_ && file) file->ReleaseTransaction(trans_).Ignore();
}
