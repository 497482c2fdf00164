#pragma once

#include <kavro/names/name.h>

struct KAVROOtherElement : kavro::NameRow {
  long billing_rate_level_id;
  short is_imported;
};

/// A name that is no customer, vendor or employee, with its contact. See name.h.
class KAVRO_API KAVROOtherEditListElement : public kavro::Name<KAVROEditListElement, KAVROOtherElement> {
 public:
  /// 6042 when either row is missing.
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  /// Without the internal half. An absent id is a plain success.
  Util::Status LoadUser(long id, DBMgr::DMTransaction* trans);
  /// The internal half alone.
  Util::Status LoadInternal(long id, DBMgr::DMTransaction* trans);
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  /// The contact of a name that is marked deleted is not written.
  Util::Status Update(DBMgr::DMTransaction* trans) override;
  /// Removes both rows and expires the contact, all or nothing, inside whatever transaction level is open.
  Util::Status Delete(DBMgr::DMTransaction* trans);
  /// Rebuilds a missing internal row and loads the name; -6185 when that row exists or the user row does not.
  Util::Status RepairMissingInternal(long id, DBMgr::DMTransaction* trans);
  /// Gives the element a new list ident.
  Util::Status DBGenerateListId(DBMgr::DMTransaction* trans);
  void Clear() override { ClearName(); }

  static Util::Status ConvertDate(DBMgr::IDBFileMgr* file);
  static Util::Status BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DBMgr::DMTransaction* trans);
  static Util::Status UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DBMgr::DMTransaction* trans);

  KAVROOtherElement* getElement() { return &row_; }

  KAVRO_NUMBER(long, OtherId, row_.id)
  void SetNewOtherId(long id) { SetNewId(id); }
  KAVRO_TEXT(Name, row_.name, changed_.user)
  KAVRO_TEXT_POINTER(Name, row_.name)
  KAVRO_NUMBER(long, BillingRateLevelId, row_.billing_rate_level_id, changed_.user)
  KAVRO_NUMBER(short, IsImported, row_.is_imported, changed_.user)
  KAVRO_TEXT(OpenDate, row_.open_date, changed_.internal)
  KAVRO_TEXT(NonemployeePayPeriodEndDate, row_.nonemployee_pay_period_end_date, changed_.user)
  /// Only Add stores the two idents.
  KAVRO_TRIMMED_TEXT(ListIdent, row_.list_ident, changed_.internal)
  KAVRO_TRIMMED_TEXT(ExternalIdent, row_.external_ident)
};

/// Its elements lack the internal modification stamp, the open date and much of the contact.
class KAVRO_API OtherEDIterator : public kavro::ElementIterator<KAVROOtherEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROOtherEditListElement* GetNext();
};

/// The other names that have a current contact, by id.
class KAVRO_API OtherEditList : public EditList {
 public:
  void Load(OtherEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(OtherEDIterator** out, DBMgr::DMTransaction* trans);
};
