#include <kavro/payroll/employee.h>

#include "contacts/contact_list.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROEmployeeEditListElement;
using Es = KAVROEsEmployee;

const ListColumns<Es> kPayrollSystemColumns{
    AsDecrypted({es_employee, social_security_num}, &Es::SetSocialSecurityNum).Lenient(),
    AsDate({es_employee, last_check_date}, &Es::SetLastCheckDate),
    AsShort({es_employee, pay_period_type}, &Es::SetPayPeriodType),
    Into<Es>(std::mem_fn(&Es::payroll),
             AsLong({es_employee_payroll, assisted_service_id}, &KAVROEsEmployeePayroll::SetAssistedServiceId)),
    AsByte({es_employee, db_has_hr_data_bool}, &Es::SetDbHasHrData),
    AsDate({es_employee, release_date}, &Es::SetReleaseDate),
    Into<Es>(std::mem_fn(&Es::hr),
             AsDate({es_employee_hr, last_worked_date}, &KAVROEsEmployeeHr::SetLastWorkedDate).Lenient()),
};

/// Every part of an employee that has setters, its payroll-system record with all that it holds among them.
std::vector<ListedPart> EmployeeParts() {
  std::vector<ListedPart> parts{
      PartOf<Element>([](Element & e) -> auto& { return CurrentContact::Of(e); }),
      PartOf<Element>([](Element & e) -> auto& { return *e.GetCustomFields(); }),
      PartOf<Element>([](Element & e) -> auto& { return e.es_employee; }),
      PartOf<Element>([](Element & e) -> auto& { return e.es_employee.payroll; }),
      PartOf<Element>([](Element & e) -> auto& { return e.es_employee.payroll.payroll_items; }),
      PartOf<Element>([](Element & e) -> auto& { return e.es_employee.tax; }),
      PartOf<Element>([](Element & e) -> auto& { return e.es_employee.tax.other_taxes; }),
      PartOf<Element>([](Element & e) -> auto& { return e.es_employee.hr; }),
      PartOf<Element>([](Element & e) -> auto& { return e.es_employee.hr.compensation_history; }),
      PartOf<Element>([](Element & e) -> auto& { return e.es_employee.hr.leave_history; }),
  };
  const std::vector<ListedPart> slots =
      EachPartOf<Element>([](Element & e) -> auto& { return e.es_employee.payroll.direct_deposits; });
  parts.insert(parts.end(), slots.begin(), slots.end());
  return parts;
}

Status NameTheContact(Element& employee) {
  employee.GetCurrentContact()->SetNameId(employee.GetEmployeeId());
  return {};
}

const List<Element> kEmployeeList{
    {.type = DBVelMarType::Employee,
     .table = abmc_employee,
     .order = employee_id,
     .filter = HasCurrentContact(employee_id)},
    {
        AsLong(employee_id, &Element::SetEmployeeId),
        AsLong(billing_rate_level_id, &Element::SetBillingRateLevelId),
        AsByte(has_notes_bool, &Element::SetHasNotes),
        AsByte(is_deleted_bool, &Element::SetIsDeleted),
        AsByte(is_delete_pending_bool, &Element::SetIsDeletePending),
        AsByte(is_hidden_bool, &Element::SetIsHidden),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsText(name, &Element::SetName).Lenient(),
        AsText(name_on_check, &Element::SetNameOnCheck).Lenient(),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsDate(nonemployee_pay_period_end_date, &Element::SetNonemployeePayPeriodEndDate),
        Into<Element>(std::mem_fn(&Element::es_employee), kPayrollSystemColumns),
        AsForeignKey(attributes_id, &Element::SetAttributesId),
        AsText(list_ident, &Element::SetListIdent),
        AsText(external_ident, &Element::SetExternalIdent),
        AsByte(has_attachments_bool, &Element::SetHasAttachments),
        Step<Element>(NameTheContact),
        IntoContact<Element>(ContactListColumns()),
        Unread<Element>({abmc_contacts, title}),
        Unread<Element>({es_employee, reserved_5fc}),
        Unread<Element>({es_employee, reserved_1f2}),
        Unread<Element>({es_employee, reserved_408}),
    },
    {.id = &Element::GetEmployeeId, .parts = EmployeeParts()},
};

}  // namespace

const Element* EmployeeEDIterator::GetNext() { return kEmployeeList.GetNext(*this, element_); }

void EmployeeEditList::Load(EmployeeEDIterator** out, DMTransaction* trans) { kEmployeeList.Load(out, trans).Ignore(); }

void EmployeeEditList::LoadElementsByModTime(EmployeeEDIterator** out, DMTransaction* trans) {
  kEmployeeList.LoadElementsByModTime(out, trans).Ignore();
}
