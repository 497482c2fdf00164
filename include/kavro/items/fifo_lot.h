#pragma once

#include <kavro/core/accessors.h>

namespace kavro {

struct FifoLotRow {
  long item_id;
  long sequence_number;
  char quantity[22];
  char unit_cost[22];
  long acquisition_target_id;
  long disbursement_target_id;
};

}  // namespace kavro

/// One FIFO lot of an item: a quantity at a unit cost, with the posting targets that acquired and disbursed it.
///
/// A side with target 0 is open. Lower sequence numbers are older; 0 is no number, and finds no lot.
/// IDBItemHistory answers the questions about an item's lots.
class KAVRO_API KAVROFifoLotEditListElement : public DMDatabase {
 public:
  Util::Status Load(long item_id, long sequence_number, DBMgr::DMTransaction* trans);
  /// A key that exists gives -6127.
  Util::Status Add(DBMgr::DMTransaction* trans);
  /// These two give the lot the key first.
  Util::Status Update(long item_id, long sequence_number, DBMgr::DMTransaction* trans);
  Util::Status Delete(long item_id, long sequence_number, DBMgr::DMTransaction* trans);
  void Clear() { row_ = {}; }

  KAVRO_NUMBER(long, ItemId, row_.item_id)
  KAVRO_NUMBER(long, SequenceNumber, row_.sequence_number)
  KAVRO_TEXT(Quantity, row_.quantity)
  KAVRO_TEXT(UnitCost, row_.unit_cost)
  KAVRO_NUMBER(long, AcquisitionTargetId, row_.acquisition_target_id)
  KAVRO_NUMBER(long, DisbursementTargetId, row_.disbursement_target_id)

 private:
  friend struct kavro::RowAccess;

  kavro::FifoLotRow row_{};
};
