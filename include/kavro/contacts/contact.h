#pragma once

#include <kavro/contacts/field_info.h>
#include <kavro/core/edit_list.h>
#include <kavro/core/lazy.h>

#include <array>

struct KAVROContactElement {
  long company_id;  ///< not stored
  char contacts_abm_id[17];
  char db_created_tms[19];
  char db_modified_tms[19];
  long name_id;
  char expired_date[11];
  char salutation[16];
  char first_name[26];
  char middle_initial[6];
  char last_name[26];
  char initials[4];
  char company_name[42];
  char title[42];
  char contact1[42];
  char contact2[42];
  char email[1024];
  char email_cc[1024];
  char telephone_num1[22];
  char telephone_num2[22];
  char cellular_num[22];
  char fax_num[22];
  char pager_num[22];
  char pager_pin[11];
  char address_line1[42];
  char address_line2[42];
  char address_line3[42];
  char address_line4[42];
  char address_line5[42];
  char city[32];
  char state[22];
  char postal_code[14];
  char country[32];
  char note[73];
  char account_num[100];
  char street_line1[42];
  char street_line2[42];
  char street_line3[42];
  char street_line4[42];
  char street_line5[42];
  int alternate_id;
  short additional_contacts_type;
  int entity_id;     ///< stored by the adds when there is an alternate id, and never loaded
  int contact_type;  ///< not stored
  bool is_primary;   ///< not stored
};

#define KAVRO_CONTACT_TEXT(Stem, member) \
  KAVRO_TEXT(Stem, row_.member, dirty_)  \
  KAVRO_TEXT_POINTER(Stem, row_.member)

/// The names, numbers and address of a customer, vendor, employee or other name.
///
/// A row is current until it is expired, and history from then on. "The current row" of an element is that of its name
/// id or, when its additional contacts type is not 0, that of its alternate id and type. Two of them give -6024.
/// Without a transaction the operations use the open file's; an unusable one gives -6000.
///
/// A contact of an element from a list, or a copy of one, holds only the list's columns. Its writes work on that
/// contact of the name as stored: they read the name as its Load does, give its contact what your calls set, and write
/// that. So they store what the same calls on the loaded name's contact store, and after a success the contact holds
/// the stored one as the write left it; when the name is not stored they answer 6042 and write nothing. Once one of
/// them has added, expired or deleted its row, the contact is that row, which its later writes store whole. Another
/// contact given it whole is it, as a loaded contact given its ids is, also in the save of a name that holds it.
class KAVRO_API KAVROContactEditElement : public DMDatabase {
 public:
  /// Inserts a row under a new abm id. An additional contact also gets its five field-info rows, emptied and filed
  /// under the channels 7, 0, 5, 1 and 6.
  Util::Status Add(DBMgr::DMTransaction* trans);
  /// Inserts a row under a new abm id, and the five field-info rows as the caller has prepared them.
  Util::Status AddNewContact(DBMgr::DMTransaction* trans);
  /// Writes over the current row, whatever abm id the element held; 6042 when there is none. An expired date that
  /// came from Load is dropped. A failed UPDATE gives -6023.
  Util::Status Update(DBMgr::DMTransaction* trans);
  /// Writes, untrimmed, over the row of the element's abm id, and the five field-info rows over those of their ids.
  /// 6042 when the contact or the last of the five has no row. The row keeps its expired date unless SetExpiredDate
  /// gave it one, so an expired row stays expired.
  Util::Status UpdateContacts(DBMgr::DMTransaction* trans);
  /// Update when there is a current row, else Add.
  Util::Status AddOrUpdate(DBMgr::DMTransaction* trans);
  /// UpdateContacts on the current row when there is one, else AddNewContact.
  Util::Status AddOrUpdateContacts(DBMgr::DMTransaction* trans);
  /// Gives the element the abm id of a row that a transaction can refer to: the name's current row when the five
  /// address lines are the same; else the element's own row, updated; else a new row that is expired at once.
  /// The element's own row may be the name's current one, and is then changed in place.
  Util::Status UpdateTxnContact(DBMgr::DMTransaction* trans);

  /// These two take the row of the element's abm id or, without one, the current row. They leave field-info rows alone.
  Util::Status Expire(DBMgr::DMTransaction* trans);
  Util::Status DeleteContacts(DBMgr::DMTransaction* trans);

  /// Clears the element and reads a row, current or not. No load reads field-info rows.
  Util::Status Load(const char* abm_id, DBMgr::DMTransaction* trans);
  /// These two do not read the stamps. With no current row, or two, they succeed and leave only the keys.
  Util::Status LoadCurrent(long name_id, DBMgr::DMTransaction* trans);
  Util::Status LoadAdditional(long alternate_id, short type, DBMgr::DMTransaction* trans);

  /// Leaves the field-info rows as they are.
  void Clear();
  bool IsDirty() const { return dirty_.IsRaised(); }
  /// Compares the company id, the name id and the texts from the salutation to the account number.
  bool operator==(const KAVROContactEditElement& other) const;

  /// A change made through the pointer does not make the element dirty.
  /// On a part of an element from a list, a change through this pointer is stored for the fields that the list reads;
  /// set the others through their setters.
  KAVROContactElement* GetElement() {
    NoteExposed();
    return &row_;
  }
  /// An index outside 0 to 4 gives row 0. The five rows take memory from the first call on.
  IDBFieldInfo& GetDBFieldInfoAt(int index) {
    std::array<IDBFieldInfo, 5>& infos = field_infos_.Make(*this);
    const auto place = static_cast<size_t>(index);
    return infos[place < infos.size() ? place : 0];
  }

  KAVRO_NUMBER(long, CompanyId, row_.company_id, dirty_)
  /// Empty while the row that an Add gave it is not stored: after a failed save, or one that was rolled back.
  long GetContactsAbmId(char* out) const {
    return CopyData(out, abm_id_unstored_.IsRaised() ? "" : row_.contacts_abm_id, kAbmIdSize);
  }
  KAVRO_TEXT(CreatedTms, row_.db_created_tms, dirty_)
  KAVRO_TEXT(ModifiedTms, row_.db_modified_tms, dirty_)
  KAVRO_NUMBER(long, NameId, row_.name_id, dirty_)
  KAVRO_READ_ONLY_TEXT(ExpiredDate, row_.expired_date)
  long SetExpiredDate(const char* date);
  KAVRO_CONTACT_TEXT(Salutation, salutation)
  KAVRO_CONTACT_TEXT(FirstName, first_name)
  KAVRO_CONTACT_TEXT(MiddleInitial, middle_initial)
  KAVRO_CONTACT_TEXT(LastName, last_name)
  KAVRO_CONTACT_TEXT(Initials, initials)
  KAVRO_CONTACT_TEXT(CompanyName, company_name)
  KAVRO_CONTACT_TEXT(Title, title)
  KAVRO_CONTACT_TEXT(Contact1, contact1)
  KAVRO_CONTACT_TEXT(Contact2, contact2)
  KAVRO_CONTACT_TEXT(Email, email)
  KAVRO_CONTACT_TEXT(EmailCC, email_cc)
  KAVRO_CONTACT_TEXT(TelephoneNum1, telephone_num1)
  KAVRO_CONTACT_TEXT(TelephoneNum2, telephone_num2)
  KAVRO_CONTACT_TEXT(CellularNum, cellular_num)
  KAVRO_CONTACT_TEXT(FaxNum, fax_num)
  KAVRO_CONTACT_TEXT(PagerNum, pager_num)
  KAVRO_CONTACT_TEXT(PagerPin, pager_pin)
  KAVRO_CONTACT_TEXT(AddressLine1, address_line1)
  KAVRO_CONTACT_TEXT(AddressLine2, address_line2)
  KAVRO_CONTACT_TEXT(AddressLine3, address_line3)
  KAVRO_CONTACT_TEXT(AddressLine4, address_line4)
  KAVRO_CONTACT_TEXT(AddressLine5, address_line5)
  KAVRO_CONTACT_TEXT(City, city)
  KAVRO_CONTACT_TEXT(State, state)
  KAVRO_CONTACT_TEXT(PostalCode, postal_code)
  KAVRO_CONTACT_TEXT(Country, country)
  KAVRO_CONTACT_TEXT(Note, note)
  KAVRO_CONTACT_TEXT(AccountNum, account_num)
  KAVRO_CONTACT_TEXT(StreetLine1, street_line1)
  KAVRO_CONTACT_TEXT(StreetLine2, street_line2)
  KAVRO_CONTACT_TEXT(StreetLine3, street_line3)
  KAVRO_CONTACT_TEXT(StreetLine4, street_line4)
  KAVRO_CONTACT_TEXT(StreetLine5, street_line5)
  KAVRO_NUMBER(int, AlternateId, row_.alternate_id, dirty_)
  KAVRO_NUMBER(short, AdditionalContactsType, row_.additional_contacts_type, dirty_)
  KAVRO_NUMBER(int, EntityId, row_.entity_id, dirty_)
  KAVRO_NUMBER(int, ContactType, row_.contact_type, dirty_)
  KAVRO_NUMBER(bool, IsPrimary, row_.is_primary, dirty_)

 private:
  friend struct kavro::Listing;
  /// What the save of an element from a list takes from a contact of it beside its fields: the field-info rows, which
  /// no load reads, once the caller has used them.
  static void TakeListed(const KAVROContactEditElement& from, KAVROContactEditElement& into);

  bool HasAbmId() const { return row_.contacts_abm_id[0] != '\0'; }
  void TrimFields();
  void MoveToCurrentRow(const char* abm_id);
  Util::Status LoadAbmId(DBMgr::DMTransaction* trans);
  Util::Status AddRow(DBMgr::DMTransaction* trans);
  Util::Status AddFieldInfos(DBMgr::DMTransaction* trans);
  Util::Status Saved(Util::Status write, DBMgr::DMTransaction* trans);
  Util::Status Retire(const char* sql, DBMgr::DMTransaction* trans);

  KAVROContactElement row_{};
  /// Made once they are used.
  kavro::Lazy<std::array<IDBFieldInfo, 5>> field_infos_;
  kavro::ChangeFlag dirty_;
  /// The abm id is that of an insert which failed or was rolled back.
  kavro::ChangeFlag abm_id_unstored_;
  /// The expired date is that of the row which Load read, and not the caller's wish.
  bool expiry_loaded_ = false;
};

#undef KAVRO_CONTACT_TEXT

/// These two own the result of a query on contacts, and fill no element: the caller reads the rows.
class KAVRO_API ContactsEDIterator : public EditListIterator {
 public:
  ContactsEDIterator(DQE::IResultSetIterator* rows, DBMgr::DMTransaction* trans) : EditListIterator(rows, trans) {}
};

class KAVRO_API PrimarySecondaryContactsEDIterator : public EditListIterator {
 public:
  PrimarySecondaryContactsEDIterator(DQE::IResultSetIterator* rows, DBMgr::DMTransaction* trans)
      : EditListIterator(rows, trans) {}
};
