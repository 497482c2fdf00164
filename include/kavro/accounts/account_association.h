#pragma once

#include <kavro/core/accessors.h>
#include <kavro/core/status_codes.h>

namespace kavro {

struct AccountAssociationRow {
  long velmar_item_id;
  short velmar_type;
  long account_id;
  char amount[22];
  long originator_text_id;
  short force_prefill;
  long count_to_use_before_prefill;
  char account_association_abm_id[17];
  char db_modified_tms[19];
  long company_id;
  long display_order;
};

}  // namespace kavro

namespace DMAccountAssociation {

/// Attaches an account, with an amount and prefill settings, to a record of any list. Its key is that record's id and
/// list type (a DBVelMarType), the account and the display order. An id of 0 is added as NULL, which no key finds.
/// Every operation gives 6042 when it meets no row.
class KAVRO_API IDBAccountAssociation : public DMDatabase {
 public:
  virtual Util::Status Load(long velmar_item_id, short velmar_type, long account_id, long display_order,
                            DBMgr::DMTransaction* trans);
  /// Writes over the row of the record's key, so it never moves a row to another key.
  virtual Util::Status Update(DBMgr::DMTransaction* trans);
  virtual Util::Status Add(DBMgr::DMTransaction* trans);
  void Clear() { row_ = {}; }

  static Util::Status Delete(long velmar_item_id, short velmar_type, long account_id, long display_order,
                             DBMgr::DMTransaction* trans);
  /// Deletes all associations of the account.
  static Util::Status Delete(long account_id, DBMgr::DMTransaction* trans);

  KAVRO_NUMBER(long, VelmarItemId, row_.velmar_item_id)
  KAVRO_NUMBER(short, VelmarType, row_.velmar_type)
  KAVRO_NUMBER(long, AccountId, row_.account_id)
  KAVRO_TEXT(Amount, row_.amount)
  KAVRO_NUMBER(long, OriginatorTextId, row_.originator_text_id)
  KAVRO_NUMBER(short, ForcePrefill, row_.force_prefill)
  KAVRO_NUMBER(long, CountToUseBeforePrefill, row_.count_to_use_before_prefill)
  KAVRO_READ_ONLY_TEXT(AccountAssociationAbmId, row_.account_association_abm_id)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)
  KAVRO_NUMBER(long, DisplayOrder, row_.display_order)

 private:
  kavro::AccountAssociationRow row_{};
};

}  // namespace DMAccountAssociation
