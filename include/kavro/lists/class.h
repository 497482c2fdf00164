#pragma once

#include <kavro/core/display_index.h>
#include <kavro/core/entry.h>

namespace kavro {

struct ClassRow : TreeRow {
  char name[32];
  long attributes_id;
  short was_imported;
};

}  // namespace kavro

/// One entry of the class list.
class KAVRO_API KAVROClassEditListElement : public kavro::TreeEntry<kavro::ClassRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  static Util::Status BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DBMgr::DMTransaction* trans);
  static Util::Status UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DBMgr::DMTransaction* trans);

  KAVRO_NUMBER(long, ClassId, row_.id)
  KAVRO_READ_ONLY_TEXT(ClassAbmId, row_.abm_id)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_NUMBER(long, AttributesId, row_.attributes_id)
  KAVRO_NUMBER(short, WasImported, row_.was_imported)
};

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
