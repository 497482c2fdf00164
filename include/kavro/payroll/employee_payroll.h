#pragma once

#include <kavro/payroll/direct_deposit.h>
#include <kavro/payroll/employee_children.h>
#include <kavro/payroll/employee_part.h>

#include <array>

namespace kavro {

struct EmployeePayrollRow : EmployeeIds {
  long assisted_service_id;
  short is_to_send;
  short time_card_type;
  short is_time_card_emp;
  short clear_sick_time;
  short sick_accrual_type;
  char sick_year_begins_on_date[11];
  char sick_accrue_after_date[11];
  char vacation_year_begins_on_date[11];
  char vacation_accrue_after_date[11];
  char sick_hours_rate_time[12];
  char sick_accrued_time[12];
  char sick_limit_time[12];
  char sick_used_time[12];
  short clear_vacation_time;
  short vacation_accrual_type;
  char vacation_hours_rate_time[12];
  char vacation_accrued_time[12];
  char vacation_limit_time[12];
  char vacation_used_time[12];
  short use_direct_deposit;
  short num_direct_deposit_accounts;
  long pay_schedule_id;
  long policy_overtime_id;
  long time_sheet_format_id;
  char sick_accrued_ytd[12];
  char sick_carry_over_limit[12];
  short self_setup_status;
};

}  // namespace kavro

/// An employee's accrual, time-card and direct-deposit settings, with the payroll items and the direct-deposit slots.
class KAVRO_API KAVROEsEmployeePayroll : public kavro::EmployeePart<kavro::EmployeePayrollRow> {
 public:
  Util::Status Add(DBMgr::DMTransaction* trans);
  Util::Status Update(DBMgr::DMTransaction* trans);
  /// Deletes the row and the payroll items. It removes no direct deposit: it updates all five slots as they are held.
  Util::Status Delete(DBMgr::DMTransaction* trans);
  Util::Status Load(long employee_id, DBMgr::DMTransaction* trans);
  /// Load in secure mode, which lasts: the slots keep their bank numbers in stored form.
  Util::Status LoadSecure(long employee_id, DBMgr::DMTransaction* trans);

  /// For the application's own values: both work in place, on `size` bytes, and only while the file protects bank
  /// numbers. Deciphering needs a file of version 2804, and fails for a value that is not enciphered.
  Util::Status EncryptPayrollColumnValue(char* value, bool raw, int size);
  Util::Status DecryptPayrollColumnValue(char* value, int size);

  KAVRO_NUMBER(long, AssistedServiceId, row_.assisted_service_id)
  KAVRO_NUMBER(short, IsToSend, row_.is_to_send)
  KAVRO_NUMBER(short, TimeCardType, row_.time_card_type)
  KAVRO_NUMBER(short, IsTimeCardEmp, row_.is_time_card_emp)
  KAVRO_NUMBER(short, ClearSickTime, row_.clear_sick_time)
  KAVRO_NUMBER(short, SickAccrualType, row_.sick_accrual_type)
  KAVRO_TEXT(SickYearBeginsOnDate, row_.sick_year_begins_on_date)
  KAVRO_TEXT(SickAccrueAfterDate, row_.sick_accrue_after_date)
  KAVRO_TEXT(VacationYearBeginsOnDate, row_.vacation_year_begins_on_date)
  KAVRO_TEXT(VacationAccrueAfterDate, row_.vacation_accrue_after_date)
  KAVRO_TEXT(SickHoursRateTime, row_.sick_hours_rate_time)
  KAVRO_TEXT(SickAccruedTime, row_.sick_accrued_time)
  KAVRO_TEXT(SickLimitTime, row_.sick_limit_time)
  KAVRO_TEXT(SickUsedTime, row_.sick_used_time)
  KAVRO_NUMBER(short, ClearVacationTime, row_.clear_vacation_time)
  KAVRO_NUMBER(short, VacationAccrualType, row_.vacation_accrual_type)
  KAVRO_TEXT(VacationHoursRateTime, row_.vacation_hours_rate_time)
  KAVRO_TEXT(VacationAccruedTime, row_.vacation_accrued_time)
  KAVRO_TEXT(VacationLimitTime, row_.vacation_limit_time)
  KAVRO_TEXT(VacationUsedTime, row_.vacation_used_time)
  KAVRO_NUMBER(short, UseDirectDeposit, row_.use_direct_deposit)
  KAVRO_NUMBER(short, NumDirectDepositAccounts, row_.num_direct_deposit_accounts)
  KAVRO_NUMBER(long, PayScheduleId, row_.pay_schedule_id)
  KAVRO_NUMBER(long, PolicyOvertimeId, row_.policy_overtime_id)
  KAVRO_NUMBER(long, TimeSheetFormatId, row_.time_sheet_format_id)
  KAVRO_TEXT(SickAccruedYtd, row_.sick_accrued_ytd)
  KAVRO_TEXT(SickMaxCarryOverLimit, row_.sick_carry_over_limit)
  KAVRO_NUMBER(short, SelfSetupStatus, row_.self_setup_status)

  KAVROEmployeePayrollItemList payroll_items;
  /// By position. Add, Update and Load touch the first NumDirectDepositAccounts, a count that the caller keeps.
  std::array<KAVRODirectDepositEditElement, 5> direct_deposits;

 private:
  bool secure_ = false;
};
