/*
 * Checks the values that a name holds per channel and position, through the record class and
 * through the static calls of DBContactsInfo. A row can be reached by name and channel or by name
 * and position, and the two conformance runs take one key each. The other tests cover the width
 * limit, batches, replacing, get and set, and deletion, mostly by comparing the whole table with
 * one expected text. A recurring rule is that a failed write leaves the stored rows as they were.
 */
#include <kavro/contacts/contacts_info.h>

#include "support/conformance.h"

namespace {

using Record = DMContactsInfo::IDBContactsInfo;
using conformance::Transaction;

constexpr long kFailed = Util::Status::kFailed.code;
constexpr long kTooLong = DMDatabase::kDoesNotFit;

DMContactsInfo::DBContactsInfo Row(long name_id, long channel, long position, const std::string& value) {
  DMContactsInfo::DBContactsInfo row{.channel_category_id = channel, .position = position, .name_id = name_id};
  // The copy stops at the size of the array and adds no NUL. Shorter values end at the zeros that
  // the initializer put there, but a text that fills the array has no end mark.
  value.copy(row.field_value, sizeof(row.field_value));
  return row;
}

DBContactsInfoStruct Value(long name_id, long channel, long position, const std::string& value) {
  return {.channel_category_id = channel, .field_value = value.c_str(), .position = position, .name_id = name_id};
}

conformance::Subject<Record> Values(conformance::Field channel, conformance::Field position) {
  return {"abmc_contacts_info",
          conformance::kTransactionTable,
          {FIELD(NameId, "name_id").Key(), channel, position, FIELD(FieldValue, "field_value").Width(253),
           FIELD(IsDeleted, "is_deleted_bool"), FIELD(CompanyId, "company_id")}};
}

class ContactsInfoTest : public CompanyFileTest {
 protected:
  std::string Stored() {
    return Sql("SELECT name_id, channel_category_id, position, field_value FROM abmc_contacts_info ORDER BY 1, 2, 3");
  }
};

TEST_F(ContactsInfoTest, ByChannel) {
  Values(FIELD(ChannelCategoryId, "channel_category_id").Key(), FIELD(Position, "position").Blank("0", "NULL"))
      .Loading([](Record& r, Record& k, Transaction t) { return r.Load(k.GetNameId(), k.GetChannelCategoryId(), t); })
      .Updating([](Record& r, Transaction t) { return r.Update(r.GetNameId(), r.GetChannelCategoryId(), "", t); })
      .Check(*this);
}

TEST_F(ContactsInfoTest, ByPosition) {
  Values(FIELD(ChannelCategoryId, "channel_category_id").NullWhenZero(), FIELD(Position, "position").Key())
      .Loading([](Record& r, Record& k, Transaction t) { return r.LoadByPosition(k.GetNameId(), k.GetPosition(), t); })
      .Updating([](Record& r, Transaction t) { return r.UpdateByPosition(r.GetNameId(), r.GetPosition(), nullptr, t); })
      .Check(*this);
}

TEST_F(ContactsInfoTest, EveryRoadStores253CharactersAndRefusesMore) {
  using Road = std::function<Util::Status(const std::string&)>;
  Record record;
  // The first two roads are the same call: one adds the row, the other finds it and changes it.
  // Each road gets a letter of its own, so a value left by the road before can't pass for its
  // result.
  const Road roads[] = {
      [&](auto& text) { return DBContactsInfo::SetContactsInfoRecord(Value(7, 1, 1, text)); },
      [&](auto& text) { return DBContactsInfo::SetContactsInfoRecord(Value(7, 1, 1, text)); },
      [&](auto& text) { return Record::BatchUpdateRecords({Row(7, 1, 1, text)}, trans); },
      [&](auto& text) { return DBContactsInfo::UpdateContactsInfoMultipleRecord({Row(7, 1, 1, text)}); },
      [&](auto& text) { return record.UpdateByPosition(7, 1, text.c_str(), trans); },
      [&](auto& text) { return record.Update(7, 1, text.c_str(), trans); },
  };
  // UpdateByPosition isn't given a channel, so the record has to supply the 1 that the stored row
  // is expected to keep.
  record.SetChannelCategoryId(1);
  char letter = 'a';
  for (const Road& road : roads) {
    const std::string fits(253, letter++);
    EXPECT_OK(road(fits));
    EXPECT_CODE(kTooLong, road(std::string(254, 'x')));
    EXPECT_CODE(kTooLong, road(std::string(256, 'x')));  // fills a batch row, without a NUL
    EXPECT_EQ(Stored(), "7|1|1|" + fits);
  }
}

TEST_F(ContactsInfoTest, ABatchReplacesRowsWithTheSameKey) {
  ASSERT_OK(Record::BatchUpdateRecords({Row(7, 0, -1, "a"), Row(7, 1, 0, "b"), Row(7, 1, 1, "c")}, trans));
  ASSERT_OK(Record::BatchUpdateRecords({Row(7, 0, -1, ""), Row(7, 1, 1, "'); --"), Row(0, 1, 1, "d")}, trans));
  // Name 0, channel 0 and position -1 are stored as NULL, yet the key (7, 0, -1) still matches its
  // earlier row: "a" gives way to an empty value, stored as NULL, and no second row appears.
  // Position 0 stays 0.
  EXPECT_EQ(Stored(), "NULL|1|1|d\n7|NULL|NULL|NULL\n7|1|0|b\n7|1|1|'); --");

  EXPECT_CODE(kInvalidArg, Record::BatchUpdateRecords({}, trans));
  EXPECT_CODE(kFailed, Record::BatchUpdateRecords({Row(7, 1, 1, "e")}, nullptr));
  Hide("abmc_contacts_info");
  EXPECT_CODE(-6062, Record::BatchUpdateRecords({Row(7, 1, 1, "e")}, trans));
}

TEST_F(ContactsInfoTest, ALargeBatchIsWrittenWholeOrNotAtAll) {
  std::vector<DMContactsInfo::DBContactsInfo> rows;
  for (long position = 1; position <= 10'000; ++position) rows.push_back(Row(7, 1, position, "a"));
  // The failing row sits almost at the end of the batch, and still none of the rows before it may
  // remain.
  FailOn("INSERT", "abmc_contacts_info", "NEW.position = 9999");
  EXPECT_CODE(-6032, Record::BatchUpdateRecords(rows, trans));
  EXPECT_EQ(Stored(), "");
  Heal();
  EXPECT_OK(Record::BatchUpdateRecords(rows, trans));
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_contacts_info"), "10000");
}

TEST_F(ContactsInfoTest, ReplacingTheValuesOfANameIsAllOrNothing) {
  ASSERT_OK(Record::BatchUpdateRecords({Row(7, 1, 1, "a"), Row(8, 1, 1, "b")}, trans));
  const std::vector rows{Row(7, 2, 2, "c"), Row(8, 2, 2, "d")};
  EXPECT_CODE(kInvalidArg, DBContactsInfo::UpdateContactsInfoMultipleRecord({}));
  FailOn("INSERT", "abmc_contacts_info", "NEW.name_id = 8");
  EXPECT_CODE(-6032, DBContactsInfo::UpdateContactsInfoMultipleRecord(rows));
  Heal();
  FailOn("DELETE", "abmc_contacts_info");
  EXPECT_CODE(-6034, DBContactsInfo::UpdateContactsInfoMultipleRecord(rows));
  Heal();
  EXPECT_EQ(Stored(), "7|1|1|a\n8|1|1|b");
  EXPECT_OK(DBContactsInfo::UpdateContactsInfoMultipleRecord(rows));
  // The old values are removed for name 7, that of the first row, but not for name 8, which keeps
  // "b" and gains "d".
  EXPECT_EQ(Stored(), "7|2|2|c\n8|1|1|b\n8|2|2|d");
}

TEST_F(ContactsInfoTest, SetWritesOnlyAChangeAndGetReadsIt) {
  DBContactsInfoStruct value = Value(7, 1, 2, "phone");
  ASSERT_OK(DBContactsInfo::SetContactsInfoRecord(value));
  value.company_id = 3;
  FailOn("UPDATE", "abmc_contacts_info");
  // A different company id alone doesn't count as a change, since an UPDATE would fail here. It is
  // written further down, together with the deleted flag.
  EXPECT_OK(DBContactsInfo::SetContactsInfoRecord(value));
  Heal();
  value.is_deleted = true;
  value.channel_category_id = 4;
  // Name 7 and position 2 find the row, which moves from channel 1 to channel 4. Hence the lookup
  // by channel 1 gives 6042 below and leaves the caller's "kept" alone.
  ASSERT_OK(DBContactsInfo::SetContactsInfoRecord(value));

  DBContactsInfoStruct read = Value(7, 1, 9, "kept");
  EXPECT_CODE(6042, DBContactsInfo::GetContactsInfoRecord(read));
  EXPECT_EQ(read.field_value.view(), "kept");
  read.channel_category_id = 4;
  ASSERT_OK(DBContactsInfo::GetContactsInfoRecord(read));
  EXPECT_EQ(std::tuple(read.field_value.view(), read.position, read.company_id, read.is_deleted),
            std::tuple("phone", 2, 3, true));
  read.channel_category_id = 0;
  EXPECT_CODE(kFailed, DBContactsInfo::GetContactsInfoRecord(read));
}

TEST_F(ContactsInfoTest, GetAndSetStopAtAFailedLoad) {
  // Channel 1 has two rows, and so has position 1.
  ASSERT_OK(Record::BatchUpdateRecords({Row(7, 1, 1, "a"), Row(7, 1, 2, "b"), Row(7, 2, 1, "c")}, trans));
  const std::string before = Stored();
  DBContactsInfoStruct value = Value(7, 1, 1, "kept");
  // Neither call may pick one of two matching rows, so both report -6033, Get leaves the caller's
  // value as it was, and Set writes nothing.
  EXPECT_CODE(-6033, DBContactsInfo::GetContactsInfoRecord(value));
  EXPECT_EQ(value.field_value.view(), "kept");
  EXPECT_CODE(-6033, DBContactsInfo::SetContactsInfoRecord(value));
  EXPECT_EQ(Stored(), before);
  Close();
  EXPECT_CODE(kFailed, DBContactsInfo::GetContactsInfoRecord(value));
  EXPECT_CODE(kFailed, DBContactsInfo::SetContactsInfoRecord(value));
}

TEST_F(ContactsInfoTest, EachDeleteTakesOnlyItsRows) {
  ASSERT_OK(
      Record::BatchUpdateRecords({Row(7, 1, 2, "a"), Row(7, 2, 3, "b"), Row(7, 3, 1, "c"), Row(8, 1, 3, "d")}, trans));
  EXPECT_CODE(kFailed, DBContactsInfo::DeleteContactsInfoRecord(7, 0));
  EXPECT_OK(DBContactsInfo::DeleteContactsInfoRecord(7, 1));
  EXPECT_OK(Record::DeleteByPosition(7, 3, trans));
  EXPECT_EQ(Stored(), "7|3|1|c\n8|1|3|d");

  // Contacts 'own' and 'additional' share alternate id 7 and differ in the entity id. The delete
  // takes the field info of 'own' but spares that of 'additional', whose entity id is 0, and that
  // of 'other', which has alternate id 8.
  Sql("INSERT INTO abmc_contacts (contacts_abm_id, entity_id, alternate_id) "
      "VALUES ('own', 1, 7), ('additional', 0, 7), ('other', 1, 8);"
      "INSERT INTO lm_field_info (contact_id) VALUES ('own'), ('additional'), ('other')");
  FailOn("DELETE", "abmc_contacts_info");
  EXPECT_CODE(-6028, DBContactsInfo::DeleteExtendedContacts(7));
  Heal();
  EXPECT_OK(DBContactsInfo::DeleteExtendedContacts(7));
  EXPECT_CODE(6042, DBContactsInfo::DeleteExtendedContacts(7));
  EXPECT_EQ(Stored(), "8|1|3|d");
  EXPECT_EQ(Sql("SELECT contact_id FROM lm_field_info ORDER BY 1"), "additional\nother");
  EXPECT_CODE(-4, Record::Delete_AllContacts(8, nullptr));
}

}  // namespace
