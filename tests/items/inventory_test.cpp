// Sites, item sites, units, unit defaults, bar codes and serial numbers.

#include <kavro/kavro.h>

#include "support/conformance.h"

namespace {

using conformance::kTransactionTable;
using conformance::Subject;
using InventoryTest = CompanyFileTest;

// One description serves both the record check and the list check, so a column that the list load
// treats differently has to be marked here.
auto Sites() {
  using Record = KAVROSiteEditListElement;
  return Subject<Record>{"abmc_site",
                         kTransactionTable,
                         {
                             FIELD(SiteId, "site_id").Key(),
                             FIELD(Name, "name").Width(31),
                             FIELD(IsActive, "is_active_bool"),
                             FIELD(TelephoneNum, "telephone_num").Width(21),
                             FIELD(FaxNum, "fax_num").Width(21),
                             FIELD(Contact, "contact").Width(41),
                             FIELD(AddressLine1, "address_line1").Width(41),
                             FIELD(AddressLine2, "address_line2").Width(41),
                             FIELD(AddressLine3, "address_line3").Width(41),
                             FIELD(AddressLine4, "address_line4").Width(41),
                             FIELD(AddressLine5, "address_line5").Width(41),
                             FIELD(City, "city").Width(31),
                             FIELD(State, "state").Width(21),
                             FIELD(PostalCode, "postal_code").Width(13),
                             FIELD(Country, "country").Width(31),
                             FIELD(Email, "email").Width(1023),
                             FIELD(Notes, "notes").Width(4095),
                             FIELD(ShipToAddressLine1, "ship_to_address_line1").Width(41),
                             FIELD(ShipToAddressLine2, "ship_to_address_line2").Width(41),
                             FIELD(ShipToAddressLine3, "ship_to_address_line3").Width(41),
                             FIELD(ShipToAddressLine4, "ship_to_address_line4").Width(41),
                             FIELD(ShipToAddressLine5, "ship_to_address_line5").Width(41),
                             FIELD(ShipToCity, "ship_to_city").Width(31),
                             FIELD(ShipToState, "ship_to_state").Width(21),
                             FIELD(ShipToPostalCode, "ship_to_postal_code").Width(13),
                             FIELD(ShipToCountry, "ship_to_country").Width(31),
                             FIELD(IsHidden, "is_hidden_bool"),
                             FIELD(IsDeleted, "is_deleted_bool"),
                             FIELD(IsDeletePending, "is_delete_pending_bool"),
                             FIELD(SiteAbmId, "site_abm_id").NotListed(),
                             FIELD(DbModifiedTms, "db_modified_tms").NotListed(),
                             FIELD(CompanyId, "company_id").NotListed(),
                             FIELD(TimestampTms, "timestamp_tms"),
                             FIELD(ModtimestampTms, "modtimestamp_tms"),
                             FIELD(Description, "description").Width(100),
                             FIELD(SpecialType, "special_type"),
                             FIELD(ShipToStreetLine1, "ship_to_street_line1").Width(41).NotListed(),
                             FIELD(ShipToStreetLine2, "ship_to_street_line2").Width(41).NotListed(),
                             FIELD(ShipToStreetLine3, "ship_to_street_line3").Width(41).NotListed(),
                             FIELD(ShipToStreetLine4, "ship_to_street_line4").Width(41).NotListed(),
                             FIELD(ShipToStreetLine5, "ship_to_street_line5").Width(41).NotListed(),
                             FIELD(ExternalIdent, "external_ident").Width(64),
                             FIELD(ListIdent, "list_ident").Width(64).InsertOnly(),
                             FIELD(ParentId, "parent_id").NullWhenZero(),
                             FIELD(Sublevel, "sublevel"),
                         }};
}

// The marks follow the load of each list and cannot be copied from one table to another: CompanyId
// is listed here, but not for sites and units.
auto ItemSites() {
  using Record = KAVROItemSiteEditListElement;
  return Subject<Record>{"abmc_item_site",
                         kTransactionTable,
                         {
                             FIELD(ItemSiteId, "item_site_id").Key(),
                             FIELD(SiteId, "site_id").NullWhenZero(),
                             FIELD(ItemId, "item_id").NullWhenZero(),
                             FIELD(QntyOnHand, "qnty_on_hand").Amount(),
                             FIELD(QntyOnPurchaseOrder, "qnty_on_purchase_order").Amount(),
                             FIELD(QntyOnSalesOrder, "qnty_on_sales_order").Amount(),
                             FIELD(QntyOnPendingTransfers, "qnty_on_pending_transfers").Amount(),
                             FIELD(QntyToBeBuiltByPendingBuildTxns, "qnty_to_be_built_by_pending_build_txns").Amount(),
                             FIELD(QntyRequiredByPendingBuildTxns, "qnty_required_by_pending_build_txns").Amount(),
                             FIELD(ReorderLevel, "reorder_level").Amount(),
                             FIELD(IsHidden, "is_hidden_bool"),
                             FIELD(IsDeleted, "is_deleted_bool"),
                             FIELD(IsDeletePending, "is_delete_pending_bool"),
                             FIELD(ItemSiteAbmId, "item_site_abm_id").NotListed(),
                             FIELD(DbModifiedTms, "db_modified_tms").NotListed(),
                             FIELD(TimestampTms, "timestamp_tms"),
                             FIELD(ModtimestampTms, "modtimestamp_tms"),
                             FIELD(CompanyId, "company_id"),
                             FIELD(Name, "name").Width(62),
                             FIELD(AssemblyBuildPoint, "assembly_build_point").Amount(),
                             FIELD(ExternalIdent, "external_ident").Width(64),
                             FIELD(ListIdent, "list_ident").Width(64).InsertOnly(),
                             FIELD(DefaultPurchaseBinId, "default_purchase_bin_id").NullWhenZero(),
                             FIELD(DefaultSalesBinId, "default_sales_bin_id").NullWhenZero(),
                             FIELD(ReorderInventoryQnty, "reorder_inventory_qnty").Amount(),
                             FIELD(ReorderAssemblyQnty, "reorder_assembly_qnty").Amount(),
                         }};
}

// Unlike sites and item sites, units have their deleted and delete pending flags marked as not
// listed.
auto Units() {
  using Record = KAVROUnitEditListElement;
  return Subject<Record>{"abmc_unit",
                         kTransactionTable,
                         {
                             FIELD(UnitId, "unit_id").Key(),
                             FIELD(ParentId, "parent_id").NullWhenZero(),
                             FIELD(Name, "name").Width(31),
                             FIELD(Abbr, "abbr").Width(31),
                             FIELD(Ratio, "ratio").Amount(),
                             FIELD(BaseUnitId, "base_unit_id").NullWhenZero(),
                             FIELD(TypeOfSet, "type_of_set"),
                             FIELD(IsHidden, "is_hidden_bool"),
                             FIELD(Sublevel, "sublevel"),
                             FIELD(UnitAbmId, "unit_abm_id").NotListed(),
                             FIELD(DbModifiedTms, "db_modified_tms").NotListed(),
                             FIELD(CompanyId, "company_id").NotListed(),
                             FIELD(IsDeleted, "is_deleted_bool").NotListed(),
                             FIELD(IsDeletePending, "is_delete_pending_bool").NotListed(),
                             FIELD(TimestampTms, "timestamp_tms"),
                             FIELD(ModtimestampTms, "modtimestamp_tms"),
                         }};
}

TEST_F(InventoryTest, Site) { Sites().Check(*this); }
TEST_F(InventoryTest, SiteList) { Sites().CheckList<SiteEditList, SiteEDIterator>(*this); }
TEST_F(InventoryTest, ItemSite) { ItemSites().Check(*this); }
TEST_F(InventoryTest, ItemSiteList) { ItemSites().CheckList<ItemSiteEditList, ItemSiteEDIterator>(*this); }
TEST_F(InventoryTest, Unit) { Units().Check(*this); }

TEST_F(InventoryTest, UnitList) {
  // The check expects the order by id, which only the load of changes has.
  Units().CheckListWith<UnitEDIterator>(
      *this, [&](bool, UnitEDIterator** out) { UnitEditList().LoadElementsByModTime(out, trans).Ignore(); });
  // Unit 1 has the parent 3, and 3 has the parent 2, which has none. The full load must put
  // parents before their children, so the order is 2 3 1 and not the order by id.
  Sql("DELETE FROM abmc_unit; INSERT INTO abmc_unit (unit_id, parent_id) VALUES (1, 3), (2, NULL), (3, 2)");
  EXPECT_EQ(Walk<UnitEDIterator>([&](auto out) { EXPECT_OK(UnitEditList().Load(out, trans)); },
                                 [](const auto& unit) { return unit.GetUnitId(); }),
            "2 3 1");
}

TEST_F(InventoryTest, ItemSitesByItemAndSite) {
  // All loads below ask for item 1 and site 7. Row 1 matches both, row 2 has another site, row 3
  // another item, row 4 matches but is deleted, and row 5 has no site.
  Sql("INSERT INTO abmc_item_site (item_site_id, item_id, site_id, is_deleted_bool) "
      "VALUES (5, 1, NULL, 0), (4, 1, 7, 1), (3, 2, 7, 0), (2, 1, 8, 0), (1, 1, 7, 0)");
  // Takes ownership of the iterator and walks it with the given member function, so that the
  // caller chooses which columns are read. Each row becomes three digits, the ids of the item
  // site, the item and the site: 117 is row 1 for item 1 at site 7.
  const auto read = [](ItemSiteEDIterator* loaded, auto next) {
    const std::unique_ptr<ItemSiteEDIterator> iterator(loaded);
    std::ostringstream rows;
    while (const auto* row = (*iterator.*next)())
      rows << row->GetItemSiteId() << row->GetItemId() << row->GetSiteId() << " ";
    return rows.str();
  };
  const auto multiple = [&](bool site_only, bool item_only) {
    ItemSiteEDIterator* iterator = nullptr;
    ItemSiteEditList().LoadMultipleElementsByItemAndSite(&iterator, 1, 7, site_only, item_only, trans);
    return read(iterator, &ItemSiteEDIterator::GetNextItemAndSiteColumnsOnly);
  };
  // With no_site set, the row without a site is wanted, and the 7 that is still passed has no
  // effect.
  const auto one = [&](bool no_site) {
    ItemSiteEDIterator* iterator = nullptr;
    ItemSiteEditList().LoadOneElementByItemAndSite(&iterator, 1, 7, trans, no_site);
    return read(iterator, &ItemSiteEDIterator::GetNextRecNumColumnOnly);
  };
  // The deleted row 4 would read 417 and is in none of the results.
  EXPECT_EQ(multiple(false, false), "117 ");
  // By item alone the site is ignored. Row 5 reads 510 because its NULL site becomes 0.
  EXPECT_EQ(multiple(false, true), "117 218 510 ");
  EXPECT_EQ(multiple(true, false), "117 327 ");
  // When both flags are set, the site decides and the item is ignored.
  EXPECT_EQ(multiple(true, true), "117 327 ");
  // This way of walking fills in the id alone, so the item and the site stay 0 and row 1 reads
  // 100.
  EXPECT_EQ(one(false), "100 ");
  EXPECT_EQ(one(true), "500 ");

  // Those loads took no stamp, and a name that does not fit ends no walk.
  Sql("UPDATE abmc_item_site SET name = iif(item_site_id = 2, hex(zeroblob(40)), 'n')");
  // The name in row 2 has 80 characters for a field of 62 and reads as empty, which leaves two
  // spaces in a row. All five rows come, even the deleted row 4 that the loads by item and site
  // left out.
  EXPECT_EQ(Walk<ItemSiteEDIterator>([&](auto out) { ItemSiteEditList().LoadElementsByModTime(out, trans); },
                                     [](const auto& row) { return TEXT(row, Name); }),
            "n  n n n");
}

TEST_F(InventoryTest, DisplayOrders) {
  Sql("INSERT INTO abmc_site (site_id) VALUES (1); INSERT INTO abmc_unit (unit_id) VALUES (2);"
      "INSERT INTO abmc_categories (category_id) VALUES (3)");
  // The record is passed only to name its type, since both calls are static. The three ids differ,
  // so an update sent to the wrong table would not find its key.
  const auto check = [&]<class Record>(const Record&, long id) {
    DisplayIndexNextTag tag{};
    EXPECT_OK(Record::UpdateDispIndex({{id, 9}}, trans));
    // The count of 1 is right only because each table has exactly one row; the load fails for any
    // other number of rows.
    EXPECT_OK(Record::BatchLoadDispIndex(&tag, 1, trans));
    EXPECT_EQ(std::pair(tag.pk_value, tag.display_index_next_value), std::pair(id, 9L));
  };
  check(KAVROSiteEditListElement(), 1);
  check(KAVROUnitEditListElement(), 2);
  check(KAVROCategoriesEditListElement(), 3);
}

TEST_F(InventoryTest, UnitDefault) {
  using Record = DMUnitDefault::IDBUnitDefault;
  // Load takes its two keys as arguments and has to be described to the shared check. Update reads
  // them from the record and needs no such help.
  Subject<Record>("abmc_unit_default", kTransactionTable,
                  {
                      FIELD(UnitSetId, "unit_set_id").Key(),
                      FIELD(UnitArea, "unit_area").Key(),
                      FIELD(DefaultUnitId, "default_unit_id").NullWhenZero(),
                      FIELD(UnitDefaultAbmId, "unit_default_abm_id"),
                      FIELD(DbModifiedTms, "db_modified_tms"),
                      FIELD(CompanyId, "company_id"),
                  })
      .Loading([](Record& r, Record& keys, auto* t) { return r.Load(keys.GetUnitSetId(), keys.GetUnitArea(), t); })
      .Check(*this);

  // The unit set is left at 0, which is a real key here: the row can be added, updated and deleted
  // under it. For a lot, by contrast, sequence number 0 counts as no row.
  Record zero;
  zero.SetUnitArea(1);
  ASSERT_OK(zero.Add(trans));
  // A second row under the same keys is refused with -6032, where bar codes and lots answer -6127.
  EXPECT_CODE(-6032, zero.Add(trans));
  EXPECT_OK(zero.Update(trans));
  EXPECT_OK(Record::Delete(0, 1, trans));
  EXPECT_CODE(6042, Record::Delete(0, 1, trans));
}

TEST_F(InventoryTest, BarCode) {
  using Record = IDBBarCode;
  // Both Load and Update take the two keys as arguments here, so both are described.
  Subject<Record>("abmc_bar_code", kTransactionTable,
                  {
                      FIELD(RecordId, "record_id").Key(),
                      FIELD(RecordTypeId, "record_type_id").Key(),
                      FIELD(BarCode, "bar_code").Width(128),
                      FIELD(DbModifiedTms, "db_modified_tms"),
                      FIELD(CompanyId, "company_id"),
                  })
      .Loading([](Record& r, Record& keys, auto* t) { return r.Load(keys.GetRecordId(), keys.GetRecordTypeId(), t); })
      .Updating([](Record& r, auto* t) { return r.Update(r.GetRecordId(), r.GetRecordTypeId(), t); })
      .Check(*this);
}

TEST_F(InventoryTest, FindingABarCode) {
  // The rows are chosen for the searches below: one plain code, one code stored twice, a NULL, and
  // one that fills its 128 characters.
  Sql("INSERT INTO abmc_bar_code (record_id, record_type_id, bar_code) "
      "VALUES (5, 2, '4711'), (6, 2, 'twice'), (7, 2, 'twice'), (8, 2, NULL), (9, 2, printf('%.128c', 'x'))");
  IDBBarCode code;
  // The text is taken by value, so Find gets a writable buffer of its own and cannot change the
  // caller's string.
  const auto find = [&](std::string text) { return code.Find(text.data(), trans); };
  ASSERT_OK(find("4711"));
  EXPECT_EQ(std::pair(code.GetRecordId(), code.GetRecordTypeId()), std::pair(5L, 2L));
  // Find has filled in the keys 5 and 2, so adding the same record meets the row that is already
  // there.
  EXPECT_CODE(-6127, code.Add(trans));
  // A leading space is not trimmed, an empty text does not match the NULL in row 8, and 129
  // characters are not cut down to the 128 stored in row 9.
  for (const std::string& absent : {std::string(" 4711"), std::string(), std::string(129, 'x')}) {
    EXPECT_CODE(6042, find(absent));
    // A search without a result also clears the record; otherwise the 5 of the first search would
    // remain and look like a match.
    EXPECT_EQ(code.GetRecordId(), 0);
  }
  EXPECT_CODE(kNullPtrArg, code.Find(nullptr, trans));
  // Two rows with the same code are a failure, and neither is picked as the answer.
  EXPECT_CODE(-6033, find("twice"));

  ASSERT_OK(IDBBarCode::Delete(7, 2, trans));
  // The record still has the text twice from the failed search, so this update gives it to row 5.
  // Rows 5 and 6 then share one code, which the table allows.
  ASSERT_OK(code.Update(5, 2, trans));
  EXPECT_EQ(Sql("SELECT record_id FROM abmc_bar_code WHERE bar_code = 'twice' ORDER BY 1"), "5\n6");
}

TEST_F(InventoryTest, SerialNumber) {
  using Record = IDBSn;
  // Add for a serial number has an extra argument for the new id, so the shared check needs its
  // own way of adding.
  Subject<Record>("abmc_sn", kTransactionTable,
                  {
                      FIELD(Id, "id").Key(),
                      FIELD(Sn, "sn").Width(40),
                      FIELD(SnQnty, "sn_qnty").Amount(),
                      FIELD(ModtimestampTms, "modtimestamp_tms"),
                      FIELD(ItemId, "item_id").NullWhenZero(),
                      FIELD(SiteId, "site_id").NullWhenZero(),
                      FIELD(ExpirationDate, "expiration_date").Date(),
                      FIELD(RsbId, "rsb_id").NullWhenZero(),
                  })
      .Adding([&](Record& r, auto* t) {
        long id = 0;  // the check looks for the row under the id that it chose
        const Util::Status status = r.Add(&id, t);
        // After a failed Add there is no row to renumber, and the check must get the failure as it
        // is.
        if (status.Succeeded())
          Sql("UPDATE abmc_sn SET id = " + std::to_string(r.GetId()) + " WHERE id = " + std::to_string(id));
        return status;
      })
      .Check(*this);
}

TEST_F(InventoryTest, ANewSerialNumberGetsItsIdFromTheDatabase) {
  IDBSn number;
  // Add does not use this id. The row gets 1 from the database, and the record keeps 77.
  number.SetId(77);
  number.SetCompanyId(3);
  // Starts at -1 to show that a call refused for a null argument does not touch it.
  long id = -1;
  EXPECT_CODE(kNullPtrArg, number.Add(nullptr, trans));
  EXPECT_CODE(kNullPtrArg, number.Add(&id, nullptr));
  EXPECT_EQ(id, -1);
  ASSERT_OK(number.Add(&id, trans));
  EXPECT_EQ(std::pair(id, number.GetId()), std::pair(1L, 77L));
  // Add leaves the company out although the record has one; the update below is what stores the 3.
  EXPECT_EQ(Sql("SELECT id, company_id FROM abmc_sn"), "1|NULL");

  // Add reports the new id only through its argument, so it has to be copied into the record
  // before Update can find the row.
  number.SetId(id);
  ASSERT_OK(number.Update(trans));
  EXPECT_EQ(Sql("SELECT company_id FROM abmc_sn"), "3");
  ASSERT_OK(IDBSn::Delete(id, trans));
  ASSERT_OK(number.Add(&id, trans));
  // Row 1 was deleted before this Add, and its id is not given out again.
  EXPECT_EQ(id, 2);
  // February 30 does not exist, so Add fails on the date.
  number.SetExpirationDate("2024/02/30");
  EXPECT_CODE(-6032, number.Add(&id, trans));
  // The failed Add sets the id to 0, so the 2 of the call before cannot be taken for a new row.
  EXPECT_EQ(id, 0);
}

}  // namespace
