#pragma once

#include <kavro/core/display_index.h>
#include <kavro/core/edit_list.h>
#include <kavro/core/element.h>

namespace kavro {

struct ClassRow {
  long class_id;
  char db_modified_tms[19];
  long timestamp_tms;
  long modtimestamp_tms;
  char name[32];
  short is_hidden;
  short is_deleted;
  short is_delete_pending;
  long attributes_id;
  long parent_id;
  short sublevel;
  short was_imported;
  char class_abm_id[17];
  long company_id;
};

}  // namespace kavro

/// One entry of the class list: a named node of a tree. The caller chooses the id; entries are flagged, never deleted.
class KAVRO_API KAVROClassEditListElement : public KAVROEditListElement {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;
  void Clear() override { row_ = {}; }

  static Util::Status BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DBMgr::DMTransaction* trans);
  static Util::Status UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DBMgr::DMTransaction* trans);

  KAVRO_NUMBER(long, ClassId, row_.class_id)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, TimestampTms, row_.timestamp_tms)
  KAVRO_NUMBER(long, ModtimestampTms, row_.modtimestamp_tms)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_NUMBER(short, IsHidden, row_.is_hidden)
  KAVRO_NUMBER(short, IsDeleted, row_.is_deleted)
  KAVRO_NUMBER(short, IsDeletePending, row_.is_delete_pending)
  KAVRO_NUMBER(long, AttributesId, row_.attributes_id)
  KAVRO_NUMBER(long, ParentId, row_.parent_id)
  KAVRO_NUMBER(short, Sublevel, row_.sublevel)
  KAVRO_NUMBER(short, WasImported, row_.was_imported)
  KAVRO_READ_ONLY_TEXT(ClassAbmId, row_.class_abm_id)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)

 private:
  kavro::ClassRow row_{};
};

/// Its elements lack the abm id, the modification stamp and the company id.
class KAVRO_API ClassEDIterator : public kavro::ElementIterator<KAVROClassEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROClassEditListElement* GetNext();
};

/// The classes, by id.
class KAVRO_API ClassEditList : public EditList {
 public:
  Util::Status Load(ClassEDIterator** out, DBMgr::DMTransaction* trans);
  Util::Status LoadElementsByModTime(ClassEDIterator** out, DBMgr::DMTransaction* trans);
};
