#pragma once

#include <kavro/names/name.h>
#include <kavro/names/ship_to.h>

struct KAVROCustomerElement : kavro::TradingNameRow {
  long customer_type_id;
  long tax_item_id;
  long price_level_id;
  long job_type_id;
  long payment_method_id;
  long root_id;
  short is_imported;
  char resale_num[16];
  char job_description[100];
  short job_status_type;
  char job_start_date[11];
  char job_projected_end_date[11];
  char job_end_date[11];
  char estimate_total_amt[22];
  short last_send_method_type;
  long root_dependency_count;
  short has_unbilled_reimbursable;
  char ship_to_abm_id[17];
  long ipn_settings_info;
  long ipn_payment_option;
};

/// A customer or job, with its contacts, its custom fields and the ship-to addresses of its root. See name.h.
/// The caller sets the root id too: for a customer at the top of its tree, to its own id.
class KAVRO_API KAVROCustomerEditListElement : public kavro::TradingName<DMDatabase, KAVROCustomerElement> {
 public:
  /// 6042 when either row is missing. The addresses are read when they are first asked for.
  Util::Status Load(long id, DBMgr::DMTransaction* trans);
  /// Without the internal half. An absent id is a plain success.
  Util::Status LoadUser(long id, DBMgr::DMTransaction* trans);
  /// The internal half alone.
  Util::Status LoadInternal(long id, DBMgr::DMTransaction* trans);
  /// Add and Update save the addresses first, and a failure there rolls back the caller's innermost transaction level.
  Util::Status Add(DBMgr::DMTransaction* trans);
  /// For a customer that is marked deleted it deletes the stored custom fields and writes no other child.
  Util::Status Update(DBMgr::DMTransaction* trans);
  /// Removes both rows and the custom fields, and expires the current contact and a root customer's addresses: all or
  /// nothing, inside whatever transaction level is open.
  Util::Status Delete(DBMgr::DMTransaction* trans);
  /// Rebuilds a missing internal row and loads the customer; -6185 when that row exists or the user row does not.
  Util::Status RepairMissingInternal(long id, DBMgr::DMTransaction* trans);
  void Clear();

  static Util::Status ConvertDate(DBMgr::IDBFileMgr* file);
  static Util::Status BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DBMgr::DMTransaction* trans);
  static Util::Status UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DBMgr::DMTransaction* trans);

  /// A save expires only addresses that this list has read or saved. The others stay, and the next Load shows them: a
  /// new job's list lacks those of its root.
  const KAVROShipToList* GetShipToList() const;
  KAVROShipToList* GetShipToList();
  /// The list's own entry; null when there is no default or the list cannot be read.
  const KAVROShipToEditElement* GetDefaultShipTo() const;
  KAVROShipToEditElement* GetDefaultShipTo();
  /// Puts the address into the list unless it is there. One without an abm id is known by its fields until the next
  /// save, which fails if the list no longer has it as it was given.
  Util::Status SetDefaultShipTo(const KAVROShipToEditElement& address);
  /// Marks no half.
  void ClearDefaultShipTo();

  /// On an element from a list, a change through this pointer is stored for the fields that the list reads.
  KAVROCustomerElement* getElement() {
    NoteExposed();
    return &row_;
  }

  KAVRO_NUMBER(long, CustomerId, row_.id)
  void SetNewCustomerId(long id) { SetNewId(id); }
  KAVRO_TRIMMED_TEXT(Name, row_.name, changed_.user)
  KAVRO_TEXT_POINTER(Name, row_.name)
  KAVRO_NUMBER(long, CustomerTypeId, row_.customer_type_id, changed_.user)
  KAVRO_NUMBER(long, TaxItemId, row_.tax_item_id, changed_.user)
  KAVRO_NUMBER(long, PriceLevelId, row_.price_level_id, changed_.user)
  KAVRO_NUMBER(long, JobTypeId, row_.job_type_id, changed_.user)
  KAVRO_NUMBER(long, PaymentMethodId, row_.payment_method_id, changed_.user)
  KAVRO_NUMBER(long, RootId, row_.root_id, changed_.user)
  KAVRO_TRIMMED_TEXT(EndBalanceAmt, row_.end_balance_amt, changed_.internal)
  KAVRO_NUMBER(short, IsImported, row_.is_imported, changed_.user)
  KAVRO_TRIMMED_TEXT(ResaleNum, row_.resale_num, changed_.user)
  KAVRO_TEXT_POINTER(ResaleNum, row_.resale_num)
  KAVRO_TRIMMED_TEXT(CreditLimitAmt, row_.credit_limit_amt, changed_.user)
  KAVRO_TRIMMED_TEXT(OpenDate, row_.open_date, changed_.internal)
  KAVRO_TRIMMED_TEXT(JobDescription, row_.job_description, changed_.user)
  KAVRO_TEXT_POINTER(JobDescription, row_.job_description)
  KAVRO_NUMBER(short, JobStatusType, row_.job_status_type, changed_.user)
  KAVRO_TRIMMED_TEXT(JobStartDate, row_.job_start_date, changed_.user)
  KAVRO_TRIMMED_TEXT(JobProjectedEndDate, row_.job_projected_end_date, changed_.user)
  KAVRO_TRIMMED_TEXT(JobEndDate, row_.job_end_date, changed_.user)
  KAVRO_TRIMMED_TEXT(EstimateTotalAmt, row_.estimate_total_amt, changed_.internal)
  KAVRO_TRIMMED_TEXT(NonemployeePayPeriodEndDate, row_.nonemployee_pay_period_end_date, changed_.user)
  KAVRO_NUMBER(short, LastSendMethodType, row_.last_send_method_type, changed_.user)
  KAVRO_NUMBER(long, RootDependencyCount, row_.root_dependency_count, changed_.internal)
  KAVRO_NUMBER(short, HasUnbilledReimbursable, row_.has_unbilled_reimbursable, changed_.internal)
  /// Names the default address.
  KAVRO_READ_ONLY_TEXT(ShipToAbmId, row_.ship_to_abm_id)
  long SetShipToAbmId(const char* text);
  KAVRO_TRIMMED_TEXT(EndBalanceHomeAmt, row_.end_balance_home_amt, changed_.internal)
  /// Only Add stores the two idents.
  KAVRO_TRIMMED_TEXT(ListIdent, row_.list_ident, changed_.internal)
  KAVRO_TRIMMED_TEXT(ExternalIdent, row_.external_ident)
  KAVRO_NUMBER(long, IpnSettingsInfo, row_.ipn_settings_info, changed_.user)
  KAVRO_NUMBER(long, IpnPaymentOption, row_.ipn_payment_option, changed_.user)

 private:
  friend struct kavro::Listing;
  /// What the save of an element from a list takes from it beside its fields and parts: the addresses given to it.
  static void TakeListed(const KAVROCustomerEditListElement& from, KAVROCustomerEditListElement& into);

  Util::Status LoadChildren(DBMgr::DMTransaction* trans);
  Util::Status LoadStaleShipTos() const;
  Util::Status SaveShipTos(DBMgr::DMTransaction* trans);
  /// Runs a save, after whose failure the element names the default address as the caller left it: the abm id that
  /// the save gave the address names nothing that is stored.
  template <class Save>
  Util::Status KeepingDefaultOnFailure(const Save& save);
  const KAVROShipToEditElement* FindDefaultShipTo() const;

  mutable KAVROShipToList ship_tos_;
  mutable bool ship_tos_stale_ = false;
  /// The default address, while it has no abm id to be named by.
  kavro::Lazy<KAVROShipToEditElement> pending_default_;
};

/// Its elements lack the root id, the default address, the last send method, the open date, the dependency count, the
/// internal modification stamp, much of the contact and all other children.
class KAVRO_API CustomerEDIterator : public kavro::ElementIterator<KAVROCustomerEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROCustomerEditListElement* GetNext();
};

/// The customers and jobs that have a current contact, by id.
class KAVRO_API CustomerEditList : public EditList {
 public:
  void Load(CustomerEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(CustomerEDIterator** out, DBMgr::DMTransaction* trans);
};
