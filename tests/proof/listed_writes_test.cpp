// Writes through GetElement(), renumbering and a failed save then a retry, on an element from a list against the same
// calls on the loaded record, with every table compared.

#include <kavro/names/vendor.h>

#include <cstring>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "proof/listed_calls.h"
#include "proof/vendors.h"

namespace {

using Vendor = KAVROVendorEditListElement;

class ListedWritesTest : public ListedCallsFixture {
 protected:
  // ASSERT_OK leaves only this helper when it fails, so the calling test goes on without the
  // vendor.
  void StoreVendor(long id) {
    Vendor vendor = NewVendor(id);
    ASSERT_OK(vendor.Add(trans));
  }
  Vendor ListedVendor(long id) {
    return Listed<VendorEDIterator>([&](auto out) { VendorEditList().Load(out, trans); }, &Vendor::GetVendorId, id);
  }
  // Both the tables that are wiped before a run and those whose rows are compared after it. A
  // table that a case writes but that is not named here would go unchecked.
  const std::vector<std::string> kVendorTables{"abmc_vendor_user", "abmc_vendor_internal", "abmc_vendor_bank_account",
                                               "abmc_contacts"};
  const std::vector<std::string> kAccountTables{"abmc_account_user", "abmc_account_internal"};
};

// Each case runs its calls on a loaded record and on one from the list, over the same stored rows; the rows after must
// be the same, and so must what the call answers.
TEST_F(ListedWritesTest, CallsOnAListedElementStoreWhatTheyStoreOnTheLoadedOne) {
  struct AccountCase {
    // More than a label: the loop below searches this text to choose the cases whose results are
    // not compared, so rewording it can change what is checked.
    const char* what;
    // Gets the fixture as well, for cases that inject faults or write as somebody else, and
    // returns the status code of the save.
    std::function<long(ListedWritesTest&, Account&)> calls;
  };
  const std::vector<AccountCase> accounts = {
      {"name through GetElement",
       [](auto&, Account& a) {
         std::strcpy(a.GetElement()->name, "Through");
         return a.Update(nullptr).GetStatusCode();
       }},
      {"name through GetElement and a setter",
       [](auto&, Account& a) {
         std::strcpy(a.GetElement()->name, "Through");
         // Unlike the case before, a setter is called too, and now both elements must store the
         // same rows.
         a.SetIsHidden(0);
         return a.Update(nullptr).GetStatusCode();
       }},
      {"memo through GetElement and a setter",
       [](auto&, Account& a) {
         // The list does not read the memo, so on the listed element this writes into a column
         // that was never filled from the file.
         std::strcpy(a.GetElement()->cc_memo, "their memo");
         a.SetIsHidden(0);
         return a.Update(nullptr).GetStatusCode();
       }},
      {"renumbered onto account 2",
       [](auto&, Account& a) {
         a.SetAccountId(2);
         a.SetName("Moved");
         return a.Update(nullptr).GetStatusCode();
       }},
      {"renumbered onto a free id",
       [](auto&, Account& a) {
         a.SetAccountId(7);
         a.SetName("Moved");
         return a.Update(nullptr).GetStatusCode();
       }},
      {"a failed save, healed, another writes the memo, then a retry",
       [](ListedWritesTest& t, Account& a) {
         t.FailOn("UPDATE", "abmc_account_user");
         a.SetName("Second");
         const long first = a.Update(nullptr).GetStatusCode();
         t.Heal();
         // Has no WHERE, so it changes the memo of every account. It runs between the failure and
         // the retry, and both elements must leave the same memo behind.
         t.Sql("UPDATE abmc_account_internal SET cc_memo = 'theirs'");
         // Packs both answers into one number, so that a difference in either shows. A first code
         // of -6032 and a second of 0 would give -60320000.
         return first * 10000 + a.Update(nullptr).GetStatusCode();
       }},
      {"a failed save in the caller's level, rolled back, then a retry",
       [](ListedWritesTest& t, Account& a) {
         a.SetName("Second");
         t.FailOn("UPDATE", "abmc_account_internal");
         // The level is opened after the name is set and before the memo is. The failed save runs
         // inside it, and the rollback undoes the level while the element keeps its changes for
         // the retry.
         EXPECT_EQ(t.trans->BeginTransaction(), 0);
         a.SetCcMemo("mine");
         const long first = a.Update(t.trans).GetStatusCode();
         EXPECT_EQ(t.trans->Rollback(), 0);
         t.Heal();
         // A column that the case itself never sets. The loaded element's retry may overwrite it
         // and the listed one's keeps it, which is why this case is not compared below.
         t.Sql("UPDATE abmc_account_user SET tax_line_id_num = 77");
         return first * 10000 + a.Update(t.trans).GetStatusCode();
       }},
      {"cleared, its id set again, named",
       [](auto&, Account& a) {
         a.Clear();
         // Must follow Clear, which would otherwise take the id away again and leave the save
         // without a record to aim at.
         a.SetAccountId(1);
         a.SetName("Cleared");
         return a.Update(nullptr).GetStatusCode();
       }},
  };
  for (const AccountCase& c : accounts) {
    // Indexed by the bool of the loop below: 0 is the loaded record, which serves as the
    // reference, and 1 the listed one.
    std::string outcome[2];
    long code[2];
    for (const bool listed : {false, true}) {
      // Each run starts from rows stored afresh, so the second never sees what the first wrote.
      Wipe(kAccountTables);
      Account account = AccountBesideAnother(listed);
      code[listed] = c.calls(*this, account);
      outcome[listed] = Rows(kAccountTables) + "routing " + RoutingNumber();
    }
    // Where the two may differ by what callers are told: a write through GetElement() stores on a listed element
    // alone, and a listed save keeps what another stored meanwhile where the loaded one writes its whole half.
    if (std::string(c.what) == "name through GetElement" ||
        std::string(c.what).find("caller's level") != std::string::npos)
      continue;
    // An EXPECT and not an ASSERT, so one case that differs does not hide the others. The skipped
    // cases have still run, and expectations inside their calls count.
    EXPECT_EQ(code[1], code[0]) << c.what;
    EXPECT_EQ(outcome[1], outcome[0]) << c.what;
  }

  struct VendorCase {
    // Searched by the loop below as well: a text with "internal half" in it takes the case out of
    // the comparison.
    const char* what;
    std::function<long(ListedWritesTest&, Vendor&)> calls;
  };
  const std::vector<VendorCase> vendors = {
      {"bank name through the bank account's GetElement",
       [](auto& t, Vendor& v) {
         std::strcpy(v.GetCurrentBankAccount()->GetElement()->bank_ref_name, "Other bank");
         return v.Update(t.trans).GetStatusCode();
       }},
      {"bank name by its setter",
       [](auto& t, Vendor& v) {
         v.GetCurrentBankAccount()->SetBankRefName("Other bank");
         return v.Update(t.trans).GetStatusCode();
       }},
      {"name through the vendor's GetElement",
       [](auto& t, Vendor& v) {
         std::strcpy(v.GetElement()->name, "Through");
         v.SetIsHidden(1);
         return v.Update(t.trans).GetStatusCode();
       }},
      {"an address line through the current contact's GetElement, and its note by a setter",
       [](auto& t, Vendor& v) {
         std::strcpy(v.GetCurrentContact()->GetElement()->address_line1, "1 Quay");
         // The note comes through a setter and the address line does not, so one save has to store
         // both kinds of change to the same contact.
         EXPECT_EQ(v.GetCurrentContact()->SetNote("by a setter"), 0);
         return v.Update(t.trans).GetStatusCode();
       }},
      {"the bank account given whole from vendor 2's",
       [](auto& t, Vendor& v) {
         Vendor other;
         // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
         // stand in a function that returns a long.
         EXPECT_OK(other.Load(2, t.trans));
         *v.GetCurrentBankAccount() = *other.GetCurrentBankAccount();
         return v.Update(t.trans).GetStatusCode();
       }},
      {"renumbered onto vendor 2",
       [](auto& t, Vendor& v) {
         v.SetNewVendorId(2);
         v.SetName("Moved");
         return v.Update(t.trans).GetStatusCode();
       }},
      {"an additional contact, which the list does not read, given its keys and a name",
       [](auto& t, Vendor& v) {
         // A reference, so that the setters reach the vendor's own contact. Changes to a copy
         // would never be saved.
         Contact& additional = *v.GetAddlContact(0);
         additional.SetAlternateId(1);
         additional.SetAdditionalContactsType(1);
         additional.SetFirstName("Late");
         return v.Update(t.trans).GetStatusCode();
       }},
      {"deleted", [](auto& t, Vendor& v) { return v.Delete(t.trans).GetStatusCode(); }},
      {"deleted after another process deleted its internal half",
       [](auto& t, Vendor& v) {
         // Stands in for the other process through plain SQL. It runs after the vendor was read,
         // so the element still holds a record whose half is gone.
         t.Sql("DELETE FROM abmc_vendor_internal WHERE vendor_id = 1");
         return v.Delete(t.trans).GetStatusCode();
       }},
      {"renamed after another process deleted its internal half",
       [](auto& t, Vendor& v) {
         t.Sql("DELETE FROM abmc_vendor_internal WHERE vendor_id = 1");
         v.SetName("Renamed");
         return v.Update(t.trans).GetStatusCode();
       }},
      {"renamed after another process deleted its bank account",
       [](auto& t, Vendor& v) {
         // Unlike the cases that lose the internal half, this one is compared: both elements must
         // answer and store the same.
         t.Sql("DELETE FROM abmc_vendor_bank_account WHERE vendor_id = 1");
         v.SetName("Renamed");
         return v.Update(t.trans).GetStatusCode();
       }},
  };
  for (const VendorCase& c : vendors) {
    std::string outcome[2];
    long code[2];
    for (const bool listed : {false, true}) {
      Wipe(kVendorTables);
      // SQLite keeps its AUTOINCREMENT counters here, and they outlast the deletion of the rows.
      // Without the reset the second run would get higher ids and its rows would differ for that
      // reason alone.
      Sql("DELETE FROM sqlite_sequence");
      // Both vendors are stored in the same order in each run, so generated ids match. Vendor 2 is
      // there to be copied from, to be renumbered onto, and to show whether a call on vendor 1
      // touches it.
      StoreVendor(1);
      StoreVendor(2);
      Vendor vendor;
      if (listed) {
        vendor = ListedVendor(1);
      } else {
        ASSERT_OK(vendor.Load(1, trans));
      }
      code[listed] = c.calls(*this, vendor);
      // Generated identifiers differ from run to run, so each becomes the same word before the
      // comparison. The pattern takes 36 characters in braces, upper-case hexadecimal digits and
      // hyphens; in lower case they would stay and make the runs differ.
      outcome[listed] = std::regex_replace(Rows(kVendorTables), std::regex("\\{[0-9A-F-]{36}\\}"), "<guid>");
    }
    // A record found half is not written from the list, and the save answers 6042, as callers are told.
    if (std::string(c.what).find("internal half") != std::string::npos) continue;
    EXPECT_EQ(code[1], code[0]) << c.what;
    EXPECT_EQ(outcome[1], outcome[0]) << c.what;
  }
}

}  // namespace
