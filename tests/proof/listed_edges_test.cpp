// Elements from a list at the edges: the end of the walk, callbacks that call in during the save, and writes through
// GetElement().

#include <kavro/items/item.h>
#include <sqlite3.h>

#include <iostream>
#include <string>

#include "proof/listed.h"

namespace {

using Item = KAVROItemEditListElement;

bool NoGroup(short) { return false; }

class ListedEdgesTest : public ListedFixture {
 protected:
  void StoreItem(long id) {
    Item item;
    item.SetItemId(id);
    item.SetName(("item " + std::to_string(id)).c_str());
    item.SetDescription("sold");
    item.SetPurchaseDescription("bought");
    item.SetSalesPriceAmt("12.5");
    ASSERT_OK(item.Add(NoGroup, trans));
  }
  std::string StoredItem(long id) {
    return Sql(
        "SELECT name, description, purchase_description, sales_price_amt * 1 FROM abmc_item_user WHERE item_id = " +
        std::to_string(id));
  }
};

// The item iterator's element after GetNext has answered null, copied and renamed: the other fields stay as stored.
TEST_F(ListedEdgesTest, TheLastItemCopiedAtTheEndKeepsItsFields) {
  StoreItem(1);
  const std::string before = StoredItem(1);
  ItemEDIterator* loaded = nullptr;
  ItemEditList().Load(&loaded, trans);
  ASSERT_NE(loaded, nullptr);
  const std::unique_ptr<ItemEDIterator> iterator(loaded);
  const Item* last = nullptr;
  while (const Item* element = iterator->GetNext()) last = element;
  ASSERT_NE(last, nullptr);
  ASSERT_EQ(iterator->GetNext(), nullptr);
  EXPECT_EQ(TEXT(*last, Name), "item 1") << "the element is no longer the last one read";
  EXPECT_EQ(last->GetItemId(), 1);
  Item copy = *last;
  ASSERT_EQ(copy.SetName("renamed"), 0);
  const Util::Status saved = copy.Update(NoGroup, trans);
  EXPECT_OK(saved);
  EXPECT_EQ(StoredItem(1), "renamed|sold|bought|12.5") << "before: " << before;
}

// The item's HasGroupedItems calls in during the listed save: it saves a loaded copy of the same item with another
// purchase description. The listed save set only the name.
TEST_F(ListedEdgesTest, AnItemSavedByItsOwnCallbackDuringAListedSave) {
  StoreItem(1);
  Item listed = Listed<ItemEDIterator>([&](auto out) { ItemEditList().Load(out, trans); }, &Item::GetItemId, 1);
  static DBMgr::DMTransaction* held = nullptr;
  static int calls = 0;
  static long refusal = 0;
  held = trans;
  calls = 0;
  const auto calling_in = [](short) {
    if (calls++ == 0) {
      Item other;
      EXPECT_OK(other.Load(1, NoGroup, held));
      other.SetPurchaseDescription("theirs");
      refusal = other.Update(NoGroup, held).GetStatusCode();
    }
    return false;
  };
  ASSERT_EQ(listed.SetName("renamed"), 0);
  EXPECT_OK(listed.Update(calling_in, trans));
  EXPECT_GT(calls, 0);
  const std::string listed_outcome = StoredItem(1);

  Sql("DELETE FROM abmc_item_user; DELETE FROM abmc_item_internal");
  StoreItem(1);
  Item loaded;
  ASSERT_OK(loaded.Load(1, NoGroup, trans));
  calls = 0;
  ASSERT_EQ(loaded.SetName("renamed"), 0);
  EXPECT_OK(loaded.Update(calling_in, trans));
  EXPECT_EQ(listed_outcome, StoredItem(1)) << "listed against loaded";
  // A callback may not write: the inner save is refused, and the outer one stores the name alone.
  EXPECT_EQ(refusal, -1008);
  EXPECT_EQ(listed_outcome, "renamed|sold|bought|12.5");
}

// A routing number that does not decipher makes the listed account's save call the message procedure; the procedure
// stores another memo and hides the account through a second connection. The save set only the name.
TEST_F(ListedEdgesTest, AnotherConnectionWritesFromTheMessageProcedureDuringAListedSave) {
  StoreAccount();
  Sql("UPDATE abmc_account_user SET routing_number = 'garbage', is_hidden_bool = 0");
  Account listed = ListedAccount();
  static ListedEdgesTest* self = nullptr;
  static int calls = 0;
  static int written = -1;
  self = this;
  calls = 0;
  Employee::ResetErrorsSeenAndProvideMsgProc([](const char*) {
    if (calls++ != 0) return;
    sqlite3* db = nullptr;
    sqlite3_open_v2(self->path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    written = sqlite3_exec(
        db, "UPDATE abmc_account_internal SET cc_memo = 'theirs'; UPDATE abmc_account_user SET is_hidden_bool = 1",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
  });
  ASSERT_EQ(listed.SetName("Savings"), 0);
  const Util::Status saved = listed.Update(trans);
  const long code = saved.GetStatusCode();
  Employee::ResetErrorsSeenAndProvideMsgProc([](const char*) {});
  EXPECT_GT(calls, 0) << "the procedure was not called";
  if (written == SQLITE_OK) {
    EXPECT_EQ(StoredAccount(), "Savings|1|theirs|2.50000") << code;
  } else {
    // The save holds the file: the other connection's write waits, and the save stores the name alone.
    EXPECT_EQ(written, SQLITE_BUSY);
    EXPECT_EQ(StoredAccount(), "Savings|0|memo|2.50000") << code;
  }
}

}  // namespace
