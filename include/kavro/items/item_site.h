#pragma once

#include <kavro/core/entry.h>

namespace kavro {

struct ItemSiteRow : FlaggedRow {
  long site_id;
  long item_id;
  char qnty_on_hand[22];
  char qnty_on_purchase_order[22];
  char qnty_on_sales_order[22];
  char qnty_on_pending_transfers[22];
  char qnty_to_be_built_by_pending_build_txns[22];
  char qnty_required_by_pending_build_txns[22];
  char reorder_level[22];
  char name[63];
  char assembly_build_point[22];
  char external_ident[65];
  char list_ident[65];
  long default_purchase_bin_id;
  long default_sales_bin_id;
  char reorder_inventory_qnty[22];
  char reorder_assembly_qnty[22];
};

}  // namespace kavro

/// One item at one site, with its quantities there. Update leaves the list ident alone.
class KAVRO_API KAVROItemSiteEditListElement : public kavro::FlaggedEntry<kavro::ItemSiteRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  KAVRO_NUMBER(long, ItemSiteId, row_.id)
  KAVRO_NUMBER(long, SiteId, row_.site_id)
  KAVRO_NUMBER(long, ItemId, row_.item_id)
  KAVRO_TEXT(QntyOnHand, row_.qnty_on_hand)
  KAVRO_TEXT(QntyOnPurchaseOrder, row_.qnty_on_purchase_order)
  KAVRO_TEXT(QntyOnSalesOrder, row_.qnty_on_sales_order)
  KAVRO_TEXT(QntyOnPendingTransfers, row_.qnty_on_pending_transfers)
  KAVRO_TEXT(QntyToBeBuiltByPendingBuildTxns, row_.qnty_to_be_built_by_pending_build_txns)
  KAVRO_TEXT(QntyRequiredByPendingBuildTxns, row_.qnty_required_by_pending_build_txns)
  KAVRO_TEXT(ReorderLevel, row_.reorder_level)
  KAVRO_READ_ONLY_TEXT(ItemSiteAbmId, row_.abm_id)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_TEXT(AssemblyBuildPoint, row_.assembly_build_point)
  KAVRO_TEXT(ExternalIdent, row_.external_ident)
  KAVRO_TEXT(ListIdent, row_.list_ident)
  KAVRO_NUMBER(long, DefaultPurchaseBinId, row_.default_purchase_bin_id)
  KAVRO_NUMBER(long, DefaultSalesBinId, row_.default_sales_bin_id)
  KAVRO_TEXT(ReorderInventoryQnty, row_.reorder_inventory_qnty)
  KAVRO_TEXT(ReorderAssemblyQnty, row_.reorder_assembly_qnty)
};

/// Each load has its own reader, which leaves the fields that it does not read as they are.
class KAVRO_API ItemSiteEDIterator : public kavro::ElementIterator<KAVROItemSiteEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  /// All but the abm id and the modification stamp. A text that does not fit is left empty, and the walk goes on.
  const KAVROItemSiteEditListElement* GetNext();
  /// For LoadMultipleElementsByItemAndSite: the item site's id, the site id and the item id.
  const KAVROItemSiteEditListElement* GetNextItemAndSiteColumnsOnly();
  /// For LoadOneElementByItemAndSite: the item site's id.
  const KAVROItemSiteEditListElement* GetNextRecNumColumnOnly();
};

/// The item sites, by id. The loads by item and site skip deleted rows, and leave the load stamp alone.
class KAVRO_API ItemSiteEditList : public EditList {
 public:
  void Load(ItemSiteEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(ItemSiteEDIterator** out, DBMgr::DMTransaction* trans);
  /// The rows of the site with `site_only`, else those of the item with `item_only`, else those of the pair.
  void LoadMultipleElementsByItemAndSite(ItemSiteEDIterator** out, unsigned long item_id, unsigned long site_id,
                                         bool site_only, bool item_only, DBMgr::DMTransaction* trans);
  /// The rows of the item at the site, or with `no_site` those at none.
  void LoadOneElementByItemAndSite(ItemSiteEDIterator** out, unsigned long item_id, unsigned long site_id,
                                   DBMgr::DMTransaction* trans, bool no_site);
};
