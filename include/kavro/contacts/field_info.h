#pragma once

#include <kavro/core/accessors.h>
#include <kavro/core/status_codes.h>
#include <kavro/platform/tstring.h>

namespace kavro {

struct FieldInfoRow {
  long field_info_id;
  char field_value[254];
  short is_deleted;
  long channel_category_id;
  char contact_id[17];
  long lead_id;
  long company_id;
  char db_created_tms[19];
  char db_modified_tms[19];
  long position;
};

}  // namespace kavro

/// One value of a contact, such as a telephone number, filed under a channel. The contact id is the contact's abm id.
class KAVRO_API IDBFieldInfo : public DMDatabase {
 public:
  /// For id 0 the row gets the largest id plus 1, and for position 0 its id; the element learns neither.
  /// An id that is taken gives -6127.
  Util::Status Add(DBMgr::DMTransaction* trans);
  /// Afterwards the element's own id reads 0.
  Util::Status Load(long id, DBMgr::DMTransaction* trans);
  Util::Status Update(long id, DBMgr::DMTransaction* trans);
  Util::Status Delete(long id, DBMgr::DMTransaction* trans);
  /// Flags all rows of that contact as deleted and detaches them from it; 6042 when it has none.
  Util::Status Expire(Util::TString contact_id, DBMgr::DMTransaction* trans);
  void Clear() { row_ = {}; }

  KAVRO_NUMBER(long, FieldInfoId, row_.field_info_id)
  KAVRO_TEXT(FieldValue, row_.field_value)
  KAVRO_NUMBER(short, IsDeleted, row_.is_deleted)
  KAVRO_NUMBER(long, ChannelCategoryId, row_.channel_category_id)
  KAVRO_TEXT(ContactId, row_.contact_id)
  KAVRO_NUMBER(long, LeadId, row_.lead_id)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)
  KAVRO_TEXT(DbCreatedTms, row_.db_created_tms)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, Position, row_.position)

 private:
  kavro::FieldInfoRow row_{};
};
