#include <kavro/items/item_site.h>

#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROItemSiteEditListElement;
using Row = ItemSiteRow;

const Table<Row> kItemSites{
    "abmc_item_site",
    kTransactionTableCodes,
    {
        FlaggedColumns("item_site_id", "item_site_abm_id"),
        Number("site_id", &Row::site_id).NullWhenZero(),
        Number("item_id", &Row::item_id).NullWhenZero(),
        Amount("qnty_on_hand", &Row::qnty_on_hand),
        Amount("qnty_on_purchase_order", &Row::qnty_on_purchase_order),
        Amount("qnty_on_sales_order", &Row::qnty_on_sales_order),
        Amount("qnty_on_pending_transfers", &Row::qnty_on_pending_transfers),
        Amount("qnty_to_be_built_by_pending_build_txns", &Row::qnty_to_be_built_by_pending_build_txns),
        Amount("qnty_required_by_pending_build_txns", &Row::qnty_required_by_pending_build_txns),
        Amount("reorder_level", &Row::reorder_level),
        Text("name", &Row::name),
        Amount("assembly_build_point", &Row::assembly_build_point),
        Text("external_ident", &Row::external_ident),
        Text("list_ident", &Row::list_ident).InsertOnly(),
        Number("default_purchase_bin_id", &Row::default_purchase_bin_id).NullWhenZero(),
        Number("default_sales_bin_id", &Row::default_sales_bin_id).NullWhenZero(),
        Amount("reorder_inventory_qnty", &Row::reorder_inventory_qnty),
        Amount("reorder_assembly_qnty", &Row::reorder_assembly_qnty),
    },
};

const ListColumns<Element> kIdColumn = AsLong(item_site_id, &Element::SetItemSiteId);

const ListColumns<Element> kPairColumns{
    kIdColumn,
    AsLong(site_id, &Element::SetSiteId),
    AsLong(item_id, &Element::SetItemId),
};

const ListColumns<Element> kAllColumns{
    kPairColumns,
    AsText(qnty_on_hand, &Element::SetQntyOnHand),
    AsText(qnty_on_purchase_order, &Element::SetQntyOnPurchaseOrder),
    AsText(qnty_on_sales_order, &Element::SetQntyOnSalesOrder),
    AsText(qnty_on_pending_transfers, &Element::SetQntyOnPendingTransfers),
    AsText(qnty_to_be_built_by_pending_build_txns, &Element::SetQntyToBeBuiltByPendingBuildTxns),
    AsText(qnty_required_by_pending_build_txns, &Element::SetQntyRequiredByPendingBuildTxns),
    AsText(reorder_level, &Element::SetReorderLevel),
    AsByte(is_hidden_bool, &Element::SetIsHidden),
    AsByte(is_deleted_bool, &Element::SetIsDeleted),
    AsByte(is_delete_pending_bool, &Element::SetIsDeletePending),
    AsLong(timestamp_tms, &Element::SetTimestampTms),
    AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
    AsLong(company_id, &Element::SetCompanyId),
    AsText(name, &Element::SetName),
    AsText(assembly_build_point, &Element::SetAssemblyBuildPoint),
    AsText(external_ident, &Element::SetExternalIdent),
    AsText(list_ident, &Element::SetListIdent),
    AsLong(default_purchase_bin_id, &Element::SetDefaultPurchaseBinId),
    AsLong(default_sales_bin_id, &Element::SetDefaultSalesBinId),
    AsText(reorder_inventory_qnty, &Element::SetReorderInventoryQnty),
    AsText(reorder_assembly_qnty, &Element::SetReorderAssemblyQnty),
};

const ListShape kShape{.type = DBVelMarType::ItemSite, .table = abmc_item_site, .order = item_site_id};
const List<Element> kItemSiteList{kShape, kAllColumns.Lenient(), {.id = &Element::GetItemSiteId}};
const List<Element> kPairList{kShape, kPairColumns, {.id = &Element::GetItemSiteId}};
const List<Element> kIdList{kShape, kIdColumn, {.id = &Element::GetItemSiteId}};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kItemSites.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kItemSites.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kItemSites.Update(*this, row_, trans); }

const Element* ItemSiteEDIterator::GetNext() { return kItemSiteList.GetNext(*this, element_); }
const Element* ItemSiteEDIterator::GetNextItemAndSiteColumnsOnly() { return kPairList.GetNext(*this, element_); }
const Element* ItemSiteEDIterator::GetNextRecNumColumnOnly() { return kIdList.GetNext(*this, element_); }

void ItemSiteEditList::Load(ItemSiteEDIterator** out, DMTransaction* trans) { kItemSiteList.Load(out, trans).Ignore(); }

void ItemSiteEditList::LoadElementsByModTime(ItemSiteEDIterator** out, DMTransaction* trans) {
  kItemSiteList.LoadElementsByModTime(out, trans).Ignore();
}

void ItemSiteEditList::LoadMultipleElementsByItemAndSite(ItemSiteEDIterator** out, unsigned long item,
                                                         unsigned long site, bool site_only, bool item_only,
                                                         DMTransaction* trans) {
  Loading([&] {
    Condition filter = Condition::IsFalse(is_deleted_bool);
    if (!site_only) KAVRO_TRY(filter.NarrowToId(item_id, static_cast<long>(item)));
    if (site_only || !item_only) KAVRO_TRY(filter.NarrowToId(site_id, static_cast<long>(site)));
    return kPairList.Query(out, trans, filter);
  }).Ignore();
}

void ItemSiteEditList::LoadOneElementByItemAndSite(ItemSiteEDIterator** out, unsigned long item, unsigned long site,
                                                   DMTransaction* trans, bool no_site) {
  Loading([&] {
    Condition filter = Condition::IsFalse(is_deleted_bool);
    KAVRO_TRY(filter.NarrowToId(item_id, static_cast<long>(item)));
    if (!no_site) KAVRO_TRY(filter.NarrowToId(site_id, static_cast<long>(site)));
    return kIdList.Query(out, trans, no_site ? filter && Condition::IsNull(site_id) : filter);
  }).Ignore();
}
