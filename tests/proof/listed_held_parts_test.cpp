// Pointers into the parts that a name holds only once they are used, on an element from a list against the loaded
// record.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "proof/listed_calls.h"
#include "proof/vendors.h"

namespace {

using Vendor = KAVROVendorEditListElement;

class ListedHeldPartsTest : public ListedCallsFixture {};

// A pointer that an accessor gave still reaches the element's part after a call on the element, as it does on the
// loaded record, so that what the caller writes through it is the element's and is stored by its next save.
TEST_F(ListedHeldPartsTest, APointerIntoAPartStillReachesThePartAfterASaveOrAnAssignment) {
  struct Case {
    const char* what;
    /// The address of the part, as the accessor gives it now.
    std::function<const void*(Customer&)> reach;
    std::function<void(Customer&)> between;
  };
  const auto save = [this](Customer& two) {
    EXPECT_EQ(two.SetName("Saved"), 0);
    EXPECT_OK(two.Update(trans));
  };
  const auto save_undone = [this, save](Customer& two) {
    EXPECT_EQ(trans->BeginTransaction(), 0);
    save(two);
    EXPECT_EQ(trans->Rollback(), 0);
  };
  const auto field_info = [](Contact& contact) -> const void* {
    EXPECT_EQ(contact.GetDBFieldInfoAt(0).SetFieldValue("555"), 0);
    return &contact.GetDBFieldInfoAt(0);
  };
  // The current contact stays, blank, where the element is given a customer that holds none.
  const auto given_none = [](bool moved) {
    return [moved](Customer& two) {
      if (moved) {
        two = Customer();
      } else {
        const Customer none;
        two = none;
      }
      EXPECT_STREQ(std::as_const(two).GetCurrentContact()->GetCity(), "");
    };
  };
  const std::vector<Case> cases = {
      {"the current contact, over a save", [](Customer& two) { return two.GetCurrentContact(); }, save},
      {"the current contact from the const accessor, over a save in a level that is rolled back",
       [](Customer& two) { return std::as_const(two).GetCurrentContact(); }, save_undone},
      {"the current contact, over the element given a customer that holds none",
       [](Customer& two) { return two.GetCurrentContact(); }, given_none(false)},
      {"the current contact, over the element given a moved customer that holds none",
       [](Customer& two) { return two.GetCurrentContact(); }, given_none(true)},
      {"an additional contact, over a save", [](Customer& two) { return two.GetAddlContact(0); }, save},
      {"an additional contact from the const accessor, over a save",
       [](Customer& two) { return std::as_const(two).GetAddlContact(0); }, save},
      {"an additional contact, over a save in a level that is rolled back",
       [](Customer& two) { return two.GetAddlContact(0); }, save_undone},
      {"a field-info row of the current contact, over a save",
       [&](Customer& two) { return field_info(*two.GetCurrentContact()); }, save},
      {"a field-info row of an additional contact, over a save in a level that is rolled back",
       [&](Customer& two) { return field_info(*two.GetAddlContact(1)); }, save_undone},
      {"an additional contact, over the element given loaded customer 1",
       [](Customer& two) { return two.GetAddlContact(0); },
       [this](Customer& two) {
         Customer one;
         EXPECT_OK(one.Load(1, trans));
         two = one;
       }},
      {"a field-info row of the current contact, over the contact given customer 1's whole",
       [&](Customer& two) { return field_info(*two.GetCurrentContact()); },
       [this](Customer& two) {
         Customer one;
         EXPECT_OK(one.Load(1, trans));
         *two.GetCurrentContact() = *one.GetCurrentContact();
       }},
  };
  for (const Case& c : cases) {
    for (const bool listed : {false, true}) {
      Customer two = StoredCustomers(2, listed);
      const void* before = c.reach(two);
      c.between(two);
      EXPECT_EQ(before, c.reach(two)) << c.what << (listed ? ", from the list" : ", loaded");
    }
  }

  // The vendor's additional contacts are held alike.
  for (const bool listed : {false, true}) {
    Wipe({"abmc_vendor_user", "abmc_vendor_internal", "abmc_vendor_bank_account", "abmc_contacts"});
    Vendor stored = NewVendor(1);
    ASSERT_OK(stored.Add(trans));
    Vendor vendor =
        Listed<VendorEDIterator>([&](auto out) { VendorEditList().Load(out, trans); }, &Vendor::GetVendorId, 1);
    if (!listed) {
      ASSERT_OK(vendor.Load(1, trans));
    }
    const Contact* before = vendor.GetAddlContact(0);
    EXPECT_EQ(vendor.SetName("Saved"), 0);
    EXPECT_OK(vendor.Update(trans));
    EXPECT_EQ(before, vendor.GetAddlContact(0))
        << "a vendor's additional contact, over a save" << (listed ? ", from the list" : ", loaded");
  }
}

// An employee's current contact is held as a name's is.
TEST_F(ListedHeldPartsTest, APointerIntoAnEmployeesContactStillReachesItAfterASaveOrAnAssignment) {
  Employee stored;
  stored.SetEmployeeId(1);
  stored.GetCurrentContact()->SetNameId(1);
  stored.GetCurrentContact()->SetCity("Leeds");
  ASSERT_EQ(stored.SetName("Ines"), 0);
  ASSERT_OK(stored.Add(trans));
  for (const bool listed : {false, true}) {
    const std::string where = listed ? ", from the list" : ", loaded";
    Employee employee =
        Listed<EmployeeEDIterator>([&](auto out) { EmployeeEditList().Load(out, trans); }, &Employee::GetEmployeeId, 1);
    if (!listed) {
      ASSERT_OK(employee.Load(1, trans));
    }
    const Contact* before = std::as_const(employee).GetCurrentContact();
    EXPECT_EQ(employee.SetName("Saved"), 0);
    EXPECT_OK(employee.Update(trans));
    EXPECT_EQ(employee.GetCurrentContact(), before) << "over a save" << where;
    employee = Employee();
    EXPECT_EQ(employee.GetCurrentContact(), before) << "over the employee given one that holds none" << where;
    EXPECT_STREQ(before->GetCity(), "") << where;
  }
}

}  // namespace
