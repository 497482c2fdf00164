/*
 * Stores the components of grouped items in abmc_grouped_items, either one at a time or as the
 * whole list of an item. Both ways use the same column table; the list methods reach it through a
 * child table tied to item_id. A single element also carries a dirty mark, which its saves and its
 * delete pass along.
 */
#include <kavro/items/grouped_items.h>

#include "core/child_table.h"

using namespace kavro;

namespace {

using Element = KAVROGroupedItemsEditElement;
using Row = GroupedItemRow;

// The position is part of the key and the component's id is not, so one item can appear at several
// positions.
const Table<Row> kComponents{
    "abmc_grouped_items",
    kVelmarTableCodes,
    {
        Key("item_id", &Row::item_id),
        Number("sub_item_id", &Row::sub_item_id),
        Amount("quantity_qnty", &Row::quantity_qnty),
        Key("position", &Row::position),
        Number("unit_id", &Row::unit_id).NullWhenZero(),
    },
};

const ChildTable<Element, Row> kComponentsOfItem{kComponents, "item_id"};

}  // namespace

Status Element::Load(long item_id, long position, DMTransaction* trans) {
  return Loading(Check::kChild, trans, [&](DMTransaction* held) {
    row_ = {};
    row_.item_id = item_id;
    row_.position = position;
    // Cleared before the load, so even a failed one leaves no mark from the previous contents.
    dirty_.Set(false);
    return kComponents.DBLoad(row_, held);
  });
}

Status Element::Add(DMTransaction* trans) { return SaveChild(kComponents, Write::kInsert, row_, dirty_, trans); }
Status Element::Update(DMTransaction* trans) { return SaveChild(kComponents, Write::kUpdate, row_, dirty_, trans); }
Status Element::Delete(DMTransaction* trans) { return DeleteChild(kComponents, row_, dirty_, trans); }

Status KAVROGroupedItemsList::AddSubItem(const Element& item) { return Report(Put(item)); }

Status KAVROGroupedItemsList::Load(long item_id, DMTransaction* trans) {
  return kComponentsOfItem.Load(*this, item_id, trans);
}

Status KAVROGroupedItemsList::Update(long item_id, DMTransaction* trans) {
  return kComponentsOfItem.Update(*this, item_id, trans);
}

Status KAVROGroupedItemsList::Delete(long item_id, DMTransaction* trans) {
  // Only the item id is passed on, not this list.
  return kComponentsOfItem.Delete(item_id, trans);
}
