#pragma once

#include <kavro/core/edit_list.h>
#include <kavro/pricing/common.h>

namespace kavro {

struct PriceRuleItemRow : PricingRow {
  long item_id;
  long price_rule_id;
  char computed_price_amt[22];
};

}  // namespace kavro

/// The price of one item under one price rule. The item id comes first in every key.
class KAVRO_API KAVROPriceRuleItemEditListElement : public DMDatabase {
 public:
  Util::Status Load(long item_id, long price_rule_id, DBMgr::DMTransaction* trans);
  Util::Status Add(DBMgr::DMTransaction* trans);
  Util::Status Update(long item_id, long price_rule_id, DBMgr::DMTransaction* trans);
  Util::Status Delete(long item_id, long price_rule_id, DBMgr::DMTransaction* trans);
  Util::Status DeleteByPriceRule(long price_rule_id, DBMgr::DMTransaction* trans);
  void Clear() { ClearRow(row_); }

  KAVRO_NUMBER(long, ItemId, row_.item_id)
  KAVRO_NUMBER(long, PriceRuleId, row_.price_rule_id)
  KAVRO_TEXT(ComputedPriceAmt, row_.computed_price_amt)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, TimestampTms, row_.timestamp_tms)
  KAVRO_NUMBER(long, ModtimestampTms, row_.modtimestamp_tms)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)

 private:
  kavro::PriceRuleItemRow row_{};
};

/// Its elements lack the rule's id and the modification stamp.
class KAVRO_API PriceRuleItemEDIterator : public kavro::ElementIterator<KAVROPriceRuleItemEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROPriceRuleItemEditListElement* GetNext();
};

/// The item prices of one rule, or the changed ones of all rules, by item id. All rules share one load stamp.
class KAVRO_API PriceRuleItemEditList : public EditList {
 public:
  void Load(PriceRuleItemEDIterator** out, long price_rule_id, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(PriceRuleItemEDIterator** out, DBMgr::DMTransaction* trans);
};
