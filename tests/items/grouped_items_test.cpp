/*
 * Tests the components of a grouped item, both as single records and as a list that is loaded,
 * edited in memory and written back. Update makes the rows of one item match the list: it inserts,
 * changes and deletes by position and then clears the dirty flag. Elements are reached by the
 * position they had at the last load or update.
 */
#include <kavro/items/grouped_items.h>

#include "support/conformance.h"

namespace {

using GroupedItemsTest = CompanyFileTest;
using Record = KAVROGroupedItemsEditElement;

TEST_F(GroupedItemsTest, Record) {
  conformance::Subject<Record>("abmc_grouped_items", {-6023, -6024, -6025, -6000},
                               {
                                   FIELD(ItemId, "item_id").Key(),
                                   FIELD(Position, "position").Key(),
                                   FIELD(SubItemId, "sub_item_id"),
                                   FIELD(QuantityQnty, "quantity_qnty").Amount(),
                                   FIELD(UnitId, "unit_id").NullWhenZero(),
                               })
      .Loading([](Record& r, Record& keys, auto* t) { return r.Load(keys.GetItemId(), keys.GetPosition(), t); })
      .Check(*this);
}

TEST_F(GroupedItemsTest, UpdateMergesTheListIntoTheItemsRows) {
  Sql("INSERT INTO abmc_grouped_items (item_id, position, sub_item_id) VALUES (1, 2, 0), (1, 3, 0), (2, 2, 0)");
  KAVROGroupedItemsList list;
  // The list has positions 3 and 1 while item 1 has rows 2 and 3. The update must therefore insert
  // 1, change 3 and delete 2, and leave the row of item 2 alone.
  for (const long position : {3, 1}) {
    Record component;
    component.SetPosition(position);
    component.SetSubItemId(10 + position);
    ASSERT_OK(list.AddSubItem(component));
  }
  FailOn("DELETE", "abmc_grouped_items");
  EXPECT_CODE(-6026, list.Update(1, trans));
  EXPECT_CODE(-6022, list.Delete(1, trans));
  // The list stays dirty after a failure, so the same update can be tried again.
  EXPECT_TRUE(list.IsDirty());
  Heal();

  ASSERT_OK(list.Update(1, trans));
  EXPECT_FALSE(list.IsDirty());
  EXPECT_EQ(Sql("SELECT item_id, position, sub_item_id FROM abmc_grouped_items ORDER BY 1, 2"),
            "1|1|11\n1|3|13\n2|2|0");
}

TEST_F(GroupedItemsTest, AComponentMovedInTheListIsStoredUnderItsNewPosition) {
  Sql("INSERT INTO abmc_grouped_items (item_id, position, sub_item_id) VALUES (1, 1, 11), (1, 2, 12), (1, 3, 13)");
  const std::string stored = "SELECT group_concat(position || ':' || sub_item_id, ' ') FROM abmc_grouped_items";
  KAVROGroupedItemsList list;
  ASSERT_OK(list.Load(1, trans));
  list.Index(1)->SetPosition(5);
  list.Index(1)->SetSubItemId(15);
  // The second and third components swap places. Index still goes by the old positions, so
  // Index(3) below is the former third and not the one just moved to 3.
  list.Index(2)->SetPosition(3);
  list.Index(3)->SetPosition(2);
  ASSERT_OK(list.Update(1, trans));
  EXPECT_EQ(Sql(stored), "2:13 3:12 5:15");
  EXPECT_EQ(list.Index(1), nullptr);
  EXPECT_EQ(list.Index(5)->GetSubItemId(), 15);

  // Two components under one position would lose one of them.
  list.Index(5)->SetPosition(2);
  // The clash is refused as a whole: the rows and the three elements of the list stay as they
  // were.
  EXPECT_CODE(kInvalidArg, list.Update(1, trans));
  EXPECT_EQ(Sql(stored), "2:13 3:12 5:15");
  EXPECT_EQ(list.NumElements(), 3);
}

TEST_F(GroupedItemsTest, LoadCutsAQuantityToItsFieldAndFailsWithItsFetch) {
  Sql("INSERT INTO abmc_grouped_items (item_id, position, quantity_qnty) VALUES (1, 1, hex(zeroblob(500))), (1, 2, "
      "'1')");
  KAVROGroupedItemsList list;
  ASSERT_OK(list.Load(1, trans));
  // The stored text has 1000 zeros. It is cut to 21 characters and the load succeeds, whereas a
  // class name that is too long fails its load.
  EXPECT_EQ(TEXT(*list.Index(1), QuantityQnty), std::string(21, '0'));
  EXPECT_FALSE(list.IsDirty());

  FailReading("abmc_grouped_items", "quantity_qnty", "position = 2");
  // One row that cannot be read fails the whole load.
  EXPECT_CODE(-6022, list.Load(1, trans));
}

}  // namespace
