#include <kavro/items/item_history.h>

#include "support/conformance.h"

namespace {

using Record = IDBItemHistory;

class ItemHistoryTest : public CompanyFileTest {
 protected:
  ~ItemHistoryTest() override { Record().EndAddCacheAndSave(trans).Ignore(); }

  Util::Status Add(long target, const char* quantity = "1") {
    Record row;
    row.SetTargetId(target);
    row.SetQuantityOnHand(quantity);
    return row.Add(trans);
  }

  std::string Count() { return Sql("SELECT count(DISTINCT abm_id) FROM abmc_item_history"); }
  std::string Targets() { return Sql("SELECT group_concat(target_id) FROM abmc_item_history NOT INDEXED"); }

  void EnableFifo() {
    options.fifo_costing = true;
    Reopen();
  }

  /// The items found, or the status code.
  std::string Missing(const char* types) {
    std::vector<long>* found = nullptr;
    const Util::Status status = Record::FindItemsWithMissingTargetsInItemHistoryTable(types, &found);
    const std::unique_ptr<std::vector<long>> owner(found);
    return found ? testing::PrintToString(*found) : std::to_string(status.GetStatusCode());
  }
};

TEST_F(ItemHistoryTest, Record) {
  conformance::Subject<Record>("abmc_item_history", conformance::kTransactionTable,
                               {
                                   FIELD(TargetId, "target_id").Key(),
                                   FIELD(ItemId, "item_id"),
                                   FIELD(SequenceNumber, "sequence_number"),
                                   FIELD(TransactionDate, "transaction_date").Date().Blank("", ""),
                                   FIELD(TransactionId, "transaction_id"),
                                   FIELD(QuantityOnHand, "quantity_on_hand").Amount().Blank("", ""),
                                   FIELD(ValueOnHand, "value_on_hand").Amount().Blank("", ""),
                                   FIELD(AverageCost, "average_cost").Amount().Blank("", ""),
                                   FIELD(QuantityOnOrder, "quantity_on_order").Amount().Blank("", ""),
                                   FIELD(QuantityOnSalesOrder, "quantity_on_sales_order").Amount().Blank("", ""),
                                   FIELD(DBCreatedTms, "db_created_tms"),
                                   FIELD(DBModifiedTms, "db_modified_tms"),
                               })
      .Check(*this);
}

TEST_F(ItemHistoryTest, AddStoresThePendingBuildsAndClearsTheRow) {
  Record row;
  row.SetQuantityToBeBuiltByPendingBuildTxns("1");
  row.SetQuantityRequiredByPendingBuildTxns("2");
  ASSERT_OK(row.Add(trans));
  EXPECT_EQ(TEXT(row, RequiredByPendingBuildTxnsQnty), "");
  EXPECT_EQ(Sql("SELECT to_be_built_by_pending_build_txns_qnty FROM abmc_item_history"), "1.00000");
  ASSERT_OK(row.Load(0, trans));
  EXPECT_EQ(TEXT(row, ToBeBuiltByPendingBuildTxnsQnty) + " " + TEXT(row, RequiredByPendingBuildTxnsQnty),
            "1.00000 2.00000");
}

TEST_F(ItemHistoryTest, TheCacheWritesEvery500RowsAndAtItsEnd) {
  ASSERT_OK(Record().BeginAddCache());
  for (long target = 1; target < 500; ++target) ASSERT_OK(Add(target));
  ASSERT_OK(Record().BeginAddCache());
  EXPECT_EQ(Count(), "0");
  ASSERT_OK(Add(500));
  ASSERT_OK(Add(501));
  EXPECT_EQ(Count(), "500");

  trans->BeginTransaction();
  trans->MarkFailed();
  EXPECT_CODE(-6030, Record().EndAddCacheAndSave(trans));
  trans->Rollback();
  ASSERT_OK(Record().EndAddCacheAndSave(trans));
  EXPECT_EQ(Count(), "501");
  ASSERT_OK(Add(502));
  EXPECT_EQ(Count(), "502");
}

TEST_F(ItemHistoryTest, ABatchWithABadRowStoresNothingAndClosesTheCache) {
  trans->BeginTransaction();
  ASSERT_OK(Add(1));
  ASSERT_OK(Record().BeginAddCache());
  ASSERT_OK(Add(2));
  ASSERT_OK(Add(3, "no number"));
  EXPECT_CODE(-6032, Record().EndAddCacheAndSave(trans));
  ASSERT_OK(Add(4));
  ASSERT_EQ(trans->Commit(), 0);
  EXPECT_EQ(Targets(), "1,4");
}

TEST_F(ItemHistoryTest, CreateCoreIndexesExcusesOnlyAnIndexThatExists) {
  Sql("DROP INDEX idx_abmc_item_history_target_id");
  Hide("abmc_item_history");
  const Util::Status status = Record::CreateCoreIndexes();
  EXPECT_CODE(Util::Status::kFailed.code, status);
  EXPECT_LT(status.GetLongAttribute(kavro::kExtendedError), 0);
  Heal();

  EXPECT_OK(Record::CreateCoreIndexes());
  EXPECT_EQ(Sql("SELECT name FROM pragma_index_info('idx_abmc_item_history_target_id')"), "target_id");
  EXPECT_OK(Record::CreateCoreIndexes());
  Close();
  EXPECT_CODE(-6030, Record::CreateCoreIndexes());
}

TEST_F(ItemHistoryTest, RemoveRecordsTakesTheLotsOnlyUnderFifo) {
  Sql("INSERT INTO abmc_item_history (item_id, target_id) VALUES (1, 10), (2, 20);"
      "INSERT INTO abmc_fifo_lot (item_id) VALUES (1), (2)");
  ASSERT_OK(Record::RemoveRecords(1, trans));
  EXPECT_EQ(Targets() + " " + Sql("SELECT count(*) FROM abmc_fifo_lot"), "20 2");

  EnableFifo();
  FailOn("DELETE", "abmc_item_history");
  EXPECT_CODE(-6035, Record::RemoveRecords(2, trans));
  ASSERT_OK(Record::RemoveRecords(1, trans));
  EXPECT_EQ(Sql("SELECT item_id FROM abmc_fifo_lot"), "2");
}

TEST_F(ItemHistoryTest, RemoveRecordsZeroSequence) {
  Sql("INSERT INTO abmc_item_history (item_id, sequence_number, target_id) "
      "VALUES (1, 0, 10), (1, 1, 11), (2, 0, 20), (3, 0, 30)");
  const long ids[] = {1, 2, 1L << 32};
  EXPECT_CODE(kNullPtrArg, Record::RemoveRecordsZeroSequence(nullptr, 1, trans));
  EXPECT_CODE(kInvalidArg, Record::RemoveRecordsZeroSequence(ids, -1, trans));
  EXPECT_CODE(-6035, Record::RemoveRecordsZeroSequence(ids, 3, trans));
  EXPECT_OK(Record::RemoveRecordsZeroSequence(ids, 0, trans));
  EXPECT_EQ(Targets(), "10,11,20,30");
  EXPECT_OK(Record::RemoveRecordsZeroSequence(ids, 2, trans));
  EXPECT_EQ(Targets(), "11,30");
}

/// Item 1 is cut back to 2024/02/01. Its target 1 lies before that date, 2 on it, 3 after it; 9 is another item's.
class CutBackTest : public ItemHistoryTest {
 protected:
  /// Lots are given as (number, acquisition target, disbursement target).
  void Arrange(const std::string& lots) {
    Sql("DELETE FROM abmc_item_history; DELETE FROM abmc_fifo_lot; DELETE FROM abmc_item_assembly_level_graph;"
        "INSERT INTO abmc_item_assembly_level_graph VALUES (1, '2024/02/01');"
        "INSERT INTO abmc_item_history (item_id, target_id, transaction_date) "
        "VALUES (1, 1, '2024/01/31'), (1, 2, '2024/02/01'), (1, 3, '2024/03/01'), (2, 9, '2024/03/01');"
        "INSERT INTO abmc_fifo_lot (item_id, sequence_number, acquisition_target_id, disbursement_target_id) "
        "SELECT 2, 5, 9, NULL UNION ALL SELECT 1, * FROM (VALUES " +
        lots + ")");
  }
  std::string Lots(long item = 1) {
    return Sql(
        "SELECT printf('%d:%d>%d', sequence_number, acquisition_target_id, disbursement_target_id) "
        "FROM abmc_fifo_lot WHERE item_id = " +
        std::to_string(item) + " ORDER BY sequence_number");
  }
  Util::Status CutBack() { return Record::RemoveRecordsBasedOnAssemblyDependencyLevelGraph(trans); }
};

TEST_F(CutBackTest, UndoesThePostingsFromTheDependencyDateOn) {
  EnableFifo();
  const std::pair<const char*, const char*> cases[] = {
      {"(1, 1, NULL), (2, 1, 0), (3, 2, NULL)", "1:1>0\n2:1>0"},
      {"(5, 9, NULL), (4, NULL, NULL), (3, 1, 1), (2, 2, 3), (1, NULL, 1)", "1:0>1\n2:1>1\n3:9>0"},
      {"(1, 1, 2), (2, 3, 1), (3, 9, 3)", "1:1>0\n2:0>1\n3:9>0"},
      {"(1, 2, NULL), (2, 9, NULL), (3, 9, 3)", ""},
  };
  for (const auto& [before, after] : cases) {
    Arrange(before);
    ASSERT_OK(CutBack());
    EXPECT_EQ(Lots(), after) << before;
    EXPECT_EQ(Lots(2) + " " + Targets(), "5:9>0 1,9");
  }

  Arrange("(1, 1, NULL)");
  Sql("INSERT INTO abmc_item_assembly_level_graph VALUES (2, '2024-03-01')");
  ASSERT_OK(CutBack());
  EXPECT_EQ(Lots() + " " + Lots(2) + " " + Targets(), "1:1>0  1");
}

TEST_F(CutBackTest, LeavesTheLotsWithoutFifoAndEverythingAfterAFailure) {
  Arrange("(1, 2, 3), (2, 1, NULL)");
  ASSERT_OK(CutBack());
  EXPECT_EQ(Lots() + " " + Targets(), "1:2>3\n2:1>0 1,9");

  EnableFifo();
  Arrange("(1, 2, 3), (2, 1, NULL)");
  FailOn("UPDATE", "abmc_fifo_lot");
  EXPECT_CODE(-6035, CutBack());
  Hide("abmc_item_assembly_level_graph");
  EXPECT_CODE(-6035, CutBack());
  EXPECT_EQ(Lots() + " " + Targets(), "1:2>3\n2:1>0 1,2,3,9");
}

TEST_F(ItemHistoryTest, TheSearchListsAnItemOncePerKindOfTransaction) {
  Sql("INSERT INTO abmc_item_user (item_id, item_type) VALUES (1, 1), (2, -2), (3, 3), (4, 1), (5, 1);"
      "INSERT INTO abmc_item_history (target_id) VALUES (40)");
  EXPECT_EQ(Missing("(1)"), "-6018");
  // Item 3 has another type, item 4 has its history, and the line of item 5 is memorized.
  Sql("INSERT INTO abmc_bill_lineitem VALUES (2, 20, 0), (2, 21, 0), (3, 30, 0), (4, 40, 0), (5, 50, 1)");
  EXPECT_EQ(Missing(" ( 1 ,-2 ) "), "{ 2 }");

  Sql(Sql("SELECT 'INSERT INTO ' || name || ' VALUES (1, 10, 0);' FROM sqlite_schema WHERE name GLOB '*_lineitem'"));
  EXPECT_EQ(Missing("(1)"), testing::PrintToString(std::vector<long>(12, 1)));

  FailReading("abmc_statement_charge_lineitem", "target_id");
  EXPECT_EQ(Missing("(1)"), "-6033");
  Hide("abmc_check_lineitem");
  EXPECT_EQ(Missing("(1)"), "-6062");
}

TEST_F(ItemHistoryTest, TheSearchTakesNothingButAListOfIntegers) {
  for (const char* types :
       {"(1)--", "(1--2)", "(1-2)", "(1 2)", "(1,)", "()", "((1))", "(1),(2)", "(1", "1", "", "(1) OR 1"}) {
    EXPECT_EQ(Missing(types), std::to_string(kInvalidArg)) << types;
  }
  EXPECT_CODE(kNullPtrArg, Record::FindItemsWithMissingTargetsInItemHistoryTable("(1)", nullptr));
}

}  // namespace
