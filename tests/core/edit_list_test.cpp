/*
 * Tests how lists are loaded from the class table and walked with an iterator. A load of changes
 * returns the rows written since the last load and moves a stamp that is kept for each file and
 * list type; a load that fails puts the stamp back. Most tests add rows and compare the ids that
 * Changed returns, and some set the clock stored in kavro_file to make times collide.
 */
#include <kavro/lists/class.h>

#include "support/fixture.h"

namespace {

using Class = KAVROClassEditListElement;

class EditListTest : public CompanyFileTest {
 protected:
  void Add(long id, const char* name = "") {
    Class record;
    record.SetClassId(id);
    record.SetName(name);
    ASSERT_OK(record.Add(trans));
  }

  // Every call moves the stamp, so a second call with no change in between returns an empty text.
  // The status is dropped here; tests that need it call Load themselves.
  std::string Changed() {
    return Walk<ClassEDIterator>([&](auto out) { ClassEditList().LoadElementsByModTime(out, trans).Ignore(); },
                                 [](const Class& record) { return record.GetClassId(); });
  }

  static std::string Stamp(DBVelMarType type) {
    return ReadText([&](char* out) { return EditList::GetLoadStamp(type, out).GetStatusCode(); });
  }
};

TEST_F(EditListTest, EachChangeIsLoadedOnceHoweverFastTheyCome) {
  for (long id = 1; id <= 300; ++id) {
    // Rows 20 to 279 are written inside one transaction and the others outside it, so both ways of
    // writing are covered.
    if (id == 20) trans->BeginTransaction();
    if (id == 280) trans->Commit();
    Add(id);
    ASSERT_EQ(Changed(), std::to_string(id));
    ASSERT_EQ(Changed(), "");
  }
}

TEST_F(EditListTest, NoChangeIsMissedWhenTheWallClockIsBehind) {
  // The stored clock is far ahead of the wall clock. A time taken from the wall clock would lie
  // before the stamp of the load below, and row 1 would be missed.
  Sql("UPDATE kavro_file SET clock = '29991231235959.998'");
  EXPECT_EQ(Changed(), "");
  Add(1);
  EXPECT_EQ(Changed(), "1");

  // This load's stamp is the time of a row that never commits.
  trans->BeginTransaction();
  Add(2);
  EXPECT_EQ(Changed(), "2");
  trans->Rollback();
  // The stamp has to cope with the reopened file too: row 3 may get the time that the lost row 2
  // had, and still counts as new.
  Reopen();
  Add(3);
  EXPECT_EQ(Changed(), "3");
}

TEST_F(EditListTest, AWriterWhoGetsInAsALoadsTransactionIsLostIsNotMissed) {
  // From .000 the clock gives row 1 the time .001 and row 2 .002. RAISE(ROLLBACK) makes SQLite end
  // the transaction by itself, before trans is told to roll back.
  Sql("UPDATE kavro_file SET clock = '29990101000000.000';"
      "CREATE TRIGGER t BEFORE INSERT ON abmc_class WHEN new.class_id = 9 BEGIN SELECT RAISE(ROLLBACK, 'no'); END");
  Add(1);
  trans->BeginTransaction();
  Add(2);
  EXPECT_EQ(Changed(), "1 2");
  Class fatal;
  fatal.SetClassId(9);
  EXPECT_TRUE(fatal.Add(trans).Failed());

  // Another process finds the file unlocked, and takes the time that row 2 had.
  Sql("UPDATE kavro_file SET clock = '29990101000000.002';"
      "INSERT INTO abmc_class (class_id, db_modified_tms) SELECT 3, clock FROM kavro_file");
  trans->Rollback();
  // Row 3 has exactly the time of the last stamp, .002, so comparing times alone would skip it.
  EXPECT_EQ(Changed(), "3");
  EXPECT_EQ(Changed(), "");
}

TEST_F(EditListTest, AFailedLoadReturnsItsFailureAndTakesBackOnlyItsOwnStamp) {
  Add(1);
  EXPECT_EQ(Changed(), "1");
  const std::string stamp = Stamp(DBVelMarType::Class);
  Add(2);
  // Stamps of another type are saved in between, and the failing load must not confuse them with
  // its own.
  ASSERT_OK(EditList::SaveLoadStamp(DBVelMarType::Terms, trans));
  ASSERT_OK(EditList::SaveLoadStamp(DBVelMarType::Terms, trans));

  ClassEDIterator* iterator = nullptr;
  EXPECT_CODE(kNullPtrArg, ClassEditList().Load(&iterator, nullptr));
  EXPECT_CODE(kNullPtrArg, ClassEditList().Load(nullptr, trans));
  FailReading("abmc_class", "name", "class_id = 2");
  EXPECT_TRUE(ClassEditList().Load(&iterator, trans).Failed());
  EXPECT_EQ(iterator, nullptr);
  Heal();
  EXPECT_EQ(Stamp(DBVelMarType::Class), stamp);
  EXPECT_EQ(Changed(), "2");
}

TEST_F(EditListTest, StampsBelongToOneFileAndToKnownTypes) {
  Add(1);
  EXPECT_EQ(Changed(), "1");
  // Another spelling of the same path must find the same stamp, so nothing counts as changed.
  path = folder / "." / "company.db";
  Reopen();
  EXPECT_EQ(Changed(), "");
  path = folder / "other.db";
  Reopen();
  const ClassEditList list;
  EXPECT_EQ(Stamp(DBVelMarType::Class), "");

  for (const auto type : {DBVelMarType{-1}, DBVelMarType{DB_NUMLISTS + 1}}) {
    EXPECT_EQ(Stamp(type), "<refused>");
    EXPECT_CODE(kInvalidArg, EditList::SaveLoadStamp(type, trans));
    EXPECT_TRUE(EditList::RollbackLoadStamp(type).Failed());
  }
  EXPECT_TRUE(Logged("velmar <= DB_NUMLISTS"));
}

TEST_F(EditListTest, AnEmptyResultIsASuccessThatReportsNoRows) {
  ClassEDIterator* iterator = nullptr;
  ASSERT_OK(ClassEditList().Load(&iterator, trans));
  int reports = 0;
  // The caller gets a success; that there were no rows shows only in the status history, as one
  // entry among the latest five.
  for (size_t age = 0; age < 5; ++age)
    reports += Util::GetStatusHistory().GetEntry(age).status.GetStatusCode() == -6018;
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(std::unique_ptr<ClassEDIterator>(iterator)->GetNext(), nullptr);
}

TEST_F(EditListTest, AWalkOutlivesTheFileAndStopsAtATextThatDoesNotFit) {
  Sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9000) "
      "INSERT INTO abmc_class (class_id, name, is_hidden_bool) SELECT i, 'class ' || i, 257 FROM n;"
      "UPDATE abmc_class SET name = printf('%100000s', 'x') WHERE class_id = 8999");
  ClassEDIterator* iterator = nullptr;
  ASSERT_OK(ClassEditList().Load(&iterator, trans));
  const std::unique_ptr<ClassEDIterator> owner(iterator);
  // The file is closed before the first GetNext, so the walk cannot depend on it.
  Close();

  long id = 0;
  while (const Class* record = iterator->GetNext()) {
    ASSERT_EQ(TEXT(*record, Name), "class " + std::to_string(++id));
    ASSERT_EQ(record->GetIsHidden(), 1);
  }
  // The name in row 8999 is too long and ends the walk after 8998. GetNext returns null as it does
  // at a normal end, so only LastStatus tells the two apart, and row 9000 is not reached.
  EXPECT_EQ(id, 8998);
  EXPECT_CODE(DMDatabase::kDoesNotFit, LastStatus());
  EXPECT_STREQ(LastStatus().GetStatusMessage(), "Failed");
  EXPECT_EQ(iterator->GetNext(), nullptr);
}

TEST_F(EditListTest, EachStoredKindIsReadAsItsFieldsType) {
  Sql("INSERT INTO abmc_class (class_id, name, sublevel, parent_id, timestamp_tms) VALUES "
      "(1, 'ab' || char(0) || 'cd', 251, NULL, 251), (2, 'Caf\u00e9 \u00fcber', 252, 252, -3), "
      "(3, NULL, NULL, 2147483647, -2147483648)");
  // A text ends at its first zero character, so row 1 reads as ab. NULL reads as an empty text or
  // 0, and both ends of the 32-bit range come through whole.
  EXPECT_EQ(Walk<ClassEDIterator>([&](auto out) { ClassEditList().Load(out, trans).Ignore(); },
                                  [](const Class& record) {
                                    return TEXT(record, Name) + "|" + std::to_string(record.GetSublevel()) + "|" +
                                           std::to_string(record.GetParentId()) + "|" +
                                           std::to_string(record.GetTimestampTms());
                                  }),
            "ab|251|0|251 Caf\u00e9 \u00fcber|252|252|-3 |0|2147483647|-2147483648");
}

}  // namespace
