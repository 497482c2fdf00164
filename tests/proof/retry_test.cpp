// A write that fails leaves the caller's element as the caller left it: a retry under another id stores it whole.

#include <kavro/kavro.h>

#include <functional>

#include "support/fixture.h"

namespace {

using Util::Status;

/// A record whose secrets are enciphered for its id.
struct Case {
  const char* name;
  /// Takes id 1 in the table that the Add writes last.
  const char* blocker;
  /// Makes the record with id 1 and the secret "secret", and answers its Add.
  std::function<std::function<Status()>(DBMgr::DMTransaction*)> make;
  /// Gives the record made last the id 2.
  std::function<void()> renumber;
  /// The secrets of the stored record 2.
  std::function<std::string(DBMgr::DMTransaction*)> stored;
};

// The parameter says whether the first Add runs in a level the test opened or with none open. The
// elements are members because the closures from Cases() reach them through `this` after Cases()
// has returned.
class RetryTest : public CompanyFileTest, public testing::WithParamInterface<bool> {
 protected:
  KAVROVendorEditListElement vendor;
  KAVROAccountEditListElement account;
  KAVROEmployeeEditListElement employee;

  // In each case `make` fills a member element and returns a closure that adds that same element,
  // so calling the closure twice is a real retry and not a fresh record.
  std::vector<Case> Cases() {
    return {
        {"vendor", "INSERT INTO abmc_vendor_user (vendor_id) VALUES (1)",
         [&](auto trans) {
           vendor.SetNewVendorId(1);
           vendor.SetTaxIdentifier("secret");
           // The bank account carries a vendor id of its own, so `renumber` has to change it
           // together with the vendor's.
           vendor.GetCurrentBankAccount()->SetVendorId(1);
           vendor.GetCurrentBankAccount()->SetBankRefName("Bank");
           vendor.GetCurrentBankAccount()->SetBankAccountType(1);
           vendor.GetCurrentBankAccount()->SetBankRoutingNum("021000021");
           vendor.GetCurrentBankAccount()->SetBankAccountNum("secret");
           // `trans` is a parameter of the enclosing lambda and is gone once that returns, so the
           // closure keeps its own copy of the pointer.
           return [&, trans] { return vendor.Add(trans); };
         },
         [&] {
           vendor.SetNewVendorId(2);
           vendor.GetCurrentBankAccount()->SetVendorId(2);
         },
         [](auto trans) {
           KAVROVendorEditListElement stored;
           EXPECT_OK(stored.Load(2, trans));
           return TEXT(stored, TaxIdentifier) + "|" + TEXT(*stored.GetCurrentBankAccount(), BankAccountNum);
         }},
        {"account", "INSERT INTO abmc_account_internal (account_id) VALUES (1)",
         [&](auto trans) {
           account.SetAccountId(1);
           account.SetRoutingNumber("secret");
           account.SetBankNumber("secret");
           return [&, trans] { return account.Add(trans); };
         },
         [&] { account.SetAccountId(2); },
         [](auto trans) {
           KAVROAccountEditListElement stored;
           EXPECT_OK(stored.Load(2, trans));
           return TEXT(stored, RoutingNumber) + "|" + TEXT(stored, BankNumber);
         }},
        {"employee", "INSERT INTO es_employee (employee_id) VALUES (1)",
         [&](auto trans) {
           employee.SetEmployeeId(1);
           employee.GetCurrentContact()->SetNameId(1);
           employee.es_employee.SetSocialSecurityNum("secret");
           employee.es_employee.payroll.SetNumDirectDepositAccounts(1);
           employee.es_employee.payroll.direct_deposits[0].SetBankAccountNum("secret");
           return [&, trans] { return employee.Add(trans); };
         },
         [&] {
           employee.SetEmployeeId(2);
           employee.GetCurrentContact()->SetNameId(2);
         },
         [](auto trans) {
           KAVROEmployeeEditListElement stored;
           EXPECT_OK(stored.Load(2, trans));
           return TEXT(stored.es_employee, SocialSecurityNum) + "|" +
                  TEXT(stored.es_employee.payroll.direct_deposits[0], BankAccountNum);
         }},
    };
  }
};

TEST_P(RetryTest, AnAddUnderATakenIdCanBeRetriedUnderAFreeOne) {
  const bool in_a_level = GetParam();
  for (const Case& record : Cases()) {
    SCOPED_TRACE(record.name);
    Sql(record.blocker);
    const std::function<Status()> add = record.make(trans);
    // Without a level the conditional yields 0, so the assertion holds and nothing is opened.
    ASSERT_EQ(in_a_level ? trans->BeginTransaction() : 0, 0);
    EXPECT_TRUE(add().Failed());
    ASSERT_EQ(in_a_level ? trans->Rollback() : 0, 0);
    record.renumber();
    // By now the level, if there was one, has been rolled back, so the retry runs with no level
    // open for both parameters.
    ASSERT_OK(add());
    // `stored` loads record 2 into a new element. Had the failed Add left a secret enciphered for
    // id 1 in the element, the text read back under id 2 would not be "secret".
    EXPECT_EQ(record.stored(trans), "secret|secret");
  }
}

// The generator turns the parameter into the test's suffix: false gives AtLevelZero, true gives
// InALevel.
INSTANTIATE_TEST_SUITE_P(, RetryTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "InALevel" : "AtLevelZero"; });

}  // namespace
