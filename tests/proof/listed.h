// The fixture of the tests of saving an element that a list delivered.
#pragma once

#include <kavro/kavro.h>

#include <string>

#include "support/fixture.h"

class ListedFixture : public CompanyFileTest {
 protected:
  using Account = KAVROAccountEditListElement;
  using Customer = KAVROCustomerEditListElement;
  using Employee = KAVROEmployeeEditListElement;

  ListedFixture() {
    Employee::ResetErrorsSeenAndProvideMsgProc([](const char*) {});
  }
  ~ListedFixture() override { Employee::ResetErrorsSeenAndProvideMsgProc(nullptr); }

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
  Customer ListedCustomer() {
    return Listed<CustomerEDIterator>([&](auto out) { CustomerEditList().Load(out, trans); }, &Customer::GetCustomerId,
                                      1);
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

  /// Customer 1 in Leeds, with one address "Dock" as its default.
  void StoreCustomer() {
    Customer customer;
    customer.SetNewCustomerId(1);
    customer.SetRootId(1);
    customer.SetName("Acme");
    customer.GetCurrentContact()->SetNameId(1);
    customer.GetCurrentContact()->SetCity("Leeds");
    ASSERT_OK(customer.Add(trans));
    KAVROShipToEditElement address;
    address.SetNameId(1);
    address.SetName("Dock");
    ASSERT_OK(address.Add(trans));
    Sql("UPDATE abmc_customer_user SET ship_to_abm_id = (SELECT ship_to_abm_id FROM abmc_ship_to)");
  }

  /// Accounts 1 and 2 stored, and account 1 from the list or loaded.
  Account AccountBesideAnother(bool listed) {
    StoreAccount();
    Account two;
    two.SetAccountId(2);
    two.SetName("Two");
    two.SetCcMemo("two memo");
    EXPECT_OK(two.Add(trans));
    Account account;
    if (listed) {
      account = ListedAccount();
    } else {
      EXPECT_OK(account.Load(1, trans));
    }
    return account;
  }

  /// Account 1's, deciphered.
  std::string RoutingNumber() {
    Account stored;
    EXPECT_OK(stored.Load(1, trans));
    return TEXT(stored, RoutingNumber);
  }
};
