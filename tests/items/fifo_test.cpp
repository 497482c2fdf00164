/*
 * Tests the lots kept for an item: the record, exact sums over lots, look-ups of one lot and the
 * renumbering that makes room for another. A lot counts as plus for its acquisition target and as
 * minus for its disbursement target; one with both is closed and adds nothing to what is on hand.
 * Store replaces all lots before a test reads them back through the history functions.
 */
#include <kavro/items/item_history.h>

#include "support/conformance.h"

namespace {

using Record = KAVROFifoLotEditListElement;
using History = IDBItemHistory;

constexpr long kNoValue = Util::Status::kNoValue.code;

class FifoTest : public CompanyFileTest {
 protected:
  struct Lot {
    const char* quantity;
    const char* unit_cost;
    long acquisition;
    long disbursement;
  };

  /// Gives item 1 just these lots, numbered from 1. Item 2 has one that no query may count.
  void Store(const std::vector<Lot>& lots) {
    // The lot of item 2 also has target 10, so a sum that forgot the item would be off by 7 * 7 =
    // 49. It is inserted first and therefore leads the result of Numbers.
    Sql("DELETE FROM abmc_fifo_lot; INSERT INTO abmc_fifo_lot VALUES (2, 3, '7.00000', '7.00000', 10, NULL)");
    Record record;
    record.SetItemId(1);
    for (const Lot& lot : lots) {
      record.SetSequenceNumber(record.GetSequenceNumber() + 1);
      record.SetQuantity(lot.quantity);
      record.SetUnitCost(lot.unit_cost);
      record.SetAcquisitionTargetId(lot.acquisition);
      record.SetDisbursementTargetId(lot.disbursement);
      ASSERT_OK(record.Add(trans));
    }
  }

  // NOT INDEXED keeps SQLite from reading the numbers out of an index in sorted order, so they
  // appear in the order of the table's rows.
  std::string Numbers() { return Sql("SELECT group_concat(sequence_number) FROM abmc_fifo_lot NOT INDEXED"); }
};

TEST_F(FifoTest, Record) {
  // Load and Update take both keys as arguments, so the shared check has to be told how to call
  // them.
  conformance::Subject<Record>("abmc_fifo_lot", conformance::kTransactionTable,
                               {
                                   FIELD(ItemId, "item_id").Key(),
                                   FIELD(SequenceNumber, "sequence_number").Key(),
                                   FIELD(Quantity, "quantity").Amount(),
                                   FIELD(UnitCost, "unit_cost").Amount(),
                                   FIELD(AcquisitionTargetId, "acquisition_target_id").NullWhenZero(),
                                   FIELD(DisbursementTargetId, "disbursement_target_id").NullWhenZero(),
                               })
      .Loading([](Record& r, Record& keys, auto* t) { return r.Load(keys.GetItemId(), keys.GetSequenceNumber(), t); })
      .Updating([](Record& r, auto* t) { return r.Update(r.GetItemId(), r.GetSequenceNumber(), t); })
      .Check(*this);
}

TEST_F(FifoTest, KeysAndTheirCodes) {
  Sql("INSERT INTO abmc_fifo_lot (item_id, sequence_number) VALUES (1, 0), (1, 1)");
  Record lot;
  // Sequence number 0 is treated as no row even though one is stored; the last line of the test
  // shows that the delete left it in place.
  EXPECT_CODE(6042, lot.Load(1, 0, trans));
  EXPECT_CODE(6042, lot.Delete(1, 0, trans));
  EXPECT_OK(lot.Update(1, 1, trans));
  EXPECT_CODE(-6127, lot.Add(trans));
  FailOn("DELETE", "abmc_fifo_lot");
  EXPECT_CODE(-6035, lot.Delete(1, 1, trans));
  Heal();
  EXPECT_OK(Record().Delete(1, 1, trans));
  EXPECT_EQ(Numbers(), "0");
}

TEST_F(FifoTest, SumsAreExact) {
  struct Case {
    std::vector<Lot> lots;
    const char* sums;  // quantity, value, and the change by target 10
  };
  // In the fourth case -2 at 3 acquired by target 10 counts as 6, and 1 at 3 disbursed by it takes
  // away 3, so the change is 3: the target gives the sign, not the stored quantity. When the
  // quantity is 0, the change takes the unit cost as the whole value, as in the last two cases.
  // Where no lot matches, the result is an empty text and not zero.
  const Case cases[] = {
      {{}, "||"},
      {{{"0.1", "0.1", 10, 0}, {"0.1", "0.1", 10, 0}, {"0.1", "0.1", 10, 0}}, "0.30000|0.0300000000|0.0300000000"},
      {{{"5", "10", 11, 0}, {"5", "10", 11, 12}}, "5.00000|50.0000000000|"},
      {{{"-2", "3", 10, 0}, {"1", "3", 11, 10}}, "2.00000|6.0000000000|3.0000000000"},
      {{{"0.00001", "0.00003", 0, 10}}, "-0.00001|-0.0000000003|-0.0000000003"},
      {{{"0.00", "-4", 10, 11}}, "0.00000|0.0000000000|4.0000000000"},
      {{{"0", "4", 11, 10}, {"9", "9", 10, 10}, {"9", "9", 0, 0}}, "0.00000|0.0000000000|-4.0000000000"},
  };
  for (const Case& test : cases) {
    Store(test.lots);
    // The old text shows that an empty result is really written and not just left over.
    char quantity[32] = "old", value[32] = "old", change[32] = "old";
    EXPECT_OK(History::GetFifoQoHVoH(1, quantity, value, sizeof(value)));
    EXPECT_OK(History::GetFifoDeltaVoH(1, 10, change, sizeof(change)));
    EXPECT_EQ(std::string(quantity) + "|" + value + "|" + change, test.sums);
  }
}

TEST_F(FifoTest, ASumThatDoesNotFitFails) {
  // The product has 30 digits, a point and 10 decimals, 41 characters in all. With the closing
  // zero it needs 42, so a size of 41 is one too few.
  Store({{"999999999999999", "999999999999999", 10, 0}});
  char quantity[42], value[42];
  EXPECT_CODE(-6030, History::GetFifoQoHVoH(1, quantity, value, 41));
  // The quantity alone would have fitted, but a failure leaves it empty.
  EXPECT_STREQ(quantity, "");
  EXPECT_CODE(kNullPtrArg, History::GetFifoQoHVoH(1, quantity, nullptr, 42));
  EXPECT_CODE(kInvalidArg, History::GetFifoDeltaVoH(1, 10, value, 0));
  ASSERT_OK(History::GetFifoDeltaVoH(1, 10, value, 42));
  EXPECT_STREQ(value, "999999999999998000000000000001.0000000000");
}

TEST_F(FifoTest, LookUps) {
  Record lot;
  Store({});
  // A result of 0 means no lots only when the last status is good; at the end of this test the
  // same 0 stands for a failed query.
  EXPECT_EQ(History::GetFifoMaxSequenceNumber(1, trans), 0);
  EXPECT_OK(LastStatus());
  EXPECT_CODE(kNoValue, History::GetFirstOppositeLotDB(1, lot, History::kOpenAcquisition, trans));
  EXPECT_CODE(kNoValue, History::GetLatestItemCostDB(1, lot, trans));
  EXPECT_EQ(lot.GetItemId(), 0);

  // Lot 1 is closed, 2 and 3 are open acquisitions, 4 is open with no quantity, and 5 is an open
  // disbursement.
  Store({{"1", "1", 10, 11}, {"2", "2", 12, 0}, {"3", "3", 13, 0}, {"0.00", "4", 14, 0}, {"5", "5", 0, 15}});
  const auto fields = [&] {
    return testing::PrintToString(std::tuple(lot.GetItemId(), lot.GetSequenceNumber(), TEXT(lot, Quantity),
                                             TEXT(lot, UnitCost), lot.GetAcquisitionTargetId(),
                                             lot.GetDisbursementTargetId()));
  };
  EXPECT_EQ(History::GetFifoMaxSequenceNumber(1, trans), 5);
  ASSERT_OK(History::GetFirstOppositeLotDB(1, lot, History::kOpenAcquisition, trans));
  EXPECT_EQ(fields(), R"((1, 2, "2.00000", "2.00000", 12, 0))");
  ASSERT_OK(History::GetFirstOppositeLotDB(1, lot, History::kOpenDisbursement, trans));
  // Only the unit cost in lot is replaced. It comes from lot 3, since lot 4 has no quantity and
  // lot 5 is a disbursement, while the other fields stay those of lot 5.
  ASSERT_OK(History::GetLatestItemCostDB(1, lot, trans));
  EXPECT_EQ(fields(), R"((1, 5, "5.00000", "3.00000", 0, 15))");

  EXPECT_CODE(-6030, History::GetLatestItemCostDB(1, lot, nullptr));
  Hide("abmc_fifo_lot");
  EXPECT_EQ(History::GetFifoMaxSequenceNumber(1, trans), 0);
  EXPECT_CODE(-6033, LastStatus());
}

TEST_F(FifoTest, MakingRoomIsAllOrNothing) {
  Store(std::vector<Lot>(5, {"1", "1", 10, 0}));
  // Lots 3, 4 and 5 have to move up. The failure at 4 must also undo any that moved before it.
  FailOn("UPDATE", "abmc_fifo_lot", "old.sequence_number = 4");
  EXPECT_CODE(-6034, History::MakeRoomForFifoLotRecord(1, 3, trans));
  Heal();
  // There is no lot from 6 on, so nothing moves, and the numbers below show that the failed
  // attempt left no trace.
  EXPECT_OK(History::MakeRoomForFifoLotRecord(1, 6, trans));
  EXPECT_EQ(Numbers(), "3,1,2,3,4,5");
  EXPECT_OK(History::MakeRoomForFifoLotRecord(1, 3, trans));
  // Number 3 is now free for item 1; the 3 in front belongs to item 2 and stays.
  EXPECT_EQ(Numbers(), "3,1,2,4,5,6");
}

}  // namespace
