// The item list empties its element before each row. Whatever the caller did to that element after a row, the next
// row must read as it does on an element that nothing touched: as a fresh walk gives it.

#include <kavro/items/item.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/fixture.h"

namespace {

using Record = KAVROItemEditListElement;

bool IsGroup(short item_type) { return item_type == 7; }

/// The bytes of an element's row.
std::string Image(const Record& element) {
  Record copy(element);
  const kavro::ItemRow& row = *copy.GetElement();
  return std::string(reinterpret_cast<const char*>(&row), sizeof row);
}

/// Where two images first differ; -1 where they do not.
long FirstDifference(const std::string& a, const std::string& b) {
  const auto [differs, _] = std::ranges::mismatch(a, b);
  return differs == a.end() && a.size() == b.size() ? -1 : static_cast<long>(differs - a.begin());
}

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

  static std::string Reads(const Record& item) {
    return std::to_string(item.GetItemId()) + "|" + TEXT(item, Name) + "|" + TEXT(item, Description) + "|" +
           TEXT(item, LatestTargetDate) + "|" + TEXT(item, ValueOnHandAmt) + "|" +
           std::to_string(item.GetLatestTargetId()) + "|" + std::to_string(item.GetSubTotalFields()) + "|" +
           std::to_string(item.GetCompanyId());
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

/// Three items, walked once so that the list has read a row before, and an iterator of a second walk.
class ItemListRowsTest : public CompanyFileTest {
 protected:
  void SetUp() override {
    for (const long id : {1L, 2L, 3L}) {
      Record item;
      item.SetNewItemId(id);
      item.SetItemType(7);
      item.SetName(("Item " + std::to_string(id)).c_str());
      item.SetDescription(("description " + std::to_string(id)).c_str());
      item.SetNotes(id == 3 ? "n3" : "notes");
      ASSERT_OK(item.Add(IsGroup, trans));
    }
    Sql("UPDATE abmc_item_user SET description = '  padded  ' WHERE item_id = 1; "
        "UPDATE abmc_item_user SET description = 'ab' WHERE item_id = 2");
    // Teaches the list what its fill writes.
    Walk();
    iterator_ = Walk();
    ASSERT_NE(iterator_, nullptr);
  }

  ItemEDIterator* Walk() {
    ItemEDIterator* iterator = nullptr;
    ItemEditList().Load(&iterator, trans);
    walks_.emplace_back(iterator);
    return iterator;
  }
  /// The iterator's own element, which GetNext gives as const.
  static Record& Own(const Record* element) { return *const_cast<Record*>(element); }

  static std::string Reads(const Record& item) {
    return std::to_string(item.GetItemId()) + "|" + TEXT(item, Name) + "|" + TEXT(item, Notes) + "|" +
           TEXT(item, LatestTargetDate) + "|" + TEXT(item, ValueOnHandAmt);
  }
  /// How many bytes of a text field after its NUL are not zero.
  static long AfterNul(const char* field, size_t size) {
    const char* end = field + size;
    return std::count_if(field + strnlen(field, size), end, [](char byte) { return byte != 0; });
  }
  /// The item as a walk of its own gives it.
  const Record& Fresh(long id = 3) {
    ItemEDIterator* walk = Walk();
    while (const Record* item = walk->GetNext()) {
      if (item->GetItemId() == id) return *item;
    }
    ADD_FAILURE() << "no item " << id;
    return *walk->GetNext();
  }

  ItemEDIterator* iterator_ = nullptr;

 private:
  std::vector<std::unique_ptr<ItemEDIterator>> walks_;
};

// The caller keeps the pointer that GetElement() gave on the first row and writes the second row through it: a field
// that the list does not fill, and a note whose bytes after its NUL are not zero. The third row must hold neither,
// as a whole Clear leaves it; a copy of it added as a new item must not store the date.
TEST_F(ItemListRowsTest, AWriteThroughARowPointerFromAnEarlierRowIsGoneFromTheNextRow) {
  kavro::ItemRow* row = Own(iterator_->GetNext()).GetElement();
  ASSERT_NE(iterator_->GetNext(), nullptr);
  std::strcpy(row->latest_target_date, "2020/01/02");
  std::memset(row->notes, 'q', 4000);
  std::strcpy(row->notes, "n");
  const Record* third = iterator_->GetNext();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(Reads(*third), "3|Item 3|n3||");
  EXPECT_EQ(FirstDifference(Image(*third), Image(Fresh())), -1);
  EXPECT_EQ(AfterNul(third->GetNotes(), sizeof row->notes), 0);
  Record added(*third);
  added.SetNewItemId(4);
  ASSERT_OK(added.Add(IsGroup, trans));
  EXPECT_EQ(Sql("SELECT latest_target_date FROM abmc_item_internal WHERE item_id = 4"), "NULL");
}

// The element's setters wrote it, and then its base was given that of an element that nothing wrote: the bytes that
// the setters wrote are still in the element, and must not reach the next row.
TEST_F(ItemListRowsTest, ABaseAssignedOverTheElementLeavesNoneOfItsSettersInTheNextRow) {
  const Record untouched(*iterator_->GetNext());
  const Record* second = iterator_->GetNext();
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(Own(second).SetLatestTargetDate("2020/01/02"), 0);
  ASSERT_EQ(Own(second).SetValueOnHandAmt("7"), 0);
  ASSERT_EQ(Own(second).SetNotes(std::string(3000, 'q').c_str()), 0);
  static_cast<DMDatabase&>(Own(second)) = untouched;
  ASSERT_EQ(Own(second).SetNotes("n"), 0);
  static_cast<DMDatabase&>(Own(second)) = untouched;
  const Record* third = iterator_->GetNext();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(Reads(*third), "3|Item 3|n3||");
  EXPECT_EQ(FirstDifference(Image(*third), Image(Fresh())), -1);
  EXPECT_EQ(AfterNul(third->GetNotes(), sizeof(kavro::ItemRow::notes)), 0);
}

// The Add of the first row's element fails, for its id is taken, after it has trimmed the description in place. The
// log sink, told of the failure while the Add runs, takes the next row: that must be what a walk of its own gives.
TEST_F(ItemListRowsTest, ARowTakenFromTheLogSinkWhileTheElementsAddFailsIsAFreshWalksBytes) {
  const Record* first = iterator_->GetNext();
  ASSERT_NE(first, nullptr);
  std::string taken;
  Util::GetOps().SetLogSink([&](const Util::LogLine&) {
    if (!taken.empty()) return;
    const Record* second = iterator_->GetNext();
    taken = second ? Image(*second) : "<none>";
  });
  EXPECT_TRUE(Own(first).Add(IsGroup, trans).Failed());
  Util::GetOps().SetLogSink(nullptr);
  ASSERT_EQ(taken.size(), sizeof(kavro::ItemRow));
  EXPECT_EQ(FirstDifference(taken, Image(Fresh(2))), -1);
  EXPECT_EQ(AfterNul(taken.data() + offsetof(kavro::ItemRow, description), sizeof(kavro::ItemRow::description)), 0);
  EXPECT_EQ(TEXT(*iterator_->GetNext(), Name), "Item 3");
}

}  // namespace
