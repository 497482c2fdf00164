#include "names/name_kinds.h"

namespace {

using ShipTo = KAVROShipToEditElement;

ShipTo Address(const char* name, long name_id = 1) {
  ShipTo address;
  address.SetNameId(name_id);
  address.SetName(name);
  return address;
}

class ShipToTest : public CompanyFileTest {
 public:
  /// Stores addresses of customer 1, and answers their abm ids.
  std::vector<std::string> Store(std::initializer_list<const char*> names) {
    std::vector<std::string> ids;
    for (const char* name : names) {
      ShipTo address = Address(name);
      EXPECT_OK(address.Add(trans));
      ids.push_back(TEXT(address, ShipToAbmId));
    }
    return ids;
  }

  std::string Current() {
    return Sql("SELECT group_concat(name) FROM (SELECT name FROM abmc_ship_to WHERE expired_date IS NULL ORDER BY 1)");
  }

  KAVROShipToList list;
};

TEST_F(ShipToTest, EveryTextIsStoredLoadedListedAndMergedAlone) {
  using Record = ShipTo;
  const std::vector<conformance::Field> fields = {
      FIELD(Name, "name").Width(20),
      FIELD(AddressLine1, "address_line1").Width(41),
      FIELD(AddressLine2, "address_line2").Width(41),
      FIELD(AddressLine3, "address_line3").Width(41),
      FIELD(AddressLine4, "address_line4").Width(41),
      FIELD(AddressLine5, "address_line5").Width(41),
      FIELD(City, "city").Width(31),
      FIELD(State, "state").Width(21),
      FIELD(PostalCode, "postal_code").Width(13),
      FIELD(Country, "country").Width(31),
      FIELD(StreetLine1, "street_line1").Width(41),
      FIELD(StreetLine2, "street_line2").Width(41),
      FIELD(StreetLine3, "street_line3").Width(41),
      FIELD(StreetLine4, "street_line4").Width(41),
      FIELD(StreetLine5, "street_line5").Width(41),
  };
  const std::string id = Store({""})[0];
  char letter = 'a';
  for (const conformance::Field& field : fields) {
    ASSERT_OK(list.Load(1, trans));
    EXPECT_FALSE(list.IsDirty());
    EXPECT_EQ(Sql("SELECT " + field.column + " FROM abmc_ship_to"), "NULL");
    const ShipTo before = *list.Index(id.c_str());
    EXPECT_NE(field.set(list.Index(id.c_str()), std::string(field.width + 1, 'x')), 0) << field.column;
    EXPECT_EQ(field.set(list.Index(id.c_str()), std::string(field.width, letter++)), 0) << field.column;
    EXPECT_EQ(before == *list.Index(id.c_str()), field.column.starts_with("street")) << field.column;
    ASSERT_OK(list.Update(1, trans));
    EXPECT_FALSE(list.IsDirty());
  }

  ShipTo loaded;
  ASSERT_OK(loaded.Load(id.c_str(), trans));
  letter = 'a';
  for (const conformance::Field& field : fields) {
    const std::string text(field.width, letter++);
    EXPECT_EQ(Sql("SELECT " + field.column + " FROM abmc_ship_to"), text);
    EXPECT_EQ(field.get(&loaded), text);
  }
}

TEST_F(ShipToTest, AnAddressHasItsOwnFailureCodes) {
  ShipTo address = Address(" Dock ");
  EXPECT_EQ(TEXT(address, Name), "Dock");
  EXPECT_FALSE(ShipTo(address).IsDirty());
  EXPECT_OK(address.Expire(trans));
  EXPECT_CODE(6042, address.Update(trans));
  ASSERT_OK(address.Add(trans));
  const std::string id = TEXT(address, ShipToAbmId);
  ASSERT_OK(address.Expire(trans));
  ASSERT_OK(address.Load(id.c_str(), trans));
  EXPECT_EQ(TEXT(address, ExpiredDate).size(), 10);

  Hide("abmc_ship_to");
  EXPECT_CODE(-1, address.Add(trans));
  EXPECT_CODE(-6023, address.Update(trans));
  EXPECT_CODE(-6024, address.Expire(trans));
  EXPECT_CODE(-6024, address.Load(id.c_str(), trans));
  EXPECT_OK(address.Load("", trans));
  EXPECT_CODE(DMDatabase::kDoesNotFit, address.Load("12345678901234567", trans));
  EXPECT_CODE(-6025, list.Expire(1, trans));
  EXPECT_CODE(kNullPtrArg, list.Load(1, nullptr));
}

TEST_F(ShipToTest, AddTriesOtherAbmIdsButNotForEver) {
  // Each insert finds its abm id taken: twice, and then always.
  Sql("CREATE TABLE tries (n); CREATE TRIGGER taken BEFORE INSERT ON abmc_ship_to WHEN (SELECT count(*) FROM tries) <> "
      "2 "
      "BEGIN INSERT OR FAIL INTO tries VALUES (1); "
      "INSERT OR FAIL INTO abmc_ship_to (ship_to_abm_id) VALUES (NEW.ship_to_abm_id), (NEW.ship_to_abm_id); END");
  trans->BeginTransaction();
  EXPECT_OK(Address("Dock").Add(trans));
  EXPECT_TRUE(Logged("0/6: Currently available abm id is not unique. Incrementing abm id 3 times."));
  trans->Commit();
  Sql("INSERT INTO tries VALUES (1)");
  ShipTo address = Address("Yard");
  const Util::Status status = address.Add(trans);
  EXPECT_CODE(-1, status);
  EXPECT_EQ(status.GetLongAttribute("DMExtendedError"), -193);
  EXPECT_EQ(TEXT(address, ShipToAbmId), "");
}

TEST_F(ShipToTest, UpdateAddsKeepsAndExpires) {
  const std::string kept = Store({"a", "b"})[0];
  ASSERT_OK(Address("elsewhere", 2).Add(trans));
  ASSERT_OK(list.Load(1, trans));
  const ShipTo a = *list.Index(kept.c_str());
  list.Clear();
  ASSERT_OK(list.AddShipTo(a));
  ASSERT_OK(list.AddShipTo(Address("c")));
  FailOn("UPDATE", "abmc_ship_to", "OLD.name = 'a'");
  ASSERT_OK(list.Update(1, trans));
  EXPECT_EQ(Current(), "a,c,elsewhere");
  EXPECT_EQ(
      Walk<ConstShipToIterator>([&](auto** out) { EXPECT_OK(list.GetIterator(out)); },
                                [&](auto& entry) { return TEXT(*list.Index(TEXT(entry, ShipToAbmId).c_str()), Name); }),
      "a c");
  Heal();

  list.Clear();
  ASSERT_OK(list.AddShipTo(Address("d")));
  ASSERT_OK(list.Update(1, trans));
  EXPECT_EQ(Current(), "d,elsewhere");
  ASSERT_OK(list.AddShipTo(a));
  EXPECT_CODE(-1, list.Update(1, trans));
  EXPECT_TRUE(Logged("to update, " + std::string(9, '\t') + "but the shipto object either does not exist or is " +
                     std::string(9, '\t') + "expired."));
  list.Clear();
  ASSERT_OK(list.Update(1, trans));
  EXPECT_EQ(Current(), "elsewhere");
}

TEST_F(ShipToTest, AFailedExpiryFailsTheUpdateAndRollsTheCallerBack) {
  const std::string kept = Store({"a", "b"})[0];
  ShipTo a;
  ASSERT_OK(a.Load(kept.c_str(), trans));
  ASSERT_OK(list.AddShipTo(a));
  ASSERT_OK(list.AddShipTo(Address("c")));
  FailOn("UPDATE", "abmc_ship_to");
  EXPECT_CODE(-6024, list.Update(1, trans));
  trans->BeginTransaction();
  Store({"earlier"});
  EXPECT_CODE(-6024, list.Update(1, trans));
  EXPECT_EQ(trans->GetNestingLevel(), 0);
  EXPECT_EQ(Current(), "a,b");
  Heal();
  ASSERT_OK(list.Update(1, trans));
  EXPECT_EQ(Current(), "a,c");
}

TEST_F(ShipToTest, LoadReadsAllRowsOrFails) {
  Sql("WITH n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250) "
      "INSERT INTO abmc_ship_to (ship_to_abm_id, name_id, name) SELECT i, 1, ' ' || i FROM n");
  ASSERT_OK(list.Load(1, trans));
  EXPECT_EQ(list.NumElements(), 250);
  EXPECT_EQ(TEXT(*list.Index("222"), Name), "222");
  FailReading("abmc_ship_to", "city", "ship_to_abm_id = '150'");
  EXPECT_CODE(-6022, list.Load(1, trans));
}

TEST_F(ShipToTest, LatestStampIsThatOfTheCurrentAddresses) {
  char stamp[19] = "x";
  EXPECT_CODE(-6018, KAVROShipToList::GetLatestDbModifiedTms(1, stamp, 19, trans));
  EXPECT_STREQ(stamp, "");
  Store({"2001", "2003", "2002"});
  Sql("UPDATE abmc_ship_to SET db_modified_tms = name || '0101000000.000', expired_date = iif(name = '2003', 'x', "
      "NULL)");
  EXPECT_CODE(-1, KAVROShipToList::GetLatestDbModifiedTms(1, stamp, 18, trans));
  EXPECT_OK(KAVROShipToList::GetLatestDbModifiedTms(1, stamp, 19, trans));
  EXPECT_STREQ(stamp, "20020101000000.000");
  Hide("abmc_ship_to");
  EXPECT_CODE(-6019, KAVROShipToList::GetLatestDbModifiedTms(1, stamp, 19, trans));
}

/// Customer 1 is stored with the addresses "a" and "b", and loaded.
class CustomerShipToTest : public ShipToTest {
 public:
  CustomerShipToTest() {
    EXPECT_OK(NewName<Customer>(1).Add(trans));
    ids = Store({"a", "b"});
    EXPECT_OK(customer.Load(1, trans));
  }

  std::string Default(long id = 1) {
    return Sql(
        "SELECT s.name FROM abmc_customer_user JOIN abmc_ship_to s USING (ship_to_abm_id) "
        "WHERE expired_date IS NULL AND customer_id = " +
        std::to_string(id));
  }

  /// Job 2 of the customer, ready to be added, with the new default address "c".
  static Customer NewJob() {
    Customer job = NewName<Customer>(2);
    job.SetRootId(1);
    EXPECT_OK(job.SetDefaultShipTo(Address("c")));
    return job;
  }

  Customer customer;
  std::vector<std::string> ids;
};

TEST_F(CustomerShipToTest, AddressesThatWereNeverReadAreKept) {
  EXPECT_EQ(std::as_const(customer).GetShipToList()->NumElements(), 2);
  ASSERT_OK(NewJob().Add(trans));
  EXPECT_EQ(Current(), "a,b,c");
  EXPECT_EQ(Default(2), "c");

  ASSERT_OK(customer.Load(1, trans));
  Hide("abmc_ship_to");
  EXPECT_EQ(customer.GetDefaultShipTo(), nullptr);
  EXPECT_TRUE(Logged("4/5: Error loading the ship to list for customer."));
  EXPECT_TRUE(customer.SetDefaultShipTo(Address("never")).Failed());
  ASSERT_OK(customer.GetShipToList()->AddShipTo(Address("d")));
  Heal();
  ASSERT_OK(customer.Update(trans));
  EXPECT_EQ(Current(), "a,b,c,d");

  customer.GetShipToList()->Clear();
  customer.GetShipToList()->SetDirty(true);
  FailOn("UPDATE", "abmc_ship_to");
  EXPECT_CODE(-6025, customer.Update(trans));
  Heal();
  ASSERT_OK(customer.Update(trans));
  EXPECT_EQ(Current(), "NULL");
}

TEST_F(CustomerShipToTest, AnAddressThatAJobAddedMeanwhileSurvivesTheSavesOfItsRoot) {
  const ShipTo a = *customer.GetShipToList()->Index(ids[0].c_str());
  Customer job = NewJob();
  ASSERT_OK(job.Add(trans));

  customer.GetShipToList()->Clear();
  ASSERT_OK(customer.GetShipToList()->AddShipTo(a));
  ASSERT_OK(customer.Update(trans));
  EXPECT_EQ(Current(), "a,c");
  customer.GetShipToList()->Clear();
  ASSERT_OK(customer.GetShipToList()->AddShipTo(Address("d")));
  ASSERT_OK(customer.Update(trans));
  EXPECT_EQ(Current(), "c,d");
  EXPECT_EQ(Default(2), "c");
}

TEST_F(CustomerShipToTest, ARootAndItsJobCanBeSavedAgainAfterARollback) {
  ASSERT_OK(customer.SetDefaultShipTo(Address("new")));
  Customer job = NewJob();
  for (const bool stands : {false, true}) {
    trans->BeginTransaction();
    ASSERT_OK(customer.Update(trans));
    ASSERT_OK(job.Add(trans));
    stands ? trans->Commit() : trans->Rollback();
  }
  EXPECT_EQ(Current(), "a,b,c,new");
  EXPECT_EQ(Default() + " " + Default(2), "new c");
}

TEST_F(CustomerShipToTest, APendingDefaultIsResolvedOnceAndYieldsToALaterChoice) {
  ShipTo c = Address("c");
  c.SetCompanyId(5);
  ASSERT_OK(customer.SetDefaultShipTo(c));
  EXPECT_EQ(TEXT(*customer.GetDefaultShipTo(), Name), "c");
  ASSERT_OK(customer.Update(trans));
  EXPECT_EQ(Default(), "c");
  customer.GetDefaultShipTo()->SetName("cc");
  ASSERT_OK(Customer(customer).Update(trans));
  EXPECT_EQ(Default(), "cc");

  ASSERT_OK(customer.SetDefaultShipTo(Address("d")));
  ASSERT_OK(customer.SetDefaultShipTo(*customer.GetShipToList()->Index(ids[1].c_str())));
  ASSERT_OK(customer.Update(trans));
  EXPECT_EQ(Default(), "b");
  ASSERT_OK(customer.Load(1, trans));
  EXPECT_EQ(TEXT(*customer.GetDefaultShipTo(), Name), "b");
  customer.ClearDefaultShipTo();
  EXPECT_EQ(customer.GetDefaultShipTo(), nullptr);

  ASSERT_OK(customer.SetDefaultShipTo(Address("e")));
  customer.GetShipToList()->Clear();
  EXPECT_CODE(-1, customer.Update(trans));
  EXPECT_EQ(Default(), "b");
}

TEST_F(CustomerShipToTest, NewAddressesStayNewUntilASaveStands) {
  ASSERT_OK(customer.SetDefaultShipTo(Address("c")));
  ASSERT_OK(customer.GetShipToList()->AddShipTo(Address("d")));
  customer.GetShipToList()->Index(ids[0].c_str())->SetName("aa");
  const auto save_in_vain = [&](long code) {
    trans->BeginTransaction();
    EXPECT_CODE(code, customer.Update(trans));
    trans->Rollback();
    Heal();
    EXPECT_EQ(TEXT(*customer.GetDefaultShipTo(), ShipToAbmId), "");
  };
  save_in_vain(0);
  FailOn("INSERT", "abmc_ship_to", "NEW.name = 'd'");
  save_in_vain(-1);
  FailOn("UPDATE", "abmc_customer_user");
  save_in_vain(-6025);
  // With no level open the addresses of a failed save stay stored, and the retry must not double them.
  FailOn("UPDATE", "abmc_customer_user");
  EXPECT_CODE(-6025, customer.Update(trans));
  Heal();
  ASSERT_OK(customer.Update(trans));
  EXPECT_EQ(Current(), "aa,b,c,d");
  EXPECT_EQ(Default(), "c");
}

TEST_F(CustomerShipToTest, AFailedSaveLeavesTheDefaultAsTheCallerLeftItAndTheRetryStoresItOnce) {
  for (const bool level_zero : {true, false}) {
    SCOPED_TRACE(level_zero ? "with no level open" : "in a level of the caller's");
    for (const bool adding : {true, false}) {
      SCOPED_TRACE(adding ? "Add" : "Update");
      Customer job = NewName<Customer>(2);
      job.SetRootId(1);
      if (!adding) {
        ASSERT_OK(job.Add(trans));
      }
      ASSERT_OK(job.SetDefaultShipTo(Address("c")));
      // The addresses are saved before the customer, which fails.
      FailOn(adding ? "INSERT" : "UPDATE", "abmc_customer_user");
      if (!level_zero) trans->BeginTransaction();
      EXPECT_TRUE((adding ? job.Add(trans) : job.Update(trans)).Failed());
      if (!level_zero) trans->Rollback();
      Heal();
      EXPECT_EQ(TEXT(job, ShipToAbmId), "");
      ASSERT_NE(job.GetDefaultShipTo(), nullptr);
      EXPECT_EQ(TEXT(*job.GetDefaultShipTo(), ShipToAbmId), "");
      EXPECT_EQ(Current(), "a,b");

      ASSERT_OK(adding ? job.Add(trans) : job.Update(trans));
      EXPECT_EQ(Current(), "a,b,c");
      EXPECT_EQ(Default(2), "c");
      EXPECT_EQ(TEXT(job, ShipToAbmId), Sql("SELECT ship_to_abm_id FROM abmc_customer_user WHERE customer_id = 2"));
      ASSERT_OK(job.Delete(trans));
      Sql("DELETE FROM abmc_ship_to WHERE name = 'c'");
    }
  }
}

TEST_F(CustomerShipToTest, OnlyTheDeleteOfTheRootExpiresThem) {
  Customer job = NewName<Customer>(2);
  job.SetRootId(1);
  ASSERT_OK(job.Add(trans));
  ASSERT_OK(job.Delete(trans));
  EXPECT_EQ(Current(), "a,b");

  // The list's own rollback ends the level of the Delete, and not the caller's.
  FailOn("UPDATE", "abmc_ship_to");
  trans->BeginTransaction();
  Store({"c"});
  EXPECT_CODE(-6025, customer.Delete(trans));
  ASSERT_EQ(trans->Commit(), 0);
  EXPECT_EQ(Sql("SELECT name_id FROM abmc_contacts WHERE expired_date IS NULL"), "1");
  Heal();

  EXPECT_EQ(customer.GetShipToList()->NumElements(), 3);
  trans->BeginTransaction();
  ASSERT_OK(customer.Delete(trans));
  trans->Rollback();
  EXPECT_EQ(customer.GetShipToList()->NumElements(), 3);
  ASSERT_OK(customer.Delete(trans));
  EXPECT_EQ(Current(), "NULL");
}

}  // namespace
