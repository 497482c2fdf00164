#include <kavro/payroll/employee_tax.h>

#include "payroll/employee_tables.h"

using namespace kavro;

namespace {

using Part = KAVROEsEmployeeTax;
using Row = EmployeeTaxRow;

Status Save(Write write, Part& part, DMTransaction* trans) {
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    Row& row = RowAccess::Of(part);
    KAVRO_TRY(WriteRow(EmployeeTaxTable(), write, row, held));
    return part.other_taxes.Update(row.employee_abm_id, held);
  });
}

}  // namespace

const PartTable<Row>& kavro::EmployeeTaxTable() {
  static const PartTable<Row> table{
      "es_employee_tax",
      {
          Stamps<Row>().InsertOnly(),
          Number("fit_filing_status_type", &Row::fit_filing_status_type),
          Number("fit_allowances", &Row::fit_allowances),
          Amount("fit_extra_withholding_amt", &Row::fit_extra_withholding_amt),
          Number("subject_to_fit_bool", &Row::subject_to_fit),
          Number("subject_to_ssec_bool", &Row::subject_to_ssec),
          Number("subject_to_mcare_bool", &Row::subject_to_mcare),
          Number("subject_to_futa_bool", &Row::subject_to_futa),
          Number("subject_to_aeic_bool", &Row::subject_to_aeic),
          Number("enforce_standard_taxation_bool", &Row::enforce_standard_taxation),
          Number("state_worked_type", &Row::state_worked_type),
          Number("state_lived_type", &Row::state_lived_type),
          Number("sit_filing_status_type", &Row::sit_filing_status_type),
          Number("sit_allowances", &Row::sit_allowances),
          Amount("sit_extra_withholding_amt", &Row::sit_extra_withholding_amt),
          Text("state_misc1", &Row::state_misc1),
          Text("state_misc2", &Row::state_misc2),
          Text("state_misc3", &Row::state_misc3),
          Number("state_tax_table_version", &Row::state_tax_table_version),
          Number("subject_to_sui_bool", &Row::subject_to_sui),
          Number("subject_to_sdi_bool", &Row::subject_to_sdi),
          Number("has_pension_plan_bool", &Row::has_pension_plan),
          Number("num_other_tax", &Row::num_other_tax),
          Amount("fed_deduction_amt", &Row::fed_deduction_amt),
          Amount("fed_other_income_amt", &Row::fed_other_income_amt),
          Amount("fed_dependent_amt", &Row::fed_dependent_amt),
          Number("fed_w4_employee_pref", &Row::fed_w4_employee_pref),
          Number("fed_multiple_job_bool", &Row::fed_multiple_job),
      },
  };
  return table;
}

void kavro::EmptyChildren(Part& part) { part.other_taxes.Clear(); }

Status Part::Add(DMTransaction* trans) { return Save(Write::kInsert, *this, trans); }
Status Part::Update(DMTransaction* trans) { return Save(Write::kUpdate, *this, trans); }

Status Part::Delete(DMTransaction* trans) {
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    KAVRO_TRY(EmployeeTaxTable().DeleteRow(row_, held));
    return other_taxes.Delete(row_.employee_abm_id, held);
  });
}

Status Part::Load(long employee_id, DMTransaction* trans) {
  return Loading(Check::kUsable, trans, [&](DMTransaction* held) {
    KAVRO_TRY(EmployeeTaxTable().LoadRow(*this, employee_id, held));
    return other_taxes.Load(row_.employee_abm_id, held);
  });
}
