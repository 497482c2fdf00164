#include <kavro/lists/shipping_method.h>

#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROShippingEditListElement;
using Row = ShippingMethodRow;

const Table<Row> kMethods{
    "abmc_shipping",
    kTransactionTableCodes,
    {
        FlaggedColumns("shipping_id", "shipping_abm_id"),
        Text("name", &Row::name),
        Number("attributes_id", &Row::attributes_id).NullWhenZero(),
    },
};

const List<Element> kMethodList{
    {.type = DBVelMarType::ShippingMethod, .table = abmc_shipping, .order = shipping_id},
    {
        AsLong(attributes_id, &Element::SetAttributesId),
        ListedFlags<Element>(),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsText(name, &Element::SetName),
        AsLong(shipping_id, &Element::SetShippingId),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
    },
    {.id = &Element::GetShippingId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kMethods.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kMethods.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kMethods.Update(*this, row_, trans); }

const Element* ShippingMethodEDIterator::GetNext() { return kMethodList.GetNext(*this, element_); }

void ShippingMethodEditList::Load(ShippingMethodEDIterator** out, DMTransaction* trans) {
  kMethodList.Load(out, trans).Ignore();
}

void ShippingMethodEditList::LoadElementsByModTime(ShippingMethodEDIterator** out, DMTransaction* trans) {
  kMethodList.LoadElementsByModTime(out, trans).Ignore();
}
