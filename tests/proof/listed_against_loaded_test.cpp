// Calls on an element from a list against the same calls on the loaded record.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "proof/listed_calls.h"

namespace {

class ListedAgainstLoadedTest : public ListedCallsFixture {
 protected:
  /// Runs `calls` on customer 2, loaded and from the list, over the same stored customers, and answers both outcomes.
  std::vector<std::string> BothWays(const std::function<std::string(Customer& two)>& calls) {
    std::vector<std::string> outcomes;
    for (const bool listed : {false, true}) {
      Customer two = StoredCustomers(2, listed);
      const std::string answer = calls(two);
      outcomes.push_back(answer + "\n" + Rows(kCustomerTables));
    }
    return outcomes;
  }
};

// The caller never touches the custom fields; another connection changes one between two saves of one element.
TEST_F(ListedAgainstLoadedTest, ASecondSaveKeepsAChildThatAnotherStoredMeanwhile) {
  AddCustomer(1, "Leeds");
  Customer listed = ListedCustomerNumber(1);
  ASSERT_EQ(listed.SetName("First save"), 0);
  ASSERT_OK(listed.Update(trans));
  Sql("UPDATE abmc_custom_field SET field = 'theirs' WHERE position = 1");
  ASSERT_EQ(listed.SetName("Second save"), 0);
  ASSERT_OK(listed.Update(trans));
  EXPECT_EQ(Sql("SELECT field FROM abmc_custom_field ORDER BY position"), "field 1.0\ntheirs");
  EXPECT_EQ(Sql("SELECT name FROM abmc_customer_user"), "Second save");
}

// The same with the contact, a part with setters: a field the caller never set stays as another stored it.
TEST_F(ListedAgainstLoadedTest, ASecondSaveKeepsAContactFieldThatAnotherStoredMeanwhile) {
  AddCustomer(1, "Leeds");
  Customer listed = ListedCustomerNumber(1);
  ASSERT_EQ(listed.GetCurrentContact()->SetEmail("mine@x"), 0);
  ASSERT_OK(listed.Update(trans));
  Sql("UPDATE abmc_contacts SET first_name = 'Theirs' WHERE name_id = 1 AND expired_date IS NULL AND "
      "additional_contacts_type = 0");
  ASSERT_EQ(listed.SetName("Second save"), 0);
  ASSERT_OK(listed.Update(trans));
  EXPECT_EQ(Sql("SELECT first_name, email FROM abmc_contacts WHERE name_id = 1 AND expired_date IS NULL AND "
                "additional_contacts_type = 0"),
            "Theirs|mine@x");
}

// Customer 1's contact, as the list gave it, given whole to customer 2's, which then takes 2's name id.
TEST_F(ListedAgainstLoadedTest, AContactFromAnotherListedElementGivenWhole) {
  const auto outcomes = BothWays([&](Customer& two) {
    const Customer one = ListedCustomerNumber(1);
    *two.GetCurrentContact() = *one.GetCurrentContact();
    two.GetCurrentContact()->SetNameId(2);
    return std::to_string(two.Update(trans).GetStatusCode());
  });
  EXPECT_EQ(outcomes[1], outcomes[0]);
}

// The same, with a setter on the copy of the contact before it is given.
TEST_F(ListedAgainstLoadedTest, AChangedCopyOfAnotherListedContactGivenWhole) {
  const auto outcomes = BothWays([&](Customer& two) {
    const Customer one = ListedCustomerNumber(1);
    Contact copy = *one.GetCurrentContact();
    copy.SetNameId(2);
    *two.GetCurrentContact() = copy;
    return std::to_string(two.Update(trans).GetStatusCode());
  });
  EXPECT_EQ(outcomes[1], outcomes[0]);
}

// A plain contact, made by the caller, given whole.
TEST_F(ListedAgainstLoadedTest, APlainContactGivenWhole) {
  const auto outcomes = BothWays([&](Customer& two) {
    Contact contact;
    contact.SetNameId(2);
    contact.SetCity("Hull");
    *two.GetCurrentContact() = contact;
    return std::to_string(two.Update(trans).GetStatusCode());
  });
  EXPECT_EQ(outcomes[1], outcomes[0]);
}

// Clear, then the ids and a name again.
TEST_F(ListedAgainstLoadedTest, ClearThenSetters) {
  const auto outcomes = BothWays([&](Customer& two) {
    two.Clear();
    two.SetNewCustomerId(2);
    two.SetCustomerId(2);
    two.SetRootId(2);
    two.SetName("Cleared");
    two.GetCurrentContact()->SetNameId(2);
    return std::to_string(two.Update(trans).GetStatusCode());
  });
  EXPECT_EQ(outcomes[1], outcomes[0]);
}

// The custom fields emptied, then one added.
TEST_F(ListedAgainstLoadedTest, CustomFieldsEmptiedThenOneAdded) {
  const auto outcomes = BothWays([&](Customer& two) {
    two.GetCustomFields()->Clear();
    KAVROCustomFieldEditElement field;
    field.SetPosition(3);
    field.SetField("only");
    EXPECT_OK(two.GetCustomFields()->AddCustomField(field));
    return std::to_string(two.Update(trans).GetStatusCode());
  });
  EXPECT_EQ(outcomes[1], outcomes[0]);
}

// A save, then the custom fields emptied and saved again.
TEST_F(ListedAgainstLoadedTest, SavedThenCustomFieldsEmptied) {
  const auto outcomes = BothWays([&](Customer& two) {
    two.SetName("Once");
    std::string codes = std::to_string(two.Update(trans).GetStatusCode());
    two.GetCustomFields()->Clear();
    codes += " " + std::to_string(two.Update(trans).GetStatusCode());
    return codes;
  });
  EXPECT_EQ(outcomes[1], outcomes[0]);
}

// Saved, then every getter of the element against the loaded one.
TEST_F(ListedAgainstLoadedTest, ReadsAsTheLoadedRecordAfterASave) {
  const auto outcomes = BothWays([&](Customer& two) {
    two.SetName("Read");
    const long code = two.Update(trans).GetStatusCode();
    const Contact& contact = *two.GetCurrentContact();
    std::string read = std::to_string(code) + " " + TEXT(two, Name) + " root " + std::to_string(two.GetRootId()) +
                       " city " + TEXT(contact, City) + " first " + TEXT(contact, FirstName) + " email " +
                       TEXT(contact, Email) + " abm " + (TEXT(contact, ContactsAbmId).empty() ? "none" : "some") +
                       " extra " + TEXT(*two.GetAddlContact(0), FirstName) + " fields " +
                       std::to_string(two.GetCustomFields()->NumElements());
    return read;
  });
  EXPECT_EQ(outcomes[1], outcomes[0]);
}

// The list reads neither additional contact, so the element holds them only once the caller uses one: what the calls
// on it set is stored as for the loaded record, its field-info rows too, also after a Clear, on a copy, after a save,
// and when a rolled-back save is retried.
TEST_F(ListedAgainstLoadedTest, AnAdditionalContactFirstUsedAfterTheList) {
  const auto saved = [this](Customer& two) { return std::to_string(two.Update(trans).GetStatusCode()); };
  const std::vector<std::pair<const char*, std::function<std::string(Customer&)>>> cases = {
      {"the stored one's e-mail set",
       [&](Customer& two) {
         EXPECT_EQ(two.GetAddlContact(0)->SetEmail("late@x"), 0);
         return saved(two);
       }},
      {"the second one, not stored, given its keys, a name and field-info rows of its own",
       [&](Customer& two) {
         Contact& second = *two.GetAddlContact(1);
         second.SetAlternateId(2);
         second.SetAdditionalContactsType(2);
         EXPECT_EQ(second.SetFirstName("Second"), 0);
         second.GetDBFieldInfoAt(0).SetFieldInfoId(90);
         second.GetDBFieldInfoAt(1).SetLeadId(5);
         return saved(two);
       }},
      {"Clear, the ids again, and the stored one's name",
       [&](Customer& two) {
         two.Clear();
         two.SetNewCustomerId(2);
         two.SetRootId(2);
         EXPECT_EQ(two.SetName("Cleared"), 0);
         two.GetCurrentContact()->SetNameId(2);
         EXPECT_EQ(two.GetAddlContact(0)->SetFirstName("After"), 0);
         return saved(two);
       }},
      {"set, saved in a level that is rolled back, and saved again",
       [&](Customer& two) {
         EXPECT_EQ(trans->BeginTransaction(), 0);
         EXPECT_EQ(two.GetAddlContact(0)->SetEmail("again@x"), 0);
         const std::string first = saved(two);
         EXPECT_EQ(trans->Rollback(), 0);
         return first + " " + saved(two);
       }},
      {"the element saved, then the stored one's e-mail set, and saved again",
       [&](Customer& two) {
         EXPECT_EQ(two.SetName("Once"), 0);
         const std::string first = saved(two);
         EXPECT_EQ(two.GetAddlContact(0)->SetEmail("after@x"), 0);
         return first + " " + saved(two);
       }},
      {"set on a copy of the element",
       [&](Customer& two) {
         Customer copy = two;
         EXPECT_EQ(copy.GetAddlContact(0)->SetEmail("copy@x"), 0);
         return saved(copy);
       }},
      {"a copy of the stored one, changed and given whole",
       [&](Customer& two) {
         Contact copy = *two.GetAddlContact(0);
         EXPECT_EQ(copy.SetEmail("given@x"), 0);
         *two.GetAddlContact(0) = copy;
         return saved(two);
       }},
      {"a copy of the stored one, taken through the const accessor, changed and given back",
       [&](Customer& two) {
         Contact copy = *std::as_const(two).GetAddlContact(0);
         EXPECT_EQ(copy.SetEmail("given@x"), 0);
         *two.GetAddlContact(0) = copy;
         return saved(two);
       }},
  };
  for (const auto& [what, calls] : cases) {
    const auto outcomes = BothWays(calls);
    EXPECT_EQ(outcomes[1], outcomes[0]) << what;
  }
}

// A save makes the element the stored record by an assignment, in which the holders copy the additional contacts and
// the parts that lie within the element are given theirs: a contact given whole after the save is stored whole.
TEST_F(ListedAgainstLoadedTest, AContactGivenWholeAfterASave) {
  const auto outcomes = BothWays([&](Customer& two) {
    EXPECT_EQ(two.SetName("Once"), 0);
    const std::string first = std::to_string(two.Update(trans).GetStatusCode());
    Customer one;
    EXPECT_OK(one.Load(1, trans));
    Contact contact = *one.GetCurrentContact();
    contact.SetNameId(2);
    EXPECT_EQ(contact.SetCity("Hull"), 0);
    *two.GetCurrentContact() = contact;
    return first + " " + std::to_string(two.Update(trans).GetStatusCode());
  });
  EXPECT_EQ(outcomes[1], outcomes[0]);
}

// An element assigned from another element of the list, then saved.
TEST_F(ListedAgainstLoadedTest, AnElementAssignedFromAnother) {
  std::vector<std::string> outcomes;
  for (const bool listed : {false, true}) {
    Customer one = StoredCustomers(1, listed);
    Customer copy;
    copy = one;
    Customer moved = std::move(copy);
    std::vector<Customer> many(1, moved);
    for (int i = 0; i < 20; ++i) many.push_back(many.back());
    many.back().SetName("Grown");
    const long code = many.back().Update(trans).GetStatusCode();
    outcomes.push_back(std::to_string(code) + "\n" + Rows(kCustomerTables));
  }
  EXPECT_EQ(outcomes[1], outcomes[0]);
}

}  // namespace
