/*
 * Checks custom fields, which are numbered texts that belong to an owner, both as single records
 * and as a list. A list is loaded, changed and saved as a whole: saving makes the owner's stored
 * rows equal to the list by adding, updating and deleting. The tests also follow the dirty flags,
 * which must show unsaved values again after a failed save, a rollback or a move to another owner.
 */
#include <kavro/contacts/custom_field.h>

#include "support/conformance.h"

namespace {

using Record = KAVROCustomFieldEditElement;

// Both kinds of quote are in the owner's id, so a statement that pasted it in unescaped would
// break.
constexpr const char* kOwner = "it's \"mine\"";

KAVROCustomFieldList ListOf(std::initializer_list<long> positions, const char* text) {
  KAVROCustomFieldList list;
  for (const long position : positions) {
    Record value;
    value.SetPosition(position);
    value.SetField(text);
    EXPECT_OK(list.AddCustomField(value));
  }
  return list;
}

class CustomFieldTest : public CompanyFileTest {
 protected:
  std::string Stored() {
    // The inner query fixes the order. A NULL field makes its item NULL, which group_concat skips,
    // and with no items at all the result reads "NULL".
    return Sql("SELECT group_concat(position || field, ' ') FROM (SELECT * FROM abmc_custom_field ORDER BY position)");
  }
  static std::string Held(const KAVROCustomFieldList& list) {
    return Walk<CustomFieldIterator>(
        [&](CustomFieldIterator** out) { EXPECT_OK(list.GetIterator(out)); },
        [](const Record& value) { return std::to_string(value.GetPosition()) + TEXT(value, Field); });
  }
};

TEST_F(CustomFieldTest, Record) {
  conformance::Subject<Record>(
      "abmc_custom_field", {-6023, -6024, -6025, -6000},
      {FIELD(AbmId, "abm_id").Width(16).Key(), FIELD(Position, "position").Key(), FIELD(Field, "field").Width(30)})
      .Loading([](Record& r, Record& keys, conformance::Transaction t) {
        return r.Load(TEXT(keys, AbmId).c_str(), keys.GetPosition(), t);
      })
      .Check(*this);
}

TEST_F(CustomFieldTest, LoadAddsCleanElementsToWhatIsHeld) {
  ASSERT_OK(ListOf({2, 1}, "stored").Update(kOwner, trans));
  ASSERT_OK(ListOf({3}, "other").Update("other", trans));
  // Position 1 gets 31 characters, one more than the field's width, and loads cut to 30. Position
  // 2 gets NULL and loads as an empty text.
  Sql("UPDATE abmc_custom_field SET field = iif(position = 1, printf('%.31c', 'x'), NULL) WHERE position < 3");
  KAVROCustomFieldList list = ListOf({9, 1}, "held");
  ASSERT_OK(list.Load("nobody", trans));
  ASSERT_OK(list.Load(kOwner, nullptr));
  // The loaded position 1 has replaced the held one, position 2 is new, and 9 stays because
  // loading doesn't clear the list. That leaves 9 as the one dirty element.
  EXPECT_EQ(Held(list), "1" + std::string(30, 'x') + " 2 9held");
  EXPECT_EQ(TEXT(*list.Index(2), AbmId), kOwner);
  EXPECT_EQ(list.Index(3), nullptr);

  list.Index(9)->SetDirty(false);
  EXPECT_FALSE(list.IsDirty());
  list.Index(2)->SetField("changed");
  EXPECT_TRUE(list.IsDirty());
}

TEST_F(CustomFieldTest, UpdateMergesByAscendingPosition) {
  ASSERT_OK(ListOf({2, 3, 4, 6}, "old").Update(kOwner, trans));
  Sql("CREATE TABLE steps (step);"
      "CREATE TRIGGER i AFTER INSERT ON abmc_custom_field BEGIN INSERT INTO steps VALUES ('+' || NEW.position); END;"
      "CREATE TRIGGER u AFTER UPDATE ON abmc_custom_field BEGIN INSERT INTO steps VALUES ('=' || NEW.position); END;"
      "CREATE TRIGGER d AFTER DELETE ON abmc_custom_field BEGIN INSERT INTO steps VALUES ('-' || OLD.position); END");
  KAVROCustomFieldList list = ListOf({5, 1, 3}, "new");
  // Being clean doesn't spare position 3 from the update, as "=3" shows. Merging the stored 2, 3,
  // 4, 6 with the listed 1, 3, 5 adds 1 and 5, updates 3 and deletes 2, 4 and 6, in order of
  // position.
  list.Index(3)->SetDirty(false);
  ASSERT_OK(list.Update(kOwner, trans));
  EXPECT_EQ(Sql("SELECT group_concat(step, ' ') FROM steps"), "+1 -2 =3 -4 +5 -6");
  EXPECT_EQ(Stored(), "1new 3new 5new");
  EXPECT_FALSE(list.IsDirty());
}

TEST_F(CustomFieldTest, DeleteAndAnEmptyListRemoveTheOwnersRows) {
  KAVROCustomFieldList list = ListOf({1, 2}, "a");
  ASSERT_OK(list.Update(kOwner, trans));
  ASSERT_OK(ListOf({3}, "b").Update("other", trans));
  FailOn("DELETE", "abmc_custom_field");
  EXPECT_CODE(-6022, list.Delete(kOwner, trans));
  // Saving a list with just position 2 has to delete the stored position 1, so the blocked delete
  // fails the save as well.
  EXPECT_CODE(-6026, ListOf({2}, "c").Update(kOwner, trans));
  Heal();
  EXPECT_OK(list.Delete(kOwner, trans));
  EXPECT_OK(list.Delete(kOwner, trans));
  EXPECT_EQ(Held(list), "1a 2a");
  EXPECT_EQ(Stored(), "3b");
  EXPECT_OK(KAVROCustomFieldList().Update("other", trans));
  EXPECT_EQ(Stored(), "NULL");
}

TEST_F(CustomFieldTest, AFailedFetchFailsTheLoadAndTheSave) {
  KAVROCustomFieldList list = ListOf({1, 2, 3}, "a");
  ASSERT_OK(list.Update(kOwner, trans));
  FailReading("abmc_custom_field", "field", "position = 2");
  const Util::Status status = KAVROCustomFieldList().Load(kOwner, trans);
  EXPECT_CODE(-6022, status);
  EXPECT_LT(status.GetLongAttribute(kavro::kExtendedError), 0);
  // A save reads the stored rows to merge with them, so a row that can't be fetched fails it with
  // the same code as a load.
  EXPECT_CODE(-6022, list.Update(kOwner, trans));
  Heal();
  Hide("abmc_custom_field");
  EXPECT_CODE(-6031, list.Load(kOwner, trans));
}

TEST_F(CustomFieldTest, AFailedOrRolledBackSaveLeavesTheListDirtyForARetry) {
  KAVROCustomFieldList list = ListOf({1, 2}, "a");
  FailOn("INSERT", "abmc_custom_field", "NEW.position = 2");
  trans->BeginTransaction();
  EXPECT_CODE(-6023, list.Update(kOwner, trans));
  trans->Rollback();
  // Position 1 comes before the failing position 2 in the merge, and the rollback undoes its
  // insert, so it must count as unsaved.
  EXPECT_TRUE(list.Index(1)->IsDirty());
  Heal();

  trans->BeginTransaction();
  ASSERT_OK(list.Update(kOwner, trans));
  EXPECT_FALSE(list.IsDirty());
  trans->Rollback();
  EXPECT_TRUE(list.IsDirty());
  ASSERT_OK(list.Update(kOwner, trans));
  EXPECT_EQ(Stored(), "1a 2a");
}

TEST_F(CustomFieldTest, CleanValuesThatDidNotReachTheirNewOwnerAreDirty) {
  KAVROCustomFieldList failed = ListOf({1}, "a");
  ASSERT_OK(failed.Update("other", trans));
  // The copy is taken while the values are clean, so each list starts out saved for "other" and
  // must turn dirty by its own failure to reach the new owner.
  KAVROCustomFieldList undone = failed;
  FailOn("INSERT", "abmc_custom_field");
  EXPECT_CODE(-6023, failed.Update(kOwner, trans));
  EXPECT_TRUE(failed.IsDirty());
  Heal();

  trans->BeginTransaction();
  ASSERT_OK(undone.Update(kOwner, trans));
  trans->Rollback();
  EXPECT_TRUE(undone.IsDirty());
}

TEST_F(CustomFieldTest, BadOwnersAndTransactions) {
  KAVROCustomFieldList list = ListOf({1}, "a");
  // The owner has 17 characters where the column takes 16, and it is refused before a row is
  // stored.
  EXPECT_CODE(DMDatabase::kDoesNotFit, list.Update("12345678901234567", trans));
  EXPECT_EQ(Stored(), "NULL");
  EXPECT_OK(list.Load("", trans));
  EXPECT_CODE(kNullPtrArg, list.GetIterator(nullptr));
  for (const auto operation :
       {&KAVROCustomFieldList::Load, &KAVROCustomFieldList::Update, &KAVROCustomFieldList::Delete}) {
    EXPECT_CODE(-4, (list.*operation)(nullptr, trans));
    // Each round needs a transaction of its own, because the rollback at its end is what clears
    // the failed mark for the next operation.
    trans->BeginTransaction();
    trans->MarkFailed();
    EXPECT_CODE(-6030, (list.*operation)(kOwner, trans));
    trans->Rollback();
  }
}

}  // namespace
