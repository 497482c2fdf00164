// Faults from underneath the library. Each must be made before the company file is opened.
#pragma once

/// Makes SQLite's writes to the disk fail, through a wrapper around its default VFS.
class DiskFaults {
 public:
  DiskFaults();
  ~DiskFaults();

  /// Lets `count` writes and syncs pass; those after them answer the SQLite result `error`.
  static void FailAfter(int count, int error);
  /// Makes the next `count` syncs fail as a failing disk does, or all of them from now on when `count` is below 0.
  static void FailSyncs(int count);
  /// Ends the fault, and answers whether it struck.
  static bool Heal();
};

/// Makes one of the library's statements fail, whatever it reads or writes.
class StatementFaults {
 public:
  StatementFaults();
  ~StatementFaults();

  /// Lets `count` statements pass, and refuses the one after them.
  static void FailAfter(int count);
  /// Ends the fault, and answers whether it struck.
  static bool Heal();
};

/// From now on the process is killed where a fault would strike. For a forked child.
void MakeFaultsFatal();
