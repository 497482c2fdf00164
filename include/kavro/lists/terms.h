#pragma once

#include <kavro/core/entry.h>

namespace kavro {

struct TermsRow : FlaggedRow {
  char name[32];
  long attributes_id;
  short standard_due_days;
  short standard_discount_days;
  short terms_type;
  short date_mininmum_days;  ///< spelled as its column is
  short day_of_month_due;
  short discount_day_of_month;
  char discount_pct[22];
};

}  // namespace kavro

/// Payment terms: when payment is due and a discount applies, counted in days or by the day of the month.
class KAVRO_API KAVROTermsEditListElement : public kavro::FlaggedEntry<kavro::TermsRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  KAVRO_NUMBER(long, TermsId, row_.id)
  KAVRO_READ_ONLY_TEXT(TermsAbmId, row_.abm_id)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_NUMBER(long, AttributesId, row_.attributes_id)
  KAVRO_NUMBER(short, StandardDueDays, row_.standard_due_days)
  KAVRO_NUMBER(short, StandardDiscountDays, row_.standard_discount_days)
  KAVRO_NUMBER(short, TermsType, row_.terms_type)
  KAVRO_NUMBER(short, DateMininmumDays, row_.date_mininmum_days)
  KAVRO_NUMBER(short, DayOfMonthDue, row_.day_of_month_due)
  KAVRO_NUMBER(short, DiscountDayOfMonth, row_.discount_day_of_month)
  KAVRO_TEXT(DiscountPct, row_.discount_pct)
};

class KAVRO_API TermsEDIterator : public kavro::ElementIterator<KAVROTermsEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROTermsEditListElement* GetNext();
};

/// The terms, by id.
class KAVRO_API TermsEditList : public EditList {
 public:
  void Load(TermsEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(TermsEDIterator** out, DBMgr::DMTransaction* trans);
};
