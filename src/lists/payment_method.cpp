#include <kavro/lists/payment_method.h>

#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROPaymentMethodEditListElement;
using Row = PaymentMethodRow;

const Table<Row> kMethods{
    "abmc_payment_method",
    kTransactionTableCodes,
    {
        FlaggedColumns("payment_method_id", "payment_method_abm_id"),
        Text("name", &Row::name),
        Number("payment_method_type", &Row::payment_method_type),
    },
};

const List<Element> kMethodList{
    {.type = DBVelMarType::PaymentMethod, .table = abmc_payment_method, .order = payment_method_id},
    {
        ListedFlags<Element>(),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsText(name, &Element::SetName),
        AsLong(payment_method_id, &Element::SetPaymentMethodId),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsShort(payment_method_type, &Element::SetPaymentMethodType),
    },
    {.id = &Element::GetPaymentMethodId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kMethods.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kMethods.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kMethods.Update(*this, row_, trans); }

const Element* PaymentMethodEDIterator::GetNext() { return kMethodList.GetNext(*this, element_); }

void PaymentMethodEditList::Load(PaymentMethodEDIterator** out, DMTransaction* trans) {
  kMethodList.Load(out, trans).Ignore();
}

void PaymentMethodEditList::LoadElementsByModTime(PaymentMethodEDIterator** out, DMTransaction* trans) {
  kMethodList.LoadElementsByModTime(out, trans).Ignore();
}
