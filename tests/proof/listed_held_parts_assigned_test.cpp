// A holder of parts given another customer whole: what the holder's calls store after it, against the same calls on a
// fresh copy of that other customer.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "proof/listed_calls.h"

namespace {

class ListedHeldPartsAssignedTest : public ListedCallsFixture {
 protected:
  /// Customers 1 and 2 stored.
  void Store() {
    Wipe(kCustomerTables);
    AddCustomer(1, "Leeds");
    AddCustomer(2, "York");
  }
  /// Customer 2 from the list, its additional contacts untouched, or loaded.
  Customer Source(bool listed) {
    Customer two = ListedCustomerNumber(2);
    if (!listed) {
      EXPECT_OK(two.Load(2, trans));
    }
    return two;
  }
  /// Customer 1 from the list or loaded, with its first additional contact made.
  Customer Holder(bool listed) {
    Customer one = ListedCustomerNumber(1);
    if (!listed) {
      EXPECT_OK(one.Load(1, trans));
    }
    one.GetAddlContact(0);
    return one;
  }
};

// The holder's first additional contact was made, the source's was not: after the assignment the holder is the source,
// so a setter on that contact and a save, or the contact's own write, store what they store on a copy of the source.
TEST_F(ListedHeldPartsAssignedTest, AHolderGivenACustomerWholeSavesAsACopyOfIt) {
  struct Case {
    const char* what;
    std::function<Util::Status(Customer&)> calls;
  };
  const std::vector<Case> calls = {
      {"a setter on the additional contact, then the customer's Update",
       [this](Customer& two) {
         EXPECT_EQ(two.GetAddlContact(0)->SetFirstName("Changed"), 0);
         return two.Update(trans);
       }},
      {"the additional contact's own Update",
       [this](Customer& two) {
         EXPECT_EQ(two.GetAddlContact(0)->SetFirstName("Changed"), 0);
         return two.GetAddlContact(0)->Update(trans);
       }},
      {"the additional contact's own AddOrUpdate",
       [this](Customer& two) {
         EXPECT_EQ(two.GetAddlContact(0)->SetFirstName("Changed"), 0);
         return two.GetAddlContact(0)->AddOrUpdate(trans);
       }},
  };
  for (const Case& c : calls) {
    for (const bool holder_listed : {true, false}) {
      for (const bool moved : {false, true}) {
        const std::string where = std::string(c.what) + (holder_listed ? ", holder from the list" : ", holder loaded") +
                                  (moved ? ", moved" : ", copied");
        Store();
        Customer copy = Source(/*listed=*/true);
        const Util::Status on_copy = c.calls(copy);
        const std::string expected = Rows(kCustomerTables);

        Store();
        Customer holder = Holder(holder_listed);
        Customer source = Source(/*listed=*/true);
        if (moved) {
          holder = std::move(source);
        } else {
          holder = source;
        }
        const Util::Status on_holder = c.calls(holder);
        EXPECT_EQ(on_holder.GetStatusCode(), on_copy.GetStatusCode()) << where;
        EXPECT_EQ(Rows(kCustomerTables), expected) << where;
      }
    }
  }
}

// A move takes the current contact away from an element from a list. A holder given what is left keeps its own
// contact, blank, and that notes nothing of the calls on it: so the holder's save is refused, and stores nothing,
// where it would otherwise store the name without what the caller set in the contact.
TEST_F(ListedHeldPartsAssignedTest, AHolderGivenAListedCustomerWithoutItsContactRefusesItsSave) {
  Store();
  const std::string stored = Rows(kCustomerTables);
  for (const bool holder_listed : {true, false}) {
    Customer holder = Holder(holder_listed);
    const Contact* contact = holder.GetCurrentContact();
    Customer source = Source(/*listed=*/true);
    const Customer taken = std::move(source);
    holder = source;  // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move): what the move left
    EXPECT_EQ(holder.GetCurrentContact(), contact);
    EXPECT_EQ(holder.SetName("Changed"), 0);
    EXPECT_EQ(holder.GetCurrentContact()->SetFirstName("Changed"), 0);
    EXPECT_TRUE(holder.Update(trans).Failed()) << (holder_listed ? "holder from the list" : "holder loaded");
    EXPECT_EQ(Rows(kCustomerTables), stored);
  }
}

}  // namespace
