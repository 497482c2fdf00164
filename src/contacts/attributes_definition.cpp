#include <kavro/contacts/attributes_definition.h>

#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROAttributesDefinitionEditListElement;
using Row = AttributesDefinitionRow;

const Table<Row> kDefinitions{
    "abmc_attributes_definition",
    kTransactionTableCodes,
    {
        EntryColumns("attributes_definition_id", "attributes_definition_abm_id"),
        Text("name", &Row::name),
        Number("data_type", &Row::data_type),
        Number("list_access", &Row::list_access),
        Number("trans_access", &Row::trans_access),
        Number("control_flags", &Row::control_flags),
        Text("owner_guid", &Row::owner_guid),
    },
};

const List<Element> kDefinitionList{
    {.type = DBVelMarType::AttributesDefinition,
     .table = abmc_attributes_definition,
     .order = attributes_definition_id},
    {
        AsLong(attributes_definition_id, &Element::SetAttributesDefinitionId),
        AsLong(control_flags, &Element::SetControlFlags),
        AsShort(data_type, &Element::SetDataType),
        AsLong(list_access, &Element::SetListAccess),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsText(name, &Element::SetName),
        AsText(owner_guid, &Element::SetOwnerGuid),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsLong(trans_access, &Element::SetTransAccess),
    },
    {.id = &Element::GetAttributesDefinitionId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kDefinitions.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kDefinitions.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kDefinitions.Update(*this, row_, trans); }

const Element* AttributesDefinitionEDIterator::GetNext() { return kDefinitionList.GetNext(*this, element_); }

void AttributesDefinitionEditList::Load(AttributesDefinitionEDIterator** out, DMTransaction* trans) {
  kDefinitionList.Load(out, trans).Ignore();
}

void AttributesDefinitionEditList::LoadElementsByModTime(AttributesDefinitionEDIterator** out, DMTransaction* trans) {
  kDefinitionList.LoadElementsByModTime(out, trans).Ignore();
}
