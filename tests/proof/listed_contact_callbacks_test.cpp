// A listed contact against the loaded one where a caller's function calls back in, and where the list is walked again
// or after the file was reopened.

#include <kavro/items/item.h>
#include <kavro/platform/esql.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "proof/listed_calls.h"
#include "proof/vendors.h"

namespace {

using Write = Util::Status (KAVROContactEditElement::*)(DBMgr::DMTransaction*);

// The tests are tables crossed with each other: a Holder says which contact to reach and how its
// name is saved, a Call says which write to make, and Run joins the two. Every combination runs
// first on loaded records and then on listed ones from the same starting rows, and Outcome turns
// each run into one string. The loaded string is the expected value, so no expected codes or rows
// are written out here.
class ListedContactCallbacksTest : public ListedCallsFixture {
 public:
  struct Names {
    Customer one;
    Customer two;
    Employee three;
    KAVROVendorEditListElement four;
    KAVROOtherEditListElement five;
  };

  void Store() {
    Wipe(tables_);
    // Deleting rows does not reset SQLite's autoincrement counter. Without this, ids given out in
    // that table would go on from the previous run, and Stored, which prints the table, would
    // differ between the loaded and the listed run.
    Sql("DELETE FROM sqlite_sequence WHERE name = 'abmc_vendor_bank_account'");
    AddCustomer(1, "Leeds");
    AddCustomer(2, "York");
    Employee employee;
    employee.SetEmployeeId(3);
    employee.SetName("Employee 3");
    employee.GetCurrentContact()->SetNameId(3);
    employee.GetCurrentContact()->SetFirstName("First3");
    EXPECT_OK(employee.Add(trans));
    KAVROVendorEditListElement vendor = NewVendor(4);
    vendor.GetCurrentContact()->SetFirstName("First4");
    // An additional contact is keyed by its owner's id as alternate id together with a type, here
    // 4 and 1, where the current contacts of the employee and the other name are given a name id.
    vendor.GetAddlContact(0)->SetAlternateId(4);
    vendor.GetAddlContact(0)->SetAdditionalContactsType(1);
    vendor.GetAddlContact(0)->SetFirstName("Extra4");
    EXPECT_OK(vendor.Add(trans));
    KAVROOtherEditListElement other;
    other.SetNewOtherId(5);
    other.SetName("Other 5");
    other.GetCurrentContact()->SetNameId(5);
    other.GetCurrentContact()->SetFirstName("First5");
    EXPECT_OK(other.Add(trans));
  }

  Employee ListedEmployee() {
    return Listed<EmployeeEDIterator>([&](auto out) { EmployeeEditList().Load(out, trans); }, &Employee::GetEmployeeId,
                                      3);
  }

  /// Customers 1 and 2 and employee 3 stored afresh and as their lists give them; then another connection changes every
  /// contact's city and last name, and unless `listed` all three are loaded.
  Names All(bool listed) {
    // The order matters: store, read the lists, change the rows, then load. The listed elements
    // are thus read before the change and the loaded ones after it, which is the difference that
    // the tests need.
    Store();
    Names names{ListedCustomerNumber(1), ListedCustomerNumber(2), ListedEmployee(),
                Listed<VendorEDIterator>([&](auto out) { VendorEditList().Load(out, trans); },
                                         &KAVROVendorEditListElement::GetVendorId, 4),
                Listed<OtherEDIterator>([&](auto out) { OtherEditList().Load(out, trans); },
                                        &KAVROOtherEditListElement::GetOtherId, 5)};
    Sql("UPDATE abmc_contacts SET city = 'Theirs', last_name = 'Theirs'");
    // The loads go into the same objects that came from the lists, so both kinds of run have made
    // the same calls up to this point.
    if (!listed) {
      EXPECT_OK(names.one.Load(1, trans));
      EXPECT_OK(names.two.Load(2, trans));
      EXPECT_OK(names.three.Load(3, trans));
      EXPECT_OK(names.four.Load(4, trans));
      EXPECT_OK(names.five.Load(5, trans));
    }
    return names;
  }

  /// The code, what the contact reads after a success, and the tables with the guids that an add makes masked.
  std::string Outcome(const Contact& contact, const Util::Status& status) {
    static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
    std::string outcome = std::to_string(status.GetStatusCode());
    // After any other code, only the code and the tables are compared, not what the contact holds.
    if (status.GetStatusCode() == 0) outcome += " " + Reads(contact);
    return outcome + "\n" + Stored();
  }
  using CompanyFileTest::Sql;
  using CompanyFileTest::trans;

 protected:
  /// The tables, each one's rows sorted once the made-up ids are masked, since those order them.
  std::string Stored() {
    static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
    std::string stored;
    for (const std::string& table : tables_) {
      // Cuts off the heading that Rows puts before a single table's rows: the table's name and two
      // more characters. For abmc_contacts, 13 characters long, the first 15 go. If Rows changes
      // its heading, this must follow; substr throws if the text is shorter than the cut.
      std::string rows = std::regex_replace(Rows({table}), kGuid, "<guid>").substr(table.size() + 2);
      std::vector<std::string> lines;
      // Splits at newlines, with or without one at the end. For "a\nb" the first end is 1 and at
      // becomes 2, then end is set to 3 and at becomes 4, which stops the loop. For "a\n" at
      // becomes 2, the size, so no empty last line is added. A table without rows gives no lines.
      for (size_t at = 0, end; at < rows.size(); at = end + 1) {
        end = rows.find('\n', at);
        if (end == std::string::npos) end = rows.size();
        lines.push_back(rows.substr(at, end - at));
      }
      std::sort(lines.begin(), lines.end());
      stored += table + ":\n";
      for (const std::string& line : lines) stored += line + "\n";
    }
    return stored;
  }

  /// What the contact reads, except the abm id that a failed Add hides.
  static std::string Held(const Contact& contact, const Util::Status& status, Write write) {
    // A write that succeeded may change the contact, so there is nothing to hold it to.
    if (status.Succeeded()) return "<written>";
    const std::string reads = Reads(contact);
    // For the two adds the text is cut at its first comma, so "[abm some, name 1, ..." becomes ",
    // name 1, ...". The abm part must therefore stay first in what Reads returns.
    const bool adds = write == &Contact::Add || write == &Contact::AddNewContact;
    return adds ? reads.substr(reads.find(',')) : reads;
  }

  // The abm id is given as none or some, since an id made by an add differs from run to run and
  // would make equal outcomes look different. The dirty flag is part of the text, so a write that
  // leaves it different on the listed contact fails the comparison.
  static std::string Reads(const Contact& contact) {
    return std::string("[abm ") + (TEXT(contact, ContactsAbmId).empty() ? "none" : "some") + ", name " +
           std::to_string(contact.GetNameId()) + ", alternate " + std::to_string(contact.GetAlternateId()) + "/" +
           std::to_string(contact.GetAdditionalContactsType()) + ", " + TEXT(contact, FirstName) + " " +
           TEXT(contact, LastName) + ", " + TEXT(contact, Email) + ", " + TEXT(contact, City) + ", " +
           TEXT(contact, ExpiredDate) + (contact.IsDirty() ? ", dirty]" : ", clean]");
  }

  static Contact& Current(Names& n) { return *n.one.GetCurrentContact(); }
  static Contact& Additional(Names& n) { return *n.one.GetAddlContact(0); }
  static Contact& EmployeeContact(Names& n) { return *n.three.GetCurrentContact(); }

  // Both members are plain function pointers, so the lambdas in holders_ cannot capture the
  // fixture; that is why the transaction is passed to save. Run calls reach again on a contact
  // that the test has already reached and edited, so reach must give the same contact each time
  // and leave its edits alone.
  struct Holder {
    const char* what;
    Contact& (*reach)(Names&);
    Util::Status (*save)(Names&, DBMgr::DMTransaction*);
    /// Reaching it sets its keys while they are blank, so it is not given another contact.
    bool keyed_on_reach = false;
  };
  const std::vector<Holder> holders_ = {
      {"customer 1's current contact", &Current, [](Names& n, DBMgr::DMTransaction* t) { return n.one.Update(t); }},
      {"customer 1's additional contact", &Additional,
       [](Names& n, DBMgr::DMTransaction* t) { return n.one.Update(t); }},
      {"employee 3's contact", &EmployeeContact, [](Names& n, DBMgr::DMTransaction* t) { return n.three.Update(t); }},
      {"vendor 4's current contact", [](Names& n) -> Contact& { return *n.four.GetCurrentContact(); },
       [](Names& n, DBMgr::DMTransaction* t) { return n.four.Update(t); }},
      {"vendor 4's additional contact", [](Names& n) -> Contact& { return *n.four.GetAddlContact(0); },
       [](Names& n, DBMgr::DMTransaction* t) { return n.four.Update(t); }},
      {"other name 5's contact", [](Names& n) -> Contact& { return *n.five.GetCurrentContact(); },
       [](Names& n, DBMgr::DMTransaction* t) { return n.five.Update(t); }},
      {"customer 1's second additional contact, not stored",
       [](Names& n) -> Contact& {
         // Made the customer's second additional contact the first time that it is reached.
         Contact& contact = *n.one.GetAddlContact(1);
         // With all three ids at zero the contact is still new. Once keyed as 1/2 the test is
         // false, so reaching it again, as Run does, does not call the setters a second time.
         if (contact.GetNameId() == 0 && contact.GetAlternateId() == 0 && contact.GetAdditionalContactsType() == 0) {
           contact.SetAlternateId(1);
           contact.SetAdditionalContactsType(2);
         }
         return contact;
       },
       [](Names& n, DBMgr::DMTransaction* t) { return n.one.Update(t); }, true},
  };
  struct Call {
    const char* what;
    Write write;  ///< null: the name's save
  };
  // A null write must go through Run, which tests for it; calling the pointer directly would be
  // undefined.
  const std::vector<Call> calls_ = {
      {"Update", &Contact::Update},
      {"UpdateContacts", &Contact::UpdateContacts},
      {"AddOrUpdate", &Contact::AddOrUpdate},
      {"AddOrUpdateContacts", &Contact::AddOrUpdateContacts},
      {"UpdateTxnContact", &Contact::UpdateTxnContact},
      {"Expire", &Contact::Expire},
      {"DeleteContacts", &Contact::DeleteContacts},
      {"Add", &Contact::Add},
      {"AddNewContact", &Contact::AddNewContact},
      {"the name's Update", nullptr},
  };
  // Writes the contact by itself when the call has a member function, and otherwise saves the
  // whole name that holds it. Both use the fixture's transaction, the same one that AddItem uses,
  // so a call from the callback runs on the transaction of the Add in progress.
  Util::Status Run(const Call& call, const Holder& holder, Names& names) {
    return call.write ? (holder.reach(names).*call.write)(trans) : holder.save(names, trans);
  }

  // The same list drives Wipe and Stored. A table missing here would neither be emptied between
  // runs nor compared after them.
  const std::vector<std::string> tables_ = [this] {
    std::vector<std::string> tables = kCustomerTables;
    tables.insert(tables.end(), {"abmc_employee", "es_employee", "es_employee_payroll", "es_employee_tax",
                                 "es_employee_hr", "es_direct_deposit", "abmc_vendor_user", "abmc_vendor_internal",
                                 "abmc_vendor_bank_account", "abmc_other_user", "abmc_other_internal"});
    return tables;
  }();

  /// What the callback does, each time an item's Add asks.
  static inline std::function<void()> calling_back;
  // A plain function has no place for state, so the test's lambda is reached through the static
  // calling_back. While that is empty the function just answers false, so AddItem also works
  // without a callback.
  static bool HasGroupedItems(short) {
    if (calling_back) calling_back();
    return false;
  }
  Util::Status AddItem(long id) {
    KAVROItemEditListElement item;
    item.SetNewItemId(id);
    item.SetName(("Widget " + std::to_string(id)).c_str());
    return item.Add(HasGroupedItems, trans);
  }
};

// From a callback a write is refused and stores nothing, and the contact is as it was: a retry afterwards stores what
// the same calls on the loaded record store.
TEST_F(ListedContactCallbacksTest, AWriteFromACallbackIsRefusedAndTheRetryAfterItStoresAsTheLoadedOne) {
  for (const bool given : {false, true}) {
    for (const Holder& holder : holders_) {
      if (given && holder.keyed_on_reach) continue;
      for (const Call& call : calls_) {
        std::string loaded;
        for (const bool listed : {false, true}) {
          Names names = All(listed);
          Contact& contact = holder.reach(names);
          // Copies the contact whole, ids included, into customer 1's, the employee's or another
          // name's contact, so the write then concerns customer 2's row rather than the holder's
          // own.
          if (given) contact = *names.two.GetCurrentContact();
          // Gives the contact an unsaved change of its own, told apart in the outcome from the
          // "Theirs" values put into the rows.
          EXPECT_EQ(contact.SetEmail("own@x"), 0);
          std::string within;
          calling_back = [&] {
            // What the listed contact holds is the list's columns, and is compared with itself.
            const std::string before = Held(contact, Util::Status::GetFailed(), call.write);
            const Util::Status refused = Run(call, holder, names);
            // One code is added each time that the Add asks, so the loaded and the listed run must
            // agree on the number of callbacks as well as on the codes.
            within += std::to_string(refused.GetStatusCode()) + "; ";
            if (refused.Failed()) {
              // The earlier text was taken with a failed status so that Held makes the same cut
              // for adds on both sides.
              EXPECT_EQ(Held(contact, refused, call.write), before)
                  << call.what << " on " << holder.what << (listed ? ", listed" : ", loaded");
            }
          };
          // Item 5 in the loaded run and item 6 in the listed one.
          const Util::Status item = AddItem(static_cast<long>(listed) + 5);
          // The lambda holds references to this iteration's locals, and the static would outlive
          // them. It must also be empty before the retry, which is meant to run outside any
          // callback.
          calling_back = nullptr;
          // The same two item ids come back for every call and holder, so their rows are removed
          // before the next round.
          Sql("DELETE FROM abmc_item_user; DELETE FROM abmc_item_internal");
          // Run is an argument, so the retry is finished before Outcome reads the contact, which
          // is passed by reference and shows what the retry left.
          const std::string outcome =
              std::to_string(item.GetStatusCode()) + " " + within + "\n" + Outcome(contact, Run(call, holder, names));
          if (!listed) {
            loaded = outcome;
          } else {
            EXPECT_EQ(outcome, loaded) << call.what << " on " << holder.what
                                       << (given ? ", given customer 2's contact first" : "");
          }
        }
      }
    }
  }
}

// From a callback a read works: GetCurrentContact on a listed element and a list walk give what they give outside.
TEST_F(ListedContactCallbacksTest, FromACallbackAListedElementsContactAndAListWalkReadAsOutside) {
  Store();
  Customer listed = ListedCustomerNumber(1);
  const Customer copy = listed;
  std::string within;
  // One lambda serves inside and outside the callback, so the two texts can differ only by when
  // they were read.
  const auto read = [&] {
    return TEXT(*copy.GetCurrentContact(), FirstName) + " " + TEXT(*listed.GetAddlContact(1), FirstName) + " " +
           Walk<CustomerEDIterator>([&](auto out) { CustomerEditList().Load(out, trans); },
                                    [](const Customer& c) {
                                      return std::to_string(c.GetCustomerId()) + ":" +
                                             TEXT(*c.GetCurrentContact(), FirstName);
                                    });
  };
  calling_back = [&] { within = read(); };
  EXPECT_OK(AddItem(5));
  calling_back = nullptr;
  EXPECT_EQ(within, read());
  // Pins the text itself, since two equal but wrong readings would pass the check above. The
  // double space is the blank first name of the second additional contact, which is not stored,
  // between its two separators.
  EXPECT_EQ(within, "First1  1:First1 2:First2");
}

// The list walked twice, and walked after the file was closed and reopened, gives elements whose contacts write as the
// loaded ones; so does a copy of the iterator's last element once GetNext has answered null.
TEST_F(ListedContactCallbacksTest, AContactOfAListWalkedAgainOrAfterAReopenOrAfterItsEndWritesAsTheLoadedOne) {
  // The values index the array of descriptions below, so both must keep one order: kReopened is 1
  // and gives "walked after a reopen".
  enum Way { kTwice, kReopened, kAfterTheEnd, kIteratorAcrossAReopen, kByModTime };
  const char* ways[] = {"walked twice", "walked after a reopen", "the last element after the end",
                        "an iterator loaded before a reopen", "read by modification time after the list"};
  for (const Way way : {kTwice, kReopened, kAfterTheEnd, kIteratorAcrossAReopen, kByModTime}) {
    for (const Call& call : calls_) {
      std::string loaded;
      for (const bool listed : {false, true}) {
        Store();
        Customer two;
        if (way == kTwice) {
          two = ListedCustomerNumber(2);
          // The element kept is the one from the second walk.
          two = ListedCustomerNumber(2);
        } else if (way == kByModTime) {
          Customer ignored = ListedCustomerNumber(1);
          Customer renamed;
          // Customer 2 is renamed and saved after the list was read, and only then read by
          // modification time. The loaded run makes the same rename, so the new name appears in
          // both outcomes.
          ASSERT_OK(renamed.Load(2, trans));
          renamed.SetName("Renamed");
          ASSERT_OK(renamed.Update(trans));
          two = Listed<CustomerEDIterator>([&](auto out) { CustomerEditList().LoadElementsByModTime(out, trans); },
                                           &Customer::GetCustomerId, 2);
        } else if (way == kReopened) {
          Reopen();
          two = ListedCustomerNumber(2);
        } else {
          CustomerEDIterator* iterator = nullptr;
          CustomerEditList().Load(&iterator, trans);
          ASSERT_NE(iterator, nullptr);
          // Takes ownership at once, so the assertions below, which return from the test when they
          // fail, do not leak the iterator.
          const std::unique_ptr<CustomerEDIterator> owner(iterator);
          if (way == kIteratorAcrossAReopen) Reopen();
          // Keeps the element from the call before the one that answers null. It is copied into
          // two while owner still holds the iterator, because owner frees it at the end of this
          // branch.
          const Customer* last = nullptr;
          while (const Customer* element = iterator->GetNext()) last = element;
          ASSERT_NE(last, nullptr);
          ASSERT_EQ(last->GetCustomerId(), 2);
          two = *last;
        }
        Sql("UPDATE abmc_contacts SET city = 'Theirs', last_name = 'Theirs'");
        // The loaded run has gone through the same walk, reopen or rename first, so the two runs
        // differ only in this Load.
        if (!listed) {
          EXPECT_OK(two.Load(2, trans));
        }
        Contact& contact = *two.GetCurrentContact();
        EXPECT_EQ(contact.SetEmail("own@x"), 0);
        // Run is not used here, as the only contact tested is customer 2's current one; a null
        // write again means the name's save.
        const Util::Status status = call.write ? (contact.*call.write)(trans) : two.Update(trans);
        const std::string outcome = Outcome(contact, status);
        if (!listed) {
          loaded = outcome;
        } else {
          EXPECT_EQ(outcome, loaded) << call.what << ", " << ways[way];
        }
      }
    }
  }
}

}  // namespace
