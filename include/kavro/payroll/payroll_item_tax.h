// The tax record of a payroll item and its rate history. Given no transaction, their operations work in the open
// file's own. The company ids are not stored, and Load, Add and Update reset them to 0.
#pragma once

#include <kavro/core/accessors.h>
#include <kavro/core/status_codes.h>

#include <array>

struct PayrollItemTaxRateHistElement {
  long company_id;
  long payroll_item_id;
  long position;
  char tax_rate_pct[22];
  char sunset_date[11];
};

/// One rate of a payroll item's tax, and the date on which it ends.
class KAVRO_API KAVROPayrollItemTaxRateHist : public DMDatabase {
 public:
  Util::Status Load(long payroll_item_id, short position, DBMgr::DMTransaction* trans);
  Util::Status Add(DBMgr::DMTransaction* trans);
  /// Inserts the row when there is none.
  Util::Status Update(DBMgr::DMTransaction* trans);
  /// Deletes every rate of this payroll item; 6042 when it has none.
  Util::Status DeleteAll(DBMgr::DMTransaction* trans);

  /// On a part of an element from a list, a change through this pointer is stored for the fields that the list reads.
  PayrollItemTaxRateHistElement* GetElement() {
    NoteExposed();
    return &row_;
  }

  KAVRO_NUMBER(long, CompanyId, row_.company_id)
  KAVRO_NUMBER(long, PayrollItemId, row_.payroll_item_id)
  KAVRO_NUMBER(long, Position, row_.position)
  KAVRO_TEXT(TaxRatePct, row_.tax_rate_pct)
  KAVRO_TEXT(SunsetDate, row_.sunset_date)

 private:
  PayrollItemTaxRateHistElement row_{};
};

namespace kavro {

struct PayrollItemTaxRow {
  long company_id;
  long payroll_item_id;
  char payroll_item_abm_id[17];
  short state;
  short tax_law;
  short futa_credit;
  short db_has_tax_rate_hist_data;
};

}  // namespace kavro

/// The tax data of a payroll item, which loads and stores it with itself and gives it its two ids.
/// Each operation answers with the status of its last statement.
class KAVRO_API KAVROPayrollItemTax : public DMDatabase {
 public:
  /// A rate's index is its position.
  using RateHistory = std::array<KAVROPayrollItemTaxRateHist, 4>;

  /// Empties the record and its rates, and reads them.
  Util::Status Load(long payroll_item_id, DBMgr::DMTransaction* trans);
  Util::Status Add(DBMgr::DMTransaction* trans);
  /// Writes the rates only over a tax row: without one it answers 6042 and writes nothing.
  Util::Status Update(DBMgr::DMTransaction* trans) { return Update(/*add_when_absent=*/false, trans); }
  /// Deletes the row and all its stored rates, whatever the flag says.
  Util::Status Delete(DBMgr::DMTransaction* trans);

  RateHistory& GetRateHistory() { return rates_; }
  const RateHistory& GetRateHistory() const { return rates_; }

  KAVRO_NUMBER(long, CompanyId, row_.company_id)
  KAVRO_NUMBER(long, PayrollItemId, row_.payroll_item_id)
  KAVRO_TEXT(PayrollItemAbmId, row_.payroll_item_abm_id)
  KAVRO_NUMBER(short, State, row_.state)
  KAVRO_NUMBER(short, TaxLaw, row_.tax_law)
  KAVRO_NUMBER(short, FutaCredit, row_.futa_credit)
  /// With this flag Load, Add and Update handle all four rates, empty ones too; without it, none.
  KAVRO_NUMBER(short, DbHasTaxRateHistData, row_.db_has_tax_rate_hist_data)

 private:
  friend class KAVROPayrollItemEditListElement;
  using RateWrite = Util::Status (KAVROPayrollItemTaxRateHist::*)(DBMgr::DMTransaction*);

  Util::Status Update(bool add_when_absent, DBMgr::DMTransaction* trans);
  Util::Status WriteRates(RateWrite write, DBMgr::DMTransaction* trans);

  kavro::PayrollItemTaxRow row_{};
  RateHistory rates_;
};
