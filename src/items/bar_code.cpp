#include <kavro/items/bar_code.h>

#include "core/table.h"

using namespace kavro;

namespace {

using Row = BarCodeRow;

const Table<Row> kBarCodes{
    "abmc_bar_code",
    kTransactionTableCodes.OnAdd(kTransactionTableCodes.add.TellingDuplicates())
        .OnUpdate(kTransactionTableCodes.update.TellingDuplicates()),
    {
        Key("record_id", &Row::record_id).NullWhenZero(),
        Key("record_type_id", &Row::record_type_id).NullWhenZero(),
        Text("bar_code", &Row::bar_code),
        Stamps(&Row::db_modified_tms),
        Number("company_id", &Row::company_id),
    },
};

const Table<Row> kByCode = kBarCodes.By({"bar_code"});

}  // namespace

Status IDBBarCode::Load(long record_id, long record_type_id, DMTransaction* trans) {
  return kBarCodes.Load(row_, {record_id, record_type_id}, trans);
}

Status IDBBarCode::Find(char* bar_code, DMTransaction* trans) {
  return Loading(Check::kIfGiven, trans, [&](DMTransaction* held) {
    if (!bar_code) return Status::GetNullPtrArg();
    Clear();
    // A code that is too long leaves the field empty, and finds nothing: an empty code is stored as NULL.
    SetBarCode(bar_code);
    return kByCode.DBLoad(row_, held);
  });
}

Status IDBBarCode::Update(long record_id, long record_type_id, DMTransaction* trans) {
  return kBarCodes.UpdateAt(row_, {record_id, record_type_id}, trans);
}

Status IDBBarCode::Add(DMTransaction* trans) { return kBarCodes.Add(row_, trans); }

Status IDBBarCode::Delete(long record_id, long record_type_id, DMTransaction* trans) {
  return kBarCodes.Delete({record_id, record_type_id}, trans);
}
