#include <kavro/payroll/pay_schedule.h>

#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROPayScheduleEditListElement;
using Row = PayScheduleRow;

const Table<Row> kPaySchedules{
    "es_pay_schedule",
    kTransactionTableCodes,
    {
        FlaggedColumns("pay_schedule_id", "pay_schedule_abm_id"),
        Text("name", &Row::name),
        Number("frequency_type", &Row::frequency_type),
        Date("next_logical_pay_date", &Row::next_logical_pay_date),
        Date("pay_period_end_date", &Row::pay_period_end_date),
        Number("day1", &Row::day1),
        Number("day2", &Row::day2),
        Number("is_active_bool", &Row::is_active),
    },
};

const List<Element> kPayScheduleList{
    {.type = DBVelMarType::PaySchedule, .table = es_pay_schedule, .order = pay_schedule_id},
    {
        AsLong(pay_schedule_id, &Element::SetPayScheduleId),
        AsText(name, &Element::SetName),
        AsShort(frequency_type, &Element::SetFrequencyType),
        AsDate(next_logical_pay_date, &Element::SetNextLogicalPayDate),
        AsDate(pay_period_end_date, &Element::SetPayPeriodEndDate),
        AsShort(day1, &Element::SetDay1),
        AsShort(day2, &Element::SetDay2),
        AsByte(is_active_bool, &Element::SetIsActive),
        AsByte(is_hidden_bool, &Element::SetIsHidden),
        AsByte(is_deleted_bool, &Element::SetIsDeleted),
        AsByte(is_delete_pending_bool, &Element::SetIsDeletePending),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsLong(company_id, &Element::SetCompanyId),
    },
    {.id = &Element::GetPayScheduleId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kPaySchedules.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kPaySchedules.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kPaySchedules.Update(*this, row_, trans); }

const Element* PayScheduleEDIterator::GetNext() { return kPayScheduleList.GetNext(*this, element_); }

void PayScheduleEditList::Load(PayScheduleEDIterator** out, DMTransaction* trans) {
  kPayScheduleList.Load(out, trans).Ignore();
}

void PayScheduleEditList::LoadElementsByModTime(PayScheduleEDIterator** out, DMTransaction* trans) {
  kPayScheduleList.LoadElementsByModTime(out, trans).Ignore();
}
