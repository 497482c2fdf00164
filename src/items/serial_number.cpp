#include <kavro/items/serial_number.h>

#include "core/table.h"

using namespace kavro;

namespace {

using Row = SerialNumberRow;

const Table<Row> kSerialNumbers{
    "abmc_sn",
    kTransactionTableCodes,
    {
        Key("id", &Row::id).NotInserted(),
        Text("sn", &Row::sn),
        Amount("sn_qnty", &Row::sn_qnty),
        Number("modtimestamp_tms", &Row::modtimestamp_tms),
        Number("company_id", &Row::company_id).NotInserted(),
        Number("item_id", &Row::item_id).NullWhenZero(),
        Number("site_id", &Row::site_id).NullWhenZero(),
        Date("expiration_date", &Row::expiration_date),
        Number("rsb_id", &Row::rsb_id).NullWhenZero(),
    },
};

}  // namespace

Status IDBSn::Load(long id, DMTransaction* trans) { return kSerialNumbers.Load(row_, {id}, trans); }
Status IDBSn::Update(DMTransaction* trans) { return kSerialNumbers.Update(row_, trans); }
Status IDBSn::Delete(long id, DMTransaction* trans) { return kSerialNumbers.Delete({id}, trans); }

Status IDBSn::Add(long* new_id, DMTransaction* trans) {
  return Operation(Check::kIfGiven, trans, [&](DMTransaction* held) {
    kSerialNumbers.TrimFields(row_);
    if (!new_id || !held || !held->GetSQLCA()) return Status::GetNullPtrArg();
    *new_id = 0;
    KAVRO_TRY(kSerialNumbers.DBAdd(row_, held));
    return LoadIdentity(held, TransactionStatement(kAddFailed), *new_id);
  });
}
