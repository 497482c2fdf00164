#pragma once

#include <kavro/core/accessors.h>
#include <kavro/core/position_list.h>
#include <kavro/core/status_codes.h>

namespace kavro {

struct CustomFieldRow {
  long company_id;  ///< not stored
  char abm_id[17];
  long position;
  char field[31];
};

}  // namespace kavro

/// One custom-field value, found by its owner's abm id and its position.
/// Without a transaction the operations use the open file's; an unusable one gives -6000.
class KAVRO_API KAVROCustomFieldEditElement : public DMDatabase {
 public:
  Util::Status Load(const char* abm_id, long position, DBMgr::DMTransaction* trans);
  Util::Status Add(DBMgr::DMTransaction* trans);
  Util::Status Update(DBMgr::DMTransaction* trans);
  Util::Status Delete(DBMgr::DMTransaction* trans);
  void Clear() { *this = {}; }

  bool IsDirty() const { return dirty_.IsRaised(); }
  void SetDirty(bool dirty) { dirty_.Set(dirty); }

  KAVRO_NUMBER(long, CompanyId, row_.company_id, dirty_)
  KAVRO_TEXT(AbmId, row_.abm_id, dirty_)
  KAVRO_NUMBER(long, Position, row_.position, dirty_)
  KAVRO_TEXT(Field, row_.field, dirty_)

 private:
  friend kavro::RowAccess;

  kavro::CustomFieldRow row_{};
  kavro::ChangeFlag dirty_;
};

class CustomFieldIterator;

/// The custom-field values of a customer, vendor, item or employee. A null abm id gives -4.
class KAVRO_API KAVROCustomFieldList : public kavro::PositionList<KAVROCustomFieldEditElement> {
 public:
  /// Adds the owner's stored values; it does not clear the list first.
  Util::Status Load(const char* abm_id, DBMgr::DMTransaction* trans);
  /// Makes the owner's stored values equal to the list, so an empty list deletes them all.
  Util::Status Update(const char* abm_id, DBMgr::DMTransaction* trans);
  /// Deletes the owner's stored values and leaves the list as it is. A failure gives -6022.
  Util::Status Delete(const char* abm_id, DBMgr::DMTransaction* trans);

  /// Holds a copy under the element's position, in place of what was there.
  Util::Status AddCustomField(const KAVROCustomFieldEditElement& element) { return Put(element); }
  /// The caller deletes the iterator.
  Util::Status GetIterator(CustomFieldIterator** out) const;
};

class KAVRO_API CustomFieldIterator : public kavro::PositionIterator<KAVROCustomFieldEditElement> {
 public:
  explicit CustomFieldIterator(const KAVROCustomFieldList& list) : PositionIterator(list) {}
};
