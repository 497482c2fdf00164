/*
 * Injects failures at two levels: a copy of the default VFS, whose files pass writes and syncs
 * through a countdown, and a trace hook that counts statements until an authorizer refuses one.
 * Both routes keep their state in globals, so arming or healing acts on the whole process.
 */
#include "support/faults.h"

#include <sqlite3.h>

#include <csignal>
#include <map>
#include <utility>

namespace {

bool fatal = false;

// With left = 2, two calls pass (2 to 1, 1 to 0), and the third and later ones strike, since left
// stays 0 until End resets it to -1.
struct Countdown {
  int left = -1;  // below 0: no fault is set
  bool struck = false;

  bool Strikes() {
    if (left == 0) {
      // SIGKILL cannot be caught, so no destructor or rollback runs and the files stay as they
      // were at that moment.
      if (fatal) std::raise(SIGKILL);
      return struck = true;
    }
    if (left > 0) --left;
    return false;
  }
  bool End() { return std::exchange(*this, {}).struck; }
};

Countdown disk;
int disk_error = 0;
int failing_syncs = 0;  // below 0: all of them
bool sync_struck = false;
sqlite3_vfs* real_vfs = nullptr;
sqlite3_vfs faulty_vfs;

/// SQLite's own methods for a file, but for two.
struct FaultyMethods : sqlite3_io_methods {
  const sqlite3_io_methods* real;
};

const sqlite3_io_methods& Real(sqlite3_file* file) { return *static_cast<const FaultyMethods*>(file->pMethods)->real; }

int OpenFaulty(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out_flags) {
  static std::map<const sqlite3_io_methods*, FaultyMethods> wrappers;
  const int result = real_vfs->xOpen(real_vfs, name, file, flags, out_flags);
  // Without methods SQLite will not use or close the file, so there is nothing to wrap.
  if (!file->pMethods) return result;
  // Map nodes do not move, so pointers held by files already open stay valid when another method
  // table is added.
  FaultyMethods& methods = wrappers[file->pMethods] = {*file->pMethods, file->pMethods};
  methods.xWrite = [](sqlite3_file* f, const void* bytes, int size, sqlite3_int64 at) {
    return disk.Strikes() ? disk_error : Real(f).xWrite(f, bytes, size, at);
  };
  methods.xSync = [](sqlite3_file* f, int kind) {
    if (failing_syncs != 0) {
      // Subtracts 1 only from a positive count; -1 stays -1 and fails every sync. These failures
      // leave the disk countdown untouched.
      failing_syncs -= failing_syncs > 0;
      sync_struck = true;
      return SQLITE_IOERR_FSYNC;
    }
    return disk.Strikes() ? disk_error : Real(f).xSync(f, kind);
  };
  file->pMethods = &methods;
  return result;
}

Countdown statements;
sqlite3* watched = nullptr;

int Refuse(void*, int, const char*, const char*, const char*, const char*) {
  // SQLite asks several times for one statement, so only the first question at 0 is denied, and
  // questions before that do not count down.
  return !statements.struck && statements.left == 0 && statements.Strikes() ? SQLITE_DENY : SQLITE_OK;
}

/// Setting an authorizer makes SQLite prepare each statement anew before it runs, and so ask it.
void ArmWhenDue() {
  if (statements.left == 0) sqlite3_set_authorizer(watched, Refuse, nullptr);
}

int CountStatement(unsigned, void*, void*, void*) {
  if (statements.left <= 0) return 0;
  --statements.left;
  ArmWhenDue();
  return 0;
}

int Watch(sqlite3* db, char**, const sqlite3_api_routines*) {
  // Only the library's connections go without a mutex.
  if (sqlite3_db_mutex(db)) return SQLITE_OK;
  watched = db;
  // An authorizer belongs to one connection, so a refusal already due must be set on the new one
  // too.
  ArmWhenDue();
  return sqlite3_trace_v2(db, SQLITE_TRACE_STMT, CountStatement, nullptr);
}

}  // namespace

DiskFaults::DiskFaults() {
  real_vfs = sqlite3_vfs_find(nullptr);
  faulty_vfs = *real_vfs;
  faulty_vfs.zName = "faulty";
  faulty_vfs.xOpen = OpenFaulty;
  sqlite3_vfs_register(&faulty_vfs, 1);
}

DiskFaults::~DiskFaults() {
  Heal();
  sqlite3_vfs_register(real_vfs, 1);
}

void DiskFaults::FailAfter(int count, int error) {
  disk = {count};
  disk_error = error;
}

void DiskFaults::FailSyncs(int count) { failing_syncs = count; }

bool DiskFaults::Heal() {
  failing_syncs = 0;
  const bool struck = disk.End();
  // The exchange stands first so that sync_struck is cleared even when the disk fault struck.
  return std::exchange(sync_struck, false) || struck;
}

StatementFaults::StatementFaults() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(Watch)); }

StatementFaults::~StatementFaults() {
  Heal();
  sqlite3_reset_auto_extension();
}

void StatementFaults::FailAfter(int count) {
  statements = {count};
  ArmWhenDue();
}

bool StatementFaults::Heal() { return statements.End(); }

void MakeFaultsFatal() { fatal = true; }
