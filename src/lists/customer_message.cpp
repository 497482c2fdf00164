#include <kavro/lists/customer_message.h>

#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROCustomerMessageEditListElement;
using Row = CustomerMessageRow;

const Table<Row> kMessages{
    "abmc_customer_message",
    kTransactionTableCodes,
    {
        FlaggedColumns("customer_message_id", "customer_message_abm_id"),
        Number("attributes_id", &Row::attributes_id).NullWhenZero(),
        Text("cust_message", &Row::cust_message),
    },
};

const List<Element> kMessageList{
    {.type = DBVelMarType::CustomerMessage, .table = abmc_customer_message, .order = customer_message_id},
    {
        AsLong(attributes_id, &Element::SetAttributesId),
        AsText(cust_message, &Element::SetCustMessage),
        AsLong(customer_message_id, &Element::SetCustomerMessageId),
        ListedFlags<Element>(),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
    },
    {.id = &Element::GetCustomerMessageId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kMessages.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kMessages.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kMessages.Update(*this, row_, trans); }

const Element* CustomerMessageEDIterator::GetNext() { return kMessageList.GetNext(*this, element_); }

void CustomerMessageEditList::Load(CustomerMessageEDIterator** out, DMTransaction* trans) {
  kMessageList.Load(out, trans).Ignore();
}

void CustomerMessageEditList::LoadElementsByModTime(CustomerMessageEDIterator** out, DMTransaction* trans) {
  kMessageList.LoadElementsByModTime(out, trans).Ignore();
}
