// What FIFO costing asks about an item's lots.

#include <kavro/items/item_history.h>

#include "core/table.h"
#include "items/one_statement.h"

using namespace kavro;

namespace {

constexpr StatementCodes kSum = StatementCodes{kTransactionFailure, kTransactionFailure}.Unrecorded();
// A search that finds nothing answers kNoValue, which lets a caller tell a missing lot from a
// failed statement.
constexpr StatementCodes kLookUp = TransactionStatement(kLoadFailed).OnNoRow(Status::kNoValue).Unrecorded();

/// The sign is 1 for an open acquisition and -1 for an open disbursement.
constexpr std::string_view kOnHand = R"(
    SELECT DECIMAL_SUM(iif(sign = 0, '0.00000', DECIMAL_MUL(sign, DECIMAL_ABS(quantity)))),
           DECIMAL_SUM(iif(sign = 0, '0.0000000000', DECIMAL_MUL(sign, DECIMAL_MUL(DECIMAL_ABS(quantity), unit_cost))))
    FROM (SELECT (COALESCE(acquisition_target_id, 0) <> 0) - (COALESCE(disbursement_target_id, 0) <> 0) AS sign,
                 quantity, unit_cost
          FROM abmc_fifo_lot WHERE item_id = ?))";

/// A lot without a quantity carries a change of value as its unit cost.
constexpr std::string_view kDelta = R"(
    SELECT DECIMAL_SUM(DECIMAL_MUL(sign, iif(DECIMAL_SIGN(quantity) = 0, DECIMAL_MUL('1.00000', DECIMAL_ABS(unit_cost)),
                                             DECIMAL_MUL(DECIMAL_ABS(quantity), unit_cost))))
    FROM (SELECT 1 AS sign, quantity, unit_cost FROM abmc_fifo_lot
          WHERE item_id = ?1 AND acquisition_target_id = ?2 AND COALESCE(disbursement_target_id, 0) <> ?2
          UNION ALL
          SELECT -1, quantity, unit_cost FROM abmc_fifo_lot
          WHERE item_id = ?1 AND disbursement_target_id = ?2 AND COALESCE(acquisition_target_id, 0) <> ?2))";

// These two conditions are, word for word, those of the indexes of open lots.
constexpr std::string_view kFirstOpenAcquisition = R"(
    SELECT FIRST sequence_number, quantity, unit_cost, acquisition_target_id, disbursement_target_id FROM abmc_fifo_lot
    WHERE item_id = ? AND acquisition_target_id <> 0 AND COALESCE(disbursement_target_id, 0) = 0
    ORDER BY sequence_number)";
// The mirror image of the search above, with the two target columns swapped. Both take the lowest
// sequence number, so the earliest open lot is used first.
constexpr std::string_view kFirstOpenDisbursement = R"(
    SELECT FIRST sequence_number, quantity, unit_cost, acquisition_target_id, disbursement_target_id FROM abmc_fifo_lot
    WHERE item_id = ? AND disbursement_target_id <> 0 AND COALESCE(acquisition_target_id, 0) = 0
    ORDER BY sequence_number)";

/// Empties the caller's buffers and fills them with the sums, in the open file's own transaction.
Status Sum(std::string_view sql, std::initializer_list<Input> inputs, std::initializer_list<char*> buffers, size_t size,
           const SourceContext& where = SourceContext::Current()) {
  const auto body = [&] {
    std::vector<Output> outputs;
    for (char* buffer : buffers) {
      if (!buffer) return Status::GetNullPtrArg();
      // This has to be tested before the terminator is written, as a buffer of size 0 has no room
      // even for that. The buffers are handled in turn, so a null second one is refused after the
      // first has been emptied.
      if (size == 0) return Status::GetInvalidArg();
      *buffer = '\0';
      outputs.emplace_back(buffer, size);
    }
    return Loading(Check::kUsable, nullptr,
                   [&](DMTransaction* held) { return Execute(held, kSum, sql, std::span(inputs), outputs); });
  };
  // The checks run inside this outer frame too, so a refused argument takes the same way out as a
  // failed statement, with the public method's location.
  return Loading(body, where);
}

}  // namespace

// Only lots with one side set count, and the sign comes from that side, not from the stored
// quantity. An open acquisition of 10 at 2.00 and an open disbursement of 3 at 2.00 give a
// quantity of 7 and a value of 20 - 6 = 14; a lot with both targets adds nothing.
Status IDBItemHistory::GetFifoQoHVoH(long item_id, char* quantity, char* value, size_t size) {
  return Sum(kOnHand, {item_id}, {quantity, value}, size);
}

// Adds what the target acquired and subtracts what it disbursed. Acquiring 5 at 3.00 and
// disbursing 2 at 4.00 gives 15 - 8 = 7. A lot with the same target on both sides is left out of
// both halves.
Status IDBItemHistory::GetFifoDeltaVoH(long item_id, long target_id, char* value, size_t size) {
  return Sum(kDelta, {item_id, target_id}, {value}, size);
}

// An item without lots yields 0, since finding no row counts as success here and leaves the
// initial value. The status is dropped, so the result alone does not tell that case from a failed
// search.
long IDBItemHistory::GetFifoMaxSequenceNumber(long item_id, DMTransaction* trans) {
  long highest = 0;
  Loading(Check::kGiven, trans, [&](DMTransaction* held) {
    return Execute(held, kLookUp.NoRowIsSuccess(),
                   "SELECT FIRST sequence_number FROM abmc_fifo_lot WHERE item_id = ? ORDER BY sequence_number DESC",
                   {item_id}, {highest});
  }).Ignore();
  return highest;
}

/// The key must be unique after every row, so the lots move one by one, the highest first.
Status IDBItemHistory::MakeRoomForFifoLotRecord(long item_id, long sequence_number, DMTransaction* trans) {
  static constexpr StatementCodes kCodes = TransactionStatement(kUpdateFailed).NoRowIsSuccess().Unrecorded();
  return Operation(Check::kGiven, trans, [&](DMTransaction* held) {
    // Moving lots 4 and 5 to make room at 4 takes two updates: 5 becomes 6, then 4 becomes 5, and
    // 4 is free. They are grouped so that a failure between them does not leave the numbering half
    // moved.
    return AsOneStatement(held, kUpdateFailed, [&] {
      // The numbers are collected before the first update, so the search is not still reading the
      // index whose keys the updates change.
      std::vector<long> numbers;
      long number = 0;
      KAVRO_TRY(ForEachRow(held, kCodes,
                           "SELECT sequence_number FROM abmc_fifo_lot WHERE item_id = ? AND sequence_number >= ? "
                           "ORDER BY sequence_number DESC",
                           {item_id, sequence_number}, {number}, [&] {
                             numbers.push_back(number);
                             return Status();
                           }));
      for (const long old : numbers) {
        KAVRO_TRY(Execute(held, kCodes,
                          "UPDATE abmc_fifo_lot SET sequence_number = ? WHERE item_id = ? AND sequence_number = ?",
                          {old + 1, item_id, old}));
      }
      return Status();
    });
  });
}

Status IDBItemHistory::GetFirstOppositeLotDB(long item_id, KAVROFifoLotEditListElement& lot, FifoLotType kind,
                                             DMTransaction* trans) {
  return Loading(Check::kGiven, trans, [&](DMTransaction* held) {
    // The result is built apart from the caller's lot, which is replaced as a whole only after the
    // search has succeeded.
    FifoLotRow found{};
    // The query does not select the item id, so it is filled in from the argument.
    found.item_id = item_id;
    // Each kind other than kOpenAcquisition searches the disbursements.
    KAVRO_TRY(Execute(held, kLookUp, kind == kOpenAcquisition ? kFirstOpenAcquisition : kFirstOpenDisbursement,
                      {item_id},
                      {found.sequence_number, found.quantity, found.unit_cost, found.acquisition_target_id,
                       found.disbursement_target_id}));
    RowAccess::Of(lot) = found;
    return Status();
  });
}

Status IDBItemHistory::GetLatestItemCostDB(long item_id, KAVROFifoLotEditListElement& lot, DMTransaction* trans) {
  return Loading(Check::kGiven, trans, [&](DMTransaction* held) {
    // Looks at the latest acquisition, whether still open or not. Lots with a zero quantity are
    // passed over, because their unit cost is a change of value and not a price.
    FifoLotRow found{};
    KAVRO_TRY(Execute(held, kLookUp,
                      "SELECT FIRST unit_cost FROM abmc_fifo_lot WHERE item_id = ? AND acquisition_target_id <> 0 "
                      "AND DECIMAL_SIGN(quantity) <> 0 ORDER BY sequence_number DESC",
                      {item_id}, {found.unit_cost}));
    // Only the cost is handed to the lot, through its setter, and the setter's status becomes the
    // result.
    return CopyStatus(lot.SetUnitCost(found.unit_cost));
  });
}
