// More of what an element from a list must keep when it is saved or deleted.

#include <memory>
#include <string>
#include <vector>

#include "proof/listed.h"

namespace {

using ItemSite = KAVROItemSiteEditListElement;
using ListedMoreTest = ListedFixture;

// The caller empties a secret and a memo that the list does not read: the setters and the Update answer 0, so both
// are gone from the record.
TEST_F(ListedMoreTest, ASecretThatTheCallerEmptiesIsNotKept) {
  StoreAccount();
  Account listed = ListedAccount();
  ASSERT_EQ(listed.SetRoutingNumber(""), 0);
  ASSERT_EQ(listed.SetCcMemo(""), 0);
  ASSERT_OK(listed.Update(trans));
  EXPECT_EQ(RoutingNumber(), "");
  EXPECT_EQ(Sql("SELECT cc_memo FROM abmc_account_internal"), "NULL");
}

// The root customer's Delete expires its addresses; taken from the list, where the root id is not read, it does not.
TEST_F(ListedMoreTest, TheDeleteOfAListedRootCustomerExpiresItsAddresses) {
  for (const bool listed : {false, true}) {
    Sql("DELETE FROM abmc_ship_to");
    Customer customer;
    customer.SetNewCustomerId(1);
    customer.SetRootId(1);
    customer.SetName("Acme");
    customer.GetCurrentContact()->SetNameId(1);
    ASSERT_OK(customer.Add(trans));
    KAVROShipToEditElement address;
    address.SetNameId(1);
    address.SetName("Dock");
    ASSERT_OK(address.Add(trans));

    Customer doomed = listed ? Listed<CustomerEDIterator>([&](auto out) { CustomerEditList().Load(out, trans); },
                                                          &Customer::GetCustomerId, 1)
                             : customer;
    ASSERT_OK(doomed.Delete(trans));
    EXPECT_EQ(Sql("SELECT count(*) FROM abmc_ship_to WHERE expired_date IS NULL"), "0")
        << (listed ? "from the list" : "as added");
    Sql("DELETE FROM abmc_customer_user; DELETE FROM abmc_customer_internal; DELETE FROM abmc_contacts");
  }
}

// An iterator's element that one GetNext filled whole and the next only with the pair columns keeps the first row's
// values; saved, they go into the second row.
TEST_F(ListedMoreTest, AnItemSiteFromTheShortColumnsKeepsNoOtherRowsValues) {
  Sql("INSERT INTO abmc_item_site (item_site_id, item_id, site_id, name, qnty_on_hand, is_deleted_bool) "
      "VALUES (1, 1, 7, 'first', 5, 0), (2, 2, 7, 'second', 9, 0)");
  const std::string stored = Sql("SELECT name, qnty_on_hand * 1.0 FROM abmc_item_site WHERE item_site_id = 2");
  ItemSiteEDIterator* loaded = nullptr;
  ItemSiteEditList().Load(&loaded, trans);
  ASSERT_NE(loaded, nullptr);
  const std::unique_ptr<ItemSiteEDIterator> iterator(loaded);
  ASSERT_NE(iterator->GetNext(), nullptr);
  const ItemSite* second = iterator->GetNextItemAndSiteColumnsOnly();
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->GetItemSiteId(), 2);
  ItemSite copy = *second;
  ASSERT_OK(copy.Update(trans));
  EXPECT_EQ(Sql("SELECT name, qnty_on_hand * 1.0 FROM abmc_item_site WHERE item_site_id = 2"), stored);
}

// Saved in the caller's level and rolled back, the element is saved again as the caller left it, over the record as
// stored.
TEST_F(ListedMoreTest, ASaveRolledBackIsDoneAgainByTheNextUpdate) {
  StoreAccount();
  Account listed = ListedAccount();
  ASSERT_EQ(listed.SetName("Savings"), 0);
  ASSERT_EQ(trans->BeginTransaction(), 0);
  ASSERT_OK(listed.Update(trans));
  ASSERT_EQ(trans->Rollback(), 0);
  EXPECT_EQ(Sql("SELECT name FROM abmc_account_user"), "Checking");
  ASSERT_OK(listed.Update(trans));
  EXPECT_EQ(Sql("SELECT name FROM abmc_account_user"), "Savings");
  EXPECT_EQ(Sql("SELECT cc_memo FROM abmc_account_internal"), "memo");
  EXPECT_EQ(RoutingNumber(), "021000021");
}

// A listed element cleared and saved under another id: what the other record keeps must not hang on the values of
// the record that the list filled the element with.
TEST_F(ListedMoreTest, AClearedElementSavedUnderAnotherIdDoesNotHangOnTheFirstRecord) {
  std::vector<std::string> outcomes;
  for (const char* first_description : {"", "one"}) {
    Sql("DELETE FROM abmc_account_user; DELETE FROM abmc_account_internal");
    for (const long id : {1L, 2L}) {
      Account account;
      account.SetAccountId(id);
      account.SetName(id == 1 ? "One" : "Two");
      account.SetDescription(id == 1 ? first_description : "two");
      account.SetCcMemo("memo");
      ASSERT_OK(account.Add(trans));
    }
    Account listed = ListedAccount();
    listed.Clear();
    listed.SetAccountId(2);
    ASSERT_EQ(listed.SetName("Second"), 0);
    ASSERT_OK(listed.Update(trans));
    outcomes.push_back(
        Sql("SELECT name, description, cc_memo FROM abmc_account_user JOIN abmc_account_internal "
            "USING (account_id) WHERE account_id = 2"));
  }
  EXPECT_EQ(outcomes[0], outcomes[1]) << "account 1 without a description, then with one";
}

// Saved from the list with only its name changed, an employee keeps every secret, enciphered, and every list.
TEST_F(ListedMoreTest, AListedEmployeeKeepsItsSecretsEnciphered) {
  Employee employee;
  employee.SetEmployeeId(1);
  employee.GetCurrentContact()->SetNameId(1);
  employee.SetName("Ines");
  KAVROEsEmployee& es = employee.es_employee;
  es.SetSocialSecurityNum("900-12-3456");
  es.SetBirthDate("1971/05/23");
  es.payroll.SetNumDirectDepositAccounts(1);
  es.payroll.direct_deposits[0].SetBankAccountNum("4400123987");
  es.payroll.direct_deposits[0].SetBankRoutingNum("021000021");
  es.tax.SetNumOtherTax(1);
  ASSERT_OK(es.tax.other_taxes.AddEmployeeTaxOther({}));
  ASSERT_OK(es.payroll.payroll_items.AddEmployeePayrollItem({}));
  ASSERT_OK(employee.Add(trans));

  Employee listed =
      Listed<EmployeeEDIterator>([&](auto out) { EmployeeEditList().Load(out, trans); }, &Employee::GetEmployeeId, 1);
  ASSERT_EQ(listed.SetName("Inez"), 0);
  ASSERT_OK(listed.Update(trans));
  ASSERT_OK(listed.Update(trans));
  for (const char* secret : {"900-12-3456", "1971/05/23", "4400123987", "021000021"}) {
    EXPECT_FALSE(Leaked(secret)) << secret;
  }
  Employee stored;
  ASSERT_OK(stored.Load(1, trans));
  EXPECT_EQ(TEXT(stored.es_employee, SocialSecurityNum), "900-12-3456");
  EXPECT_EQ(TEXT(stored.es_employee, BirthDate), "1971/05/23");
  EXPECT_EQ(TEXT(stored.es_employee.payroll.direct_deposits[0], BankAccountNum), "4400123987");
  EXPECT_EQ(Sql("SELECT count(*) FROM es_direct_deposit WHERE expired_date IS NULL"), "1");
  EXPECT_EQ(Sql("SELECT count(*) FROM es_employee_tax_other"), "1");
  EXPECT_EQ(Sql("SELECT count(*) FROM es_employee_payroll_item"), "1");
}

}  // namespace
