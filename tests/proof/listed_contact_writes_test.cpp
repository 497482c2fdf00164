// A contact's own writes, called on a part of an element from a list, against the same calls on that part of the
// loaded record: what they answer, the rows that they leave, and what the contact reads after a success.

#include <functional>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "proof/listed_calls.h"
#include "proof/vendors.h"

namespace {

using Other = KAVROOtherEditListElement;
using Vendor = KAVROVendorEditListElement;

/// A contact of a name: the name's kind, and which of its contacts it is.
struct Where {
  const char* what;
  enum Kind { kCustomer, kVendor, kOther, kEmployee } kind;
  short additional;  ///< which additional contact; -1 for the current one
  const char* name;  ///< of the test
};

void PrintTo(const Where& where, std::ostream* out) { *out << where.what; }

class ListedContactWritesTest : public ListedCallsFixture, public testing::WithParamInterface<Where> {
 protected:
  /// Names 1 and 2 of the kind stored afresh. Then name 2 as the list gives it, every contact's city and last name
  /// changed by another process, and unless `listed` name 2 loaded: the contact of it.
  Contact& Part(bool listed) {
    const Where& where = GetParam();
    Wipe(Tables());
    Wipe({"abmc_vendor_bank_account"});
    for (const long id : {1L, 2L}) Store(id);
    switch (where.kind) {
      case Where::kCustomer:
        customer_.emplace(ListedCustomerNumber(2));
        break;
      case Where::kVendor:
        vendor_.emplace(
            Listed<VendorEDIterator>([&](auto out) { VendorEditList().Load(out, trans); }, &Vendor::GetVendorId, 2));
        break;
      case Where::kOther:
        other_.emplace(
            Listed<OtherEDIterator>([&](auto out) { OtherEditList().Load(out, trans); }, &Other::GetOtherId, 2));
        break;
      case Where::kEmployee:
        employee_.emplace(Listed<EmployeeEDIterator>([&](auto out) { EmployeeEditList().Load(out, trans); },
                                                     &Employee::GetEmployeeId, 2));
        break;
    }
    Sql("UPDATE abmc_contacts SET city = 'Theirs', last_name = 'Theirs'");
    const auto reach = [&](auto& name) -> Contact& {
      if (!listed) {
        EXPECT_OK(name.Load(2, trans));
      }
      if constexpr (requires { name.GetAddlContact(0); }) {
        if (where.additional >= 0) return *name.GetAddlContact(where.additional);
      }
      return *name.GetCurrentContact();
    };
    switch (where.kind) {
      case Where::kCustomer:
        return reach(*customer_);
      case Where::kVendor:
        return reach(*vendor_);
      case Where::kOther:
        return reach(*other_);
      case Where::kEmployee:
        break;
    }
    return reach(*employee_);
  }

  /// The Update of the name that holds the contact.
  Util::Status UpdateName() {
    switch (GetParam().kind) {
      case Where::kCustomer:
        return customer_->Update(trans);
      case Where::kVendor:
        return vendor_->Update(trans);
      case Where::kOther:
        return other_->Update(trans);
      case Where::kEmployee:
        break;
    }
    return employee_->Update(trans);
  }

  /// The contacts, their field-info rows, and the rows of the kind of name.
  std::vector<std::string> Tables() const {
    std::vector<std::string> tables{"abmc_contacts", "lm_field_info"};
    switch (GetParam().kind) {
      case Where::kCustomer:
        return kCustomerTables;
      case Where::kVendor:
        tables.insert(tables.end(), {"abmc_vendor_user", "abmc_vendor_internal"});
        break;
      case Where::kOther:
        tables.insert(tables.end(), {"abmc_other_user", "abmc_other_internal"});
        break;
      case Where::kEmployee:
        tables.insert(tables.end(), {"abmc_employee", "es_employee", "es_employee_payroll", "es_employee_tax",
                                     "es_employee_hr", "es_direct_deposit"});
        break;
    }
    return tables;
  }

  /// What a write answered and, after a success, what the contact reads.
  static std::string Answered(const Contact& contact, const Util::Status& status) {
    std::string answer = std::to_string(status.GetStatusCode());
    if (status.GetStatusCode() != 0) return answer;
    return answer + " [abm " + (TEXT(contact, ContactsAbmId).empty() ? "none" : "some") + ", name " +
           std::to_string(contact.GetNameId()) + ", alternate " + std::to_string(contact.GetAlternateId()) + "/" +
           std::to_string(contact.GetAdditionalContactsType()) + ", " + TEXT(contact, FirstName) + " " +
           TEXT(contact, LastName) + ", " + TEXT(contact, Email) + ", " + TEXT(contact, City) + ", " +
           TEXT(contact, AddressLine1) + ", expired " + TEXT(contact, ExpiredDate) +
           (contact.IsDirty() ? ", dirty]" : ", clean]");
  }

 private:
  void Store(long id) {
    const std::string n = std::to_string(id);
    const auto contact = [&](Contact& current) {
      current.SetNameId(id);
      current.SetCity(("City" + n).c_str());
      current.SetFirstName(("First" + n).c_str());
      current.SetEmail(("c" + n + "@x").c_str());
    };
    const auto additional = [&](Contact& extra) {
      extra.SetAlternateId(static_cast<int>(id));
      extra.SetAdditionalContactsType(1);
      extra.SetFirstName(("Extra" + n).c_str());
    };
    switch (GetParam().kind) {
      case Where::kCustomer:
        AddCustomer(id, "City" + n);
        return;
      case Where::kVendor: {
        Vendor vendor = NewVendor(id);
        contact(*vendor.GetCurrentContact());
        additional(*vendor.GetAddlContact(0));
        ASSERT_OK(vendor.Add(trans));
        return;
      }
      case Where::kOther: {
        Other other;
        other.SetNewOtherId(id);
        other.SetName(("Other " + n).c_str());
        contact(*other.GetCurrentContact());
        ASSERT_OK(other.Add(trans));
        return;
      }
      case Where::kEmployee: {
        Employee employee;
        employee.SetEmployeeId(id);
        employee.SetName(("Employee " + n).c_str());
        contact(*employee.GetCurrentContact());
        ASSERT_OK(employee.Add(trans));
        return;
      }
    }
  }

  std::optional<Customer> customer_;
  std::optional<Vendor> vendor_;
  std::optional<Other> other_;
  std::optional<Employee> employee_;
};

// Each write after two setters, and a few sequences around one. The contact from the list holds only the list's
// columns and neither its abm id nor its owner's id; the loaded one holds the stored row, as another process left it.
TEST_P(ListedContactWritesTest, StoresWhatTheSameCallsOnTheLoadedRecordStore) {
  using Write = Util::Status (Contact::*)(DBMgr::DMTransaction*);
  const auto set = [](Contact& contact) {
    EXPECT_EQ(contact.SetEmail("own@x"), 0);
    EXPECT_EQ(contact.SetAddressLine1("Elsewhere"), 0);
  };
  const auto after_setters = [&](Write write) {
    return [this, set, write](Contact& contact) {
      set(contact);
      return Answered(contact, (contact.*write)(trans));
    };
  };
  const std::vector<std::pair<const char*, std::function<std::string(Contact&)>>> cases = {
      {"Update", after_setters(&Contact::Update)},
      {"AddOrUpdate", after_setters(&Contact::AddOrUpdate)},
      {"UpdateContacts", after_setters(&Contact::UpdateContacts)},
      {"AddOrUpdateContacts", after_setters(&Contact::AddOrUpdateContacts)},
      {"UpdateTxnContact", after_setters(&Contact::UpdateTxnContact)},
      {"Expire", after_setters(&Contact::Expire)},
      {"DeleteContacts", after_setters(&Contact::DeleteContacts)},
      {"Update with no setter", [this](Contact& contact) { return Answered(contact, contact.Update(trans)); }},
      {"a field-info row set, then AddOrUpdateContacts",
       [this, set](Contact& contact) {
         set(contact);
         EXPECT_EQ(contact.GetDBFieldInfoAt(0).SetFieldValue("555"), 0);
         return Answered(contact, contact.AddOrUpdateContacts(trans));
       }},
      {"Update in a level that is rolled back, then Update again",
       [this, set](Contact& contact) {
         EXPECT_EQ(trans->BeginTransaction(), 0);
         set(contact);
         const std::string first = Answered(contact, contact.Update(trans));
         EXPECT_EQ(trans->Rollback(), 0);
         return first + " " + Answered(contact, contact.Update(trans));
       }},
      {"Update refused by the file, then Update again",
       [this, set](Contact& contact) {
         set(contact);
         FailOn("UPDATE", "abmc_contacts");
         const std::string first = Answered(contact, contact.Update(trans));
         Heal();
         return first + " " + Answered(contact, contact.Update(trans));
       }},
      {"Update, a setter, then the name's Update",
       [this, set](Contact& contact) {
         set(contact);
         const std::string first = Answered(contact, contact.Update(trans));
         EXPECT_EQ(contact.SetFirstName("Later"), 0);
         const Util::Status name = UpdateName();
         return first + " " + Answered(contact, name);
       }},
      {"a copy of the contact, changed and given back, then Update",
       [this, set](Contact& contact) {
         Contact copy = contact;
         set(copy);
         contact = copy;
         return Answered(contact, contact.Update(trans));
       }},
  };
  static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
  for (const auto& [what, calls] : cases) {
    std::vector<std::string> outcomes;
    for (const bool listed : {false, true}) {
      const std::string answer = calls(Part(listed));
      // The guids that an add makes differ from run to run.
      outcomes.push_back(answer + "\n" + std::regex_replace(Rows(Tables()), kGuid, "<guid>"));
    }
    EXPECT_EQ(outcomes[1], outcomes[0]) << what << " on " << GetParam().what;
  }
}

class ListedContactCopiesTest : public ListedCallsFixture {};

// Customer 1's contact, as the list gives it or as loaded, given whole to a contact of no list: one of the caller's
// own, or loaded customer 2's. That contact's own write is not refused, and stores what it stores when the contact
// came from the loaded customer 1, over what another process stored since the list.
TEST_F(ListedContactCopiesTest, AContactTakenFromAListedCustomerWritesAsOneTakenFromTheLoadedOne) {
  using Write = Util::Status (Contact::*)(DBMgr::DMTransaction*);
  const std::vector<std::pair<const char*, Write>> writes = {
      {"Update", &Contact::Update},
      {"UpdateTxnContact", &Contact::UpdateTxnContact},
      {"Expire", &Contact::Expire},
  };
  for (const auto& [call, write] : writes) {
    for (const bool into_loaded : {false, true}) {
      std::vector<std::string> outcomes;
      for (const bool listed : {false, true}) {
        Customer one = StoredCustomers(1, listed);
        Sql("UPDATE abmc_contacts SET city = 'Theirs'");
        if (!listed) {
          EXPECT_OK(one.Load(1, trans));
        }
        Customer two;
        EXPECT_OK(two.Load(2, trans));
        Contact copy;
        Contact& contact = into_loaded ? *two.GetCurrentContact() : copy;
        contact = *one.GetCurrentContact();
        EXPECT_EQ(contact.SetEmail("own@x"), 0);
        EXPECT_EQ(contact.SetAddressLine1("Elsewhere"), 0);
        const long code = (contact.*write)(trans).GetStatusCode();
        outcomes.push_back(std::to_string(code) + " " + TEXT(contact, City) + "\n" + Rows(kCustomerTables));
      }
      EXPECT_EQ(outcomes[1], outcomes[0])
          << call << (into_loaded ? " on loaded customer 2's contact" : " on a plain contact");
    }
  }
}

const Where kParts[] = {
    {"a customer's current contact", Where::kCustomer, -1, "CustomerCurrent"},
    {"a customer's first additional contact", Where::kCustomer, 0, "CustomerFirstAdditional"},
    {"a customer's second additional contact, not stored", Where::kCustomer, 1, "CustomerSecondAdditional"},
    {"a vendor's current contact", Where::kVendor, -1, "VendorCurrent"},
    {"a vendor's first additional contact", Where::kVendor, 0, "VendorFirstAdditional"},
    {"an other name's current contact", Where::kOther, -1, "OtherCurrent"},
    {"an employee's current contact", Where::kEmployee, -1, "EmployeeCurrent"},
};

std::string NameOf(const testing::TestParamInfo<Where>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Contacts, ListedContactWritesTest, testing::ValuesIn(kParts), NameOf);

}  // namespace
