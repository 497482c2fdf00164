#include <kavro/lists/memorized_transaction.h>

#include "core/display_order.h"
#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROMemorizedTransactionsEditListElement;
using Row = MemorizedTransactionRow;

const Table<Row> kTransactions{
    "abmc_memorized_transactions",
    kTransactionTableCodes,
    {
        TreeColumns("memorized_transactions_id", "memorized_transactions_abm_id"),
        Text("name", &Row::name),
        Number("master_record_id", &Row::master_record_id).NullWhenZero(),
        Number("source_account_id", &Row::source_account_id).NullWhenZero(),
        Number("trans_type", &Row::trans_type),
        Amount("amount_amt", &Row::amount_amt),
        Number("frequency_type", &Row::frequency_type),
        Date("next_date", &Row::next_date),
        Date("subsequent_date", &Row::subsequent_date),
        Text("original_day", &Row::original_day),
        Text("subsequent_original_day", &Row::subsequent_original_day),
        Number("is_group_bool", &Row::is_group),
        Number("enter_type", &Row::enter_type),
        Number("num_left", &Row::num_left),
        Number("days_in_advance", &Row::days_in_advance),
        Number("currency_id", &Row::currency_id).NullWhenZero(),
    },
};

const List<Element> kTransactionList{
    {.type = DBVelMarType::MemorizedTransaction,
     .table = abmc_memorized_transactions,
     .order = memorized_transactions_id},
    {
        AsText(amount_amt, &Element::SetAmountAmt),
        AsShort(days_in_advance, &Element::SetDaysInAdvance),
        AsShort(enter_type, &Element::SetEnterType),
        AsShort(frequency_type, &Element::SetFrequencyType),
        AsByte(is_deleted_bool, &Element::SetIsDeleted),
        AsByte(is_delete_pending_bool, &Element::SetIsDeletePending),
        AsByte(is_group_bool, &Element::SetIsGroup),
        AsByte(is_hidden_bool, &Element::SetIsHidden),
        AsLong(master_record_id, &Element::SetMasterRecordId),
        AsLong(memorized_transactions_id, &Element::SetMemorizedTransactionsId),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsText(name, &Element::SetName),
        AsDate(next_date, &Element::SetNextDate),
        AsShort(num_left, &Element::SetNumLeft),
        AsText(original_day, &Element::SetOriginalDay),
        AsLong(parent_id, &Element::SetParentId),
        AsLong(source_account_id, &Element::SetSourceAccountId),
        AsShort(sublevel, &Element::SetSublevel),
        AsDate(subsequent_date, &Element::SetSubsequentDate),
        AsText(subsequent_original_day, &Element::SetSubsequentOriginalDay),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsShort(trans_type, &Element::SetTransType),
        AsLong(currency_id, &Element::SetCurrencyId),
    },
    {.id = &Element::GetMemorizedTransactionsId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kTransactions.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kTransactions.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kTransactions.Update(*this, row_, trans); }

Status Element::BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DMTransaction* trans) {
  return LoadDisplayOrder(kTransactions, tags, count, trans);
}

Status Element::UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DMTransaction* trans) {
  return UpdateDisplayOrder(kTransactions, tags, trans);
}

const Element* MemorizedTransactionEDIterator::GetNext() { return kTransactionList.GetNext(*this, element_); }

void MemorizedTransactionEditList::Load(MemorizedTransactionEDIterator** out, DMTransaction* trans) {
  kTransactionList.Load(out, trans).Ignore();
}

void MemorizedTransactionEditList::LoadElementsByModTime(MemorizedTransactionEDIterator** out, DMTransaction* trans) {
  kTransactionList.LoadElementsByModTime(out, trans).Ignore();
}
