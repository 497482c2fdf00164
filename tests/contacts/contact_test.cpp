/*
 * Checks contacts of two kinds that share one table: a name's own contact, found by name id, and
 * an additional one, found by alternate id and type. Two conformance runs cover the columns, and
 * the other tests follow rows through adding, expiring, updating and deleting. They rest on the
 * rule that a row is current while expired_date is NULL, so a name can own expired rows beside its
 * current one. Dirty flags are checked along with the rows, after failures and rollbacks too.
 */
#include <kavro/contacts/contact.h>

#include "support/conformance.h"

namespace {

using Record = KAVROContactEditElement;
using conformance::Transaction;

/// The columns that every kind of contact has, with `more` in front. The five names are stored as `blank_name` says.
std::vector<conformance::Field> Fields(std::vector<conformance::Field> more, const char* blank_name) {
  more.insert(more.end(), {
                              FIELD(ContactsAbmId, "contacts_abm_id"),
                              FIELD(Salutation, "salutation").Width(15).Blank(blank_name, blank_name),
                              FIELD(FirstName, "first_name").Width(25).Blank(blank_name, blank_name),
                              FIELD(MiddleInitial, "middle_initial").Width(5).Blank(blank_name, blank_name),
                              FIELD(LastName, "last_name").Width(25).Blank(blank_name, blank_name),
                              FIELD(Initials, "initials").Width(3),
                              FIELD(CompanyName, "company_name").Width(41),
                              FIELD(Title, "title").Width(41).Blank(blank_name, blank_name),
                              FIELD(Contact1, "contact1").Width(41),
                              FIELD(Contact2, "contact2").Width(41),
                              FIELD(Email, "email").Width(1023),
                              FIELD(EmailCC, "emailCC").Width(1023),
                              FIELD(TelephoneNum1, "telephone_num1").Width(21),
                              FIELD(TelephoneNum2, "telephone_num2").Width(21),
                              FIELD(CellularNum, "cellular_num").Width(21),
                              FIELD(FaxNum, "fax_num").Width(21),
                              FIELD(PagerNum, "pager_num").Width(21),
                              FIELD(PagerPin, "pager_pin").Width(10),
                              FIELD(AddressLine1, "address_line1").Width(41),
                              FIELD(AddressLine2, "address_line2").Width(41),
                              FIELD(AddressLine3, "address_line3").Width(41),
                              FIELD(AddressLine4, "address_line4").Width(41),
                              FIELD(AddressLine5, "address_line5").Width(41),
                              FIELD(City, "city").Width(31),
                              FIELD(State, "state").Width(21),
                              FIELD(PostalCode, "postal_code").Width(13),
                              FIELD(Country, "country").Width(31),
                              FIELD(Note, "note").Width(72),
                              FIELD(AccountNum, "account_num").Width(99),
                              FIELD(StreetLine1, "street_line1").Width(41),
                              FIELD(StreetLine2, "street_line2").Width(41),
                              FIELD(StreetLine3, "street_line3").Width(41),
                              FIELD(StreetLine4, "street_line4").Width(41),
                              FIELD(StreetLine5, "street_line5").Width(41),
                          });
  return more;
}

constexpr conformance::Codes kCodes{.add = -6023, .load = -6024, .update = -6023, .unusable = -6000};

/// These loads succeed without a row; the check expects 6042.
Util::Status OrNoRecord(const Util::Status& load, const Record& record) {
  // A stored contact has an abm id, so a blank one after a successful load means that nothing was
  // found. A failed load keeps its own code.
  return load.Succeeded() && TEXT(record, ContactsAbmId).empty() ? kavro::kNoRecord : load;
}

Record Contact(long name_id, const char* line, int alternate_id = 0, short type = 0) {
  Record contact;
  contact.SetNameId(name_id);
  contact.SetAddressLine1(line);
  contact.SetAlternateId(alternate_id);
  contact.SetAdditionalContactsType(type);
  return contact;
}

class ContactTest : public CompanyFileTest {
 protected:
  std::string Rows() {
    return Sql("SELECT address_line1, iif(expired_date IS NULL, 'current', 'expired') FROM abmc_contacts");
  }
  /// Gives name 7 the expired contact "old" and the current one "new", and answers the former's abm id.
  std::string AddHistory() {
    // The old row is expired before the new one is added, so name 7 has one current row at most; a
    // load by name can't choose between two. The old row gets rowid 1 and the new one rowid 2,
    // which later queries use.
    Record old = Contact(7, "old");
    EXPECT_OK(old.Add(trans));
    EXPECT_OK(old.Expire(trans));
    EXPECT_OK(Contact(7, "new").Add(trans));
    return TEXT(old, ContactsAbmId);
  }
};

TEST_F(ContactTest, CurrentContact) {
  conformance::Subject<Record>("abmc_contacts", kCodes, Fields({FIELD(NameId, "name_id").Key()}, "NULL"))
      .Loading([](Record& r, Record& keys, Transaction t) { return OrNoRecord(r.LoadCurrent(keys.GetNameId(), t), r); })
      .Check(*this);
}

TEST_F(ContactTest, AdditionalContact) {
  conformance::Subject<Record>(
      "abmc_contacts", kCodes,
      Fields({FIELD(AlternateId, "alternate_id").Key(), FIELD(AdditionalContactsType, "additional_contacts_type").Key(),
              FIELD(NameId, "name_id").NullWhenZero(), FIELD(EntityId, "entity_id").InsertOnly().NotLoaded()},
             ""))
      .Loading([](Record& r, Record& keys, Transaction t) {
        return OrNoRecord(r.LoadAdditional(keys.GetAlternateId(), keys.GetAdditionalContactsType(), t), r);
      })
      .Check(*this);
}

TEST_F(ContactTest, TheKindOfContactDecidesWhatIsNull) {
  const char* stored = "SELECT name_id, title, alternate_id, entity_id, contact_type, is_primary FROM abmc_contacts";
  Record own = Contact(7, "own");
  Record extended = Contact(0, "extended", 7);
  for (Record* contact : {&own, &extended}) {
    contact->SetEntityId(1);
    contact->SetContactType(3);
    contact->SetIsPrimary(true);
    ASSERT_OK(contact->Add(trans));
  }
  // The own contact keeps its name id 7, but entity id 1, type 3 and the primary flag end up as
  // NULL. The extended one has name id 0 stored as NULL and keeps alternate id 7 and entity id 1,
  // while its type and primary flag are stored as 0 although 3 and true were set. Its blank title
  // is an empty text until UpdateContacts turns it into NULL.
  EXPECT_EQ(Sql(stored), "7|NULL|NULL|NULL|NULL|NULL\nNULL||7|1|0|0");
  EXPECT_EQ(Sql("SELECT count(*) FROM lm_field_info"), "0");
  ASSERT_TRUE(extended.UpdateContacts(trans).Succeeded());
  EXPECT_EQ(Sql(stored), "7|NULL|NULL|NULL|NULL|NULL\nNULL|NULL|7|1|0|0");
}

TEST_F(ContactTest, LoadByAbmId) {
  const std::string id = AddHistory();
  Sql("UPDATE abmc_contacts SET street_line5 = 'street'");
  Record contact;
  ASSERT_OK(contact.Load(id.c_str(), nullptr));
  // The id passed in lies inside the element that this load fills, so Load must be done with it
  // before overwriting the element.
  ASSERT_OK(contact.Load(contact.GetElement()->contacts_abm_id, trans));
  // In SQL one NULL makes the whole || chain NULL, so a missing time stamp or date would spoil the
  // match.
  EXPECT_EQ(TEXT(contact, CreatedTms) + TEXT(contact, ModifiedTms) + TEXT(contact, ExpiredDate) + "street7",
            Sql("SELECT db_created_tms || db_modified_tms || expired_date || street_line5 || name_id "
                "FROM abmc_contacts WHERE address_line1 = 'old'"));
  EXPECT_STREQ(contact.GetStreetLine5(), "street");
  EXPECT_EQ(contact.GetNameId(), 7);
  EXPECT_FALSE(contact.IsDirty());

  // Quotes in an id are plain text: this one matches no row, and the record is left blank. An
  // empty id succeeds, and an id that is one character too long gets an error of its own instead
  // of counting as a missing row.
  EXPECT_CODE(6042, contact.Load("' OR '' = '", trans));
  EXPECT_STREQ(contact.GetAddressLine1(), "");
  EXPECT_OK(contact.Load("", trans));
  EXPECT_CODE(DMDatabase::kDoesNotFit, contact.Load((id + "x").c_str(), trans));
  EXPECT_CODE(kNullPtrArg, contact.Load(nullptr, trans));
  Close();
  EXPECT_CODE(-6030, contact.Load(id.c_str(), nullptr));
}

TEST_F(ContactTest, ANameWithNoCurrentContactOrTwoLoadsBlank) {
  Record contact = Contact(7, "one");
  EXPECT_CODE(6042, contact.Update(trans));
  EXPECT_FALSE(contact.IsDirty());
  EXPECT_OK(contact.Expire(trans));
  EXPECT_OK(contact.LoadCurrent(7, trans));

  ASSERT_OK(Contact(7, "one").Add(trans));
  ASSERT_OK(Contact(7, "two").Add(trans));
  EXPECT_OK(contact.LoadCurrent(7, trans));
  // With two current rows the load takes neither: it succeeds and leaves just the name id. Update
  // and Expire refuse with the load code -6024, and both rows stay as they were.
  EXPECT_TRUE(contact == Contact(7, ""));
  EXPECT_CODE(-6024, contact.Update(trans));
  EXPECT_CODE(-6024, contact.Expire(trans));
  EXPECT_EQ(Rows(), "one|current\ntwo|current");
}

TEST_F(ContactTest, AddOrUpdateKeepsTheRowAndAddsFieldInfosOnce) {
  Record contact = Contact(0, "first", 7, 2);
  // This value must not show up below: adding through AddOrUpdate creates five field infos with
  // channels 7, 0, 5, 1 and 6 and empty values. The second element has no abm id, but it matches
  // the row by alternate id 7 and type 2, takes over its id and adds no further infos.
  contact.GetDBFieldInfoAt(1).SetFieldValue("dropped");
  ASSERT_OK(contact.AddOrUpdate(trans));
  Record other = Contact(0, "second", 7, 2);
  ASSERT_OK(other.AddOrUpdate(trans));
  EXPECT_FALSE(other.IsDirty());
  EXPECT_EQ(TEXT(other, ContactsAbmId), TEXT(contact, ContactsAbmId));
  EXPECT_EQ(Rows(), "second|current");
  EXPECT_EQ(Sql("SELECT group_concat(channel_category_id || field_value) FROM lm_field_info WHERE contact_id = '" +
                TEXT(contact, ContactsAbmId) + "'"),
            "7,0,5,1,6");
}

TEST_F(ContactTest, AddOrUpdateContactsWritesTheFieldInfosAsPrepared) {
  const char* infos = "SELECT group_concat(channel_category_id || field_value || is_deleted_bool) FROM lm_field_info";
  Record contact = Contact(7, "first");
  // An index outside 0 to 4 ends up at entry 0, so -1 and 5 both fill the first info and give
  // "9a0": channel 9, value a, not deleted. The deleted flag set on the last entry isn't stored,
  // which leaves it at "00".
  contact.GetDBFieldInfoAt(-1).SetFieldValue("a");
  contact.GetDBFieldInfoAt(5).SetChannelCategoryId(9);
  contact.GetDBFieldInfoAt(4).SetIsDeleted(1);
  ASSERT_OK(contact.AddOrUpdateContacts(trans));
  EXPECT_EQ(Sql(infos), "9a0,00,00,00,00");

  // Adding an info doesn't put the new row's id into the element, so the ids 1 to 5 are set by
  // hand. With them the next call updates the five rows instead of adding more.
  for (int i = 0; i < 5; ++i) contact.GetDBFieldInfoAt(i).SetFieldInfoId(i + 1);
  contact.GetDBFieldInfoAt(4).SetFieldValue("e");
  contact.SetAddressLine1("second");
  FailOn("UPDATE", "lm_field_info", "OLD.field_info_id = 3");
  EXPECT_CODE(-6034, contact.AddOrUpdateContacts(trans));
  EXPECT_TRUE(contact.IsDirty());
  Heal();
  ASSERT_OK(contact.AddOrUpdateContacts(trans));
  EXPECT_EQ(Sql(infos), "9a0,00,00,00,0e0");
  EXPECT_EQ(Rows(), "second|current");

  ASSERT_OK(contact.DeleteContacts(trans));
  EXPECT_CODE(6042, contact.UpdateContacts(trans));
}

TEST_F(ContactTest, ExpireAndDeleteTakeTheOwnRowOrElseTheCurrentOne) {
  Record old;
  ASSERT_OK(old.Load(AddHistory().c_str(), trans));
  FailOn("UPDATE", "abmc_contacts");
  FailOn("DELETE", "abmc_contacts");
  EXPECT_CODE(-6028, old.Expire(trans));
  EXPECT_CODE(-6028, old.DeleteContacts(trans));
  Heal();
  ASSERT_OK(old.DeleteContacts(trans));
  // The element's own row is gone, yet it doesn't fall back to the current row of name 7, because
  // it still carries an abm id. An element without one, such as by_name, does go by name.
  EXPECT_CODE(6042, old.Expire(trans));
  EXPECT_EQ(Rows(), "new|current");

  Record by_name = Contact(7, "");
  ASSERT_OK(by_name.Expire(trans));
  EXPECT_TRUE(by_name.IsDirty());
  // The one row left is expired, so a delete by name finds no current row, removes nothing and
  // still succeeds.
  EXPECT_OK(Contact(7, "").DeleteContacts(trans));
  EXPECT_EQ(Rows(), "new|expired");
}

TEST_F(ContactTest, ALoadedExpiryNeverReachesTheCurrentRow) {
  const std::string old = AddHistory();
  Record contact;
  for (const auto write : {&Record::Update, &Record::AddOrUpdate, &Record::AddOrUpdateContacts}) {
    ASSERT_OK(contact.Load(old.c_str(), trans));
    // The first round writes the loaded "old" over the address "new" of the current row. The
    // loaded expired_date must not go with it, or name 7 would be left without a current contact.
    ASSERT_TRUE((contact.*write)(trans).Succeeded());
    EXPECT_EQ(Rows(), "old|expired\nold|current");
  }
  // The address lines are now the same, so the element moves to the current row.
  ASSERT_OK(contact.Load(old.c_str(), trans));
  ASSERT_OK(contact.UpdateTxnContact(trans));
  ASSERT_TRUE(contact.UpdateContacts(trans).Succeeded());
  EXPECT_EQ(Rows(), "old|expired\nold|current");

  ASSERT_OK(contact.Load(old.c_str(), trans));
  // A date set by the caller does reach the current row, rowid 2, and is stored with slashes in
  // place of dashes.
  contact.SetExpiredDate("2020-02-29");
  ASSERT_OK(contact.Update(trans));
  EXPECT_EQ(Sql("SELECT expired_date FROM abmc_contacts WHERE rowid = 2"), "2020/02/29");
}

TEST_F(ContactTest, ATransactionSharesTheCurrentRowOrGetsASnapshotThatStaysExpired) {
  Record current = Contact(7, "home");
  ASSERT_OK(current.Add(trans));
  // Blanks around an address line don't count, and neither does the city, so the element takes the
  // id of the current row. Nothing is written, which is why it stays dirty and the stored city
  // stays NULL.
  Record same = Contact(7, " home ");
  same.SetCity("not compared");
  ASSERT_OK(same.UpdateTxnContact(trans));
  EXPECT_EQ(TEXT(same, ContactsAbmId), TEXT(current, ContactsAbmId));
  EXPECT_TRUE(same.IsDirty());
  EXPECT_EQ(Sql("SELECT city FROM abmc_contacts"), "NULL");

  Record snapshot = Contact(7, "home");
  snapshot.SetAddressLine5("rear");
  ASSERT_OK(snapshot.UpdateTxnContact(trans));
  EXPECT_EQ(Rows(), "home|current\nhome|expired");
  snapshot.SetAddressLine1("depot");
  ASSERT_OK(snapshot.UpdateTxnContact(trans));
  EXPECT_EQ(Rows(), "home|current\ndepot|expired");
  EXPECT_FALSE(snapshot.IsDirty());
}

TEST_F(ContactTest, UpdateContactsWritesOnlyAnExpiryThatTheCallerGave) {
  ASSERT_OK(Contact(7, "home").Add(trans));
  Record snapshot = Contact(7, "depot");
  ASSERT_OK(snapshot.UpdateTxnContact(trans));
  snapshot.SetCity("harbour");
  // The snapshot's expiry was not set by the caller. The update writes the city and must leave
  // that expiry in place, or name 7 would have two current rows and LoadCurrent would come back
  // blank.
  ASSERT_TRUE(snapshot.UpdateContacts(trans).Succeeded());
  EXPECT_EQ(Rows(), "home|current\ndepot|expired");
  EXPECT_EQ(Sql("SELECT city FROM abmc_contacts WHERE rowid = 2"), "harbour");
  Record current;
  ASSERT_OK(current.LoadCurrent(7, trans));
  current.SetCity("inland");
  EXPECT_OK(current.Update(trans));

  snapshot.SetExpiredDate("2020-02-29");
  ASSERT_TRUE(snapshot.UpdateContacts(trans).Succeeded());
  EXPECT_EQ(Sql("SELECT expired_date FROM abmc_contacts WHERE rowid = 2"), "2020/02/29");
}

TEST_F(ContactTest, ASnapshotThatFailedOrWasRolledBackIsMadeByTheRetry) {
  Record snapshot = Contact(7, "depot");
  // A snapshot is added first and then expired by an update. When that update fails, the added row
  // must go too, or it would pass for the current contact of name 7.
  FailOn("UPDATE", "abmc_contacts");
  EXPECT_CODE(-6028, snapshot.UpdateTxnContact(trans));
  EXPECT_EQ(Rows(), "");
  Heal();

  trans->BeginTransaction();
  ASSERT_OK(snapshot.UpdateTxnContact(trans));
  trans->Rollback();
  // The rollback has removed the row, so the element must be dirty again, and the retry must
  // insert a row rather than update one that no longer exists.
  EXPECT_TRUE(snapshot.IsDirty());
  ASSERT_OK(snapshot.UpdateTxnContact(trans));
  EXPECT_EQ(Rows(), "depot|expired");
}

TEST_F(ContactTest, EqualityLooksAtTheIdsAndTheTextsButNotTheStreetLines) {
  const Record contact = Contact(7, "home");
  // Whatever the longer text may leave behind the shorter "home" must not count in the comparison,
  // nor do alternate id 8 and type 1.
  Record other = Contact(7, "a longer line", 8, 1);
  other.SetAddressLine1("home");
  other.SetStreetLine1("street");
  EXPECT_TRUE(contact == other);
  for (const auto set : {&Record::SetSalutation, &Record::SetAddressLine5, &Record::SetAccountNum}) {
    other = contact;
    (other.*set)("x");
    EXPECT_FALSE(contact == other);
  }
  for (const auto set : {&Record::SetNameId, &Record::SetCompanyId}) {
    other = contact;
    (other.*set)(1);
    EXPECT_FALSE(contact == other);
  }
}

}  // namespace
