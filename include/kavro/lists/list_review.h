#pragma once

#include <kavro/core/entry.h>

namespace kavro {

struct ListReviewRow : EntryRow {
  long velmar_id;
  short velmar_type;
  char element_name[64];
  short element_type;
  short accountant_reviewed_type;
  short action_performed_type;
  char name[64];
  long parent_id;
  short is_active;
  short is_hidden;
  short is_deleted;
  short is_deleted_pending;
  short is_new;
  short account_type;
  char account_num[8];
  long tax_line_id_num;
  short item_type;
  long cogs_account_id;
  long income_account_id;
  long expense_account_id;
  long asset_account_id;
  long sales_tax_code_id;
  long unit_set_id;
  char sales_price_pct[22];
  char purchase_date[11];
  char purchase_cost[22];
  char sale_date[11];
  char gross_sale_amt[22];
  char sales_expense_amt[22];
  short payroll_item_type;
  long agency_id;
  long liability_account_id;
  long liability_account_id2;
  char default_rate_pct[22];
  char limit_amt[22];
  short tax_tracking_type;
  short payment_schedule;
  long deposit_frequency;
  long sales_tax_item_id;
  short is_1099_vendor;
  long vendor_prefill_act1;
  long vendor_prefill_act2;
  long vendor_prefill_act3;
  short is_taxable;
  char sales_tax_code[4];
  char new_code_rate[22];
  char new_code_start_date[11];
  char modification_factor[22];
  char merged_to_name[64];
  short merged_to_type;
  long merged_to_id;
  char notes[4096];
};

}  // namespace kavro

/// The review of one entry of any list: what was done to it, and its attributes at the time. `VelmarType` is the number
/// of a DBVelMarType, and `VelmarId` the entry's id; neither is checked.
class KAVRO_API KAVROListReviewEditListElement : public kavro::Entry<kavro::ListReviewRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  KAVRO_NUMBER(long, ListReviewId, row_.id)
  KAVRO_READ_ONLY_TEXT(ListReviewAbmId, row_.abm_id)
  KAVRO_NUMBER(long, VelmarId, row_.velmar_id)
  KAVRO_NUMBER(short, VelmarType, row_.velmar_type)
  KAVRO_TEXT(ElementName, row_.element_name)
  KAVRO_NUMBER(short, ElementType, row_.element_type)
  KAVRO_NUMBER(short, AccountantReviewedType, row_.accountant_reviewed_type)
  KAVRO_NUMBER(short, ActionPerformedType, row_.action_performed_type)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_NUMBER(long, ParentId, row_.parent_id)
  KAVRO_NUMBER(short, IsActive, row_.is_active)
  KAVRO_NUMBER(short, IsHidden, row_.is_hidden)
  KAVRO_NUMBER(short, IsDeleted, row_.is_deleted)
  KAVRO_NUMBER(short, IsDeletedPending, row_.is_deleted_pending)
  KAVRO_NUMBER(short, IsNew, row_.is_new)
  KAVRO_NUMBER(short, AccountType, row_.account_type)
  KAVRO_TEXT(AccountNum, row_.account_num)
  KAVRO_NUMBER(long, TaxLineIdNum, row_.tax_line_id_num)
  KAVRO_NUMBER(short, ItemType, row_.item_type)
  KAVRO_NUMBER(long, CogsAccountId, row_.cogs_account_id)
  KAVRO_NUMBER(long, IncomeAccountId, row_.income_account_id)
  KAVRO_NUMBER(long, ExpenseAccountId, row_.expense_account_id)
  KAVRO_NUMBER(long, AssetAccountId, row_.asset_account_id)
  KAVRO_NUMBER(long, SalesTaxCodeId, row_.sales_tax_code_id)
  KAVRO_NUMBER(long, UnitSetId, row_.unit_set_id)
  KAVRO_TEXT(SalesPricePct, row_.sales_price_pct)
  KAVRO_TEXT(PurchaseDate, row_.purchase_date)
  KAVRO_TEXT(PurchaseCost, row_.purchase_cost)
  KAVRO_TEXT(SaleDate, row_.sale_date)
  KAVRO_TEXT(GrossSaleAmt, row_.gross_sale_amt)
  KAVRO_TEXT(SalesExpenseAmt, row_.sales_expense_amt)
  KAVRO_NUMBER(short, PayrollItemType, row_.payroll_item_type)
  KAVRO_NUMBER(long, AgencyId, row_.agency_id)
  KAVRO_NUMBER(long, LiabilityAccountId, row_.liability_account_id)
  KAVRO_NUMBER(long, LiabilityAccountId2, row_.liability_account_id2)
  KAVRO_TEXT(DefaultRatePct, row_.default_rate_pct)
  KAVRO_TEXT(LimitAmt, row_.limit_amt)
  KAVRO_NUMBER(short, TaxTrackingType, row_.tax_tracking_type)
  KAVRO_NUMBER(short, PaymentSchedule, row_.payment_schedule)
  KAVRO_NUMBER(long, DepositFrequency, row_.deposit_frequency)
  KAVRO_NUMBER(long, SalesTaxItemId, row_.sales_tax_item_id)
  KAVRO_NUMBER(short, Is1099Vendor, row_.is_1099_vendor)
  KAVRO_NUMBER(long, VendorPrefillAct1, row_.vendor_prefill_act1)
  KAVRO_NUMBER(long, VendorPrefillAct2, row_.vendor_prefill_act2)
  KAVRO_NUMBER(long, VendorPrefillAct3, row_.vendor_prefill_act3)
  KAVRO_NUMBER(short, IsTaxable, row_.is_taxable)
  KAVRO_TEXT(SalesTaxCode, row_.sales_tax_code)
  KAVRO_TEXT(NewCodeRate, row_.new_code_rate)
  KAVRO_TEXT(NewCodeStartDate, row_.new_code_start_date)
  KAVRO_TEXT(ModificationFactor, row_.modification_factor)
  KAVRO_TEXT(MergedToName, row_.merged_to_name)
  KAVRO_NUMBER(short, MergedToType, row_.merged_to_type)
  KAVRO_NUMBER(long, MergedToId, row_.merged_to_id)
  KAVRO_TEXT(Notes, row_.notes)
};

/// Its elements do have the company id. A stored text that does not fit comes as the empty text, and the walk goes on.
class KAVRO_API ListReviewEDIterator : public kavro::ElementIterator<KAVROListReviewEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROListReviewEditListElement* GetNext();
};

/// The log of reviews, by id.
class KAVRO_API ListReviewEditList : public EditList {
 public:
  void Load(ListReviewEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(ListReviewEDIterator** out, DBMgr::DMTransaction* trans);
};
