/*
 * Describes the columns of es_pay_schedule once and hands that description to the shared
 * conformance checks, for the single record and for the list. A further test covers a record whose
 * id stays zero.
 */
#include <kavro/payroll/pay_schedule.h>

#include "support/conformance.h"

namespace {

using PayScheduleTest = CompanyFileTest;
using Record = KAVROPayScheduleEditListElement;

conformance::Subject<Record> PaySchedules() {
  return {"es_pay_schedule",
          conformance::kTransactionTable,
          {
              FIELD(PayScheduleId, "pay_schedule_id").Key(),
              FIELD(Name, "name").Width(31),
              FIELD(FrequencyType, "frequency_type"),
              FIELD(NextLogicalPayDate, "next_logical_pay_date").Date(),
              FIELD(PayPeriodEndDate, "pay_period_end_date").Date(),
              FIELD(Day1, "day1"),
              FIELD(Day2, "day2"),
              FIELD(IsActive, "is_active_bool"),
              FIELD(PayScheduleAbmId, "pay_schedule_abm_id").NotListed(),
              FIELD(DbModifiedTms, "db_modified_tms").NotListed(),
              FIELD(CompanyId, "company_id"),
              FIELD(IsHidden, "is_hidden_bool"),
              FIELD(IsDeleted, "is_deleted_bool"),
              FIELD(IsDeletePending, "is_delete_pending_bool"),
              FIELD(ModtimestampTms, "modtimestamp_tms"),
              FIELD(TimestampTms, "timestamp_tms"),
          }};
}

TEST_F(PayScheduleTest, Record) { PaySchedules().Check(*this); }

TEST_F(PayScheduleTest, List) { PaySchedules().CheckList<PayScheduleEditList, PayScheduleEDIterator>(*this); }

TEST_F(PayScheduleTest, IdZeroIsStoredAsNullAndMatchesNoRow) {
  Record schedule;
  // The refused Add must leave nothing behind: the query below reads one row, the one from the Add
  // with a transaction.
  EXPECT_CODE(kNullPtrArg, schedule.Add(nullptr));
  ASSERT_OK(schedule.Add(trans));
  EXPECT_EQ(Sql("SELECT pay_schedule_id FROM es_pay_schedule"), "NULL");
  // NULL equals nothing in SQL, so the update finds no row for this id although one was just
  // added, and answers 6042.
  EXPECT_CODE(6042, schedule.Update(trans));
}

}  // namespace
