#include "support/faults.h"

#include <sqlite3.h>

#include <map>
#include <utility>

namespace {

struct Countdown {
  int left = -1;  // below 0: no fault is set
  bool struck = false;

  bool Strikes() {
    if (left > 0)
      --left;
    else if (left == 0)
      return struck = true;
    return false;
  }
  bool End() { return std::exchange(*this, {}).struck; }
};

Countdown disk;
int disk_error = 0;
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
  if (!file->pMethods) return result;
  FaultyMethods& methods = wrappers[file->pMethods] = {*file->pMethods, file->pMethods};
  methods.xWrite = [](sqlite3_file* f, const void* bytes, int size, sqlite3_int64 at) {
    return disk.Strikes() ? disk_error : Real(f).xWrite(f, bytes, size, at);
  };
  methods.xSync = [](sqlite3_file* f, int kind) { return disk.Strikes() ? disk_error : Real(f).xSync(f, kind); };
  file->pMethods = &methods;
  return result;
}

Countdown statements;
bool watching = false;
bool interrupting = false;

int Watch(sqlite3* db, char**, const sqlite3_api_routines*) {
  if (!std::exchange(watching, false)) return SQLITE_OK;
  const auto on_start = [](unsigned, void*, void*, void*) {
    interrupting = !statements.struck && statements.Strikes();
    return 0;
  };
  sqlite3_trace_v2(db, SQLITE_TRACE_STMT, on_start, nullptr);
  sqlite3_progress_handler(
      db, 1, [](void*) { return int{std::exchange(interrupting, false)}; }, nullptr);
  return SQLITE_OK;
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

bool DiskFaults::Heal() { return disk.End(); }

StatementFaults::StatementFaults() {
  watching = true;
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(Watch));
}

StatementFaults::~StatementFaults() {
  Heal();
  sqlite3_reset_auto_extension();
}

void StatementFaults::FailAfter(int count) { statements = {count}; }

bool StatementFaults::Heal() { return statements.End(); }
