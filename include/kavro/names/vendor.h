#pragma once

#include <kavro/names/name.h>
#include <kavro/names/vendor_bank_account.h>

struct KAVROVendorElement : kavro::TradingNameRow {
  short is_tax_agency;
  short is_tax_on_tax;
  short is_tax_tracked_on_sales;
  short is_tax_tracked_on_purch;
  long billing_rate_level_id;
  long vendor_type_id;
  long sales_tracking_account_id;
  long purchases_tracking_account_id;
  short reporting_period_type;
  short reporting_period_ends_type;
  short tax_return_form_num;
  short is_1099_vendor;
  short was_imported;
  char tax_identifier[257];
  bool tax_identifier_is_raw;
  char name_on_check[42];
  char tax_agency_number[21];
  char work_comp_expire_date[11];
  char gen_insurance_expire_date[11];
  char vendor_guid[40];
  short is_vendor_dd_enabled;
  short is_email_required;

  short is_t5018_vendor;
  char business_number[16];
  short is_t4a_vendor;
  char tax_label[21];
  short is_tax_exception_data_valid;
  short is_tax_app_method_accrual;
  char bacs_account_name[42];
  char bacs_sort_code[9];
  char bacs_account_number[257];
  bool bacs_account_number_is_raw;
  short is_tax_billable;
  short vendor_dental_insurance;
  char custom_code[13];
};

/// A vendor with its contacts, custom fields and current bank account. See name.h.
class KAVRO_API KAVROVendorEditListElement : public kavro::TradingName<KAVROEditListElement, KAVROVendorElement> {
 public:
  /// 6042 when either row is missing. A tax identifier or bank number that does not decipher does not fail it: it is
  /// reported, and stays as it is stored.
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  /// Leaves the tax identifier as it is stored, and so does every later Load of this element.
  Util::Status LoadSecure(long id, DBMgr::DMTransaction* trans);
  /// Without the internal half; it always deciphers. An absent id is a plain success.
  Util::Status LoadUser(long id, DBMgr::DMTransaction* trans);
  /// The internal half alone.
  Util::Status LoadInternal(long id, DBMgr::DMTransaction* trans);
  /// Makes a new GUID. Add and Update skip a bank account that is not valid.
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  /// For a vendor that is marked deleted it deletes the stored custom fields and writes no other child.
  Util::Status Update(DBMgr::DMTransaction* trans) override;
  /// Removes both rows and the custom fields and expires the current contact: all or nothing, inside whatever
  /// transaction level is open. The bank accounts stay.
  Util::Status Delete(DBMgr::DMTransaction* trans);
  /// Rebuilds a missing internal row; -6185 when it exists or the user row does not. It loads the vendor without the
  /// bank account, and does not decipher.
  Util::Status RepairMissingInternal(long id, DBMgr::DMTransaction* trans);
  /// Gives the element a new list ident.
  Util::Status DBGenerateListId(DBMgr::DMTransaction* trans);
  void Clear() override;

  static Util::Status ConvertDate(DBMgr::IDBFileMgr* file);
  static Util::Status BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DBMgr::DMTransaction* trans);
  static Util::Status UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DBMgr::DMTransaction* trans);

  /// These work in place, on a buffer of `size` bytes. A stored form belongs to one vendor id.
  Util::Status EncryptVendorColumnValue(char* value, bool raw, int size) const;
  Util::Status DecryptVendorColumnValue(char* value, int size) const;

  KAVROVendorBankAccountEditElement* GetCurrentBankAccount() { return &bank_account_; }
  const KAVROVendorBankAccountEditElement* GetCurrentBankAccount() const { return &bank_account_; }
  /// On an element from a list, a change through this pointer is stored for the fields that the list reads.
  KAVROVendorElement* GetElement() {
    NoteExposed();
    return &row_;
  }

  KAVRO_NUMBER(long, VendorId, row_.id)
  void SetNewVendorId(long id) { SetNewId(id); }
  KAVRO_TEXT(Name, row_.name, changed_.user)
  KAVRO_TEXT_POINTER(Name, row_.name)
  KAVRO_NUMBER(short, IsTaxAgency, row_.is_tax_agency, changed_.user)
  KAVRO_NUMBER(short, IsTaxOnTax, row_.is_tax_on_tax, changed_.user)
  KAVRO_NUMBER(short, IsTaxTrackedOnSales, row_.is_tax_tracked_on_sales, changed_.user)
  KAVRO_NUMBER(short, IsTaxTrackedOnPurch, row_.is_tax_tracked_on_purch, changed_.user)
  KAVRO_NUMBER(long, BillingRateLevelId, row_.billing_rate_level_id, changed_.user)
  KAVRO_NUMBER(long, VendorTypeId, row_.vendor_type_id, changed_.user)
  KAVRO_NUMBER(long, SalesTrackingAccountId, row_.sales_tracking_account_id, changed_.user)
  KAVRO_NUMBER(long, PurchasesTrackingAccountId, row_.purchases_tracking_account_id, changed_.user)
  KAVRO_NUMBER(short, ReportingPeriodTypeId, row_.reporting_period_type, changed_.user)
  KAVRO_NUMBER(short, ReportingPeriodEndsTypeId, row_.reporting_period_ends_type, changed_.user)
  KAVRO_NUMBER(short, TaxReturnFormNum, row_.tax_return_form_num, changed_.user)
  KAVRO_NUMBER(short, Is1099Vendor, row_.is_1099_vendor, changed_.user)
  KAVRO_NUMBER(short, WasImported, row_.was_imported, changed_.user)
  KAVRO_SENSITIVE_TEXT(TaxIdentifier, row_.tax_identifier, kTaxIdentifierSize, row_.tax_identifier_is_raw,
                       changed_.user)
  KAVRO_TEXT(CreditLimitAmt, row_.credit_limit_amt, changed_.user)
  KAVRO_TEXT(NameOnCheck, row_.name_on_check, changed_.user)
  KAVRO_TEXT_POINTER(NameOnCheck, row_.name_on_check)
  KAVRO_TEXT(TaxAgencyNumber, row_.tax_agency_number, changed_.user)
  KAVRO_TEXT_POINTER(TaxAgencyNumber, row_.tax_agency_number)
  KAVRO_TEXT(EndBalanceAmt, row_.end_balance_amt, changed_.internal)
  KAVRO_TEXT(OpenDate, row_.open_date, changed_.internal)
  KAVRO_TEXT(NonemployeePayPeriodEndDate, row_.nonemployee_pay_period_end_date, changed_.user)
  KAVRO_TEXT(WorkCompExpireDate, row_.work_comp_expire_date, changed_.user)
  KAVRO_TEXT(GenInsuranceExpireDate, row_.gen_insurance_expire_date, changed_.user)
  KAVRO_TEXT(EndBalanceHomeAmt, row_.end_balance_home_amt, changed_.internal)
  /// Only Add stores the two idents.
  KAVRO_TEXT(ListIdent, row_.list_ident, changed_.internal)
  KAVRO_TEXT(ExternalIdent, row_.external_ident)
  /// Update gives a vendor without one a new one.
  KAVRO_TEXT(VendorGUID, row_.vendor_guid, changed_.user)
  KAVRO_NUMBER(short, IsVendorDDEnabled, row_.is_vendor_dd_enabled, changed_.user)
  KAVRO_NUMBER(short, IsEmailRequired, row_.is_email_required, changed_.user)

  /// The rest is never stored and never loaded. The vendor list fills it, but for the custom code.
  KAVRO_NUMBER(short, IsT5018Vendor, row_.is_t5018_vendor, changed_.user)
  KAVRO_TEXT(BusinessNumber, row_.business_number, changed_.user)
  KAVRO_NUMBER(short, IsT4AVendor, row_.is_t4a_vendor, changed_.user)
  KAVRO_TEXT(TaxLabel, row_.tax_label, changed_.user)
  KAVRO_NUMBER(short, IsTaxExceptionDataValid, row_.is_tax_exception_data_valid, changed_.user)
  KAVRO_NUMBER(short, IsTaxAppMethodAccrual, row_.is_tax_app_method_accrual, changed_.user)
  KAVRO_TEXT(BacsAccountName, row_.bacs_account_name, changed_.user)
  KAVRO_TEXT(BacsSortCode, row_.bacs_sort_code, changed_.user)
  KAVRO_SENSITIVE_TEXT(BacsAccountNumber, row_.bacs_account_number, 21, row_.bacs_account_number_is_raw, changed_.user)
  KAVRO_NUMBER(short, IsTaxBillable, row_.is_tax_billable, changed_.user)
  KAVRO_NUMBER(short, VendorDentalInsurance, row_.vendor_dental_insurance, changed_.user)
  KAVRO_TEXT(CustomCode, row_.custom_code, changed_.user)

 private:
  static constexpr int kTaxIdentifierSize = 16;

  void TrimFields();
  void TakeNewGuid();
  Util::Status EncipherTaxIdentifier();
  Util::Status LoadChildren(bool decipher, DBMgr::DMTransaction* trans);

  KAVROVendorBankAccountEditElement bank_account_;
  bool loads_securely_ = false;
};

/// Its elements lack the internal modification stamp, the open date, the GUID, the direct-deposit and e-mail flags,
/// much of the contact and all other children. A tax identifier that does not decipher is reported and left empty.
class KAVRO_API VendorEDIterator : public kavro::ElementIterator<KAVROVendorEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROVendorEditListElement* GetNext();
};

/// The vendors that have a current contact, by id.
class KAVRO_API VendorEditList : public EditList {
 public:
  void Load(VendorEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(VendorEDIterator** out, DBMgr::DMTransaction* trans);
};
