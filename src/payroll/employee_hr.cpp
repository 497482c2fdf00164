#include <kavro/payroll/employee_hr.h>

#include "payroll/employee_tables.h"

using namespace kavro;

namespace {

using Part = KAVROEsEmployeeHr;
using Row = EmployeeHrRow;

Status Save(Write write, Part& part, DMTransaction* trans) {
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    Row& row = RowAccess::Of(part);
    KAVRO_TRY(WriteRow(EmployeeHrTable(), write, row, held));
    KAVRO_TRY(part.compensation_history.Update(row.employee_abm_id, held));
    return part.leave_history.Update(row.employee_abm_id, held);
  });
}

}  // namespace

const PartTable<Row>& kavro::EmployeeHrTable() {
  static const PartTable<Row> table{
      "es_employee_hr",
      {
          Stamps<Row>().InsertOnly(),
          Text("emer_contact_name1", &Row::emer_contact_name1),
          Text("emer_contact_name2", &Row::emer_contact_name2),
          Number("emer_contact_relation1_type", &Row::emer_contact_relation1_type),
          Number("emer_contact_relation2_type", &Row::emer_contact_relation2_type),
          Text("emer_contact_phone1", &Row::emer_contact_phone1),
          Text("emer_contact_phone2", &Row::emer_contact_phone2),
          Date("original_hire_date", &Row::original_hire_date),
          Date("last_worked_date", &Row::last_worked_date),
          Date("last_benefits_date", &Row::last_benefits_date),
          Date("adjusted_service_date", &Row::adjusted_service_date),
          Text("terminationtype", &Row::terminationtype).Untrimmed(),
          Text("termination_reason", &Row::termination_reason),
          Number("recommend_rehire_type", &Row::recommend_rehire_type),
          Number("is_rehire_type", &Row::is_rehire_type),
          Number("protest_unemployment_type", &Row::protest_unemployment_type),
          Number("is_severance_paid_type", &Row::is_severance_paid_type),
          Text("severance_description", &Row::severance_description),
          Number("supervisor_employee_id", &Row::supervisor_employee_id),
          Number("supervisor_vendor_id", &Row::supervisor_vendor_id),
          Number("supervisor_other_id", &Row::supervisor_other_id),
          Text("hr_status", &Row::hr_status),
          Text("job_title", &Row::job_title),
          Number("is_part_time_type", &Row::is_part_time_type),
          Amount("target_bonus_amt", &Row::target_bonus_amt),
          Amount("target_bonus_pct", &Row::target_bonus_pct),
          Number("is_exempt_type", &Row::is_exempt_type),
          Number("is_key_employee_type", &Row::is_key_employee_type),
          Text("job_description", &Row::job_description),
          Text("location", &Row::location),
          Text("department", &Row::department),
          Number("marital_status_type", &Row::marital_status_type),
          Text("ethnicity", &Row::ethnicity),
          Number("is_us_citizen_type", &Row::is_us_citizen_type),
          Number("is_disabled_type", &Row::is_disabled_type),
          Text("disability_description", &Row::disability_description),
          Number("is_us_veteran_type", &Row::is_us_veteran_type),
          Number("is_military_status_type", &Row::is_military_status_type),
          Number("is_i9_on_file_type", &Row::is_i9_on_file_type),
          Date("i9_expiration__date", &Row::i9_expiration_date),
          Date("compensation_effective_date", &Row::compensation_effective_date),
          Number("num_hist_loa", &Row::num_hist_loa),
          Number("num_hist_comp", &Row::num_hist_comp),
          Number("is_seasonal_type", &Row::is_seasonal_type),
      },
  };
  return table;
}

void kavro::EmptyChildren(Part& part) {
  part.compensation_history.Clear();
  part.leave_history.Clear();
}

Status Part::Add(DMTransaction* trans) { return Save(Write::kInsert, *this, trans); }
Status Part::Update(DMTransaction* trans) { return Save(Write::kUpdate, *this, trans); }

Status Part::Delete(DMTransaction* trans) {
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    KAVRO_TRY(EmployeeHrTable().DeleteRow(row_, held));
    KAVRO_TRY(compensation_history.Delete(row_.employee_abm_id, held));
    return leave_history.Delete(row_.employee_abm_id, held);
  });
}

Status Part::Load(long employee_id, DMTransaction* trans) {
  return Loading(Check::kUsable, trans, [&](DMTransaction* held) {
    KAVRO_TRY(EmployeeHrTable().LoadRow(*this, employee_id, held));
    KAVRO_TRY(compensation_history.Load(row_.employee_abm_id, held));
    return leave_history.Load(row_.employee_abm_id, held);
  });
}
