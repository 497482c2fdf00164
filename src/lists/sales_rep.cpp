#include <kavro/lists/sales_rep.h>

#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROSalesRepEditListElement;
using Row = SalesRepRow;

const Table<Row> kReps{
    "abmc_sales_rep",
    kTransactionTableCodes,
    {
        FlaggedColumns("sales_rep_id", "sales_rep_abm_id"),
        Number("name_id", &Row::name_id).NullWhenZero(),
        Number("attributes_id", &Row::attributes_id).NullWhenZero(),
        Text("initials", &Row::initials),
    },
};

const List<Element> kRepList{
    {.type = DBVelMarType::SalesRep, .table = abmc_sales_rep, .order = sales_rep_id},
    {
        AsLong(attributes_id, &Element::SetAttributesId),
        AsText(initials, &Element::SetInitials).Lenient(),
        ListedFlags<Element>(),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsLong(name_id, &Element::SetNameId),
        AsLong(sales_rep_id, &Element::SetSalesRepId),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
    },
    {.id = &Element::GetSalesRepId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kReps.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kReps.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kReps.Update(*this, row_, trans); }

const Element* SalesRepEDIterator::GetNext() { return kRepList.GetNext(*this, element_); }

void SalesRepEditList::Load(SalesRepEDIterator** out, DMTransaction* trans) { kRepList.Load(out, trans).Ignore(); }

void SalesRepEditList::LoadElementsByModTime(SalesRepEDIterator** out, DMTransaction* trans) {
  kRepList.LoadElementsByModTime(out, trans).Ignore();
}
