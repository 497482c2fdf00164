// The composite records behind one face. Each is filled so that every one of its tables holds its version.
#pragma once

#include <kavro/platform/database_manager.h>

#include <memory>
#include <string>

class Composite {
 public:
  enum Kind { kCustomer, kVendor, kItem, kEmployee, kAccount, kOtherName, kPayrollItem };
  /// Accounts and payroll items have no Delete.
  static bool CanDelete(Kind kind) { return kind != kAccount && kind != kPayrollItem; }

  /// Records of different kinds and the same number have different ids.
  static std::unique_ptr<Composite> Make(Kind kind, long number);
  virtual ~Composite() = default;

  /// Puts the version into both halves and all children, adds a child at that position, and changes the secrets.
  virtual void Edit(long version) = 0;
  /// The one version that all the parts hold; 0 when the record is deleted, and -1 when they differ.
  virtual long Version() = 0;

  virtual Util::Status Load(DBMgr::DMTransaction* trans) = 0;
  virtual Util::Status Add(DBMgr::DMTransaction* trans) = 0;
  virtual Util::Status Update(DBMgr::DMTransaction* trans) = 0;
  /// An item is flagged as deleted.
  virtual Util::Status Delete(DBMgr::DMTransaction* trans) = 0;
};

/// How a version stands in a text column.
inline std::string VersionText(long version) { return "v" + std::to_string(version); }
