// The key material of the application's protected data. The application enciphers it; these records store it as given.
// The caller chooses the ids. Load, Update and Delete give 6042 when there is no such row.
#pragma once

#include <kavro/core/accessors.h>
#include <kavro/core/status_codes.h>

namespace kavro {

struct KeyRow {
  long id;
  char key[513];
  char abm_id[17];
  char db_modified_tms[19];
  long company_id;
};

struct MasterKeyRow : KeyRow {
  unsigned char seed[8];
};

struct KeyPermissionsRow : KeyRow {
  char pin_reset_key[2000];
  char pin_reset_key_tms[19];
};

}  // namespace kavro

namespace DMMasterKey {

/// The master key as enciphered for the user, with its seed.
class KAVRO_API IDBMasterKey : public DMDatabase {
 public:
  virtual Util::Status Load(long id, DBMgr::DMTransaction* trans);
  virtual Util::Status Update(DBMgr::DMTransaction* trans);
  virtual Util::Status Add(DBMgr::DMTransaction* trans);
  static Util::Status Delete(long id, DBMgr::DMTransaction* trans);
  void Clear() { row_ = {}; }

  KAVRO_NUMBER(long, MasterKeyId, row_.id)
  KAVRO_TEXT(UserEncryptMasterKey, row_.key)
  KAVRO_READ_ONLY_TEXT(MasterKeyAbmId, row_.abm_id)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)

  /// The seed has 8 bytes. A null pointer sets nothing.
  const unsigned char* GetSeedValue() const { return row_.seed; }
  void SetSeedValue(const unsigned char* seed);

 private:
  kavro::MasterKeyRow row_{};
};

}  // namespace DMMasterKey

namespace DMAdminMasterKey {

/// The master key as enciphered for the administrator.
class KAVRO_API IDBAdminMasterKey : public DMDatabase {
 public:
  virtual Util::Status Load(long id, DBMgr::DMTransaction* trans);
  virtual Util::Status Update(DBMgr::DMTransaction* trans);
  virtual Util::Status Add(DBMgr::DMTransaction* trans);
  static Util::Status Delete(long id, DBMgr::DMTransaction* trans);
  void Clear() { row_ = {}; }

  KAVRO_NUMBER(long, AdminMasterKeyId, row_.id)
  KAVRO_TEXT(AdminEncryptMasterKey, row_.key)
  KAVRO_READ_ONLY_TEXT(AdminMasterKeyAbmId, row_.abm_id)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)

 private:
  kavro::KeyRow row_{};
};

}  // namespace DMAdminMasterKey

namespace DMKeyPermissions {

/// The enciphered key of the card numbers, and the PIN-reset key.
class KAVRO_API IDBKeyPermissions : public DMDatabase {
 public:
  virtual Util::Status Load(long id, DBMgr::DMTransaction* trans);
  virtual Util::Status Update(DBMgr::DMTransaction* trans);
  virtual Util::Status Add(DBMgr::DMTransaction* trans);
  static Util::Status Delete(long id, DBMgr::DMTransaction* trans);
  void Clear() { row_ = {}; }

  KAVRO_NUMBER(long, KeyPermissionsId, row_.id)
  KAVRO_TEXT(CcNumKey, row_.key)
  KAVRO_READ_ONLY_TEXT(KeyPermissionsAbmId, row_.abm_id)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)
  KAVRO_TEXT(PinResetKey, row_.pin_reset_key)
  /// Every write stores the current time here, whatever the field holds.
  KAVRO_TEXT(PinResetKeyTms, row_.pin_reset_key_tms)

 private:
  kavro::KeyPermissionsRow row_{};
};

}  // namespace DMKeyPermissions
