#pragma once

#include <kavro/platform/export.h>

/// The display order of all items, names or accounts of the open company file.
class KAVRO_API KAVROSQLSort {
 public:
  enum SQLSortCompareType : int {
    kItems = 0,
    kNames = 1,  ///< customers with their jobs, vendors, employees and other names
    kAccounts = 2,
  };

  /// Fills `ids` in order: deleted records last, then by name as the locale sorts it with case ignored, by type, and by
  /// the name of the top-most ancestor. `count` must be the number of records. On false `ids` is not written.
  static bool SQLSort(int* ids, int count, SQLSortCompareType type);
};
