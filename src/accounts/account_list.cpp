#include <kavro/accounts/account_list.h>

#include "core/list.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROAccountEditListElement;

Field Internal(DQE::Column column) { return {abmc_account_internal, column}; }

Status ReportBankNumber(Element& account, long refusal) {
  Element::ReportDecryptionError("Account Bank Number", std::as_const(account).GetElement()->name, CopyStatus(refusal));
  return {};
}

const List<Element> kAccountList{
    {.type = DBVelMarType::Account,
     .table = abmc_account_user,
     .order = account_id,
     .internal_table = abmc_account_internal},
    {
        AsLong(account_id, &Element::SetAccountId),
        AsText(account_num, &Element::SetAccountNum),
        AsByte(Internal(check_to_send_bool), &Element::SetCheckToSend),
        AsLong(Internal(tax_agency_id), &Element::SetTaxAgencyId),
        AsShort(color_b, &Element::SetColorB),
        AsShort(color_g, &Element::SetColorG),
        AsShort(color_r, &Element::SetColorR),
        AsText(Internal(ending_balance_amt), &Element::SetEndingBalanceAmt),
        AsByte(is_deleted_bool, &Element::SetIsDeleted),
        AsByte(is_delete_pending_bool, &Element::SetIsDeletePending),
        AsByte(is_hidden_bool, &Element::SetIsHidden),
        AsByte(is_online_bool, &Element::SetIsOnline),
        AsByte(is_reimbursed_bool, &Element::SetIsReimbursed),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsText(name, &Element::SetName),
        AsLong(parent_id, &Element::SetParentId),
        AsLong(reimbursed_account_id, &Element::SetReimbursedAccountId),
        AsShort(Internal(special_type), &Element::SetSpecialType),
        AsShort(sublevel, &Element::SetSublevel),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsShort(type, &Element::SetType),
        AsText(description, &Element::SetDescription),
        AsDecrypted(bank_number, &Element::SetBankNumber, &Element::GetAccountId).OnRefusal(ReportBankNumber),
        AsText(Internal(last_hand_doc), &Element::SetLastHandDoc),
        AsLong(tax_line_id_num, &Element::SetTaxLineIdNum),
        AsLong(sales_tax_code_id, &Element::SetSalesTaxCodeId),
        AsLong(currency_id, &Element::SetCurrencyId),
        AsText(Internal(ending_balance_home_amt), &Element::SetEndingBalanceHomeAmt),
        AsFloat(Internal(service_charge_exch_rate), &Element::SetServiceChargeExchRate),
        AsFloat(Internal(interest_exch_rate), &Element::SetInterestExchRate),
        AsFloat(Internal(balance_adjustment_exch_rate), &Element::SetBalanceAdjustmentExchRate),
        AsByte(has_attachments_bool, &Element::SetHasAttachments),
        AsLong(class_id, &Element::SetClassId),
    },
    {.id = &Element::GetAccountId},
};

}  // namespace

const Element* AccountEDIterator::GetNext() { return kAccountList.GetNext(*this, element_); }

void AccountEditList::Load(AccountEDIterator** out, DMTransaction* trans) { kAccountList.Load(out, trans).Ignore(); }

void AccountEditList::LoadElementsByModTime(AccountEDIterator** out, DMTransaction* trans) {
  kAccountList.LoadElementsByModTime(out, trans).Ignore();
}
