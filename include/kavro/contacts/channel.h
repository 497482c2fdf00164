#pragma once

#include <kavro/core/accessors.h>
#include <kavro/core/status_codes.h>

namespace kavro {

struct ContactsChannelRow {
  long channel_category_id;
  char channel_category_name[42];
  short is_default;
  short is_deleted;
  long company_id;
  char db_modified_tms[19];
};

}  // namespace kavro

/// A named kind of contact value, such as a telephone number. The caller chooses the id.
class KAVRO_API IDBContactsChannel : public DMDatabase {
 public:
  virtual Util::Status Load(long id, DBMgr::DMTransaction* trans);
  /// Stores a flag or company id of 0 as NULL, where Add stores 0.
  virtual Util::Status Update(long id, DBMgr::DMTransaction* trans);
  virtual Util::Status Add(DBMgr::DMTransaction* trans);
  static Util::Status Delete(long id, DBMgr::DMTransaction* trans);
  void Clear() { row_ = {}; }

  KAVRO_NUMBER(long, ChannelCategoryId, row_.channel_category_id)
  KAVRO_TEXT(ChannelCategoryName, row_.channel_category_name)
  KAVRO_NUMBER(short, IsDefault, row_.is_default)
  KAVRO_NUMBER(short, IsDeleted, row_.is_deleted)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)
  KAVRO_TEXT(DbModifiedTms, row_.db_modified_tms)

 private:
  kavro::ContactsChannelRow row_{};
};
