// Which row a contact of an element from a list stands for, against the same calls on the loaded names' contacts:
// after it was given another listed contact whole, after its own write retired its row, after its own Add, and after
// its own Load read an expired row. What the writes answer, the rows that they leave, and what the contact reads after
// a success.

#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "proof/listed_calls.h"

namespace {

using Write = Util::Status (KAVROContactEditElement::*)(DBMgr::DMTransaction*);

class ListedContactIdentityTest : public ListedCallsFixture {
 protected:
  struct Names {
    Customer one;
    Customer two;
    Employee three;
  };

  /// Customers 1 and 2 and employee 3 stored afresh, and as their lists give them; then another connection changes
  /// every contact's city and last name, and customer 1 and employee 3 are loaded unless `one_listed`, customer 2
  /// unless `two_listed`.
  Names Both(bool one_listed, bool two_listed) {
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
    if (!one_listed) {
      EXPECT_OK(names.one.Load(1, trans));
      EXPECT_OK(names.three.Load(3, trans));
    }
    if (!two_listed) {
      EXPECT_OK(names.two.Load(2, trans));
    }
    return names;
  }

  /// The code, what the contact reads after a success of a call that writes it, and the tables with the guids that an
  /// add makes masked.
  std::string Outcome(const Contact& contact, const Util::Status& status, bool written = true) {
    static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
    std::string outcome = std::to_string(status.GetStatusCode());
    if (status.GetStatusCode() == 0 && written) {
      outcome += std::string(" [abm ") + (TEXT(contact, ContactsAbmId).empty() ? "none" : "some") + ", name " +
                 std::to_string(contact.GetNameId()) + ", alternate " + std::to_string(contact.GetAlternateId()) + "/" +
                 std::to_string(contact.GetAdditionalContactsType()) + ", " + TEXT(contact, FirstName) + " " +
                 TEXT(contact, LastName) + ", " + TEXT(contact, Email) + ", " + TEXT(contact, City) + ", " +
                 TEXT(contact, AddressLine1) + (contact.IsDirty() ? ", dirty]" : ", clean]");
    }
    return outcome + "\n" + std::regex_replace(Rows(tables_), kGuid, "<guid>");
  }

  static void Set(Contact& contact) {
    EXPECT_EQ(contact.SetEmail("own@x"), 0);
    EXPECT_EQ(contact.SetAddressLine1("Elsewhere"), 0);
  }

  static Contact& Current(Customer& name) { return *name.GetCurrentContact(); }
  static Contact& FirstAdditional(Customer& name) { return *name.GetAddlContact(0); }

  /// The customers' tables and the employee's.
  const std::vector<std::string> tables_ = [this] {
    std::vector<std::string> tables = kCustomerTables;
    tables.insert(tables.end(), {"abmc_employee", "es_employee", "es_employee_payroll", "es_employee_tax",
                                 "es_employee_hr", "es_direct_deposit"});
    return tables;
  }();
};

// A contact given another contact whole is that one: the loaded contact holds the other's ids, so that its writes, and
// its name's save, go to the row that the other stands for. A listed contact given a listed one must do the same, over
// what another process stored since the list, and so must a listed contact given a loaded one, and a loaded contact
// given a listed one.
TEST_F(ListedContactIdentityTest, AContactGivenAnotherListedOneWholeWritesAsTheLoadedOne) {
  using Reach = std::function<Contact&(Names&)>;
  using Save = std::function<Util::Status(Names&, DBMgr::DMTransaction*)>;
  struct Given {
    const char* what;
    Reach into;
    Reach from;
    bool of_one_name;  ///< both contacts are customer 1's
    Save update;       ///< of the name that holds `into`
    Save remove;
  };
  const Save update_one = [](Names& n, DBMgr::DMTransaction* t) { return n.one.Update(t); };
  const Save delete_one = [](Names& n, DBMgr::DMTransaction* t) { return n.one.Delete(t); };
  const std::vector<Given> givens = {
      {"customer 1's current contact given customer 2's", [](Names& n) -> Contact& { return Current(n.one); },
       [](Names& n) -> Contact& { return Current(n.two); }, false, update_one, delete_one},
      {"customer 1's first additional contact given its current one",
       [](Names& n) -> Contact& { return FirstAdditional(n.one); }, [](Names& n) -> Contact& { return Current(n.one); },
       true, update_one, delete_one},
      {"customer 1's current contact given its first additional one",
       [](Names& n) -> Contact& { return Current(n.one); }, [](Names& n) -> Contact& { return FirstAdditional(n.one); },
       true, update_one, delete_one},
      {"customer 1's first additional contact given customer 2's",
       [](Names& n) -> Contact& { return FirstAdditional(n.one); },
       [](Names& n) -> Contact& { return FirstAdditional(n.two); }, false, update_one, delete_one},
      {"employee 3's contact given customer 2's", [](Names& n) -> Contact& { return *n.three.GetCurrentContact(); },
       [](Names& n) -> Contact& { return Current(n.two); }, false,
       [](Names& n, DBMgr::DMTransaction* t) { return n.three.Update(t); },
       [](Names& n, DBMgr::DMTransaction* t) { return n.three.Delete(t); }},
  };
  // Whether customer 1 and employee 3, and customer 2, are from their lists; the first, with all loaded, is what the
  // others must store.
  const std::vector<std::pair<bool, bool>> listings = {{false, false}, {true, true}, {true, false}, {false, true}};
  struct Call {
    const char* what;
    std::function<Util::Status(const Given&, Names&, Contact&)> calls;
    bool writes_it = true;  ///< writes the contact itself, whatever it stands for
  };
  const auto own = [this](Write write) {
    return [this, write](const Given&, Names&, Contact& contact) { return (contact.*write)(trans); };
  };
  const std::vector<Call> writes = {
      {"Update", own(&Contact::Update)},
      {"UpdateContacts", own(&Contact::UpdateContacts)},
      {"AddOrUpdate", own(&Contact::AddOrUpdate)},
      {"AddOrUpdateContacts", own(&Contact::AddOrUpdateContacts)},
      {"UpdateTxnContact", own(&Contact::UpdateTxnContact)},
      {"Expire", own(&Contact::Expire)},
      {"DeleteContacts", own(&Contact::DeleteContacts)},
      {"Add", own(&Contact::Add)},
      {"AddNewContact", own(&Contact::AddNewContact)},
      {"the name's Update", [this](const Given& given, Names& n, Contact&) { return given.update(n, trans); }},
      // What the contact reads is not compared: a Delete leaves the additional contacts as they are.
      {"the name's Delete", [this](const Given& given, Names& n, Contact&) { return given.remove(n, trans); }, false},
  };
  for (const Given& given : givens) {
    for (const auto& [call, calls, writes_it] : writes) {
      std::string loaded;
      for (const auto& [one_listed, two_listed] : listings) {
        if (given.of_one_name && one_listed != two_listed) continue;
        Names names = Both(one_listed, two_listed);
        Contact& contact = given.into(names);
        contact = given.from(names);
        Set(contact);
        const Util::Status status = calls(given, names, contact);
        const std::string outcome = Outcome(contact, status, writes_it);
        if (!one_listed && !two_listed) {
          loaded = outcome;
        } else {
          EXPECT_EQ(outcome, loaded) << call << " on " << given.what
                                     << (one_listed ? ", holder listed" : ", holder loaded")
                                     << (two_listed ? ", customer 2 listed" : ", customer 2 loaded");
        }
      }
    }
  }
}

// A loaded name's contact that was given a listed one stands for it until the name is loaded again: then it is the
// name's own, as a loaded contact given the other's ids is, and it is written even once the other name is gone.
TEST_F(ListedContactIdentityTest, AContactGivenAListedOneIsItsNamesOwnOnceTheNameIsLoadedAgain) {
  using Then = std::function<Util::Status(Customer & one)>;
  const std::vector<std::pair<const char*, Then>> thens = {
      {"customer 1's Update", [this](Customer& one) { return one.Update(trans); }},
      {"the contact's Update", [this](Customer& one) { return Current(one).Update(trans); }},
  };
  for (const auto& [then, calls] : thens) {
    std::vector<std::string> outcomes;
    for (const bool given : {false, true}) {
      Names names = Both(false, true);
      if (given) {
        Current(names.one) = Current(names.two);
        EXPECT_OK(names.one.Load(1, trans));
      }
      Sql("DELETE FROM abmc_customer_user WHERE customer_id = 2");
      EXPECT_EQ(Current(names.one).SetCity("After"), 0);
      outcomes.push_back(Outcome(Current(names.one), calls(names.one)));
    }
    EXPECT_EQ(outcomes[1], outcomes[0]) << then;
  }
}

// A write that retires the contact's row leaves the loaded contact at that row, which the customer as stored no longer
// gives: its next write works on it. So must the listed contact's.
TEST_F(ListedContactIdentityTest, AfterItsRowIsRetiredTheNextWriteWorksOnThatRowAsOnTheLoadedContact) {
  const std::vector<std::pair<const char*, std::pair<Write, Write>>> sequences = {
      {"DeleteContacts twice", {&Contact::DeleteContacts, &Contact::DeleteContacts}},
      {"Expire, then UpdateContacts", {&Contact::Expire, &Contact::UpdateContacts}},
      {"Expire, then UpdateTxnContact", {&Contact::Expire, &Contact::UpdateTxnContact}},
  };
  for (const auto& reach : {&Current, &FirstAdditional}) {
    for (const auto& [what, writes] : sequences) {
      std::vector<std::string> outcomes;
      for (const bool listed : {false, true}) {
        Names names = Both(listed, listed);
        Contact& contact = reach(names.two);
        Set(contact);
        const long first = (contact.*writes.first)(trans).GetStatusCode();
        EXPECT_EQ(contact.SetCity("After"), 0);
        outcomes.push_back(std::to_string(first) + " " + Outcome(contact, (contact.*writes.second)(trans)));
      }
      EXPECT_EQ(outcomes[1], outcomes[0])
          << what << (reach == &Current ? " on the current" : " on the additional") << " contact of customer 2";
    }
  }
}

// An Add stores the loaded contact under a new abm id, and leaves the contact at that row: the customer then has two
// current contacts, so its save answers -6024, and the contact's own writes go to the row added. The listed contact's
// Add must store the same row, and leave it the same.
TEST_F(ListedContactIdentityTest, AfterAnAddTheContactAndItsCustomerWriteAsTheLoadedOnes) {
  using Then = std::function<Util::Status(Customer & two, Contact & contact)>;
  const std::vector<std::pair<const char*, Then>> thens = {
      {"customer 2's Update", [this](Customer& two, Contact&) { return two.Update(trans); }},
      {"UpdateContacts", [this](Customer&, Contact& contact) { return contact.UpdateContacts(trans); }},
      {"Update", [this](Customer&, Contact& contact) { return contact.Update(trans); }},
  };
  for (const Write add : {&Contact::Add, &Contact::AddNewContact}) {
    for (const auto& reach : {&Current, &FirstAdditional}) {
      for (const auto& [then, calls] : thens) {
        std::vector<std::string> outcomes;
        for (const bool listed : {false, true}) {
          Names names = Both(listed, listed);
          Contact& contact = reach(names.two);
          Set(contact);
          const std::string added = Outcome(contact, (contact.*add)(trans));
          EXPECT_EQ(contact.SetCity("After"), 0);
          outcomes.push_back(added + Outcome(contact, calls(names.two, contact)));
        }
        EXPECT_EQ(outcomes[1], outcomes[0])
            << (add == &Contact::Add ? "Add" : "AddNewContact") << ", then " << then
            << (reach == &Current ? ", on the current" : ", on the additional") << " contact of customer 2";
      }
    }
  }
}

// A listed name's contact that its own Load gave an expired row of that name: the loaded contact's Update drops the
// expired date that came from Load and writes the rest over the current row, and so does the name's save. The listed
// contact must store the same, and not carry the expired date over to the current row.
TEST_F(ListedContactIdentityTest, AnExpiredRowLoadedIntoAListedContactIsWrittenAsOnTheLoadedOne) {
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
      Names names = Both(listed, listed);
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
      const std::string stored = std::regex_replace(Rows(tables_), std::regex("\\{[0-9A-F-]{36}\\}"), "<guid>") +
                                 "current rows of customer 1: " +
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
