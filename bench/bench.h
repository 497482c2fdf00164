// The benchmark's harness. A case has two company files with the same schema, settings and rows: KAVRO works on one,
// hand-written prepared SQLite on the other. They take turns, and the ratio of their median times is printed.
#pragma once

#include <kavro/platform/company_file.h>

#include <functional>
#include <string>
#include <vector>

#include "plain.h"

/// A side's median time per id, in seconds and in yardsticks: a fixed piece of plain SQLite work that is timed right
/// after each slice, so that a figure which compares two moments of a run does not swing with the load of the machine.
struct Timing {
  double seconds;
  double yardsticks;
};

/// Defines a case: BENCH_CASE(classes) { bench.Compare(...); }
#define BENCH_CASE(name)                                           \
  static void name##_case(Bench& bench);                           \
  static const bool name##_known = Bench::Add(#name, name##_case); \
  static void name##_case(Bench& bench)

/// Ends the run unless the status is 0 or 6042.
void Must(const Util::Status& status);
void Must(bool condition);

/// The heap allocations that this thread has made so far.
long Allocations();

/// Keeps the compiler from leaving out the work that made `object`.
inline void Use(const void* object) { asm volatile("" : : "g"(object) : "memory"); }

class Bench {
 public:
  using Work = std::function<void(long id)>;

  static bool Add(const char* name, void (*run)(Bench&));

  explicit Bench(const char* name);
  ~Bench();

  DBMgr::DMTransaction* trans() const { return trans_; }
  sqlite3* plain() const { return plain_; }

  /// Does `work` for the ids `first` to `last` in one of KAVRO's transactions, untimed.
  void Prepare(long first, long last, const Work& work);
  /// Runs plain SQL on KAVRO's file, untimed.
  void Fill(const std::string& sql);
  /// Makes the plain file a copy of KAVRO's.
  void Mirror();

  /// Times both sides over the ids `first` to `last`, each side in one transaction, in up to 25 alternating slices.
  /// With few ids each is a slice, which repeats a big job. Answers KAVRO's median time per id.
  Timing Compare(const std::string& what, double limit, long first, long last, const Work& kavro, const Work& by_hand);
  /// The same with no level open, so that each call of either side must commit by itself. Each side goes first in
  /// half of the slices.
  double CompareUnits(const std::string& what, double limit, long first, long last, const Work& kavro,
                      const Work& by_hand);
  /// The median time per id of KAVRO alone. Compare two moments by their yardsticks.
  Timing Measure(long first, long last, const Work& kavro);
  /// Prints a figure against its limit.
  void Print(const std::string& what, double figure, double limit, const std::string& detail = "") const;

  /// Compares a copy of `listed`, an iterator's element as its GetNext gives it, with a copy of `loaded`, the record
  /// loaded, `copies` times: in time, and in heap allocations per copy. Then times `set`, a few setters, on a copy of
  /// each.
  template <class Element>
  void CompareCopies(const std::string& what, long copies, const Element& listed, const Element& loaded,
                     void (*set)(Element& copy, long id)) {
    const auto copy = [](const Element& from) {
      const Element to(from);
      Use(&to);
    };
    Compare(
        "copy of a listed " + what + ", against a loaded one", 1.3, 1, copies, [&](long) { copy(listed); },
        [&](long) { copy(loaded); });
    const auto count = [&](const Element& from) {
      const long before = Allocations();
      copy(from);
      return Allocations() - before;
    };
    const long by_loaded = count(loaded);
    Print("heap allocations per copy of a listed " + what, static_cast<double>(count(listed)),
          static_cast<double>(by_loaded), "against " + std::to_string(by_loaded) + " for a loaded one");
    Element listed_copy(listed), loaded_copy(loaded);
    Compare(
        "setters on a listed " + what + ", against on a loaded one", 1.5, 1, copies * 10,
        [&](long id) { set(listed_copy, id); }, [&](long id) { set(loaded_copy, id); });
  }

  /// Walks and deletes a load's iterator, and answers the number of elements.
  template <class Iterator>
  static long Count(Iterator* loaded) {
    const std::unique_ptr<Iterator> iterator(loaded);
    long count = 0;
    while (iterator && iterator->GetNext()) ++count;
    return count;
  }

 private:
  /// The median seconds per id of each side. With `yardsticks`, the first side's median in yardsticks too.
  std::vector<double> Medians(long first, long last, const std::vector<const Work*>& sides, bool in_a_level = true,
                              double* yardsticks = nullptr);
  /// The seconds of one yardstick, run for at least about `at_least` seconds.
  double Yardstick(double at_least);
  double Report(const std::string& what, double limit, const std::vector<double>& medians) const;

  const char* name_;
  std::filesystem::path folder_;
  std::unique_ptr<DBMgr::CompanyFile> file_;
  DBMgr::DMTransaction* trans_ = nullptr;
  sqlite3* plain_ = nullptr;
  sqlite3* yardstick_ = nullptr;
  sqlite3_stmt* yardstick_query_ = nullptr;
};
