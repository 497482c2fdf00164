#include <kavro/accounts/account_association.h>

#include "core/table.h"

using namespace kavro;

namespace {

using Record = DMAccountAssociation::IDBAccountAssociation;
using Row = AccountAssociationRow;

const Table<Row> kAssociations{
    "abmc_account_association",
    kTransactionTableCodes,
    {
        Key("velmar_item_id", &Row::velmar_item_id).NullWhenZero(),
        Key("velmar_type", &Row::velmar_type),
        Key("account_id", &Row::account_id).NullWhenZeroOnInsert(),
        Amount("amount", &Row::amount),
        Number("originator_text_id", &Row::originator_text_id).NullWhenZeroOnInsert(),
        Number("force_prefill_bool", &Row::force_prefill),
        Number("count_to_use_before_prefill", &Row::count_to_use_before_prefill),
        AbmId("account_association_abm_id", &Row::account_association_abm_id),
        Stamps(&Row::db_modified_tms),
        Number("company_id", &Row::company_id),
        Key("display_order", &Row::display_order),
    },
};

const Table<Row> kByAccount = kAssociations.By({"account_id"});

}  // namespace

Status Record::Load(long velmar_item_id, short velmar_type, long account_id, long display_order, DMTransaction* trans) {
  return kAssociations.Load(row_, {velmar_item_id, velmar_type, account_id, display_order}, trans);
}

Status Record::Update(DMTransaction* trans) { return kAssociations.Update(row_, trans); }
Status Record::Add(DMTransaction* trans) { return kAssociations.Add(row_, trans); }

Status Record::Delete(long velmar_item_id, short velmar_type, long account_id, long display_order,
                      DMTransaction* trans) {
  return kAssociations.Delete({velmar_item_id, velmar_type, account_id, display_order}, trans);
}

Status Record::Delete(long account_id, DMTransaction* trans) { return kByAccount.Delete({account_id}, trans); }
