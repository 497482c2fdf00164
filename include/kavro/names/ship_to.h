#pragma once

#include <kavro/core/accessors.h>
#include <kavro/core/status_codes.h>

#include <list>
#include <set>
#include <string>

struct KAVROShipToElement {
  long company_id;
  char ship_to_abm_id[17];
  char db_modified_tms[19];
  long name_id;
  char expired_date[11];
  char name[21];
  char address_line1[42];
  char address_line2[42];
  char address_line3[42];
  char address_line4[42];
  char address_line5[42];
  char city[32];
  char state[22];
  char postal_code[14];
  char country[32];
  char street_line1[42];
  char street_line2[42];
  char street_line3[42];
  char street_line4[42];
  char street_line5[42];
};

/// A named delivery address. The caller sets its name id to the id of the root customer; no operation does.
class KAVRO_API KAVROShipToEditElement : public DMDatabase {
 public:
  KAVROShipToEditElement() = default;
  /// A copy is not dirty, and an assignment leaves the dirty flag as it is.
  KAVROShipToEditElement(const KAVROShipToEditElement& other) noexcept : DMDatabase(other) { *this = other; }
  KAVROShipToEditElement& operator=(const KAVROShipToEditElement& other) noexcept;

  /// Current or expired. An empty abm id succeeds and leaves the address empty.
  Util::Status Load(const char* abm_id, DBMgr::DMTransaction* trans);
  /// Takes a new abm id and inserts the address. A failed statement gives -1.
  Util::Status Add(DBMgr::DMTransaction* trans);
  /// A failed statement gives -6023.
  Util::Status Update(DBMgr::DMTransaction* trans);
  /// Does nothing without an abm id. A failed statement gives -6024.
  Util::Status Expire(DBMgr::DMTransaction* trans);
  void Clear();

  /// Compares the company id and the modification stamp too, but not the abm id, the expiry or the street lines.
  bool operator==(const KAVROShipToEditElement& other) const;
  bool operator!=(const KAVROShipToEditElement& other) const { return !(*this == other); }
  bool IsDirty() const { return dirty_.IsRaised(); }
  KAVROShipToElement* GetElement() { return &row_; }

  /// Empty until the address is added, and again once that is undone.
  long GetShipToAbmId(char* out) const { return CopyData(out, StoredAbmId(), kAbmIdSize); }
  long SetShipToAbmId(const char* text);
  /// Not stored: Add and Update make it 0.
  KAVRO_NUMBER(long, CompanyId, row_.company_id, dirty_)
  KAVRO_TRIMMED_TEXT(DbModifiedTms, row_.db_modified_tms, dirty_)
  KAVRO_NUMBER(long, NameId, row_.name_id, dirty_)
  KAVRO_READ_ONLY_TEXT(ExpiredDate, row_.expired_date)
  KAVRO_TRIMMED_TEXT(Name, row_.name, dirty_)
  KAVRO_TRIMMED_TEXT(AddressLine1, row_.address_line1, dirty_)
  KAVRO_TRIMMED_TEXT(AddressLine2, row_.address_line2, dirty_)
  KAVRO_TRIMMED_TEXT(AddressLine3, row_.address_line3, dirty_)
  KAVRO_TRIMMED_TEXT(AddressLine4, row_.address_line4, dirty_)
  KAVRO_TRIMMED_TEXT(AddressLine5, row_.address_line5, dirty_)
  KAVRO_TRIMMED_TEXT(City, row_.city, dirty_)
  KAVRO_TRIMMED_TEXT(State, row_.state, dirty_)
  KAVRO_TRIMMED_TEXT(PostalCode, row_.postal_code, dirty_)
  KAVRO_TRIMMED_TEXT(Country, row_.country, dirty_)
  KAVRO_TRIMMED_TEXT(StreetLine1, row_.street_line1, dirty_)
  KAVRO_TRIMMED_TEXT(StreetLine2, row_.street_line2, dirty_)
  KAVRO_TRIMMED_TEXT(StreetLine3, row_.street_line3, dirty_)
  KAVRO_TRIMMED_TEXT(StreetLine4, row_.street_line4, dirty_)
  KAVRO_TRIMMED_TEXT(StreetLine5, row_.street_line5, dirty_)

 private:
  friend class KAVROShipToList;

  const char* StoredAbmId() const { return add_undone_.IsRaised() ? "" : row_.ship_to_abm_id; }
  bool IsNew() const { return *StoredAbmId() == '\0'; }

  KAVROShipToElement row_{};
  kavro::ChangeFlag dirty_;
  /// The row keeps the abm id of an Add that was undone, since a customer may name its default address by it.
  kavro::ChangeFlag add_undone_;
};

namespace kavro {

/// Walks a ship-to list, which must not change meanwhile.
template <class Element>
class KAVRO_API ShipToWalk {
 public:
  explicit ShipToWalk(const std::list<KAVROShipToEditElement>& entries) : next_(entries.begin()), end_(entries.end()) {}
  virtual ~ShipToWalk() = default;

  /// A copy of the next address, which lasts until the next call; null at the end.
  Element* GetNext() { return next_ == end_ ? nullptr : &(element_ = *next_++); }

 private:
  KAVROShipToEditElement element_;
  std::list<KAVROShipToEditElement>::const_iterator next_;
  std::list<KAVROShipToEditElement>::const_iterator end_;
};

}  // namespace kavro

class KAVRO_API ShipToIterator : public kavro::ShipToWalk<KAVROShipToEditElement> {
 public:
  using ShipToWalk::ShipToWalk;
};

class KAVRO_API ConstShipToIterator : public kavro::ShipToWalk<const KAVROShipToEditElement> {
 public:
  using ShipToWalk::ShipToWalk;
};

/// The current addresses of one root customer. To remove one, clear the list and add the others again.
class KAVRO_API KAVROShipToList : public DMDatabase {
 public:
  KAVROShipToList() = default;
  KAVROShipToList(const KAVROShipToList& other) : DMDatabase(other) { *this = other; }
  KAVROShipToList& operator=(const KAVROShipToList& other);
  KAVROShipToList(KAVROShipToList&& other) noexcept = default;
  KAVROShipToList& operator=(KAVROShipToList&& other) noexcept = default;

  /// Clears the list and reads the customer's current addresses.
  Util::Status Load(long name_id, DBMgr::DMTransaction* trans);
  /// Adds the new addresses, writes the changed ones, and expires the stored ones that the list lacks. An address whose
  /// abm id is not current fails it. A failure rolls back the innermost level of the caller's transaction.
  Util::Status Update(long name_id, DBMgr::DMTransaction* trans);
  /// Expires every stored address of the customer as of today, and leaves the list as it is.
  Util::Status Expire(long name_id, DBMgr::DMTransaction* trans);
  /// The latest modification stamp of the customer's current addresses; -6018 without any. `size` is at least 19.
  static Util::Status GetLatestDbModifiedTms(long name_id, char* out, short size, DBMgr::DMTransaction* trans);

  /// Appends a copy.
  Util::Status AddShipTo(const KAVROShipToEditElement& address);
  /// The first address that is equal, or null.
  const KAVROShipToEditElement* FindShipToInList(const KAVROShipToEditElement& address) const;
  KAVROShipToEditElement* FindShipToInList(const KAVROShipToEditElement& address);
  /// The last address with this abm id, or null.
  const KAVROShipToEditElement* Index(const char* abm_id) const;
  KAVROShipToEditElement* Index(const char* abm_id);
  /// The caller deletes the iterator.
  Util::Status GetIterator(ShipToIterator** out);
  Util::Status GetIterator(ConstShipToIterator** out) const;
  size_t NumElements() const { return entries_.size(); }

  bool IsDirty() const;
  void SetDirty(bool dirty) { dirty_.Set(dirty); }
  /// Leaves the list clean: a customer saves an emptied list only after SetDirty(true).
  void Clear();

 private:
  friend class KAVROCustomerEditListElement;

  /// What a save does with stored addresses that the list has never seen.
  enum class Unseen { kExpire, kKeep };

  Util::Status Save(long name_id, Unseen unseen, DBMgr::DMTransaction* trans);
  Util::Status Merge(long name_id, Unseen unseen, DBMgr::DMTransaction* trans);
  /// Takes in the stored addresses that the list neither holds nor has seen.
  Util::Status Complete(long name_id, DBMgr::DMTransaction* trans);
  /// As Index, but it also finds an address whose Add was undone.
  const KAVROShipToEditElement* FindEverAdded(const char* abm_id) const;
  static const char* LastAbmId(const KAVROShipToEditElement& address) { return address.row_.ship_to_abm_id; }
  bool HasSeen(const KAVROShipToEditElement& address) const { return seen_.contains(LastAbmId(address)); }
  /// Clears the list as if it had never been loaded.
  void Forget();

  std::list<KAVROShipToEditElement> entries_;
  kavro::ChangeFlag dirty_;
  /// The abm ids of the addresses that the list has read or saved. Clear keeps them.
  std::set<std::string, std::less<>> seen_;
};
