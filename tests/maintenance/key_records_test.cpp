#include <kavro/maintenance/key_records.h>

#include <array>

#include "support/conformance.h"

namespace {

class KeyRecordsTest : public CompanyFileTest {
 protected:
  /// The common check, and what the three records do with id 0 and in Delete. The first field is the id.
  template <class Record>
  void Check(const char* table, const std::vector<conformance::Field>& fields) {
    conformance::Subject<Record>(table, conformance::kTransactionTable, fields).Check(*this);

    const std::string ids = "SELECT " + fields[0].column + " FROM " + table + " ORDER BY rowid";
    Sql(std::string("DELETE FROM ") + table);
    Record record;
    for (const char* id : {"1", "2", "0"}) {
      fields[0].set(&record, id);
      ASSERT_OK(record.Add(trans));
    }
    EXPECT_CODE(6042, record.Update(trans));
    EXPECT_OK(Record::Delete(1, trans));
    EXPECT_EQ(Sql(ids), "2\nNULL");
    EXPECT_CODE(6042, Record::Delete(1, trans));
    FailOn("DELETE", table);
    EXPECT_CODE(-6034, Record::Delete(2, trans));
  }
};

TEST_F(KeyRecordsTest, MasterKey) {
  using Record = DMMasterKey::IDBMasterKey;
  Check<Record>("abmc_master_key", {
                                       FIELD(MasterKeyId, "master_key_id").Key(),
                                       FIELD(UserEncryptMasterKey, "user_encrypt_master_key").Width(512),
                                       FIELD(MasterKeyAbmId, "master_key_abm_id"),
                                       FIELD(DbModifiedTms, "db_modified_tms"),
                                       FIELD(CompanyId, "company_id"),
                                   });
}

TEST_F(KeyRecordsTest, AdminMasterKey) {
  using Record = DMAdminMasterKey::IDBAdminMasterKey;
  Check<Record>("abmc_admin_master_key", {
                                             FIELD(AdminMasterKeyId, "admin_master_key_id").Key(),
                                             FIELD(AdminEncryptMasterKey, "admin_encrypt_master_key").Width(512),
                                             FIELD(AdminMasterKeyAbmId, "admin_master_key_abm_id"),
                                             FIELD(DbModifiedTms, "db_modified_tms"),
                                             FIELD(CompanyId, "company_id"),
                                         });
}

TEST_F(KeyRecordsTest, KeyPermissions) {
  using Record = DMKeyPermissions::IDBKeyPermissions;
  Check<Record>("abmc_key_permissions", {
                                            FIELD(KeyPermissionsId, "key_permissions_id").Key(),
                                            FIELD(CcNumKey, "cc_num_key").Width(512),
                                            FIELD(KeyPermissionsAbmId, "key_permissions_abm_id"),
                                            FIELD(DbModifiedTms, "db_modified_tms"),
                                            FIELD(CompanyId, "company_id"),
                                            FIELD(PinResetKey, "pin_reset_key").Width(1999),
                                        });
}

TEST_F(KeyRecordsTest, ASeedIsNullOnlyWhenAllItsBytesAreZero) {
  using Seed = std::array<unsigned char, 8>;
  const std::pair<Seed, const char*> cases[] = {
      {{0, 0, 0, 0, 0, 0, 0, 1}, "X'0000000000000001'"},
      {{' ', 0xFF, 0, 3, 4, 5, 6, ' '}, "X'20FF000304050620'"},
      {{}, "NULL"},
  };
  DMMasterKey::IDBMasterKey key, loaded;
  key.SetMasterKeyId(1);
  for (const auto& [seed, stored] : cases) {
    key.SetSeedValue(seed.data());
    key.SetSeedValue(nullptr);
    ASSERT_OK(stored == cases[0].second ? key.Add(trans) : key.Update(trans));
    EXPECT_EQ(Sql("SELECT quote(seed_value) FROM abmc_master_key"), stored);
    ASSERT_OK(loaded.Load(1, trans));
    EXPECT_TRUE(std::equal(seed.begin(), seed.end(), loaded.GetSeedValue())) << stored;
  }
}

TEST_F(KeyRecordsTest, EveryWriteMovesThePinResetStamp) {
  DMKeyPermissions::IDBKeyPermissions permissions;
  permissions.SetKeyPermissionsId(1);
  std::string before = "19990101000000.000";
  for (const bool adding : {true, false}) {
    ASSERT_EQ(permissions.SetPinResetKeyTms("19990101000000.000"), 0);
    ASSERT_OK(adding ? permissions.Add(trans) : permissions.Update(trans));
    ASSERT_OK(permissions.Load(1, trans));
    EXPECT_EQ(TEXT(permissions, PinResetKeyTms), TEXT(permissions, DbModifiedTms));
    EXPECT_GT(TEXT(permissions, PinResetKeyTms), before);
    before = TEXT(permissions, PinResetKeyTms);
  }
}

}  // namespace
