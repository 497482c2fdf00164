/*
 * Checks the tax record of a payroll item together with its four rate rows. Two tests compare the
 * columns of the tables; the others follow the flag DbHasTaxRateHistData, which decides whether
 * Add, Load and Update go on to the rates. They compare the stored rates as one text, so a row too
 * many or too few shows as well as a wrong value.
 */
#include <kavro/payroll/payroll_item_tax.h>

#include "support/conformance.h"

namespace {

using PayrollItemTaxTest = CompanyFileTest;
using Rate = KAVROPayrollItemTaxRateHist;
using Tax = KAVROPayrollItemTax;

constexpr const char* kStoredRates =
    "SELECT payroll_item_id, position, tax_rate_pct, sunset_date FROM es_payroll_item_tax_rate_hist ORDER BY 1, 2";

// Rates 1 and 3 stay blank on purpose: they are stored too, as rows of NULLs. The blanks around
// 6.2 are dropped on the way in, and it is stored as 6.20000.
Tax WithRates(long id) {
  Tax tax;
  tax.SetPayrollItemId(id);
  tax.SetDbHasTaxRateHistData(1);
  tax.GetRateHistory()[0].SetTaxRatePct(" 6.2 ");
  tax.GetRateHistory()[0].SetSunsetDate("2025/12/31");
  tax.GetRateHistory()[2].SetTaxRatePct("1.45");
  return tax;
}

TEST_F(PayrollItemTaxTest, Record) {
  using Record = Tax;
  conformance::Subject<Record>{"es_payroll_item_tax",
                               conformance::kVelmarTable,
                               {
                                   FIELD(PayrollItemId, "payroll_item_id").Key(),
                                   FIELD(PayrollItemAbmId, "payroll_item_abm_id").Width(16).InsertOnly(),
                                   FIELD(State, "state"),
                                   FIELD(TaxLaw, "tax_law"),
                                   FIELD(FutaCredit, "futa_credit_bool"),
                                   FIELD(DbHasTaxRateHistData, "db_has_tax_rate_hist_data_bool"),
                               }}
      .Check(*this);
}

TEST_F(PayrollItemTaxTest, RateRecord) {
  using Record = Rate;
  // A rate is found by item id and position, so loading needs its own call here; position 0 is
  // where a rate stands unless told otherwise.
  conformance::Subject<Record>{"es_payroll_item_tax_rate_hist",
                               conformance::kVelmarTable,
                               {
                                   FIELD(PayrollItemId, "payroll_item_id").Key(),
                                   FIELD(TaxRatePct, "tax_rate_pct").Amount(),
                                   FIELD(SunsetDate, "sunset_date").Date(),
                               }}
      .Loading([](Rate& rate, Rate& keys, auto* t) { return rate.Load(keys.GetPayrollItemId(), 0, t); })
      .Check(*this);
}

TEST_F(PayrollItemTaxTest, TheFlagStoresAndLoadsAllFourRates) {
  ASSERT_OK(WithRates(7).Add(trans));
  EXPECT_EQ(Sql(kStoredRates), "7|0|6.20000|2025/12/31\n7|1|NULL|NULL\n7|2|1.45000|NULL\n7|3|NULL|NULL");

  Tax tax;
  ASSERT_OK(tax.Load(7, trans));
  EXPECT_EQ(TEXT(tax.GetRateHistory()[0], SunsetDate), "2025/12/31");
  EXPECT_STREQ(tax.GetRateHistory()[2].GetElement()->tax_rate_pct, "1.45000");
  EXPECT_EQ(tax.GetRateHistory()[3].GetPosition(), 3);

  Sql("DELETE FROM es_payroll_item_tax_rate_hist WHERE position IN (1, 3)");
  // One missing rate row is enough for Load to answer 6042.
  EXPECT_CODE(6042, tax.Load(7, trans));
  tax.GetRateHistory()[0].SetTaxRatePct("7");
  tax.GetRateHistory()[3].SetTaxRatePct("3");
  // Update changes row 0 and also puts back the missing rows 1 and 3, so four positions stand
  // again.
  ASSERT_OK(tax.Update(trans));
  EXPECT_EQ(Sql(kStoredRates), "7|0|7.00000|2025/12/31\n7|1|NULL|NULL\n7|2|1.45000|NULL\n7|3|3.00000|NULL");
}

TEST_F(PayrollItemTaxTest, WithoutTheFlagOnlyDeleteTouchesTheStoredRates) {
  ASSERT_OK(WithRates(8).Add(trans));
  // Item 8 is there to show that deleting item 7 leaves the rates of others alone.
  const std::string of_the_other_item = Sql(kStoredRates);
  Tax tax = WithRates(7);
  ASSERT_OK(tax.Add(trans));
  const std::string of_both = Sql(kStoredRates);

  tax.SetDbHasTaxRateHistData(0);
  tax.GetRateHistory()[0].SetTaxRatePct("99");
  ASSERT_OK(tax.Update(trans));
  EXPECT_EQ(Sql(kStoredRates), of_both);

  // The Update stored the cleared flag, so Load reads no rates, and the 99 left in memory must go.
  ASSERT_OK(tax.Load(7, trans));
  EXPECT_EQ(TEXT(tax.GetRateHistory()[0], TaxRatePct), "");

  Sql("DELETE FROM es_payroll_item_tax WHERE payroll_item_id = 7");
  // The tax row is already gone, but Delete still removes the rates and succeeds. Only the second
  // call finds nothing at all.
  ASSERT_OK(tax.Delete(trans));
  EXPECT_EQ(Sql(kStoredRates), of_the_other_item);
  EXPECT_CODE(6042, tax.Delete(trans));
}

TEST_F(PayrollItemTaxTest, TheFirstFailingRateEndsTheOperation) {
  Tax tax = WithRates(7);
  tax.GetRateHistory()[1].SetSunsetDate("2025/02/30");
  EXPECT_CODE(-6023, tax.Add(trans));
  EXPECT_EQ(Sql(kStoredRates), "");
  // With the partial work kept, the table shows how far Add came: rate 0 was written, rate 1
  // failed on its date, rates 2 and 3 were not reached.
  EXPECT_CODE(-6023, CommittingWhatIsLeft([&] { return tax.Add(trans); }));
  tax.GetRateHistory()[0].SetTaxRatePct("high");
  // Rate 0 now fails first, so the code is that of an update and the bad date in rate 1 is not
  // met.
  EXPECT_CODE(-6025, CommittingWhatIsLeft([&] { return tax.Update(trans); }));
  EXPECT_EQ(Sql(kStoredRates), "7|0|6.20000|2025/12/31");

  FailOn("DELETE", "es_payroll_item_tax");
  EXPECT_CODE(-6026, tax.Delete(trans));
  EXPECT_NE(Sql(kStoredRates), "");
  Heal();
  FailReading("es_payroll_item_tax_rate_hist", "tax_rate_pct", "position = 0");
  EXPECT_CODE(-6024, tax.Load(7, trans));
}

}  // namespace
