// A contact's own writes on a contact of an element from a list, against the same calls on the loaded name's contact,
// where the write's commit fails, where a callback calls it, after a write that answered 6042, and after an Add.

#include <kavro/items/item.h>

#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "proof/listed_calls.h"
#include "support/faults.h"

namespace {

using Write = Util::Status (KAVROContactEditElement::*)(DBMgr::DMTransaction*);

const std::vector<std::pair<const char*, Write>> kWrites = {
    {"Update", &KAVROContactEditElement::Update},
    {"UpdateContacts", &KAVROContactEditElement::UpdateContacts},
    {"AddOrUpdate", &KAVROContactEditElement::AddOrUpdate},
    {"AddOrUpdateContacts", &KAVROContactEditElement::AddOrUpdateContacts},
    {"UpdateTxnContact", &KAVROContactEditElement::UpdateTxnContact},
    {"Expire", &KAVROContactEditElement::Expire},
    {"DeleteContacts", &KAVROContactEditElement::DeleteContacts},
};

class ListedContactBreaksTest : protected DiskFaults, public ListedCallsFixture {
 protected:
  /// Customers 1 and 2 stored afresh, and customer 2 as the list gives it; then another connection changes every
  /// contact's city and last name, and unless `listed` customer 2 is loaded.
  Customer Two(bool listed) {
    Wipe(kCustomerTables);
    AddCustomer(1, "Leeds");
    AddCustomer(2, "York");
    Customer two = ListedCustomerNumber(2);
    Sql("UPDATE abmc_contacts SET city = 'Theirs', last_name = 'Theirs'");
    if (!listed) {
      EXPECT_OK(two.Load(2, trans));
    }
    return two;
  }

  /// Customer 1 as the list gives it, or loaded.
  Customer One(bool listed) {
    Customer one = ListedCustomerNumber(1);
    if (!listed) {
      EXPECT_OK(one.Load(1, trans));
    }
    return one;
  }

  /// What the contact reads.
  static std::string Reads(const Contact& contact) {
    return std::string("[abm ") + (TEXT(contact, ContactsAbmId).empty() ? "none" : "some") + ", name " +
           std::to_string(contact.GetNameId()) + ", alternate " + std::to_string(contact.GetAlternateId()) + "/" +
           std::to_string(contact.GetAdditionalContactsType()) + ", " + TEXT(contact, FirstName) + " " +
           TEXT(contact, LastName) + ", " + TEXT(contact, Email) + ", " + TEXT(contact, City) + ", " +
           TEXT(contact, AddressLine1) + (contact.IsDirty() ? ", dirty]" : ", clean]");
  }

  /// The write's code, then what the contact reads.
  std::string Run(Contact& contact, Write write) {
    const long code = (contact.*write)(trans).GetStatusCode();
    return std::to_string(code) + " " + Reads(contact);
  }

  /// The customers' tables, with the guids that an add makes masked.
  std::string Stored() {
    static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
    return std::regex_replace(Rows(kCustomerTables), kGuid, "<guid>");
  }

  static void Set(Contact& contact) {
    EXPECT_EQ(contact.SetEmail("own@x"), 0);
    EXPECT_EQ(contact.SetAddressLine1("Elsewhere"), 0);
  }
};

// The commit of the write fails at its sync, with no level open. Nothing is stored, and the loaded contact is as it
// was; so must the listed one be. It holds the stored contact instead, which the write read before the commit.
TEST_F(ListedContactBreaksTest, AWriteWhoseCommitFailsLeavesTheListedContactAsItWas) {
  for (const auto& [name, write] : kWrites) {
    Customer two = Two(true);
    Contact& contact = *two.GetCurrentContact();
    Set(contact);
    const std::string before = Reads(contact);
    const std::string stored = Stored();
    DiskFaults::FailSyncs(1);
    const Util::Status status = (contact.*write)(trans);
    EXPECT_TRUE(DiskFaults::Heal());
    EXPECT_TRUE(status.Failed()) << name;
    EXPECT_EQ(Stored(), stored) << name;
    EXPECT_EQ(Reads(contact), before) << name;
  }
}

// The same for the save of the element itself: after its failed commit it must be as it was, and not the stored
// customer.
TEST_F(ListedContactBreaksTest, ASaveWhoseCommitFailsLeavesTheListedCustomerAsItWas) {
  Customer two = Two(true);
  ASSERT_EQ(two.SetName("Renamed"), 0);
  const auto reads = [&] { return std::to_string(two.GetRootId()) + " " + Reads(*two.GetCurrentContact()); };
  const std::string before = reads();
  DiskFaults::FailSyncs(1);
  const Util::Status status = two.Update(trans);
  EXPECT_TRUE(DiskFaults::Heal());
  EXPECT_TRUE(status.Failed());
  EXPECT_EQ(reads(), before);
}

/// What an item's Add asks of the caller.
std::function<void()> calling_back;
bool HasGroupedItems(short) {
  if (calling_back) calling_back();
  return false;
}

// An item's HasGroupedItems calls a write on the contact of customer 2 or of employee 1. From a callback a write is
// refused with -1008, and nothing of it is stored. The listed contact must answer what the loaded one answers, be as
// it was after a failure, and hold what the loaded one holds after a success. Inside the callback its write is the
// plain one, on the list's columns: a customer's Expire and DeleteContacts find no row and answer 0, and an employee's
// contact, whose name id the list gives, keeps the abm id that the refused write found.
TEST_F(ListedContactBreaksTest, AWriteFromACallbackAnswersAndLeavesTheContactAsOnTheLoadedOne) {
  Employee stored;
  stored.SetEmployeeId(1);
  stored.SetName("Ines");
  stored.GetCurrentContact()->SetNameId(1);
  stored.GetCurrentContact()->SetCity("Hull");
  ASSERT_OK(stored.Add(trans));
  const auto from_callback = [&](Contact& contact, Write write) {
    Set(contact);
    const std::string before = Reads(contact);
    long code = 1;
    calling_back = [&] { code = (contact.*write)(trans).GetStatusCode(); };
    KAVROItemEditListElement item;
    item.SetNewItemId(5);
    item.SetName("Widget");
    EXPECT_OK(item.Add(HasGroupedItems, trans));
    calling_back = nullptr;
    Sql("DELETE FROM abmc_item_user; DELETE FROM abmc_item_internal");
    return std::make_pair(code, std::make_pair(before, Reads(contact)));
  };
  for (const auto& [name, write] : kWrites) {
    for (const bool employee : {false, true}) {
      std::vector<std::pair<long, std::pair<std::string, std::string>>> outcomes;
      for (const bool listed : {false, true}) {
        if (employee) {
          Employee one = Listed<EmployeeEDIterator>([&](auto out) { EmployeeEditList().Load(out, trans); },
                                                    &Employee::GetEmployeeId, 1);
          if (!listed) {
            EXPECT_OK(one.Load(1, trans));
          }
          outcomes.push_back(from_callback(*one.GetCurrentContact(), write));
        } else {
          Customer two = Two(listed);
          outcomes.push_back(from_callback(*two.GetCurrentContact(), write));
        }
      }
      const std::string what = std::string(name) + (employee ? " on employee 1's contact" : " on customer 2's contact");
      const auto& [code, reads] = outcomes[1];
      EXPECT_EQ(code, outcomes[0].first) << what;
      if (code < 0) {
        EXPECT_EQ(reads.second, reads.first) << what << ": after the failure";
      } else if (code == 0) {
        EXPECT_EQ(reads.second, outcomes[0].second.second) << what << ": after the success";
      }
    }
  }
}

// UpdateContacts writes the contact row and answers 6042, as the loaded contact's field-info rows are not stored. The
// loaded contact is then clean, and the name's next save leaves the contact to what another process stored since. The
// listed one stays as it was, dirty, and that save writes its email again over the other process's.
TEST_F(ListedContactBreaksTest, AfterAWriteThatAnswered6042TheNamesSaveStoresAsTheLoadedOnes) {
  std::vector<std::string> outcomes;
  for (const bool listed : {false, true}) {
    Customer two = Two(listed);
    Contact& contact = *two.GetCurrentContact();
    Set(contact);
    const std::string written = Run(contact, &Contact::UpdateContacts);
    Sql("UPDATE abmc_contacts SET email = 'later@x' WHERE name_id = 2");
    ASSERT_EQ(two.SetName("Renamed"), 0);
    const long saved = two.Update(trans).GetStatusCode();
    outcomes.push_back(written.substr(0, written.find(' ')) + " " + std::to_string(saved) + "\n" + Stored());
  }
  EXPECT_EQ(outcomes[1], outcomes[0]);
}

// Add and AddNewContact store the stored contact with what the caller set, as on the loaded contact, under a new abm
// id. UpdateContacts then writes over the row of the contact's abm id, the one just added, as it does on the loaded
// contact, and leaves the row that was the name's current one.
TEST_F(ListedContactBreaksTest, AfterAnAddUpdateContactsWritesTheRowAdded) {
  for (const bool add_new : {false, true}) {
    Customer two = Two(true);
    Contact& contact = *two.GetCurrentContact();
    Set(contact);
    const std::string current_row = "SELECT * FROM abmc_contacts WHERE contacts_abm_id = '" +
                                    Sql("SELECT contacts_abm_id FROM abmc_contacts WHERE name_id = 2") + "'";
    const std::string current = Sql(current_row);
    ASSERT_OK(add_new ? contact.AddNewContact(trans) : contact.Add(trans));
    const std::string abm_id = TEXT(contact, ContactsAbmId);
    EXPECT_EQ(Sql("SELECT email, address_line1, city FROM abmc_contacts WHERE contacts_abm_id = '" + abm_id + "'"),
              "own@x|Elsewhere|Theirs");
    ASSERT_EQ(contact.SetCity("After"), 0);
    contact.UpdateContacts(trans).Ignore();
    const char* what = add_new ? "AddNewContact" : "Add";
    EXPECT_EQ(Sql("SELECT city FROM abmc_contacts WHERE contacts_abm_id = '" + abm_id + "'"), "After") << what;
    EXPECT_EQ(Sql(current_row), current) << what;
  }
}

}  // namespace
