#include <kavro/payroll/payroll_item_tax.h>

#include "core/table.h"

using namespace kavro;

namespace {

using Rate = KAVROPayrollItemTaxRateHist;
using RateRow = PayrollItemTaxRateHistElement;
using Tax = KAVROPayrollItemTax;
using TaxRow = PayrollItemTaxRow;

const Table<RateRow> kRates{
    "es_payroll_item_tax_rate_hist",
    kVelmarTableCodes,
    {
        Key("payroll_item_id", &RateRow::payroll_item_id),
        Key("position", &RateRow::position),
        Stamps<RateRow>(),
        Amount("tax_rate_pct", &RateRow::tax_rate_pct),
        Date("sunset_date", &RateRow::sunset_date),
    },
};
const Table<RateRow> kRatesOfItem = kRates.By({"payroll_item_id"});

const Table<TaxRow> kTaxes{
    "es_payroll_item_tax",
    kVelmarTableCodes,
    {
        Key("payroll_item_id", &TaxRow::payroll_item_id),
        Text("payroll_item_abm_id", &TaxRow::payroll_item_abm_id).InsertOnly(),
        Stamps<TaxRow>(),
        Number("state", &TaxRow::state),
        Number("tax_law", &TaxRow::tax_law),
        Number("futa_credit_bool", &TaxRow::futa_credit),
        Number("db_has_tax_rate_hist_data_bool", &TaxRow::db_has_tax_rate_hist_data),
    },
};

}  // namespace

Status Rate::Load(long payroll_item_id, short position, DMTransaction* trans) {
  return kRates.Load(row_, {payroll_item_id, position}, trans);
}

Status Rate::Add(DMTransaction* trans) {
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    row_.company_id = 0;
    return kRates.Add(row_, held);
  });
}

Status Rate::Update(DMTransaction* trans) {
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    row_.company_id = 0;
    const Status status = kRates.Update(row_, held);
    return IsNoRecord(status) ? kRates.DBAdd(row_, held) : status;
  });
}

Status Rate::DeleteAll(DMTransaction* trans) { return kRatesOfItem.Delete({row_.payroll_item_id}, trans); }

Status Tax::Load(long payroll_item_id, DMTransaction* trans) {
  return Loading(Check::kUsable, trans, [&](DMTransaction* held) {
    rates_ = {};
    Status status = kTaxes.Load(row_, {payroll_item_id}, held);
    if (status.Failed() || !row_.db_has_tax_rate_hist_data) return status;
    short position = 0;
    for (Rate& rate : rates_) KAVRO_TRY(status = rate.Load(payroll_item_id, position++, held));
    return status;
  });
}

Status Tax::Add(DMTransaction* trans) {
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    row_.company_id = 0;
    KAVRO_TRY(kTaxes.Add(row_, held));
    return row_.db_has_tax_rate_hist_data ? WriteRates(&Rate::Add, held) : Status();
  });
}

Status Tax::Update(bool add_when_absent, DMTransaction* trans) {
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    row_.company_id = 0;
    Status status = kTaxes.Update(row_, held);
    if (add_when_absent && IsNoRecord(status)) status = kTaxes.DBAdd(row_, held);
    // Without a tax row no load reads the rates.
    const bool stored = status.Succeeded() && !IsNoRecord(status);
    return stored && row_.db_has_tax_rate_hist_data ? WriteRates(&Rate::Update, held) : status;
  });
}

Status Tax::Delete(DMTransaction* trans) {
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    KAVRO_TRY(kTaxes.DBDelete(row_, held));
    rates_[0].SetPayrollItemId(row_.payroll_item_id);
    return rates_[0].DeleteAll(held);
  });
}

Status Tax::WriteRates(RateWrite write, DMTransaction* trans) {
  long position = 0;
  for (Rate& rate : rates_) {
    rate.SetPayrollItemId(row_.payroll_item_id);
    rate.SetPosition(position++);
    KAVRO_TRY((rate.*write)(trans));
  }
  return {};
}
