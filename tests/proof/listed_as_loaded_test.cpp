// An element from a list stores what the same calls on the loaded record store, and keeps what others stored since in
// every field that the calls did not set.

#include <kavro/platform/sensitive_data.h>

#include <regex>
#include <string>
#include <type_traits>
#include <vector>

#include "proof/composites.h"
#include "proof/listed.h"

namespace {

using Item = KAVROItemEditListElement;
using Price = KAVROPriceRuleItemEditListElement;
using Shipping = KAVROShippingEditListElement;
using Rep = KAVROSalesRepEditListElement;

class ListedAsLoadedTest : public ListedFixture {
 protected:
  /// The rows of these tables, without the clock, and with what a write makes up in place of abm ids and enciphered
  /// values, so that two runs compare.
  std::string Rows(const std::vector<std::string>& tables) {
    static const std::regex kMadeUp("AQAj777K[^|\\n]*|\\b[0-9A-Za-z]{16}\\b");
    return std::regex_replace(StoredRows(tables), kMadeUp, "<made up>");
  }
  std::string StoredRows(const std::vector<std::string>& tables) {
    std::string rows;
    for (const std::string& table : tables) {
      // An empty text counts as NULL, which a write makes of it.
      const std::string columns = Sql("SELECT group_concat('nullif(' || name || ', '''')') FROM pragma_table_info('" +
                                      table + "') WHERE name NOT IN ('db_modified_tms', 'db_created_tms')");
      rows += table + ": " + Sql("SELECT " + columns + " FROM " + table + " ORDER BY 1") + "\n";
    }
    return rows;
  }

  /// The one employee of the list, a whole one of the composite records.
  Employee StoreEmployee() {
    const auto composite = Composite::Make(Composite::kEmployee, 1);
    composite->Edit(1);
    EXPECT_OK(composite->Add(trans));
    Employee first;
    Walk<EmployeeEDIterator>([&](auto out) { EmployeeEditList().Load(out, trans); },
                             [&](const Employee& element) { return first = element, 0; });
    return first;
  }

  void ForgetEmployees() {
    for (const std::string& table : kEmployeeTables) Sql("DELETE FROM " + table);
    Sql("DELETE FROM abmc_contacts; DELETE FROM abmc_custom_field");
  }

  const std::vector<std::string> kEmployeeTables{"abmc_employee",
                                                 "es_employee",
                                                 "es_employee_payroll",
                                                 "es_employee_tax",
                                                 "es_employee_hr",
                                                 "es_direct_deposit",
                                                 "es_employee_payroll_item",
                                                 "es_employee_tax_other",
                                                 "es_employee_hr_loa_hist",
                                                 "es_employee_hr_comp_hist"};
};

// Clear leaves an employee's payroll-system record as it is, so the save of a cleared employee given its ids again
// keeps all of it: its four rows, the birth date, the four lists of children and the deposit slots.
TEST_F(ListedAsLoadedTest, AClearedEmployeeKeepsItsPayrollSystemRecord) {
  std::vector<std::string> outcomes;
  for (const bool listed : {false, true}) {
    ForgetEmployees();
    Employee employee = StoreEmployee();
    const long id = employee.GetEmployeeId();
    if (!listed) {
      ASSERT_OK(employee.Load(id, trans));
    }
    const std::string payroll_system = Rows({kEmployeeTables.begin() + 1, kEmployeeTables.end()});
    Employee before;
    ASSERT_OK(before.Load(id, trans));

    employee.Clear();
    employee.SetEmployeeId(id);
    employee.GetCurrentContact()->SetNameId(id);
    employee.SetName("Renamed");
    ASSERT_OK(employee.Update(trans));
    // The payroll system's rows are written again, with the secrets enciphered anew.
    EXPECT_EQ(Rows({kEmployeeTables.begin() + 1, kEmployeeTables.end()}), payroll_system);
    Employee stored;
    ASSERT_OK(stored.Load(id, trans));
    EXPECT_EQ(TEXT(stored.es_employee, BirthDate), TEXT(before.es_employee, BirthDate));
    EXPECT_EQ(TEXT(stored.es_employee, SocialSecurityNum), TEXT(before.es_employee, SocialSecurityNum));
    EXPECT_EQ(TEXT(stored, Name), "Renamed");
    outcomes.push_back(Rows(kEmployeeTables));
  }
  EXPECT_EQ(outcomes[1], outcomes[0]);
}

// An employee's Delete keeps the direct deposits; from the list, where the slots are not read, it does too.
TEST_F(ListedAsLoadedTest, AnEmployeeDeletedFromTheListKeepsItsDirectDeposits) {
  std::vector<std::string> outcomes;
  for (const bool listed : {false, true}) {
    ForgetEmployees();
    Employee employee = StoreEmployee();
    if (!listed) {
      ASSERT_OK(employee.Load(employee.GetEmployeeId(), trans));
    }
    const std::string current = "SELECT * FROM es_direct_deposit WHERE position = 0";
    const std::string slot = Sql(current);
    ASSERT_THAT(slot, testing::HasSubstr(std::string(kEncryptionMarker)));
    ASSERT_OK(employee.Delete(trans));
    EXPECT_EQ(Sql(current), slot) << (listed ? "from the list" : "loaded");
    EXPECT_EQ(Sql("SELECT count(*) FROM es_employee"), "0");
    outcomes.push_back(Rows({"es_direct_deposit"}));
  }
  EXPECT_EQ(outcomes[1], outcomes[0]);
}

// Two copies of a rule's price from the list: the second, saved unchanged, leaves the first one's price, and a price
// that another connection stored after the list stays too.
TEST_F(ListedAsLoadedTest, APriceFromTheListKeepsWhatOthersStored) {
  Price price;
  price.SetItemId(1);
  price.SetPriceRuleId(1);
  price.SetComputedPriceAmt("5");
  ASSERT_OK(price.Add(trans));
  std::vector<Price> copies;
  Walk<PriceRuleItemEDIterator>([&](auto out) { PriceRuleItemEditList().Load(out, 1, trans); },
                                [&](const Price& element) { return copies.push_back(element), 0; });
  ASSERT_EQ(copies.size(), 1U);
  Price first = copies[0];
  Price second = copies[0];
  ASSERT_EQ(first.SetComputedPriceAmt("7"), 0);
  ASSERT_OK(first.Update(1, 1, trans));
  ASSERT_OK(second.Update(1, 1, trans));
  EXPECT_EQ(Sql("SELECT computed_price_amt * 1 FROM abmc_price_rule_item"), "7");

  Sql("UPDATE abmc_price_rule_item SET computed_price_amt = 9");
  Price third = copies[0];
  third.SetTimestampTms(3);
  ASSERT_OK(third.Update(1, 1, trans));
  EXPECT_EQ(Sql("SELECT computed_price_amt * 1, timestamp_tms FROM abmc_price_rule_item"), "9|3");
}

// The iterator's element after GetNext has answered null is still the last one that the list read, so a copy of it
// saves as one from the list: an account keeps its memo, interest and routing number.
TEST_F(ListedAsLoadedTest, TheLastElementCopiedAtTheEndIsStillFromTheList) {
  StoreAccount();
  AccountEDIterator* loaded = nullptr;
  AccountEditList().Load(&loaded, trans);
  ASSERT_NE(loaded, nullptr);
  const std::unique_ptr<AccountEDIterator> iterator(loaded);
  const Account* last = nullptr;
  while (const Account* element = iterator->GetNext()) last = element;
  ASSERT_NE(last, nullptr);
  ASSERT_EQ(iterator->GetNext(), nullptr);
  Account copy = *last;
  ASSERT_EQ(copy.SetName("Savings"), 0);
  ASSERT_OK(copy.Update(trans));
  EXPECT_EQ(StoredAccount(), "Savings|1|memo|2.50000");
  EXPECT_EQ(RoutingNumber(), "021000021");
}

// A save that the caller rolls back is done again by the retry, over what another connection stored meanwhile.
TEST_F(ListedAsLoadedTest, ARetryAfterARollbackKeepsWhatAnotherStoredMeanwhile) {
  StoreAccount();
  Account listed = ListedAccount();
  ASSERT_EQ(listed.SetName("Savings"), 0);
  ASSERT_EQ(trans->BeginTransaction(), 0);
  ASSERT_OK(listed.Update(trans));
  ASSERT_EQ(trans->Rollback(), 0);
  Sql("UPDATE abmc_account_internal SET cc_memo = 'theirs'");
  ASSERT_OK(listed.Update(trans));
  EXPECT_EQ(StoredAccount(), "Savings|1|theirs|2.50000");
}

// SetAccountId and SetItemId mark no half, so a loaded record given another's id writes nothing; one from the list
// does the same.
TEST_F(ListedAsLoadedTest, AnElementGivenAnothersIdWritesWhatTheLoadedOneWrites) {
  const auto is_group = [](short) { return false; };
  std::vector<std::string> outcomes;
  for (const bool listed : {false, true}) {
    Sql("DELETE FROM abmc_account_user; DELETE FROM abmc_account_internal; DELETE FROM abmc_item_user; "
        "DELETE FROM abmc_item_internal");
    StoreAccount();
    Account two;
    two.SetAccountId(2);
    two.SetName("Two");
    ASSERT_OK(two.Add(trans));
    for (const long id : {1L, 2L}) {
      Item item;
      item.SetItemId(id);
      item.SetName(("item " + std::to_string(id)).c_str());
      ASSERT_OK(item.Add(is_group, trans));
    }
    Account account = ListedAccount();
    Item item = Listed<ItemEDIterator>([&](auto out) { ItemEditList().Load(out, trans); }, &Item::GetItemId, 1);
    if (!listed) {
      ASSERT_OK(account.Load(1, trans));
      ASSERT_OK(item.Load(1, is_group, trans));
    }
    account.SetAccountId(2);
    item.SetItemId(2);
    const long account_code = account.Update(trans).GetStatusCode();
    const long item_code = item.Update(is_group, trans).GetStatusCode();
    outcomes.push_back(std::to_string(account_code) + " " + std::to_string(item_code) + "\n" +
                       Rows({"abmc_account_user", "abmc_account_internal", "abmc_item_user", "abmc_item_internal"}));
  }
  EXPECT_EQ(outcomes[1], outcomes[0]);
  EXPECT_THAT(outcomes[0], testing::HasSubstr("Two"));
}

// After a save a customer from the list holds the whole record, its addresses too.
TEST_F(ListedAsLoadedTest, ASavedCustomerHoldsItsAddresses) {
  StoreCustomer();
  Customer listed = ListedCustomer();
  ASSERT_EQ(listed.SetName("Acme Ltd"), 0);
  ASSERT_OK(listed.Update(trans));
  EXPECT_EQ(std::as_const(listed).GetShipToList()->NumElements(), 1U);
  ASSERT_NE(listed.GetDefaultShipTo(), nullptr);
  EXPECT_EQ(TEXT(*listed.GetDefaultShipTo(), Name), "Dock");
}

// A shipping method whose base was given that of a sales rep from the list is no element of its own list: its save is
// refused and stores nothing, whatever the sizes of the two.
TEST_F(ListedAsLoadedTest, AnElementWhoseBaseIsAnotherListsIsRefused) {
  for (const long id : {1L, 2L}) {
    Shipping method;
    method.SetShippingId(id);
    method.SetName(("method " + std::to_string(id)).c_str());
    method.SetIsHidden(static_cast<short>(id == 2));
    ASSERT_OK(method.Add(trans));
  }
  Rep rep;
  rep.SetSalesRepId(2);
  rep.SetInitials("AB");
  ASSERT_OK(rep.Add(trans));
  Shipping method = Listed<ShippingMethodEDIterator>([&](auto out) { ShippingMethodEditList().Load(out, trans); },
                                                     &Shipping::GetShippingId, 1);
  const Rep listed_rep =
      Listed<SalesRepEDIterator>([&](auto out) { SalesRepEditList().Load(out, trans); }, &Rep::GetSalesRepId, 2);
  static_cast<DMDatabase&>(method) = listed_rep;
  const std::string stored = Rows({"abmc_shipping"});
  EXPECT_TRUE(method.Update(trans).Failed());
  EXPECT_EQ(Rows({"abmc_shipping"}), stored);
}

template <class... Elements>
constexpr bool kMoveWithoutThrowing = (std::is_nothrow_move_constructible_v<Elements> && ...);

static_assert(
    kMoveWithoutThrowing<
        KAVROAccountEditListElement, KAVROAttributesDefinitionEditListElement, KAVROCategoriesEditListElement,
        KAVROClassEditListElement, KAVROCurrencyEditListElement, KAVROCustomStyleEditListElement,
        KAVROCustomerEditListElement, KAVROCustomerMessageEditListElement, KAVROCustomerTypeEditListElement,
        KAVROEmployeeEditListElement, KAVROExchangeRateHistoryEditListElement, KAVROItemEditListElement,
        KAVROItemSiteEditListElement, KAVROJobTypeEditListElement, KAVROListReviewEditListElement,
        KAVROMemorizedReportsEditListElement, KAVROMemorizedTransactionsEditListElement, KAVROOtherEditListElement,
        KAVROPayScheduleEditListElement, KAVROPaymentMethodEditListElement, KAVROPaymentTemplateEditListElement,
        KAVROPayrollItemEditListElement, KAVROPriceLevelEditListElement, KAVROPriceRuleEditListElement,
        KAVROPriceRuleItemEditListElement, KAVROPriceRuleScopeEditListElement, KAVROPriceRuleScopeDetailEditListElement,
        KAVROSalesRepEditListElement, KAVROSalesTaxCodeEditListElement, KAVROShippingEditListElement,
        KAVROSiteEditListElement, KAVROTermsEditListElement, KAVROTodoEditListElement, KAVROUnitEditListElement,
        KAVROVendorEditListElement, KAVROVendorTypeEditListElement>);

}  // namespace
