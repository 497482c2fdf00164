#pragma once

#include <kavro/platform/company_file.h>

#include <list>

#include "esql/connection.h"
#include "protection/cipher.h"

namespace DBMgr {

class Transaction final : public DMTransaction {
 public:
  Transaction(IDBFileMgr& file, ESQL::Connection& connection) : file_(file), connection_(connection) {}

  long BeginTransaction() override { return InCallback() ? connection_.RefuseWithinCallback() : connection_.Begin(); }
  long Commit() override;
  long Rollback() override { return InCallback() ? connection_.RefuseWithinCallback() : connection_.Rollback(); }
  SQLCA* GetSQLCA() override { return &connection_; }
  bool IsValid() const override { return connection_.IsValid(); }
  void MarkFailed() override { connection_.MarkFailed(); }
  void SetSqlCode(long sqlcode) override { sqlcode_ = sqlcode; }
  IDBFileMgr* GetFileMgr() const override { return &file_; }
  long GetCurrentTimestamp(char* stamp) override { return connection_.TakeStamp(stamp); }
  long GetCommittedTimestamp(char* stamp) override { return connection_.TakeCommittedStamp(stamp); }
  long GetSqlCode() const override { return sqlcode_; }
  size_t GetNestingLevel() const override { return connection_.NestingLevel(); }
  std::shared_ptr<const UnitOfWork> GetUnitOfWork() const override { return connection_.InnermostCountedLevel(); }

 private:
  static bool InCallback() { return Util::CallbackScope::Depth() > 0; }

  IDBFileMgr& file_;
  ESQL::Connection& connection_;
  long sqlcode_ = 0;
};

/// The company file behind the public interface.
class OpenFile final : public CompanyFile {
 public:
  OpenFile(const std::filesystem::path& path, Options options) : path_(path), options_(std::move(options)) {}
  ~OpenFile() override;

  /// Connects, and makes this the active file.
  Util::Status Activate();
  static OpenFile* Active();

  const Options& options() const { return options_; }
  ESQL::Connection& connection() { return connection_; }
  /// Null with no key or the wrong one.
  Protection::Cipher* cipher() { return cipher_.get(); }

  DMTransaction* CreateTransaction() override { return &transactions_.emplace_back(*this, connection_); }
  Util::Status ReleaseTransaction(DMTransaction* trans) override;
  DMTransaction* GetOwnTransaction() override { return &own_transaction_; }
  int GetState() const override { return 0; }
  int GetTimestampMode() const override { return kStampsFromTransaction; }
  bool IsFileOpen() const override { return true; }
  const char* GetFilePath() const override { return path_.c_str(); }
  unsigned GetFileVersion() const override { return options_.file_version; }
  int GetProtectionSwitch2303() const override { return options_.protection_switch_2303; }
  int GetProtectionSwitch2504() const override { return options_.protection_switch_2504; }
  int GetProtectionSwitch2804() const override { return options_.protection_switch_2804; }
  Util::Status ConvertDates(const char* user_table, const char* internal_table, const char* key_column) override;
  void BeginOperation(bool writes) override { connection_.OpenUnit(writes); }
  long EndOperation(bool keep) override;

 private:
  Util::Status Create();
  Util::Status Connect();
  Util::Status ReadKey();
  Util::Status CheckKey();

  std::filesystem::path path_;
  Options options_;
  ESQL::Connection connection_;
  std::unique_ptr<Protection::Cipher> cipher_;
  Transaction own_transaction_{*this, connection_};
  std::list<Transaction> transactions_;
};

}  // namespace DBMgr
