#include <kavro/accounts/exchange_rate.h>

#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROExchangeRateHistoryEditListElement;
using Row = ExchangeRateRow;

const Table<Row> kRates{
    "abmc_exchange_rate_history",
    kTransactionTableCodes,
    {
        FlaggedColumns("exchange_rate_history_id", "exchange_rate_history_abm_id"),
        Number("currency_id", &Row::currency_id).NullWhenZero(),
        Date("as_of_date", &Row::as_of_date),
        Number("exchange_rate", &Row::exchange_rate),
        Number("isAutoRate", &Row::is_auto_rate),
        Text("name", &Row::name),
    },
};

/// The canned query LatestExchangeRateForCurrency selects the same columns in the same order.
const List<Element> kRateList{
    {.type = DBVelMarType::ExchangeRateHistory, .table = abmc_exchange_rate_history, .order = exchange_rate_history_id},
    {
        AsLong(exchange_rate_history_id, &Element::SetExchangeRateHistoryId),
        AsLong(currency_id, &Element::SetCurrencyId),
        AsDate(as_of_date, &Element::SetAsOfDate),
        AsFloat(exchange_rate, &Element::SetExchangeRate),
        AsByte(isAutoRate, &Element::SetIsAutoRate),
        AsText(name, &Element::SetName).Lenient(),
        AsByte(is_hidden_bool, &Element::SetIsHidden),
        AsByte(is_deleted_bool, &Element::SetIsDeleted),
        AsByte(is_delete_pending_bool, &Element::SetIsDeletePending),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsLong(company_id, &Element::SetCompanyId),
    },
    {.id = &Element::GetExchangeRateHistoryId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kRates.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kRates.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kRates.Update(*this, row_, trans); }

const Element* ExchangeRateHistoryEDIterator::GetNext() { return kRateList.GetNext(*this, element_); }

void ExchangeRateHistoryEditList::Load(ExchangeRateHistoryEDIterator** out, DMTransaction* trans) {
  kRateList.Load(out, trans).Ignore();
}

void ExchangeRateHistoryEditList::LoadElementsByModTime(ExchangeRateHistoryEDIterator** out, DMTransaction* trans) {
  kRateList.LoadElementsByModTime(out, trans).Ignore();
}

void ExchangeRateHistoryEditList::QueryLatestExchangeRateByCurrencyAndDate(ExchangeRateHistoryEDIterator** out,
                                                                           const Util::TString& currency_id,
                                                                           const Util::TString& as_of_date,
                                                                           DMTransaction* trans) {
  const char* currency = currency_id.c_str();
  const ListBase::Parameters parameters{
      {"CurrencyIdA", currency}, {"CurrencyIdB", currency}, {"AsOfDate", as_of_date.c_str()}};
  ListBase::QueryCanned(out, trans, "LatestExchangeRateForCurrency", parameters).Ignore();
}
