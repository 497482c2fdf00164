// A listed contact against the loaded one where the contact holds more than its row's fields tell: an expired row that
// its own Load read.

#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "proof/listed_calls.h"

namespace {

class ListedContactMoreBreaksTest : public ListedCallsFixture {
 protected:
  struct Names {
    Customer one;
    Customer two;
    Employee three;
  };

  /// Customers 1 and 2 and employee 3 stored afresh and as their lists give them; then another connection changes every
  /// contact's city and last name, and unless `listed` all three are loaded.
  Names All(bool listed) {
    Wipe(tables_);
    AddCustomer(1, "Leeds");
    AddCustomer(2, "York");
    Employee employee;
    employee.SetEmployeeId(3);
    employee.SetName("Employee 3");
    employee.GetCurrentContact()->SetNameId(3);
    employee.GetCurrentContact()->SetFirstName("First3");
    EXPECT_OK(employee.Add(trans));
    Names names{ListedCustomerNumber(1), ListedCustomerNumber(2),
                Listed<EmployeeEDIterator>([&](auto out) { EmployeeEditList().Load(out, trans); },
                                           &Employee::GetEmployeeId, 3)};
    Sql("UPDATE abmc_contacts SET city = 'Theirs', last_name = 'Theirs'");
    if (!listed) {
      EXPECT_OK(names.one.Load(1, trans));
      EXPECT_OK(names.two.Load(2, trans));
      EXPECT_OK(names.three.Load(3, trans));
    }
    return names;
  }

  /// The tables, with the guids that an add makes masked.
  std::string Stored() {
    static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
    return std::regex_replace(Rows(tables_), kGuid, "<guid>");
  }

  /// The customers' tables and the employee's.
  const std::vector<std::string> tables_ = [this] {
    std::vector<std::string> tables = kCustomerTables;
    tables.insert(tables.end(), {"abmc_employee", "es_employee", "es_employee_payroll", "es_employee_tax",
                                 "es_employee_hr", "es_direct_deposit"});
    return tables;
  }();
};

// A listed name's contact that its own Load gave an expired row of that name: the loaded contact's Update drops the
// expired date that came from Load and writes the rest over the current row, and so does the name's save. The listed
// contact must store the same, and not carry the expired date over to the current row.
TEST_F(ListedContactMoreBreaksTest, AnExpiredRowLoadedIntoAListedContactIsWrittenAsOnTheLoadedOne) {
  using Calls = std::function<std::string(Customer&)>;
  const auto code = [](const Util::Status& status) { return std::to_string(status.GetStatusCode()) + " "; };
  const std::vector<std::pair<const char*, Calls>> writes = {
      {"the contact's own Update", [&](Customer& one) { return code(one.GetCurrentContact()->Update(trans)); }},
      {"the customer's Update", [&](Customer& one) { return code(one.Update(trans)); }},
      {"the contact's own AddOrUpdate",
       [&](Customer& one) { return code(one.GetCurrentContact()->AddOrUpdate(trans)); }},
      {"the contact's own UpdateTxnContact, then the customer's Update",
       [&](Customer& one) {
         const std::string txn = code(one.GetCurrentContact()->UpdateTxnContact(trans));
         return txn + code(one.Update(trans));
       }},
  };
  for (const auto& [what, write] : writes) {
    std::string expected;
    std::string expected_code;
    for (const bool listed : {false, true}) {
      Names names = All(listed);
      // Customer 1's contact is retired, and a new current one added.
      Contact old;
      ASSERT_OK(old.LoadCurrent(1, trans));
      const std::string history = TEXT(old, ContactsAbmId);
      ASSERT_OK(old.Expire(trans));
      Contact fresh;
      fresh.SetNameId(1);
      fresh.SetFirstName("Fresh");
      ASSERT_OK(fresh.Add(trans));
      ASSERT_EQ(Sql("SELECT count(*) FROM abmc_contacts WHERE name_id = 1 AND expired_date IS NOT NULL"), "1");

      Contact& contact = *names.one.GetCurrentContact();
      ASSERT_OK(contact.Load(history.c_str(), trans));
      EXPECT_NE(TEXT(contact, ExpiredDate), "");
      EXPECT_EQ(contact.SetEmail("own@x"), 0);
      const std::string answered = write(names.one);
      const std::string stored = Stored() + "current rows of customer 1: " +
                                 Sql("SELECT count(*) FROM abmc_contacts WHERE name_id = 1 AND expired_date IS NULL");
      if (!listed) {
        expected = stored;
        expected_code = answered;
      } else {
        EXPECT_EQ(answered, expected_code) << what;
        EXPECT_EQ(stored, expected) << what;
      }
    }
  }
}

}  // namespace
