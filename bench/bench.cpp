/*
 * Runs the registered cases, times their work in slices and prints the figures against their
 * limits. Each case gets a Bench of its own, which opens a KAVRO file and a plain SQLite file in a
 * temporary folder, beside an in-memory yardstick, and removes the folder at the end. Compare,
 * CompareUnits and Measure all go through Medians, which runs the sides by turns and takes the
 * median of the slices; the first two then print through Report. A failed check aborts the run,
 * while a figure over its limit is just printed as such.
 */
#include "bench.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>

namespace {

// The map is built on first use, because Add runs from static initializers in other sources, whose
// order is not fixed. It also sorts the cases, so they run by name whatever the order of the
// arguments.
auto& Cases() {
  static std::map<std::string, void (*)(Bench&)> cases;
  return cases;
}

/// The processor time of this thread, so that other work on the machine disturbs less.
double Now() {
  timespec time{};
  // Time in which the thread sleeps is not counted.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

void Exec(sqlite3* db, const char* sql) { Must(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK); }

/// The yardstick's rows: few, so that what a slice leaves in the caches hardly changes its time.
constexpr int kYardstickRows = 1000;

// Sorts the caller's values in place and needs at least one. An even count gives the upper of the
// two middle values: the third smallest of four.
double Median(std::vector<double>& values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

void Must(const Util::Status& status) {
  if (status.Failed()) std::fprintf(stderr, "status %ld: %s\n", status.GetStatusCode(), status.GetStatusMessage());
  Must(status.Succeeded());
}

void Must(bool condition) {
  if (!condition) std::abort();
}

bool Bench::Add(const char* name, void (*run)(Bench&)) { return Cases().emplace(name, run).second; }

Bench::Bench(const char* name) : name_(name) {
  std::string folder = std::filesystem::temp_directory_path() / "kavro-bench-XXXXXX";
  // mkdtemp writes the finished name into `folder` itself, so folder_ can be set only afterwards.
  Must(mkdtemp(folder.data()) != nullptr);
  folder_ = folder;
  Must(DBMgr::CompanyFile::Open(folder_ / "kavro.db",
                                {.create = true, .key_file = folder_ / "key", .fifo_costing = true}, &file_));
  trans_ = file_->CreateTransaction();
  sqlite3_open_v2((folder_ / "plain.db").c_str(), &plain_,
                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Exec(plain_,
       "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON; PRAGMA secure_delete = ON");
  Mirror();

  sqlite3_open_v2(":memory:", &yardstick_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  // The ids 1 to 1000 must cover kYardstickRows, or Yardstick would ask for a row that is not
  // there and abort.
  Exec(yardstick_,
       "CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, amount TEXT);"
       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
       "INSERT INTO t SELECT i, printf('Harbour Marine Supplies %d', i), printf('%d.50000', i * 37) FROM n");
  Must(sqlite3_prepare_v2(yardstick_, "SELECT name, amount FROM t WHERE id = ?", -1, &yardstick_query_, nullptr) ==
       SQLITE_OK);
}

Bench::~Bench() {
  sqlite3_finalize(yardstick_query_);
  sqlite3_close_v2(yardstick_);
  sqlite3_close_v2(plain_);
  // KAVRO's file is closed before its folder is removed.
  file_.reset();
  std::filesystem::remove_all(folder_);
}

void Bench::Prepare(long first, long last, const Work& work) {
  Must(trans_->BeginTransaction() == 0);
  for (long id = first; id <= last; ++id) work(id);
  Must(trans_->Commit() == 0);
}

void Bench::Fill(const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file_->GetFilePath(), &db, SQLITE_OPEN_READWRITE, nullptr);
  Exec(db, sql.c_str());
  sqlite3_close(db);
}

void Bench::Mirror() {
  // Folds the write-ahead log into the main file and empties it, as is done for the plain file
  // below, so that both sides start the next comparison alike.
  Fill("PRAGMA wal_checkpoint(TRUNCATE)");
  sqlite3* source = nullptr;
  sqlite3_open_v2(file_->GetFilePath(), &source, SQLITE_OPEN_READWRITE, nullptr);
  // The copy replaces everything in the plain file, in one step because of the -1. It cannot start
  // while a transaction is open on plain_.
  sqlite3_backup* backup = sqlite3_backup_init(plain_, "main", source, "main");
  Must(backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE);
  sqlite3_backup_finish(backup);
  sqlite3_close(source);
  Exec(plain_, "PRAGMA wal_checkpoint(TRUNCATE)");
}

double Bench::Yardstick(double at_least) {
  const double start = Now();
  long runs = 0;
  size_t bytes = 0;
  do {
    for (int i = 0; i < kYardstickRows; ++i) {
      // 7919 shares no factor with 1000, so each id comes up once a run, in a scattered order: 1,
      // 920, 839 and so on.
      sqlite3_bind_int(yardstick_query_, 1, (i * 7919) % kYardstickRows + 1);
      Must(sqlite3_step(yardstick_query_) == SQLITE_ROW);
      bytes +=
          static_cast<size_t>(sqlite3_column_bytes(yardstick_query_, 0) + sqlite3_column_bytes(yardstick_query_, 1));
      // SQLite refuses to bind to a statement that has been stepped and not reset.
      sqlite3_reset(yardstick_query_);
    }
    ++runs;
  } while (Now() - start < at_least);
  Must(bytes > 0);
  return (Now() - start) / static_cast<double>(runs);
}

std::vector<double> Bench::Medians(long first, long last, const std::vector<const Work*>& sides, bool in_a_level,
                                   double* yardsticks) {
  const long count = last - first + 1;
  const long slices = std::min(count, 25L);
  std::vector<std::vector<double>> times(sides.size());
  std::vector<double> measured;
  if (!in_a_level) {
    Must(trans_->GetNestingLevel() == 0);
  } else {
    Must(trans_->BeginTransaction() == 0);
    Exec(plain_, "BEGIN IMMEDIATE");
  }
  for (long slice = 0; slice < slices; ++slice) {
    // The slices meet without gap or overlap, and none is empty, since there are at most as many
    // slices as ids. The ids 2 to 50,000 start with a slice of 2 to 2,000, then one of 2,001 to
    // 4,000.
    const long begin = first + count * slice / slices;
    const long end = first + count * (slice + 1) / slices;
    for (size_t side = 0; side < sides.size(); ++side) {
      const double start = Now();
      for (long id = begin; id < end; ++id) (*sides[side])(id);
      times[side].push_back((Now() - start) / static_cast<double>(end - begin));
      // Right after each side, for a quarter of its time, so that each side runs after the same work: a disturbance
      // of the machine slows the first side and its yardstick alike.
      if (yardsticks) {
        const double took = times[side].back() * static_cast<double>(end - begin);
        const double yardstick = Yardstick(took / 4);
        // The second side's yardstick runs just to keep the turns even; its result is dropped.
        if (side == 0) measured.push_back(times[0].back() / yardstick);
      }
    }
  }
  // The commits come after the last slice, so neither is in the figures.
  if (in_a_level) {
    Exec(plain_, "COMMIT");
    Must(trans_->Commit() == 0);
  }

  if (yardsticks) *yardsticks = Median(measured);
  std::vector<double> medians;
  for (std::vector<double>& side : times) medians.push_back(Median(side));
  return medians;
}

Timing Bench::Compare(const std::string& what, double limit, long first, long last, const Work& kavro,
                      const Work& by_hand) {
  double yardsticks = 0;
  const std::vector<double> medians = Medians(first, last, {&kavro, &by_hand}, true, &yardsticks);
  return {Report(what, limit, medians), yardsticks};
}

double Bench::CompareUnits(const std::string& what, double limit, long first, long last, const Work& kavro,
                           const Work& by_hand) {
  // Each commit waits for the disk, and the side that goes first in a slice waits longer; so both go first in turn.
  const std::vector<double> ahead = Medians(first, last, {&kavro, &by_hand}, /*in_a_level=*/false);
  // Both passes run the same ids, so the work must bear repeating. A side's figure is the
  // geometric mean of going first and going second: 8 us and 2 us make 4 us.
  const std::vector<double> behind = Medians(first, last, {&by_hand, &kavro}, /*in_a_level=*/false);
  return Report(what, limit, {std::sqrt(ahead[0] * behind[1]), std::sqrt(ahead[1] * behind[0])});
}

double Bench::Report(const std::string& what, double limit, const std::vector<double>& medians) const {
  char detail[80];
  std::snprintf(detail, sizeof(detail), "%.2f us against %.2f us", medians[0] * 1e6, medians[1] * 1e6);
  Print(what, medians[0] / medians[1], limit, detail);
  return medians[0];
}

Timing Bench::Measure(long first, long last, const Work& kavro) {
  double yardsticks = 0;
  const double seconds = Medians(first, last, {&kavro}, true, &yardsticks)[0];
  return {seconds, yardsticks};
}

void Bench::Print(const std::string& what, double figure, double limit, const std::string& detail) const {
  std::printf("%-12s %-52s %7.3f  %s %-5g %s\n", name_, what.c_str(), figure, figure <= limit ? "within" : "OVER  ",
              limit, detail.c_str());
  // Flushed at once, since an abort in later work may lose buffered output.
  std::fflush(stdout);
}

/// Runs the cases that the arguments name, or all.
int main(int count, char** arguments) {
  const std::vector<std::string> wanted(arguments + 1, arguments + count);
  // All names are checked before the first case runs, so a misspelt one costs no time.
  for (const std::string& name : wanted) {
    if (Cases().contains(name)) continue;
    std::fprintf(stderr, "no case is named %s\n", name.c_str());
    return EXIT_FAILURE;
  }
  for (const auto& [name, run] : Cases()) {
    if (!wanted.empty() && std::ranges::find(wanted, name) == wanted.end()) continue;
    Bench bench(name.c_str());
    run(bench);
  }
}
