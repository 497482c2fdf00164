#pragma once

#include <kavro/core/display_index.h>
#include <kavro/core/entry.h>

namespace kavro {

struct UnitRow : FlaggedRow {
  long parent_id;
  char name[32];
  char abbr[32];
  char ratio[22];
  long base_unit_id;
  long type_of_set;
  long sublevel;
};

}  // namespace kavro

/// A unit of measure, with its ratio to the base unit of its set.
class KAVRO_API KAVROUnitEditListElement : public kavro::FlaggedEntry<kavro::UnitRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  static Util::Status BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DBMgr::DMTransaction* trans);
  static Util::Status UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DBMgr::DMTransaction* trans);

  KAVRO_NUMBER(long, UnitId, row_.id)
  KAVRO_NUMBER(long, ParentId, row_.parent_id)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_TEXT(Abbr, row_.abbr)
  KAVRO_TEXT(Ratio, row_.ratio)
  KAVRO_NUMBER(long, BaseUnitId, row_.base_unit_id)
  KAVRO_NUMBER(long, TypeOfSet, row_.type_of_set)
  KAVRO_NUMBER(long, Sublevel, row_.sublevel)
  KAVRO_READ_ONLY_TEXT(UnitAbmId, row_.abm_id)
};

/// Its elements lack the abm id, the modification stamp, the company id and the two deletion flags.
class KAVRO_API UnitEDIterator : public kavro::ElementIterator<KAVROUnitEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROUnitEditListElement* GetNext();
};

/// The units: all of them by parent id, the changed ones by their own.
class KAVRO_API UnitEditList : public EditList {
 public:
  Util::Status Load(UnitEDIterator** out, DBMgr::DMTransaction* trans);
  Util::Status LoadElementsByModTime(UnitEDIterator** out, DBMgr::DMTransaction* trans);
};
