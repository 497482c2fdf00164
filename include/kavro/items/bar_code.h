#pragma once

#include <kavro/core/accessors.h>

namespace kavro {

struct BarCodeRow {
  long record_id;
  long record_type_id;
  char bar_code[129];
  char db_modified_tms[19];
  long company_id;
};

}  // namespace kavro

/// The bar code of one record of any kind. A second code for the same record gives -6127.
class KAVRO_API IDBBarCode : public DMDatabase {
 public:
  virtual Util::Status Load(long record_id, long record_type_id, DBMgr::DMTransaction* trans);
  /// Reads the row with exactly this code: 6042 when there is none, -6033 when there are several.
  virtual Util::Status Find(char* bar_code, DBMgr::DMTransaction* trans);
  /// Takes this key, and writes over its row.
  virtual Util::Status Update(long record_id, long record_type_id, DBMgr::DMTransaction* trans);
  virtual Util::Status Add(DBMgr::DMTransaction* trans);
  static Util::Status Delete(long record_id, long record_type_id, DBMgr::DMTransaction* trans);
  void Clear() { row_ = {}; }

  KAVRO_NUMBER(long, RecordId, row_.record_id)
  KAVRO_NUMBER(long, RecordTypeId, row_.record_type_id)
  KAVRO_TEXT(BarCode, row_.bar_code)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)

 private:
  kavro::BarCodeRow row_{};
};
