// What an element from a list stores when the caller changes it in the ways that the setters and pointers allow.

#include <memory>
#include <string>
#include <vector>

#include "proof/listed.h"

namespace {

class ListedBreaksTest : public ListedFixture {
 protected:
  std::string City() { return Sql("SELECT city FROM abmc_contacts WHERE expired_date IS NULL"); }
};

// A setter that refuses its text stores nothing, as its header says; the save of the element must not then write
// the field that the list left empty over the stored value.
TEST_F(ListedBreaksTest, ARefusedSetterErasesNothing) {
  StoreAccount();
  Account listed = ListedAccount();
  ASSERT_NE(listed.SetCcMemo(std::string(300, 'm').c_str()), 0);
  ASSERT_NE(listed.SetRoutingNumber("02100002102100002102100"), 0);
  ASSERT_OK(listed.Update(trans));
  EXPECT_EQ(Sql("SELECT cc_memo FROM abmc_account_internal"), "memo");
  Account stored;
  ASSERT_OK(stored.Load(1, trans));
  EXPECT_EQ(TEXT(stored, RoutingNumber), "021000021");
}

// SetShipToAbmId is a setter of the element: emptied, the default address goes, as for a loaded customer.
TEST_F(ListedBreaksTest, TheDefaultAddressEmptiedByItsSetterIsStored) {
  for (const bool listed : {false, true}) {
    Sql("DELETE FROM abmc_customer_user; DELETE FROM abmc_customer_internal; DELETE FROM abmc_contacts; "
        "DELETE FROM abmc_ship_to");
    StoreCustomer();
    Customer customer;
    if (listed) {
      customer = ListedCustomer();
    } else {
      ASSERT_OK(customer.Load(1, trans));
    }
    ASSERT_EQ(customer.SetShipToAbmId(""), 0);
    ASSERT_OK(customer.Update(trans));
    EXPECT_THAT(Sql("SELECT ship_to_abm_id FROM abmc_customer_user"), testing::AnyOf("", "NULL"))
        << (listed ? "from the list" : "loaded");
  }
}

// After a successful save the element holds the whole record, its addresses too; choosing the stored address as the
// default stores no second one.
TEST_F(ListedBreaksTest, AListedCustomerKnowsItsAddresses) {
  StoreCustomer();
  Customer loaded;
  ASSERT_OK(loaded.Load(1, trans));
  ASSERT_NE(loaded.GetDefaultShipTo(), nullptr);
  const KAVROShipToEditElement address = *loaded.GetDefaultShipTo();

  Customer listed = ListedCustomer();
  ASSERT_OK(listed.SetDefaultShipTo(address));
  ASSERT_OK(listed.Update(trans));
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_ship_to WHERE expired_date IS NULL"), "1");
  EXPECT_EQ(std::as_const(listed).GetShipToList()->NumElements(), 1U);
  EXPECT_NE(listed.GetDefaultShipTo(), nullptr);
}

// The social security number, emptied through es_employee, is gone from the record: the setter answers 0 and so does
// the save.
TEST_F(ListedBreaksTest, ASecretEmptiedThroughAPartIsNotKept) {
  Employee employee;
  employee.SetEmployeeId(1);
  employee.GetCurrentContact()->SetNameId(1);
  employee.SetName("Ines");
  employee.es_employee.SetSocialSecurityNum("900-12-3456");
  employee.es_employee.SetBirthDate("1971/05/23");
  ASSERT_OK(employee.Add(trans));

  Employee listed =
      Listed<EmployeeEDIterator>([&](auto out) { EmployeeEditList().Load(out, trans); }, &Employee::GetEmployeeId, 1);
  ASSERT_EQ(listed.es_employee.SetSocialSecurityNum(""), 0);
  ASSERT_EQ(listed.es_employee.SetBirthDate(""), 0);
  ASSERT_OK(listed.Update(trans));
  Employee stored;
  ASSERT_OK(stored.Load(1, trans));
  EXPECT_EQ(TEXT(stored.es_employee, SocialSecurityNum), "");
  EXPECT_EQ(TEXT(stored.es_employee, BirthDate), "");
}

// A listed customer whose rows are gone: its save meets no row, writes nothing, and says so again on a repeat.
TEST_F(ListedBreaksTest, AnAbsentListedCustomerWritesNothing) {
  StoreCustomer();
  Customer listed = ListedCustomer();
  Sql("DELETE FROM abmc_customer_user; DELETE FROM abmc_customer_internal");
  ASSERT_EQ(listed.GetCurrentContact()->SetCity("York"), 0);
  ASSERT_EQ(listed.SetName("Acme Ltd"), 0);
  const std::string contacts = Sql("SELECT * FROM abmc_contacts");
  const std::string addresses = Sql("SELECT * FROM abmc_ship_to");
  EXPECT_CODE(6042, listed.Update(trans));
  EXPECT_CODE(6042, listed.Update(trans));
  EXPECT_EQ(Sql("SELECT * FROM abmc_contacts"), contacts);
  EXPECT_EQ(Sql("SELECT * FROM abmc_ship_to"), addresses);
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_customer_user"), "0");
}

// Renumbered with SetNewAccountId and saved, an element from the list stores what it holds under the new id, as a
// loaded one does; it does not take the values of the record that stands there.
TEST_F(ListedBreaksTest, ARenumberedElementStoresWhatItHoldsUnderTheNewId) {
  std::vector<std::string> outcomes;
  for (const bool listed : {false, true}) {
    Sql("DELETE FROM abmc_account_user; DELETE FROM abmc_account_internal");
    Account account = AccountBesideAnother(listed);
    account.SetNewAccountId(2);
    ASSERT_OK(account.Update(trans));
    Account stored;
    ASSERT_OK(stored.Load(2, trans));
    outcomes.push_back(Sql("SELECT name, is_hidden_bool, cc_memo FROM abmc_account_user JOIN abmc_account_internal "
                           "USING (account_id) WHERE account_id = 2") +
                       " " + TEXT(stored, RoutingNumber));
  }
  EXPECT_EQ(outcomes[0], "Checking|1|memo 021000021") << "loaded";
  EXPECT_EQ(outcomes[1], outcomes[0]) << "from the list";
}

}  // namespace
