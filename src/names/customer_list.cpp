#include <kavro/names/customer.h>

#include "names/name_table.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROCustomerEditListElement;

const List<Element> kCustomerList{
    {.type = DBVelMarType::Customer,
     .table = abmc_customer_user,
     .order = customer_id,
     .internal_table = abmc_customer_internal,
     .filter = HasCurrentContact(customer_id)},
    {
        AsLong(customer_id, &Element::SetCustomerId),
        AsText({abmc_customer_internal, end_balance_amt}, &Element::SetEndBalanceAmt),
        AsText({abmc_customer_internal, estimate_total_amt}, &Element::SetEstimateTotalAmt),
        AsByte(has_notes_bool, &Element::SetHasNotes),
        AsByte(is_deleted_bool, &Element::SetIsDeleted),
        AsByte(is_delete_pending_bool, &Element::SetIsDeletePending),
        AsByte(is_hidden_bool, &Element::SetIsHidden),
        AsShort(job_status_type, &Element::SetJobStatusType),
        AsLong(modtimestamp_tms, &Element::SetUserModtimestampTms),
        AsText(name, &Element::SetName),
        AsLong(parent_id, &Element::SetParentId),
        AsShort(sublevel, &Element::SetSublevel),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsByte({abmc_customer_internal, transmit_memo_bool}, &Element::SetTransmitMemo),
        AsLong(customer_type_id, &Element::SetCustomerTypeId),
        AsLong(job_type_id, &Element::SetJobTypeId),
        AsLong(sales_tax_code_id, &Element::SetSalesTaxCodeId),
        AsLong(tax_item_id, &Element::SetTaxItemId),
        AsLong(sales_rep_id, &Element::SetSalesRepId),
        AsLong(terms_id, &Element::SetTermsId),
        AsText(credit_limit_amt, &Element::SetCreditLimitAmt),
        AsByte(is_imported_bool, &Element::SetIsImported),
        AsText(resale_num, &Element::SetResaleNum),
        AsText(job_description, &Element::SetJobDescription),
        AsDate(job_start_date, &Element::SetJobStartDate),
        AsDate(job_projected_end_date, &Element::SetJobProjectedEndDate),
        AsDate(job_end_date, &Element::SetJobEndDate),
        AsLong(payment_method_id, &Element::SetPaymentMethodId),
        AsLong(price_level_id, &Element::SetPriceLevelId),
        AsDate(nonemployee_pay_period_end_date, &Element::SetNonemployeePayPeriodEndDate),
        AsByte({abmc_customer_internal, has_unbilled_reimbursable_bool}, &Element::SetHasUnbilledReimbursable),
        AsShort(country_num, &Element::SetCountryNum),
        AsForeignKey(attributes_id, &Element::SetAttributesId),
        AsLong(currency_id, &Element::SetCurrencyId),
        AsText({abmc_customer_internal, end_balance_home_amt}, &Element::SetEndBalanceHomeAmt),
        AsText({abmc_customer_internal, list_ident}, &Element::SetListIdent),
        AsText({abmc_customer_internal, external_ident}, &Element::SetExternalIdent),
        AsByte(has_attachments_bool, &Element::SetHasAttachments),
        AsLong(class_id, &Element::SetClassId),
        AsLong(ipn_settings_info, &Element::SetIpnSettingsInfo),
        AsLong(ipn_payment_option, &Element::SetIpnPaymentOption),
        IntoContact<Element>(
            {ContactListColumns(), AsText({abmc_contacts, title}, &KAVROContactEditElement::SetTitle)}),
    },
    {.id = &Element::GetCustomerId, .parts = TradingNameTable<KAVROCustomerElement>::Parts<Element>()},
};

}  // namespace

const Element* CustomerEDIterator::GetNext() { return kCustomerList.GetNext(*this, element_); }

void CustomerEditList::Load(CustomerEDIterator** out, DMTransaction* trans) { kCustomerList.Load(out, trans).Ignore(); }

void CustomerEditList::LoadElementsByModTime(CustomerEDIterator** out, DMTransaction* trans) {
  kCustomerList.LoadElementsByModTime(out, trans).Ignore();
}
