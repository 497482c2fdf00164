// What customers, vendors and other names have in common.
//
// A name is kept in a user and an internal row under one id. A setter marks the half that holds its field, and Update
// writes the marked halves and the dirty children. Without a transaction the operations use the open file's.
//
// The caller sets the id of a new name and the owner ids of its children (a contact's name id, or its alternate id and
// type; an address's name id; a bank account's vendor id). No operation does, and a name whose contact does not carry
// its id is in no list. An element keeps its children when it is given another id: Clear or Load it
// before it stands for another name.
#pragma once

#include <kavro/contacts/contact.h>
#include <kavro/contacts/custom_field.h>
#include <kavro/core/display_index.h>
#include <kavro/core/element.h>

namespace kavro {

struct CurrentContact;

struct NameRow {
  long company_id;
  long id;
  char abm_id[17];
  long timestamp_tms;
  long internal_modtimestamp_tms;
  long user_modtimestamp_tms;
  char name[42];
  short is_hidden;
  short is_deleted;
  short is_delete_pending;
  long sales_rep_id;
  long attributes_id;
  long parent_id;
  short sublevel;
  short has_notes;
  short transmit_memo;
  char open_date[11];
  char nonemployee_pay_period_end_date[11];
  long currency_id;
  char list_ident[65];
  char external_ident[65];
  short has_attachments;
};

/// The row of a customer or vendor.
struct TradingNameRow : NameRow {
  long terms_id;
  long sales_tax_code_id;
  short country_num;
  char credit_limit_amt[22];
  char end_balance_amt[22];
  char end_balance_home_amt[22];
  long class_id;
};

/// The accessors that every name has. Its texts are not here, since each kind trims them by its own rule.
template <class Base, class Row>
class KAVRO_API Name : public Base {
 public:
  /// Not stored: every operation makes it 0.
  KAVRO_NUMBER(long, CompanyId, row_.company_id)
  void SetNewCompanyId(long id) {
    SetCompanyId(id);
    Raise(*this, changed_.user, changed_.internal);
  }
  KAVRO_NUMBER(long, TimestampTms, row_.timestamp_tms, changed_.user)
  KAVRO_NUMBER(long, InternalModtimestampTms, row_.internal_modtimestamp_tms, changed_.internal)
  KAVRO_NUMBER(long, UserModtimestampTms, row_.user_modtimestamp_tms, changed_.user)
  KAVRO_NUMBER(long, ModtimestampTms, row_.user_modtimestamp_tms, changed_.user)
  KAVRO_NUMBER(short, IsHidden, row_.is_hidden, changed_.user)
  KAVRO_NUMBER(short, IsDeleted, row_.is_deleted, changed_.user)
  KAVRO_NUMBER(short, IsDeletePending, row_.is_delete_pending, changed_.user)
  KAVRO_NUMBER(long, SalesRepId, row_.sales_rep_id, changed_.user)
  KAVRO_NUMBER(long, AttributesId, row_.attributes_id, changed_.user)
  KAVRO_NUMBER(long, ParentId, row_.parent_id, changed_.user)
  KAVRO_NUMBER(short, Sublevel, row_.sublevel, changed_.user)
  KAVRO_NUMBER(short, HasNotes, row_.has_notes, changed_.user)
  KAVRO_NUMBER(short, TransmitMemo, row_.transmit_memo, changed_.internal)
  KAVRO_NUMBER(long, CurrencyId, row_.currency_id, changed_.user)
  KAVRO_NUMBER(short, HasAttachments, row_.has_attachments, changed_.user)

  /// The contact takes memory once it is used: until then the const one answers a blank contact, and a pointer from it
  /// stays blank when the other one makes the contact. Load and a list make it, and on an element from a list so do
  /// both accessors.
  KAVROContactEditElement* GetCurrentContact() { return &contact_.Make(*this); }
  const KAVROContactEditElement* GetCurrentContact() const { return &contact_.In(*this); }

 protected:
  void SetNewId(long id) {
    this->NoteSet(&row_.id, sizeof(row_.id));
    row_.id = id;
    Raise(*this, changed_.user, changed_.internal);
  }
  void ClearName() {
    this->ClearRow(row_);
    changed_ = {};
    contact_.Clear(*this);
  }

  Row row_{};
  ChangedHalves changed_;
  /// Once made, it stays where it is, also when the name is given one that holds none.
  Lazy<KAVROContactEditElement, GivenAbsent::kBlank> contact_;

 private:
  friend struct CurrentContact;
};

/// What customers and vendors have beyond that: two additional contacts, custom fields, and terms of trade.
/// (The implicit copy of the array of contacts counts with a name that the reserved-identifier check takes as ours.)
template <class Base, class Row>
class KAVRO_API TradingName : public Name<Base, Row> {  // NOLINT(bugprone-reserved-identifier)
 protected:
  using Name<Base, Row>::row_;
  using Name<Base, Row>::changed_;

 public:
  KAVRO_NUMBER(long, TermsId, row_.terms_id, changed_.user)
  KAVRO_NUMBER(long, SalesTaxCodeId, row_.sales_tax_code_id, changed_.user)
  KAVRO_NUMBER(short, CountryNum, row_.country_num, changed_.user)
  KAVRO_NUMBER(long, ClassId, row_.class_id, changed_.user)

  /// Index 1 gives the second, and any other the first. Add stores those whose type is not 0; Delete leaves them.
  /// A contact takes memory once it is used: until then the const one answers a blank contact, and a pointer from it
  /// stays blank when the other one makes the contact. On an element from a list both make it.
  KAVROContactEditElement* GetAddlContact(short index) { return &additional_contacts_[index == 1].Make(*this); }
  const KAVROContactEditElement* GetAddlContact(short index) const {
    return &additional_contacts_[index == 1].In(*this);
  }
  /// Update saves them when one is dirty or the user half is marked; so a list that was only emptied needs the mark.
  KAVROCustomFieldList* GetCustomFields() { return &custom_fields_; }
  const KAVROCustomFieldList* GetCustomFields() const { return &custom_fields_; }

 protected:
  void ClearTradingName() {
    this->ClearName();
    for (Lazy<KAVROContactEditElement>& contact : additional_contacts_) contact.Clear(*this);
    custom_fields_.Clear();
  }

  Lazy<KAVROContactEditElement> additional_contacts_[2];
  KAVROCustomFieldList custom_fields_;

 private:
  template <class>
  friend class TradingNameTable;
};

}  // namespace kavro
