// The item list empties its element before each row. Whatever the caller did to that element after a row, the next
// row must read as it does on an element that nothing touched: as a fresh walk gives it.

#include <kavro/items/item.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "support/fixture.h"

namespace {

using Record = KAVROItemEditListElement;

bool IsGroup(short item_type) { return item_type == 7; }

/// An item iterator of the caller's own, over the canned item query, that reaches the element it fills.
class OwnIterator : public ItemEDIterator {
 public:
  using ItemEDIterator::ItemEDIterator;
  Record& Element() { return element_; }
};

class ItemListElementTest : public CompanyFileTest {
 protected:
  void SetUp() override {
    for (const long id : {1L, 2L}) {
      Record item;
      item.SetNewItemId(id);
      item.SetItemType(7);
      item.SetName(("Item " + std::to_string(id)).c_str());
      item.SetDescription(id == 1 ? "a long first description" : "second");
      ASSERT_OK(item.Add(IsGroup, trans));
    }
    Sql("UPDATE abmc_item_internal SET latest_target_date = '2020/01/02', latest_target_id = 4, "
        "value_on_hand_amt = '5' WHERE item_id = 1; UPDATE abmc_item_user SET subtotal_fields = 9 WHERE item_id = 1");
  }

  std::unique_ptr<OwnIterator> Own() {
    query_ = DQE::DQEFactory::GetDQECannedObject(trans, "ItemLoadQuery");
    EXPECT_OK(query_->Execute());
    DQE::IResultSetIterator* rows = nullptr;
    query_->GetResultSetIterator(&rows);
    return std::make_unique<OwnIterator>(rows, nullptr);
  }

  static std::string Image(const Record& element) {
    Record copy(element);
    const kavro::ItemRow& row = *copy.GetElement();
    return std::string(reinterpret_cast<const char*>(&row), sizeof row);
  }
  static std::string Reads(const Record& item) {
    return std::to_string(item.GetItemId()) + "|" + TEXT(item, Name) + "|" + TEXT(item, Description) + "|" +
           TEXT(item, LatestTargetDate) + "|" + TEXT(item, ValueOnHandAmt) + "|" +
           std::to_string(item.GetLatestTargetId()) + "|" + std::to_string(item.GetSubTotalFields()) + "|" +
           std::to_string(item.GetCompanyId());
  }

  /// Where two images first differ; -1 where they do not.
  static long FirstDifference(const std::string& a, const std::string& b) {
    const auto [differs, _] = std::ranges::mismatch(a, b);
    return differs == a.end() && a.size() == b.size() ? -1 : static_cast<long>(differs - a.begin());
  }

  /// Item 2 as a walk of the list on an untouched element gives it.
  static std::string Fresh(DBMgr::DMTransaction* trans, bool image) {
    ItemEDIterator* iterator = nullptr;
    ItemEditList().Load(&iterator, trans);
    const std::unique_ptr<ItemEDIterator> owner(iterator);
    while (const Record* item = iterator ? iterator->GetNext() : nullptr) {
      if (item->GetItemId() == 2) return image ? Image(*item) : Reads(*item);
    }
    return "<none>";
  }

 private:
  std::unique_ptr<DQE::IDBDynamicCannedQuery> query_;
};

// The element is saved, so it holds the whole of item 1; item 2 must not read item 1's fields that the list does not
// fill (the latest target date, the subtotal fields).
TEST_F(ItemListElementTest, TheNextRowAfterASaveOfTheElementItselfReadsAsAFreshWalkGivesIt) {
  const std::string fresh = Fresh(trans, false);
  EXPECT_EQ(fresh, "2|Item 2|second|||0|0|0");
  const auto own = Own();
  ASSERT_NE(own->GetNext(), nullptr);
  ASSERT_OK(own->Element().Update(IsGroup, trans));
  EXPECT_EQ(TEXT(own->Element(), LatestTargetDate), "2020/01/02");
  const Record* second = own->GetNext();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Reads(*second), fresh);
  EXPECT_EQ(FirstDifference(Image(*second), Fresh(trans, true)), -1);
  // A copy of it added as a new item stores what it holds.
  Record added(*second);
  added.SetNewItemId(3);
  ASSERT_OK(added.Add(IsGroup, trans));
  EXPECT_EQ(Sql("SELECT u.subtotal_fields, i.latest_target_date FROM abmc_item_user u JOIN abmc_item_internal i "
                "USING (item_id) WHERE item_id = 3"),
            "0|NULL");
}

// The same with the unlisted fields given through their setters.
TEST_F(ItemListElementTest, TheNextRowAfterSettersOnTheElementReadsAsAFreshWalkGivesIt) {
  const auto own = Own();
  ASSERT_NE(own->GetNext(), nullptr);
  own->Element().SetLatestTargetDate("2021/01/01");
  own->Element().SetSubTotalFieldsMultiplier(3);
  own->Element().SetCompanyId(3);
  const Record* second = own->GetNext();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Reads(*second), Fresh(trans, false));
  EXPECT_EQ(second->GetSubTotalFieldsMultiplier(), 0);
  EXPECT_EQ(FirstDifference(Image(*second), Fresh(trans, true)), -1);
}

// A description written through GetElement() leaves bytes after its NUL; the next row's must not keep them.
TEST_F(ItemListElementTest, TheNextRowAfterADescriptionWrittenThroughGetElementIsAFreshWalksBytes) {
  const auto own = Own();
  ASSERT_NE(own->GetNext(), nullptr);
  char* description = own->Element().GetElement()->description;
  std::memset(description, 'q', 4000);
  std::strcpy(description, "short");
  const Record* second = own->GetNext();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Reads(*second), Fresh(trans, false));
  EXPECT_EQ(FirstDifference(Image(*second), Fresh(trans, true)), -1);
}

// An Add of the element that fails, for its id is taken, has trimmed its texts all the same.
TEST_F(ItemListElementTest, TheNextRowAfterAFailedAddOfTheElementIsAFreshWalksBytes) {
  Sql("UPDATE abmc_item_user SET description = '   padded   ' WHERE item_id = 1");
  const auto own = Own();
  ASSERT_NE(own->GetNext(), nullptr);
  EXPECT_TRUE(own->Element().Add(IsGroup, trans).Failed());
  EXPECT_EQ(TEXT(own->Element(), Description), "padded");
  const Record* second = own->GetNext();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Reads(*second), Fresh(trans, false));
  EXPECT_EQ(FirstDifference(Image(*second), Fresh(trans, true)), -1);
}

}  // namespace
