#pragma once

#include <kavro/platform/database_manager.h>

#include <filesystem>
#include <memory>

namespace DBMgr {

/// A company's books: one database file, used by one thread at a time. Other processes may have it open too.
class KAVRO_API CompanyFile : public IDBFileMgr {
 public:
  struct Options {
    bool create = false;               ///< make the file, with its schema, when it is missing
    std::filesystem::path key_file{};  ///< the key of the sensitive fields, made with the file; empty: no key
    int protection_switch_2303 = 0;    ///< 0: enciphered
    int protection_switch_2504 = 0;
    int protection_switch_2804 = 0;
    unsigned file_version = 2804;
    bool vendor_bank_encryption = true;  ///< the remote feature switch
    bool fifo_costing = false;
  };

  /// The file is the active one until it is destroyed, which rolls back what is open. One file is open at a time.
  /// With no key or the wrong one the file opens, but sensitive values can be neither written nor read.
  static Util::Status Open(const std::filesystem::path& path, const Options& options,
                           std::unique_ptr<CompanyFile>* out);

  /// Hand it back with ReleaseTransaction, or leave it to the file's destructor.
  virtual DMTransaction* CreateTransaction() = 0;
};

}  // namespace DBMgr
