#pragma once

#include <kavro/contacts/contact.h>
#include <kavro/contacts/custom_field.h>
#include <kavro/core/display_index.h>
#include <kavro/core/edit_list.h>
#include <kavro/core/element.h>
#include <kavro/payroll/es_employee.h>

namespace kavro {

struct CurrentContact;

struct EmployeeRow : EmployeeIds {
  long timestamp_tms;
  long modtimestamp_tms;
  char name[42];
  short is_hidden;
  short is_deleted;
  short is_delete_pending;
  long workers_comp_code_id;
  long billing_rate_level_id;
  long attributes_id;
  long class_id;
  short has_notes;
  short template_was_used;
  short employee_type;
  char name_on_check[42];
  char nonemployee_pay_period_end_date[11];
  char open_date[11];
  char list_ident[65];
  char external_ident[65];
  short has_attachments;
};

}  // namespace kavro

/// An employee with all that belongs to one: contact, custom fields and the payroll-system record.
///
/// The caller chooses the id, and gives it to the contact too (SetNameId) before an Add, and before an Update or
/// Delete of a record that was not loaded. An Add or Update that fails leaves its earlier steps to the caller's
/// rollback.
class KAVRO_API KAVROEmployeeEditListElement : public KAVROEditListElement {
 public:
  /// 6042 also when one of the payroll system's four rows is missing. A social security number or birth date that
  /// does not decipher stays as stored and goes to ReportDecryptionError; that is no failure. A routing number that
  /// does not decipher is one: correct it with its slot's own Update. Never Update the employee after a failed Load,
  /// since that erases what was not read.
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  /// Never writes the two idents. For an employee flagged as deleted it writes the employee's own row, removes the
  /// custom fields, and leaves the contact and the payroll system alone.
  Util::Status Update(DBMgr::DMTransaction* trans) override;
  /// Removes the employee, all or nothing, in a transaction level of its own; an absent one is a success that
  /// expires no contact. The employee's current contact is only expired, whatever contact the record holds. The
  /// direct deposits stay (see KAVROEsEmployeePayroll::Delete) and are taken as the record holds them, so do not use
  /// one that was last loaded or saved as another employee.
  Util::Status Delete(DBMgr::DMTransaction* trans);
  /// Leaves the payroll-system record as it is; Load empties that too.
  void Clear() override;

  static Util::Status BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DBMgr::DMTransaction* trans);
  static Util::Status UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DBMgr::DMTransaction* trans);

  KAVRO_NUMBER(long, CompanyId, row_.company_id)
  KAVRO_NUMBER(long, EmployeeId, row_.employee_id)
  KAVRO_NUMBER(long, TimestampTms, row_.timestamp_tms)
  KAVRO_NUMBER(long, ModtimestampTms, row_.modtimestamp_tms)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_NUMBER(short, IsHidden, row_.is_hidden)
  KAVRO_NUMBER(short, IsDeleted, row_.is_deleted)
  KAVRO_NUMBER(short, IsDeletePending, row_.is_delete_pending)
  KAVRO_NUMBER(long, WorkersCompCodeId, row_.workers_comp_code_id)
  KAVRO_NUMBER(long, BillingRateLevelId, row_.billing_rate_level_id)
  KAVRO_NUMBER(long, AttributesId, row_.attributes_id)
  KAVRO_NUMBER(long, ClassId, row_.class_id)
  KAVRO_NUMBER(short, HasNotes, row_.has_notes)
  KAVRO_NUMBER(short, TemplateWasUsed, row_.template_was_used)
  KAVRO_NUMBER(short, EmployeeType, row_.employee_type)
  KAVRO_TEXT(NameOnCheck, row_.name_on_check)
  KAVRO_TEXT(NonemployeePayPeriodEndDate, row_.nonemployee_pay_period_end_date)
  KAVRO_TEXT(OpenDate, row_.open_date)
  KAVRO_TEXT(ListIdent, row_.list_ident)
  KAVRO_TEXT(ExternalIdent, row_.external_ident)
  KAVRO_NUMBER(short, HasAttachments, row_.has_attachments)
  KAVRO_TEXT_POINTER(Name, row_.name)
  KAVRO_TEXT_POINTER(NameOnCheck, row_.name_on_check)

  /// The contact takes memory once it is used, as a name's does (see name.h).
  KAVROContactEditElement* GetCurrentContact() { return &contact_.Make(*this); }
  const KAVROContactEditElement* GetCurrentContact() const { return &contact_.In(*this); }
  KAVROCustomFieldList* GetCustomFields() { return &custom_fields_; }
  const KAVROCustomFieldList* GetCustomFields() const { return &custom_fields_; }

  KAVROEsEmployee es_employee;

 private:
  friend struct kavro::CurrentContact;

  kavro::EmployeeRow row_{};
  kavro::Lazy<KAVROContactEditElement, kavro::GivenAbsent::kBlank> contact_;
  KAVROCustomFieldList custom_fields_;
};

/// Its elements hold most of the employee's own row and of the contact, and seven values of the payroll system, among
/// them the plain social security number. That number and the two names come empty when they do not fit.
class KAVRO_API EmployeeEDIterator : public kavro::ElementIterator<KAVROEmployeeEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROEmployeeEditListElement* GetNext();
};

/// The employees that have a current contact, by id. Only a change to an employee's own row counts as a change.
class KAVRO_API EmployeeEditList : public EditList {
 public:
  void Load(EmployeeEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(EmployeeEDIterator** out, DBMgr::DMTransaction* trans);
};
