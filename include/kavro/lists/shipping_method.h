#pragma once

#include <kavro/core/entry.h>

namespace kavro {

struct ShippingMethodRow : FlaggedRow {
  char name[16];
  long attributes_id;
};

}  // namespace kavro

/// A way to ship.
class KAVRO_API KAVROShippingEditListElement : public kavro::FlaggedEntry<kavro::ShippingMethodRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  KAVRO_NUMBER(long, ShippingId, row_.id)
  KAVRO_READ_ONLY_TEXT(ShippingAbmId, row_.abm_id)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_NUMBER(long, AttributesId, row_.attributes_id)
};

class KAVRO_API ShippingMethodEDIterator : public kavro::ElementIterator<KAVROShippingEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROShippingEditListElement* GetNext();
};

/// The shipping methods, by id.
class KAVRO_API ShippingMethodEditList : public EditList {
 public:
  void Load(ShippingMethodEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(ShippingMethodEDIterator** out, DBMgr::DMTransaction* trans);
};
