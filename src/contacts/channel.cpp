#include <kavro/contacts/channel.h>

#include "core/table.h"

using namespace kavro;

namespace {

using Row = ContactsChannelRow;

const Table<Row> kChannels{
    "abmc_contacts_channel",
    kTransactionTableCodes,
    {
        Key("channel_category_id", &Row::channel_category_id).NullWhenZero(),
        Text("channel_category_name", &Row::channel_category_name),
        Number("is_default", &Row::is_default).NullWhenZeroOnUpdate(),
        Number("is_deleted_bool", &Row::is_deleted).NullWhenZeroOnUpdate(),
        Number("company_id", &Row::company_id).NullWhenZeroOnUpdate(),
        Stamps(&Row::db_modified_tms),
    },
};

}  // namespace

Status IDBContactsChannel::Load(long id, DMTransaction* trans) { return kChannels.Load(row_, {id}, trans); }
Status IDBContactsChannel::Add(DMTransaction* trans) { return kChannels.Add(row_, trans); }
Status IDBContactsChannel::Delete(long id, DMTransaction* trans) { return kChannels.Delete({id}, trans); }

Status IDBContactsChannel::Update(long id, DMTransaction* trans) { return kChannels.UpdateAt(row_, {id}, trans); }
