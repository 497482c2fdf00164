#pragma once

#include <kavro/payroll/employee_children.h>
#include <kavro/payroll/employee_part.h>

namespace kavro {

struct EmployeeHrRow : EmployeeIds {
  char emer_contact_name1[42];
  char emer_contact_name2[42];
  short emer_contact_relation1_type;
  short emer_contact_relation2_type;
  char emer_contact_phone1[22];
  char emer_contact_phone2[22];
  char original_hire_date[11];
  char last_worked_date[11];
  char last_benefits_date[11];
  char adjusted_service_date[11];
  char terminationtype[32];
  char termination_reason[32];
  short recommend_rehire_type;
  short is_rehire_type;
  short protest_unemployment_type;
  short is_severance_paid_type;
  char severance_description[42];
  long supervisor_employee_id;
  long supervisor_vendor_id;
  long supervisor_other_id;
  char hr_status[32];
  char job_title[42];
  short is_part_time_type;
  char target_bonus_amt[22];
  char target_bonus_pct[22];
  short is_exempt_type;
  short is_key_employee_type;
  char job_description[65];
  char location[32];
  char department[32];
  short marital_status_type;
  char ethnicity[32];
  short is_us_citizen_type;
  short is_disabled_type;
  char disability_description[42];
  short is_us_veteran_type;
  short is_military_status_type;
  short is_i9_on_file_type;
  char i9_expiration_date[11];
  char compensation_effective_date[11];
  long num_hist_loa;
  long num_hist_comp;
  short is_seasonal_type;
};

}  // namespace kavro

/// An employee's personnel file, with the compensation and leave histories. The termination type is stored untrimmed.
class KAVRO_API KAVROEsEmployeeHr : public kavro::EmployeePart<kavro::EmployeeHrRow> {
 public:
  Util::Status Add(DBMgr::DMTransaction* trans);
  Util::Status Update(DBMgr::DMTransaction* trans);
  Util::Status Delete(DBMgr::DMTransaction* trans);
  Util::Status Load(long employee_id, DBMgr::DMTransaction* trans);

  KAVRO_TEXT(EmerContactName1, row_.emer_contact_name1)
  KAVRO_TEXT(EmerContactName2, row_.emer_contact_name2)
  KAVRO_NUMBER(short, EmerContactRelation1Type, row_.emer_contact_relation1_type)
  KAVRO_NUMBER(short, EmerContactRelation2Type, row_.emer_contact_relation2_type)
  KAVRO_TEXT(EmerContactPhone1, row_.emer_contact_phone1)
  KAVRO_TEXT(EmerContactPhone2, row_.emer_contact_phone2)
  KAVRO_TEXT(OriginalHireDate, row_.original_hire_date)
  KAVRO_TEXT(LastWorkedDate, row_.last_worked_date)
  KAVRO_TEXT(LastBenefitsDate, row_.last_benefits_date)
  KAVRO_TEXT(AdjustedServiceDate, row_.adjusted_service_date)
  KAVRO_TEXT(Terminationtype, row_.terminationtype)
  KAVRO_TEXT(TerminationReason, row_.termination_reason)
  KAVRO_NUMBER(short, RecommendRehireType, row_.recommend_rehire_type)
  KAVRO_NUMBER(short, IsRehireType, row_.is_rehire_type)
  KAVRO_NUMBER(short, ProtestUnemploymentType, row_.protest_unemployment_type)
  KAVRO_NUMBER(short, IsSeverancePaidType, row_.is_severance_paid_type)
  KAVRO_TEXT(SeveranceDescription, row_.severance_description)
  KAVRO_NUMBER(long, SupervisorEmployeeId, row_.supervisor_employee_id)
  KAVRO_NUMBER(long, SupervisorVendorId, row_.supervisor_vendor_id)
  KAVRO_NUMBER(long, SupervisorOtherId, row_.supervisor_other_id)
  KAVRO_TEXT(HrStatus, row_.hr_status)
  KAVRO_TEXT(JobTitle, row_.job_title)
  KAVRO_NUMBER(short, IsPartTimeType, row_.is_part_time_type)
  KAVRO_TEXT(TargetBonusAmt, row_.target_bonus_amt)
  KAVRO_TEXT(TargetBonusPct, row_.target_bonus_pct)
  KAVRO_NUMBER(short, IsExemptType, row_.is_exempt_type)
  KAVRO_NUMBER(short, IsKeyEmployeeType, row_.is_key_employee_type)
  KAVRO_TEXT(JobDescription, row_.job_description)
  KAVRO_TEXT(Location, row_.location)
  KAVRO_TEXT(Department, row_.department)
  KAVRO_NUMBER(short, MaritalStatusType, row_.marital_status_type)
  KAVRO_TEXT(Ethnicity, row_.ethnicity)
  KAVRO_NUMBER(short, IsUsCitizenType, row_.is_us_citizen_type)
  KAVRO_NUMBER(short, IsDisabledType, row_.is_disabled_type)
  KAVRO_TEXT(DisabilityDescription, row_.disability_description)
  KAVRO_NUMBER(short, IsUsVeteranType, row_.is_us_veteran_type)
  KAVRO_NUMBER(short, IsMilitaryStatusType, row_.is_military_status_type)
  KAVRO_NUMBER(short, IsI9OnFileType, row_.is_i9_on_file_type)
  KAVRO_TEXT(I9ExpirationDate, row_.i9_expiration_date)
  KAVRO_TEXT(CompensationEffectiveDate, row_.compensation_effective_date)
  KAVRO_NUMBER(long, NumHistLOA, row_.num_hist_loa)
  KAVRO_NUMBER(long, NumHistComp, row_.num_hist_comp)
  KAVRO_NUMBER(short, IsSeasonalType, row_.is_seasonal_type)

  /// The caller keeps NumHistComp and NumHistLOA. While one is 0 the employee's Load skips its list, and an Update
  /// then deletes it.
  KAVROEmployeeHrCompHistList compensation_history;
  KAVROEmployeeHrLoaHistList leave_history;
};
