/*
 * Checks the field info record, first by the conformance table and then where it goes its own way:
 * how rows are numbered, and how expiring by contact differs from deleting by id.
 */
#include <kavro/contacts/field_info.h>

#include "support/conformance.h"

namespace {

using FieldInfoTest = CompanyFileTest;
using Record = IDBFieldInfo;
using conformance::Transaction;

TEST_F(FieldInfoTest, Record) {
  conformance::Subject<Record>("lm_field_info", conformance::kTransactionTable,
                               {
                                   FIELD(FieldInfoId, "field_info_id").Key().NotLoaded(),
                                   FIELD(FieldValue, "field_value").Width(253).Blank("", ""),
                                   FIELD(IsDeleted, "is_deleted_bool"),
                                   FIELD(ChannelCategoryId, "channel_category_id"),
                                   FIELD(ContactId, "contact_id").Width(16),
                                   FIELD(LeadId, "lead_id").NullWhenZero(),
                                   FIELD(CompanyId, "company_id"),
                                   FIELD(DbModifiedTms, "db_modified_tms"),
                                   // Add puts the id in place of position 0.
                                   FIELD(Position, "position").Blank("2000000002", "NULL"),
                               })
      .Updating([](Record& r, Transaction t) { return r.Update(r.GetFieldInfoId(), t); })
      .Check(*this);
}

TEST_F(FieldInfoTest, AddNumbersTheRowAndNotTheElement) {
  Record info;
  ASSERT_OK(info.Add(trans));
  info.SetFieldInfoId(5);
  ASSERT_OK(info.Add(trans));
  EXPECT_CODE(-6127, info.Add(trans));
  info.Clear();
  ASSERT_OK(info.Add(trans));
  // The first Add finds an empty table and takes 1, the given 5 is kept, and after Clear the next
  // number is 6, one above the highest. Position follows the id, while the element's own id and
  // position stay 0.
  EXPECT_EQ(Sql("SELECT field_info_id, position FROM lm_field_info"), "1|1\n5|5\n6|6");
  EXPECT_EQ(info.GetFieldInfoId() + info.GetPosition(), 0);

  EXPECT_CODE(kNullPtrArg, info.Add(nullptr));
  // This is the largest 32-bit signed number, so there is no next id to give and the Add fails.
  Sql("INSERT INTO lm_field_info (field_info_id) VALUES (2147483647)");
  EXPECT_CODE(-6032, info.Add(trans));
}

TEST_F(FieldInfoTest, ExpireDetachesAndDeleteRemoves) {
  Sql("INSERT INTO lm_field_info (field_info_id, contact_id) VALUES (0, 'b'), (1, 'a'''), (2, 'a'''), (3, 'b')");
  Record info;
  EXPECT_OK(info.Expire("", trans));
  EXPECT_OK(info.Expire("a'", trans));
  EXPECT_CODE(6042, info.Expire("a'", trans));
  EXPECT_CODE(6042, info.Delete(0, trans));
  EXPECT_OK(info.Delete(3, trans));
  // Expiring keeps the rows 1 and 2 but cuts them from their contact, marks them deleted and
  // stamps them; 18 is the length of a stamp such as "20200229120000.000". The row with id 0 is
  // still there, because Delete(0) answers 6042 even though such a row exists.
  EXPECT_EQ(Sql("SELECT field_info_id, contact_id, is_deleted_bool, length(db_modified_tms) FROM lm_field_info"),
            "0|b|NULL|NULL\n1|NULL|1|18\n2|NULL|1|18");
  Hide("lm_field_info");
  EXPECT_CODE(-6034, info.Expire("b", trans));
  EXPECT_CODE(-6035, info.Delete(1, trans));
}

}  // namespace
