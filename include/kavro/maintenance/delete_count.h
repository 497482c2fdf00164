#pragma once

#include <kavro/core/accessors.h>
#include <kavro/core/status_codes.h>

namespace kavro {

struct DeleteCountRow {
  short velmar_type;
  long record_id;
  short delete_count;
  char db_modified_tms[19];
  long company_id;
};

}  // namespace kavro

/// The application's delete count for one record of one list type (a DBVelMarType). To change a count, delete it and
/// add it again. Load and Delete give 6042 when there is none.
class KAVRO_API IDBVelmarDeletecountMap : public DMDatabase {
 public:
  Util::Status Load(short velmar_type, long record_id, DBMgr::DMTransaction* trans);
  Util::Status Add(DBMgr::DMTransaction* trans);
  Util::Status Delete(DBMgr::DMTransaction* trans);
  static Util::Status Delete(short velmar_type, long record_id, DBMgr::DMTransaction* trans);
  void Clear() { row_ = {}; }

  KAVRO_NUMBER(short, VelmarType, row_.velmar_type)
  KAVRO_NUMBER(long, RecordId, row_.record_id)
  KAVRO_NUMBER(short, DeleteCount, row_.delete_count)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)

 private:
  kavro::DeleteCountRow row_{};
};
