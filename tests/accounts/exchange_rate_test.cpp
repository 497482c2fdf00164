/*
 * Checks the exchange rate record, its list and the query for a currency's latest rates up to a
 * given date. Fields serves both the conformance checks and the test that the query fills the same
 * columns as the list. AddRate stores a rate along with the currency it needs, and Latest runs the
 * query and joins what it finds into one text, by default the ids.
 */
#include <kavro/accounts/exchange_rate.h>

#include "support/conformance.h"

namespace {

using Iterator = ExchangeRateHistoryEDIterator;
using List = ExchangeRateHistoryEditList;
using Record = KAVROExchangeRateHistoryEditListElement;

std::vector<conformance::Field> Fields() {
  return {
      FIELD(ExchangeRateHistoryId, "exchange_rate_history_id").Key(),
      FIELD(CurrencyId, "currency_id").NullWhenZero(),
      FIELD(AsOfDate, "as_of_date").Date(),
      FIELD(ExchangeRate, "exchange_rate"),
      FIELD(IsAutoRate, "isAutoRate"),
      FIELD(Name, "name").Width(31),
      FIELD(IsHidden, "is_hidden_bool"),
      FIELD(IsDeleted, "is_deleted_bool"),
      FIELD(IsDeletePending, "is_delete_pending_bool"),
      FIELD(DbModifiedTms, "db_modified_tms").NotListed(),
      FIELD(TimestampTms, "timestamp_tms"),
      FIELD(ModtimestampTms, "modtimestamp_tms"),
      FIELD(ExchangeRateHistoryAbmId, "exchange_rate_history_abm_id").NotListed(),
      FIELD(CompanyId, "company_id"),
  };
}

conformance::Subject<Record> Rates() {
  return {"abmc_exchange_rate_history", conformance::kTransactionTable, Fields()};
}

long Id(const Record& rate) { return rate.GetExchangeRateHistoryId(); }

class ExchangeRateTest : public CompanyFileTest {
 protected:
  void AddRate(long id, long currency, const char* date, short deleted = 0) {
    // A rate is refused if its currency does not exist, so the currency is added first. Several
    // rates share one, hence the insert that ignores a row already there.
    Sql("INSERT OR IGNORE INTO abmc_currency (currency_id) VALUES (" + std::to_string(currency) + ")");
    Record rate;
    rate.SetExchangeRateHistoryId(id);
    rate.SetCurrencyId(currency);
    rate.SetAsOfDate(date);
    rate.SetIsDeleted(deleted);
    EXPECT_OK(rate.Add(trans));
  }

  // The type needs its own default, since a template parameter is not deduced from a default
  // argument.
  template <class What = decltype(&Id)>
  std::string Latest(const char* currency, const char* date, What what = Id) {
    return Walk<Iterator>(
        [&](Iterator** out) { List().QueryLatestExchangeRateByCurrencyAndDate(out, currency, date, trans); }, what);
  }
};

TEST_F(ExchangeRateTest, Record) { Rates().Check(*this); }

TEST_F(ExchangeRateTest, List) { Rates().CheckList<List, Iterator>(*this); }

TEST_F(ExchangeRateTest, LatestRatesComeNewestFirstAndLeaveTheLoadStampAlone) {
  AddRate(2, 7, "2026/03/01");
  AddRate(1, 7, "2026-03-01");
  AddRate(3, 7, "2026/02/28");
  AddRate(4, 7, "2026/03/02");
  AddRate(5, 7, "2026/03/01", /*deleted=*/1);
  AddRate(6, 8, "2026/03/01");
  AddRate(7, 7, "");
  // Rates 2 and 1 have the same date, one written with slashes and one with dashes, and 2 comes
  // first. Left out are 4 as too late, 5 as deleted, 6 for its currency and 7 for its empty date.
  EXPECT_EQ(Latest("7", "2026/03/01"), "2 1 3");
  EXPECT_EQ(Latest("7", "2026-03-02"), "4 2 1 3");
  EXPECT_EQ(Latest("7", "2026/02/27"), "");
  // The queries above must not count as a load: all seven rates are still reported as changed,
  // including the deleted and the undated one.
  EXPECT_EQ(Walk<Iterator>([&](Iterator** out) { List().LoadElementsByModTime(out, trans); }, Id), "1 2 3 4 5 6 7");
}

TEST_F(ExchangeRateTest, LatestRatesCarryEveryColumnOfTheList) {
  // The values all differ, so two columns read in the wrong order would show. The deleted flag has
  // to be 0, because the query leaves out deleted rates.
  Sql("INSERT INTO abmc_exchange_rate_history (exchange_rate_history_id, currency_id, as_of_date, exchange_rate, "
      "isAutoRate, name, is_hidden_bool, is_deleted_bool, is_delete_pending_bool, timestamp_tms, modtimestamp_tms, "
      "company_id) VALUES (1, 2, '2026/03/01', 1.25, 3, 'Noon', 4, 0, 5, 6, 7, 8)");
  // Taken by value, because field.get is handed a pointer to a record that is not const.
  const auto all_fields = [](Record rate) {
    std::string values;
    for (const conformance::Field& field : Fields()) values += field.listed ? field.get(&rate) + "|" : "";
    return values;
  };
  EXPECT_EQ(Latest("2", "2026/03/01", all_fields), "1|2|2026/03/01|1.25|3|Noon|4|0|5|6|7|8|");
}

TEST_F(ExchangeRateTest, TheQueryTakesItsParametersAsValues) {
  AddRate(1, 7, "2026/03/01");
  // The whole text is compared as a currency id and matches none. Were it made part of the
  // statement, rate 1 would be found.
  EXPECT_EQ(Latest("7 OR 1 = 1", "2026/03/01"), "");
  // A text that is no date makes the query fail, whereas the unknown currency above gave an empty
  // result.
  for (const char* date : {"2026/13/01", "' OR ''='"}) {
    EXPECT_EQ(Latest("7", date), "<failed>");
    EXPECT_TRUE(LastStatus().Failed());
  }
  List().QueryLatestExchangeRateByCurrencyAndDate(nullptr, "7", "2026/03/01", trans);
  EXPECT_CODE(kNullPtrArg, LastStatus());
}

TEST_F(ExchangeRateTest, ABadDateOrCurrencyLeavesTheRowAsItWas) {
  AddRate(1, 7, "2026/03/01");
  Record rate;
  ASSERT_OK(rate.Load(1, trans));
  rate.SetAsOfDate("2026/13/01");
  EXPECT_CODE(-6034, rate.Update(trans));
  // A valid date again, so that only the unknown currency can make the next Update fail. The date
  // must then stay unwritten along with the currency.
  rate.SetAsOfDate("2026/12/01");
  rate.SetCurrencyId(404);
  EXPECT_CODE(-6037, rate.Update(trans));
  EXPECT_EQ(Sql("SELECT currency_id, as_of_date FROM abmc_exchange_rate_history"), "7|2026/03/01");
}

TEST_F(ExchangeRateTest, ANameThatDoesNotFitComesEmptyAndSuchADateEndsTheWalk) {
  // The name of row 2 has 32 characters, one more than fits. The date of row 3 carries a time and
  // is too long as well.
  Sql("INSERT INTO abmc_exchange_rate_history (exchange_rate_history_id, as_of_date, name) "
      "VALUES (1, NULL, 'Noon'), (2, NULL, hex(zeroblob(16))), (3, '2026/03/01 12:00', 'Late'), (4, NULL, 'Last')");
  // Row 2 comes with an empty name and the walk goes on, but the date of row 3 ends it, so row 4
  // is not reached. The rows with a NULL date load without trouble.
  EXPECT_EQ(Walk<Iterator>([&](Iterator** out) { List().Load(out, trans); },
                           [](const Record& rate) { return "[" + TEXT(rate, Name) + "]"; }),
            "[Noon] []");
  EXPECT_CODE(DMDatabase::kDoesNotFit, LastStatus());
}

}  // namespace
