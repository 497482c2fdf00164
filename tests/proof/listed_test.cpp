// An element from a list holds only the list's columns. Saved, it stores what the caller changed, and leaves the rest
// of the record and its children as they were stored.

#include "proof/listed.h"

#include <cstring>

namespace {

using Item = KAVROItemEditListElement;

// The test's own number for a group: IsGroup goes to both Add and Update of an item, so here only
// type 7 counts as one.
constexpr short kGroup = 7;
bool IsGroup(short item_type) { return item_type == kGroup; }

using ListedTest = ListedFixture;

TEST_F(ListedTest, WhatTheCallerChangesIsStoredAndTheRestStaysAsStored) {
  StoreAccount();
  Account listed = ListedAccount();
  // The stored memo is "memo", so an empty one here proves that the list did not read it. Without
  // this, the unchanged memo below would show nothing.
  ASSERT_EQ(TEXT(listed, CcMemo), "");
  ASSERT_EQ(listed.SetRoutingNumber("111000025"), 0);  // one that the list does not read
  // The stored value is 1, so this is a real change, made without any setter being called.
  listed.GetElement()->is_hidden = 0;                  // one that it reads, set through the record
  ASSERT_OK(listed.Update(trans));

  // Only the second part changes, from 1 to 0. The memo survives although the element held an
  // empty one when it was saved.
  EXPECT_EQ(StoredAccount(), "Checking|0|memo|2.50000");
  EXPECT_EQ(RoutingNumber(), "111000025");
  // The element now holds the whole record.
  EXPECT_EQ(TEXT(listed, CcMemo), "memo");
}

TEST_F(ListedTest, AnElementLoadedAfterTheListStoresWhatTheCallerEmptied) {
  StoreAccount();
  Account listed = ListedAccount();
  // The load reads the memo, so the empty text set next is a change by the caller and not a column
  // left unread. It is stored as NULL.
  ASSERT_OK(listed.Load(1, trans));
  ASSERT_EQ(listed.SetCcMemo(""), 0);
  ASSERT_OK(listed.Update(trans));
  EXPECT_EQ(StoredAccount(), "Checking|1|NULL|2.50000");
}

TEST_F(ListedTest, AFailedSaveLeavesTheElementAsItWasAndARetryStoresIt) {
  StoreAccount();
  Account listed = ListedAccount();
  ASSERT_EQ(listed.SetName("Savings"), 0);
  KAVROAccountElement before;
  // Copied as raw bytes because memcmp below also compares padding, which an ordinary copy need
  // not carry over.
  std::memcpy(&before, listed.GetElement(), sizeof before);

  FailOn("UPDATE", "abmc_account_internal");
  EXPECT_TRUE(listed.Update(trans).Failed());
  EXPECT_EQ(std::memcmp(&before, listed.GetElement(), sizeof before), 0);
  EXPECT_EQ(StoredAccount(), "Checking|1|memo|2.50000");

  Heal();
  // The name is not set again, so the element must still know after the failure that it has a
  // change to store.
  ASSERT_OK(listed.Update(trans));
  EXPECT_EQ(StoredAccount(), "Savings|1|memo|2.50000");
  EXPECT_EQ(RoutingNumber(), "021000021");
}

TEST_F(ListedTest, ChildrenThatTheCallerAddsJoinTheStoredOnes) {
  Item group;
  group.SetItemId(1);
  group.SetItemType(kGroup);
  group.SetName("Kit");
  KAVROCustomFieldEditElement field;
  // Position 2 stays free for the field that the listed element adds later.
  for (const long position : {1L, 3L}) {
    field.SetPosition(position);
    field.SetField(("stored " + std::to_string(position)).c_str());
    ASSERT_OK(group.GetCustomFields()->AddCustomField(field));
  }
  KAVROGroupedItemsEditElement component;
  component.SetPosition(1);
  component.SetSubItemId(20);
  ASSERT_OK(group.GetGroupedItems()->AddSubItem(component));
  ASSERT_OK(group.Add(IsGroup, trans));

  Item listed = Listed<ItemEDIterator>([&](auto out) { ItemEditList().Load(out, trans); }, &Item::GetItemId, 1);
  // The element knows nothing of fields 1 and 3. A save that took its collection for the full set
  // would delete them.
  ASSERT_EQ(listed.GetCustomFields()->NumElements(), 0U);
  field.SetPosition(2);
  field.SetField("added");
  ASSERT_OK(listed.GetCustomFields()->AddCustomField(field));
  ASSERT_OK(listed.Update(IsGroup, trans));

  EXPECT_EQ(Sql("SELECT position, field FROM abmc_custom_field ORDER BY position"), "1|stored 1\n2|added\n3|stored 3");
  EXPECT_EQ(Sql("SELECT position, sub_item_id FROM abmc_grouped_items"), "1|20");
}

TEST_F(ListedTest, AContactChangedThroughTheElementIsStored) {
  StoreCustomer();
  Customer listed = ListedCustomer();
  ASSERT_EQ(listed.GetCurrentContact()->SetCity("York"), 0);
  ASSERT_OK(listed.Update(trans));

  Customer stored;
  ASSERT_OK(stored.Load(1, trans));
  EXPECT_EQ(TEXT(*stored.GetCurrentContact(), City), "York");
  // However the change is stored, exactly one contact may remain without an expired date.
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_contacts WHERE expired_date IS NULL"), "1");
}

}  // namespace
