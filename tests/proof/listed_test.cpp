// An element from a list holds only the list's columns. Saved, it stores what the caller changed, and leaves the rest
// of the record and its children as they were stored.

#include <kavro/kavro.h>

#include <cstring>

#include "support/fixture.h"

namespace {

using Account = KAVROAccountEditListElement;
using Item = KAVROItemEditListElement;
using Customer = KAVROCustomerEditListElement;

constexpr short kGroup = 7;
bool IsGroup(short item_type) { return item_type == kGroup; }

class ListedTest : public CompanyFileTest {
 protected:
  /// A copy of the element with this id that the list delivers.
  template <class Iterator, class Element, class Load>
  static Element Listed(Load load, long (Element::*id)() const, long wanted) {
    Element found;
    Walk<Iterator>(load, [&](const Element& element) {
      if ((element.*id)() == wanted) found = element;
      return 0;
    });
    EXPECT_EQ((found.*id)(), wanted) << "the list does not deliver it";
    return found;
  }

  Account ListedAccount() {
    return Listed<AccountEDIterator>([&](auto out) { AccountEditList().Load(out, trans); }, &Account::GetAccountId, 1);
  }

  /// Account 1, hidden, with a routing number, a memo and an interest amount, which its list does not read.
  void StoreAccount() {
    Account account;
    account.SetAccountId(1);
    account.SetName("Checking");
    account.SetIsHidden(1);
    account.SetRoutingNumber("021000021");
    account.SetCcMemo("memo");
    account.SetInterestAmt("2.5");
    ASSERT_OK(account.Add(trans));
  }

  std::string StoredAccount() {
    return Sql(
        "SELECT name, is_hidden_bool, cc_memo, interest_amt FROM abmc_account_user JOIN abmc_account_internal "
        "USING (account_id)");
  }

  static std::string RoutingNumber(DBMgr::DMTransaction* trans) {
    Account stored;
    EXPECT_OK(stored.Load(1, trans));
    return TEXT(stored, RoutingNumber);
  }
};

TEST_F(ListedTest, WhatTheCallerChangesIsStoredAndTheRestStaysAsStored) {
  StoreAccount();
  Account listed = ListedAccount();
  ASSERT_EQ(TEXT(listed, CcMemo), "");
  ASSERT_EQ(listed.SetRoutingNumber("111000025"), 0);  // one that the list does not read
  listed.GetElement()->is_hidden = 0;                  // one that it reads, set through the record
  ASSERT_OK(listed.Update(trans));

  EXPECT_EQ(StoredAccount(), "Checking|0|memo|2.50000");
  EXPECT_EQ(RoutingNumber(trans), "111000025");
  // The element now holds the whole record.
  EXPECT_EQ(TEXT(listed, CcMemo), "memo");
}

TEST_F(ListedTest, AnElementLoadedAfterTheListStoresWhatTheCallerEmptied) {
  StoreAccount();
  Account listed = ListedAccount();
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
  std::memcpy(&before, listed.GetElement(), sizeof before);

  FailOn("UPDATE", "abmc_account_internal");
  EXPECT_TRUE(listed.Update(trans).Failed());
  EXPECT_EQ(std::memcmp(&before, listed.GetElement(), sizeof before), 0);
  EXPECT_EQ(StoredAccount(), "Checking|1|memo|2.50000");

  Heal();
  ASSERT_OK(listed.Update(trans));
  EXPECT_EQ(StoredAccount(), "Savings|1|memo|2.50000");
  EXPECT_EQ(RoutingNumber(trans), "021000021");
}

TEST_F(ListedTest, ChildrenThatTheCallerAddsJoinTheStoredOnes) {
  Item group;
  group.SetItemId(1);
  group.SetItemType(kGroup);
  group.SetName("Kit");
  KAVROCustomFieldEditElement field;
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
  ASSERT_EQ(listed.GetCustomFields()->NumElements(), 0U);
  field.SetPosition(2);
  field.SetField("added");
  ASSERT_OK(listed.GetCustomFields()->AddCustomField(field));
  ASSERT_OK(listed.Update(IsGroup, trans));

  EXPECT_EQ(Sql("SELECT position, field FROM abmc_custom_field ORDER BY position"), "1|stored 1\n2|added\n3|stored 3");
  EXPECT_EQ(Sql("SELECT position, sub_item_id FROM abmc_grouped_items"), "1|20");
}

TEST_F(ListedTest, AContactChangedThroughTheElementIsStored) {
  Customer customer;
  customer.SetNewCustomerId(1);
  customer.SetRootId(1);
  customer.SetName("Acme");
  customer.GetCurrentContact()->SetNameId(1);
  customer.GetCurrentContact()->SetCity("Leeds");
  ASSERT_OK(customer.Add(trans));

  Customer listed =
      Listed<CustomerEDIterator>([&](auto out) { CustomerEditList().Load(out, trans); }, &Customer::GetCustomerId, 1);
  ASSERT_EQ(listed.GetCurrentContact()->SetCity("York"), 0);
  ASSERT_OK(listed.Update(trans));

  Customer stored;
  ASSERT_OK(stored.Load(1, trans));
  EXPECT_EQ(TEXT(*stored.GetCurrentContact(), City), "York");
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_contacts WHERE expired_date IS NULL"), "1");
}

}  // namespace
