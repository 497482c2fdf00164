#pragma once

#include <kavro/core/entry.h>

namespace kavro {

struct PayScheduleRow : FlaggedRow {
  char name[32];
  short frequency_type;
  char next_logical_pay_date[11];
  char pay_period_end_date[11];
  short day1;
  short day2;
  short is_active;
};

}  // namespace kavro

/// When a group of employees is paid.
class KAVRO_API KAVROPayScheduleEditListElement : public kavro::FlaggedEntry<kavro::PayScheduleRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  KAVRO_NUMBER(long, PayScheduleId, row_.id)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_NUMBER(short, FrequencyType, row_.frequency_type)
  KAVRO_TEXT(NextLogicalPayDate, row_.next_logical_pay_date)
  KAVRO_TEXT(PayPeriodEndDate, row_.pay_period_end_date)
  KAVRO_NUMBER(short, Day1, row_.day1)
  KAVRO_NUMBER(short, Day2, row_.day2)
  KAVRO_NUMBER(short, IsActive, row_.is_active)
  KAVRO_READ_ONLY_TEXT(PayScheduleAbmId, row_.abm_id)
};

/// Its elements have the company id.
class KAVRO_API PayScheduleEDIterator : public kavro::ElementIterator<KAVROPayScheduleEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROPayScheduleEditListElement* GetNext();
};

/// The pay schedules, by id.
class KAVRO_API PayScheduleEditList : public EditList {
 public:
  void Load(PayScheduleEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(PayScheduleEDIterator** out, DBMgr::DMTransaction* trans);
};
