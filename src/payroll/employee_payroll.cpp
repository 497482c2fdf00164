#include <kavro/payroll/employee_payroll.h>

#include <algorithm>

#include "core/sensitive_field.h"
#include "payroll/employee_tables.h"

using namespace kavro;

namespace {

using Part = KAVROEsEmployeePayroll;
using Row = EmployeePayrollRow;
using Slot = KAVRODirectDepositEditElement;
using SlotWrite = Status (Slot::*)(DMTransaction*);

constexpr SensitiveField kPayrollValue{
    .kind = 2804,
    .read_asks_version = true,
    .log_encipher_failed = kLogBankNumberNotEnciphered,
};

Status WriteSlots(std::span<Slot> slots, SlotWrite write, long employee_id, DMTransaction* trans) {
  long position = 0;
  for (Slot& slot : slots) {
    slot.SetEmployeeId(employee_id);
    slot.SetPosition(position++);
    KAVRO_TRY((slot.*write)(trans));
  }
  return {};
}

Status Save(Write write, SlotWrite write_slot, Part& part, DMTransaction* trans) {
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    Row& row = RowAccess::Of(part);
    KAVRO_TRY(WriteRow(EmployeePayrollTable(), write, row, held));
    KAVRO_TRY(part.payroll_items.Update(row.employee_abm_id, held));
    return WriteSlots(UsedSlots(part), write_slot, row.employee_id, held);
  });
}

}  // namespace

const PartTable<Row>& kavro::EmployeePayrollTable() {
  static const PartTable<Row> table{
      "es_employee_payroll",
      {
          Stamps<Row>().InsertOnly(),
          Number("assisted_service_id", &Row::assisted_service_id),
          Number("is_to_send_bool", &Row::is_to_send),
          Number("time_card_type", &Row::time_card_type),
          Number("is_time_card_emp_bool", &Row::is_time_card_emp),
          Number("clear_sick_time_bool", &Row::clear_sick_time),
          Number("sick_accrual_type", &Row::sick_accrual_type),
          Date("sick_year_begins_on_date", &Row::sick_year_begins_on_date),
          Date("sick_accrue_after_date", &Row::sick_accrue_after_date),
          Date("vacation_year_begins_on_date", &Row::vacation_year_begins_on_date),
          Date("vacation_accrue_after_date", &Row::vacation_accrue_after_date),
          WholeAmount("sick_hours_rate_time", &Row::sick_hours_rate_time),
          WholeAmount("sick_accrued_time", &Row::sick_accrued_time),
          WholeAmount("sick_limit_time", &Row::sick_limit_time),
          WholeAmount("sick_used_time", &Row::sick_used_time),
          Number("clear_vacation_time_bool", &Row::clear_vacation_time),
          Number("vacation_accrual_type", &Row::vacation_accrual_type),
          WholeAmount("vacation_hours_rate_time", &Row::vacation_hours_rate_time),
          WholeAmount("vacation_accrued_time", &Row::vacation_accrued_time),
          WholeAmount("vacation_limit_time", &Row::vacation_limit_time),
          WholeAmount("vacation_used_time", &Row::vacation_used_time),
          Number("use_direct_deposit_bool", &Row::use_direct_deposit),
          Number("num_direct_deposit_accounts", &Row::num_direct_deposit_accounts),
          Number("pay_schedule_id", &Row::pay_schedule_id),
          Number("policy_overtime_id", &Row::policy_overtime_id),
          Number("time_sheet_format_id", &Row::time_sheet_format_id),
          WholeAmount("sick_accrued_ytd", &Row::sick_accrued_ytd),
          WholeAmount("sick_carry_over_limit", &Row::sick_carry_over_limit),
          Number("self_setup_status", &Row::self_setup_status),
      },
  };
  return table;
}

void kavro::EmptyChildren(Part& part) {
  part.payroll_items.Clear();
  for (Slot& slot : part.direct_deposits) *slot.GetElement() = {};
}

std::span<Slot> kavro::UsedSlots(Part& part) {
  const long count = std::clamp<long>(part.GetNumDirectDepositAccounts(), 0, std::ssize(part.direct_deposits));
  return {part.direct_deposits.data(), static_cast<size_t>(count)};
}

Status Part::Add(DMTransaction* trans) { return Save(Write::kInsert, &Slot::AddAsCurrent, *this, trans); }
Status Part::Update(DMTransaction* trans) { return Save(Write::kUpdate, &Slot::Update, *this, trans); }

Status Part::Delete(DMTransaction* trans) {
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    KAVRO_TRY(EmployeePayrollTable().DeleteRow(row_, held));
    KAVRO_TRY(payroll_items.Delete(row_.employee_abm_id, held));
    return WriteSlots(direct_deposits, &Slot::Update, row_.employee_id, held);
  });
}

Status Part::Load(long employee_id, DMTransaction* trans) {
  return Loading(Check::kUsable, trans, [&](DMTransaction* held) {
    KAVRO_TRY(EmployeePayrollTable().LoadRow(*this, employee_id, held));
    KAVRO_TRY(payroll_items.Load(row_.employee_abm_id, held));
    Status status;
    long position = 0;
    for (Slot& slot : UsedSlots(*this)) {
      status = secure_ ? slot.LoadCurrentSecure(employee_id, position++, held)
                       : slot.LoadCurrent(employee_id, position++, held);
      if (status.Failed()) break;
    }
    return status;
  });
}

Status Part::LoadSecure(long employee_id, DMTransaction* trans) {
  secure_ = true;
  return Load(employee_id, trans);
}

Status Part::EncryptPayrollColumnValue(char* value, bool raw, int size) {
  return kPayrollValue.Encipher(value, raw, size, 0);
}
Status Part::DecryptPayrollColumnValue(char* value, int size) { return kPayrollValue.Decipher(value, size, 0); }
