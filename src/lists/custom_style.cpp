#include <kavro/lists/custom_style.h>

#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROCustomStyleEditListElement;
using Row = CustomStyleRow;

const Table<Row> kStyles{
    "abmc_custom_style",
    kTransactionTableCodes,
    {
        FlaggedColumns("custom_style_id", "custom_style_abm_id"),
        Text("name", &Row::name),
        Number("style_record_id", &Row::style_record_id).NullWhenZero(),
        Number("attributes_id", &Row::attributes_id).NullWhenZero(),
        Number("style_view_type", &Row::style_view_type),
        Number("is_predefined_bool", &Row::is_predefined),
    },
};

const List<Element> kStyleList{
    {.type = DBVelMarType::CustomStyle, .table = abmc_custom_style, .order = custom_style_id},
    {
        AsLong(attributes_id, &Element::SetAttributesId),
        AsLong(custom_style_id, &Element::SetCustomStyleId),
        ListedFlags<Element>(),
        AsByte(is_predefined_bool, &Element::SetIsPredefined),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsText(name, &Element::SetName),
        AsLong(style_record_id, &Element::SetStyleRecordId),
        AsShort(style_view_type, &Element::SetStyleViewType),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
    },
    {.id = &Element::GetCustomStyleId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kStyles.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kStyles.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kStyles.Update(*this, row_, trans); }

const Element* CustomStyleEDIterator::GetNext() { return kStyleList.GetNext(*this, element_); }

void CustomStyleEditList::Load(CustomStyleEDIterator** out, DMTransaction* trans) {
  kStyleList.Load(out, trans).Ignore();
}

void CustomStyleEditList::LoadElementsByModTime(CustomStyleEDIterator** out, DMTransaction* trans) {
  kStyleList.LoadElementsByModTime(out, trans).Ignore();
}
