// Removing item history and FIFO lots, ahead of a rebuild.

#include <kavro/items/item_history.h>

#include <algorithm>

#include "core/statement.h"
#include "items/one_statement.h"

using namespace kavro;

namespace {

constexpr StatementCodes kRemoval = TransactionStatement(kDeleteFailed).NoRowIsSuccess();
constexpr std::string_view kDeleteLotsOfItem = "DELETE FROM abmc_fifo_lot WHERE item_id = ?";

/// A lot, and how its two sides stand to the dependency date of its item.
struct Lot {
  enum Side { kOpen = 0, kBefore = 1, kOnOrAfter = 2, kUndated = 3 };

  bool HasSideBefore() const { return acquisition == kBefore || disbursement == kBefore; }
  bool IsUndoneAltogether() const {
    return (acquisition == kOpen || acquisition == kOnOrAfter) && (disbursement == kOpen || disbursement == kOnOrAfter);
  }

  long item_id;
  long number;
  int acquisition;
  int disbursement;
};

/// The SQL for a Lot::Side. The + keeps the search on the index of the targets.
std::string SideOf(const std::string& target) {
  return "iif(COALESCE(" + target +
         ", 0) = 0, 0, (SELECT COALESCE(1 + (max(transaction_date) >= g.dependency_date), 3) " +
         "FROM abmc_item_history WHERE target_id = " + target + " AND +item_id = l.item_id))";
}

/// The lots of the items in the assembly graph, by item and number.
Status ReadDependentLots(std::vector<Lot>& lots, DMTransaction* trans) {
  static const std::string sql =
      "SELECT l.item_id, l.sequence_number, " + SideOf("l.acquisition_target_id") + ", " +
      SideOf("l.disbursement_target_id") +
      " FROM (SELECT item_id, min(CAST(transaction_date AS DATE)) AS dependency_date"
      "       FROM abmc_item_assembly_level_graph GROUP BY item_id) g"
      " CROSS JOIN abmc_fifo_lot l ON l.item_id = g.item_id ORDER BY l.item_id, l.sequence_number";
  Lot lot{};
  return ForEachRow(trans, kRemoval, sql, {}, {lot.item_id, lot.number, lot.acquisition, lot.disbursement}, [&] {
    lots.push_back(lot);
    return Status();
  });
}

/// Takes one item's lots back to its dependency date. Going upward, each lot moves down once, to a number that is free.
Status CutBack(std::span<const Lot> lots, DMTransaction* trans) {
  if (std::ranges::none_of(lots, &Lot::HasSideBefore)) {
    return Execute(trans, kRemoval, kDeleteLotsOfItem, {lots.front().item_id});
  }
  long removed = 0;
  for (const Lot& lot : lots) {
    if (lot.number == 0) continue;  // stored as NULL: it has no place in the order
    const bool reopens_acquisition = lot.acquisition == Lot::kOnOrAfter;
    const bool reopens_disbursement = lot.disbursement == Lot::kOnOrAfter;
    if (lot.IsUndoneAltogether()) {
      KAVRO_TRY(Execute(trans, kRemoval, "DELETE FROM abmc_fifo_lot WHERE item_id = ? AND sequence_number = ?",
                        {lot.item_id, lot.number}));
      ++removed;
    } else if (removed > 0 || reopens_acquisition || reopens_disbursement) {
      KAVRO_TRY(Execute(trans, kRemoval,
                        "UPDATE abmc_fifo_lot SET sequence_number = ?,"
                        " acquisition_target_id = iif(?, NULL, acquisition_target_id),"
                        " disbursement_target_id = iif(?, NULL, disbursement_target_id)"
                        " WHERE item_id = ? AND sequence_number = ?",
                        {lot.number - removed, reopens_acquisition, reopens_disbursement, lot.item_id, lot.number}));
    }
  }
  return {};
}

Status CutBackDependentLots(DMTransaction* trans) {
  return AsOneStatement(trans, kDeleteFailed, [&] {
    std::vector<Lot> lots;
    KAVRO_TRY(ReadDependentLots(lots, trans));
    for (auto first = lots.begin(); first != lots.end();) {
      const auto last = std::find_if(first, lots.end(), [&](const Lot& lot) { return lot.item_id != first->item_id; });
      KAVRO_TRY(CutBack({first, last}, trans));
      first = last;
    }
    return Status();
  });
}

}  // namespace

Status IDBItemHistory::RemoveRecords(long item_id, DMTransaction* trans) {
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    KAVRO_TRY(Execute(held, kRemoval.Unrecorded(), "DELETE FROM abmc_item_history WHERE item_id = ?", {item_id}));
    return IsFifoEnabled() ? Execute(held, kRemoval.Unrecorded(), kDeleteLotsOfItem, {item_id}) : Status();
  });
}

Status IDBItemHistory::RemoveRecordsZeroSequence(const long* item_ids, long count, DMTransaction* trans) {
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    if (!item_ids) return Status::GetNullPtrArg();
    if (count < 0) return Status::GetInvalidArg();
    return AsOneStatement(held, kDeleteFailed, [&] {
      for (const long item_id : std::span(item_ids, static_cast<size_t>(count))) {
        KAVRO_TRY(Execute(held, kRemoval.Unrecorded(),
                          "DELETE FROM abmc_item_history WHERE sequence_number = 0 AND item_id = ?", {item_id}));
      }
      return Status();
    });
  });
}

Status IDBItemHistory::RemoveRecordsBasedOnAssemblyDependencyLevelGraph(DMTransaction* trans) {
  return Operation(Check::kUsable, trans, [](DMTransaction* held) {
    // The lots come first: they are judged by the dates of the history that is about to go.
    if (IsFifoEnabled()) KAVRO_TRY(CutBackDependentLots(held));
    return Execute(held, kRemoval,
                   "DELETE FROM abmc_item_history WHERE rowid IN ("
                   " SELECT h.rowid FROM abmc_item_assembly_level_graph g CROSS JOIN abmc_item_history h"
                   " ON h.item_id = g.item_id AND h.transaction_date >= CAST(g.transaction_date AS DATE))");
  });
}
