#pragma once

#include <kavro/contacts/custom_field.h>
#include <kavro/core/display_index.h>
#include <kavro/core/edit_list.h>
#include <kavro/core/element.h>
#include <kavro/items/grouped_items.h>

#include <vector>

namespace kavro {

struct ItemRow {
  long company_id;
  long item_id;
  char item_abm_id[17];
  long timestamp_tms;
  long internal_modtimestamp_tms;
  long user_modtimestamp_tms;
  char name[32];
  short is_hidden_bool;
  short is_deleted_bool;
  short is_delete_pending_bool;
  long latest_target_id;
  long sales_tax_code_id;
  long asset_account_id;
  long cogs_account_id;
  long post_account_id;
  long payment_method_id;
  long preferred_vendor_id;
  long tax_agency_id;
  long attributes_id;
  long parent_id;
  short sublevel;
  short item_type;
  short print_grouped_bool;
  short special_type;
  short is_group_bool;
  short is_pass_thru_bool;
  short deposit_type;
  short was_imported_bool;
  short is_amt_incl_tax_bool;
  short is_used_on_purchase_trans_bool;
  short sales_tax_return_line_num;
  long purchase_tax_code_id;
  char gross_sales_price_amt[22];
  char gross_sales_price_pct[22];
  char gross_sales_price_qnty[22];
  char gross_unit_price_amt[22];
  char gross_unit_price_qnty[22];
  char description[4096];
  char sales_price_amt[22];
  char sales_price_pct[22];
  long num_grouped_items;
  char on_hand_qnty[22];
  char value_on_hand_amt[22];
  char average_cost_qnty[22];
  char reorder_point_qnty[22];
  char unit_cost_amt[22];
  char unit_cost_qnty[22];
  char on_order_qnty[22];
  char latest_target_date[11];
  char purchase_description[4096];
  char sales_order_qnty[22];
  char sales_price_qnty[22];
  char assembly_build_point_qnty[22];
  char purchase_date[11];
  char sale_date[11];
  char warranty_expire_date[11];
  short is_new_bool;
  char notes[4096];
  char asset_manager_num[11];
  char purchase_description2[51];
  char location[51];
  char vendor_MFG[51];
  char po_num[31];
  char serial_num[31];
  char cost_basis_amt[22];
  char accumulated_depreciation_amt[22];
  char book_value_amt[22];
  char sale_expense_amt[22];
  char manufacturer_part_num[32];
  char to_be_built_by_pending_build_txns_qnty[22];
  char required_by_pending_build_txns_qnty[22];
  long unit_set_id;
  char list_ident[65];
  char external_ident[65];
  short has_attachments_bool;
  char markup_amt[22];
  char markup_pct[22];
  short action_markup;
  short action_if_sn_non_unique;
  short action_if_sn_missing;
  short action_if_sn_not_available;
  short action_if_sn_mandatory;
  short is_sn_lot_num_enabled;
  short expiration_date_state;
  long category_id;
  short action_if_exp_date_blank;
  long class_id;
  char reorder_inventory_qnty[22];
  char reorder_assembly_qnty[22];
  char before_override_unit_cost_amt[22];
  short pref_cost_override;
  short pref_assembly_markup;
  long subtotal_fields;
  long subtotal_fields_multiplier;
};

}  // namespace kavro

/// An item's fields and its two lists.
struct KAVROItemElement : kavro::ItemRow {
  KAVROItemElement() : ItemRow() {}

  KAVROGroupedItemsList grouped_items;
  KAVROCustomFieldList custom_fields;
};

/// An item: the half that the user edits, the half that the program keeps, components and custom fields.
///
/// The caller chooses the id. An operation that fails leaves its earlier writes in the transaction: roll it back, and
/// a retry stores everything.
class KAVRO_API KAVROItemEditListElement : public KAVROEditListElement {
 public:
  /// Whether the items of a type have components. Only then are they read, written or removed. It may read; a write
  /// or a change of level from it is refused with ESQL::kWithinCallback.
  using HasGroupedItems = bool (*)(short item_type);

  /// Clears the item and reads it. An absent item gives 6042, and leaves only the id.
  Util::Status Load(long item_id, HasGroupedItems has_grouped_items, DBMgr::DMTransaction* trans);
  /// As Load, without the internal half.
  Util::Status LoadUser(long item_id, HasGroupedItems has_grouped_items, DBMgr::DMTransaction* trans);
  /// As Load, with nothing but the internal half.
  Util::Status LoadInternal(long item_id, DBMgr::DMTransaction* trans);
  /// Category 0 is stored as category 1. The list ident and the external ident are written here and never again.
  Util::Status Add(HasGroupedItems has_grouped_items, DBMgr::DMTransaction* trans);
  /// Writes the halves that changed and the lists that are dirty; an emptied list is not dirty. With the user half,
  /// the stored custom fields always become those of the list.
  /// When IsDeleted is 1 it removes the item's custom fields, components and history instead; the item's rows stay.
  Util::Status Update(HasGroupedItems has_grouped_items, DBMgr::DMTransaction* trans);
  void Clear() override;

  /// An item cannot do these without knowing which types have components.
  Util::Status Load(long, DBMgr::DMTransaction*) override { return Util::Status::GetNotImplemented(); }
  Util::Status Add(DBMgr::DMTransaction*) override { return Util::Status::GetNotImplemented(); }
  Util::Status Update(DBMgr::DMTransaction*) override { return Util::Status::GetNotImplemented(); }

  static Util::Status ConvertDate(DBMgr::IDBFileMgr* file);
  static Util::Status BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DBMgr::DMTransaction* trans);
  static Util::Status UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DBMgr::DMTransaction* trans);

  /// Appends the ids of a category's items. A complete read gives 6042, with or without items.
  static Util::Status LoadItemIDsByCategory(std::vector<int>& ids, long category_id, DBMgr::DMTransaction* trans);
  /// Moves items into a category. No ids give GetInvalidArg. Their modification time stays as it is, so
  /// LoadElementsByModTime does not pick the move up.
  static Util::Status UpdateItemsByCategoryId(const std::vector<int>& ids, long category_id,
                                              DBMgr::DMTransaction* trans);

  /// A change through this pointer marks neither half as changed. On an element from a list, such a change is stored
  /// for the fields that the list reads; set the others through their setters.
  KAVROItemElement* GetElement() {
    NoteExposed();
    return &item_;
  }
  KAVROGroupedItemsList* GetGroupedItems() { return &item_.grouped_items; }
  const KAVROGroupedItemsList* GetGroupedItems() const { return &item_.grouped_items; }
  KAVROCustomFieldList* GetCustomFields() { return &item_.custom_fields; }
  const KAVROCustomFieldList* GetCustomFields() const { return &item_.custom_fields; }

  /// Unlike SetItemId and SetCompanyId, these mark both halves as changed. The company id is not stored.
  void SetNewItemId(long id) {
    kavro::Raise(*this, changed_.user, changed_.internal);
    SetItemId(id);
  }
  void SetNewCompanyId(long id) {
    kavro::Raise(*this, changed_.user, changed_.internal);
    SetCompanyId(id);
  }

  KAVRO_NUMBER(long, CompanyId, item_.company_id)
  KAVRO_NUMBER(long, ItemId, item_.item_id)
  KAVRO_NUMBER(long, TimestampTms, item_.timestamp_tms, changed_.user)
  KAVRO_NUMBER(long, InternalModtimestampTms, item_.internal_modtimestamp_tms, changed_.internal)
  KAVRO_NUMBER(long, ModtimestampTms, item_.user_modtimestamp_tms, changed_.user)
  KAVRO_NUMBER(long, UserModtimestampTms, item_.user_modtimestamp_tms, changed_.user)
  KAVRO_TEXT(Name, item_.name, changed_.user)
  KAVRO_TEXT_POINTER(Name, item_.name)
  KAVRO_NUMBER(short, IsHidden, item_.is_hidden_bool, changed_.user)
  KAVRO_NUMBER(short, IsDeleted, item_.is_deleted_bool, changed_.user)
  KAVRO_NUMBER(short, IsDeletePending, item_.is_delete_pending_bool, changed_.user)
  KAVRO_NUMBER(long, LatestTargetId, item_.latest_target_id, changed_.internal)
  KAVRO_NUMBER(long, SalesTaxCodeId, item_.sales_tax_code_id, changed_.user)
  KAVRO_NUMBER(long, AssetAccountId, item_.asset_account_id, changed_.user)
  KAVRO_NUMBER(long, CogsAccountId, item_.cogs_account_id, changed_.user)
  KAVRO_NUMBER(long, PostAccountId, item_.post_account_id, changed_.user)
  KAVRO_NUMBER(long, PaymentMethodId, item_.payment_method_id, changed_.user)
  KAVRO_NUMBER(long, PreferredVendorId, item_.preferred_vendor_id, changed_.user)
  KAVRO_NUMBER(long, TaxAgencyId, item_.tax_agency_id, changed_.user)
  KAVRO_NUMBER(long, AttributesId, item_.attributes_id, changed_.user)
  KAVRO_NUMBER(long, ParentId, item_.parent_id, changed_.user)
  KAVRO_NUMBER(short, Sublevel, item_.sublevel, changed_.user)
  KAVRO_NUMBER(short, ItemType, item_.item_type, changed_.user)
  KAVRO_NUMBER(short, PrintGrouped, item_.print_grouped_bool, changed_.user)
  KAVRO_NUMBER(short, SpecialType, item_.special_type, changed_.internal)
  KAVRO_NUMBER(short, IsGroup, item_.is_group_bool, changed_.user)
  KAVRO_NUMBER(short, IsPassThru, item_.is_pass_thru_bool, changed_.user)
  KAVRO_NUMBER(short, DepositType, item_.deposit_type, changed_.user)
  KAVRO_NUMBER(short, WasImported, item_.was_imported_bool, changed_.user)
  KAVRO_NUMBER(short, IsAmtInclTax, item_.is_amt_incl_tax_bool, changed_.user)
  KAVRO_NUMBER(short, IsUsedOnPurchase, item_.is_used_on_purchase_trans_bool, changed_.user)
  KAVRO_NUMBER(short, SalesTaxReturnLine, item_.sales_tax_return_line_num, changed_.user)
  KAVRO_NUMBER(long, PurchaseTaxCodeId, item_.purchase_tax_code_id, changed_.user)
  KAVRO_TEXT(GrossSalesPriceAmt, item_.gross_sales_price_amt, changed_.user)
  KAVRO_TEXT(GrossSalesPricePct, item_.gross_sales_price_pct, changed_.user)
  KAVRO_TEXT(GrossSalesPriceQnty, item_.gross_sales_price_qnty, changed_.user)
  KAVRO_TEXT(GrossUnitCostAmt, item_.gross_unit_price_amt, changed_.user)
  KAVRO_TEXT(GrossUnitCostQnty, item_.gross_unit_price_qnty, changed_.user)
  KAVRO_TEXT(Description, item_.description, changed_.user)
  KAVRO_TEXT_POINTER(Description, item_.description)
  KAVRO_TEXT(SalesPriceAmt, item_.sales_price_amt, changed_.user)
  KAVRO_TEXT(SalesPricePct, item_.sales_price_pct, changed_.user)
  KAVRO_NUMBER(long, NumGroupedItems, item_.num_grouped_items, changed_.user)
  KAVRO_TEXT(OnHandQnty, item_.on_hand_qnty, changed_.internal)
  KAVRO_TEXT(ValueOnHandAmt, item_.value_on_hand_amt, changed_.internal)
  KAVRO_TEXT(AverageCostQnty, item_.average_cost_qnty, changed_.internal)
  KAVRO_TEXT(ReorderPointQnty, item_.reorder_point_qnty, changed_.user)
  KAVRO_TEXT(UnitCostAmt, item_.unit_cost_amt, changed_.user)
  KAVRO_TEXT(UnitCostQnty, item_.unit_cost_qnty, changed_.user)
  KAVRO_TEXT(OnOrderQnty, item_.on_order_qnty, changed_.internal)
  KAVRO_TEXT(LatestTargetDate, item_.latest_target_date, changed_.internal)
  KAVRO_TEXT(PurchaseDescription, item_.purchase_description, changed_.user)
  KAVRO_TEXT_POINTER(PurchaseDescription, item_.purchase_description)
  KAVRO_TEXT(SalesOrderQnty, item_.sales_order_qnty, changed_.internal)
  KAVRO_TEXT(SalesPriceQnty, item_.sales_price_qnty, changed_.user)
  KAVRO_TEXT(AssemblyBuildPointQnty, item_.assembly_build_point_qnty, changed_.user)
  KAVRO_TEXT(PurchaseDate, item_.purchase_date, changed_.user)
  KAVRO_TEXT(SaleDate, item_.sale_date, changed_.user)
  KAVRO_TEXT(WarrantyExpireDate, item_.warranty_expire_date, changed_.user)
  KAVRO_NUMBER(short, IsNew, item_.is_new_bool, changed_.user)
  KAVRO_TEXT(Notes, item_.notes, changed_.user)
  KAVRO_TEXT_POINTER(Notes, item_.notes)
  KAVRO_TEXT(AssetManagerNum, item_.asset_manager_num, changed_.user)
  KAVRO_TEXT_POINTER(AssetManagerNum, item_.asset_manager_num)
  KAVRO_TEXT(PurchaseDescription2, item_.purchase_description2, changed_.user)
  KAVRO_TEXT_POINTER(PurchaseDescription2, item_.purchase_description2)
  KAVRO_TEXT(Location, item_.location, changed_.user)
  KAVRO_TEXT_POINTER(Location, item_.location)
  KAVRO_TEXT(VendorMFG, item_.vendor_MFG, changed_.user)
  KAVRO_TEXT_POINTER(VendorMFG, item_.vendor_MFG)
  KAVRO_TEXT(PoNum, item_.po_num, changed_.user)
  KAVRO_TEXT_POINTER(PoNum, item_.po_num)
  KAVRO_TEXT(SerialNum, item_.serial_num, changed_.user)
  KAVRO_TEXT_POINTER(SerialNum, item_.serial_num)
  KAVRO_TEXT(CostBasisAmt, item_.cost_basis_amt, changed_.user)
  KAVRO_TEXT(AccumulatedDepreciationAmt, item_.accumulated_depreciation_amt, changed_.user)
  KAVRO_TEXT(BookValueAmt, item_.book_value_amt, changed_.user)
  KAVRO_TEXT(SaleExpenseAmt, item_.sale_expense_amt, changed_.user)
  KAVRO_TEXT(ManufacturerPartNum, item_.manufacturer_part_num, changed_.user)
  KAVRO_TEXT_POINTER(ManufacturerPartNum, item_.manufacturer_part_num)
  KAVRO_TEXT(ToBeBuiltByPendingBuildTxnsQnty, item_.to_be_built_by_pending_build_txns_qnty, changed_.internal)
  KAVRO_TEXT(RequiredByPendingBuildTxnsQnty, item_.required_by_pending_build_txns_qnty, changed_.internal)
  KAVRO_NUMBER(long, UnitSetId, item_.unit_set_id, changed_.user)
  KAVRO_TEXT(ListIdent, item_.list_ident, changed_.internal)
  KAVRO_TEXT(ExternalIdent, item_.external_ident)
  KAVRO_NUMBER(short, HasAttachments, item_.has_attachments_bool, changed_.user)
  KAVRO_TEXT(MarkupAmt, item_.markup_amt, changed_.user)
  KAVRO_TEXT(MarkupPct, item_.markup_pct, changed_.user)
  KAVRO_NUMBER(short, ActionMarkup, item_.action_markup, changed_.user)
  KAVRO_NUMBER(short, ActionIfSnNonUnique, item_.action_if_sn_non_unique, changed_.user)
  KAVRO_NUMBER(short, ActionIfSnMissing, item_.action_if_sn_missing, changed_.user)
  KAVRO_NUMBER(short, ActionIfSnNotAvailable, item_.action_if_sn_not_available, changed_.user)
  KAVRO_NUMBER(short, ActionIfSnMandatory, item_.action_if_sn_mandatory, changed_.user)
  KAVRO_NUMBER(short, IsSnLotNumberEnabled, item_.is_sn_lot_num_enabled, changed_.user)
  KAVRO_NUMBER(short, ExpirationDateState, item_.expiration_date_state, changed_.user)
  KAVRO_NUMBER(long, CategoryId, item_.category_id, changed_.user)
  KAVRO_NUMBER(short, ActionIfExpDateBlank, item_.action_if_exp_date_blank, changed_.user)
  KAVRO_NUMBER(long, ClassId, item_.class_id, changed_.user)
  KAVRO_TEXT(ReorderInventoryQnty, item_.reorder_inventory_qnty, changed_.user)
  KAVRO_TEXT(ReorderAssemblyQnty, item_.reorder_assembly_qnty, changed_.user)
  KAVRO_TEXT(BeforeOverrideUnitCostAmt, item_.before_override_unit_cost_amt, changed_.user)
  KAVRO_NUMBER(short, PrefCostOverride, item_.pref_cost_override, changed_.user)
  KAVRO_NUMBER(short, PrefAssemblyMarkup, item_.pref_assembly_markup, changed_.user)
  KAVRO_NUMBER(long, SubTotalFields, item_.subtotal_fields, changed_.user)
  KAVRO_NUMBER(long, SubTotalFieldsMultiplier, item_.subtotal_fields_multiplier, changed_.user)

 private:
  void ClearTo(long item_id);
  Util::Status LoadLists(HasGroupedItems has_grouped_items, DBMgr::DMTransaction* trans);
  Util::Status RemoveDependants(HasGroupedItems has_grouped_items, DBMgr::DMTransaction* trans);

  KAVROItemElement item_;
  kavro::ChangedHalves changed_;
};

/// Its elements lack the two lists, the abm id, the attributes id, the value on hand, the latest target and its date,
/// the internal modification time and the subtotal fields, and both their halves count as changed. An Update of one
/// keeps these as stored (see ElementIterator). A text that does not fit is left empty, and the walk goes on.
class KAVRO_API ItemEDIterator : public kavro::ElementIterator<KAVROItemEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROItemEditListElement* GetNext();
};

/// The items, deleted ones too, by id.
class KAVRO_API ItemEditList : public EditList {
 public:
  void Load(ItemEDIterator** out, DBMgr::DMTransaction* trans);
  /// The items with a change to either half.
  void LoadElementsByModTime(ItemEDIterator** out, DBMgr::DMTransaction* trans);
  /// Runs a query that has the columns of "ItemLoadQuery", and leaves the load stamp alone.
  Util::Status ProcessCannedQuery(ItemEDIterator** out, DQE::IDBDynamicCannedQuery* query);
};
