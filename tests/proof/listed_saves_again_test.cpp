// An element from a list saved more than once, with others writing between the saves.

#include <string>

#include "proof/listed_calls.h"

namespace {

using Item = KAVROItemEditListElement;

class ListedSavesAgainTest : public ListedCallsFixture {
 protected:
  static bool IsGroup(short) { return true; }

  /// Item 1 with components at 0 and 1, and a custom field.
  void AddItem() {
    Item item;
    item.SetItemId(1);
    item.SetName("Kit");
    for (const long position : {0L, 1L}) {
      KAVROGroupedItemsEditElement part;
      part.SetPosition(position);
      part.SetSubItemId(10 + position);
      part.SetQuantityQnty("1");
      EXPECT_OK(item.GetGroupedItems()->AddSubItem(part));
    }
    KAVROCustomFieldEditElement field;
    field.SetPosition(0);
    field.SetField("colour");
    EXPECT_OK(item.GetCustomFields()->AddCustomField(field));
    ASSERT_OK(item.Add(IsGroup, trans));
  }
  Item ListedItem() {
    return Listed<ItemEDIterator>([&](auto out) { ItemEditList().Load(out, trans); }, &Item::GetItemId, 1);
  }
};

// A component's quantity changed by another connection between two saves that never touch the components.
TEST_F(ListedSavesAgainTest, AComponentThatAnotherChangedStays) {
  AddItem();
  Item listed = ListedItem();
  ASSERT_EQ(listed.SetName("Kit 2"), 0);
  ASSERT_OK(listed.Update(IsGroup, trans));
  Sql("UPDATE abmc_grouped_items SET quantity_qnty = '7' WHERE position = 1");
  Sql("UPDATE abmc_custom_field SET field = 'theirs'");
  ASSERT_EQ(listed.SetName("Kit 3"), 0);
  ASSERT_OK(listed.Update(IsGroup, trans));
  EXPECT_EQ(Sql("SELECT quantity_qnty * 1 FROM abmc_grouped_items WHERE position = 1"), "7");
  EXPECT_EQ(Sql("SELECT field FROM abmc_custom_field"), "theirs");
}

// A component that another connection removed between the two saves.
TEST_F(ListedSavesAgainTest, AComponentThatAnotherRemovedStaysRemoved) {
  AddItem();
  Item listed = ListedItem();
  ASSERT_EQ(listed.SetName("Kit 2"), 0);
  ASSERT_OK(listed.Update(IsGroup, trans));
  Sql("DELETE FROM abmc_grouped_items WHERE position = 1");
  ASSERT_EQ(listed.SetName("Kit 3"), 0);
  ASSERT_OK(listed.Update(IsGroup, trans));
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_grouped_items"), "1");
}

// A save that the caller rolls back, another connection's change to a custom field, and the retry.
TEST_F(ListedSavesAgainTest, ARetryAfterARollbackKeepsAChildThatAnotherChanged) {
  AddCustomer(1, "Leeds");
  Customer listed = ListedCustomerNumber(1);
  ASSERT_EQ(listed.SetName("Mine"), 0);
  ASSERT_EQ(trans->BeginTransaction(), 0);
  ASSERT_OK(listed.Update(trans));
  ASSERT_EQ(trans->Rollback(), 0);
  Sql("UPDATE abmc_custom_field SET field = 'theirs' WHERE position = 0");
  ASSERT_OK(listed.Update(trans));
  EXPECT_EQ(Sql("SELECT name FROM abmc_customer_user"), "Mine");
  EXPECT_EQ(Sql("SELECT field FROM abmc_custom_field ORDER BY position"), "theirs\nfield 1.1");
}

// A save that fails at its write, another connection's change, and the retry.
TEST_F(ListedSavesAgainTest, ARetryAfterAFailedSaveKeepsWhatAnotherStored) {
  AddCustomer(1, "Leeds");
  Customer listed = ListedCustomerNumber(1);
  ASSERT_EQ(listed.SetName("Mine"), 0);
  FailOn("UPDATE", "abmc_custom_field");
  FailOn("INSERT", "abmc_custom_field");
  FailOn("DELETE", "abmc_custom_field");
  EXPECT_TRUE(listed.Update(trans).Failed());
  Heal();
  EXPECT_EQ(Sql("SELECT name FROM abmc_customer_user"), "Customer 1");
  Sql("UPDATE abmc_custom_field SET field = 'theirs' WHERE position = 0");
  Sql("UPDATE abmc_contacts SET city = 'Hull' WHERE name_id = 1");
  ASSERT_OK(listed.Update(trans));
  EXPECT_EQ(Sql("SELECT name FROM abmc_customer_user"), "Mine");
  EXPECT_EQ(Sql("SELECT field FROM abmc_custom_field ORDER BY position"), "theirs\nfield 1.1");
  EXPECT_EQ(Sql("SELECT city FROM abmc_contacts WHERE name_id = 1"), "Hull");
}

// A copy of a saved element, saved after another connection changed a child.
TEST_F(ListedSavesAgainTest, ACopyOfASavedElementKeepsAChildThatAnotherChanged) {
  AddCustomer(1, "Leeds");
  Customer listed = ListedCustomerNumber(1);
  ASSERT_OK(listed.Update(trans));
  Customer copy = listed;
  Sql("UPDATE abmc_custom_field SET field = 'theirs' WHERE position = 0");
  ASSERT_EQ(copy.SetName("Copy"), 0);
  ASSERT_OK(copy.Update(trans));
  EXPECT_EQ(Sql("SELECT field FROM abmc_custom_field ORDER BY position"), "theirs\nfield 1.1");
}

}  // namespace
