/*
 * Checks payment template records against one description of the es_payment_template columns,
 * which the record test and the list test share. The last test leaves the description aside and
 * follows a record with id zero through Add and Update in one transaction.
 */
#include <kavro/payroll/payment_template.h>

#include "support/conformance.h"

namespace {

using PaymentTemplateTest = CompanyFileTest;
using Record = KAVROPaymentTemplateEditListElement;

// Returns a new subject on each call, so the two tests that use it share no state. A column's
// name, width and kind are stated here once and hold for both.
conformance::Subject<Record> PaymentTemplates() {
  return {"es_payment_template",
          conformance::kTransactionTable,
          {
              FIELD(PaymentTemplateId, "payment_template_id").Key(),
              FIELD(RulesPaymentTemplateId, "rules_payment_template_id").Width(31),
              FIELD(RulesFrequencyId, "rules_frequency_id").Width(31),
              FIELD(RulesSubmitMethodId, "rules_submit_method_id").Width(31),
              FIELD(Name, "name").Width(50),
              FIELD(VendorId, "vendor_id").NullWhenZero(),
              FIELD(AgencyAccountNumber, "agency_account_number").Width(20),
              FIELD(PaymentTemplateType, "payment_template_type"),
              FIELD(UserFrequencyType, "user_frequency_type"),
              FIELD(UserScheduleNum, "user_schedule_num"),
              FIELD(UserScheduleDate, "user_schedule_date").Date(),
              FIELD(IsHidden, "is_hidden_bool"),
              FIELD(IsDeleted, "is_deleted_bool"),
              FIELD(IsDeletePending, "is_delete_pending_bool"),
              FIELD(ModtimestampTms, "modtimestamp_tms"),
              FIELD(TimestampTms, "timestamp_tms"),
              FIELD(StartEffectiveDate, "start_effective_date").Date().NotListed(),
              FIELD(EndEffectiveDate, "end_effective_date").Date().NotListed(),
              FIELD(Bitfields, "bitfields"),
              FIELD(Other, "other").Width(1023).NotListed(),
              FIELD(PaymentTemplateAbmId, "payment_template_abm_id").NotListed(),
              FIELD(DbModifiedTms, "db_modified_tms").NotListed(),
              FIELD(CompanyId, "company_id").NotListed(),
              FIELD(ThresholdAmount, "threshold_amount").Amount().NotListed(),
          }};
}

TEST_F(PaymentTemplateTest, Record) { PaymentTemplates().Check(*this); }

TEST_F(PaymentTemplateTest, List) {
  PaymentTemplates().CheckList<PaymentTemplateEditList, PaymentTemplateEDIterator>(*this);
}

TEST_F(PaymentTemplateTest, IdZeroIsStoredAsNullAndMatchesNoRow) {
  Record record;
  // No setter has run, so this also shows that Add accepts a record without an id.
  ASSERT_OK(record.Add(trans));
  EXPECT_EQ(Sql("SELECT payment_template_id FROM es_payment_template"), "NULL");
  // The row from the Add is still there. 6042 comes from its NULL key, which no comparison with an
  // id can match.
  EXPECT_CODE(6042, record.Update(trans));
}

}  // namespace
