#include <kavro/accounts/currency.h>

#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROCurrencyEditListElement;
using Row = CurrencyRow;

const Table<Row> kCurrencies{
    "abmc_currency",
    kTransactionTableCodes,
    {
        FlaggedColumns("currency_id", "currency_abm_id"),
        Text("name", &Row::name),
        Text("code", &Row::code),
        Text("symbol", &Row::symbol),
        Number("current_rate", &Row::current_rate),
        Number("symbol_position", &Row::symbol_position),
        Text("decimal_separator", &Row::decimal_separator),
        Text("separator", &Row::separator).Untrimmed(),  // one character, and a blank is a real choice: 1 000 000
        Text("separator_grouping", &Row::separator_grouping),
        Number("decimal_places", &Row::decimal_places),
        Number("is_EMU_bool", &Row::is_emu),
        Number("is_user_defined_currency_bool", &Row::is_user_defined_currency),
        Number("gain_loss_account_id", &Row::gain_loss_account_id).NullWhenZero(),
    },
};

const List<Element> kCurrencyList{
    {.type = DBVelMarType::Currency, .table = abmc_currency, .order = currency_id},
    {
        AsLong(currency_id, &Element::SetCurrencyId),
        AsText(name, &Element::SetName),
        AsText(code, &Element::SetCode).Lenient(),
        AsText(symbol, &Element::SetSymbol).Lenient(),
        AsFloat(current_rate, &Element::SetCurrentRate),
        AsLong(symbol_position, &Element::SetSymbolPosition),
        AsText(decimal_separator, &Element::SetDecimalSeparator).Lenient(),
        AsText(separator, &Element::SetSeparator).Lenient(),
        AsText(separator_grouping, &Element::SetSeparatorGrouping).Lenient(),
        AsLong(decimal_places, &Element::SetDecimalPlaces),
        AsByte(is_EMU_bool, &Element::SetIsEMU),
        AsByte(is_user_defined_currency_bool, &Element::SetIsUserDefinedCurrency),
        AsLong(gain_loss_account_id, &Element::SetGainLossAccountId),
        AsByte(is_hidden_bool, &Element::SetIsHidden),
        AsByte(is_deleted_bool, &Element::SetIsDeleted),
        AsByte(is_delete_pending_bool, &Element::SetIsDeletePending),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsLong(company_id, &Element::SetCompanyId),
    },
    {.id = &Element::GetCurrencyId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kCurrencies.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kCurrencies.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kCurrencies.Update(*this, row_, trans); }

const Element* CurrencyEDIterator::GetNext() { return kCurrencyList.GetNext(*this, element_); }

void CurrencyEditList::Load(CurrencyEDIterator** out, DMTransaction* trans) { kCurrencyList.Load(out, trans).Ignore(); }

void CurrencyEditList::LoadElementsByModTime(CurrencyEDIterator** out, DMTransaction* trans) {
  kCurrencyList.LoadElementsByModTime(out, trans).Ignore();
}
