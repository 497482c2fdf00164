#include <kavro/lists/class.h>

#include "core/display_order.h"
#include "core/list.h"
#include "core/table.h"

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
        Key("class_id", &Row::class_id).NullWhenZero(),
        Stamps(&Row::db_modified_tms),
        Number("timestamp_tms", &Row::timestamp_tms),
        Number("modtimestamp_tms", &Row::modtimestamp_tms),
        Text("name", &Row::name),
        Number("is_hidden_bool", &Row::is_hidden),
        Number("is_deleted_bool", &Row::is_deleted),
        Number("is_delete_pending_bool", &Row::is_delete_pending),
        Number("attributes_id", &Row::attributes_id).NullWhenZero(),
        Number("parent_id", &Row::parent_id).NullWhenZero(),
        Number("sublevel", &Row::sublevel),
        Number("was_imported_bool", &Row::was_imported),
        AbmId("class_abm_id", &Row::class_abm_id),
        Number("company_id", &Row::company_id),
    },
};

const List<Element> kClassList{
    {.type = DBVelMarType::Class, .table = abmc_class, .order = class_id},
    {
        AsLong(attributes_id, &Element::SetAttributesId),
        AsLong(class_id, &Element::SetClassId),
        AsByte(is_deleted_bool, &Element::SetIsDeleted),
        AsByte(is_delete_pending_bool, &Element::SetIsDeletePending),
        AsByte(is_hidden_bool, &Element::SetIsHidden),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsText(name, &Element::SetName),
        AsLong(parent_id, &Element::SetParentId),
        AsShort(sublevel, &Element::SetSublevel),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsByte(was_imported_bool, &Element::SetWasImported),
    },
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kClasses.Load(row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kClasses.Add(row_, trans); }
Status Element::Update(DMTransaction* trans) { return kClasses.Update(row_, trans); }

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
