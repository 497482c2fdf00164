/*
 * Checks price levels and their item prices against their tables. Each record is described as a
 * list of fields with their columns, and the conformance helper runs its checks from that
 * description. The deletes of item prices are tested by hand, because they come in three forms
 * that share the ids kept in one element.
 */
#include <kavro/kavro.h>

#include "support/conformance.h"

namespace {

using PriceLevelTest = CompanyFileTest;

// Describes the price level once for both the record and the list test, so the two cannot drift
// apart. A field added to the record needs its entry here; NotListed marks those that the list is
// not expected to give. The Record alias is there for FIELD, which expects that name in scope.
conformance::Subject<KAVROPriceLevelEditListElement> Levels() {
  using Record = KAVROPriceLevelEditListElement;
  return {"abmc_price_level",
          conformance::kTransactionTable,
          {
              FIELD(PriceLevelId, "price_level_id").Key(),
              FIELD(DbModifiedTms, "db_modified_tms").NotListed(),
              FIELD(TimestampTms, "timestamp_tms"),
              FIELD(ModtimestampTms, "modtimestamp_tms"),
              FIELD(Name, "name").Width(31),
              FIELD(IsHidden, "is_hidden_bool"),
              FIELD(IsDeleted, "is_deleted_bool"),
              FIELD(IsDeletePending, "is_delete_pending_bool"),
              FIELD(ValuePct, "value_pct").Width(21),
              FIELD(PriceLevelType, "price_level_type"),
              FIELD(PriceLevelAbmId, "price_level_abm_id").NotListed(),
              FIELD(RoundOffsetAmt, "round_offset_amt").Width(21),
              FIELD(RoundToAmountAmt, "round_to_amount_amt").Width(21),
              FIELD(RoundingMethodType, "rounding_method_type"),
              FIELD(CompanyId, "company_id").NotListed(),
              FIELD(CurrencyId, "currency_id").NullWhenZero(),
              FIELD(MigratedToRules, "migrated_to_rules_bool"),
          }};
}

TEST_F(PriceLevelTest, Record) { Levels().Check(*this); }

TEST_F(PriceLevelTest, List) { Levels().CheckList<PriceLevelEditList, PriceLevelEDIterator>(*this); }

TEST_F(PriceLevelTest, ItemPrice) {
  using Record = KAVROPriceLevelItemEditListElement;
  // The key has two parts, and Load and Update take the item before the level, the reverse of the
  // fields' order. The lambdas below spell out that order.
  conformance::Subject<Record>("abmc_price_level_item", conformance::kTransactionTable,
                               {
                                   FIELD(PriceLevelId, "price_level_id").Key(),
                                   FIELD(ItemId, "item_id").Key(),
                                   FIELD(ComputedPriceAmt, "computed_price_amt").Width(21),
                                   FIELD(DbModifiedTms, "db_modified_tms"),
                                   FIELD(TimestampTms, "timestamp_tms"),
                                   FIELD(ModtimestampTms, "modtimestamp_tms"),
                                   FIELD(CompanyId, "company_id"),
                                   FIELD(ComputedPricePct, "computed_price_pct").Width(21),
                               })
      .Loading([](Record& r, Record& keys, auto t) { return r.Load(keys.GetItemId(), keys.GetPriceLevelId(), t); })
      .Updating([](Record& r, auto t) { return r.Update(r.GetItemId(), r.GetPriceLevelId(), t); })
      .Check(*this);
}

TEST_F(PriceLevelTest, ItemPricesAreDeletedByKeyByItemAndByLevel) {
  Sql("INSERT INTO abmc_price_level_item (item_id, price_level_id) VALUES (0,0), (1,1), (1,2), (2,1), (2,2), (3,1)");
  const auto left = [&] { return Sql("SELECT item_id, price_level_id FROM abmc_price_level_item ORDER BY 1, 2"); };
  KAVROPriceLevelItemEditListElement price;
  // 6042 says that no row was deleted. The row with both ids 0 exists, yet 0 must not match it,
  // and it is still there at the end.
  EXPECT_CODE(6042, price.Delete(0, 0, trans));
  EXPECT_CODE(6042, price.DeleteByItem(0, trans));
  EXPECT_CODE(6042, price.DeleteByLevel(0, trans));
  EXPECT_OK(price.Delete(1, 2, trans));
  EXPECT_EQ(left(), "0|0\n1|1\n2|1\n2|2\n3|1");
  EXPECT_OK(price.DeleteByItem(2, trans));
  EXPECT_EQ(left(), "0|0\n1|1\n3|1");
  EXPECT_OK(price.DeleteByLevel(1, trans));
  EXPECT_EQ(left(), "0|0");

  // The element has kept the ids that it was given.
  EXPECT_OK(price.Add(trans));
  // DeleteByItem left item 2 in the element and DeleteByLevel left level 1, so the add stores 2|1.
  EXPECT_EQ(left(), "0|0\n2|1");
  EXPECT_CODE(-6032, price.Add(trans));
  FailOn("DELETE", "abmc_price_level_item");
  // A statement that fails answers a negative code, distinct from the 6042 of a delete that finds
  // nothing.
  EXPECT_CODE(-6035, price.DeleteByItem(2, trans));
}

}  // namespace
