/*
 * Measures item and item history operations against hand-written SQLite statements, and then how
 * the cost of some of them grows with the data. The first case adds 100,000 items, then loads,
 * updates and lists them, so each step needs the rows that the steps before it left. The second
 * sends history rows through the add cache in batches. The third fills the tables with generated
 * SQL and runs one list of jobs on three sizes of data.
 */
#include <kavro/items/item.h>
#include <kavro/items/item_history.h>

#include <numeric>

#include "bench.h"

namespace {

using History = IDBItemHistory;

// The callback that Add, Load and Update are given here. It answers false whatever number it gets.
bool NoComponents(short) { return false; }

/// An SQL table n with the numbers i from 1 to `count`.
std::string Numbers(long count) {
  // The first row comes from VALUES (1) before the limit is tested, so a count of 0 still gives
  // one row. The name n holds for a single statement only, and so FillPostings puts this in front
  // of each INSERT that needs it.
  return "WITH RECURSIVE n(i) AS (VALUES (1) UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count) + ") ";
}

/// Gives each of `items` items `postings` postings, each with a history row, a line and a lot. The last three lots of
/// an item are open; the second half of its postings lies after the dependency date; every 100th line lacks its
/// history.
void FillPostings(Bench& bench, long items, long postings) {
  // Spliced into the SQL as the span of target ids per item: with 400 postings, item 1 gets
  // targets 1 to 400 and item 2 gets 401 to 800, so no two items share a target.
  const std::string each = std::to_string(postings);
  // The order counts: history is made from the items, and lines and lots are made from the
  // history. With 400 postings, sequence numbers run from 0 to 399; i from 201 gets the September
  // date, after the June dependency date; targets 100, 200 and so on get a line with -1 in place
  // of the target; and sequences 397 to 399 fail the test + 3 < 400, which leaves their lots open
  // with NULL.
  bench.Fill(
      "DELETE FROM abmc_item_user; DELETE FROM abmc_item_history; DELETE FROM abmc_fifo_lot;"
      "DELETE FROM abmc_invoice_lineitem; DELETE FROM abmc_item_assembly_level_graph;" +
      Numbers(items) + "INSERT INTO abmc_item_user (item_id, item_type) SELECT i, 1 FROM n;" +
      "INSERT INTO abmc_item_assembly_level_graph SELECT item_id, '2024/06/01' FROM abmc_item_user;" +
      Numbers(postings) +
      "INSERT INTO abmc_item_history (item_id, sequence_number, target_id, transaction_date) "
      "SELECT item_id, i - 1, (item_id - 1) * " +
      each + " + i, iif(2 * i > " + each +
      ", '2024/09/01', '2024/01/01') "
      "FROM abmc_item_user CROSS JOIN n;"
      "INSERT INTO abmc_invoice_lineitem SELECT item_id, iif(target_id % 100, target_id, -1), 0 FROM abmc_item_history;"
      "INSERT INTO abmc_fifo_lot SELECT item_id, sequence_number + 1, '2.00000', '12.10000', target_id, "
      "iif(sequence_number + 3 < " +
      each + ", target_id + 1, NULL) FROM abmc_item_history");
}

}  // namespace

BENCH_CASE(items) {
  constexpr long kCount = 100'000;
  DBMgr::DMTransaction* trans = bench.trans();
  KAVROItemEditListElement item;
  // Sets the shared element in full. The update below sets only the id and writes whatever other
  // values the last Add or Load left in the element.
  const auto describe = [&](long id) {
    item.SetNewItemId(id);
    item.SetName("Garden hose, 25 m");
    item.SetDescription("Reinforced garden hose with brass fittings, 25 m");
    item.SetPurchaseDescription("Hose, reinforced, carton of four");
    item.SetSalesPriceAmt("24.95");
    item.SetUnitCostAmt("12.10");
    item.SetOnHandQnty("48");
    item.SetValueOnHandAmt("580.80");
    item.SetLatestTargetDate("2024/05/17");
    item.SetCategoryId(1);
  };
  const auto add = [&](long id) {
    describe(id);
    Must(item.Add(NoComponents, trans));
  };
  // Adds item 1 alone. The PlainTables below take their columns and values from an existing row
  // and fail on an empty table, so this and Mirror have to come first. The measured Add then
  // starts at id 2.
  bench.Prepare(1, 1, add);
  bench.Mirror();
  const PlainTable::Names idents{"external_ident", "list_ident"};
  PlainTable user(bench.plain(), "abmc_item_user", {"item_id"}, {"item_abm_id"}, idents,
                  {"db_modified_tms", "external_ident"});
  PlainTable internal(bench.plain(), "abmc_item_internal", {"item_id"}, {}, idents, {"db_modified_tms"});
  PlainStatement drop_fields(bench.plain(), "DELETE FROM abmc_custom_field WHERE abm_id = ?");
  bench.Compare("Add", 1.5, 2, kCount, add, [&](long id) {
    user.Insert({id, PlainAbmId(id)});
    drop_fields.Run({PlainAbmId(id)});
    internal.Insert({id});
  });

  bench.Mirror();
  const std::string both = " FROM abmc_item_user JOIN abmc_item_internal USING (item_id)";
  // The column lists carry their table names, so a name that both halves have stays unambiguous.
  // The select has to begin with item_abm_id, because Text(0) is what the custom fields are looked
  // up by.
  PlainStatement load(bench.plain(),
                      "SELECT " + user.columns() + ", " + internal.columns() + both + " WHERE item_id = ?");
  PlainStatement read_fields(bench.plain(), "SELECT position, field FROM abmc_custom_field WHERE abm_id = ?");
  bench.Compare(
      "Load", 1.5, 1, kCount, [&](long id) { Must(item.Load(id, NoComponents, trans)); },
      [&](long id) {
        load.Run({id});
        read_fields.Run({load.Text(0)});
      });

  PlainStatement abm_id(bench.plain(), "SELECT item_abm_id FROM abmc_item_user WHERE item_id = ?");
  const auto update = [&](long id) {
    item.SetNewItemId(id);
    Must(item.Update(NoComponents, trans));
  };
  bench.Compare("Update", 1.5, 1, kCount, update, [&](long id) {
    // Only the key is given. PlainTable leaves columns ending in abm_id out of its SET list, so
    // item_abm_id keeps its value and can be read back for the delete that follows.
    user.Update({id});
    abm_id.Run({id});
    drop_fields.Run({abm_id.Text(0)});
    internal.Update({id});
  });

  PlainStatement list(bench.plain(), R"(
      SELECT assembly_build_point_qnty, asset_account_id, cogs_account_id, deposit_type, description, is_deleted_bool,
             is_delete_pending_bool, is_group_bool, is_hidden_bool, is_pass_thru_bool, u.item_id, item_type,
             u.modtimestamp_tms, name, on_hand_qnty, on_order_qnty, parent_id, post_account_id, print_grouped_bool,
             purchase_description, reorder_point_qnty, sales_order_qnty, sales_price_amt, sales_price_pct,
             sales_price_qnty, special_type, sublevel, timestamp_tms, is_amt_incl_tax_bool,
             is_used_on_purchase_trans_bool, sales_tax_return_line_num, purchase_tax_code_id, gross_sales_price_amt,
             gross_sales_price_pct, gross_sales_price_qnty, gross_unit_price_amt, gross_unit_price_qnty, purchase_date,
             asset_manager_num, unit_cost_amt, unit_cost_qnty, sales_tax_code_id, payment_method_id, tax_agency_id,
             preferred_vendor_id, category_id, was_imported_bool, is_new_bool, cost_basis_amt,
             accumulated_depreciation_amt, book_value_amt, sale_date, location, purchase_description2,
             average_cost_qnty, notes, po_num, sale_expense_amt, serial_num, num_grouped_items, vendor_MFG,
             warranty_expire_date, manufacturer_part_num, to_be_built_by_pending_build_txns_qnty,
             required_by_pending_build_txns_qnty, unit_set_id, list_ident, i.external_ident, has_attachments_bool,
             markup_amt, markup_pct, action_markup, action_if_sn_non_unique, action_if_sn_missing,
             action_if_sn_mandatory, is_sn_lot_num_enabled, expiration_date_state, action_if_sn_not_available, class_id,
             action_if_exp_date_blank, NULL, reorder_inventory_qnty, reorder_assembly_qnty,
             before_override_unit_cost_amt, pref_cost_override, pref_assembly_markup
      FROM abmc_item_user u JOIN abmc_item_internal i USING (item_id) ORDER BY u.item_id)");
  const auto walk = [&](long) {
    ItemEDIterator* iterator = nullptr;
    ItemEditList().Load(&iterator, trans);
    // Holds because Prepare added item 1 and the Add comparison the ids from 2 to kCount.
    Must(Bench::Count(iterator) == kCount);
  };
  const Timing full = bench.Compare("list load and walk", 2, 1, 5, walk, [&](long) { list.Run(); });
  // Round 1 changes items 1, 10,001 and so on to 90,001, round 25 items 25 to 90,025: ten a round,
  // and no item twice. The count of ten demands that the load brings just these, and not the items
  // changed before the full load above. The time covers the updates as well as the load.
  const Timing changed = bench.Measure(1, 25, [&](long round) {
    for (long id = round; id <= kCount; id += kCount / 10) update(id);
    ItemEDIterator* iterator = nullptr;
    ItemEditList().LoadElementsByModTime(&iterator, trans);
    Must(Bench::Count(iterator) == 10);
  });
  bench.Print("10 updates and their load, against a full load", changed.yardsticks / full.yardsticks, 0.1,
              std::to_string(static_cast<long>(changed.seconds * 1e6)) + " us");
}

BENCH_CASE(item_history) {
  constexpr long kBatch = 500;
  constexpr long kItems = 1000;
  DBMgr::DMTransaction* trans = bench.trans();
  History row;
  const auto add = [&](long target) {
    // Splits the target into a pair that no other target has: 1234 becomes item 234, sequence 1.
    row.SetItemId(target % kItems);
    row.SetSequenceNumber(target / kItems);
    row.SetTargetId(target);
    row.SetTransactionDate("2024/05/17");
    row.SetQuantityOnHand("48");
    row.SetValueOnHand("580.80");
    row.SetAverageCost("12.10");
    row.SetQuantityOnOrder("0");
    row.SetQuantityOnSalesOrder("4");
    Must(row.Add(trans));
  };
  // Target 0 goes in before the add cache is begun and gives PlainTable its sample row. The
  // batches start at 1, thus at target 500, and so never add it again.
  bench.Prepare(0, 0, add);
  bench.Mirror();
  PlainTable history(bench.plain(), "abmc_item_history", {"target_id"}, {"item_id", "sequence_number", "abm_id"});
  // With no transaction open, a savepoint starts one and its release commits it, so the 500
  // inserts of a batch share one commit instead of paying for one each.
  PlainStatement begin(bench.plain(), "SAVEPOINT batch");
  PlainStatement end(bench.plain(), "RELEASE batch");
  Must(row.BeginAddCache());
  bench.Compare(
      "500,000 rows through the add cache, per 500", 1.5, 1, 1000,
      [&](long batch) {
        for (long target = batch * kBatch; target < (batch + 1) * kBatch; ++target) add(target);
      },
      [&](long batch) {
        begin.Run();
        for (long target = batch * kBatch; target < (batch + 1) * kBatch; ++target) {
          history.Insert({target, target % kItems, target / kItems, PlainAbmId(target)});
        }
        end.Run();
      });
  // Runs after the comparison, so this closing save is not part of the time per batch.
  Must(row.EndAddCacheAndSave(trans));
}

/// The cost of each operation with four times the items, and with four times the postings per item. In proportion
/// to the rows that it concerns, it grows by 4 or not at all; one step worse would be 16 or 4. The limits lie between.
BENCH_CASE(item_growth) {
  DBMgr::DMTransaction* trans = bench.trans();
  long items = 0;
  KAVROFifoLotEditListElement lot;
  // Both buffers need the same size, since the on hand job passes sizeof(value) for the two of
  // them.
  char quantity[64], value[64];
  const auto undone = [&](const auto& change) {
    // Copies change, which is a temporary that is gone once the job is built. What change itself
    // captured stays a reference, so a job sees the current value of items. The rollback gives
    // each repeat the same rows to work on.
    return [=](long id) {
      Must(trans->BeginTransaction() == 0);
      Must(change(id));
      Must(trans->Rollback() == 0);
    };
  };
  struct Job {
    const char* name;
    double limit_by_items;
    double limit_by_postings;
    // The work gets the ids 1 to repeats. Where the id names an item, 50 stays within the smallest
    // fill of 100 items; the look-ups stay on item 1 and use the id, up to 400, within its
    // postings.
    long repeats;
    Bench::Work work;
  };
  const Job jobs[] = {
      {"on hand", 2, 8, 50, [&](long id) { Must(History::GetFifoQoHVoH(id, quantity, value, sizeof(value))); }},
      {"FIFO look-ups", 2, 2, 400,
       [&](long id) {
         Must(History::GetFifoDeltaVoH(1, id, value, sizeof(value)));
         Must(History::GetFirstOppositeLotDB(1, lot, History::kOpenAcquisition, trans));
         // This look-up has to fail, so the job also times a search that finds nothing.
         Must(History::GetFirstOppositeLotDB(1, lot, History::kOpenDisbursement, trans).Failed());
         Must(History::GetLatestItemCostDB(1, lot, trans));
         Must(History::GetFifoMaxSequenceNumber(1, trans) > 0);
       }},
      {"making room", 2, 8, 50, undone([&](long id) { return History::MakeRoomForFifoLotRecord(id, 1, trans); })},
      {"removing an item's rows", 2, 8, 50, undone([&](long id) { return History::RemoveRecords(id, trans); })},
      {"removing sequence 0", 8, 8, 5, undone([&](long) {
         // Lists the ids 1 to items of the current fill, 100 or 400, so this job's work grows with
         // the items as well as with the postings.
         std::vector<long> ids(static_cast<size_t>(items));
         std::iota(ids.begin(), ids.end(), 1);
         return History::RemoveRecordsZeroSequence(ids.data(), items, trans);
       })},
      {"cutting back", 8, 8, 3,
       undone([&](long) { return History::RemoveRecordsBasedOnAssemblyDependencyLevelGraph(trans); })},
      {"missing targets", 8, 8, 5,
       [&](long) {
         // The call hands over a vector that the caller has to delete.
         std::vector<long>* found = nullptr;
         Must(History::FindItemsWithMissingTargetsInItemHistoryTable("(1)", &found));
         delete found;
       }},
  };
  const auto times = [&](long item_count, long postings) {
    // Sets items before any job runs, as the sequence 0 job reads it. The results collected below
    // are yardsticks, not seconds.
    FillPostings(bench, items = item_count, postings);
    std::vector<double> seconds;
    for (const Job& job : jobs) seconds.push_back(bench.Measure(1, job.repeats, job.work).yardsticks);
    return seconds;
  };
  // The fills run in this order, each replacing the last. The base has 40,000 postings and both
  // larger ones 160,000, so they differ only in how the rows are spread over the items.
  const std::vector<double> base = times(100, 400), more_items = times(400, 400), more_postings = times(100, 1600);
  for (size_t i = 0; i < base.size(); ++i) {
    // A job that takes 10 yardsticks on the base and 40 here prints 4, which is within a limit of
    // 8 but over one of 2.
    bench.Print(std::string(jobs[i].name) + ", 4 times the items", more_items[i] / base[i], jobs[i].limit_by_items);
    bench.Print(std::string(jobs[i].name) + ", 4 times the postings", more_postings[i] / base[i],
                jobs[i].limit_by_postings);
  }
}
