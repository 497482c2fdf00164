#include <kavro/items/item_history.h>

#include <array>
#include <memory>
#include <new>
#include <utility>

#include "core/table.h"
#include "items/one_statement.h"

using namespace kavro;

namespace {

using Row = DBItemHistory;

const Table<Row> kHistory{
    "abmc_item_history",
    kTransactionTableCodes.Checking(Check::kUsable),
    Columns<Row>{
        Number("item_id", &Row::item_id),
        Number("sequence_number", &Row::sequence_number),
        Date("transaction_date", &Row::transaction_date),
        Number("transaction_id", &Row::transaction_id),
        Key("target_id", &Row::target_id),
        Amount("quantity_on_hand", &Row::quantity_on_hand),
        Amount("value_on_hand", &Row::value_on_hand),
        Amount("average_cost", &Row::average_cost),
        Amount("quantity_on_order", &Row::quantity_on_order),
        Amount("quantity_on_sales_order", &Row::quantity_on_sales_order),
        AbmId("abm_id", &Row::abm_id),
        Stamps(&Row::db_created_tms, &Row::db_modified_tms),
        Amount("to_be_built_by_pending_build_txns_qnty", &Row::to_be_built_by_pending_build_txns_qnty),
        Amount("required_by_pending_build_txns_qnty", &Row::required_by_pending_build_txns_qnty),
    }
        .KeepEmpty(),
};

struct AddCache {
  std::array<Row, 500> rows;
  size_t count = 0;
};

/// Null while the cache is closed.
std::unique_ptr<AddCache> add_cache;

Status Insert(Row row, DMTransaction* trans) {
  KAVRO_TRY(kHistory.TakeAbmId(row, trans));
  return kHistory.DBAdd(row, trans);
}

/// Empties the cache, whether its rows are written or not.
Status Flush(AddCache& cache, DMTransaction* trans) {
  const std::span<const Row> waiting(cache.rows.data(), std::exchange(cache.count, 0));
  return AsOneStatement(trans, kAddFailed, [&] {
    for (const Row& row : waiting) KAVRO_TRY(Insert(row, trans));
    return Status();
  });
}

}  // namespace

Status IDBItemHistory::Load(long target_id, DMTransaction* trans) { return kHistory.Load(row_, {target_id}, trans); }

Status IDBItemHistory::Add(DMTransaction* trans) {
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    if (!add_cache) return Insert(std::exchange(row_, {}), held);
    add_cache->rows[add_cache->count++] = std::exchange(row_, {});
    return add_cache->count < add_cache->rows.size() ? Status() : Flush(*add_cache, held);
  });
}

Status IDBItemHistory::BeginAddCache() {
  if (!add_cache) add_cache.reset(new (std::nothrow) AddCache);  // without the memory, each row is written at once
  return {};
}

Status IDBItemHistory::EndAddCacheAndSave(DMTransaction* trans) {
  if (!add_cache || add_cache->count == 0) {
    add_cache = nullptr;
    return Report({});
  }
  return Operation(Check::kUsable, trans, [](DMTransaction* held) {
    const std::unique_ptr<AddCache> closed = std::move(add_cache);
    return Flush(*closed, held);
  });
}

Status IDBItemHistory::CreateCoreIndexes() {
  return Operation(Check::kPresent, nullptr, [](DMTransaction* held) {
    // Without IF NOT EXISTS, an index that another process has dropped can still be reported as existing.
    return Execute(held, TransactionStatement(Status::kFailed).Unrecorded(),
                   "CREATE INDEX IF NOT EXISTS idx_abmc_item_history_target_id ON abmc_item_history( target_id )");
  });
}
