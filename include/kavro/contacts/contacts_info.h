// The contact-info values of a name: one text per channel or per position. A value has at most 253 characters; a
// longer one is refused with "Failed".
#pragma once

#include <kavro/core/accessors.h>
#include <kavro/core/status_codes.h>
#include <kavro/platform/tstring.h>

#include <vector>

namespace kavro {

struct ContactsInfoRow {
  long channel_category_id;
  char field_value[254];
  long position;
  long name_id;
  short is_deleted;
  long company_id;
  char db_created_tms[19];
  char db_modified_tms[19];
};

}  // namespace kavro

namespace DMContactsInfo {

/// One row of a batch. The value is not trimmed, position -1 means none, and the stamps are not written.
struct DBContactsInfo {
  long channel_category_id = 0;
  char field_value[256] = "";
  long position = 0;
  long name_id = 0;
  short is_deleted = 0;
  long company_id = 0;
  char db_created_tms[19] = "";
  char db_modified_tms[19] = "";
};

/// One stored value. Name, channel and position are unique together; a load that meets two rows fails.
class KAVRO_API IDBContactsInfo : public DMDatabase {
 public:
  virtual Util::Status Load(long name_id, long channel_category_id, DBMgr::DMTransaction* trans);
  virtual Util::Status LoadByPosition(long name_id, long position, DBMgr::DMTransaction* trans);
  /// The updates write the whole element, with `value`, untrimmed, in place of its own unless that is null or empty.
  /// A key of 0, also a position, matches no row.
  virtual Util::Status Update(long name_id, long channel_category_id, const char* value, DBMgr::DMTransaction* trans);
  virtual Util::Status UpdateByPosition(long name_id, long position, const char* value, DBMgr::DMTransaction* trans);
  virtual Util::Status Add(DBMgr::DMTransaction* trans);
  void Clear() { row_ = {}; }

  static Util::Status Delete(long name_id, long channel_category_id, DBMgr::DMTransaction* trans);
  static Util::Status DeleteByNameID(long name_id, DBMgr::DMTransaction* trans);
  static Util::Status DeleteByPosition(long name_id, long position, DBMgr::DMTransaction* trans);
  /// Deletes the name's values and the field-info rows of its extended contacts; 6042 when it has no such rows.
  static Util::Status Delete_AllContacts(long name_id, DBMgr::DMTransaction* trans);
  /// Writes all the rows or none, each in place of a stored one with its name, channel and position.
  static Util::Status BatchUpdateRecords(std::vector<DBContactsInfo> rows, DBMgr::DMTransaction* trans);

  KAVRO_NUMBER(long, ChannelCategoryId, row_.channel_category_id)
  KAVRO_TEXT(FieldValue, row_.field_value)
  KAVRO_NUMBER(long, Position, row_.position)
  KAVRO_NUMBER(long, NameId, row_.name_id)
  KAVRO_NUMBER(short, IsDeleted, row_.is_deleted)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)
  KAVRO_TEXT(DbCreatedTms, row_.db_created_tms)
  KAVRO_TEXT(DbModifiedTms, row_.db_modified_tms)

 private:
  kavro::ContactsInfoRow row_{};
};

}  // namespace DMContactsInfo

struct DBContactsInfoStruct {
  long channel_category_id = 0;
  Util::TString field_value{};
  long position = 0;
  long name_id = 0;
  bool is_deleted = false;
  long company_id = 0;
};

/// The same values, through the open company file's own transaction.
class KAVRO_API DBContactsInfo {
 public:
  /// Fills in the record from the value of its name and channel, neither of which may be 0. On 6042, as on failure,
  /// the record stays as it is.
  static Util::Status GetContactsInfoRecord(DBContactsInfoStruct& record);
  /// Adds or updates the value at the record's name and position, unless only the company id differs.
  /// A value at position 0 can be added but not updated (6042).
  static Util::Status SetContactsInfoRecord(const DBContactsInfoStruct& record);
  /// Deletes the values of the first row's name and writes the rows, all or nothing.
  static Util::Status UpdateContactsInfoMultipleRecord(const std::vector<DMContactsInfo::DBContactsInfo>& rows);
  /// Neither id may be 0.
  static Util::Status DeleteContactsInfoRecord(long name_id, long channel_category_id);
  /// See IDBContactsInfo::Delete_AllContacts.
  static Util::Status DeleteExtendedContacts(long name_id);
};
