#include <kavro/lists/list_review.h>

#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROListReviewEditListElement;
using Row = ListReviewRow;

const Table<Row> kReviews{
    "abmc_list_review",
    kTransactionTableCodes,
    {
        EntryColumns("list_review_id", "list_review_abm_id"),
        Number("velmar_id", &Row::velmar_id).NullWhenZero(),
        Number("velmar_type", &Row::velmar_type),
        Text("element_name", &Row::element_name),
        Number("element_type", &Row::element_type),
        Number("accountant_reviewed_type", &Row::accountant_reviewed_type),
        Number("action_performed_type", &Row::action_performed_type),
        Text("name", &Row::name),
        Number("parent_id", &Row::parent_id).NullWhenZero(),
        Number("is_active", &Row::is_active),
        Number("is_hidden_bool", &Row::is_hidden),
        Number("is_deleted_bool", &Row::is_deleted),
        Number("is_deleted_pending_bool", &Row::is_deleted_pending),
        Number("is_new", &Row::is_new),
        Number("account_type", &Row::account_type),
        Text("account_num", &Row::account_num),
        Number("tax_line_id_num", &Row::tax_line_id_num).NullWhenZero(),
        Number("item_type", &Row::item_type),
        Number("cogs_account_id", &Row::cogs_account_id).NullWhenZero(),
        Number("income_account_id", &Row::income_account_id).NullWhenZero(),
        Number("expense_account_id", &Row::expense_account_id).NullWhenZero(),
        Number("asset_account_id", &Row::asset_account_id).NullWhenZero(),
        Number("sales_tax_code_id", &Row::sales_tax_code_id).NullWhenZero(),
        Number("unit_set_id", &Row::unit_set_id).NullWhenZero(),
        Amount("sales_price_pct", &Row::sales_price_pct),
        Date("purchase_date", &Row::purchase_date),
        Amount("purchase_cost", &Row::purchase_cost),
        Date("sale_date", &Row::sale_date),
        Amount("gross_sale_amt", &Row::gross_sale_amt),
        Amount("sales_expense_amt", &Row::sales_expense_amt),
        Number("payroll_item_type", &Row::payroll_item_type),
        Number("agency_id", &Row::agency_id).NullWhenZero(),
        Number("liability_account_id", &Row::liability_account_id).NullWhenZero(),
        Number("liability_account_id2", &Row::liability_account_id2).NullWhenZero(),
        Amount("default_rate_pct", &Row::default_rate_pct),
        Amount("limit_amt", &Row::limit_amt),
        Number("tax_tracking_type", &Row::tax_tracking_type),
        Number("payment_schedule", &Row::payment_schedule),
        Number("deposit_frequency", &Row::deposit_frequency),
        Number("sales_tax_item_id", &Row::sales_tax_item_id).NullWhenZero(),
        Number("is_1099_vendor", &Row::is_1099_vendor),
        Number("vendor_prefill_Act1", &Row::vendor_prefill_act1),
        Number("vendor_prefill_Act2", &Row::vendor_prefill_act2),
        Number("vendor_prefill_Act3", &Row::vendor_prefill_act3),
        Number("is_taxable", &Row::is_taxable),
        Text("sales_tax_code", &Row::sales_tax_code),
        Amount("new_code_rate", &Row::new_code_rate),
        Date("new_code_start_date", &Row::new_code_start_date),
        Amount("modification_factor", &Row::modification_factor),
        Text("merged_to_name", &Row::merged_to_name),
        Number("merged_to_type", &Row::merged_to_type),
        Number("merged_to_id", &Row::merged_to_id).NullWhenZero(),
        Text("notes", &Row::notes),
    },
};

const ListColumns<Element> kListed{
    AsLong(list_review_id, &Element::SetListReviewId),
    AsLong(velmar_id, &Element::SetVelmarId),
    AsShort(velmar_type, &Element::SetVelmarType),
    AsText(element_name, &Element::SetElementName),
    AsShort(element_type, &Element::SetElementType),
    AsShort(accountant_reviewed_type, &Element::SetAccountantReviewedType),
    AsShort(action_performed_type, &Element::SetActionPerformedType),
    AsText(name, &Element::SetName),
    AsLong(timestamp_tms, &Element::SetTimestampTms),
    AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
    AsLong(parent_id, &Element::SetParentId),
    AsShort(is_active, &Element::SetIsActive),
    AsLong(company_id, &Element::SetCompanyId),
    AsByte(is_hidden_bool, &Element::SetIsHidden),
    AsByte(is_deleted_bool, &Element::SetIsDeleted),
    AsByte(is_deleted_pending_bool, &Element::SetIsDeletedPending),
    AsShort(is_new, &Element::SetIsNew),
    AsShort(account_type, &Element::SetAccountType),
    AsText(account_num, &Element::SetAccountNum),
    AsLong(tax_line_id_num, &Element::SetTaxLineIdNum),
    AsShort(item_type, &Element::SetItemType),
    AsLong(cogs_account_id, &Element::SetCogsAccountId),
    AsLong(income_account_id, &Element::SetIncomeAccountId),
    AsLong(expense_account_id, &Element::SetExpenseAccountId),
    AsLong(asset_account_id, &Element::SetAssetAccountId),
    AsLong(sales_tax_code_id, &Element::SetSalesTaxCodeId),
    AsLong(unit_set_id, &Element::SetUnitSetId),
    AsText(sales_price_pct, &Element::SetSalesPricePct),
    AsDate(purchase_date, &Element::SetPurchaseDate),
    AsText(purchase_cost, &Element::SetPurchaseCost),
    AsDate(sale_date, &Element::SetSaleDate),
    AsText(gross_sale_amt, &Element::SetGrossSaleAmt),
    AsText(sales_expense_amt, &Element::SetSalesExpenseAmt),
    AsShort(payroll_item_type, &Element::SetPayrollItemType),
    AsLong(agency_id, &Element::SetAgencyId),
    AsLong(liability_account_id, &Element::SetLiabilityAccountId),
    AsLong(liability_account_id2, &Element::SetLiabilityAccountId2),
    AsText(default_rate_pct, &Element::SetDefaultRatePct),
    AsText(limit_amt, &Element::SetLimitAmt),
    AsShort(tax_tracking_type, &Element::SetTaxTrackingType),
    AsShort(payment_schedule, &Element::SetPaymentSchedule),
    AsLong(deposit_frequency, &Element::SetDepositFrequency),
    AsLong(sales_tax_item_id, &Element::SetSalesTaxItemId),
    AsShort(is_1099_vendor, &Element::SetIs1099Vendor),
    AsLong(vendor_prefill_Act1, &Element::SetVendorPrefillAct1),
    AsLong(vendor_prefill_Act2, &Element::SetVendorPrefillAct2),
    AsLong(vendor_prefill_Act3, &Element::SetVendorPrefillAct3),
    AsShort(is_taxable, &Element::SetIsTaxable),
    AsText(sales_tax_code, &Element::SetSalesTaxCode),
    AsText(new_code_rate, &Element::SetNewCodeRate),
    AsDate(new_code_start_date, &Element::SetNewCodeStartDate),
    AsText(modification_factor, &Element::SetModificationFactor),
    AsText(merged_to_name, &Element::SetMergedToName),
    AsShort(merged_to_type, &Element::SetMergedToType),
    AsLong(merged_to_id, &Element::SetMergedToId),
    AsText(notes, &Element::SetNotes),
};

const List<Element> kReviewList{
    {.type = DBVelMarType::ListReview, .table = abmc_list_review, .order = list_review_id},
    kListed.Lenient(),
    {.id = &Element::GetListReviewId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kReviews.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kReviews.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kReviews.Update(*this, row_, trans); }

const Element* ListReviewEDIterator::GetNext() { return kReviewList.GetNext(*this, element_); }

void ListReviewEditList::Load(ListReviewEDIterator** out, DMTransaction* trans) {
  kReviewList.Load(out, trans).Ignore();
}

void ListReviewEditList::LoadElementsByModTime(ListReviewEDIterator** out, DMTransaction* trans) {
  kReviewList.LoadElementsByModTime(out, trans).Ignore();
}
