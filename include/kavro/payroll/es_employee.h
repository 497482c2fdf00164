#pragma once

#include <kavro/payroll/employee_hr.h>
#include <kavro/payroll/employee_payroll.h>
#include <kavro/payroll/employee_tax.h>

namespace kavro {

struct EsEmployeeRow : EmployeeIds {
  short pay_period_type;
  short gender_type;
  long last_check_id;
  char last_check_date[11];
  char hire_date[11];
  char release_date[11];
  char birth_date[257];
  short is_deceased;
  char social_security_num[257];
  short db_has_hr_data;
  bool social_security_num_raw;
  bool birth_date_raw;
};

}  // namespace kavro

/// An employee's record in the payroll system. Each operation covers its payroll, tax and HR parts, in that order.
///
/// The social security number and the birth date are stored enciphered, and after a write the record holds their
/// stored forms. A birth date of more than 11 characters can be set but does not decipher on a load.
class KAVRO_API KAVROEsEmployee : public kavro::EmployeePart<kavro::EsEmployeeRow> {
 public:
  Util::Status Add(DBMgr::DMTransaction* trans);
  Util::Status Update(DBMgr::DMTransaction* trans);
  Util::Status Delete(DBMgr::DMTransaction* trans);
  /// A field that does not decipher stays as stored and goes to ReportDecryptionError; that is no failure.
  Util::Status Load(long employee_id, DBMgr::DMTransaction* trans);
  /// Load in secure mode, which lasts: the protected fields, those of the slots too, stay in stored form.
  Util::Status LoadSecure(long employee_id, DBMgr::DMTransaction* trans);

  /// Both work in place, on `size` bytes. `kind` names the file's protection switch that enciphering follows: 2303,
  /// 2504 or 2804. An enciphered value is deciphered whatever the switches say.
  Util::Status EncryptEmployeeColumnValue(char* value, bool raw, int size, unsigned kind);
  Util::Status DecryptEmployeeColumnValue(char* value, int size, unsigned kind);

  KAVRO_NUMBER(short, PayPeriodType, row_.pay_period_type)
  KAVRO_NUMBER(short, GenderType, row_.gender_type)
  KAVRO_NUMBER(long, LastCheckId, row_.last_check_id)
  KAVRO_TEXT(LastCheckDate, row_.last_check_date)
  KAVRO_TEXT(HireDate, row_.hire_date)
  KAVRO_TEXT(ReleaseDate, row_.release_date)
  KAVRO_NUMBER(short, IsDeceased, row_.is_deceased)
  KAVRO_NUMBER(short, DbHasHrData, row_.db_has_hr_data)
  KAVRO_SENSITIVE_TEXT(BirthDate, row_.birth_date, 257, row_.birth_date_raw)
  KAVRO_READ_ONLY_TEXT(SocialSecurityNum, row_.social_security_num)
  /// At most 15 characters, though the getter needs room for a stored form.
  long SetSocialSecurityNum(const char* text) {
    return kavro::SetSensitive(*this, row_.social_security_num, sizeof(row_.social_security_num), text, 16,
                               row_.social_security_num_raw, /*is_raw=*/false);
  }
  long SetSocialSecurityNumRaw(const char* text) {
    return kavro::SetSensitive(*this, row_.social_security_num, sizeof(row_.social_security_num), text, 257,
                               row_.social_security_num_raw, /*is_raw=*/true);
  }

  KAVROEsEmployeePayroll payroll;
  KAVROEsEmployeeTax tax;
  KAVROEsEmployeeHr hr;

 private:
  bool secure_ = false;
};
