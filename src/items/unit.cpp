#include <kavro/items/unit.h>

#include "core/display_order.h"
#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROUnitEditListElement;
using Row = UnitRow;

const Table<Row> kUnits{
    "abmc_unit",
    kTransactionTableCodes,
    {
        FlaggedColumns("unit_id", "unit_abm_id"),
        Number("parent_id", &Row::parent_id).NullWhenZero(),
        Text("name", &Row::name),
        Text("abbr", &Row::abbr),
        Amount("ratio", &Row::ratio),
        Number("base_unit_id", &Row::base_unit_id).NullWhenZero(),
        Number("type_of_set", &Row::type_of_set),
        Number("sublevel", &Row::sublevel),
    },
};

const ListColumns<Element> kUnitColumns{
    AsLong(unit_id, &Element::SetUnitId),
    AsLong(parent_id, &Element::SetParentId),
    AsText(name, &Element::SetName),
    AsText(abbr, &Element::SetAbbr),
    AsText(ratio, &Element::SetRatio),
    AsLong(base_unit_id, &Element::SetBaseUnitId),
    AsLong(type_of_set, &Element::SetTypeOfSet),
    AsByte(is_hidden_bool, &Element::SetIsHidden),
    AsLong(sublevel, &Element::SetSublevel),
    AsLong(timestamp_tms, &Element::SetTimestampTms),
    AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
};

const List<Element> kUnitList{
    {.type = DBVelMarType::Unit, .table = abmc_unit, .order = parent_id}, kUnitColumns, {.id = &Element::GetUnitId}};
const List<Element> kChangedUnits{
    {.type = DBVelMarType::Unit, .table = abmc_unit, .order = unit_id}, kUnitColumns, {.id = &Element::GetUnitId}};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kUnits.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kUnits.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kUnits.Update(*this, row_, trans); }

Status Element::BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DMTransaction* trans) {
  return LoadDisplayOrder(kUnits, tags, count, trans);
}

Status Element::UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DMTransaction* trans) {
  return UpdateDisplayOrder(kUnits, tags, trans);
}

const Element* UnitEDIterator::GetNext() { return kUnitList.GetNext(*this, element_); }

Status UnitEditList::Load(UnitEDIterator** out, DMTransaction* trans) { return kUnitList.Load(out, trans); }

Status UnitEditList::LoadElementsByModTime(UnitEDIterator** out, DMTransaction* trans) {
  return kChangedUnits.LoadElementsByModTime(out, trans);
}
