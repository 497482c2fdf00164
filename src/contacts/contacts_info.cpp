/*
 * Keeps the values of a name's contact channels in abmc_contacts_info, where a row is found by
 * name_id together with either its channel or its position. Single rows go through three tables
 * that share one set of columns and differ in their keys, while batches run an upsert of their
 * own. The Element methods use the transaction they are given; the DBContactsInfo functions take
 * the open file's transaction and translate between the caller's record and a row.
 */
#include <kavro/contacts/contacts_info.h>

#include "core/table.h"

using namespace kavro;

namespace {

using Element = DMContactsInfo::IDBContactsInfo;
using Row = ContactsInfoRow;
using Batch = std::vector<DMContactsInfo::DBContactsInfo>;

// The order of the two keys is the order in which Load, Update and Delete pass their values. A
// position of 0 is inserted as 0 but becomes NULL on an update.
const Table<Row> kByChannel{
    "abmc_contacts_info",
    kTransactionTableCodes,
    {
        Key("name_id", &Row::name_id).NullWhenZero(),
        Key("channel_category_id", &Row::channel_category_id).NullWhenZero(),
        Text("field_value", &Row::field_value),
        Number("position", &Row::position).NullWhenZeroOnUpdate(),
        Number("is_deleted_bool", &Row::is_deleted),
        Number("company_id", &Row::company_id),
        Stamps(&Row::db_created_tms, &Row::db_modified_tms),
    },
};
// Position replaces the channel as the key here, which lets SetContactsInfoRecord find a row by
// its place and give it another channel.
const Table<Row> kByPosition = kByChannel.By({"name_id", "position"});
const Table<Row> kByName = kByChannel.By({"name_id"});

// Update and UpdateByPosition differ in the table and keys they pass; the rest is here. A null or
// empty value keeps the text already in the row, so this argument cannot clear it. A copy that
// reports failure ends the call before anything is written.
Status UpdateValue(const Table<Row>& table, Row& row, Keys keys, const char* value, DMTransaction* trans) {
  return Operation(Check::kIfGiven, trans, [&](DMTransaction* held) {
    table.TrimFields(row);
    if (value && *value) KAVRO_TRY(CopyStatus(DMDatabase::CopyData(row.field_value, value, sizeof(row.field_value))));
    KAVRO_TRY(table.SetKeys(row, keys));
    return table.DBUpdate(row, held);
  });
}

/// The caller makes it all or nothing.
Status DBBatchUpdate(const Batch& rows, DMTransaction* trans) {
  for (const DMContactsInfo::DBContactsInfo& row : rows) {
    char value[sizeof(Row::field_value)];
    KAVRO_TRY(CopyStatus(DMDatabase::CopyData(value, row.field_value, sizeof(value))));
    // A row that already exists is overwritten instead of failing as a duplicate. Position -1
    // stands for no position and is written as NULL, while 0 is written as 0.
    KAVRO_TRY(Execute(trans, TransactionStatement(kAddFailed).TellingPrepare(),
                      "INSERT INTO abmc_contacts_info (channel_category_id, field_value, position, name_id, "
                      "is_deleted_bool, company_id, db_created_tms, db_modified_tms) ON EXISTING UPDATE DEFAULTS OFF "
                      "VALUES (?, ?, ?, ?, ?, ?, CURRENT UTC TIMESTAMP, CURRENT UTC TIMESTAMP)",
                      {NullWhenZero(row.channel_category_id), NullWhenEmpty(value),
                       row.position == -1 ? Input() : Input(row.position), NullWhenZero(row.name_id), row.is_deleted,
                       row.company_id}));
  }
  return {};
}

/// Null when no file is open.
DMTransaction* FileTransaction() { return DBMgr::DMTransactionHelper().GetTransaction(); }

// The pointer is tested first because there may be no active file manager; one that is present but
// closed does not count either.
bool FileIsWorkable() {
  const DBMgr::IDBFileMgr* file = DBMgr::DBManager::GetActiveFileMgr();
  return file && file->GetState() != DBMgr::IDBFileMgr::kClosed;
}

}  // namespace

Status Element::Load(long name_id, long channel_category_id, DMTransaction* trans) {
  return kByChannel.Load(row_, {name_id, channel_category_id}, trans);
}

Status Element::LoadByPosition(long name_id, long position, DMTransaction* trans) {
  return kByPosition.Load(row_, {name_id, position}, trans);
}

Status Element::Update(long name_id, long channel_category_id, const char* value, DMTransaction* trans) {
  return UpdateValue(kByChannel, row_, {name_id, channel_category_id}, value, trans);
}

Status Element::UpdateByPosition(long name_id, long position, const char* value, DMTransaction* trans) {
  return UpdateValue(kByPosition, row_, {name_id, position}, value, trans);
}

Status Element::Add(DMTransaction* trans) { return kByChannel.Add(row_, trans); }

// Works from the keys alone, so the element's own row_ is neither read nor changed. The other
// deletes by key do the same.
Status Element::Delete(long name_id, long channel_category_id, DMTransaction* trans) {
  return kByChannel.Delete({name_id, channel_category_id}, trans);
}

Status Element::DeleteByNameID(long name_id, DMTransaction* trans) { return kByName.Delete({name_id}, trans); }

Status Element::DeleteByPosition(long name_id, long position, DMTransaction* trans) {
  return kByPosition.Delete({name_id, position}, trans);
}

// Clears two tables for one name. The lm_field_info rows carry a contact's id and not the name's,
// so they are found through abmc_contacts; the contact rows must therefore still exist when this
// runs. They are not deleted here.
Status Element::Delete_AllContacts(long name_id, DMTransaction* trans) {
  return Operation(Check::kIfGiven, trans, [&](DMTransaction* held) {
    constexpr StatementCodes kCodes = VelmarStatement(kExpireFailed);
    KAVRO_TRY(Execute(held, kCodes, "DELETE FROM abmc_contacts_info WHERE name_id = ?", {name_id}));
    return Execute(held, kCodes,
                   "DELETE FROM lm_field_info WHERE contact_id IN "
                   "(SELECT contacts_abm_id FROM abmc_contacts WHERE entity_id = 1 AND alternate_id = ?)",
                   {name_id});
  });
}

Status Element::BatchUpdateRecords(Batch rows, DMTransaction* trans) {
  return Operation(Check::kIfGiven, trans, [&](DMTransaction* held) {
    if (rows.empty()) return Status::GetInvalidArg();
    // The single-row calls pass their transaction on without this test, but a batch has to have a
    // connected one, since Atomically needs it to undo the rows written before a failing one.
    if (!held || !held->GetSQLCA()) return Status::GetFailed();
    return Atomically(held, [&] { return DBBatchUpdate(rows, held); });
  });
}

Status DBContactsInfo::GetContactsInfoRecord(DBContactsInfoStruct& record) {
  return Loading([&] {
    if (!FileIsWorkable() || record.channel_category_id == 0 || record.name_id == 0) return Status::GetFailed();
    Row row{};
    // Loading into a local row leaves the caller's record unchanged when the load does not
    // succeed.
    KAVRO_TRY_ROW(kByChannel.Load(row, {record.name_id, record.channel_category_id}, FileTransaction()));
    record.field_value = row.field_value;
    record.position = row.position;
    record.company_id = row.company_id;
    record.is_deleted = row.is_deleted == 1;
    return Status();
  });
}

// Writes the record to the row at its position, adding that row if there is none. For example, if
// position 2 holds channel 5 and the record says channel 7, the same row is updated to channel 7.
Status DBContactsInfo::SetContactsInfoRecord(const DBContactsInfoStruct& record) {
  return Operation([&] {
    if (!FileIsWorkable()) return Status::GetFailed();
    DMTransaction* trans = FileTransaction();
    Row row{};
    Status load = kByPosition.Load(row, {record.name_id, record.position}, trans);
    // A missing row must get past this line, because the choice between Add and DBUpdate below
    // depends on it; other failures end here.
    KAVRO_TRY(load);
    const char* value = record.field_value.c_str();
    const short is_deleted = record.is_deleted ? 1 : 0;
    // An unchanged row is not written again, and the caller gets the status of the load.
    if (row.channel_category_id == record.channel_category_id && row.is_deleted == is_deleted &&
        Util::CompareStrings(row.field_value, value, 0) == 0) {
      return load;
    }

    KAVRO_TRY(CopyStatus(DMDatabase::CopyData(row.field_value, value, sizeof(row.field_value))));
    row.channel_category_id = record.channel_category_id;
    row.company_id = record.company_id;
    row.is_deleted = is_deleted;
    return IsNoRecord(load) ? kByPosition.Add(row, trans) : kByPosition.DBUpdate(row, trans);
  });
}

// Replaces the whole set of a name: its old rows go first, then the batch is written. The name is
// taken from the first row, so all rows should belong to it. Both steps share one atomic block, so
// a failed insert also brings the deleted rows back.
Status DBContactsInfo::UpdateContactsInfoMultipleRecord(const Batch& rows) {
  if (rows.empty()) return Report(Status::GetInvalidArg());
  return Operation(Check::kIfGiven, FileTransaction(), [&](DMTransaction* held) {
    return Atomically(held, [&] {
      KAVRO_TRY(Element::DeleteByNameID(rows.front().name_id, held));
      return DBBatchUpdate(rows, held);
    });
  });
}

Status DBContactsInfo::DeleteContactsInfoRecord(long name_id, long channel_category_id) {
  if (name_id == 0 || channel_category_id == 0) return Report(Status::GetFailed());
  return Element::Delete(name_id, channel_category_id, FileTransaction());
}

Status DBContactsInfo::DeleteExtendedContacts(long name_id) {
  return Element::Delete_AllContacts(name_id, FileTransaction());
}
