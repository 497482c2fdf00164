#include <kavro/maintenance/delete_count.h>

#include "core/table.h"

using namespace kavro;

namespace {

using Record = IDBVelmarDeletecountMap;
using Row = DeleteCountRow;

const Table<Row> kDeleteCounts{
    "abmc_velmar_deletecount_map",
    kTransactionTableCodes.OnDelete(TransactionStatement(kLoadFailed)),
    {
        Key("velmar_type", &Row::velmar_type),
        Key("record_id", &Row::record_id).NullWhenZero(),
        Number("delete_count", &Row::delete_count),
        Stamps(&Row::db_modified_tms),
        Number("company_id", &Row::company_id),
    },
};

}  // namespace

Status Record::Load(short velmar_type, long record_id, DMTransaction* trans) {
  return kDeleteCounts.Load(row_, {velmar_type, record_id}, trans);
}

Status Record::Add(DMTransaction* trans) { return kDeleteCounts.Add(row_, trans); }
Status Record::Delete(DMTransaction* trans) { return Delete(row_.velmar_type, row_.record_id, trans); }

Status Record::Delete(short velmar_type, long record_id, DMTransaction* trans) {
  return kDeleteCounts.Delete({velmar_type, record_id}, trans);
}
