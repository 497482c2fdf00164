#include <kavro/payroll/payroll_item.h>

#include "core/list.h"
#include "core/table.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROPayrollItemEditListElement;
using Row = PayrollItemRow;

const Table<Row> kPayrollItems{
    "es_payroll_item",
    kVelmarTableCodes,
    {
        Number("company_id", &Row::company_id).InsertOnly().NotRead(),
        Key("payroll_item_id", &Row::payroll_item_id),
        AbmId("payroll_item_abm_id", &Row::payroll_item_abm_id),
        Stamps<Row>(),
        Number("timestamp_tms", &Row::timestamp_tms),
        Number("modtimestamp_tms", &Row::modtimestamp_tms),
        Text("name", &Row::name),
        Number("is_hidden_bool", &Row::is_hidden),
        Number("is_deleted_bool", &Row::is_deleted),
        Number("is_delete_pending_bool", &Row::is_delete_pending),
        Number("type", &Row::type),
        Amount("default_amt", &Row::default_amt),
        Amount("default_rate_pct", &Row::default_rate_pct),
        Amount("default_rate_qnty", &Row::default_rate_qnty),
        Amount("limit_amt", &Row::limit_amt),
        Number("non_annual_limit_bool", &Row::non_annual_limit),
        Number("limit_type", &Row::limit_type),
        Number("expense_account_id", &Row::expense_account_id),
        Number("liability_account_id", &Row::liability_account_id),
        Number("agency_id", &Row::agency_id),
        Number("tax_tracking_type", &Row::tax_tracking_type),
        Number("quantity_based_on_hours_type", &Row::quantity_based_on_hours_type),
        Number("detail_type", &Row::detail_type),
        Number("adjust_gross_bool", &Row::adjust_gross),
        Number("special", &Row::special),
        Number("is_employee_rec_bool", &Row::is_employee_rec),
        Number("allocate_cost_bool", &Row::allocate_cost),
        Number("assisted_service_id", &Row::assisted_service_id),
        Number("is_to_send_bool", &Row::is_to_send),
        Number("based_on_quantity_bool", &Row::based_on_quantity),
        Text("agency_num", &Row::agency_num),
        Amount("overtime_multiplier_qnty", &Row::overtime_multiplier_qnty),
        Number("db_has_tax_data_bool", &Row::db_has_tax_data),
        Number("payment_schedule_type", &Row::payment_schedule_type),
        Number("payment_schedule_num", &Row::payment_schedule_num),
        Date("payment_schedule_date", &Row::payment_schedule_date),
        Number("payment_template_id", &Row::payment_template_id),
    },
};
const Table<Row> kAbmIds = kPayrollItems.OnlyAbmId();

/// The last step for a row of the list.
Status LoadTax(Element& item) {
  item.GetTax() = {};
  return item.GetDbHasTaxData() ? item.GetTax().Load(item.GetPayrollItemId(), nullptr) : Status();
}

const List<Element> kPayrollItemList{
    {.type = DBVelMarType::PayrollItem, .table = es_payroll_item, .order = payroll_item_id},
    {
        AsByte(adjust_gross_bool, &Element::SetAdjustGross),
        AsLong(agency_id, &Element::SetAgencyId),
        AsByte(allocate_cost_bool, &Element::SetAllocateCost),
        AsLong(assisted_service_id, &Element::SetAssistedServiceId),
        AsByte(based_on_quantity_bool, &Element::SetBasedOnQuantity),
        AsByte(db_has_tax_data_bool, &Element::SetDbHasTaxData),
        AsLong(expense_account_id, &Element::SetExpenseAccountId),
        AsByte(is_deleted_bool, &Element::SetIsDeleted),
        AsByte(is_delete_pending_bool, &Element::SetIsDeletePending),
        AsByte(is_employee_rec_bool, &Element::SetIsEmployeeRec),
        AsByte(is_hidden_bool, &Element::SetIsHidden),
        AsByte(is_to_send_bool, &Element::SetIsToSend),
        AsLong(liability_account_id, &Element::SetLiabilityAccountId),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsText(name, &Element::SetName),
        AsLong(payroll_item_id, &Element::SetPayrollItemId),
        AsShort(quantity_based_on_hours_type, &Element::SetQuantityBasedOnHoursType),
        AsLong(detail_type, &Element::SetDetailType),
        AsShort(special, &Element::SetSpecial),
        AsShort(tax_tracking_type, &Element::SetTaxTrackingType),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsShort(type, &Element::SetType),
        AsText(overtime_multiplier_qnty, &Element::SetOvertimeMultiplierQnty).Lenient(),
        AsShort(payment_schedule_type, &Element::SetPaymentScheduleType),
        AsLong(payment_schedule_num, &Element::SetPaymentScheduleNum),
        AsDate(payment_schedule_date, &Element::SetPaymentScheduleDate),
        AsLong(payment_template_id, &Element::SetPaymentTemplateId),
        Step<Element>(LoadTax),
    },
    {
        .id = &Element::GetPayrollItemId,
        .parts =
            [] {
              std::vector<ListedPart> parts{PartOf<Element>([](Element & item) -> auto& { return item.GetTax(); })};
              const std::vector<ListedPart> rates =
                  EachPartOf<Element>([](Element & item) -> auto& { return item.GetTax().GetRateHistory(); });
              parts.insert(parts.end(), rates.begin(), rates.end());
              return parts;
            }(),
    },
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) {
  Listing::Forget(*this);
  return Loading(Check::kUsable, trans, [&](DMTransaction* held) {
    tax_ = {};
    const Status status = kPayrollItems.Load(row_, {id}, held);
    return status.Succeeded() && row_.db_has_tax_data ? tax_.Load(id, held) : status;
  });
}

Status Element::Add(DMTransaction* trans) {
  return Listing::Added(*this, Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    row_.company_id = 0;
    KAVRO_TRY(kPayrollItems.Add(row_, held));
    return row_.db_has_tax_data ? KeyedTax().Add(held) : Status();
  }));
}

Status Element::Update(DMTransaction* trans) {
  if (Listing::IsListed(*this)) return SaveListed(*this, trans);
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    kPayrollItems.TrimFields(row_);
    row_.company_id = 0;
    KAVRO_TRY(kAbmIds.DBLoad(row_, held));
    KAVRO_TRY_ROW(kPayrollItems.DBUpdate(row_, held));
    if (row_.is_deleted) return KeyedTax().Delete(held);
    return KeyedTax().Update(/*add_when_absent=*/row_.db_has_tax_data != 0, held);
  });
}

KAVROPayrollItemTax& Element::KeyedTax() {
  tax_.SetPayrollItemId(row_.payroll_item_id);
  tax_.SetPayrollItemAbmId(row_.payroll_item_abm_id);
  return tax_;
}

const Element* PayrollItemEDIterator::GetNext() { return kPayrollItemList.GetNext(*this, element_); }

void PayrollItemEditList::Load(PayrollItemEDIterator** out, DMTransaction* trans) {
  kPayrollItemList.Load(out, trans).Ignore();
}

void PayrollItemEditList::LoadElementsByModTime(PayrollItemEDIterator** out, DMTransaction* trans) {
  kPayrollItemList.LoadElementsByModTime(out, trans).Ignore();
}
