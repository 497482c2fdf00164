#pragma once

#include <kavro/payroll/employee_children.h>
#include <kavro/payroll/employee_part.h>

namespace kavro {

struct EmployeeTaxRow : EmployeeIds {
  short fit_filing_status_type;
  short fit_allowances;
  char fit_extra_withholding_amt[22];
  short subject_to_fit;
  short subject_to_ssec;
  short subject_to_mcare;
  short subject_to_futa;
  short subject_to_aeic;
  short enforce_standard_taxation;
  short state_worked_type;
  short state_lived_type;
  short sit_filing_status_type;
  short sit_allowances;
  char sit_extra_withholding_amt[22];
  char state_misc1[56];
  char state_misc2[56];
  char state_misc3[56];
  long state_tax_table_version;
  short subject_to_sui;
  short subject_to_sdi;
  short has_pension_plan;
  long num_other_tax;
  char fed_deduction_amt[22];
  char fed_other_income_amt[22];
  char fed_dependent_amt[22];
  short fed_w4_employee_pref;
  short fed_multiple_job;
};

}  // namespace kavro

/// An employee's federal and state tax settings, with the other taxes.
class KAVRO_API KAVROEsEmployeeTax : public kavro::EmployeePart<kavro::EmployeeTaxRow> {
 public:
  Util::Status Add(DBMgr::DMTransaction* trans);
  Util::Status Update(DBMgr::DMTransaction* trans);
  Util::Status Delete(DBMgr::DMTransaction* trans);
  Util::Status Load(long employee_id, DBMgr::DMTransaction* trans);

  KAVRO_NUMBER(short, FitFilingStatusType, row_.fit_filing_status_type)
  KAVRO_NUMBER(short, FitAllowances, row_.fit_allowances)
  KAVRO_TEXT(FitExtraWithholdingAmt, row_.fit_extra_withholding_amt)
  KAVRO_NUMBER(short, SubjectToFit, row_.subject_to_fit)
  KAVRO_NUMBER(short, SubjectToSsec, row_.subject_to_ssec)
  KAVRO_NUMBER(short, SubjectToMcare, row_.subject_to_mcare)
  KAVRO_NUMBER(short, SubjectToFuta, row_.subject_to_futa)
  KAVRO_NUMBER(short, SubjectToAeic, row_.subject_to_aeic)
  KAVRO_NUMBER(short, EnforceStandardTaxation, row_.enforce_standard_taxation)
  KAVRO_NUMBER(short, StateWorkedType, row_.state_worked_type)
  KAVRO_NUMBER(short, StateLivedType, row_.state_lived_type)
  KAVRO_NUMBER(short, SitFilingStatusType, row_.sit_filing_status_type)
  KAVRO_NUMBER(short, SitAllowances, row_.sit_allowances)
  KAVRO_TEXT(SitExtraWithholdingAmt, row_.sit_extra_withholding_amt)
  KAVRO_TEXT(StateMisc1, row_.state_misc1)
  KAVRO_TEXT(StateMisc2, row_.state_misc2)
  KAVRO_TEXT(StateMisc3, row_.state_misc3)
  KAVRO_NUMBER(long, StateTaxTableVersion, row_.state_tax_table_version)
  KAVRO_NUMBER(short, SubjectToSui, row_.subject_to_sui)
  KAVRO_NUMBER(short, SubjectToSdi, row_.subject_to_sdi)
  KAVRO_NUMBER(short, HasPensionPlan, row_.has_pension_plan)
  KAVRO_NUMBER(long, NumOtherTax, row_.num_other_tax)
  KAVRO_TEXT(FedDeductionAmt, row_.fed_deduction_amt)
  KAVRO_TEXT(FedOtherIncomeAmt, row_.fed_other_income_amt)
  KAVRO_TEXT(FedDependentAmt, row_.fed_dependent_amt)
  KAVRO_NUMBER(short, FedW4Year, row_.fed_w4_employee_pref)
  KAVRO_NUMBER(short, FedMultipleJobs, row_.fed_multiple_job)

  /// The caller keeps NumOtherTax. While it is 0 the employee's Load skips this list, and an Update then deletes it.
  KAVROEmployeeTaxOtherList other_taxes;
};
