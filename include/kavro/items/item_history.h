#pragma once

#include <kavro/core/accessors.h>
#include <kavro/items/fifo_lot.h>
#include <kavro/platform/tstring.h>

#include <cstddef>
#include <vector>

/// An item's running figures after one posting.
struct DBItemHistory {
  long item_id = 0;
  long sequence_number = 0;
  char transaction_date[11] = {};
  long transaction_id = 0;
  long target_id = 0;
  char quantity_on_hand[22] = {};
  char value_on_hand[22] = {};
  char average_cost[22] = {};
  char quantity_on_order[22] = {};
  char quantity_on_sales_order[22] = {};
  char abm_id[17] = {};
  char db_created_tms[19] = {};
  char db_modified_tms[19] = {};
  char to_be_built_by_pending_build_txns_qnty[22] = {};
  char required_by_pending_build_txns_qnty[22] = {};
};

/// One row of the item history, and the operations on an item's history and FIFO lots as a whole.
class KAVRO_API IDBItemHistory : public DMDatabase {
 public:
  /// Reads the row of a posting target.
  virtual Util::Status Load(long target_id, DBMgr::DMTransaction* trans);
  /// Writes the row, or leaves it with the add cache when that is open. Unless the transaction is refused, the object
  /// is cleared, also when the write fails. 0 and the empty text are stored as such.
  virtual Util::Status Add(DBMgr::DMTransaction* trans);
  /// Opens the add cache, of which the process has one for all objects. Every 500th Add then writes the waiting
  /// rows, all or nothing; when that fails they are lost.
  virtual Util::Status BeginAddCache();
  /// Writes the waiting rows likewise, and closes the cache. A refused transaction leaves it open with its rows.
  virtual Util::Status EndAddCacheAndSave(DBMgr::DMTransaction* trans);

  /// Creates the index on the target id, unless the open file has it.
  static Util::Status CreateCoreIndexes();

  // Cleaning up. Having nothing to remove is a success.

  /// Removes an item's history, and its lots when FIFO costing is on.
  static Util::Status RemoveRecords(long item_id, DBMgr::DMTransaction* trans);
  /// Removes the rows with sequence number 0 of these items, all or nothing.
  static Util::Status RemoveRecordsZeroSequence(const long* item_ids, long count, DBMgr::DMTransaction* trans);
  /// Removes the history of each item in the assembly graph from its dependency date on. When FIFO costing is on, what
  /// those postings did to the item's lots is undone first, and an item with no earlier posting loses all its lots.
  static Util::Status RemoveRecordsBasedOnAssemblyDependencyLevelGraph(DBMgr::DMTransaction* trans);
  /// Finds the items that have a posted line without a history row, once for each kind of transaction. `item_types`
  /// has the form "(1, 2, 7)". `*out` receives a new vector, which the caller deletes; finding none gives -6018.
  static Util::Status FindItemsWithMissingTargetsInItemHistoryTable(Util::TString item_types, std::vector<long>** out);

  // FIFO costing

  enum FifoLotType : int { kOpenAcquisition = 0, kOpenDisbursement = 1 };

  /// The exact quantity and value of an item's open lots, with five and ten decimals; empty when it has no lot.
  /// Each buffer has `size` bytes. A sum that does not fit gives -6030, like every other failure of the query.
  static Util::Status GetFifoQoHVoH(long item_id, char* quantity, char* value, size_t size);
  /// Likewise, the change that one posting target made to that value.
  static Util::Status GetFifoDeltaVoH(long item_id, long target_id, char* value, size_t size);
  /// 0 without a lot, and after a failure, which shows in the status history.
  static long GetFifoMaxSequenceNumber(long item_id, DBMgr::DMTransaction* trans);
  /// Raises the numbers of the lots from `sequence_number` on by 1, all or nothing.
  static Util::Status MakeRoomForFifoLotRecord(long item_id, long sequence_number, DBMgr::DMTransaction* trans);
  /// Fills `lot` with the oldest open lot of that kind; GetNoValue when there is none.
  static Util::Status GetFirstOppositeLotDB(long item_id, KAVROFifoLotEditListElement& lot, FifoLotType kind,
                                            DBMgr::DMTransaction* trans);
  /// Gives `lot` just the unit cost of the newest acquisition that has a quantity; GetNoValue when there is none.
  static Util::Status GetLatestItemCostDB(long item_id, KAVROFifoLotEditListElement& lot, DBMgr::DMTransaction* trans);

  KAVRO_NUMBER(long, ItemId, row_.item_id)
  KAVRO_NUMBER(long, SequenceNumber, row_.sequence_number)
  KAVRO_TEXT(TransactionDate, row_.transaction_date)
  KAVRO_NUMBER(long, TransactionId, row_.transaction_id)
  KAVRO_NUMBER(long, TargetId, row_.target_id)
  KAVRO_TEXT(QuantityOnHand, row_.quantity_on_hand)
  KAVRO_TEXT(ValueOnHand, row_.value_on_hand)
  KAVRO_TEXT(AverageCost, row_.average_cost)
  KAVRO_TEXT(QuantityOnOrder, row_.quantity_on_order)
  KAVRO_TEXT(QuantityOnSalesOrder, row_.quantity_on_sales_order)
  KAVRO_READ_ONLY_TEXT(DBCreatedTms, row_.db_created_tms)
  KAVRO_READ_ONLY_TEXT(DBModifiedTms, row_.db_modified_tms)
  KAVRO_READ_ONLY_TEXT(ToBeBuiltByPendingBuildTxnsQnty, row_.to_be_built_by_pending_build_txns_qnty)
  KAVRO_READ_ONLY_TEXT(RequiredByPendingBuildTxnsQnty, row_.required_by_pending_build_txns_qnty)

  long SetQuantityToBeBuiltByPendingBuildTxns(const char* text) {
    NoteSet(row_.to_be_built_by_pending_build_txns_qnty, sizeof(row_.to_be_built_by_pending_build_txns_qnty), text,
            sizeof(row_.to_be_built_by_pending_build_txns_qnty));
    return CopyData(row_.to_be_built_by_pending_build_txns_qnty, text,
                    sizeof(row_.to_be_built_by_pending_build_txns_qnty));
  }
  long SetQuantityRequiredByPendingBuildTxns(const char* text) {
    NoteSet(row_.required_by_pending_build_txns_qnty, sizeof(row_.required_by_pending_build_txns_qnty), text,
            sizeof(row_.required_by_pending_build_txns_qnty));
    return CopyData(row_.required_by_pending_build_txns_qnty, text, sizeof(row_.required_by_pending_build_txns_qnty));
  }

 private:
  DBItemHistory row_;
};
