// Every column of an employee's five rows, through the joined load, the parts' own loads and the list.

#include <kavro/payroll/employee.h>

#include "support/children.h"
#include "support/conformance.h"

// These macros take a field stem and a column and add the member path and the table that holds the
// column. The path starts with a dot so that it can follow a record expression. The _LISTED forms
// are for columns that EmployeeEditList reads too, and the _FIELD forms add NotListed for the
// rest. A column that is added to the list's query, or taken out of it, needs its macro changed
// here, or the List test will expect the wrong thing.
#define ES_LISTED(Stem, column) FIELD_OF(.es_employee, Stem, column).In("es_employee")
#define PAYROLL_LISTED(Stem, column) FIELD_OF(.es_employee.payroll, Stem, column).In("es_employee_payroll")
#define HR_LISTED(Stem, column) FIELD_OF(.es_employee.hr, Stem, column).In("es_employee_hr")
#define ES_FIELD(Stem, column) ES_LISTED(Stem, column).NotListed()
#define PAYROLL_FIELD(Stem, column) PAYROLL_LISTED(Stem, column).NotListed()
#define HR_FIELD(Stem, column) HR_LISTED(Stem, column).NotListed()
// The tax row has no _LISTED form because its columns are marked NotListed throughout. A tax
// column that becomes part of the list would need such a form first.
#define TAX_FIELD(Stem, column) FIELD_OF(.es_employee.tax, Stem, column).In("es_employee_tax").NotListed()

namespace {

using EmployeeFieldsTest = CompanyFileTest;
using Record = KAVROEmployeeEditListElement;
using conformance::Transaction;

// Entries without In belong to abmc_employee, the table that Employees gives to its Subject. The
// column has to be spelled out beside the stem because one does not follow from the other:
// SickMaxCarryOverLimit is stored in sick_carry_over_limit, FedW4Year in fed_w4_employee_pref, and
// I9ExpirationDate in i9_expiration__date with two underscores.
std::vector<conformance::Field> Fields() {
  // last_name lies in abmc_contacts, whose row is found by name_id instead of employee_id; the [0]
  // turns the contact pointer into an object, so that the path can be used like the others.
  // social_security_num is stored enciphered, and its Blank pair gives the two stored forms of an
  // empty value, empty text and NULL. birth_date has no entry here because Employees checks it
  // through WithSecret.
  return {
      FIELD(EmployeeId, "employee_id").Key(),
      FIELD(TimestampTms, "timestamp_tms"),
      FIELD(ModtimestampTms, "modtimestamp_tms"),
      FIELD(Name, "name").Width(41),
      FIELD(IsHidden, "is_hidden_bool"),
      FIELD(IsDeleted, "is_deleted_bool"),
      FIELD(IsDeletePending, "is_delete_pending_bool"),
      FIELD(WorkersCompCodeId, "workers_comp_code_id").NotListed(),
      FIELD(BillingRateLevelId, "billing_rate_level_id"),
      FIELD(AttributesId, "attributes_id"),
      FIELD(ClassId, "class_id").NotListed(),
      FIELD(HasNotes, "has_notes_bool"),
      FIELD(TemplateWasUsed, "template_was_used_bool").NotListed(),
      FIELD(EmployeeType, "employee_type").NotListed(),
      FIELD(NameOnCheck, "name_on_check").Width(41),
      FIELD(NonemployeePayPeriodEndDate, "nonemployee_pay_period_end_date").Date(),
      FIELD(OpenDate, "open_date").Date().NotListed(),
      FIELD(ListIdent, "list_ident").Width(64).InsertOnly().Untrimmed(),
      FIELD(ExternalIdent, "external_ident").Width(64).InsertOnly().Untrimmed(),
      FIELD(HasAttachments, "has_attachments_bool"),
      FIELD_OF(.GetCurrentContact()[0], LastName, "last_name").Width(25).In("abmc_contacts", "name_id"),
      ES_LISTED(PayPeriodType, "pay_period_type"),
      ES_FIELD(GenderType, "gender_type"),
      ES_FIELD(LastCheckId, "last_check_id"),
      ES_LISTED(LastCheckDate, "last_check_date").Date(),
      ES_FIELD(HireDate, "hire_date").Date(),
      ES_LISTED(ReleaseDate, "release_date").Date(),
      ES_FIELD(IsDeceased, "is_deceased_bool"),
      ES_LISTED(SocialSecurityNum, "social_security_num").Width(15).Enciphered().Blank("", "NULL"),
      ES_LISTED(DbHasHrData, "db_has_hr_data_bool"),
      PAYROLL_LISTED(AssistedServiceId, "assisted_service_id"),
      PAYROLL_FIELD(IsToSend, "is_to_send_bool"),
      PAYROLL_FIELD(TimeCardType, "time_card_type"),
      PAYROLL_FIELD(IsTimeCardEmp, "is_time_card_emp_bool"),
      PAYROLL_FIELD(ClearSickTime, "clear_sick_time_bool"),
      PAYROLL_FIELD(SickAccrualType, "sick_accrual_type"),
      PAYROLL_FIELD(SickYearBeginsOnDate, "sick_year_begins_on_date").Date(),
      PAYROLL_FIELD(SickAccrueAfterDate, "sick_accrue_after_date").Date(),
      PAYROLL_FIELD(VacationYearBeginsOnDate, "vacation_year_begins_on_date").Date(),
      PAYROLL_FIELD(VacationAccrueAfterDate, "vacation_accrue_after_date").Date(),
      PAYROLL_FIELD(SickHoursRateTime, "sick_hours_rate_time").WholeAmount(),
      PAYROLL_FIELD(SickAccruedTime, "sick_accrued_time").WholeAmount(),
      PAYROLL_FIELD(SickLimitTime, "sick_limit_time").WholeAmount(),
      PAYROLL_FIELD(SickUsedTime, "sick_used_time").WholeAmount(),
      PAYROLL_FIELD(ClearVacationTime, "clear_vacation_time_bool"),
      PAYROLL_FIELD(VacationAccrualType, "vacation_accrual_type"),
      PAYROLL_FIELD(VacationHoursRateTime, "vacation_hours_rate_time").WholeAmount(),
      PAYROLL_FIELD(VacationAccruedTime, "vacation_accrued_time").WholeAmount(),
      PAYROLL_FIELD(VacationLimitTime, "vacation_limit_time").WholeAmount(),
      PAYROLL_FIELD(VacationUsedTime, "vacation_used_time").WholeAmount(),
      PAYROLL_FIELD(UseDirectDeposit, "use_direct_deposit_bool"),
      PAYROLL_FIELD(NumDirectDepositAccounts, "num_direct_deposit_accounts"),
      PAYROLL_FIELD(PayScheduleId, "pay_schedule_id"),
      PAYROLL_FIELD(PolicyOvertimeId, "policy_overtime_id"),
      PAYROLL_FIELD(TimeSheetFormatId, "time_sheet_format_id"),
      PAYROLL_FIELD(SickAccruedYtd, "sick_accrued_ytd").WholeAmount(),
      PAYROLL_FIELD(SickMaxCarryOverLimit, "sick_carry_over_limit").WholeAmount(),
      PAYROLL_FIELD(SelfSetupStatus, "self_setup_status"),
      TAX_FIELD(FitFilingStatusType, "fit_filing_status_type"),
      TAX_FIELD(FitAllowances, "fit_allowances"),
      TAX_FIELD(FitExtraWithholdingAmt, "fit_extra_withholding_amt").Amount(),
      TAX_FIELD(SubjectToFit, "subject_to_fit_bool"),
      TAX_FIELD(SubjectToSsec, "subject_to_ssec_bool"),
      TAX_FIELD(SubjectToMcare, "subject_to_mcare_bool"),
      TAX_FIELD(SubjectToFuta, "subject_to_futa_bool"),
      TAX_FIELD(SubjectToAeic, "subject_to_aeic_bool"),
      TAX_FIELD(EnforceStandardTaxation, "enforce_standard_taxation_bool"),
      TAX_FIELD(StateWorkedType, "state_worked_type"),
      TAX_FIELD(StateLivedType, "state_lived_type"),
      TAX_FIELD(SitFilingStatusType, "sit_filing_status_type"),
      TAX_FIELD(SitAllowances, "sit_allowances"),
      TAX_FIELD(SitExtraWithholdingAmt, "sit_extra_withholding_amt").Amount(),
      TAX_FIELD(StateMisc1, "state_misc1").Width(55),
      TAX_FIELD(StateMisc2, "state_misc2").Width(55),
      TAX_FIELD(StateMisc3, "state_misc3").Width(55),
      TAX_FIELD(StateTaxTableVersion, "state_tax_table_version"),
      TAX_FIELD(SubjectToSui, "subject_to_sui_bool"),
      TAX_FIELD(SubjectToSdi, "subject_to_sdi_bool"),
      TAX_FIELD(HasPensionPlan, "has_pension_plan_bool"),
      TAX_FIELD(NumOtherTax, "num_other_tax"),
      TAX_FIELD(FedDeductionAmt, "fed_deduction_amt").Amount(),
      TAX_FIELD(FedOtherIncomeAmt, "fed_other_income_amt").Amount(),
      TAX_FIELD(FedDependentAmt, "fed_dependent_amt").Amount(),
      TAX_FIELD(FedW4Year, "fed_w4_employee_pref"),
      TAX_FIELD(FedMultipleJobs, "fed_multiple_job_bool"),
      HR_FIELD(EmerContactName1, "emer_contact_name1").Width(41),
      HR_FIELD(EmerContactName2, "emer_contact_name2").Width(41),
      HR_FIELD(EmerContactRelation1Type, "emer_contact_relation1_type"),
      HR_FIELD(EmerContactRelation2Type, "emer_contact_relation2_type"),
      HR_FIELD(EmerContactPhone1, "emer_contact_phone1").Width(21),
      HR_FIELD(EmerContactPhone2, "emer_contact_phone2").Width(21),
      HR_FIELD(OriginalHireDate, "original_hire_date").Date(),
      HR_LISTED(LastWorkedDate, "last_worked_date").Date(),
      HR_FIELD(LastBenefitsDate, "last_benefits_date").Date(),
      HR_FIELD(AdjustedServiceDate, "adjusted_service_date").Date(),
      HR_FIELD(Terminationtype, "terminationtype").Width(31).Untrimmed(),
      HR_FIELD(TerminationReason, "termination_reason").Width(31),
      HR_FIELD(RecommendRehireType, "recommend_rehire_type"),
      HR_FIELD(IsRehireType, "is_rehire_type"),
      HR_FIELD(ProtestUnemploymentType, "protest_unemployment_type"),
      HR_FIELD(IsSeverancePaidType, "is_severance_paid_type"),
      HR_FIELD(SeveranceDescription, "severance_description").Width(41),
      HR_FIELD(SupervisorEmployeeId, "supervisor_employee_id"),
      HR_FIELD(SupervisorVendorId, "supervisor_vendor_id"),
      HR_FIELD(SupervisorOtherId, "supervisor_other_id"),
      HR_FIELD(HrStatus, "hr_status").Width(31),
      HR_FIELD(JobTitle, "job_title").Width(41),
      HR_FIELD(IsPartTimeType, "is_part_time_type"),
      HR_FIELD(TargetBonusAmt, "target_bonus_amt").Amount(),
      HR_FIELD(TargetBonusPct, "target_bonus_pct").Amount(),
      HR_FIELD(IsExemptType, "is_exempt_type"),
      HR_FIELD(IsKeyEmployeeType, "is_key_employee_type"),
      HR_FIELD(JobDescription, "job_description").Width(64),
      HR_FIELD(Location, "location").Width(31),
      HR_FIELD(Department, "department").Width(31),
      HR_FIELD(MaritalStatusType, "marital_status_type"),
      HR_FIELD(Ethnicity, "ethnicity").Width(31),
      HR_FIELD(IsUsCitizenType, "is_us_citizen_type"),
      HR_FIELD(IsDisabledType, "is_disabled_type"),
      HR_FIELD(DisabilityDescription, "disability_description").Width(41),
      HR_FIELD(IsUsVeteranType, "is_us_veteran_type"),
      HR_FIELD(IsMilitaryStatusType, "is_military_status_type"),
      HR_FIELD(IsI9OnFileType, "is_i9_on_file_type"),
      HR_FIELD(I9ExpirationDate, "i9_expiration__date").Date(),
      HR_FIELD(CompensationEffectiveDate, "compensation_effective_date").Date(),
      HR_FIELD(NumHistLOA, "num_hist_loa"),
      HR_FIELD(NumHistComp, "num_hist_comp"),
      HR_FIELD(IsSeasonalType, "is_seasonal_type"),
  };
}

/// What an employee holds beside its fields: contact, custom fields, birth date, a direct-deposit slot and a row in
/// each list.
void FillChildren(Record& employee) {
  // Works on the contact inside the employee, as the lines below work on the parts inside
  // es_employee. Nothing is written here; the rows reach the database when the employee is added
  // or updated.
  conformance::FillContact(*employee.GetCurrentContact(), 'c');
  conformance::AddCustomFields(*employee.GetCustomFields());
  KAVROEsEmployee& es = employee.es_employee;
  es.SetBirthDate("1971/05/23");
  // Slots are written up to this count. With 0 the slot filled below would stay in memory and
  // es_direct_deposit would get no row for it.
  es.payroll.SetNumDirectDepositAccounts(1);
  // This has to be a reference: setting values on a copy of the slot would leave the employee's
  // own slot empty.
  KAVRODirectDepositEditElement& slot = es.payroll.direct_deposits[0];
  slot.SetBankRefName("Main");
  // Nine digits is as long as a routing number may be here. A tenth would still be stored, but
  // loading the employee would then fail with kDoesNotFit.
  slot.SetBankRoutingNum("021000021");
  slot.SetBankAccountNum("4400123987");
  slot.SetBankAccountType(1);
  slot.SetAmountAmt("10.00000");
  // The joined load reads the other taxes and the two histories according to these counts. With a
  // count of 0 it leaves the list empty even though the row is in the table, so each count has to
  // agree with the single row added below.
  es.tax.SetNumOtherTax(1);
  es.hr.SetNumHistComp(1);
  es.hr.SetNumHistLOA(1);
  // Payroll items have no count of their own to set; adding the item to the list is enough for it
  // to be written and loaded. Its position is left at the default, as it is for the other three
  // child rows.
  KAVROEsEmployeePayrollItem item;
  item.SetPayrollItemId(5);
  item.SetDefaultRateAmt("12.50000");
  EXPECT_OK(es.payroll.payroll_items.AddEmployeePayrollItem(item));
  KAVROEsEmployeeTaxOther tax;
  tax.SetPayrollItemId(6);
  tax.SetW2Name("local");
  EXPECT_OK(es.tax.other_taxes.AddEmployeeTaxOther(tax));
  KAVROEsEmployeeHrCompHist compensation;
  compensation.SetJobTitle("Clerk");
  compensation.SetWageAmt("20.00000");
  EXPECT_OK(es.hr.compensation_history.AddEmployeeHrCompHist(compensation));
  KAVROEsEmployeeHrLoaHist leave;
  leave.SetLeaveReason("Study");
  leave.SetPaidType(1);
  EXPECT_OK(es.hr.leave_history.AddEmployeeHrLoaHist(leave));
}

// Builds the one description of an employee that the three tests share: table, result codes,
// fields, and the special steps for adding, updating, children and the birth date. It is made anew
// on each call, so a test can replace a step, as PartsLoadedOnTheirOwn does with the load, without
// affecting the others.
conformance::Subject<Record> Employees() {
  conformance::Subject<Record> subject("abmc_employee", conformance::kVelmarTable, Fields());
  subject.Updating([](Record& employee, Transaction trans) {
    // An employee that is flagged as deleted writes its own row only.
    Record unflagged = employee;
    // The flag is cleared on a copy, so the caller's employee keeps the value under test. With
    // is_deleted at 1, updating the employee alone would leave the part rows as they were, and
    // updating the copy alone would store 0 for the flag. The first update therefore writes the
    // parts and the second one the flag.
    unflagged.SetIsDeleted(0);
    Util::Status status = unflagged.Update(trans);
    // A failure of the first update is returned at once, so the check sees the code of the step
    // that failed and not that of a later one.
    return status.Failed() ? status : employee.Update(trans);
  });
  // The list tables and the custom fields carry the owner's abm id and not the employee id, so
  // their rows are reached through abmc_employee. es_direct_deposit has an employee_id column and
  // needs no subquery. The braces mark the place of the employee id.
  const std::string owned = "employee_abm_id IN (SELECT employee_abm_id FROM abmc_employee WHERE employee_id = {})";
  return subject
      .Adding([](Record& employee, Transaction trans) {
        // The contact has to carry the employee's own id. The last_name entry finds its row by
        // name_id, and the list shows an employee only if a current contact belongs to it.
        employee.GetCurrentContact()->SetNameId(employee.GetEmployeeId());
        return employee.Add(trans);
      })
      .WithChildren(FillChildren,
                    {
                        {"abmc_custom_field",
                         "abm_id IN (SELECT employee_abm_id FROM abmc_employee "
                         "WHERE employee_id = {})"},
                        {"es_direct_deposit", "employee_id = {}"},
                        {"es_employee_payroll_item", owned},
                        {"es_employee_tax_other", owned},
                        {"es_employee_hr_comp_hist", owned},
                        {"es_employee_hr_loa_hist", owned},
                    })
      .WithSecret("es_employee", "birth_date", [](const Record& employee) {
        // The birth date is stored enciphered, so the check needs a way to ask the record for the
        // plain text to compare with. The getter writes into a buffer of the caller's, and the
        // string is built from it before the buffer goes away.
        char plain[257];
        employee.es_employee.GetBirthDate(plain);
        return std::string(plain);
      });
}

// Uses the joined load, which fills the employee and its parts in one call.
TEST_F(EmployeeFieldsTest, Record) { Employees().Check(*this); }

TEST_F(EmployeeFieldsTest, PartsLoadedOnTheirOwn) {
  // Takes the place of the joined load in the same check, so that both ways of loading have to
  // give the same values for the same fields.
  const auto load = [](Record& employee, Record& keys, Transaction trans) {
    Util::Status status = employee.Load(keys.GetEmployeeId(), trans);
    // Throws away what the joined load has just put into the parts. Without this, a column that
    // es_employee.Load forgot to read would still hold the right value and the check would pass.
    employee.es_employee = {};
    // This load is checked on the spot because the status returned is that of the joined load. It
    // is expected to succeed even where the joined load reports an absent row, as it does for an
    // employee without an es_employee_hr row.
    EXPECT_OK(employee.es_employee.Load(keys.GetEmployeeId(), trans));
    return status;
  };
  Employees().Loading(load).Check(*this);
}

// Reads the employees through the list and its iterator instead of a load by id. The fields marked
// NotListed are the ones the list does not supply.
TEST_F(EmployeeFieldsTest, List) { Employees().CheckList<EmployeeEditList, EmployeeEDIterator>(*this); }

}  // namespace
