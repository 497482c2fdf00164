// What an element from a list stores once it has been added, given one of its parts whole, or saved over a record of
// which one half is gone.

#include <functional>
#include <string>
#include <vector>

#include "proof/listed.h"

namespace {

class ListedMoreBreaksTest : public ListedFixture {
 protected:
  /// Employee 1 in Leeds, with a social security number and one direct deposit to "Main".
  void StoreEmployee() {
    Employee employee;
    employee.SetEmployeeId(1);
    employee.GetCurrentContact()->SetNameId(1);
    employee.GetCurrentContact()->SetCity("Leeds");
    employee.SetName("Ines");
    employee.es_employee.SetSocialSecurityNum("900-12-3456");
    employee.es_employee.payroll.SetNumDirectDepositAccounts(1);
    employee.es_employee.payroll.direct_deposits[0].SetBankRefName("Main");
    employee.es_employee.payroll.direct_deposits[0].SetBankAccountNum("4400123987");
    ASSERT_OK(employee.Add(trans));
  }
  Employee ListedEmployee() {
    return Listed<EmployeeEDIterator>([&](auto out) { EmployeeEditList().Load(out, trans); }, &Employee::GetEmployeeId,
                                      1);
  }
};

// A copy of a listed account taken as the model of a new one: added under id 5, then renamed and saved. Account 5
// must keep what was added; it must not take the fields of account 1 that the list did not read.
TEST_F(ListedMoreBreaksTest, AnAddedAccountDoesNotTakeTheFieldsOfTheOneItWasListedAs) {
  StoreAccount();
  const std::string five =
      "SELECT name, cc_memo, interest_amt, routing_number FROM abmc_account_user JOIN abmc_account_internal "
      "USING (account_id) WHERE account_id = 5";
  Account copy = ListedAccount();
  copy.SetAccountId(5);
  ASSERT_EQ(copy.SetName("Five"), 0);
  ASSERT_OK(copy.Add(trans));
  ASSERT_EQ(Sql(five), "Five|NULL|NULL|NULL");

  ASSERT_OK(copy.Update(trans));
  EXPECT_EQ(Sql(five), "Five|NULL|NULL|NULL") << "saved again unchanged";
  ASSERT_EQ(copy.SetName("Five B"), 0);
  ASSERT_OK(copy.Update(trans));
  EXPECT_EQ(Sql(five), "Five B|NULL|NULL|NULL") << "renamed";
  Account stored;
  ASSERT_OK(stored.Load(5, trans));
  EXPECT_EQ(TEXT(stored, RoutingNumber), "");
  EXPECT_EQ(Sql("SELECT cc_memo FROM abmc_account_internal WHERE account_id = 1"), "memo");
}

// The same for a customer: customer 5 must not become a job of customer 1's, nor take its default address.
TEST_F(ListedMoreBreaksTest, AnAddedCustomerDoesNotTakeTheRootOrAddressOfTheOneItWasListedAs) {
  StoreCustomer();
  const std::string five = "SELECT name, root_id, ship_to_abm_id FROM abmc_customer_user WHERE customer_id = 5";
  Customer copy = ListedCustomer();
  copy.SetNewCustomerId(5);
  copy.GetCurrentContact()->SetNameId(5);
  ASSERT_EQ(copy.SetName("Five"), 0);
  ASSERT_OK(copy.Add(trans));
  ASSERT_EQ(Sql(five), "Five|0|NULL");

  ASSERT_EQ(copy.SetName("Five B"), 0);
  ASSERT_OK(copy.Update(trans));
  EXPECT_EQ(Sql(five), "Five B|0|NULL");
  EXPECT_EQ(Sql("SELECT city FROM abmc_contacts WHERE name_id = 5 AND expired_date IS NULL"), "NULL");
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_ship_to WHERE name_id = 5"), "0");
}

// A part of a listed element given whole, from a loaded record or from a copy of itself, then emptied by its setter:
// the setter stores, so the save stores the empty value, as it does for a loaded element.
TEST_F(ListedMoreBreaksTest, APartGivenWholeStillNotesItsSetters) {
  struct Case {
    const char* what;
    bool employee;
    std::function<void(Customer& listed, const Customer& loaded)> customer_part;
    std::function<void(Employee& listed, const Employee& loaded)> employee_part;
  };
  const std::vector<Case> cases = {
      {"the customer's contact from a loaded customer",
       false,
       [](Customer& listed, const Customer& loaded) { *listed.GetCurrentContact() = *loaded.GetCurrentContact(); },
       {}},
      {"the customer's contact from a copy of itself",
       false,
       [](Customer& listed, const Customer&) {
         const KAVROContactEditElement contact = *listed.GetCurrentContact();
         *listed.GetCurrentContact() = contact;
       },
       {}},
      {"the customer's contact left as listed", false, [](Customer&, const Customer&) {}, {}},
      {"the employee's contact from a loaded employee",
       true,
       {},
       [](Employee& listed, const Employee& loaded) { *listed.GetCurrentContact() = *loaded.GetCurrentContact(); }},
      {"the employee's direct deposit from a loaded employee",
       true,
       {},
       [](Employee& listed, const Employee& loaded) {
         listed.es_employee.payroll.direct_deposits[0] = loaded.es_employee.payroll.direct_deposits[0];
       }},
      {"the employee's es_employee from a loaded employee",
       true,
       {},
       [](Employee& listed, const Employee& loaded) { listed.es_employee = loaded.es_employee; }},
      {"the employee's parts left as listed", true, {}, [](Employee&, const Employee&) {}},
  };
  for (const Case& c : cases) {
    for (const char* table : {"abmc_customer_user", "abmc_customer_internal", "abmc_contacts", "abmc_ship_to",
                              "abmc_employee", "es_direct_deposit", "es_employee", "es_employee_hr",
                              "es_employee_payroll", "es_employee_payroll_item", "es_employee_tax"}) {
      Sql(std::string("DELETE FROM ") + table);
    }
    if (!c.employee) {
      StoreCustomer();
      Customer loaded;
      ASSERT_OK(loaded.Load(1, trans));
      Customer listed = ListedCustomer();
      c.customer_part(listed, loaded);
      ASSERT_EQ(listed.GetCurrentContact()->SetCity(""), 0);
      ASSERT_OK(listed.Update(trans));
      EXPECT_THAT(Sql("SELECT city FROM abmc_contacts WHERE expired_date IS NULL"), testing::AnyOf("", "NULL"))
          << c.what;
      continue;
    }
    StoreEmployee();
    Employee loaded;
    ASSERT_OK(loaded.Load(1, trans));
    Employee listed = ListedEmployee();
    c.employee_part(listed, loaded);
    ASSERT_EQ(listed.GetCurrentContact()->SetCity(""), 0);
    ASSERT_EQ(listed.es_employee.payroll.direct_deposits[0].SetBankRefName(""), 0);
    ASSERT_OK(listed.Update(trans));
    EXPECT_THAT(Sql("SELECT city FROM abmc_contacts WHERE expired_date IS NULL"), testing::AnyOf("", "NULL")) << c.what;
    EXPECT_THAT(Sql("SELECT bank_ref_name FROM es_direct_deposit WHERE expired_date IS NULL"),
                testing::AnyOf("", "NULL"))
        << c.what;
    Employee stored;
    ASSERT_OK(stored.Load(1, trans));
    EXPECT_EQ(TEXT(stored.es_employee.payroll.direct_deposits[0], BankAccountNum), "4400123987") << c.what;
  }
}

// An account of which one half is gone, renamed and saved. Whatever the save answers, it must not empty a column
// that the caller did not change, and it must tell the truth: 0 when the new name is stored, 6042 when nothing is
// written. A loaded account does both; for one from the list the plain Update runs, as its Load finds no record, and
// writes the list's columns over the half that is there.
TEST_F(ListedMoreBreaksTest, AHalfGoneRecordLosesNothingAndIsReportedTruly) {
  for (const char* gone : {"abmc_account_internal", "abmc_account_user"}) {
    for (const bool listed : {false, true}) {
      Sql("DELETE FROM abmc_account_user; DELETE FROM abmc_account_internal");
      StoreAccount();
      Account account;
      if (listed) {
        account = ListedAccount();
      } else {
        ASSERT_OK(account.Load(1, trans));
      }
      Sql(std::string("DELETE FROM ") + gone);
      const std::string user = Sql("SELECT * FROM abmc_account_user");
      const std::string internal = Sql("SELECT * FROM abmc_account_internal");
      ASSERT_EQ(account.SetName("Savings"), 0);
      const long code = account.Update(trans).GetStatusCode();
      const std::string where = std::string(gone) + " gone, " + (listed ? "from the list" : "loaded");

      if (!user.empty()) {
        EXPECT_EQ(Sql("SELECT routing_number IS NOT NULL, is_hidden_bool FROM abmc_account_user"), "1|1") << where;
      }
      if (!internal.empty()) {
        EXPECT_EQ(Sql("SELECT cc_memo, interest_amt FROM abmc_account_internal"), "memo|2.50000") << where;
      }
      EXPECT_THAT(code, testing::AnyOf(0, 6042)) << where;
      if (code == 0) {
        EXPECT_EQ(Sql("SELECT name FROM abmc_account_user"), "Savings") << where << ": 0, but not stored";
      }
      if (code == 6042) {
        EXPECT_EQ(Sql("SELECT * FROM abmc_account_user"), user) << where << ": 6042, but written";
        EXPECT_EQ(Sql("SELECT * FROM abmc_account_internal"), internal) << where << ": 6042, but written";
      }
    }
  }
}

}  // namespace
