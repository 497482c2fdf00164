#pragma once

#include <kavro/core/entry.h>

namespace kavro {

struct AttributesDefinitionRow : EntryRow {
  char name[32];
  short data_type;
  long list_access;
  long trans_access;
  long control_flags;
  char owner_guid[40];
};

}  // namespace kavro

/// The definition of an attribute: its name, data type, access values and owner.
class KAVRO_API KAVROAttributesDefinitionEditListElement : public kavro::Entry<kavro::AttributesDefinitionRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  KAVRO_NUMBER(long, AttributesDefinitionId, row_.id)
  KAVRO_READ_ONLY_TEXT(AttributesDefinitionAbmId, row_.abm_id)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_NUMBER(short, DataType, row_.data_type)
  KAVRO_NUMBER(long, ListAccess, row_.list_access)
  KAVRO_NUMBER(long, TransAccess, row_.trans_access)
  KAVRO_NUMBER(long, ControlFlags, row_.control_flags)
  KAVRO_TEXT(OwnerGuid, row_.owner_guid)
};

class KAVRO_API AttributesDefinitionEDIterator
    : public kavro::ElementIterator<KAVROAttributesDefinitionEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROAttributesDefinitionEditListElement* GetNext();
};

/// The attribute definitions, by id.
class KAVRO_API AttributesDefinitionEditList : public EditList {
 public:
  void Load(AttributesDefinitionEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(AttributesDefinitionEDIterator** out, DBMgr::DMTransaction* trans);
};
