/*
 * Loads, saves and deletes items whose fields are split over a user table and an internal table,
 * together with their custom fields and grouped items. The main row is handled before the lists,
 * because it supplies the ids and the item type that they depend on. Whether a type has grouped
 * items is decided by a function that the caller passes in. Marks in changed_ tell Update whether
 * the user row needs writing, and a listed element is updated by way of its stored item. The
 * remaining methods keep the display order and move items between categories.
 */
#include <kavro/items/item.h>
#include <kavro/items/item_history.h>

#include <algorithm>

#include "core/display_order.h"
#include "core/split_table.h"
#include "items/one_statement.h"

using namespace kavro;

namespace {

using Element = KAVROItemEditListElement;
using Row = ItemRow;

// An item inserted with category 0 is written with category 1, while an update with category 0
// writes the 0 as it stands. Only the written value is replaced; the row passed in is const and
// keeps its 0.
Input FirstCategoryWhenAddedWithout(const Row& row, Write write, Input value) {
  return write == Write::kInsert && row.category_id == 0 ? Input(1) : value;
}

// Both tables have a column modtimestamp_tms, and each is bound to a field of its own, so that one
// table's stamp does not overwrite the other's. The item_id and external_ident columns, in
// contrast, share one field across both tables. Only the user table holds item_abm_id and
// item_type, which the lists need.
const SplitTable<Row> kItems{
    "abmc_item_user",
    {
        Key("item_id", &Row::item_id),
        AbmId("item_abm_id", &Row::item_abm_id),
        Stamps<Row>(),
        Number("timestamp_tms", &Row::timestamp_tms),
        Number("modtimestamp_tms", &Row::user_modtimestamp_tms),
        Text("name", &Row::name),
        Number("is_hidden_bool", &Row::is_hidden_bool),
        Number("is_deleted_bool", &Row::is_deleted_bool),
        Number("is_delete_pending_bool", &Row::is_delete_pending_bool),
        Number("sales_tax_code_id", &Row::sales_tax_code_id),
        Number("asset_account_id", &Row::asset_account_id),
        Number("cogs_account_id", &Row::cogs_account_id),
        Number("post_account_id", &Row::post_account_id),
        Number("payment_method_id", &Row::payment_method_id),
        Number("preferred_vendor_id", &Row::preferred_vendor_id),
        Number("tax_agency_id", &Row::tax_agency_id),
        Number("attributes_id", &Row::attributes_id),
        Number("parent_id", &Row::parent_id),
        Number("sublevel", &Row::sublevel),
        Number("item_type", &Row::item_type),
        Number("print_grouped_bool", &Row::print_grouped_bool),
        Number("is_group_bool", &Row::is_group_bool),
        Number("is_pass_thru_bool", &Row::is_pass_thru_bool),
        Number("deposit_type", &Row::deposit_type),
        Number("was_imported_bool", &Row::was_imported_bool),
        Number("is_amt_incl_tax_bool", &Row::is_amt_incl_tax_bool),
        Number("is_used_on_purchase_trans_bool", &Row::is_used_on_purchase_trans_bool),
        Number("sales_tax_return_line_num", &Row::sales_tax_return_line_num),
        Number("purchase_tax_code_id", &Row::purchase_tax_code_id),
        Text("description", &Row::description),
        Amount("sales_price_amt", &Row::sales_price_amt),
        Amount("sales_price_pct", &Row::sales_price_pct),
        Number("num_grouped_items", &Row::num_grouped_items),
        Amount("reorder_point_qnty", &Row::reorder_point_qnty),
        Amount("unit_cost_amt", &Row::unit_cost_amt),
        Amount("unit_cost_qnty", &Row::unit_cost_qnty),
        Text("purchase_description", &Row::purchase_description),
        Amount("sales_price_qnty", &Row::sales_price_qnty),
        Amount("assembly_build_point_qnty", &Row::assembly_build_point_qnty),
        Date("purchase_date", &Row::purchase_date),
        Date("sale_date", &Row::sale_date),
        Date("warranty_expire_date", &Row::warranty_expire_date),
        Number("is_new_bool", &Row::is_new_bool),
        Text("notes", &Row::notes),
        Text("asset_manager_num", &Row::asset_manager_num),
        Text("purchase_description2", &Row::purchase_description2),
        Text("location", &Row::location),
        Text("vendor_MFG", &Row::vendor_MFG),
        Text("po_num", &Row::po_num),
        Text("serial_num", &Row::serial_num),
        Amount("cost_basis_amt", &Row::cost_basis_amt),
        Amount("accumulated_depreciation_amt", &Row::accumulated_depreciation_amt),
        Amount("book_value_amt", &Row::book_value_amt),
        Amount("sale_expense_amt", &Row::sale_expense_amt),
        Amount("gross_sales_price_amt", &Row::gross_sales_price_amt),
        Amount("gross_sales_price_pct", &Row::gross_sales_price_pct),
        Amount("gross_sales_price_qnty", &Row::gross_sales_price_qnty),
        Amount("gross_unit_price_amt", &Row::gross_unit_price_amt),
        Amount("gross_unit_price_qnty", &Row::gross_unit_price_qnty),
        Text("manufacturer_part_num", &Row::manufacturer_part_num),
        Number("unit_set_id", &Row::unit_set_id).NullWhenZero(),
        Text("external_ident", &Row::external_ident).InsertOnly().Untrimmed().NotJoined(),
        Number("has_attachments_bool", &Row::has_attachments_bool),
        Amount("markup_amt", &Row::markup_amt),
        Amount("markup_pct", &Row::markup_pct),
        Number("action_markup", &Row::action_markup).NullWhenZero(),
        Number("action_if_sn_non_unique", &Row::action_if_sn_non_unique).NullWhenZero(),
        Number("action_if_sn_missing", &Row::action_if_sn_missing).NullWhenZero(),
        Number("action_if_sn_not_available", &Row::action_if_sn_not_available).NullWhenZero(),
        Number("action_if_exp_date_blank", &Row::action_if_exp_date_blank).NullWhenZero(),
        Number("class_id", &Row::class_id).NullWhenZero(),
        Amount("reorder_inventory_qnty", &Row::reorder_inventory_qnty),
        Amount("reorder_assembly_qnty", &Row::reorder_assembly_qnty),
        Amount("before_override_unit_cost_amt", &Row::before_override_unit_cost_amt),
        Number("pref_cost_override", &Row::pref_cost_override).NullWhenZero(),
        Number("pref_assembly_markup", &Row::pref_assembly_markup).NullWhenZero(),
        Number("subtotal_fields", &Row::subtotal_fields),
        Number("subtotal_fields_multiplier", &Row::subtotal_fields_multiplier).NullWhenZero(),
        Number("action_if_sn_mandatory", &Row::action_if_sn_mandatory).NullWhenZero(),
        Number("is_sn_lot_num_enabled", &Row::is_sn_lot_num_enabled),
        Number("expiration_date_state", &Row::expiration_date_state),
        Number("category_id", &Row::category_id).WrittenAs(FirstCategoryWhenAddedWithout),
    },
    "abmc_item_internal",
    {
        Key("item_id", &Row::item_id),
        Stamps<Row>(),
        Number("modtimestamp_tms", &Row::internal_modtimestamp_tms),
        Number("latest_target_id", &Row::latest_target_id),
        Number("special_type", &Row::special_type),
        Amount("on_hand_qnty", &Row::on_hand_qnty),
        Amount("value_on_hand_amt", &Row::value_on_hand_amt),
        Amount("average_cost_qnty", &Row::average_cost_qnty),
        Amount("on_order_qnty", &Row::on_order_qnty),
        Date("latest_target_date", &Row::latest_target_date),
        Amount("sales_order_qnty", &Row::sales_order_qnty),
        Amount("to_be_built_by_pending_build_txns_qnty", &Row::to_be_built_by_pending_build_txns_qnty),
        Amount("required_by_pending_build_txns_qnty", &Row::required_by_pending_build_txns_qnty),
        Text("list_ident", &Row::list_ident).InsertOnly().Untrimmed(),
        Text("external_ident", &Row::external_ident).InsertOnly().Untrimmed(),
    },
};

/// What the caller's function answers for the item type.
bool Asks(Element::HasGroupedItems has_grouped_items, short item_type) {
  // This must stay a named object: a temporary would be destroyed at the end of its own line,
  // before the caller's function runs.
  const Util::CallbackScope calling;
  return has_grouped_items(item_type);
}

/// The frame of the loads and saves. No old failure in the status history stops them.
Status ItemOperation(DMTransaction* trans, FunctionRef<Status(DMTransaction*)> body,
                     const SourceContext& where = SourceContext::Current(), bool loading = false) {
  // The transaction is checked ahead of every body, so none of the loads and saves touches the
  // element when that check fails.
  const auto checked = [&](DMTransaction* held) {
    KAVRO_TRY(StillValid(held));
    return body(held);
  };
  // The location is passed on explicitly; otherwise the default argument would name this helper
  // instead of the method that called it.
  return loading ? Loading(Check::kPresent, trans, checked, where) : Operation(Check::kPresent, trans, checked, where);
}

Status ItemLoading(DMTransaction* trans, FunctionRef<Status(DMTransaction*)> body,
                   const SourceContext& where = SourceContext::Current()) {
  return ItemOperation(trans, body, where, /*loading=*/true);
}

// Sets the category of each id with an update of its own, grouped as one statement. An id that
// matches no item is not an error. The transaction must not be null, which UpdateItemsByCategoryId
// has checked beforehand.
Status MoveToCategory(std::span<const int> ids, long category_id, DMTransaction* trans) {
  constexpr StatementCodes kCodes = TransactionStatement(kAddFailed).NoRowIsSuccess().TellingPrepare().Unrecorded();
  Status status = AsOneStatement(trans, kAddFailed, [&] {
    for (const int id : ids) {
      KAVRO_TRY(
          Execute(trans, kCodes, "UPDATE abmc_item_user SET category_id = ? WHERE item_id = ?", {category_id, id}));
    }
    return Status();
  });
  // The failing statement's extended code is copied to the transaction, so a caller can read it
  // there; success leaves the transaction's code as it is.
  if (status.Failed()) trans->SetSqlCode(status.GetLongAttribute(kExtendedError));
  return status;
}

}  // namespace

void Element::Clear() {
  // The cast limits this to the plain columns; the two lists inside the item are cleared by their
  // own methods below.
  ClearRow(static_cast<Row&>(item_));
  item_.grouped_items.Clear();
  item_.custom_fields.Clear();
  // With the marks reset, an Update does not write the user row of the emptied element.
  changed_ = {};
}

// Prepares the element for a load. The listing is dropped first, so a later Update treats the
// element as a whole item, and the id is set last because Clear wipes it. The loads take their key
// from the item, so it has to be in place before they run.
void Element::ClearTo(long item_id) {
  Listing::Forget(*this);
  Clear();
  item_.item_id = item_id;
}

Status Element::Load(long item_id, HasGroupedItems has_grouped_items, DMTransaction* trans) {
  return ItemLoading(trans, [&](DMTransaction* held) {
    // Refused before ClearTo, so a missing function leaves the element's contents alone.
    if (!has_grouped_items) return Status::GetNullPtrArg();
    ClearTo(item_id);
    // The row must be read first: LoadLists takes the key of the custom fields and the item type
    // from it.
    KAVRO_TRY_ROW(kItems.DBLoad(item_, held));
    return LoadLists(has_grouped_items, held);
  });
}

Status Element::LoadUser(long item_id, HasGroupedItems has_grouped_items, DMTransaction* trans) {
  return ItemLoading(trans, [&](DMTransaction* held) {
    if (!has_grouped_items) return Status::GetNullPtrArg();
    ClearTo(item_id);
    // Reads the user half alone; the fields found only in the internal table stay as ClearTo left
    // them.
    KAVRO_TRY_ROW(kItems.user.DBLoad(item_, held));
    return LoadLists(has_grouped_items, held);
  });
}

Status Element::LoadInternal(long item_id, DMTransaction* trans) {
  return ItemLoading(trans, [&](DMTransaction* held) {
    ClearTo(item_id);
    // The lists are not loaded here, as the item type and the id of the custom fields come from
    // the user table, which this does not read. No function from the caller is needed for the same
    // reason.
    return kItems.internal.DBLoad(item_, held);
  });
}

Status Element::LoadLists(HasGroupedItems has_grouped_items, DMTransaction* trans) {
  KAVRO_TRY(StillValid(trans));
  KAVRO_TRY(item_.custom_fields.Load(item_.item_abm_id, trans));
  // The question is asked about the type just loaded. When the answer is no, the grouped items
  // stay empty from the clearing before the load.
  return Asks(has_grouped_items, item_.item_type) ? item_.grouped_items.Load(item_.item_id, trans) : Status();
}

Status Element::Add(HasGroupedItems has_grouped_items, DMTransaction* trans) {
  return Listing::Added(*this, ItemOperation(trans, [&](DMTransaction* held) {
    if (!has_grouped_items) return Status::GetNullPtrArg();
    kItems.TrimFields(item_);
    item_.company_id = 0;
    // The id must be taken before the row is added, since it is a column of that row and also the
    // key under which the custom fields are saved next.
    KAVRO_TRY(kItems.user.TakeAbmId(item_, held));
    KAVRO_TRY(kItems.user.DBAdd(item_, held));
    KAVRO_TRY(item_.custom_fields.Update(item_.item_abm_id, held));
    // This follows the insert, so the components are written under the item_id that the row has
    // after it.
    if (Asks(has_grouped_items, item_.item_type)) KAVRO_TRY(item_.grouped_items.Update(item_.item_id, held));
    return kItems.FinishAdd(item_, changed_, held);
  }));
}

Status Element::Update(HasGroupedItems has_grouped_items, DMTransaction* trans) {
  // A listed element is not saved from its own row. The stored item is loaded into another element
  // first, and that Load drops the listing through ClearTo, so Update on the loaded item takes the
  // path below and does not come back here.
  if (Listing::IsListed(*this)) {
    return OnStored<Element>(
        *this, trans, [&](Element& stored) { return stored.Load(Listing::IdOf(*this), has_grouped_items, trans); },
        [&](Element& whole) { return whole.Update(has_grouped_items, trans); });
  }
  return ItemOperation(trans, [&](DMTransaction* held) {
    if (!has_grouped_items) return Status::GetNullPtrArg();
    kItems.TrimFields(item_);
    item_.company_id = 0;
    const bool is_deleted = item_.is_deleted_bool == 1;
    // An item marked as deleted does not save its custom fields, because they are removed further
    // down. Otherwise a changed user row is enough to save them, even if the list itself is not
    // dirty.
    const bool saves_custom_fields = !is_deleted && (changed_.user.IsRaised() || item_.custom_fields.IsDirty());

    if (changed_.user.IsRaised()) KAVRO_TRY_ROW(kItems.user.DBUpdate(item_, held));
    KAVRO_TRY(StillValid(held));
    // Carries the outcome of the last step that ran to FinishUpdate. If none of the steps below
    // applies, it is still the default status.
    Status status;
    if (saves_custom_fields || item_.is_deleted_bool != 0) {
      // The id is read afresh, because the custom fields are saved and deleted by it and the one
      // in memory may not belong to this item. KAVRO_TRY lets a missing record pass, which is why
      // the two tests below can tell the cases apart.
      KAVRO_TRY(status = kItems.LoadAbmId(item_, held));
      if (saves_custom_fields && IsNoRecord(status)) return status;  // they would have no owner
      if (IsNoRecord(status)) item_.item_abm_id[0] = '\0';           // one that it still holds is another item's
      KAVRO_TRY(StillValid(held));
    }

    // Runs before any list is saved; for a deleted item both saves below are skipped, so nothing
    // is written back after the removal.
    if (is_deleted) KAVRO_TRY(status = RemoveDependants(has_grouped_items, held));
    if (saves_custom_fields) {
      KAVRO_TRY(status = item_.custom_fields.Update(item_.item_abm_id, held));
      KAVRO_TRY(StillValid(held));
    }
    // The caller's function comes last in the condition, so it is not called for a deleted item or
    // for a list without changes.
    if (!is_deleted && item_.grouped_items.IsDirty() && Asks(has_grouped_items, item_.item_type)) {
      KAVRO_TRY(status = item_.grouped_items.Update(item_.item_id, held));
    }
    return kItems.FinishUpdate(item_, changed_, held, status);
  });
}

// Relies on item_abm_id being current, which Update sees to by loading it beforehand.
Status Element::RemoveDependants(HasGroupedItems has_grouped_items, DMTransaction* trans) {
  KAVRO_TRY(item_.custom_fields.Delete(item_.item_abm_id, trans));
  if (Asks(has_grouped_items, item_.item_type)) KAVRO_TRY(item_.grouped_items.Delete(item_.item_id, trans));
  // This removes the item's history and, where FIFO is enabled, its lots as well.
  return IDBItemHistory::RemoveRecords(item_.item_id, trans);
}

Status Element::ConvertDate(DBMgr::IDBFileMgr* file) { return kItems.ConvertDate(file); }

// The display order is kept with the internal table, so reading or changing it leaves the user
// table out.
Status Element::BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DMTransaction* trans) {
  return LoadDisplayOrder(kItems.internal, tags, count, trans);
}

Status Element::UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DMTransaction* trans) {
  return UpdateDisplayOrder(kItems.internal, tags, trans);
}

Status Element::LoadItemIDsByCategory(std::vector<int>& ids, long category_id, DMTransaction* trans) {
  return Loading([&] {
    int id = 0;
    return ForEachRow(trans, TransactionStatement(kLoadFailed),
                      "SELECT item_id FROM abmc_item_user WHERE category_id = ?", {category_id}, {id}, [&] {
                        // Ids are appended and the vector is not emptied first, so calls for
                        // several categories can gather into one vector. The query sets no order.
                        ids.push_back(id);
                        return Status();
                      });
  });
}

Status Element::UpdateItemsByCategoryId(const std::vector<int>& ids, long category_id, DMTransaction* trans) {
  // The transaction's SQLCA is required as well as the transaction, since a failing move stores
  // its SQL code through the transaction.
  if (!trans || !trans->GetSQLCA()) return Report(Status::GetNullPtrArg());
  if (ids.empty()) return Status::GetInvalidArg();
  return Operation([&] {
    KAVRO_TRY(StillValid(trans, Status::kFailed));
    constexpr size_t kBatch = 16383;  // each is all or nothing
    // Given 20000 ids, the first batch takes 16383 and the second the remaining 3617. If the
    // second fails, its own moves are undone but those of the first stay in the transaction, so
    // the caller has to roll back to undo everything.
    for (size_t first = 0; first < ids.size(); first += kBatch) {
      KAVRO_TRY(MoveToCategory({&ids[first], std::min(kBatch, ids.size() - first)}, category_id, trans));
    }
    return Status();
  });
}
