#include <kavro/payroll/employee_children.h>

#include "core/child_table.h"
#include "payroll/employee_tables.h"

namespace kavro {
namespace {

using Item = KAVROEsEmployeePayrollItemElement;
using Tax = KAVROEsEmployeeTaxOtherElement;
using Leave = KAVROEsEmployeeHrLoaHistElement;
using Pay = KAVROEsEmployeeHrCompHistElement;

Columns<EmployeeChildRow> ChildKeys() {
  return {Key("employee_abm_id", &EmployeeChildRow::employee_abm_id), Key("position", &EmployeeChildRow::position)};
}

const Table<Item> kPayrollItems{
    "es_employee_payroll_item",
    kVelmarTableCodes,
    {
        ChildKeys(),
        Stamps<Item>(),
        Number("payroll_item_id", &Item::payroll_item_id),
        Amount("default_rate_amt", &Item::default_rate_amt),
        Amount("default_rate_pct", &Item::default_rate_pct),
        Amount("default_rate_qnty", &Item::default_rate_qnty),
        Amount("limit_amt", &Item::limit_amt),
        Number("company_id", &Item::company_id).InsertOnly().NotRead(),
    },
};

const Table<Tax> kOtherTaxes{
    "es_employee_tax_other",
    kVelmarTableCodes,
    {
        ChildKeys(),
        Stamps<Tax>().InsertOnly(),
        Number("payroll_item_id", &Tax::payroll_item_id),
        Text("local_misc1", &Tax::local_misc1),
        Text("local_misc2", &Tax::local_misc2),
        Text("local_misc3", &Tax::local_misc3),
        Number("tax_law", &Tax::tax_law),
        Text("w2_name", &Tax::w2_name),
        Number("tax_table_version", &Tax::tax_table_version),
    },
};

const Table<Leave> kLeaves{
    "es_employee_hr_loa_hist",
    kVelmarTableCodes,
    {
        ChildKeys(),
        Clock("db_created_tms", &Leave::db_created_tms).InsertOnly(),
        Unheld<Leave>("db_modified_tms", Column::kClock),
        Date("leave_start_date", &Leave::leave_start_date),
        Date("leave_expected_return_date", &Leave::leave_expected_return_date),
        Date("leave_actual_return_date", &Leave::leave_actual_return_date),
        Text("leave_type", &Leave::leave_type).Untrimmed(),
        Text("leave_reason", &Leave::leave_reason),
        Number("paid_type", &Leave::paid_type),
        Number("allowance_type", &Leave::allowance_type),
        Amount("paid_pct", &Leave::paid_pct),
    },
};

const Table<Pay> kCompensation{
    "es_employee_hr_comp_hist",
    kVelmarTableCodes,
    {
        ChildKeys(),
        Stamps<Pay>(),
        Text("job_title", &Pay::job_title),
        Date("comp_effective_date", &Pay::comp_effective_date),
        Date("end_date", &Pay::end_date),
        Amount("wage_amt", &Pay::wage_amt),
        Amount("wage_pct", &Pay::wage_pct),
        Number("comp_payroll_item_id", &Pay::comp_payroll_item_id),
        Amount("target_bonus_amt", &Pay::target_bonus_amt),
        Amount("target_bonus_pct", &Pay::target_bonus_pct),
        Amount("actual_bonus_amt", &Pay::actual_bonus_amt),
    },
};

const Table<Item>& TableOf(const Item&) { return kPayrollItems; }
const Table<Tax>& TableOf(const Tax&) { return kOtherTaxes; }
const Table<Leave>& TableOf(const Leave&) { return kLeaves; }
const Table<Pay>& TableOf(const Pay&) { return kCompensation; }

template <class Row>
Status Save(Write write, Row& row, DMTransaction* trans) {
  return Operation(Check::kUsable, trans,
                   [&](DMTransaction* held) { return WriteRow(TableOf(row), write, row, held); });
}

constexpr const char* kOwner = "employee_abm_id";
const ChildTable<KAVROEsEmployeePayrollItem, Item> kPayrollItemList{kPayrollItems, kOwner};
const ChildTable<KAVROEsEmployeeTaxOther, Tax> kOtherTaxList{kOtherTaxes, kOwner};
const ChildTable<KAVROEsEmployeeHrLoaHist, Leave> kLeaveList{kLeaves, kOwner};
const ChildTable<KAVROEsEmployeeHrCompHist, Pay> kCompensationList{kCompensation, kOwner};

const auto& Stored(const PositionList<KAVROEsEmployeePayrollItem>&) { return kPayrollItemList; }
const auto& Stored(const PositionList<KAVROEsEmployeeTaxOther>&) { return kOtherTaxList; }
const auto& Stored(const PositionList<KAVROEsEmployeeHrLoaHist>&) { return kLeaveList; }
const auto& Stored(const PositionList<KAVROEsEmployeeHrCompHist>&) { return kCompensationList; }

}  // namespace

template <class Row>
Status EmployeeChild<Row>::Add(DMTransaction* trans) {
  return Save(Write::kInsert, row_, trans);
}

template <class Row>
Status EmployeeChild<Row>::Update(DMTransaction* trans) {
  return Save(Write::kUpdate, row_, trans);
}

template <class Row>
Status EmployeeChild<Row>::Delete(DMTransaction* trans) {
  return TableOf(row_).Delete({row_.employee_abm_id, row_.position}, trans);
}

template <class Element, class Iterator>
Status EmployeeChildList<Element, Iterator>::GetIterator(Iterator** out) const {
  return Report(NewIterator(*this, out));
}

template <class Element, class Iterator>
Status EmployeeChildList<Element, Iterator>::Load(const char* employee_abm_id, DMTransaction* trans) {
  return Stored(*this).Load(*this, employee_abm_id, trans);
}

template <class Element, class Iterator>
Status EmployeeChildList<Element, Iterator>::Update(const char* employee_abm_id, DMTransaction* trans) {
  return Stored(*this).Update(*this, employee_abm_id, trans);
}

template <class Element, class Iterator>
Status EmployeeChildList<Element, Iterator>::Delete(const char* employee_abm_id, DMTransaction* trans) {
  return Stored(*this).Delete(employee_abm_id, trans);
}

template <class Element, class Iterator>
Status EmployeeChildList<Element, Iterator>::Hold(const Element& item) {
  return Report(this->Put(item));
}

template class EmployeeChild<Item>;
template class EmployeeChild<Tax>;
template class EmployeeChild<Leave>;
template class EmployeeChild<Pay>;
template class EmployeeChildList<KAVROEsEmployeePayrollItem, EmployeePayrollItemIterator>;
template class EmployeeChildList<KAVROEsEmployeeTaxOther, EmployeeTaxOtherIterator>;
template class EmployeeChildList<KAVROEsEmployeeHrLoaHist, EmployeeHrLoaHistIterator>;
template class EmployeeChildList<KAVROEsEmployeeHrCompHist, EmployeeHrCompHistIterator>;

}  // namespace kavro
