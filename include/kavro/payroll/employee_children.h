// An employee's four child lists: payroll items, other taxes, leave history and compensation history.
#pragma once

#include <kavro/core/accessors.h>
#include <kavro/core/position_list.h>
#include <kavro/core/status_codes.h>

namespace kavro {

struct KAVRO_API EmployeeChildRow {
  long company_id;
  char employee_abm_id[17];
  long position;
};

/// One row of a child list, found by the employee's abm id and its position. Its list calls these operations.
/// Only a payroll item may have a position beyond 16 bits; Add refuses the others.
template <class Row>
class KAVRO_API EmployeeChild : public DMDatabase {
 public:
  /// Add and Update trim the texts and set the company id to 0.
  Util::Status Add(DBMgr::DMTransaction* trans);
  Util::Status Update(DBMgr::DMTransaction* trans);
  Util::Status Delete(DBMgr::DMTransaction* trans);

  Row* GetElement() { return &row_; }
  const Row* GetElement() const { return &row_; }

  KAVRO_NUMBER(long, CompanyId, row_.company_id)
  long SetEmployeeAbmId(const char* text) {
    NoteSet(row_.employee_abm_id, kAbmIdSize, text, kAbmIdSize);
    return CopyData(row_.employee_abm_id, text, kAbmIdSize);
  }
  KAVRO_NUMBER(long, Position, row_.position)

 protected:
  friend struct RowAccess;

  Row row_{};
};

/// The operations of a child list; see PositionList. The employee's part that holds the list calls them.
template <class Element, class Iterator>
class KAVRO_API EmployeeChildList : public PositionList<Element> {
 public:
  /// The caller deletes the iterator.
  Util::Status GetIterator(Iterator** out) const;
  Util::Status Load(const char* employee_abm_id, DBMgr::DMTransaction* trans);
  Util::Status Update(const char* employee_abm_id, DBMgr::DMTransaction* trans);
  Util::Status Delete(const char* employee_abm_id, DBMgr::DMTransaction* trans);

 protected:
  Util::Status Hold(const Element& item);
};

}  // namespace kavro

struct KAVRO_API KAVROEsEmployeePayrollItemElement : kavro::EmployeeChildRow {
  long payroll_item_id;
  char default_rate_amt[22];
  char default_rate_pct[22];
  char default_rate_qnty[22];
  char limit_amt[22];
};

/// A payroll item that is assigned to the employee, with its default rate and its limit.
class KAVRO_API KAVROEsEmployeePayrollItem : public kavro::EmployeeChild<KAVROEsEmployeePayrollItemElement> {
 public:
  KAVRO_READ_ONLY_TEXT(EmployeeAbmId, row_.employee_abm_id)
  KAVRO_NUMBER(long, PayrollItemId, row_.payroll_item_id)
  KAVRO_TEXT(DefaultRateAmt, row_.default_rate_amt)
  KAVRO_TEXT(DefaultRatePct, row_.default_rate_pct)
  KAVRO_TEXT(DefaultRateQnty, row_.default_rate_qnty)
  KAVRO_TEXT(LimitAmt, row_.limit_amt)
};

class KAVRO_API EmployeePayrollItemIterator : public kavro::PositionIterator<KAVROEsEmployeePayrollItem> {
 public:
  using PositionIterator::PositionIterator;
};

class KAVRO_API KAVROEmployeePayrollItemList
    : public kavro::EmployeeChildList<KAVROEsEmployeePayrollItem, EmployeePayrollItemIterator> {
 public:
  Util::Status AddEmployeePayrollItem(const KAVROEsEmployeePayrollItem& item) { return Hold(item); }
};

struct KAVRO_API KAVROEsEmployeeTaxOtherElement : kavro::EmployeeChildRow {
  long payroll_item_id;
  char local_misc1[56];
  char local_misc2[56];
  char local_misc3[56];
  long tax_law;
  char w2_name[11];
  long tax_table_version;
};

/// A tax beside the federal and state ones.
class KAVRO_API KAVROEsEmployeeTaxOther : public kavro::EmployeeChild<KAVROEsEmployeeTaxOtherElement> {
 public:
  KAVRO_NUMBER(long, PayrollItemId, row_.payroll_item_id)
  KAVRO_TEXT(LocalMisc1, row_.local_misc1)
  KAVRO_TEXT(LocalMisc2, row_.local_misc2)
  KAVRO_TEXT(LocalMisc3, row_.local_misc3)
  KAVRO_NUMBER(long, TaxLaw, row_.tax_law)
  KAVRO_TEXT(W2Name, row_.w2_name)
  KAVRO_NUMBER(long, TaxTableVersion, row_.tax_table_version)
};

class KAVRO_API EmployeeTaxOtherIterator : public kavro::PositionIterator<KAVROEsEmployeeTaxOther> {
 public:
  using PositionIterator::PositionIterator;
};

class KAVRO_API KAVROEmployeeTaxOtherList
    : public kavro::EmployeeChildList<KAVROEsEmployeeTaxOther, EmployeeTaxOtherIterator> {
 public:
  Util::Status AddEmployeeTaxOther(const KAVROEsEmployeeTaxOther& item) { return Hold(item); }
};

struct KAVRO_API KAVROEsEmployeeHrLoaHistElement : kavro::EmployeeChildRow {
  char db_created_tms[19];
  char leave_start_date[11];
  char leave_expected_return_date[11];
  char leave_actual_return_date[11];
  char leave_type[32];
  char leave_reason[32];
  short paid_type;
  short allowance_type;
  char paid_pct[22];
};

/// A leave of absence. Its type is stored untrimmed.
class KAVRO_API KAVROEsEmployeeHrLoaHist : public kavro::EmployeeChild<KAVROEsEmployeeHrLoaHistElement> {
 public:
  KAVRO_READ_ONLY_TEXT(EmployeeAbmId, row_.employee_abm_id)
  /// Empty until the row is loaded.
  KAVRO_READ_ONLY_TEXT(LeaveCretaionTMS, row_.db_created_tms)
  KAVRO_TEXT(LeaveStartDate, row_.leave_start_date)
  KAVRO_TEXT(LeaveExpectedReturnDate, row_.leave_expected_return_date)
  KAVRO_TEXT(LeaveActualReturnDate, row_.leave_actual_return_date)
  KAVRO_TEXT(LeaveType, row_.leave_type)
  KAVRO_TEXT(LeaveReason, row_.leave_reason)
  KAVRO_NUMBER(short, PaidType, row_.paid_type)
  KAVRO_NUMBER(short, AllowanceType, row_.allowance_type)
  KAVRO_TEXT(PaidPct, row_.paid_pct)
};

class KAVRO_API EmployeeHrLoaHistIterator : public kavro::PositionIterator<KAVROEsEmployeeHrLoaHist> {
 public:
  using PositionIterator::PositionIterator;
};

class KAVRO_API KAVROEmployeeHrLoaHistList
    : public kavro::EmployeeChildList<KAVROEsEmployeeHrLoaHist, EmployeeHrLoaHistIterator> {
 public:
  Util::Status AddEmployeeHrLoaHist(const KAVROEsEmployeeHrLoaHist& item) { return Hold(item); }
};

struct KAVRO_API KAVROEsEmployeeHrCompHistElement : kavro::EmployeeChildRow {
  char job_title[42];
  char comp_effective_date[11];
  char end_date[11];
  char wage_amt[22];
  char wage_pct[22];
  long comp_payroll_item_id;
  char target_bonus_amt[22];
  char target_bonus_pct[22];
  char actual_bonus_amt[22];
};

/// A period of the employee's compensation.
class KAVRO_API KAVROEsEmployeeHrCompHist : public kavro::EmployeeChild<KAVROEsEmployeeHrCompHistElement> {
 public:
  KAVRO_READ_ONLY_TEXT(EmployeeAbmId, row_.employee_abm_id)
  KAVRO_TEXT(JobTitle, row_.job_title)
  KAVRO_TEXT(CompEffectiveDate, row_.comp_effective_date)
  KAVRO_TEXT(EndDate, row_.end_date)
  KAVRO_TEXT(WageAmt, row_.wage_amt)
  KAVRO_TEXT(WagePct, row_.wage_pct)
  KAVRO_NUMBER(long, CompPayrollItemId, row_.comp_payroll_item_id)
  KAVRO_TEXT(TargetBonusAmt, row_.target_bonus_amt)
  KAVRO_TEXT(TargetBonusPct, row_.target_bonus_pct)
  KAVRO_TEXT(ActualBonusAmt, row_.actual_bonus_amt)
};

class KAVRO_API EmployeeHrCompHistIterator : public kavro::PositionIterator<KAVROEsEmployeeHrCompHist> {
 public:
  using PositionIterator::PositionIterator;
};

class KAVRO_API KAVROEmployeeHrCompHistList
    : public kavro::EmployeeChildList<KAVROEsEmployeeHrCompHist, EmployeeHrCompHistIterator> {
 public:
  Util::Status AddEmployeeHrCompHist(const KAVROEsEmployeeHrCompHist& item) { return Hold(item); }
};
