#pragma once

#include <kavro/core/accessors.h>

namespace kavro {

struct SerialNumberRow {
  long id;
  char sn[41];
  char sn_qnty[22];
  long modtimestamp_tms;
  long company_id;
  long item_id;
  long site_id;
  char expiration_date[11];
  long rsb_id;
};

}  // namespace kavro

/// A serial or lot number of an item at a site.
class KAVRO_API IDBSn : public DMDatabase {
 public:
  virtual Util::Status Load(long id, DBMgr::DMTransaction* trans);
  virtual Util::Status Update(DBMgr::DMTransaction* trans);
  /// The database chooses the id. It goes into `*new_id` (0 when the insert fails), not into the object.
  /// The company id is not inserted; only Update writes it.
  virtual Util::Status Add(long* new_id, DBMgr::DMTransaction* trans);
  static Util::Status Delete(long id, DBMgr::DMTransaction* trans);
  void Clear() { row_ = {}; }

  KAVRO_NUMBER(long, Id, row_.id)
  KAVRO_TEXT(Sn, row_.sn)
  KAVRO_TEXT(SnQnty, row_.sn_qnty)
  KAVRO_NUMBER(long, ModtimestampTms, row_.modtimestamp_tms)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)
  KAVRO_NUMBER(long, ItemId, row_.item_id)
  KAVRO_NUMBER(long, SiteId, row_.site_id)
  KAVRO_TEXT(ExpirationDate, row_.expiration_date)
  KAVRO_NUMBER(long, RsbId, row_.rsb_id)

 private:
  kavro::SerialNumberRow row_{};
};
