#pragma once

#include <kavro/core/entry.h>

namespace kavro {

struct PaymentMethodRow : FlaggedRow {
  char name[32];
  short payment_method_type;
};

}  // namespace kavro

/// A way to pay.
class KAVRO_API KAVROPaymentMethodEditListElement : public kavro::FlaggedEntry<kavro::PaymentMethodRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  KAVRO_NUMBER(long, PaymentMethodId, row_.id)
  KAVRO_READ_ONLY_TEXT(PaymentMethodAbmId, row_.abm_id)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_NUMBER(short, PaymentMethodType, row_.payment_method_type)
};

class KAVRO_API PaymentMethodEDIterator : public kavro::ElementIterator<KAVROPaymentMethodEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROPaymentMethodEditListElement* GetNext();
};

/// The payment methods, by id.
class KAVRO_API PaymentMethodEditList : public EditList {
 public:
  void Load(PaymentMethodEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(PaymentMethodEDIterator** out, DBMgr::DMTransaction* trans);
};
