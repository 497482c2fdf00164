#pragma once

#include <kavro/core/edit_list.h>
#include <kavro/pricing/common.h>

namespace kavro {

struct PriceRuleRow : PricingRow {
  long price_rule_id;
  char name[64];
  short price_rule_type;
  char round_offset_amt[22];
  char round_to_amount_amt[22];
  short rounding_method_type;
  long currency_id;
  char description[65];
  char from_date[11];
  char to_date[11];
  char qty_low[22];
  char qty_max[22];
  char calc_price_low[22];
  char calc_price_max[22];
  short calc_method_type;
  char value_pct[22];
  char value_amt[22];
  long unit_id;
  short is_less_cost;
  short is_exclusive;
  short is_hidden;
  short is_deleted;
  short is_delete_pending;
  long migrated_from_level_id;
  short include_inactive_for_overrides;
};

}  // namespace kavro

/// A price rule without its scopes and item prices; KAVROPriceRule stores it with them. The caller chooses the id;
/// rules are flagged, never deleted.
///
/// Add and Update make an empty from-date "1901-01-01" and an empty to-date "9999-12-31", in the element too.
class KAVRO_API KAVROPriceRuleEditListElement : public KAVROEditListElement {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;
  void Clear() override { ClearRow(row_); }

  KAVRO_NUMBER(long, PriceRuleId, row_.price_rule_id)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_NUMBER(short, PriceRuleType, row_.price_rule_type)
  KAVRO_TEXT(RoundOffsetAmt, row_.round_offset_amt)
  KAVRO_TEXT(RoundToAmountAmt, row_.round_to_amount_amt)
  KAVRO_NUMBER(short, RoundingMethodType, row_.rounding_method_type)
  KAVRO_NUMBER(long, CurrencyId, row_.currency_id)
  KAVRO_TEXT(Description, row_.description)
  KAVRO_TEXT(FromDate, row_.from_date)
  KAVRO_TEXT(ToDate, row_.to_date)
  KAVRO_TEXT(QtyLow, row_.qty_low)
  KAVRO_TEXT(QtyMax, row_.qty_max)
  KAVRO_TEXT(CalcPriceLow, row_.calc_price_low)
  KAVRO_TEXT(CalcPriceMax, row_.calc_price_max)
  KAVRO_NUMBER(short, CalcMethodType, row_.calc_method_type)
  KAVRO_TEXT(ValuePct, row_.value_pct)
  KAVRO_TEXT(ValueAmt, row_.value_amt)
  KAVRO_NUMBER(long, UnitId, row_.unit_id)
  KAVRO_NUMBER(short, IsLessCost, row_.is_less_cost)
  KAVRO_NUMBER(short, IsExclusive, row_.is_exclusive)
  KAVRO_NUMBER(short, IsHidden, row_.is_hidden)
  KAVRO_NUMBER(short, IsDeleted, row_.is_deleted)
  KAVRO_NUMBER(short, IsDeletePending, row_.is_delete_pending)
  KAVRO_NUMBER(long, MigratedFromLevelId, row_.migrated_from_level_id)
  KAVRO_NUMBER(short, IncludeInactiveForOverrides, row_.include_inactive_for_overrides)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, TimestampTms, row_.timestamp_tms)
  KAVRO_NUMBER(long, ModtimestampTms, row_.modtimestamp_tms)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)

 private:
  kavro::PriceRuleRow row_{};
};

/// Its elements lack the modification stamp and the level that the rule was migrated from.
class KAVRO_API PriceRuleEDIterator : public kavro::ElementIterator<KAVROPriceRuleEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROPriceRuleEditListElement* GetNext();
};

/// The price rules, by id. The short argument has no effect.
class KAVRO_API PriceRuleEditList : public EditList {
 public:
  void Load(PriceRuleEDIterator** out, short, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(PriceRuleEDIterator** out, short, DBMgr::DMTransaction* trans);
};
