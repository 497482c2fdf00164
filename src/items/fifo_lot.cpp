/*
 * Stores single FIFO lots in abmc_fifo_lot through one column table, which all four methods share.
 * A lot is found by item and sequence number: Load, Update and Delete take the two as arguments,
 * while Add relies on what row_ holds.
 */
#include <kavro/items/fifo_lot.h>

#include "core/table.h"

using namespace kavro;

namespace {

using Element = KAVROFifoLotEditListElement;
using Row = FifoLotRow;

const Table<Row> kLots{
    "abmc_fifo_lot",
    kTransactionTableCodes.OnAdd(kTransactionTableCodes.add.TellingDuplicates())
        .OnUpdate(TransactionStatement(kUpdateFailed))
        .OnDelete(TransactionStatement(kDeleteFailed)),
    {
        Key("item_id", &Row::item_id).NullWhenZeroEverywhere(),
        Key("sequence_number", &Row::sequence_number).NullWhenZeroEverywhere(),
        Amount("quantity", &Row::quantity),
        Amount("unit_cost", &Row::unit_cost),
        Number("acquisition_target_id", &Row::acquisition_target_id).NullWhenZero(),
        Number("disbursement_target_id", &Row::disbursement_target_id).NullWhenZero(),
    },
};

}  // namespace

Status Element::Load(long item_id, long sequence_number, DMTransaction* trans) {
  return kLots.Load(row_, {item_id, sequence_number}, trans);
}

Status Element::Add(DMTransaction* trans) { return kLots.Add(row_, trans); }

Status Element::Update(long item_id, long sequence_number, DMTransaction* trans) {
  return kLots.UpdateAt(row_, {item_id, sequence_number}, trans);
}

Status Element::Delete(long item_id, long sequence_number, DMTransaction* trans) {
  return Operation(Check::kIfGiven, trans, [&](DMTransaction* held) {
    // DBDelete is given only the row, so the arguments must become its keys first; if that fails,
    // nothing is deleted.
    KAVRO_TRY(kLots.SetKeys(row_, {item_id, sequence_number}));
    return kLots.DBDelete(row_, held);
  });
}
