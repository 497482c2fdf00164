#pragma once

#include <kavro/core/edit_list.h>
#include <kavro/core/element.h>

namespace kavro {

struct PayScheduleRow {
  long pay_schedule_id;
  char name[32];
  short frequency_type;
  char next_logical_pay_date[11];
  char pay_period_end_date[11];
  short day1;
  short day2;
  short is_active;
  char pay_schedule_abm_id[17];
  char db_modified_tms[19];
  long company_id;
  short is_hidden;
  short is_deleted;
  short is_delete_pending;
  long modtimestamp_tms;
  long timestamp_tms;
};

}  // namespace kavro

/// When a group of employees is paid. The caller chooses the id; schedules are flagged, never deleted.
class KAVRO_API KAVROPayScheduleEditListElement : public KAVROEditListElement {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;
  void Clear() override { row_ = {}; }

  KAVRO_NUMBER(long, PayScheduleId, row_.pay_schedule_id)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_NUMBER(short, FrequencyType, row_.frequency_type)
  KAVRO_TEXT(NextLogicalPayDate, row_.next_logical_pay_date)
  KAVRO_TEXT(PayPeriodEndDate, row_.pay_period_end_date)
  KAVRO_NUMBER(short, Day1, row_.day1)
  KAVRO_NUMBER(short, Day2, row_.day2)
  KAVRO_NUMBER(short, IsActive, row_.is_active)
  KAVRO_READ_ONLY_TEXT(PayScheduleAbmId, row_.pay_schedule_abm_id)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)
  KAVRO_NUMBER(short, IsHidden, row_.is_hidden)
  KAVRO_NUMBER(short, IsDeleted, row_.is_deleted)
  KAVRO_NUMBER(short, IsDeletePending, row_.is_delete_pending)
  KAVRO_NUMBER(long, ModtimestampTms, row_.modtimestamp_tms)
  KAVRO_NUMBER(long, TimestampTms, row_.timestamp_tms)

 private:
  kavro::PayScheduleRow row_{};
};

/// Its elements lack the abm id and the modification stamp.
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
