#pragma once

#include <kavro/core/entry.h>

namespace kavro {

struct CustomerMessageRow : FlaggedRow {
  long attributes_id;
  char cust_message[102];
};

}  // namespace kavro

/// A stored message to customers.
class KAVRO_API KAVROCustomerMessageEditListElement : public kavro::FlaggedEntry<kavro::CustomerMessageRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  KAVRO_NUMBER(long, CustomerMessageId, row_.id)
  KAVRO_READ_ONLY_TEXT(CustomerMessageAbmId, row_.abm_id)
  KAVRO_NUMBER(long, AttributesId, row_.attributes_id)
  KAVRO_TEXT(CustMessage, row_.cust_message)
};

class KAVRO_API CustomerMessageEDIterator : public kavro::ElementIterator<KAVROCustomerMessageEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROCustomerMessageEditListElement* GetNext();
};

/// The customer messages, by id.
class KAVRO_API CustomerMessageEditList : public EditList {
 public:
  void Load(CustomerMessageEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(CustomerMessageEDIterator** out, DBMgr::DMTransaction* trans);
};
