/*
 * Checks how a company file is opened, refused and reopened, and what must hold across that:
 * encrypted values, abm ids, indexes and date conversion. Refusals go through one helper, which
 * compares the whole folder before and after, so a file left behind or altered counts as a
 * failure. The tests change the shared options and call Reopen or Open to make them take effect.
 */
#include <kavro/lists/class.h>
#include <kavro/platform/esql.h>
#include <kavro/platform/sensitive_data.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "support/fixture.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

class OpenTest : public CompanyFileTest {
 protected:
  /// The names and contents of the folder's files.
  std::map<fs::path, std::string> Files() const {
    // Holds whole contents, so a change that keeps a file's size is noticed too.
    std::map<fs::path, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      files[entry] = (std::ostringstream() << std::ifstream(entry.path()).rdbuf()).str();
    }
    return files;
  }

  void ExpectRefusal(const fs::path& opened, const fs::path& blamed, const char* reason) {
    // Only one file can be open at a time, so an open one would cause a refusal for the wrong
    // reason. The snapshot comes after closing, which may itself change files.
    Close();
    const auto before = Files();
    const Util::Status status = DBMgr::CompanyFile::Open(opened, options, &file);
    EXPECT_TRUE(status.Failed());
    EXPECT_THAT(status.GetStatusMessage(), testing::AllOf(HasSubstr(blamed.string()), HasSubstr(reason)));
    EXPECT_EQ(DBMgr::DBManager::GetActiveFileMgr(), nullptr);
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print the contents of the files on a
    // mismatch.
    EXPECT_TRUE(Files() == before) << reason;
  }
};

TEST_F(OpenTest, RefusesWhatIsNoUsableCompanyFileAndChangesNothing) {
  std::ofstream(folder / "letter.txt") << std::string(500, 'x');
  ExpectRefusal(folder / "letter.txt", folder / "letter.txt", "not a company file");
  std::ofstream{folder / "empty"};
  ExpectRefusal(folder / "empty", folder / "empty", "not a company file");
  fs::copy_file(path, folder / "torn.db");
  // The start of the file survives the cut, so it is still known as a company file and is reported
  // as damaged.
  fs::resize_file(folder / "torn.db", 6000);
  ExpectRefusal(folder / "torn.db", folder / "torn.db", "damaged");

  Sql("PRAGMA user_version = 2");
  ExpectRefusal(path, path, "newer schema");
  // The version is still 2 at this point, so the answer shows that the application id is judged
  // before the schema.
  Sql("PRAGMA application_id = 7; PRAGMA journal_mode = DELETE");
  ExpectRefusal(path, path, "not a company file");

  options.create = false;
  ExpectRefusal(folder / "missing.db", folder / "missing.db", "no such file");
}

TEST_F(OpenTest, RefusesABadKeyFileAndCreatesAllOrNothing) {
  options.key_file = folder / "lost.key";
  ExpectRefusal(path, options.key_file, "cannot be read");
  // Here the company file cannot be created, and a new lost.key must not stay behind. The last
  // case is the reverse: no key, so no new.db.
  ExpectRefusal(folder / "nowhere" / "new.db", "new.db", "cannot be created");
  ExpectRefusal("", "", "no path");
  std::ofstream(options.key_file) << "too short";
  ExpectRefusal(folder / "new.db", options.key_file, "32 bytes");
  options.key_file = folder / "nowhere" / "new.key";
  ExpectRefusal(folder / "new.db", options.key_file, "cannot be created");
}

TEST_F(OpenTest, ANewFileDoesNotTakeOverTheLogOfAnEarlierOne) {
  Sql("INSERT INTO abmc_class (class_id) VALUES (1)");
  // The insert comes first so that there is a log to copy. Beside a new database of that name, it
  // would be taken for the database's own.
  fs::copy_file(path.string() + "-wal", folder / "new.db-wal");
  ExpectRefusal(folder / "new.db", folder / "new.db-wal", "earlier file");
}

TEST_F(OpenTest, OpensOneFileAtATimeWithSafeSettings) {
  std::unique_ptr<DBMgr::CompanyFile> second;
  EXPECT_TRUE(DBMgr::CompanyFile::Open(folder / "second.db", options, &second).Failed());
  EXPECT_EQ(DBMgr::DBManager::GetActiveFileMgr(), file.get());
  EXPECT_EQ(Sql("PRAGMA journal_mode"), "wal");
  int synchronous = 0;
  ESQL::sqlvar output = synchronous;
  // The synchronous setting belongs to a connection and is not kept in the file, so it is asked
  // through the transaction's own SQLCA.
  ESQL::dbpp_prepare_exec_drop(trans->GetSQLCA(), "SELECT * FROM pragma_synchronous", {}, {&output, 1});
  EXPECT_EQ(synchronous, 2);  // FULL: a commit outlives a power cut, which no killed process can show
  EXPECT_EQ(fs::status(options.key_file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(Leaked(Files()[options.key_file]));
}

TEST_F(OpenTest, AValueDeciphersOnlyUnderItsKeyAndRecord) {
  Util::TString stored, again, plain;
  ASSERT_OK(EncryptSensitiveDataElement("123-45-6789", &stored, 7));
  ASSERT_OK(EncryptSensitiveDataElement("123-45-6789", &again, 7));
  EXPECT_NE(stored, again);
  // Text that is already encrypted comes back as it is and is not encrypted twice.
  ASSERT_OK(EncryptSensitiveDataElement(stored, &again, 7));
  EXPECT_EQ(stored, again);

  // After reopening, the key can only come from the key file.
  Reopen();
  ASSERT_OK(DecryptSensitiveDataElement(stored, &plain, 7));
  EXPECT_EQ(plain, "123-45-6789");
  // The number passed at encryption is bound into the value, so under 8 the value made for 7 is
  // refused.
  EXPECT_TRUE(VerifySensitiveDataEncryption(stored, 8).Failed());
  for (size_t i = 0; i < stored.size(); ++i) {
    std::string damaged = stored.c_str();
    // Picks a letter that differs from the present one, so the text is really changed at each
    // position.
    damaged[i] = damaged[i] == 'B' ? 'C' : 'B';
    EXPECT_TRUE(VerifySensitiveDataEncryption(damaged.c_str(), 7).Failed()) << i;
  }

  std::ofstream(folder / "other.key") << std::string(32, 'k');
  // A wrong key and no key at all must both refuse, for new values as well as for stored ones.
  for (const fs::path& key : {folder / "other.key", fs::path()}) {
    options.key_file = key;
    Reopen();
    EXPECT_LT(ValidateDataAccessKey("1"), 0);
    EXPECT_TRUE(EncryptSensitiveDataElement("1", &again, 7).Failed());
    EXPECT_TRUE(DecryptSensitiveDataElement(stored, &plain, 7).Failed());
  }
}

TEST_F(OpenTest, AbmIdsDoNotRepeatAcrossReopenings) {
  std::set<std::string> ids;
  for (int i = 0; i < 10'000; ++i) {
    // Reopens five times, at 0, 2000, 4000, 6000 and 8000, so an id sequence that starts over
    // would repeat itself in the set.
    if (i % 2'000 == 0) Reopen();
    const std::string id = ReadText([&](char* out) { return DMDatabase::GetNextAbmId(out, trans).GetStatusCode(); });
    ASSERT_TRUE(id.size() == 16 && ids.insert(id).second) << id;
  }
}

TEST_F(OpenTest, LostIndexesAreRestored) {
  const char* indexes = "SELECT name, sql FROM sqlite_schema WHERE type = 'index' ORDER BY name";
  const std::string complete = Sql(indexes);
  // The inner query writes the DROP statements and the outer call runs them. Indexes without SQL
  // text belong to constraints, and SQLite does not let them be dropped.
  Sql(Sql("SELECT 'DROP INDEX ' || name || ';' FROM sqlite_schema WHERE type = 'index' AND sql NOT NULL"));
  EXPECT_OK(KAVROEditListElement::CreateCoreIndexesVelmar());
  // The second call finds the indexes in place and must still succeed.
  EXPECT_OK(KAVROEditListElement::CreateCoreIndexesVelmar());
  EXPECT_EQ(Sql(indexes), complete);
  Close();
  EXPECT_TRUE(KAVROEditListElement::CreateCoreIndexesVelmar().Failed());
}

TEST_F(OpenTest, ConvertDatesTakesOnlyKnownNamesAndIsAllOrNothing) {
  Sql("CREATE TABLE u (id INTEGER, due_date TEXT, note TEXT); INSERT INTO u VALUES (1, '2024-2-29', '2024-02-29');"
      "CREATE TABLE i (id INTEGER, paid_date TEXT); INSERT INTO i VALUES (1, NULL), (2, ''), (3, '2023-02-29')");
  EXPECT_CODE(kInvalidArg, file->ConvertDates("u", "i; DROP TABLE u", "id"));
  EXPECT_CODE(kInvalidArg, file->ConvertDates("u", "i", "other"));
  // February 29 does not exist in 2023, so the third row of i fails, and the date in u must keep
  // its old form too.
  EXPECT_TRUE(file->ConvertDates("u", "i", "id").Failed());
  EXPECT_EQ(Sql("SELECT due_date FROM u"), "2024-2-29");

  Sql("UPDATE i SET paid_date = '2023-02-28' WHERE id = 3");
  EXPECT_OK(file->ConvertDates("u", "i", "id"));
  // The note keeps its dashes, since its column is not named as a date. NULL and empty dates pass
  // through unchanged.
  EXPECT_EQ(Sql("SELECT * FROM u; SELECT * FROM i"), "1|2024/02/29|2024-02-29\n1|NULL\n2|\n3|2023/02/28");
}

}  // namespace
