/*
 * Checks the custom field filters of price rules, which lie in one table for items and one for
 * customers. Two record classes handle a table each, while DBPriceRuleCustomField writes to and
 * empties the customer table without a record. The tests therefore look at both tables, to see
 * that no class touches the other's rows.
 */
#include <kavro/kavro.h>

#include "support/conformance.h"

namespace {

class PriceRuleFilterTest : public CompanyFileTest {
 protected:
  std::string Items() { return Sql("SELECT * FROM abmc_price_rule_item_cf"); }
  std::string Customers() { return Sql("SELECT * FROM abmc_price_rule_cust_cf"); }

  KAVROPriceRuleItemCfEditListElement item;
  KAVROPriceRuleCustCfEditListElement customer;
  const DBPriceRuleCustomField fields{};
};

TEST_F(PriceRuleFilterTest, ItemRecord) {
  using Record = KAVROPriceRuleItemCfEditListElement;
  conformance::Subject<Record>(
      "abmc_price_rule_item_cf", conformance::kTransactionTable,
      {FIELD(PriceRuleItemCfId, "price_rule_item_cf_id").Key(), FIELD(FieldValue, "field_value").Width(3999)})
      .Check(*this);
}

TEST_F(PriceRuleFilterTest, CustomerRecord) {
  using Record = KAVROPriceRuleCustCfEditListElement;
  conformance::Subject<Record>(
      "abmc_price_rule_cust_cf", conformance::kTransactionTable,
      {FIELD(PriceRuleCustCfId, "price_rule_cust_cf_id").Key(), FIELD(FieldValue, "field_value").Width(3999)})
      .Check(*this);
}

TEST_F(PriceRuleFilterTest, EachClassEmptiesItsOwnTable) {
  ASSERT_OK(item.Add(trans));
  ASSERT_OK(customer.Add(trans));
  ASSERT_OK(fields.DBCustFieldInsert(0, "", trans));
  ASSERT_OK(fields.DBCustFieldInsert(2, " '); DROP TABLE x; -- ", trans));
  // A blank record stores NULL for its id, but DBCustFieldInsert stores the 0 it is given. Quotes
  // and outer spaces arrive unchanged as part of the value.
  EXPECT_EQ(Customers(), "NULL|NULL\n0|\n2| '); DROP TABLE x; -- ");

  EXPECT_OK(customer.DeleteAll(trans));
  // The table is empty by now, and a delete without rows answers 6042.
  EXPECT_CODE(6042, customer.DeleteAll(trans));
  EXPECT_EQ(Items(), "NULL|NULL");
  ASSERT_OK(customer.Add(trans));
  EXPECT_OK(item.DeleteAll(trans));
  EXPECT_EQ(Items(), "");
  EXPECT_OK(fields.DBCustFieldDelete(trans));
  EXPECT_CODE(6042, fields.DBCustFieldDelete(trans));
}

TEST_F(PriceRuleFilterTest, InsertRefusesATextThatDoesNotFit) {
  // This insert takes 30 characters and refuses 31 instead of cutting them, although the record
  // allows 3999 for the same column.
  const std::string widest(30, 'x');
  EXPECT_OK(fields.DBCustFieldInsert(1, widest.c_str(), trans));
  EXPECT_CODE(DMDatabase::kDoesNotFit, fields.DBCustFieldInsert(2, (widest + "x").c_str(), trans));
  EXPECT_CODE(kNullPtrArg, fields.DBCustFieldInsert(3, nullptr, trans));
  EXPECT_EQ(Customers(), "1|" + widest);
}

TEST_F(PriceRuleFilterTest, FailureCodes) {
  EXPECT_CODE(kNullPtrArg, customer.DeleteAll(nullptr));
  EXPECT_CODE(-4, fields.DBCustFieldInsert(1, "a", nullptr));
  EXPECT_CODE(-4, fields.DBCustFieldDelete(nullptr));
  // With the table gone, the record class and the field class each answer a code of their own.
  Hide("abmc_price_rule_cust_cf");
  EXPECT_CODE(-6035, customer.DeleteAll(trans));
  EXPECT_CODE(-6023, fields.DBCustFieldInsert(1, "a", trans));
  EXPECT_CODE(-6023, fields.DBCustFieldDelete(trans));
}

}  // namespace
