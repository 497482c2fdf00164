#pragma once

#include <kavro/pricing/common.h>

namespace kavro {

struct PriceLevelItemRow : PricingRow {
  long item_id;
  long price_level_id;
  char computed_price_amt[22];
  char computed_price_pct[22];
};

}  // namespace kavro

/// The price of one item under one price level. The item id comes first in every key.
class KAVRO_API KAVROPriceLevelItemEditListElement : public DMDatabase {
 public:
  Util::Status Load(long item_id, long price_level_id, DBMgr::DMTransaction* trans);
  Util::Status Add(DBMgr::DMTransaction* trans);
  Util::Status Update(long item_id, long price_level_id, DBMgr::DMTransaction* trans);
  Util::Status Delete(long item_id, long price_level_id, DBMgr::DMTransaction* trans);
  /// Deletes the item's prices under every level.
  Util::Status DeleteByItem(long item_id, DBMgr::DMTransaction* trans);
  Util::Status DeleteByLevel(long price_level_id, DBMgr::DMTransaction* trans);
  void Clear() { row_ = {}; }

  KAVRO_NUMBER(long, ItemId, row_.item_id)
  KAVRO_NUMBER(long, PriceLevelId, row_.price_level_id)
  KAVRO_TEXT(ComputedPriceAmt, row_.computed_price_amt)
  KAVRO_TEXT(ComputedPricePct, row_.computed_price_pct)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, TimestampTms, row_.timestamp_tms)
  KAVRO_NUMBER(long, ModtimestampTms, row_.modtimestamp_tms)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)

 private:
  kavro::PriceLevelItemRow row_{};
};
