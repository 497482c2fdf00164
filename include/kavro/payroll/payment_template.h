#pragma once

#include <kavro/core/entry.h>

namespace kavro {

struct PaymentTemplateRow : FlaggedRow {
  char rules_payment_template_id[32];
  char rules_frequency_id[32];
  char rules_submit_method_id[32];
  char name[51];
  long vendor_id;
  char agency_account_number[21];
  short payment_template_type;
  short user_frequency_type;
  long user_schedule_num;
  char user_schedule_date[11];
  char start_effective_date[11];
  char end_effective_date[11];
  long bitfields;
  char other[1024];
  char threshold_amount[22];
};

}  // namespace kavro

/// How and when an agency is paid.
/// The vendor id is not looked up, and the agency account number is stored in the clear.
class KAVRO_API KAVROPaymentTemplateEditListElement : public kavro::FlaggedEntry<kavro::PaymentTemplateRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  KAVRO_NUMBER(long, PaymentTemplateId, row_.id)
  KAVRO_TEXT(RulesPaymentTemplateId, row_.rules_payment_template_id)
  KAVRO_TEXT(RulesFrequencyId, row_.rules_frequency_id)
  KAVRO_TEXT(RulesSubmitMethodId, row_.rules_submit_method_id)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_NUMBER(long, VendorId, row_.vendor_id)
  KAVRO_TEXT(AgencyAccountNumber, row_.agency_account_number)
  KAVRO_NUMBER(short, PaymentTemplateType, row_.payment_template_type)
  KAVRO_NUMBER(short, UserFrequencyType, row_.user_frequency_type)
  KAVRO_NUMBER(long, UserScheduleNum, row_.user_schedule_num)
  KAVRO_TEXT(UserScheduleDate, row_.user_schedule_date)
  KAVRO_TEXT(StartEffectiveDate, row_.start_effective_date)
  KAVRO_TEXT(EndEffectiveDate, row_.end_effective_date)
  KAVRO_NUMBER(long, Bitfields, row_.bitfields)
  KAVRO_TEXT(Other, row_.other)
  KAVRO_READ_ONLY_TEXT(PaymentTemplateAbmId, row_.abm_id)
  KAVRO_TEXT(ThresholdAmount, row_.threshold_amount)
};

/// Its elements also lack the effective dates, the free text and the threshold.
class KAVRO_API PaymentTemplateEDIterator : public kavro::ElementIterator<KAVROPaymentTemplateEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROPaymentTemplateEditListElement* GetNext();
};

/// The payment templates, by id.
class KAVRO_API PaymentTemplateEditList : public EditList {
 public:
  void Load(PaymentTemplateEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(PaymentTemplateEDIterator** out, DBMgr::DMTransaction* trans);
};
