#include <kavro/maintenance/key_records.h>

#include <cstring>

#include "core/table.h"

using namespace kavro;
using DMAdminMasterKey::IDBAdminMasterKey;
using DMKeyPermissions::IDBKeyPermissions;
using DMMasterKey::IDBMasterKey;

namespace {

Columns<KeyRow> KeyColumns(const char* id, const char* key, const char* abm_id) {
  return {
      Key(id, &KeyRow::id).NullWhenZero(),
      Text(key, &KeyRow::key),
      AbmId(abm_id, &KeyRow::abm_id),
      Stamps(&KeyRow::db_modified_tms),
      Number("company_id", &KeyRow::company_id),
  };
}

const Table<MasterKeyRow> kMasterKeys{
    "abmc_master_key",
    kTransactionTableCodes,
    {
        KeyColumns("master_key_id", "user_encrypt_master_key", "master_key_abm_id"),
        Bytes("seed_value", &MasterKeyRow::seed),
    },
};

const Table<KeyRow> kAdminKeys{
    "abmc_admin_master_key",
    kTransactionTableCodes,
    KeyColumns("admin_master_key_id", "admin_encrypt_master_key", "admin_master_key_abm_id"),
};

const Table<KeyPermissionsRow> kPermissions{
    "abmc_key_permissions",
    kTransactionTableCodes,
    {
        KeyColumns("key_permissions_id", "cc_num_key", "key_permissions_abm_id"),
        Text("pin_reset_key", &KeyPermissionsRow::pin_reset_key),
        Clock("pin_reset_key_tms", &KeyPermissionsRow::pin_reset_key_tms),
    },
};

}  // namespace

Status IDBMasterKey::Load(long id, DMTransaction* trans) { return kMasterKeys.Load(row_, {id}, trans); }
Status IDBMasterKey::Update(DMTransaction* trans) { return kMasterKeys.Update(row_, trans); }
Status IDBMasterKey::Add(DMTransaction* trans) { return kMasterKeys.Add(row_, trans); }
Status IDBMasterKey::Delete(long id, DMTransaction* trans) { return kMasterKeys.Delete({id}, trans); }

void IDBMasterKey::SetSeedValue(const unsigned char* seed) {
  if (seed) std::memmove(row_.seed, seed, sizeof(row_.seed));
}

Status IDBAdminMasterKey::Load(long id, DMTransaction* trans) { return kAdminKeys.Load(row_, {id}, trans); }
Status IDBAdminMasterKey::Update(DMTransaction* trans) { return kAdminKeys.Update(row_, trans); }
Status IDBAdminMasterKey::Add(DMTransaction* trans) { return kAdminKeys.Add(row_, trans); }
Status IDBAdminMasterKey::Delete(long id, DMTransaction* trans) { return kAdminKeys.Delete({id}, trans); }

Status IDBKeyPermissions::Load(long id, DMTransaction* trans) { return kPermissions.Load(row_, {id}, trans); }
Status IDBKeyPermissions::Update(DMTransaction* trans) { return kPermissions.Update(row_, trans); }
Status IDBKeyPermissions::Add(DMTransaction* trans) { return kPermissions.Add(row_, trans); }
Status IDBKeyPermissions::Delete(long id, DMTransaction* trans) { return kPermissions.Delete({id}, trans); }
