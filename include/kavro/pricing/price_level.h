/*
 * Defines the stored row of a price level, the element that loads, adds and updates one, and the
 * list that hands out many through an iterator. The element's accessors work on the inherited
 * row_, so a setter changes the element alone, and storing it takes Add or Update. A list load
 * sets an iterator through its out argument, and GetNext then walks it.
 */
#pragma once

#include <kavro/core/entry.h>

namespace kavro {

struct PriceLevelRow : FlaggedRow {
  // The size includes the terminator: 31 characters fit here, and 21 in each 22-byte amount.
  char name[32];
  char value_pct[22];
  short price_level_type;
  char round_offset_amt[22];
  char round_to_amount_amt[22];
  short rounding_method_type;
  long currency_id;
  short migrated_to_rules;
};

}  // namespace kavro

/// A named percentage with its rounding. Unlike those of other entries, its amounts are stored and read as given.
class KAVRO_API KAVROPriceLevelEditListElement : public kavro::FlaggedEntry<kavro::PriceLevelRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  // The id and the abm id live in the inherited part of the row, not among the fields above.
  KAVRO_NUMBER(long, PriceLevelId, row_.id)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_TEXT(ValuePct, row_.value_pct)
  KAVRO_NUMBER(short, PriceLevelType, row_.price_level_type)
  KAVRO_READ_ONLY_TEXT(PriceLevelAbmId, row_.abm_id)
  KAVRO_TEXT(RoundOffsetAmt, row_.round_offset_amt)
  KAVRO_TEXT(RoundToAmountAmt, row_.round_to_amount_amt)
  KAVRO_NUMBER(short, RoundingMethodType, row_.rounding_method_type)
  KAVRO_NUMBER(long, CurrencyId, row_.currency_id)
  KAVRO_NUMBER(short, MigratedToRules, row_.migrated_to_rules)
};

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
