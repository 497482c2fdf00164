#include <kavro/payroll/employee.h>

#include "core/display_order.h"
#include "core/sensitive_field.h"
#include "payroll/employee_tables.h"

using namespace kavro;

namespace {

using Element = KAVROEmployeeEditListElement;
using Row = EmployeeRow;

const Table<Row> kEmployees{
    "abmc_employee",
    kVelmarTableCodes,
    {
        Key("employee_id", &Row::employee_id),
        AbmId("employee_abm_id", &Row::employee_abm_id),
        Stamps<Row>(),
        Number("timestamp_tms", &Row::timestamp_tms),
        Number("modtimestamp_tms", &Row::modtimestamp_tms),
        Text("name", &Row::name),
        Number("is_hidden_bool", &Row::is_hidden),
        Number("is_deleted_bool", &Row::is_deleted),
        Number("is_delete_pending_bool", &Row::is_delete_pending),
        Number("workers_comp_code_id", &Row::workers_comp_code_id),
        Number("billing_rate_level_id", &Row::billing_rate_level_id),
        Number("attributes_id", &Row::attributes_id),
        Number("class_id", &Row::class_id),
        Number("has_notes_bool", &Row::has_notes),
        Number("template_was_used_bool", &Row::template_was_used),
        Number("employee_type", &Row::employee_type),
        Text("name_on_check", &Row::name_on_check),
        Date("nonemployee_pay_period_end_date", &Row::nonemployee_pay_period_end_date).Untrimmed(),
        Date("open_date", &Row::open_date).Untrimmed(),
        Text("list_ident", &Row::list_ident).InsertOnly().Untrimmed(),
        Text("external_ident", &Row::external_ident).InsertOnly().Untrimmed(),
        Number("has_attachments_bool", &Row::has_attachments),
    },
};
const Table<Row> kAbmIds = kEmployees.OnlyAbmId();
const Join<Row, EsEmployeeRow, EmployeePayrollRow, EmployeeTaxRow, EmployeeHrRow> kFiveRows{
    kEmployees, EsEmployeeTable(), EmployeePayrollTable(), EmployeeTaxTable(), EmployeeHrTable()};

/// Unlike the payroll-system record's own Load, the employee's follows the switches.
constexpr SensitiveField kSsn{.kind = kSsnKind, .read_asks_marker = true};
constexpr SensitiveField kBirthDate{.kind = kBirthDateKind, .read_asks_marker = true};

void DecipherPersonalFields(EsEmployeeRow& row, const char* employee_name) {
  const auto report = [&](const char* label, const Status& status) {
    if (status.Failed()) Element::ReportDecryptionError(label, employee_name, status);
  };
  report("Employee Social Security Number", kSsn.Decipher(row.social_security_num, kPlainSsnSize, 0));
  report("Employee DOB", kBirthDate.Decipher(row.birth_date, kPlainBirthDateSize, 0));
}

/// Reads the slots, and the lists that the counts say are there.
Status LoadChildren(KAVROEsEmployee& record, const EmployeeIds& ids, DMTransaction* trans) {
  const char* abm_id = ids.employee_abm_id;
  KAVRO_TRY(record.payroll.payroll_items.Load(abm_id, trans));
  long position = 0;
  for (auto& slot : UsedSlots(record.payroll)) KAVRO_TRY(slot.LoadCurrent(ids.employee_id, position++, trans));
  if (record.tax.GetNumOtherTax() > 0) KAVRO_TRY(record.tax.other_taxes.Load(abm_id, trans));
  if (record.hr.GetNumHistComp() > 0) KAVRO_TRY(record.hr.compensation_history.Load(abm_id, trans));
  if (record.hr.GetNumHistLOA() > 0) KAVRO_TRY(record.hr.leave_history.Load(abm_id, trans));
  return {};
}

/// The first steps of Update and Delete. Without a row the abm id is left empty, so that it names nobody's children.
Status TrimAndLoadAbmId(Row& row, DMTransaction* trans) {
  kEmployees.TrimFields(row);
  row.company_id = 0;
  row.employee_abm_id[0] = '\0';
  return kAbmIds.DBLoad(row, trans);
}

/// The element's own contact may have been loaded or saved as another employee's.
Status ExpireCurrentContact(long employee_id, DMTransaction* trans) {
  KAVROContactEditElement current;
  current.SetNameId(employee_id);
  return current.Expire(trans);
}

}  // namespace

Status Element::Load(long id, DMTransaction* trans) {
  return Loading(Check::kUsable, trans, [&](DMTransaction* held) {
    KAVROEsEmployee& es = es_employee;
    Listing::Forget(*this);
    Element::Clear();
    Empty(es);
    row_.employee_id = id;
    KAVRO_TRY_ROW(kFiveRows.DBLoad(row_, RowAccess::Of(es), RowAccess::Of(es.payroll), RowAccess::Of(es.tax),
                                   RowAccess::Of(es.hr), held));
    HandDownIds(row_, es, es.payroll, es.tax, es.hr);
    DecipherPersonalFields(RowAccess::Of(es), row_.name);
    KAVRO_TRY(LoadChildren(es, row_, held));
    KAVRO_TRY(contact_.Make(*this).LoadCurrent(id, held));
    return custom_fields_.Load(row_.employee_abm_id, held);
  });
}

Status Element::Add(DMTransaction* trans) {
  return Listing::Added(*this, Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    row_.company_id = 0;
    KAVRO_TRY(kEmployees.Add(row_, held));
    HandDownIds(row_, es_employee);
    KAVRO_TRY(es_employee.Add(held));
    KAVRO_TRY(contact_.Make(*this).Add(held));
    return custom_fields_.Update(row_.employee_abm_id, held);
  }));
}

Status Element::Update(DMTransaction* trans) {
  if (Listing::IsListed(*this)) return SaveListed(*this, trans);
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    KAVRO_TRY(TrimAndLoadAbmId(row_, held));
    KAVRO_TRY_ROW(kEmployees.DBUpdate(row_, held));
    HandDownIds(row_, es_employee);
    if (row_.is_deleted) return custom_fields_.Delete(row_.employee_abm_id, held);
    KAVRO_TRY(contact_.Make(*this).Update(held));
    KAVRO_TRY(custom_fields_.Update(row_.employee_abm_id, held));
    return es_employee.Update(held);
  });
}

Status Element::Delete(DMTransaction* trans) {
  if (Listing::IsListed(*this)) return DeleteListed(*this, trans);
  return DeleteInOwnTransaction("KAVROEmployeeEditListElement::Delete", trans, [&](DMTransaction* held) -> Status {
    const Status stored = TrimAndLoadAbmId(row_, held);
    KAVRO_TRY(stored);
    HandDownIds(row_, es_employee);
    if (!IsNoRecord(stored)) KAVRO_TRY(ExpireCurrentContact(row_.employee_id, held));
    KAVRO_TRY(custom_fields_.Delete(row_.employee_abm_id, held));
    KAVRO_TRY(es_employee.Delete(held));
    KAVRO_TRY(kEmployees.DBDelete(row_, held));
    return {};
  });
}

void Element::Clear() {
  ClearRow(row_);
  contact_.Clear(*this);
  custom_fields_.Clear();
}

Status Element::BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DMTransaction* trans) {
  return LoadDisplayOrder(kEmployees, tags, count, trans);
}

Status Element::UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DMTransaction* trans) {
  return UpdateDisplayOrder(kEmployees, tags, trans);
}
