#pragma once

#include <kavro/core/entry.h>

namespace kavro {

struct SalesRepRow : FlaggedRow {
  long name_id;
  long attributes_id;
  char initials[6];
};

}  // namespace kavro

/// A sales rep: a name record and its initials.
class KAVRO_API KAVROSalesRepEditListElement : public kavro::FlaggedEntry<kavro::SalesRepRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  KAVRO_NUMBER(long, SalesRepId, row_.id)
  KAVRO_READ_ONLY_TEXT(SalesRepAbmId, row_.abm_id)
  KAVRO_NUMBER(long, NameId, row_.name_id)
  KAVRO_NUMBER(long, AttributesId, row_.attributes_id)
  KAVRO_TEXT(Initials, row_.initials)
};

/// Stored initials that do not fit come as the empty text, and the walk goes on.
class KAVRO_API SalesRepEDIterator : public kavro::ElementIterator<KAVROSalesRepEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROSalesRepEditListElement* GetNext();
};

/// The sales reps, by id.
class KAVRO_API SalesRepEditList : public EditList {
 public:
  void Load(SalesRepEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(SalesRepEDIterator** out, DBMgr::DMTransaction* trans);
};
