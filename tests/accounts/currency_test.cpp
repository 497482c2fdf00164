/*
 * Checks the currency record and its list against the table abmc_currency. Currencies describes
 * the columns for the shared conformance checks, and the other tests cover blank separators, the
 * link to an account and texts too long for their fields. The overlong texts are put into the
 * table with SQL, so that reading them is tested apart from the setters.
 */
#include <kavro/accounts/currency.h>

#include "support/conformance.h"

namespace {

using CurrencyTest = CompanyFileTest;
using Record = KAVROCurrencyEditListElement;

conformance::Subject<Record> Currencies() {
  return {"abmc_currency",
          conformance::kTransactionTable,
          {
              FIELD(CurrencyId, "currency_id").Key(),
              FIELD(Name, "name").Width(64),
              FIELD(Code, "code").Width(16),
              FIELD(Symbol, "symbol").Width(16),
              FIELD(CurrentRate, "current_rate"),
              FIELD(SymbolPosition, "symbol_position"),
              FIELD(DecimalSeparator, "decimal_separator").Width(1),
              FIELD(Separator, "separator").Width(1),
              FIELD(SeparatorGrouping, "separator_grouping").Width(32),
              FIELD(DecimalPlaces, "decimal_places"),
              FIELD(IsEMU, "is_EMU_bool"),
              FIELD(IsUserDefinedCurrency, "is_user_defined_currency_bool"),
              FIELD(GainLossAccountId, "gain_loss_account_id").NullWhenZero(),
              FIELD(DbModifiedTms, "db_modified_tms").NotListed(),
              FIELD(IsHidden, "is_hidden_bool"),
              FIELD(IsDeleted, "is_deleted_bool"),
              FIELD(IsDeletePending, "is_delete_pending_bool"),
              FIELD(TimestampTms, "timestamp_tms"),
              FIELD(ModtimestampTms, "modtimestamp_tms"),
              FIELD(CurrencyAbmId, "currency_abm_id").NotListed(),
              FIELD(CompanyId, "company_id"),
          }};
}

TEST_F(CurrencyTest, Record) { Currencies().Check(*this); }

TEST_F(CurrencyTest, List) { Currencies().CheckList<CurrencyEditList, CurrencyEDIterator>(*this); }

TEST_F(CurrencyTest, OnlyTheGroupSeparatorMayBeABlank) {
  Record currency;
  currency.SetSeparator(" ");
  currency.SetDecimalSeparator(" ");
  ASSERT_OK(currency.Add(trans));
  // The blank is kept for the group separator but becomes NULL for the decimal one. The id was not
  // set and is stored as NULL too.
  EXPECT_EQ(Sql("SELECT currency_id, separator, decimal_separator FROM abmc_currency"), "NULL| |NULL");
}

TEST_F(CurrencyTest, TheGainLossAccountMustExist) {
  Record currency;
  currency.SetCurrencyId(1);
  ASSERT_OK(currency.Add(trans));
  // No account 404 exists. The Add above passed because an account id of 0 is stored as NULL,
  // which refers to nothing.
  currency.SetGainLossAccountId(404);
  EXPECT_CODE(-6037, currency.Update(trans));
  // A fresh id, so that the Add can fail only because of the account and not because the key is
  // taken.
  currency.SetCurrencyId(2);
  EXPECT_CODE(-6037, currency.Add(trans));
}

TEST_F(CurrencyTest, ATextThatDoesNotFitComesEmptyAndOnlyANameEndsTheWalk) {
  // hex(zeroblob(n)) gives 2n zeros, just past each width: 18 for 16, 34 for 32 and 66 for the 64
  // of a name.
  Sql("INSERT INTO abmc_currency (currency_id, name, code, symbol, decimal_separator, separator, separator_grouping) "
      "VALUES (1, 'Euro', 'EUR', 'E', ',', '.', '3'), "
      "(2, 'Wide', hex(zeroblob(9)), hex(zeroblob(9)), ',,', '..', hex(zeroblob(17))), "
      "(3, hex(zeroblob(33)), 'USD', '$', '.', ',', '3'), (4, 'Pound', 'GBP', 'L', '.', ',', '3')");
  const auto texts = [](const Record& c) {
    return TEXT(c, Name) + ":" + TEXT(c, Code) + TEXT(c, Symbol) + TEXT(c, DecimalSeparator) + TEXT(c, Separator) +
           TEXT(c, SeparatorGrouping);
  };
  // Row 2 comes with its name and with its five overlong texts empty, and the walk goes on. Row 3
  // has the overlong name and ends it, so row 4, though valid, is not reached.
  EXPECT_EQ(Walk<CurrencyEDIterator>([&](auto** out) { CurrencyEditList().Load(out, trans); }, texts),
            "Euro:EURE,.3 Wide:");
  // The status tells this early end from a walk that has simply run out of rows.
  EXPECT_CODE(DMDatabase::kDoesNotFit, LastStatus());
}

}  // namespace
