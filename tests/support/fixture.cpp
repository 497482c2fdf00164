/*
 * Gives each test its own folder, company file and captured log, plus a plain SQLite connection
 * that opens on first use. Faults are planted through that connection as triggers, renames and
 * views, each leaving behind the SQL that undoes it, which Heal runs.
 */
#include "support/fixture.h"

#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

testing::AssertionResult HasCode(long code, const Util::Status& status) {
  if (status.GetStatusCode() == code) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "expected status " << code << ", got " << status.GetStatusCode() << " \""
                                     << status.GetStatusMessage() << "\", SQLCODE "
                                     << status.GetLongAttribute(kavro::kExtendedError);
}

CompanyFileTest::CompanyFileTest() {
  // mkdtemp replaces the X's in place, so it needs this writable string.
  std::string name = std::filesystem::temp_directory_path() / "kavro-test-XXXXXX";
  folder = mkdtemp(name.data());
  path = folder / "company.db";
  options.create = true;
  options.key_file = folder / "company.key";
  // Set before Reopen so that the first opening is logged too. The sink holds `this`, so the
  // destructor must remove it.
  Util::GetOps().SetLogSink([this](const Util::LogLine& line) {
    log += std::to_string(line.level) + "/" + std::to_string(line.event_type) + ": " + line.text + "\n";
  });
  Reopen();
}

CompanyFileTest::~CompanyFileTest() {
  Close();
  Util::GetOps().SetLogSink(nullptr);
  if (HasFailure()) std::cout << "The log:\n" << log;
  std::filesystem::remove_all(folder);
}

void CompanyFileTest::Reopen() {
  Close();
  // On failure this returns at once, and trans stays null from Close.
  ASSERT_OK(DBMgr::CompanyFile::Open(path, options, &file));
  trans = file->CreateTransaction();
}

void CompanyFileTest::Close() {
  // Leaves plain_ null, so the next Sql call opens a new connection; closing a null one does
  // nothing.
  sqlite3_close(std::exchange(plain_, nullptr));
  trans = nullptr;
  file.reset();
}

std::string CompanyFileTest::Sql(const std::string& sql) {
  if (!plain_) {
    sqlite3_open_v2(path.c_str(), &plain_, SQLITE_OPEN_READWRITE, nullptr);
    // With legacy_alter_table, a rename leaves the table's name as it stands in triggers and
    // views, so Hide does not redirect them to the hidden table.
    sqlite3_exec(plain_, "PRAGMA synchronous = OFF; PRAGMA legacy_alter_table = ON", nullptr, nullptr, nullptr);
  }
  std::string rows;
  const auto add_row = [](void* text, int count, char** values, char**) {
    for (int i = 0; i < count; ++i) {
      // Every row begins with a newline, and the first is cut off at the end: rows (1, NULL) and
      // (2, x) gather as "\n1|NULL\n2|x" and return without the leading newline. No rows give an
      // empty string.
      static_cast<std::string*>(text)->append(i == 0 ? "\n" : "|").append(values[i] ? values[i] : "NULL");
    }
    return 0;
  };
  EXPECT_EQ(sqlite3_exec(plain_, sql.c_str(), add_row, &rows, nullptr), SQLITE_OK)
      << sqlite3_errmsg(plain_) << " in " << sql;
  return rows.erase(0, 1);
}

void CompanyFileTest::FailOn(const std::string& statement, const std::string& table, const std::string& when) {
  // Each fault adds at least one cure and only Heal removes them, so the number is not reused
  // while a trigger stands.
  const std::string trigger = "fault" + std::to_string(cures_.size());
  Sql("CREATE TRIGGER " + trigger + " BEFORE " + statement + " ON " + table + " WHEN " + when +
      " BEGIN SELECT RAISE(ABORT, 'injected fault'); END");
  cures_.push_back("DROP TRIGGER " + trigger);
}

void CompanyFileTest::Hide(const std::string& table) {
  Sql("ALTER TABLE " + table + " RENAME TO hidden_" + table);
  cures_.push_back("ALTER TABLE hidden_" + table + " RENAME TO " + table);
}

void CompanyFileTest::FailReading(const std::string& table, const std::string& column, const std::string& when) {
  // Must come before Hide, after which the table is no longer found by this name.
  const std::string others =
      Sql("SELECT group_concat(name) FROM pragma_table_info('" + table + "') WHERE name <> '" + column + "'");
  Hide(table);
  // abs() of the smallest integer is an error.
  Sql("CREATE VIEW " + table + " AS SELECT " + others + ", iif(" + when +
      ", abs(-9223372036854775807 - (rowid = rowid)), " + column + ") AS " + column + " FROM hidden_" + table);
  // Pushed after Hide's cure, so Heal drops the view before the rename takes its name back.
  cures_.push_back("DROP VIEW " + table);
}

void CompanyFileTest::Heal() {
  // Goes from last to first, as later faults may stand on earlier ones.
  for (; !cures_.empty(); cures_.pop_back()) Sql(cures_.back());
}

Util::Status CompanyFileTest::CommittingWhatIsLeft(const std::function<Util::Status()>& operation) {
  EXPECT_EQ(trans->BeginTransaction(), 0);
  Util::Status status = operation();
  EXPECT_EQ(trans->Commit(), 0);
  return status;
}

bool CompanyFileTest::Leaked(const std::string& secret) const {
  std::ostringstream bytes;
  // Committed pages can stand in the WAL alone until a checkpoint copies them to the main file, so
  // both are read.
  for (const char* suffix : {"", "-wal"}) {
    bytes << std::ifstream(path.string() + suffix, std::ios::binary).rdbuf();
    // A missing or empty file sets the stream's fail bit, which would make it ignore the next
    // insertion.
    bytes.clear();
  }
  return Logged(secret) || bytes.str().find(secret) != std::string::npos;
}
