#pragma once

#include <kavro/platform/database_manager.h>

#include <memory>

namespace kavro {

/// Says that something in memory is not stored yet. A save lowers it only for as long as that save stands: when the
/// operation fails later on, or its transaction is rolled back, the flag is up again and a retry stores everything.
class KAVRO_API ChangeFlag {
 public:
  bool IsRaised() const { return raised_ || (save_ && save_->IsUndone()); }
  void Raise() { raised_ = true; }
  /// Raises the flag, or lowers it for good.
  void Set(bool raised) {
    raised_ = raised;
    save_ = nullptr;
  }
  /// Lowers the flag on account of a write in `trans`.
  void MarkSaved(const DBMgr::DMTransaction* trans);

 private:
  bool raised_ = false;
  std::shared_ptr<const DBMgr::UnitOfWork> save_;
};

/// The flags of a record that is split into a user and an internal row.
struct ChangedHalves {
  ChangeFlag user;
  ChangeFlag internal;
};

}  // namespace kavro
