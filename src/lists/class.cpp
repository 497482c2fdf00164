#include <kavro/lists/class.h>

#include "core/display_order.h"
#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROClassEditListElement;
using Row = ClassRow;

const Table<Row> kClasses{
    "abmc_class",
    kTransactionTableCodes,
    {
        TreeColumns("class_id", "class_abm_id"),
        Text("name", &Row::name),
        Number("attributes_id", &Row::attributes_id).NullWhenZero(),
        Number("was_imported_bool", &Row::was_imported),
    },
};

const List<Element> kClassList{
    {.type = DBVelMarType::Class, .table = abmc_class, .order = class_id},
    {
        AsLong(attributes_id, &Element::SetAttributesId),
        AsLong(class_id, &Element::SetClassId),
        ListedFlags<Element>(),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsText(name, &Element::SetName),
        AsLong(parent_id, &Element::SetParentId),
        AsShort(sublevel, &Element::SetSublevel),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsByte(was_imported_bool, &Element::SetWasImported),
    },
    {.id = &Element::GetClassId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kClasses.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kClasses.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kClasses.Update(*this, row_, trans); }

Status Element::BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DMTransaction* trans) {
  return LoadDisplayOrder(kClasses, tags, count, trans);
}

Status Element::UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DMTransaction* trans) {
  return UpdateDisplayOrder(kClasses, tags, trans);
}

const Element* ClassEDIterator::GetNext() { return kClassList.GetNext(*this, element_); }

Status ClassEditList::Load(ClassEDIterator** out, DMTransaction* trans) { return kClassList.Load(out, trans); }

Status ClassEditList::LoadElementsByModTime(ClassEDIterator** out, DMTransaction* trans) {
  return kClassList.LoadElementsByModTime(out, trans);
}
