#pragma once

#include <kavro/core/display_index.h>
#include <kavro/core/entry.h>

namespace kavro {

struct MemorizedReportRow : TreeRow {
  char name[80];
  long memorized_report_data_id;
  short size;
  short is_group;
};

}  // namespace kavro

/// A saved report, or a group of them. It only names the report's data.
class KAVRO_API KAVROMemorizedReportsEditListElement : public kavro::TreeEntry<kavro::MemorizedReportRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  static Util::Status BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DBMgr::DMTransaction* trans);
  static Util::Status UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DBMgr::DMTransaction* trans);

  KAVRO_NUMBER(long, MemorizedReportsId, row_.id)
  KAVRO_READ_ONLY_TEXT(MemorizedReportsAbmId, row_.abm_id)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_NUMBER(long, MemorizedReportDataId, row_.memorized_report_data_id)
  KAVRO_NUMBER(short, Size, row_.size)
  KAVRO_NUMBER(short, IsGroup, row_.is_group)
};

class KAVRO_API MemRptEDIterator : public kavro::ElementIterator<KAVROMemorizedReportsEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROMemorizedReportsEditListElement* GetNext();
};

/// The memorized reports and their groups, by id.
class KAVRO_API MemRptEditList : public EditList {
 public:
  void Load(MemRptEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(MemRptEDIterator** out, DBMgr::DMTransaction* trans);
};
