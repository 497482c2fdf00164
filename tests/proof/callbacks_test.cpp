// A function that the caller hands over, called while an operation runs, and calling back in.

#include <kavro/items/item.h>
#include <kavro/lists/class.h>
#include <kavro/names/vendor.h>
#include <kavro/platform/esql.h>

#include <functional>
#include <string>

#include "support/fixture.h"

namespace {

class CallbackTest : public CompanyFileTest {
 protected:
  CallbackTest() {
    KAVROClassEditListElement stored;
    stored.SetClassId(1);
    stored.SetName("Retail");
    EXPECT_OK(stored.Add(trans));
  }

  /// What the callback does, each time it is called.
  static inline std::function<void()> calling_back;

  /// The caller's function that an item's Add asks.
  static bool HasGroupedItems(short) {
    if (calling_back) calling_back();
    return false;
  }

  /// Adds item 5 with no level open, and answers what its Add answered.
  Util::Status AddItem() {
    KAVROItemEditListElement item;
    item.SetNewItemId(5);
    item.SetName("Widget");
    return item.Add(HasGroupedItems, trans);
  }
};

/// What the callback tries, and what it must see.
struct Attempt {
  const char* name;
  std::function<long(DBMgr::DMTransaction*)> run;
  long expected;
};

TEST_F(CallbackTest, FromACallbackAWriteOrAChangeOfLevelIsRefusedAndStoresNothingWhileAReadWorks) {
  const Attempt attempts[] = {
      {"BeginTransaction", [](auto trans) { return trans->BeginTransaction(); }, ESQL::kWithinCallback},
      {"Commit", [](auto trans) { return trans->Commit(); }, ESQL::kWithinCallback},
      {"Rollback", [](auto trans) { return trans->Rollback(); }, ESQL::kWithinCallback},
      {"a class Add",
       [](auto trans) {
         KAVROClassEditListElement record;
         record.SetClassId(2);
         return record.Add(trans).GetStatusCode();
       },
       ESQL::kWithinCallback},
      {"a class Load",
       [](auto trans) {
         KAVROClassEditListElement record;
         const Util::Status status = record.Load(1, trans);
         return status.Succeeded() && TEXT(record, Name) == "Retail" ? 0 : status.GetStatusCode();
       },
       0},
  };
  for (const Attempt& attempt : attempts) {
    SCOPED_TRACE(attempt.name);
    int calls = 0;
    calling_back = [&] {
      ++calls;
      EXPECT_EQ(attempt.run(trans), attempt.expected);
    };
    // The item stores as it would without the callback, and nothing of the callback's is stored.
    EXPECT_OK(AddItem());
    calling_back = nullptr;
    EXPECT_GT(calls, 0);
    EXPECT_EQ(Sql("SELECT item_id, name FROM abmc_item_user"), "5|Widget");
    EXPECT_EQ(Sql("SELECT group_concat(class_id) FROM abmc_class"), "1");
    EXPECT_EQ(trans->GetNestingLevel(), 0U);
    EXPECT_TRUE(trans->IsValid());
    Sql("DELETE FROM abmc_item_user; DELETE FROM abmc_item_internal");
  }
}

TEST_F(CallbackTest, AnOperationThatFailsRestoresNothingIntoAnObjectThatACallbackMadeAndDestroyed) {
  // The log sink makes a vendor with a tax id, tries to store it, and lets it go; then the operation fails.
  int calls = 0;
  Util::GetOps().SetLogSink([&](const Util::LogLine&) {
    if (calls++ > 0) return;
    KAVROVendorEditListElement vendor;
    vendor.SetNewVendorId(9);
    vendor.SetName("Vendor");
    EXPECT_EQ(vendor.SetTaxIdentifier("123456789"), 0);
    EXPECT_CODE(ESQL::kWithinCallback, vendor.Add(trans));
    EXPECT_EQ(TEXT(vendor, TaxIdentifier), "123456789");
  });
  FailOn("INSERT", "abmc_item_internal");
  EXPECT_TRUE(AddItem().Failed());
  Util::GetOps().SetLogSink(nullptr);
  EXPECT_GT(calls, 0);
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_vendor_user; SELECT count(*) FROM abmc_item_user"), "0\n0");
  Heal();
  EXPECT_OK(AddItem());
}

TEST_F(CallbackTest, TheMessagingProcedureMayReadAndNotWrite) {
  KAVROEditListElement::ResetErrorsSeenAndProvideMsgProc([](const char*) {
    DBMgr::DMTransaction* own = DBMgr::DMTransactionHelper().GetTransaction();
    KAVROClassEditListElement record;
    EXPECT_OK(record.Load(1, own));
    record.SetClassId(2);
    EXPECT_CODE(ESQL::kWithinCallback, record.Add(own));
  });
  KAVROEditListElement::ReportDecryptionError("Vendor Tax ID", "9", Util::Status::GetFailed());
  KAVROEditListElement::ResetErrorsSeenAndProvideMsgProc(nullptr);
  EXPECT_EQ(Sql("SELECT group_concat(class_id) FROM abmc_class"), "1");
}

}  // namespace
