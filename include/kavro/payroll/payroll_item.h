#pragma once

#include <kavro/core/edit_list.h>
#include <kavro/core/element.h>
#include <kavro/payroll/payroll_item_tax.h>

namespace kavro {

struct PayrollItemRow {
  long company_id;
  long payroll_item_id;
  char payroll_item_abm_id[17];
  long timestamp_tms;
  long modtimestamp_tms;
  char name[32];
  short is_hidden;
  short is_deleted;
  short is_delete_pending;
  short type;
  char default_amt[22];
  char default_rate_pct[22];
  char default_rate_qnty[22];
  char limit_amt[22];
  short non_annual_limit;
  short limit_type;
  long expense_account_id;
  long liability_account_id;
  long agency_id;
  short tax_tracking_type;
  short quantity_based_on_hours_type;
  long detail_type;
  short adjust_gross;
  short special;
  short is_employee_rec;
  short allocate_cost;
  long assisted_service_id;
  short is_to_send;
  short based_on_quantity;
  char agency_num[21];
  char overtime_multiplier_qnty[22];
  short db_has_tax_data;
  short payment_schedule_type;
  long payment_schedule_num;
  char payment_schedule_date[11];
  long payment_template_id;
};

}  // namespace kavro

/// A wage, deduction or tax, with its tax record. The caller chooses the id; items are flagged, never deleted.
///
/// An operation that goes on to the tax record answers with that one's status. So an item that was read or written
/// can give 6042, as the Update of any item without tax data does. The company id is always stored as 0.
class KAVRO_API KAVROPayrollItemEditListElement : public KAVROEditListElement {
 public:
  /// The tax record is read when the item has tax data, and is empty otherwise.
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  /// Adds the tax record too when the item has tax data.
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  /// Deletes the stored tax record of an item that is flagged deleted, and updates that of any other. An item with
  /// tax data gets one if it has none yet; any other gets neither a tax row nor rates. An id without a row gives 6042
  /// and writes nothing.
  Util::Status Update(DBMgr::DMTransaction* trans) override;
  /// Leaves the tax record as it is.
  void Clear() override { ClearRow(row_); }

  KAVROPayrollItemTax& GetTax() { return tax_; }
  const KAVROPayrollItemTax& GetTax() const { return tax_; }

  KAVRO_NUMBER(long, CompanyId, row_.company_id)
  KAVRO_NUMBER(long, PayrollItemId, row_.payroll_item_id)
  KAVRO_READ_ONLY_TEXT(PayrollItemAbmId, row_.payroll_item_abm_id)
  KAVRO_NUMBER(long, TimestampTms, row_.timestamp_tms)
  KAVRO_NUMBER(long, ModtimestampTms, row_.modtimestamp_tms)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_NUMBER(short, IsHidden, row_.is_hidden)
  KAVRO_NUMBER(short, IsDeleted, row_.is_deleted)
  KAVRO_NUMBER(short, IsDeletePending, row_.is_delete_pending)
  KAVRO_NUMBER(short, Type, row_.type)
  KAVRO_TEXT(DefaultAmt, row_.default_amt)
  KAVRO_TEXT(DefaultRatePct, row_.default_rate_pct)
  KAVRO_TEXT(DefaultRateQnty, row_.default_rate_qnty)
  KAVRO_TEXT(LimitAmt, row_.limit_amt)
  KAVRO_NUMBER(short, NonAnnualLimit, row_.non_annual_limit)
  KAVRO_NUMBER(short, LimitType, row_.limit_type)
  KAVRO_NUMBER(long, ExpenseAccountId, row_.expense_account_id)
  KAVRO_NUMBER(long, LiabilityAccountId, row_.liability_account_id)
  KAVRO_NUMBER(long, AgencyId, row_.agency_id)
  KAVRO_NUMBER(short, TaxTrackingType, row_.tax_tracking_type)
  KAVRO_NUMBER(short, QuantityBasedOnHoursType, row_.quantity_based_on_hours_type)
  KAVRO_NUMBER(long, DetailType, row_.detail_type)
  KAVRO_NUMBER(short, AdjustGross, row_.adjust_gross)
  KAVRO_NUMBER(short, Special, row_.special)
  KAVRO_NUMBER(short, IsEmployeeRec, row_.is_employee_rec)
  KAVRO_NUMBER(short, AllocateCost, row_.allocate_cost)
  KAVRO_NUMBER(long, AssistedServiceId, row_.assisted_service_id)
  KAVRO_NUMBER(short, IsToSend, row_.is_to_send)
  KAVRO_NUMBER(short, BasedOnQuantity, row_.based_on_quantity)
  KAVRO_TEXT(AgencyNum, row_.agency_num)
  KAVRO_TEXT(OvertimeMultiplierQnty, row_.overtime_multiplier_qnty)
  /// Whether the item has a tax record. Clearing it gives the tax data up: the stored row stays, but Load no longer
  /// reads it and every Update still overwrites it.
  KAVRO_NUMBER(short, DbHasTaxData, row_.db_has_tax_data)
  KAVRO_NUMBER(short, PaymentScheduleType, row_.payment_schedule_type)
  KAVRO_NUMBER(long, PaymentScheduleNum, row_.payment_schedule_num)
  KAVRO_TEXT(PaymentScheduleDate, row_.payment_schedule_date)
  KAVRO_NUMBER(long, PaymentTemplateId, row_.payment_template_id)

 private:
  /// The tax record, given this item's id and abm id.
  KAVROPayrollItemTax& KeyedTax();

  kavro::PayrollItemRow row_{};
  KAVROPayrollItemTax tax_;
};

/// Its elements lack the abm id, the default and limit fields and the agency number. GetNext reads each item's tax
/// record from the open file as it is then. An absent one stays empty; when the read fails, GetNext gives null and
/// stays on that row, and the failure is the last status of the status history.
class KAVRO_API PayrollItemEDIterator : public kavro::ElementIterator<KAVROPayrollItemEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROPayrollItemEditListElement* GetNext();
};

/// The payroll items, by id.
class KAVRO_API PayrollItemEditList : public EditList {
 public:
  void Load(PayrollItemEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(PayrollItemEDIterator** out, DBMgr::DMTransaction* trans);
};
