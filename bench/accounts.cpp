/*
 * Times accounts being added, loaded, updated and listed, and exchange rates being looked up,
 * against hand-written statements on a copy of the same tables. One account record serves every
 * step of the first case, and the hand-written side enciphers or deciphers the two bank numbers
 * itself. The steps build on each other: rows go in, Mirror copies them to the plain file, and the
 * reads and updates that need them follow. The rates case fills its table in two stages, to show
 * how far a lookup's time depends on the table's size.
 */
#include <kavro/accounts/account_list.h>
#include <kavro/accounts/currency.h>
#include <kavro/accounts/exchange_rate.h>

#include <algorithm>
#include <cstdio>

#include "bench.h"

namespace {

constexpr const char* kBankNumber = "4000-1234-5678-9010";
constexpr const char* kRoutingNumber = "021000021";

/// The place of a column in a list with commas.
size_t PlaceOf(std::string_view column, std::string_view columns) {
  // The place is the number of commas ahead of the first match: in "name, bank_number,
  // routing_number", bank_number is 1. The name must be in the list and must not turn up earlier
  // inside a longer one.
  return static_cast<size_t>(std::ranges::count(columns.substr(0, columns.find(column)), ','));
}

/// Another date for each number, rising with it.
std::string DateOf(long day) {
  char date[64];
  // Twelve months of 28 days make a year of 336, so each result is a real date, and the leading
  // zeros make text order equal date order. Day 28 gives 2000/02/01 and day 4,999 gives
  // 2014/11/16.
  std::snprintf(date, sizeof(date), "%04ld/%02ld/%02ld", 2000 + day / 336, 1 + day / 28 % 12, 1 + day % 28);
  return date;
}

}  // namespace

BENCH_CASE(accounts) {
  constexpr long kCount = 50'000;
  DBMgr::DMTransaction* trans = bench.trans();
  KAVROAccountEditListElement account;
  const auto fill = [&](long id) {
    account.SetAccountId(id);
    account.SetName("Business checking");
    account.SetAccountNum("10100");
    account.SetBankNumber(kBankNumber);
    account.SetRoutingNumber(kRoutingNumber);
    account.SetEndingBalanceAmt("125034.75");
    account.SetEndingBalanceHomeAmt("125034.75");
    account.SetLastStatementDate("2026/03/31");
  };
  const auto add = [&](long id) {
    fill(id);
    Must(account.Add(trans));
  };
  // Id 1 goes in untimed and is mirrored, so the timed adds start at 2 on both sides and end with
  // kCount rows.
  bench.Prepare(1, 1, add);
  bench.Mirror();
  PlainTable user(bench.plain(), "abmc_account_user", {"account_id"},
                  {"bank_number", "routing_number", "account_abm_id"}, {}, {"db_modified_tms"});
  PlainTable internal(bench.plain(), "abmc_account_internal", {"account_id"}, {}, {}, {"db_modified_tms"});
  bench.Compare("Add", 1.5, 2, kCount, add, [&](long id) {
    user.Insert({id, Enciphered(kBankNumber, id).view(), Enciphered(kRoutingNumber, id).view(), PlainAbmId(id)});
    internal.Insert({id});
  });

  // Replaces the rows of the hand-written inserts with KAVRO's own, so that both sides load the
  // same ones.
  bench.Mirror();
  const std::string both_tables = " FROM abmc_account_user JOIN abmc_account_internal USING (account_id)";
  const std::string columns = user.columns() + ", " + internal.columns();
  PlainStatement select(bench.plain(), "SELECT " + columns + both_tables + " WHERE account_id = ?");
  const size_t bank_number = PlaceOf("bank_number", columns);
  const size_t routing_number = PlaceOf("routing_number", columns);
  bench.Compare(
      "Load", 1.5, 1, kCount, [&](long id) { Must(account.Load(id, trans)); },
      [&](long id) {
        select.Run({id});
        Decipher(select.Text(routing_number), id);
        Decipher(select.Text(bank_number), id);
      });

  const auto update = [&](long id) {
    // The loads before this left another record in `account`, so the id and the values are set
    // again.
    fill(id);
    Must(account.Update(trans));
  };
  bench.Compare("Update", 1.5, 1, kCount, update, [&](long id) {
    user.Update({id, Enciphered(kBankNumber, id).view(), Enciphered(kRoutingNumber, id).view()});
    internal.Update({id});
  });

  PlainStatement list(
      bench.plain(),
      "SELECT account_id, bank_number, account_num, check_to_send_bool, tax_agency_id, color_b, color_g, color_r, "
      "ending_balance_amt, is_deleted_bool, is_delete_pending_bool, is_hidden_bool, is_online_bool, "
      "is_reimbursed_bool, abmc_account_user.modtimestamp_tms, name, parent_id, reimbursed_account_id, special_type, "
      "sublevel, timestamp_tms, type, description, last_hand_doc, tax_line_id_num, sales_tax_code_id, currency_id, "
      "ending_balance_home_amt, service_charge_exch_rate, interest_exch_rate, balance_adjustment_exch_rate, "
      "has_attachments_bool, class_id" +
          both_tables + " ORDER BY account_id");
  const auto walk = [&](long) {
    AccountEDIterator* iterator = nullptr;
    AccountEditList().Load(&iterator, trans);
    // A load that yields no iterator ends the run here, since Count answers 0 for null.
    Must(Bench::Count(iterator) == kCount);
  };
  bench.Compare("list load and walk", 2, 1, 9, walk, [&](long) {
    // One decipherment for each row, though all of the last row's number.
    for (long rows = list.Run(); rows > 0; --rows) Decipher(list.Text(1), list.Number(0));
  });
}

BENCH_CASE(rates) {
  constexpr long kCurrencies = 200, kDays = 5'000, kDaysAsked = 30;
  DBMgr::DMTransaction* trans = bench.trans();
  bench.Prepare(1, kCurrencies, [&](long id) {
    KAVROCurrencyEditListElement currency;
    currency.SetCurrencyId(id);
    Must(currency.Add(trans));
  });
  // Number n falls on currency 1 + n % 200 and day n / 200, so each currency gets one rate a day.
  // Number 10,000, for example, gets id 10,001, currency 1 and day 50, which is 2000/02/23.
  const auto add = [&](long number) {
    KAVROExchangeRateHistoryEditListElement rate;
    rate.SetExchangeRateHistoryId(1 + number);
    rate.SetCurrencyId(1 + number % kCurrencies);
    rate.SetAsOfDate(DateOf(number / kCurrencies).c_str());
    rate.SetExchangeRate(1.25F);
    Must(rate.Add(trans));
  };
  const auto latest = [&](long currency, long days) {
    ExchangeRateHistoryEDIterator* iterator = nullptr;
    ExchangeRateHistoryEditList().QueryLatestExchangeRateByCurrencyAndDate(&iterator, std::to_string(currency).c_str(),
                                                                           DateOf(days - 1).c_str(), trans);
    Must(Bench::Count(iterator) == days);
  };

  // The same answers out of a hundred times the rows: reading the table would take a hundred times as long.
  const auto first_days = [&](long currency) { latest(currency, kDaysAsked); };
  // Numbers 0 to 9,999 cover days 0 to 49, enough for the 30 days asked. The days that the next
  // Prepare adds lie past the date asked, so the answer stays at 30 rows.
  bench.Prepare(0, kCurrencies * kDays / 100 - 1, add);
  const double small = bench.Measure(1, kCurrencies, first_days).yardsticks;
  bench.Prepare(kCurrencies * kDays / 100, kCurrencies * kDays - 1, add);
  bench.Print("latest rates, 1,000,000 rows against 10,000",
              bench.Measure(1, kCurrencies, first_days).yardsticks / small, 3);

  bench.Mirror();
  // With INDEXED BY, SQLite refuses a statement that cannot use the named index, so this side
  // cannot fall back to a scan.
  PlainStatement indexed(
      bench.plain(),
      "SELECT exchange_rate_history_id, currency_id, as_of_date, exchange_rate, isAutoRate, name, is_hidden_bool, "
      "is_deleted_bool, is_delete_pending_bool, timestamp_tms, modtimestamp_tms, company_id "
      "FROM abmc_exchange_rate_history INDEXED BY idx_abmc_exchange_rate_history_latest "
      "WHERE currency_id = ? AND as_of_date <= ? AND is_deleted_bool = 0 "
      "ORDER BY as_of_date DESC, exchange_rate_history_id DESC");
  bench.Compare(
      "latest rates against an indexed statement", 2, 1, kCurrencies, [&](long currency) { latest(currency, kDays); },
      [&](long currency) {
        Must(indexed.Run({currency, DateOf(kDays - 1)}) == kDays);
      });
}
