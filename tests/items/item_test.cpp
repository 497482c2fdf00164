#include <kavro/items/item.h>

#include "support/children.h"
#include "support/conformance.h"

namespace {

using Record = KAVROItemEditListElement;

constexpr const char* kInternal = "abmc_item_internal";
constexpr short kGroup = 7;

bool IsGroup(short item_type) { return item_type == kGroup; }

conformance::Subject<Record> Items() {
  conformance::Subject<Record> items{
      "abmc_item_user",
      conformance::kVelmarTable,
      {
          FIELD(ItemId, "item_id").Key(),
          FIELD(TimestampTms, "timestamp_tms"),
          FIELD(ModtimestampTms, "modtimestamp_tms"),
          FIELD(Name, "name").Width(31),
          FIELD(IsHidden, "is_hidden_bool"),
          FIELD(IsDeleted, "is_deleted_bool"),
          FIELD(IsDeletePending, "is_delete_pending_bool"),
          FIELD(SalesTaxCodeId, "sales_tax_code_id"),
          FIELD(AssetAccountId, "asset_account_id"),
          FIELD(CogsAccountId, "cogs_account_id"),
          FIELD(PostAccountId, "post_account_id"),
          FIELD(PaymentMethodId, "payment_method_id"),
          FIELD(PreferredVendorId, "preferred_vendor_id"),
          FIELD(TaxAgencyId, "tax_agency_id"),
          FIELD(AttributesId, "attributes_id").NotListed(),
          FIELD(ParentId, "parent_id"),
          FIELD(Sublevel, "sublevel"),
          FIELD(ItemType, "item_type"),
          FIELD(PrintGrouped, "print_grouped_bool"),
          FIELD(IsGroup, "is_group_bool"),
          FIELD(IsPassThru, "is_pass_thru_bool"),
          FIELD(DepositType, "deposit_type"),
          FIELD(WasImported, "was_imported_bool"),
          FIELD(IsAmtInclTax, "is_amt_incl_tax_bool"),
          FIELD(IsUsedOnPurchase, "is_used_on_purchase_trans_bool"),
          FIELD(SalesTaxReturnLine, "sales_tax_return_line_num"),
          FIELD(PurchaseTaxCodeId, "purchase_tax_code_id"),
          FIELD(Description, "description").Width(4095),
          FIELD(SalesPriceAmt, "sales_price_amt").Amount(),
          FIELD(SalesPricePct, "sales_price_pct").Amount(),
          FIELD(NumGroupedItems, "num_grouped_items"),
          FIELD(ReorderPointQnty, "reorder_point_qnty").Amount(),
          FIELD(UnitCostAmt, "unit_cost_amt").Amount(),
          FIELD(UnitCostQnty, "unit_cost_qnty").Amount(),
          FIELD(PurchaseDescription, "purchase_description").Width(4095),
          FIELD(SalesPriceQnty, "sales_price_qnty").Amount(),
          FIELD(AssemblyBuildPointQnty, "assembly_build_point_qnty").Amount(),
          FIELD(PurchaseDate, "purchase_date").Date(),
          FIELD(SaleDate, "sale_date").Date(),
          FIELD(WarrantyExpireDate, "warranty_expire_date").Date(),
          FIELD(IsNew, "is_new_bool"),
          FIELD(Notes, "notes").Width(4095),
          FIELD(AssetManagerNum, "asset_manager_num").Width(10),
          FIELD(PurchaseDescription2, "purchase_description2").Width(50),
          FIELD(Location, "location").Width(50),
          FIELD(VendorMFG, "vendor_MFG").Width(50),
          FIELD(PoNum, "po_num").Width(30),
          FIELD(SerialNum, "serial_num").Width(30),
          FIELD(CostBasisAmt, "cost_basis_amt").Amount(),
          FIELD(AccumulatedDepreciationAmt, "accumulated_depreciation_amt").Amount(),
          FIELD(BookValueAmt, "book_value_amt").Amount(),
          FIELD(SaleExpenseAmt, "sale_expense_amt").Amount(),
          FIELD(GrossSalesPriceAmt, "gross_sales_price_amt").Amount(),
          FIELD(GrossSalesPricePct, "gross_sales_price_pct").Amount(),
          FIELD(GrossSalesPriceQnty, "gross_sales_price_qnty").Amount(),
          FIELD(GrossUnitCostAmt, "gross_unit_price_amt").Amount(),
          FIELD(GrossUnitCostQnty, "gross_unit_price_qnty").Amount(),
          FIELD(ManufacturerPartNum, "manufacturer_part_num").Width(31),
          FIELD(UnitSetId, "unit_set_id").NullWhenZero(),
          FIELD(HasAttachments, "has_attachments_bool"),
          FIELD(MarkupAmt, "markup_amt").Amount(),
          FIELD(MarkupPct, "markup_pct").Amount(),
          FIELD(ActionMarkup, "action_markup").NullWhenZero(),
          FIELD(ActionIfSnNonUnique, "action_if_sn_non_unique").NullWhenZero(),
          FIELD(ActionIfSnMissing, "action_if_sn_missing").NullWhenZero(),
          FIELD(ActionIfSnNotAvailable, "action_if_sn_not_available").NullWhenZero(),
          FIELD(ActionIfExpDateBlank, "action_if_exp_date_blank").NullWhenZero(),
          FIELD(ClassId, "class_id").NullWhenZero(),
          FIELD(ReorderInventoryQnty, "reorder_inventory_qnty").Amount(),
          FIELD(ReorderAssemblyQnty, "reorder_assembly_qnty").Amount(),
          FIELD(BeforeOverrideUnitCostAmt, "before_override_unit_cost_amt").Amount(),
          FIELD(PrefCostOverride, "pref_cost_override").NullWhenZero(),
          FIELD(PrefAssemblyMarkup, "pref_assembly_markup").NullWhenZero(),
          FIELD(SubTotalFields, "subtotal_fields").NotListed(),
          FIELD(SubTotalFieldsMultiplier, "subtotal_fields_multiplier").NullWhenZero().NotListed(),
          FIELD(ActionIfSnMandatory, "action_if_sn_mandatory").NullWhenZero(),
          FIELD(IsSnLotNumberEnabled, "is_sn_lot_num_enabled"),
          FIELD(ExpirationDateState, "expiration_date_state"),
          FIELD(CategoryId, "category_id").Blank("1", "0"),
          FIELD(InternalModtimestampTms, "modtimestamp_tms").In(kInternal).NotListed(),
          FIELD(LatestTargetId, "latest_target_id").In(kInternal).NotListed(),
          FIELD(SpecialType, "special_type").In(kInternal),
          FIELD(OnHandQnty, "on_hand_qnty").Amount().In(kInternal),
          FIELD(ValueOnHandAmt, "value_on_hand_amt").Amount().In(kInternal).NotListed(),
          FIELD(AverageCostQnty, "average_cost_qnty").Amount().In(kInternal),
          FIELD(OnOrderQnty, "on_order_qnty").Amount().In(kInternal),
          FIELD(LatestTargetDate, "latest_target_date").Date().In(kInternal).NotListed(),
          FIELD(SalesOrderQnty, "sales_order_qnty").Amount().In(kInternal),
          FIELD(ToBeBuiltByPendingBuildTxnsQnty, "to_be_built_by_pending_build_txns_qnty").Amount().In(kInternal),
          FIELD(RequiredByPendingBuildTxnsQnty, "required_by_pending_build_txns_qnty").Amount().In(kInternal),
          FIELD(ListIdent, "list_ident").Width(64).In(kInternal).InsertOnly().Untrimmed(),
          FIELD(ExternalIdent, "external_ident").Width(64).In(kInternal).InsertOnly().Untrimmed(),
      }};
  const auto fill_children = [](Record& item) {
    item.SetItemType(kGroup);
    conformance::AddCustomFields(*item.GetCustomFields());
    for (const long position : {1L, 2L}) {
      KAVROGroupedItemsEditElement component;
      component.SetPosition(position);
      component.SetSubItemId(20 + position);
      component.SetQuantityQnty("2.5");
      component.SetUnitId(3);
      EXPECT_OK(item.GetGroupedItems()->AddSubItem(component));
    }
  };
  return items.Loading([](Record& r, Record& keys, auto* t) { return r.Load(keys.GetItemId(), IsGroup, t); })
      .Adding([](Record& r, auto* t) { return r.Add(IsGroup, t); })
      .Updating([](Record& r, auto* t) { return r.Update(IsGroup, t); })
      .WithChildren(fill_children,
                    {
                        {"abmc_custom_field", "abm_id IN (SELECT item_abm_id FROM abmc_item_user WHERE item_id = {})"},
                        {"abmc_grouped_items", "item_id = {}"},
                    });
}

class ItemTest : public CompanyFileTest {
 protected:
  /// A group with one component and one custom field, not stored yet.
  static Record Group(long id) {
    Record group;
    group.SetNewItemId(id);
    group.SetItemType(kGroup);
    group.SetName("Kit");
    group.SetOnHandQnty("3");
    KAVROGroupedItemsEditElement component;
    component.SetItemId(999);
    component.SetPosition(1);
    component.SetSubItemId(20);
    EXPECT_OK(group.GetGroupedItems()->AddSubItem(component));
    KAVROCustomFieldEditElement field;
    field.SetPosition(1);
    field.SetField("red");
    EXPECT_OK(group.GetCustomFields()->AddCustomField(field));
    return group;
  }

  Record StoredGroup(long id) {
    Record group = Group(id);
    EXPECT_OK(group.Add(IsGroup, trans));
    return group;
  }

  std::string Components() { return Sql("SELECT item_id, sub_item_id FROM abmc_grouped_items ORDER BY 1"); }
  std::string CustomFields() {
    return Sql(
        "SELECT item_id, field FROM abmc_custom_field LEFT JOIN abmc_item_user ON abm_id = item_abm_id ORDER BY 1");
  }
  std::string ChangedItems() {
    return Walk<ItemEDIterator>([&](auto out) { ItemEditList().LoadElementsByModTime(out, trans); },
                                [](const Record& item) { return item.GetItemId(); });
  }
};

TEST_F(ItemTest, Record) { Items().Check(*this); }

TEST_F(ItemTest, List) {
  Items().CheckList<ItemEditList, ItemEDIterator>(*this);
  EXPECT_TRUE(Logged("4/5: LoadElementsByModTime - ItemLoadQuerywithParameters - Query Failed\n"));
}

TEST_F(ItemTest, EachLoadReadsItsOwnParts) {
  StoredGroup(1);
  Sql("UPDATE abmc_item_user SET external_ident = 'user'; UPDATE abmc_item_internal SET external_ident = 'internal'");
  Record item;
  const auto parts = [&] {
    return TEXT(item, Name) + "|" + TEXT(item, OnHandQnty) + "|" + TEXT(item, ExternalIdent) + "|" +
           std::to_string(item.GetGroupedItems()->NumElements()) +
           std::to_string(item.GetCustomFields()->NumElements());
  };
  ASSERT_OK(item.Load(1, IsGroup, trans));
  EXPECT_EQ(parts(), "Kit|3.00000|internal|11");
  ASSERT_OK(item.LoadUser(1, IsGroup, trans));
  EXPECT_EQ(parts(), "Kit||user|11");
  ASSERT_OK(item.LoadInternal(1, trans));
  EXPECT_EQ(parts(), "|3.00000|internal|00");
  ASSERT_OK(item.Load(
      1, [](short) { return false; }, nullptr));
  EXPECT_EQ(parts(), "Kit|3.00000|internal|01");
}

TEST_F(ItemTest, OnlyTypesWithComponentsStoreThem) {
  StoredGroup(1);
  Record plain = Group(2);
  plain.SetItemType(1);
  ASSERT_OK(plain.Add(IsGroup, trans));
  ASSERT_OK(plain.Update(IsGroup, trans));
  EXPECT_EQ(Components(), "1|20");
  EXPECT_EQ(CustomFields(), "1|red\n2|red");
}

TEST_F(ItemTest, UpdateWritesOnlyWhatChanged) {
  Record item = StoredGroup(1);
  for (const char* table : {"abmc_item_user", "abmc_custom_field", "abmc_grouped_items"}) Hide(table);
  item.SetOnHandQnty("4");
  ASSERT_OK(item.Update(IsGroup, trans));

  Hide(kInternal);
  item.SetExternalIdent("marks neither half");
  item.GetGroupedItems()->Clear();
  ASSERT_OK(item.Update(IsGroup, trans));
  item.SetNewCompanyId(5);
  EXPECT_CODE(-6025, item.Update(IsGroup, trans));
  EXPECT_EQ(item.GetCompanyId(), 0);
  Heal();
  EXPECT_EQ(Sql("SELECT on_hand_qnty FROM abmc_item_internal"), "4.00000");
  EXPECT_EQ(Components(), "1|20");
}

TEST_F(ItemTest, ACustomFieldAloneIsSavedUnderItsItem) {
  StoredGroup(1);
  Record item;  // knows no abm id
  item.SetItemId(2);
  KAVROCustomFieldEditElement field;
  field.SetField("blue");
  ASSERT_OK(item.GetCustomFields()->AddCustomField(field));
  EXPECT_CODE(6042, item.Update(IsGroup, trans));
  EXPECT_EQ(CustomFields(), "1|red");

  item.SetItemId(1);
  ASSERT_OK(item.Update(IsGroup, trans));
  EXPECT_EQ(CustomFields(), "1|blue");
}

TEST_F(ItemTest, ARetryAfterAFailedUpdateStoresTheLists) {
  Record item = StoredGroup(1);
  item.GetGroupedItems()->Index(1)->SetSubItemId(21);
  item.GetCustomFields()->Index(1)->SetField("blue");
  item.SetOnHandQnty("no number");
  trans->BeginTransaction();
  EXPECT_CODE(-6025, item.Update(IsGroup, trans));
  trans->Rollback();

  item.SetOnHandQnty("5");
  ASSERT_OK(item.Update(IsGroup, trans));
  EXPECT_EQ(Components() + " " + CustomFields(), "1|21 1|blue");
}

TEST_F(ItemTest, UpdateWithoutAUserRowWritesNothing) {
  Record item = StoredGroup(1);
  Sql("DELETE FROM abmc_item_user");
  item.SetName("Other");
  item.SetOnHandQnty("9");
  EXPECT_CODE(6042, item.Update(IsGroup, trans));
  EXPECT_EQ(Sql("SELECT on_hand_qnty FROM abmc_item_internal"), "3.00000");
}

TEST_F(ItemTest, DeletingAnAbsentIdSparesTheItemThatTheElementHeldBefore) {
  Record item = StoredGroup(1);
  item.GetElement()->is_deleted_bool = 1;
  item.SetItemId(9);
  ASSERT_OK(item.Update(IsGroup, trans));
  EXPECT_EQ(CustomFields(), "1|red");
}

TEST_F(ItemTest, ADeletedItemLosesItsDependantsAndKeepsItsRows) {
  StoredGroup(2);
  Record kept = StoredGroup(1);
  Sql("INSERT INTO abmc_item_history (item_id) VALUES (1), (2)");
  kept.SetIsDeleted(2);
  ASSERT_OK(kept.Update(IsGroup, trans));
  EXPECT_EQ(Components(), "1|20\n2|20");

  Record deleted;
  deleted.SetItemId(1);
  deleted.SetItemType(kGroup);
  deleted.SetIsDeleted(1);
  ASSERT_OK(deleted.Update(IsGroup, trans));
  EXPECT_EQ(Components() + " " + CustomFields() + " " + Sql("SELECT item_id FROM abmc_item_history"), "2|20 2|red 2");
  EXPECT_EQ(ChangedItems(), "1 2");
}

TEST_F(ItemTest, BadCallsWriteNothingAndDoNotBlockTheNext) {
  Record item = Group(1);
  const long not_implemented = Util::Status::kNotImplemented.code;
  EXPECT_CODE(not_implemented, item.Add(trans));
  EXPECT_CODE(not_implemented, item.Update(trans));
  EXPECT_CODE(not_implemented, item.Load(1, trans));
  EXPECT_CODE(kNullPtrArg, item.Load(1, nullptr, trans));
  EXPECT_CODE(kNullPtrArg, item.LoadUser(1, nullptr, trans));
  EXPECT_CODE(kNullPtrArg, item.Update(nullptr, trans));
  EXPECT_CODE(kNullPtrArg, item.Add(nullptr, trans));
  ASSERT_TRUE(LastStatus().Failed());
  EXPECT_OK(item.Add(IsGroup, trans));
  EXPECT_EQ(Components(), "1|20");
  Close();
  EXPECT_CODE(-6030, item.LoadInternal(1, nullptr));
}

TEST_F(ItemTest, TheListPicksUpEitherHalf) {
  Record first = StoredGroup(1);
  Record second = StoredGroup(2);
  StoredGroup(3);
  Sql("UPDATE abmc_item_user SET db_modified_tms = NULL; UPDATE abmc_item_internal SET db_modified_tms = NULL");
  EXPECT_EQ(ChangedItems(), "1 2 3");
  first.SetOnHandQnty("1");
  second.SetName("Other");
  ASSERT_OK(second.Update(IsGroup, trans));
  ASSERT_OK(first.Update(IsGroup, trans));
  EXPECT_EQ(ChangedItems(), "1 2");
}

TEST_F(ItemTest, TheWalkGoesOnPastATextThatDoesNotFit) {
  StoredGroup(1);
  StoredGroup(2);
  Sql("UPDATE abmc_item_user SET name = hex(zeroblob(16)) WHERE item_id = 2");
  const auto query = DQE::DQEFactory::GetDQECannedObject(trans, "ItemLoadQuery");
  EXPECT_EQ(Walk<ItemEDIterator>([&](auto out) { EXPECT_OK(ItemEditList().ProcessCannedQuery(out, query.get())); },
                                 [](const Record& item) { return TEXT(item, Name) + ":" + TEXT(item, OnHandQnty); }),
            "Kit:3.00000 :3.00000");
}

TEST_F(ItemTest, EachRowOfTheListIsWhatAFreshElementReadsOfIt) {
  // Each row follows one that wrote more, or other fields: long texts, then short, refused or NULL ones.
  const std::vector<std::string> rows = {
      "description = printf('%.3000c', 'x'), notes = printf('%.4095c', 'n'), purchase_description = 'pd', "
      "name = printf('%.31c', 'a'), sales_price_amt = '123456789.12345', sale_date = '2024/03/09'",
      "description = 'ab', notes = NULL, purchase_description = printf('%.4000c', 'p'), name = 'B', "
      "sales_price_amt = NULL, sale_date = NULL",
      "description = printf('%.5000c', 'x'), notes = 'n3', purchase_description = NULL, name = hex(zeroblob(16))",
      "description = '  padded  ', notes = printf('%.2000c', ' '), purchase_description = '', location = 'L'",
      "description = NULL, notes = NULL, purchase_description = NULL, name = NULL, location = NULL, "
      "manufacturer_part_num = NULL",
      "description = printf('%.4095c', 'y'), notes = 'z', purchase_description = printf('%.4096c', 'q')",
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    StoredGroup(static_cast<long>(i + 1));
    Sql("UPDATE abmc_item_user SET " + rows[i] + " WHERE item_id = " + std::to_string(i + 1));
  }
  Sql("UPDATE abmc_item_internal SET on_hand_qnty = NULL, list_ident = printf('%.64c', 'i') WHERE item_id = 2");
  const auto image = [](const Record& element) {
    Record copy(element);
    const kavro::ItemRow& row = *copy.GetElement();
    return std::string(reinterpret_cast<const char*>(&row), sizeof row);
  };
  const auto images = [&] {
    std::vector<std::string> all;
    ItemEDIterator* iterator = nullptr;
    ItemEditList().Load(&iterator, trans);
    const std::unique_ptr<ItemEDIterator> owner(iterator);
    while (const Record* element = iterator ? iterator->GetNext() : nullptr) all.push_back(image(*element));
    return all;
  };
  const std::vector<std::string> walked = images();
  ASSERT_EQ(walked.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    // With the rows before it gone, the row is the first that a new iterator's element takes.
    Sql("DELETE FROM abmc_item_user WHERE item_id <= " + std::to_string(i) +
        "; DELETE FROM abmc_item_internal WHERE item_id <= " + std::to_string(i));
    const std::vector<std::string> fresh = images();
    ASSERT_EQ(fresh.size(), rows.size() - i);
    const auto [differs, _] = std::ranges::mismatch(walked[i], fresh.front());
    EXPECT_EQ(differs - walked[i].begin(), static_cast<long>(walked[i].size())) << "item " << i + 1;
  }
}

TEST_F(ItemTest, DisplayOrderAndDateConversionUseTheItemTables) {
  StoredGroup(4);
  ASSERT_OK(Record::UpdateDispIndex({{4, 9}}, trans));
  DisplayIndexNextTag tag{};
  ASSERT_OK(Record::BatchLoadDispIndex(&tag, 1, trans));
  EXPECT_EQ(tag.display_index_next_value, 9);

  Sql("UPDATE abmc_item_user SET sale_date = '2024-03-09'; UPDATE abmc_item_internal SET latest_target_date = "
      "'2024-03-10'");
  ASSERT_OK(Record::ConvertDate(file.get()));
  EXPECT_EQ(Sql("SELECT sale_date, latest_target_date, display_index_next FROM abmc_item_user, abmc_item_internal"),
            "2024/03/09|2024/03/10|9");
}

TEST_F(ItemTest, ItemsOfACategory) {
  Sql("INSERT INTO abmc_item_user (item_id, category_id) VALUES (1, 5), (2, 5), (3, 6)");
  ASSERT_OK(Record::UpdateItemsByCategoryId({2, 99}, 6, trans));
  std::vector<int> ids{-1};
  EXPECT_CODE(6042, Record::LoadItemIDsByCategory(ids, 6, trans));
  EXPECT_THAT(ids, testing::ElementsAre(-1, 2, 3));

  EXPECT_CODE(kInvalidArg, Record::UpdateItemsByCategoryId({}, 6, trans));
  EXPECT_CODE(kNullPtrArg, Record::UpdateItemsByCategoryId({1}, 6, nullptr));
  EXPECT_CODE(kNullPtrArg, Record::LoadItemIDsByCategory(ids, 6, nullptr));

  // In the caller's level the first batch stays, and nothing of the second; with no level open, nothing stays.
  std::vector<int> many(16383, 1);
  many.insert(many.end(), {2, 3});
  FailOn("UPDATE", "abmc_item_user", "old.item_id = 3");
  EXPECT_CODE(-6032, Record::UpdateItemsByCategoryId(many, 7, trans));
  EXPECT_LT(trans->GetSqlCode(), 0);
  EXPECT_EQ(Sql("SELECT group_concat(category_id) FROM abmc_item_user NOT INDEXED"), "5,6,6");
  EXPECT_CODE(-6032, CommittingWhatIsLeft([&] { return Record::UpdateItemsByCategoryId(many, 7, trans); }));
  EXPECT_EQ(Sql("SELECT group_concat(category_id) FROM abmc_item_user NOT INDEXED"), "7,6,6");
  Hide("abmc_item_user");
  EXPECT_CODE(-6062, Record::UpdateItemsByCategoryId({1}, 6, trans));
  EXPECT_CODE(-6031, Record::LoadItemIDsByCategory(ids, 6, trans));
}

}  // namespace
