// The unit of an operation with no level open, tried at its edges: failed writes and their retries, codes, and
// callbacks that call back in.

#include <kavro/kavro.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "proof/composites.h"
#include "proof/vendors.h"
#include "support/faults.h"
#include "support/fixture.h"

namespace {

// DiskFaults is the first base, so it is constructed before the fixture and destroyed after it.
// Both bases have a Heal, and the using-declaration makes the plain name mean the fixture's; the
// other has to be called as DiskFaults::Heal.
class UnitEdgeTest : protected DiskFaults, public CompanyFileTest {
 protected:
  using CompanyFileTest::Heal;
};

TEST_F(UnitEdgeTest, AFailedAddLeavesNoGeneratedIdAndItsRetryStoresOnce) {
  // Both passes share one company file and reuse the same ids, so each block ends by emptying the
  // tables it wrote to.
  for (const bool level_zero : {true, false}) {
    SCOPED_TRACE(level_zero ? "with no level open" : "in a level of the caller's");
    {
      KAVROClassEditListElement record;
      record.SetClassId(3);
      record.SetName("Retail");
      // The fault is set before the level opens and healed after its rollback, so neither step
      // falls inside the level.
      FailOn("INSERT", "abmc_class");
      if (!level_zero) trans->BeginTransaction();
      EXPECT_TRUE(record.Add(trans).Failed());
      if (!level_zero) trans->Rollback();
      Heal();
      // The id made during the failed Add must be gone from the element too, not just from the
      // table. After the retry the element has to hold the id of the one stored row.
      EXPECT_EQ(TEXT(record, ClassAbmId), "");
      EXPECT_OK(record.Add(trans));
      EXPECT_EQ(Sql("SELECT count(*) FROM abmc_class"), "1");
      EXPECT_EQ(TEXT(record, ClassAbmId), Sql("SELECT class_abm_id FROM abmc_class"));
      Sql("DELETE FROM abmc_class");
    }
    {
      // The vendor's contact is stored before its bank account, which fails.
      KAVROVendorEditListElement vendor = NewVendor(9);
      FailOn("INSERT", "abmc_vendor_bank_account");
      if (!level_zero) trans->BeginTransaction();
      EXPECT_TRUE(vendor.Add(trans).Failed());
      if (!level_zero) trans->Rollback();
      Heal();
      // The contact's write had succeeded before the bank account failed, so its generated id has
      // to be taken back along with its row.
      EXPECT_EQ(TEXT(*vendor.GetCurrentContact(), ContactsAbmId), "");
      // Sql joins the results of several statements with newlines, and the columns of one row with
      // a bar.
      EXPECT_EQ(Sql("SELECT count(*) FROM abmc_vendor_user; SELECT count(*) FROM abmc_contacts"), "0\n0");
      EXPECT_OK(vendor.Add(trans));
      EXPECT_EQ(Sql("SELECT count(*) FROM abmc_vendor_user; SELECT count(*) FROM abmc_contacts; "
                    "SELECT count(*) FROM abmc_vendor_bank_account"),
                "1\n1\n1");
      EXPECT_EQ(TEXT(*vendor.GetCurrentContact(), ContactsAbmId), Sql("SELECT contacts_abm_id FROM abmc_contacts"));
      EXPECT_OK(vendor.Delete(trans));
      Sql("DELETE FROM abmc_vendor_user; DELETE FROM abmc_vendor_internal; DELETE FROM abmc_contacts; "
          "DELETE FROM abmc_vendor_bank_account");
    }
    {
      // A customer's ship-to is saved before the customer's row.
      const auto customer = Composite::Make(Composite::kCustomer, 4);
      // The number given to Edit is what Version() answers after a load, so the check on `stored`
      // below shows that the retry wrote the edited content and not just the right number of rows.
      customer->Edit(1);
      FailOn("INSERT", "abmc_custom_field");
      if (!level_zero) trans->BeginTransaction();
      EXPECT_TRUE(customer->Add(trans).Failed());
      if (!level_zero) trans->Rollback();
      Heal();
      EXPECT_EQ(Sql("SELECT count(*) FROM abmc_ship_to; SELECT count(*) FROM abmc_customer_user"), "0\n0");
      EXPECT_OK(customer->Add(trans));
      EXPECT_EQ(Sql("SELECT count(*) FROM abmc_ship_to; SELECT count(*) FROM abmc_customer_user; "
                    "SELECT count(*) FROM abmc_contacts"),
                "1\n1\n2");
      const auto stored = Composite::Make(Composite::kCustomer, 4);
      ASSERT_OK(stored->Load(trans));
      EXPECT_EQ(stored->Version(), 1);
      Sql("DELETE FROM abmc_ship_to; DELETE FROM abmc_customer_user; DELETE FROM abmc_customer_internal; "
          "DELETE FROM abmc_contacts; DELETE FROM abmc_custom_field");
    }
  }
}

TEST_F(UnitEdgeTest, AFullDiskAnswersTheSameCodeWithAndWithoutALevel) {
  for (const bool level_zero : {true, false}) {
    SCOPED_TRACE(level_zero ? "with no level open" : "at the caller's commit");
    const auto customer = Composite::Make(Composite::kCustomer, level_zero ? 1 : 2);
    customer->Edit(1);
    Util::Status status;
    // With no level open the Add commits its own work, so the full disk shows in its status. In a
    // level the Add has to succeed first; the fault is set after it, so that the caller's Commit
    // is what meets it.
    if (level_zero) {
      DiskFaults::FailAfter(0, SQLITE_FULL);
      status = customer->Add(trans);
    } else {
      ASSERT_EQ(trans->BeginTransaction(), 0);
      ASSERT_OK(customer->Add(trans));
      DiskFaults::FailAfter(0, SQLITE_FULL);
      // Commit answers a bare code. Putting it in a Status lets both branches share the comparison
      // below.
      status.SetStatusCode(trans->Commit());
      trans->Rollback();
    }
    EXPECT_TRUE(DiskFaults::Heal());
    EXPECT_EQ(status.GetStatusCode(), ESQL::kDiskFull);
    if (level_zero) {
      // This is checked for the Add alone, because the other branch's status was built here from a
      // code and carries no attributes.
      EXPECT_EQ(status.GetLongAttribute("DMExtendedError"), ESQL::kDiskFull);
    }
    // A failed commit may leave the transaction invalid or a level open; either is cleared here,
    // so the retry starts at level zero in both passes.
    if (!trans->IsValid() || trans->GetNestingLevel() > 0) trans->Rollback();
    EXPECT_TRUE(trans->IsValid());
    EXPECT_EQ(Sql("SELECT count(*) FROM abmc_customer_user"), "0");
    EXPECT_OK(customer->Add(trans));
    EXPECT_EQ(Sql("SELECT count(*) FROM abmc_customer_user"), "1");
    Sql("DELETE FROM abmc_ship_to; DELETE FROM abmc_customer_user; DELETE FROM abmc_customer_internal; "
        "DELETE FROM abmc_contacts; DELETE FROM abmc_custom_field");
  }
}

TEST_F(UnitEdgeTest, AFailedDateConversionIsLogged) {
  Hide("abmc_vendor_user");
  EXPECT_TRUE(KAVROEditListElement::SpecialConvertDates(file.get()).Failed());
  Heal();
  EXPECT_TRUE(Logged("SpecialConvertDates failed")) << log;
}

/// The price-rule writer with two scopes and two item prices.
struct Writer {
  // The children are allocated here and handed to the writer as raw pointers. A successful write
  // empties the writer's slots; a failed one leaves them filled, and the destructor then frees
  // what is left.
  Writer() {
    rule.SetPriceRuleId(5);
    rule.SetTimestampTms(100);
    rule.SetModtimestampTms(200);
    writer.SetScope(new Scope{1, 2, 3, "a", {{0, new ScopeDetail{11, "a"}}, {1, new ScopeDetail{12, "b"}}}}, 0);
    writer.SetScope(new Scope{4, 5, 6, "b", {{0, new ScopeDetail{13, "c"}}}}, 1);
    writer.SetPriceRuleItem(new KAVROPriceRuleItem{21, "10"}, 0);
    writer.SetPriceRuleItem(new KAVROPriceRuleItem{22, "9.5"}, 1);
  }
  ~Writer() {
    for (size_t i = 0; i < writer.GetScopeSize(); ++i) {
      if (Scope* scope = writer.GetScope(i)) {
        // The details are reached through their scope, so they have to be deleted before it.
        for (auto& [index, detail] : scope->details) delete detail;
        delete scope;
      }
    }
    for (size_t i = 0; i < writer.GetPriceRuleItemSize(); ++i) delete writer.GetPriceRuleItem(i);
  }
  /// How many children the writer still holds.
  int Held() {
    // A full writer counts 7: two scopes, three details (two in the first scope, one in the
    // second) and two items. The comparisons with nullptr add 0 or 1.
    int held = 0;
    for (size_t i = 0; i < writer.GetScopeSize(); ++i) {
      if (Scope* scope = writer.GetScope(i)) {
        ++held;
        for (auto& [index, detail] : scope->details) held += detail != nullptr;
      }
    }
    for (size_t i = 0; i < writer.GetPriceRuleItemSize(); ++i) held += writer.GetPriceRuleItem(i) != nullptr;
    return held;
  }

  KAVROPriceRuleEditListElement rule;
  KAVROPriceRule writer;
};

TEST_F(UnitEdgeTest, ThePriceRuleWriterWithNoLevelOpenRetriesAfterAnyFaultAndStoresOnce) {
  // One row of four counts: rules, scopes, details, items. A complete store reads "1|2|3|2".
  const char* const stored =
      "SELECT (SELECT count(*) FROM abmc_price_rule), (SELECT count(*) FROM abmc_price_rule_scope), "
      "(SELECT count(*) FROM abmc_price_rule_scope_detail), "
      "(SELECT count(*) FROM abmc_price_rule_item)";
  // The faults strike at different depths. Item 22 is the second item and entity 13 belongs to the
  // second scope, so siblings may already be written when they fail; the failed sync comes at the
  // commit, after the rows.
  const struct {
    const char* name;
    std::function<void()> fault;
  } faults[] = {
      {"a failed item", [&] { FailOn("INSERT", "abmc_price_rule_item", "NEW.item_id = 22"); }},
      {"a failed detail", [&] { FailOn("INSERT", "abmc_price_rule_scope_detail", "NEW.entity_id = 13"); }},
      {"a hidden item table", [&] { Hide("abmc_price_rule_item"); }},
      {"a failed sync at commit", [&] { DiskFaults::FailSyncs(1); }},
  };
  for (const bool updating : {false, true}) {
    for (const auto& fault : faults) {
      SCOPED_TRACE(std::string(fault.name) + (updating ? ", Update" : ", Add"));
      Writer writer;
      // An Update needs a stored rule to work on. That row was committed beforehand, so it
      // survives the failed Update, and the expected counts are "1|0|0|0" instead of all zeros.
      if (updating) {
        ASSERT_OK(writer.rule.Add(trans));
      }
      fault.fault();
      const Util::Status failed =
          updating ? writer.writer.Update(writer.rule, trans) : writer.writer.Add(writer.rule, trans);
      EXPECT_TRUE(failed.Failed());
      // The loop does not know which kind of fault it set, so it lifts both: the fixture's failed
      // or hidden tables, then the disk's.
      Heal();
      DiskFaults::Heal();
      EXPECT_EQ(Sql(stored), updating ? "1|0|0|0" : "0|0|0|0");
      // After a failure the writer must still own all its children, or the retry on the next line
      // would store a rule without them.
      EXPECT_EQ(writer.Held(), 7);
      EXPECT_OK(updating ? writer.writer.Update(writer.rule, trans) : writer.writer.Add(writer.rule, trans));
      EXPECT_EQ(Sql(stored), "1|2|3|2");
      EXPECT_EQ(writer.Held(), 0);
      Sql("DELETE FROM abmc_price_rule; DELETE FROM abmc_price_rule_scope; DELETE FROM abmc_price_rule_scope_detail; "
          "DELETE FROM abmc_price_rule_item");
    }
  }
}

/// What an item's Add asks of the caller.
std::function<void()> calling_back;
// A plain function can capture nothing, so the test's closure reaches it through the global
// `calling_back`. While that is empty the function just answers false, and AddItem works as an
// ordinary add.
bool HasGroupedItems(short) {
  if (calling_back) calling_back();
  return false;
}

// The item is built anew on each call. An add made from within the callback passes another id, so
// that a refusal cannot be mistaken for a clash with the outer item 5.
Util::Status AddItem(DBMgr::DMTransaction* trans, long id = 5) {
  KAVROItemEditListElement item;
  item.SetNewItemId(id);
  item.SetName("Widget");
  return item.Add(HasGroupedItems, trans);
}

TEST_F(UnitEdgeTest, FromACallbackWritesOfEveryKindAreRefusedAndReadsWork) {
  KAVROClassEditListElement retail;
  retail.SetClassId(1);
  retail.SetName("Retail");
  ASSERT_OK(retail.Add(trans));
  // Vendor 9 is there for the Update, Delete and list attempts to find.
  KAVROVendorEditListElement stored_vendor = NewVendor(9);
  ASSERT_OK(stored_vendor.Add(trans));

  struct Attempt {
    const char* name;
    std::function<long()> run;
    long expected;
  };
  // Each attempt answers the code it got, or a negative number of its own when something around it
  // went wrong: -1 for a failed load, -2 for a writer that lost children, and so on to -6. A
  // mismatch thus tells which step broke.
  const Attempt attempts[] = {
      {"a vendor Update",
       [&] {
         KAVROVendorEditListElement vendor;
         // The load has to work inside the callback; the write after it is what gets refused.
         if (vendor.Load(9, trans).Failed()) return -1L;
         vendor.SetName("changed");
         return vendor.Update(trans).GetStatusCode();
       },
       ESQL::kWithinCallback},
      {"a vendor Delete",
       [&] {
         KAVROVendorEditListElement vendor;
         if (vendor.Load(9, trans).Failed()) return -1L;
         return vendor.Delete(trans).GetStatusCode();
       },
       ESQL::kWithinCallback},
      {"a customer Add",
       [&] {
         const auto customer = Composite::Make(Composite::kCustomer, 7);
         customer->Edit(1);
         return customer->Add(trans).GetStatusCode();
       },
       ESQL::kWithinCallback},
      {"an employee Add",
       [&] {
         const auto employee = Composite::Make(Composite::kEmployee, 7);
         employee->Edit(1);
         return employee->Add(trans).GetStatusCode();
       },
       ESQL::kWithinCallback},
      {"an item Add within the item's Add", [&] { return AddItem(trans, 6).GetStatusCode(); }, ESQL::kWithinCallback},
      {"a price rule writer",
       [&] {
         Writer writer;
         writer.rule.SetPriceRuleId(8);
         const long code = writer.writer.Add(writer.rule, trans).GetStatusCode();
         // A refused write counts as a failure, so the writer must keep its 7 children, which its
         // destructor then frees.
         return writer.Held() == 7 ? code : -2L;
       },
       ESQL::kWithinCallback},
      {"a list load",
       [&] {
         const std::string walked = Walk<VendorEDIterator>([&](auto out) { VendorEditList().Load(out, trans); },
                                                           [](const auto& v) { return v.GetVendorId(); });
         return walked == "9" ? 0L : -3L;
       },
       0},
      {"a list load by stamp",
       [&] {
         const std::string walked =
             Walk<ClassEDIterator>([&](auto out) { ClassEditList().LoadElementsByModTime(out, trans).Ignore(); },
                                   [](const auto& c) { return c.GetClassId(); });
         // The status of the load is ignored because a failure also reaches the walk, which then
         // answers "<failed>".
         return walked == "<failed>" ? -4L : 0L;
       },
       0},
      {"a level's unit", [&] { return trans->GetNestingLevel() == 0 && trans->GetUnitOfWork() == nullptr ? 0L : -5L; },
       0},
      {"a begin, then commit",
       [&] {
         const long begun = trans->BeginTransaction();
         const long committed = trans->Commit();
         // Both calls must be refused alike. If the begin had opened a level, the two codes would
         // differ and the attempt would answer -6.
         return begun == committed ? begun : -6L;
       },
       ESQL::kWithinCallback},
  };
  for (const Attempt& attempt : attempts) {
    SCOPED_TRACE(attempt.name);
    int calls = 0;
    calling_back = [&] {
      // The attempt runs on the first call only. One attempt adds an item itself, and its callback
      // would otherwise start the attempt again without end.
      if (calls++ == 0) {
        EXPECT_EQ(attempt.run(), attempt.expected);
      }
    };
    EXPECT_OK(AddItem(trans));
    // The closure refers to `calls` and `attempt`, which end with this pass, so it must not stay
    // behind.
    calling_back = nullptr;
    EXPECT_GT(calls, 0);
    // The outer item is stored in spite of the refusal inside it, and item 6 of the nested attempt
    // is not.
    EXPECT_EQ(Sql("SELECT group_concat(item_id) FROM abmc_item_user"), "5");
    EXPECT_EQ(Sql("SELECT group_concat(class_id) FROM abmc_class; SELECT name FROM abmc_vendor_user; "
                  "SELECT count(*) FROM abmc_customer_user; SELECT count(*) FROM abmc_employee; "
                  "SELECT count(*) FROM abmc_price_rule"),
              "1\nVendor 9\n0\n0\n0");
    EXPECT_EQ(trans->GetNestingLevel(), 0U);
    EXPECT_TRUE(trans->IsValid());
    // The next pass adds item 5 again, so its id has to be free.
    Sql("DELETE FROM abmc_item_user; DELETE FROM abmc_item_internal");
  }
}

TEST_F(UnitEdgeTest, FromACallbackInTheCallersLevelNothingEndsOrCommitsIt) {
  ASSERT_EQ(trans->BeginTransaction(), 0);
  // The refused Commit and Rollback must leave the caller's level as it was: it still counts 1
  // inside the callback and after the Add.
  calling_back = [&] {
    EXPECT_EQ(trans->Commit(), ESQL::kWithinCallback);
    EXPECT_EQ(trans->Rollback(), ESQL::kWithinCallback);
    EXPECT_EQ(trans->BeginTransaction(), ESQL::kWithinCallback);
    EXPECT_EQ(trans->GetNestingLevel(), 1U);
  };
  EXPECT_OK(AddItem(trans));
  calling_back = nullptr;
  EXPECT_EQ(trans->GetNestingLevel(), 1U);
  // Sql does not see the item while the level is open. The 0 here and the 1 after the commit show
  // that the callback's Commit stored nothing early and its Rollback threw nothing away.
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_item_user"), "0");
  EXPECT_EQ(trans->Commit(), 0);
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_item_user"), "1");
}

TEST_F(UnitEdgeTest, TheLogSinkOfAFailingOperationMayNotWriteAndNothingOfItLasts) {
  // Each line makes and drops records, and tries to save them; the outer write fails afterwards.
  int lines = 0;
  Util::GetOps().SetLogSink([&](const Util::LogLine&) {
    ++lines;
    // `lines` was just raised, so the ids differ from line to line: the first makes vendor 21 and
    // customer 31, the second 22 and 32.
    auto vendor = std::make_unique<KAVROVendorEditListElement>(NewVendor(20 + lines));
    EXPECT_EQ(vendor->SetTaxIdentifier("123456789"), 0);
    EXPECT_CODE(ESQL::kWithinCallback, vendor->Add(trans));
    // The refused Add must leave the secret in the element as plain text, as any failed write
    // does.
    EXPECT_EQ(TEXT(*vendor, TaxIdentifier), "123456789");
    auto customer = Composite::Make(Composite::kCustomer, 30 + lines);
    customer->Edit(1);
    EXPECT_TRUE(customer->Add(trans).Failed());
    EXPECT_EQ(trans->BeginTransaction(), ESQL::kWithinCallback);
  });
  const auto employee = Composite::Make(Composite::kEmployee, 2);
  employee->Edit(1);
  FailOn("INSERT", "abmc_custom_field");
  EXPECT_TRUE(employee->Add(trans).Failed());
  Heal();
  const auto vendor = Composite::Make(Composite::kVendor, 3);
  vendor->Edit(1);
  Hide("abmc_vendor_bank_account");
  EXPECT_TRUE(vendor->Add(trans).Failed());
  Heal();
  // The sink holds `lines` by reference, so it has to be removed before the test returns. Removing
  // it here also keeps it out of the retries below.
  Util::GetOps().SetLogSink(nullptr);
  EXPECT_GT(lines, 0);
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_vendor_user; SELECT count(*) FROM abmc_customer_user; "
                "SELECT count(*) FROM abmc_employee"),
            "0\n0\n0");
  EXPECT_EQ(trans->GetNestingLevel(), 0U);
  // The same two composites are added again, now with the faults healed, and must store whole
  // although the sink ran in the middle of their first attempt.
  EXPECT_OK(employee->Add(trans));
  EXPECT_OK(vendor->Add(trans));
  const auto stored = Composite::Make(Composite::kVendor, 3);
  ASSERT_OK(stored->Load(trans));
  EXPECT_EQ(stored->Version(), 1);
}

TEST_F(UnitEdgeTest, TheMessagingProcedureOfALoadThatCannotDecipherMayReadAndNotWrite) {
  const auto vendor = Composite::Make(Composite::kVendor, 3);
  vendor->Edit(1);
  ASSERT_OK(vendor->Add(trans));
  KAVROClassEditListElement retail;
  retail.SetClassId(1);
  retail.SetName("Retail");
  ASSERT_OK(retail.Add(trans));
  Close();
  // Another key: the stored secrets no longer decipher.
  options.key_file = folder / "other.key";
  // The temporary stream is closed at the end of this statement, so the key file is complete
  // before Reopen.
  std::ofstream(options.key_file, std::ios::binary) << std::string(32, 'k');
  Reopen();

  int calls = 0;
  // The procedure is a lambda without captures, so it too goes through `calling_back`. It calls it
  // unchecked, and an empty std::function throws when called.
  KAVROEditListElement::ResetErrorsSeenAndProvideMsgProc([](const char*) { calling_back(); });
  calling_back = [&] {
    ++calls;
    DBMgr::DMTransaction* own = DBMgr::DMTransactionHelper().GetTransaction();
    KAVROClassEditListElement record;
    EXPECT_OK(record.Load(1, own));
    record.SetName("changed");
    EXPECT_CODE(ESQL::kWithinCallback, record.Update(own));
    EXPECT_EQ(own->BeginTransaction(), ESQL::kWithinCallback);
    EXPECT_EQ(own->GetUnitOfWork(), nullptr);
    const auto other = Composite::Make(Composite::kVendor, 3);
    // This vendor's secrets do not decipher either, yet its load succeeds; the Delete that follows
    // must fail.
    EXPECT_TRUE(other->Load(own).Succeeded());
    EXPECT_TRUE(other->Delete(own).Failed());
  };
  const auto loaded = Composite::Make(Composite::kVendor, 3);
  // Secrets that cannot be deciphered do not fail the load. They are reported through the
  // messaging procedure, and the check that `calls` is above 0 proves that it ran.
  EXPECT_TRUE(loaded->Load(trans).Succeeded());
  // From a list too.
  Walk<VendorEDIterator>([&](auto out) { VendorEditList().Load(out, trans); },
                         [](const auto& v) { return v.GetVendorId(); });
  // The procedure is taken away before `calling_back` is emptied, so no message can reach an empty
  // function.
  KAVROEditListElement::ResetErrorsSeenAndProvideMsgProc(nullptr);
  calling_back = nullptr;
  EXPECT_GT(calls, 0);
  // The class keeps its old name and the vendor is still there, so neither the Update nor the
  // Delete from inside the procedure took effect.
  EXPECT_EQ(Sql("SELECT name FROM abmc_class; SELECT count(*) FROM abmc_vendor_user"), "Retail\n1");
  EXPECT_EQ(trans->GetNestingLevel(), 0U);
  EXPECT_TRUE(trans->IsValid());
}

}  // namespace
