#pragma once

#include <kavro/core/edit_list.h>
#include <kavro/pricing/common.h>

namespace kavro {

struct PriceLevelRow : PricingRow {
  long price_level_id;
  char name[32];
  short is_hidden;
  short is_deleted;
  short is_delete_pending;
  char value_pct[22];
  short price_level_type;
  char price_level_abm_id[17];
  char round_offset_amt[22];
  char round_to_amount_amt[22];
  short rounding_method_type;
  long currency_id;
  short migrated_to_rules;
};

}  // namespace kavro

/// A named percentage with its rounding. The caller chooses the id; levels are flagged, never deleted.
class KAVRO_API KAVROPriceLevelEditListElement : public KAVROEditListElement {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;
  void Clear() override { row_ = {}; }

  KAVRO_NUMBER(long, PriceLevelId, row_.price_level_id)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_NUMBER(short, IsHidden, row_.is_hidden)
  KAVRO_NUMBER(short, IsDeleted, row_.is_deleted)
  KAVRO_NUMBER(short, IsDeletePending, row_.is_delete_pending)
  KAVRO_TEXT(ValuePct, row_.value_pct)
  KAVRO_NUMBER(short, PriceLevelType, row_.price_level_type)
  KAVRO_READ_ONLY_TEXT(PriceLevelAbmId, row_.price_level_abm_id)
  KAVRO_TEXT(RoundOffsetAmt, row_.round_offset_amt)
  KAVRO_TEXT(RoundToAmountAmt, row_.round_to_amount_amt)
  KAVRO_NUMBER(short, RoundingMethodType, row_.rounding_method_type)
  KAVRO_NUMBER(long, CurrencyId, row_.currency_id)
  KAVRO_NUMBER(short, MigratedToRules, row_.migrated_to_rules)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, TimestampTms, row_.timestamp_tms)
  KAVRO_NUMBER(long, ModtimestampTms, row_.modtimestamp_tms)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)

 private:
  kavro::PriceLevelRow row_{};
};

/// Its elements lack the abm id, the modification stamp and the company id.
class KAVRO_API PriceLevelEDIterator : public kavro::ElementIterator<KAVROPriceLevelEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROPriceLevelEditListElement* GetNext();
};

/// The price levels, by id.
class KAVRO_API PriceLevelEditList : public EditList {
 public:
  void Load(PriceLevelEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(PriceLevelEDIterator** out, DBMgr::DMTransaction* trans);
};
