#include <kavro/payroll/payment_template.h>

#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROPaymentTemplateEditListElement;
using Row = PaymentTemplateRow;

const Table<Row> kPaymentTemplates{
    "es_payment_template",
    kTransactionTableCodes,
    {
        FlaggedColumns("payment_template_id", "payment_template_abm_id"),
        Text("rules_payment_template_id", &Row::rules_payment_template_id),
        Text("rules_frequency_id", &Row::rules_frequency_id),
        Text("rules_submit_method_id", &Row::rules_submit_method_id),
        Text("name", &Row::name),
        Number("vendor_id", &Row::vendor_id).NullWhenZero(),
        Text("agency_account_number", &Row::agency_account_number),
        Number("payment_template_type", &Row::payment_template_type),
        Number("user_frequency_type", &Row::user_frequency_type),
        Number("user_schedule_num", &Row::user_schedule_num),
        Date("user_schedule_date", &Row::user_schedule_date),
        Date("start_effective_date", &Row::start_effective_date),
        Date("end_effective_date", &Row::end_effective_date),
        Number("bitfields", &Row::bitfields),
        Text("other", &Row::other),
        Amount("threshold_amount", &Row::threshold_amount),
    },
};

const List<Element> kPaymentTemplateList{
    {.type = DBVelMarType::PaymentTemplate, .table = es_payment_template, .order = payment_template_id},
    {
        AsLong(payment_template_id, &Element::SetPaymentTemplateId),
        AsText(rules_payment_template_id, &Element::SetRulesPaymentTemplateId),
        AsText(rules_frequency_id, &Element::SetRulesFrequencyId),
        AsText(rules_submit_method_id, &Element::SetRulesSubmitMethodId),
        AsText(name, &Element::SetName),
        AsLong(vendor_id, &Element::SetVendorId),
        AsText(agency_account_number, &Element::SetAgencyAccountNumber),
        AsShort(payment_template_type, &Element::SetPaymentTemplateType),
        AsShort(user_frequency_type, &Element::SetUserFrequencyType),
        AsLong(user_schedule_num, &Element::SetUserScheduleNum),
        AsDate(user_schedule_date, &Element::SetUserScheduleDate).Lenient(),
        AsByte(is_hidden_bool, &Element::SetIsHidden),
        AsByte(is_deleted_bool, &Element::SetIsDeleted),
        AsByte(is_delete_pending_bool, &Element::SetIsDeletePending),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsLong(bitfields, &Element::SetBitfields),
    },
    {.id = &Element::GetPaymentTemplateId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kPaymentTemplates.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kPaymentTemplates.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kPaymentTemplates.Update(*this, row_, trans); }

const Element* PaymentTemplateEDIterator::GetNext() { return kPaymentTemplateList.GetNext(*this, element_); }

void PaymentTemplateEditList::Load(PaymentTemplateEDIterator** out, DMTransaction* trans) {
  kPaymentTemplateList.Load(out, trans).Ignore();
}

void PaymentTemplateEditList::LoadElementsByModTime(PaymentTemplateEDIterator** out, DMTransaction* trans) {
  kPaymentTemplateList.LoadElementsByModTime(out, trans).Ignore();
}
