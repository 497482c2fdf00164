#pragma once

#include <kavro/core/accessors.h>
#include <kavro/core/position_list.h>

namespace kavro {

struct GroupedItemRow {
  long company_id;
  long item_id;
  long sub_item_id;
  char quantity_qnty[22];
  long position;
  long unit_id;
};

}  // namespace kavro

/// One component of a group item, under that item's id and a position. The company id is not stored.
class KAVRO_API KAVROGroupedItemsEditElement : public DMDatabase {
 public:
  Util::Status Load(long item_id, long position, DBMgr::DMTransaction* trans);
  Util::Status Add(DBMgr::DMTransaction* trans);
  Util::Status Update(DBMgr::DMTransaction* trans);
  Util::Status Delete(DBMgr::DMTransaction* trans);

  bool IsDirty() const { return dirty_.IsRaised(); }
  void SetDirty(bool dirty) { dirty_.Set(dirty); }

  KAVRO_NUMBER(long, CompanyId, row_.company_id, dirty_)
  KAVRO_NUMBER(long, ItemId, row_.item_id, dirty_)
  KAVRO_NUMBER(long, SubItemId, row_.sub_item_id, dirty_)
  KAVRO_TEXT(QuantityQnty, row_.quantity_qnty, dirty_)
  KAVRO_NUMBER(long, Position, row_.position, dirty_)
  KAVRO_NUMBER(long, UnitId, row_.unit_id, dirty_)

 private:
  friend struct kavro::RowAccess;

  kavro::GroupedItemRow row_{};
  kavro::ChangeFlag dirty_;
};

/// The components of one item. Update writes each under `item_id`, whatever item id it carried.
class KAVRO_API KAVROGroupedItemsList : public kavro::PositionList<KAVROGroupedItemsEditElement> {
 public:
  /// Holds a copy under its position, in place of what was there.
  Util::Status AddSubItem(const KAVROGroupedItemsEditElement& item);

  Util::Status Load(long item_id, DBMgr::DMTransaction* trans);
  Util::Status Update(long item_id, DBMgr::DMTransaction* trans);
  Util::Status Delete(long item_id, DBMgr::DMTransaction* trans);
};
