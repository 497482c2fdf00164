#pragma once

#include <kavro/core/entry.h>

namespace kavro {

struct CustomStyleRow : FlaggedRow {
  char name[42];
  long style_record_id;
  long attributes_id;
  short style_view_type;
  short is_predefined;
};

}  // namespace kavro

/// A name for a style record and a view type.
class KAVRO_API KAVROCustomStyleEditListElement : public kavro::FlaggedEntry<kavro::CustomStyleRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  KAVRO_NUMBER(long, CustomStyleId, row_.id)
  KAVRO_READ_ONLY_TEXT(CustomStyleAbmId, row_.abm_id)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_NUMBER(long, StyleRecordId, row_.style_record_id)
  KAVRO_NUMBER(long, AttributesId, row_.attributes_id)
  KAVRO_NUMBER(short, StyleViewType, row_.style_view_type)
  KAVRO_NUMBER(short, IsPredefined, row_.is_predefined)
};

class KAVRO_API CustomStyleEDIterator : public kavro::ElementIterator<KAVROCustomStyleEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROCustomStyleEditListElement* GetNext();
};

/// The custom styles, by id.
class KAVRO_API CustomStyleEditList : public EditList {
 public:
  void Load(CustomStyleEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(CustomStyleEDIterator** out, DBMgr::DMTransaction* trans);
};
