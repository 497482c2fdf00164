#include <kavro/items/category.h>

#include "core/display_order.h"
#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROCategoriesEditListElement;
using Row = CategoryRow;

const Table<Row> kCategories{
    "abmc_categories",
    kTransactionTableCodes,
    {
        Key("category_id", &Row::category_id).NullWhenZero(),
        Text("category_name", &Row::category_name),
        Text("category_desc", &Row::category_desc),
        Number("parent_id", &Row::parent_id).NullWhenZero(),
        Number("sublevel", &Row::sublevel),
        Number("is_hidden_bool", &Row::is_hidden),
        Number("is_deleted_bool", &Row::is_deleted),
        Number("is_delete_pending_bool", &Row::is_delete_pending),
        Stamps(&Row::db_created_tms, &Row::db_modified_tms),
        Number("timestamp_tms", &Row::timestamp_tms),
        Number("modtimestamp_tms", &Row::modtimestamp_tms),
    },
};

const Table<Row> kPlaceInTree = kCategories.Only({"parent_id", "sublevel", "is_hidden_bool", "is_deleted_bool",
                                                  "is_delete_pending_bool", "timestamp_tms", "modtimestamp_tms"});

const List<Element> kCategoryList{
    {.type = DBVelMarType::Category, .table = abmc_categories, .order = category_id},
    {
        ListedFlags<Element>(),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsText(category_name, &Element::SetCategoryName),
        AsLong(category_id, &Element::SetCategoryId),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsText(category_desc, &Element::SetCategoryDesc),
        AsForeignKey(parent_id, &Element::SetParentId),
        AsShort(sublevel, &Element::SetSublevel),
    },
    {.id = &Element::GetCategoryId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kCategories.Load(*this, row_, {id}, trans); }
Status Element::Update(DMTransaction* trans) { return kCategories.Update(*this, row_, trans); }
Status Element::UpdateParentAndSubLevel(DMTransaction* trans) { return kPlaceInTree.Update(row_, trans); }
Status Element::Delete(long id, DMTransaction* trans) { return kCategories.Delete({id}, trans); }

Status Element::Add(DMTransaction* trans) {
  return Listing::Added(*this, Operation([&] {
    KAVRO_TRY(kCategories.Add(row_, trans));
    return LoadIdentity(trans, TransactionStatement(kAddFailed).Unrecorded(), row_.category_id);
  }));
}

Status Element::BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DMTransaction* trans) {
  return LoadDisplayOrder(kCategories, tags, count, trans);
}

Status Element::UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DMTransaction* trans) {
  return UpdateDisplayOrder(kCategories, tags, trans);
}

const Element* CategoryEDIterator::GetNext() { return kCategoryList.GetNext(*this, element_); }

Status CategoryEditList::Load(CategoryEDIterator** out, DMTransaction* trans) { return kCategoryList.Load(out, trans); }

Status CategoryEditList::LoadElementsByModTime(CategoryEDIterator** out, DMTransaction* trans) {
  return kCategoryList.LoadElementsByModTime(out, trans);
}
