#pragma once

#include <kavro/core/accessors.h>

namespace kavro {

struct UnitDefaultRow {
  long unit_set_id;
  long unit_area;
  long default_unit_id;
  char unit_default_abm_id[17];
  char db_modified_tms[19];
  long company_id;
};

}  // namespace kavro

namespace DMUnitDefault {

/// The unit that is offered first, for one unit set and one area of use. 0 is a key like any other.
class KAVRO_API IDBUnitDefault : public DMDatabase {
 public:
  virtual Util::Status Load(long unit_set_id, long unit_area, DBMgr::DMTransaction* trans);
  virtual Util::Status Update(DBMgr::DMTransaction* trans);
  virtual Util::Status Add(DBMgr::DMTransaction* trans);
  static Util::Status Delete(long unit_set_id, long unit_area, DBMgr::DMTransaction* trans);
  void Clear() { row_ = {}; }

  KAVRO_NUMBER(long, UnitSetId, row_.unit_set_id)
  KAVRO_NUMBER(long, UnitArea, row_.unit_area)
  KAVRO_NUMBER(long, DefaultUnitId, row_.default_unit_id)
  KAVRO_READ_ONLY_TEXT(UnitDefaultAbmId, row_.unit_default_abm_id)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)

 private:
  kavro::UnitDefaultRow row_{};
};

}  // namespace DMUnitDefault
