// The one fixture: a real company file in a temporary folder, and plain SQL to look at it.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <kavro/core/status_codes.h>
#include <kavro/platform/company_file.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

#define EXPECT_CODE(code, ...) EXPECT_TRUE(HasCode(code, __VA_ARGS__))
#define ASSERT_CODE(code, ...) ASSERT_TRUE(HasCode(code, __VA_ARGS__))
/// Code 0: 6042 does not pass.
#define EXPECT_OK(...) EXPECT_CODE(0, __VA_ARGS__)
#define ASSERT_OK(...) ASSERT_CODE(0, __VA_ARGS__)
/// What a text getter gives: TEXT(record, Name).
#define TEXT(record, Stem) ReadText([&](char* out) { return (record).Get##Stem(out); })

inline constexpr long kNullPtrArg = Util::Status::kNullPtrArg.code;
inline constexpr long kInvalidArg = Util::Status::kInvalidArg.code;

testing::AssertionResult HasCode(long code, const Util::Status& status);

template <class Getter>
std::string ReadText(Getter get) {
  std::string text(8192, '\0');
  return get(text.data()) == 0 ? text.c_str() : "<refused>";
}

inline Util::Status LastStatus() { return Util::GetStatusHistory().GetLastStatus(); }

class CompanyFileTest : public testing::Test {
 public:
  CompanyFileTest();
  ~CompanyFileTest() override;

  /// Closes the file and opens it with `options` as they are now.
  void Reopen();
  void Close();

  /// Runs SQL on a second connection, which sees only what is committed and checks no foreign keys.
  /// The result has "|" between columns, "\n" between rows, and "NULL".
  std::string Sql(const std::string& sql);
  /// Makes every "INSERT", "UPDATE" or "DELETE" on the table fail, until Heal. `when` is a trigger condition.
  void FailOn(const std::string& statement, const std::string& table, const std::string& when = "1");
  /// Makes every statement on the table fail to prepare, until Heal.
  void Hide(const std::string& table);
  /// Makes a read of the table fail at the row where `when` holds, until Heal. `column` must be one that is read.
  void FailReading(const std::string& table, const std::string& column, const std::string& when = "1");
  void Heal();

  /// Runs `operation` in a level of the caller's, and commits what it leaves even when it fails, so that plain SQL
  /// shows how far it went. With no level open, a failed operation stores nothing.
  Util::Status CommittingWhatIsLeft(const std::function<Util::Status()>& operation);

  /// Whether the text stands anywhere in the file, its WAL or the log.
  bool Leaked(const std::string& secret) const;
  bool Logged(const std::string& text) const { return log.find(text) != std::string::npos; }

  /// Runs a list's load and answers `what` of each element, with " " between them; "<failed>" without an iterator.
  template <class Iterator, class Load, class What>
  static std::string Walk(Load load, What what) {
    Iterator* iterator = nullptr;
    load(&iterator);
    if (!iterator) return "<failed>";
    const std::unique_ptr<Iterator> owner(iterator);
    testing::Message result;
    const char* separator = "";
    while (const auto* element = iterator->GetNext()) result << std::exchange(separator, " ") << what(*element);
    return result.GetString();
  }

  std::filesystem::path folder;
  std::filesystem::path path;
  DBMgr::CompanyFile::Options options;
  std::unique_ptr<DBMgr::CompanyFile> file;
  /// No level is open, so each operation that writes commits by itself.
  DBMgr::DMTransaction* trans = nullptr;
  /// Every log line so far, as "level/event: text\n".
  std::string log;

 private:
  sqlite3* plain_ = nullptr;
  std::vector<std::string> cures_;
};
