#include <kavro/names/vendor.h>
#include <kavro/platform/guid.h>

#include "core/display_order.h"
#include "core/sensitive_field.h"
#include "names/name_table.h"

using namespace kavro;

namespace {

using Element = KAVROVendorEditListElement;
using Row = KAVROVendorElement;

const TradingNameTable<Row> kVendors{
    "abmc_vendor_user",
    {
        TradingNameUserColumns("vendor_id", "vendor_abm_id"),
        Number("is_tax_agency_bool", &Row::is_tax_agency),
        Number("is_tax_on_tax_bool", &Row::is_tax_on_tax),
        Number("is_tax_tracked_on_sales_bool", &Row::is_tax_tracked_on_sales),
        Number("is_tax_tracked_on_purch_bool", &Row::is_tax_tracked_on_purch),
        Number("billing_rate_level_id", &Row::billing_rate_level_id),
        Number("vendor_type_id", &Row::vendor_type_id),
        Number("tax_on_sales_tracking_account_id", &Row::sales_tracking_account_id),
        Number("tax_on_purchases_tracking_account_id", &Row::purchases_tracking_account_id),
        Number("reporting_period_type", &Row::reporting_period_type),
        Number("reporting_period_ends_type", &Row::reporting_period_ends_type),
        Number("tax_return_form_num", &Row::tax_return_form_num),
        Number("is_1099_vendor_bool", &Row::is_1099_vendor),
        Number("was_imported_bool", &Row::was_imported),
        Text("tax_identifier", &Row::tax_identifier),
        Text("name_on_check", &Row::name_on_check),
        Text("tax_agency_number", &Row::tax_agency_number),
        Date("work_comp_expire_date", &Row::work_comp_expire_date),
        Date("gen_insurance_expire_date", &Row::gen_insurance_expire_date),
        Text("vendor_guid", &Row::vendor_guid).Untrimmed(),
        Number("is_vendor_dd_enabled_bool", &Row::is_vendor_dd_enabled),
        Number("is_email_required_bool", &Row::is_email_required),
    },
    "abmc_vendor_internal",
    TradingNameInternalColumns("vendor_id"),
};

constexpr SensitiveField kTaxIdentifier{
    .kind = 2303,
    .bound_to_record = true,
    .read_asks_version = true,
    .record_precondition = "GetVendorId() != 0",
    .log_no_record = "Vendor ID has not been specified yet. Cannot decrypt the element.",
    .log_encipher_failed = "Unable to encrypt vendor sensitive data, RecNum:%d",
};

void ReportTaxIdentifier(const Element& vendor, const Status& failure) {
  Element::ReportDecryptionError("Vendor Tax Identification Number", vendor.GetName(), failure);
}

}  // namespace

Status Element::Load(long id, DMTransaction* trans) {
  return LoadName(*this, row_, id, trans, [&](DMTransaction* held) {
    KAVRO_TRY_ROW(kVendors.DBLoad(row_, held));
    return LoadChildren(/*decipher=*/!loads_securely_, held);
  });
}

Status Element::LoadSecure(long id, DMTransaction* trans) {
  loads_securely_ = true;
  return Load(id, trans);
}

Status Element::LoadUser(long id, DMTransaction* trans) {
  return LoadName(*this, row_, id, trans, [&](DMTransaction* held) {
    KAVRO_TRY(kVendors.user.DBLoad(row_, held));
    return LoadChildren(/*decipher=*/true, held);
  });
}

Status Element::LoadInternal(long id, DMTransaction* trans) {
  return LoadName(*this, row_, id, trans, [&](DMTransaction* held) { return kVendors.internal.DBLoad(row_, held); });
}

Status Element::LoadChildren(bool decipher, DMTransaction* trans) {
  KAVRO_TRY(kVendors.LoadContacts(*this, trans));
  KAVRO_TRY(custom_fields_.Load(row_.abm_id, trans));
  // A vendor loads without an account, with two, or with one that does not decipher; not when the read itself fails.
  const Status account = bank_account_.LoadCurrent(row_.id, trans);
  if (const long sqlcode = account.GetLongAttribute(kExtendedError); sqlcode != 0 && sqlcode != ESQL::kSeveralRows) {
    KAVRO_TRY(account);
  }
  if (decipher) {
    const Status plain = DecryptVendorColumnValue(row_.tax_identifier, kTaxIdentifierSize);
    if (plain.Failed()) ReportTaxIdentifier(*this, plain);
  }
  return {};
}

Status Element::Add(DMTransaction* trans) {
  return Listing::Added(*this, Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    TrimFields();
    row_.company_id = 0;
    KAVRO_TRY(kVendors.user.TakeAbmId(row_, held));
    TakeNewGuid();
    KAVRO_TRY(EncipherTaxIdentifier());
    KAVRO_TRY(kVendors.user.DBAdd(row_, held));
    KAVRO_TRY(kVendors.AddContacts(*this, held));
    KAVRO_TRY(custom_fields_.Update(row_.abm_id, held));
    if (bank_account_.IsValid(false)) KAVRO_TRY(bank_account_.Add(held));
    return kVendors.FinishAdd(row_, changed_, held);
  }));
}

Status Element::Update(DMTransaction* trans) {
  if (Listing::IsListed(*this)) return SaveListed(*this, trans);
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    TrimFields();
    row_.company_id = 0;
    if (!*row_.vendor_guid) TakeNewGuid();
    if (changed_.user.IsRaised()) KAVRO_TRY(EncipherTaxIdentifier());
    return kVendors.Update(*this, held, [&](const Status& so_far) {
      return bank_account_.IsDirty() && bank_account_.IsValid(false) ? bank_account_.Update(held) : so_far;
    });
  });
}

Status Element::Delete(DMTransaction* trans) {
  if (Listing::IsListed(*this)) return DeleteListed(*this, trans);
  return DeleteInOwnTransaction("KAVROVendorEditListElement::Delete", trans, [&](DMTransaction* held) {
    row_.company_id = 0;
    KAVRO_TRY(kVendors.RetireChildren(*this, held));
    return kVendors.DBDelete(row_, held);
  });
}

Status Element::RepairMissingInternal(long id, DMTransaction* trans) {
  return LoadName(*this, row_, id, trans, [&](DMTransaction* held) { return kVendors.Repair(*this, held); });
}

Status Element::DBGenerateListId(DMTransaction* trans) {
  return Operation([&] { return kVendors.DBGenerateListId(row_, trans); });
}

void Element::Clear() {
  ClearTradingName();
  bank_account_.Clear();
}

void Element::TrimFields() {
  kVendors.TrimFields(row_);
  for (char* unstored : {row_.business_number, row_.tax_label, row_.bacs_account_name, row_.bacs_sort_code,
                         row_.bacs_account_number, row_.custom_code}) {
    DBTrim(unstored);
  }
}

void Element::TakeNewGuid() { CopyData(row_.vendor_guid, Util::Guid().c_str(), sizeof(row_.vendor_guid)); }

Status Element::EncipherTaxIdentifier() {
  return EncryptVendorColumnValue(row_.tax_identifier, row_.tax_identifier_is_raw, sizeof(row_.tax_identifier));
}

Status Element::EncryptVendorColumnValue(char* value, bool raw, int size) const {
  return kTaxIdentifier.Encipher(value, raw, size, row_.id);
}

Status Element::DecryptVendorColumnValue(char* value, int size) const {
  return kTaxIdentifier.Decipher(value, size, row_.id);
}

Status Element::ConvertDate(DBMgr::IDBFileMgr* file) { return kVendors.ConvertDate(file); }

Status Element::BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DMTransaction* trans) {
  return LoadDisplayOrder(kVendors.internal, tags, count, trans);
}

Status Element::UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DMTransaction* trans) {
  return UpdateDisplayOrder(kVendors.internal, tags, trans);
}

// The list

namespace {

using enum DQE::Column;
using enum DQE::Table;

Status OnTaxIdentifierRefused(Element& vendor, long refusal) {
  ReportTaxIdentifier(vendor, CopyStatus(refusal));
  return {};
}

Status OnBacsAccountNumberRefused(Element&, long refusal) {
  Util::LogData()("Failed setting BACS Account Number.");
  return Util::StatusCode{refusal, "Failed setting Bacs Account Number"};
}

Status ClaimContact(Element& vendor) {
  vendor.GetCurrentContact()->SetNameId(vendor.GetVendorId());
  return {};
}

const List<Element> kVendorList{
    {.type = DBVelMarType::Vendor,
     .table = abmc_vendor_user,
     .order = vendor_id,
     .internal_table = abmc_vendor_internal,
     .filter = HasCurrentContact(vendor_id)},
    {
        AsText({abmc_vendor_internal, end_balance_amt}, &Element::SetEndBalanceAmt),
        AsByte(has_notes_bool, &Element::SetHasNotes),
        AsByte(is_deleted_bool, &Element::SetIsDeleted),
        AsByte(is_delete_pending_bool, &Element::SetIsDeletePending),
        AsByte(is_hidden_bool, &Element::SetIsHidden),
        AsLong(modtimestamp_tms, &Element::SetUserModtimestampTms),
        AsText(name, &Element::SetName),
        AsText(name_on_check, &Element::SetNameOnCheck),
        AsLong(parent_id, &Element::SetParentId),
        AsShort(sublevel, &Element::SetSublevel),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsByte({abmc_vendor_internal, transmit_memo_bool}, &Element::SetTransmitMemo),
        AsLong(vendor_id, &Element::SetVendorId),
        AsLong(vendor_type_id, &Element::SetVendorTypeId),
        AsDecrypted(tax_identifier, &Element::SetTaxIdentifier, &Element::GetVendorId)
            .OnRefusal(OnTaxIdentifierRefused),
        AsLong(sales_rep_id, &Element::SetSalesRepId),
        AsLong(billing_rate_level_id, &Element::SetBillingRateLevelId),
        AsLong(terms_id, &Element::SetTermsId),
        AsText(credit_limit_amt, &Element::SetCreditLimitAmt),
        AsByte(was_imported_bool, &Element::SetWasImported),
        AsByte(is_1099_vendor_bool, &Element::SetIs1099Vendor),
        AsDate(nonemployee_pay_period_end_date, &Element::SetNonemployeePayPeriodEndDate),
        AsByte(is_tax_agency_bool, &Element::SetIsTaxAgency),
        AsByte(is_tax_on_tax_bool, &Element::SetIsTaxOnTax),
        AsByte(is_tax_tracked_on_sales_bool, &Element::SetIsTaxTrackedOnSales),
        AsByte(is_tax_tracked_on_purch_bool, &Element::SetIsTaxTrackedOnPurch),
        AsLong(tax_on_sales_tracking_account_id, &Element::SetSalesTrackingAccountId),
        AsLong(tax_on_purchases_tracking_account_id, &Element::SetPurchasesTrackingAccountId),
        AsLong(sales_tax_code_id, &Element::SetSalesTaxCodeId),
        AsShort(country_num, &Element::SetCountryNum),
        AsShort(reporting_period_type, &Element::SetReportingPeriodTypeId),
        AsShort(reporting_period_ends_type, &Element::SetReportingPeriodEndsTypeId),
        AsShort(tax_return_form_num, &Element::SetTaxReturnFormNum),
        AsText(tax_agency_number, &Element::SetTaxAgencyNumber),
        AsForeignKey(attributes_id, &Element::SetAttributesId),
        AsDate(work_comp_expire_date, &Element::SetWorkCompExpireDate),
        AsDate(gen_insurance_expire_date, &Element::SetGenInsuranceExpireDate),
        AsLong(currency_id, &Element::SetCurrencyId),
        AsText({abmc_vendor_internal, end_balance_home_amt}, &Element::SetEndBalanceHomeAmt),
        AsText({abmc_vendor_internal, list_ident}, &Element::SetListIdent),
        AsText({abmc_vendor_internal, external_ident}, &Element::SetExternalIdent),
        AsByte(is_t5018_vendor_bool, &Element::SetIsT5018Vendor),
        AsText(business_number, &Element::SetBusinessNumber).RefusedWith("Failed on Business Number"),
        AsByte(is_t4a_vendor_bool, &Element::SetIsT4AVendor),
        AsByte(has_attachments_bool, &Element::SetHasAttachments),
        AsLong(class_id, &Element::SetClassId),
        Step<Element>(ClaimContact),
        IntoContact<Element>(
            {ContactListColumns(), AsText({abmc_contacts, title}, &KAVROContactEditElement::SetTitle)}),
        AsText(tax_label, &Element::SetTaxLabel).RefusedWith("Failed setting Tax Label"),
        AsByte(is_tax_exception_data_valid_bool, &Element::SetIsTaxExceptionDataValid),
        AsByte(is_tax_billable_bool, &Element::SetIsTaxBillable),
        AsByte(is_tax_app_method_accrual_bool, &Element::SetIsTaxAppMethodAccrual),
        AsText(bacs_account_name, &Element::SetBacsAccountName).RefusedWith("Failed settting Bacs Account Name"),
        AsText(bacs_sort_code, &Element::SetBacsSortCode).RefusedWith("Failed setting Bacs Sort Code"),
        AsDecrypted(bacs_account_number, &Element::SetBacsAccountNumber, &Element::GetVendorId)
            .OnRefusal(OnBacsAccountNumberRefused),
        AsShort(vendor_dental_insurance, &Element::SetVendorDentalInsurance),
    },
    {
        .id = &Element::GetVendorId,
        .parts =
            [] {
              std::vector<ListedPart> parts = TradingNameTable<Row>::Parts<Element>();
              parts.push_back(
                  PartOf<Element>([](Element & vendor) -> auto& { return *vendor.GetCurrentBankAccount(); }));
              return parts;
            }(),
    },
};

}  // namespace

const Element* VendorEDIterator::GetNext() { return kVendorList.GetNext(*this, element_); }

void VendorEditList::Load(VendorEDIterator** out, DMTransaction* trans) { kVendorList.Load(out, trans).Ignore(); }

void VendorEditList::LoadElementsByModTime(VendorEDIterator** out, DMTransaction* trans) {
  kVendorList.LoadElementsByModTime(out, trans).Ignore();
}
