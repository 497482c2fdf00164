/*
 * Stores the rows of lm_field_info, found by field_info_id, except in Expire, which goes by
 * contact. The id is passed in by the caller for Load, Update and Delete, while Add takes it from
 * the row or makes one.
 */
#include <kavro/contacts/field_info.h>

#include "core/table.h"

using namespace kavro;

namespace {

using Row = FieldInfoRow;

// An id of 0 is compared as NULL in every statement, so it matches no row. An empty field_value is
// stored as empty text.
const Table<Row> kFieldInfos{
    "lm_field_info",
    kTransactionTableCodes.OnAdd(kTransactionTableCodes.add.TellingDuplicates().OnNoRow(kAddFailed))
        .OnUpdate(TransactionStatement(kUpdateFailed))
        .OnDelete(TransactionStatement(kDeleteFailed)),
    {
        Key("field_info_id", &Row::field_info_id).NullWhenZeroEverywhere(),
        Text("field_value", &Row::field_value).KeepEmpty(),
        Number("is_deleted_bool", &Row::is_deleted),
        Number("channel_category_id", &Row::channel_category_id),
        Text("contact_id", &Row::contact_id),
        Number("lead_id", &Row::lead_id).NullWhenZero(),
        Number("company_id", &Row::company_id),
        Stamps(&Row::db_created_tms, &Row::db_modified_tms),
        Number("position", &Row::position).NullWhenZero(),
    },
};

}  // namespace

Status IDBFieldInfo::Add(DMTransaction* trans) {
  return Operation(Check::kIfGiven, trans, [&](DMTransaction* held) {
    kFieldInfos.TrimFields(row_);
    // The id and position chosen below go into a copy, so row_ does not learn them.
    Row added = row_;
    if (added.field_info_id == 0) {
      KAVRO_TRY(Execute(held, TransactionStatement(kAddFailed), "SELECT MAX(field_info_id) FROM lm_field_info", {},
                        {added.field_info_id}));
      // If the highest stored id is 41, the new row gets 42, and also position 42 when none was
      // set.
      ++added.field_info_id;
    }
    if (added.position == 0) added.position = added.field_info_id;
    return kFieldInfos.DBAdd(added, held);
  });
}

Status IDBFieldInfo::Load(long id, DMTransaction* trans) {
  return Loading(Check::kIfGiven, trans, [&](DMTransaction* held) {
    Status status = kFieldInfos.Load(row_, {id}, held);
    // The loaded row forgets its id, so a later Add makes a new row instead of repeating the old
    // key.
    row_.field_info_id = 0;
    return status;
  });
}

Status IDBFieldInfo::Update(long id, DMTransaction* trans) { return kFieldInfos.UpdateAt(row_, {id}, trans); }

Status IDBFieldInfo::Delete(long id, DMTransaction* trans) {
  return Operation(Check::kIfGiven, trans, [&](DMTransaction* held) {
    row_.field_info_id = id;
    return kFieldInfos.DBDelete(row_, held);
  });
}

Status IDBFieldInfo::Expire(Util::TString contact_id, DMTransaction* trans) {
  return Operation(Check::kIfGiven, trans, [&](DMTransaction* held) -> Status {
    // An empty id is a success that runs no statement.
    if (contact_id.empty()) return {};
    // The rows stay, marked as deleted and cut off from the contact, so a second call for the same
    // contact finds none of them.
    return Execute(held, kTransactionTableCodes.update,
                   "UPDATE lm_field_info SET is_deleted_bool = 1, contact_id = NULL, "
                   "db_modified_tms = CURRENT UTC TIMESTAMP WHERE contact_id = ?",
                   {contact_id.view()});
  });
}
