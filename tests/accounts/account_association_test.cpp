/*
 * Checks adding, loading, updating and deleting rows of abmc_account_association, whose key is
 * made of item id, type, account id and display order. Added stores a row through the fixture's
 * transaction, and Keys reads the keys of the whole table back with SQL, so a test sees both what
 * was removed and what was left.
 */
#include <kavro/accounts/account_association.h>

#include "support/conformance.h"

namespace {

using Record = DMAccountAssociation::IDBAccountAssociation;

class AccountAssociationTest : public CompanyFileTest {
 protected:
  Record Added(long item, short type, long account, long order) {
    Record record;
    record.SetVelmarItemId(item);
    record.SetVelmarType(type);
    record.SetAccountId(account);
    record.SetDisplayOrder(order);
    EXPECT_OK(record.Add(trans));
    return record;
  }

  std::string Keys() {
    return Sql(
        "SELECT velmar_item_id, velmar_type, account_id, display_order FROM abmc_account_association ORDER BY rowid");
  }
};

TEST_F(AccountAssociationTest, Record) {
  conformance::Subject<Record>("abmc_account_association", conformance::kTransactionTable,
                               {
                                   FIELD(VelmarItemId, "velmar_item_id").Key(),
                                   FIELD(VelmarType, "velmar_type").Key(),
                                   FIELD(AccountId, "account_id").Key(),
                                   FIELD(DisplayOrder, "display_order").Key(),
                                   FIELD(Amount, "amount").Amount(),
                                   FIELD(OriginatorTextId, "originator_text_id").Blank("NULL", "0"),
                                   FIELD(ForcePrefill, "force_prefill_bool"),
                                   FIELD(CountToUseBeforePrefill, "count_to_use_before_prefill"),
                                   FIELD(AccountAssociationAbmId, "account_association_abm_id"),
                                   FIELD(DbModifiedTms, "db_modified_tms"),
                                   FIELD(CompanyId, "company_id"),
                               })
      .Loading([](Record& record, Record& key, conformance::Transaction t) {
        // The key has four parts, so the check is told how to pass them to Load, in this order.
        return record.Load(key.GetVelmarItemId(), key.GetVelmarType(), key.GetAccountId(), key.GetDisplayOrder(), t);
      })
      .Check(*this);
}

TEST_F(AccountAssociationTest, DeleteTakesOneKeyOrAWholeAccount) {
  // The four rows after the first each differ from it in one key column. A Delete that ignored a
  // column would take a second row too, and Keys would show it missing.
  Added(1, 2, 3, 4);
  Added(9, 2, 3, 4);
  Added(1, 9, 3, 4);
  Added(1, 2, 9, 4);
  Added(1, 2, 3, 9);
  ASSERT_OK(Record::Delete(1, 2, 3, 4, trans));
  EXPECT_EQ(Keys(), "9|2|3|4\n1|9|3|4\n1|2|9|4\n1|2|3|9");
  EXPECT_CODE(6042, Record::Delete(1, 2, 3, 4, trans));
  // With an account id alone, Delete takes the three remaining rows of account 3, whatever their
  // other columns hold, and spares the row of account 9.
  ASSERT_OK(Record::Delete(3, trans));
  EXPECT_EQ(Keys(), "1|2|9|4");
  EXPECT_CODE(6042, Record::Delete(3, trans));

  // The row of account 9 is still there, so these calls meet a failing statement and not an absent
  // row, which would give 6042.
  FailOn("DELETE", "abmc_account_association");
  EXPECT_CODE(-6034, Record::Delete(1, 2, 9, 4, trans));
  EXPECT_CODE(-6034, Record::Delete(9, trans));
  EXPECT_CODE(kNullPtrArg, Record::Delete(9, nullptr));
}

TEST_F(AccountAssociationTest, AnIdOfZeroIsAddedAsNullWhichNoKeyFinds) {
  Record no_item = Added(0, 0, 3, 0);
  Record no_account = Added(1, 0, 0, 0);
  // Only the item id and the account id turn from 0 into NULL; the type and the display order keep
  // their 0. A search for an id equal to 0 does not match NULL, hence the 6042 results below.
  EXPECT_EQ(Keys(), "NULL|0|3|0\n1|0|NULL|0");
  EXPECT_CODE(6042, no_item.Update(trans));
  EXPECT_CODE(6042, no_item.Load(0, 0, 3, 0, trans));
  EXPECT_CODE(6042, Record::Delete(0, 0, 3, 0, trans));
  EXPECT_OK(Record::Delete(3, trans));

  // Update searches with the account id as it is.
  EXPECT_CODE(6042, no_account.Update(trans));
  // The row of account 3 is gone by now, so this changes the other one alone, and its key then
  // matches the zeros still held in the record.
  Sql("UPDATE abmc_account_association SET account_id = 0");
  EXPECT_OK(no_account.Update(trans));
}

}  // namespace
