#pragma once

#include <kavro/core/display_index.h>
#include <kavro/core/element.h>

/// The fields of an account.
struct KAVROAccountElement {
  long company_id;
  long account_id;
  char account_abm_id[17];
  long timestamp_tms;
  long internal_modtimestamp_tms;
  long user_modtimestamp_tms;
  char name[32];
  short is_hidden;
  short is_deleted;
  short is_delete_pending;
  long cc_payee_id;
  long interest_account_id;
  long service_charge_account_id;
  long cc_payment_account_id;
  long reimbursed_account_id;
  long attributes_id;
  long parent_id;
  long service_charge_class_id;
  long interest_class_id;
  short sublevel;
  long tax_line_id_num;
  long sales_tax_code_id;
  char ending_balance_amt[22];
  char service_charge_amt[22];
  char interest_amt[22];
  char reconcile_statement_amt[22];
  short color_r;
  short color_g;
  short color_b;
  short type;
  short special_type;
  short is_reimbursed;
  short is_online;
  short show_online_tab;
  short check_to_send;
  long tax_agency_id;
  char bank_number[257];
  bool bank_number_is_raw;
  char description[201];
  char last_hand_doc[21];
  char last_print_doc[21];
  char service_charge_date[11];
  char interest_date[11];
  char last_statement_date[11];
  char last_matched_trans_date[11];
  char reconcile_statement_date[11];
  char cc_memo[100];
  char account_num[8];
  char work_paper_reference[33];
  char tool_tip_description[301];
  short save_all_matched;
  short save_all_valid_new;
  char bank_statement_date[11];
  char routing_number[257];
  bool routing_number_is_raw;
  short account_type;
  long currency_id;
  char ending_balance_home_amt[22];
  float service_charge_exch_rate;
  float interest_exch_rate;
  float balance_adjustment_exch_rate;
  short has_attachments;
  long class_id;
};

/// One account of the chart of accounts, kept in two rows: what the user edits, and what the program keeps.
/// The caller chooses the id; accounts are flagged, never deleted.
///
/// The bank and routing numbers are stored enciphered, and decipher under this account's id only. After a write or a
/// secure load the two fields hold their stored form, which their getters refuse as too long: Load to read them, and
/// set them anew before saving the element under another id.
class KAVRO_API KAVROAccountEditListElement : public KAVROEditListElement {
 public:
  /// Room for the plain numbers, with their NUL.
  static constexpr int kBankNumberSize = 26;
  static constexpr int kRoutingNumberSize = 10;

  /// Needs both rows. A number that does not decipher stays as stored and goes to ReportDecryptionError; the load
  /// still succeeds, but the user row cannot be written until a damaged or foreign number is set anew.
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  /// Inserts both rows. When the second fails within the caller's level, the first stays for the caller to roll back.
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  /// Writes each row for which a setter was called, with all of that row's fields.
  Util::Status Update(DBMgr::DMTransaction* trans) override;
  void Clear() override;

  /// These read one row, and leave the fields of the other empty.
  Util::Status LoadUser(long id, DBMgr::DMTransaction* trans);
  Util::Status LoadInternal(long id, DBMgr::DMTransaction* trans);
  /// These leave the two numbers as they are stored. So does every later load of this element, even after Clear.
  Util::Status LoadSecure(long id, DBMgr::DMTransaction* trans);
  Util::Status LoadUserSecure(long id, DBMgr::DMTransaction* trans);

  /// Turn `value` from its plain into its stored form and back, in place and under this account's id. The result
  /// must fit `size` bytes. On failure, and for a `raw` value, it stays as it is.
  Util::Status EncryptAccountColumnValue(char* value, bool raw, int size) const;
  Util::Status DecryptAccountColumnValue(char* value, int size) const;

  /// Brings the stored dates of all accounts into the form 'yyyy/mm/dd'.
  static Util::Status ConvertDate(DBMgr::IDBFileMgr* file);
  static Util::Status BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DBMgr::DMTransaction* trans);
  static Util::Status UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DBMgr::DMTransaction* trans);

  /// The fields themselves. Update does not notice a change that is made through this pointer.
  /// On an element from a list, a change through this pointer is stored for the fields that the list reads; set the
  /// others through their setters.
  KAVROAccountElement* GetElement() {
    NoteExposed();
    return &row_;
  }
  const KAVROAccountElement* GetElement() const { return &row_; }

  KAVRO_NUMBER(long, AccountId, row_.account_id)
  /// Not stored: loads and writes make it 0.
  KAVRO_NUMBER(long, CompanyId, row_.company_id)
  /// These two also make the next Update write both rows.
  void SetNewAccountId(long id);
  void SetNewCompanyId(long id);

  // The user row
  KAVRO_NUMBER(long, TimestampTms, row_.timestamp_tms, changed_.user)
  KAVRO_NUMBER(long, UserModtimestampTms, row_.user_modtimestamp_tms, changed_.user)
  KAVRO_NUMBER(long, ModtimestampTms, row_.user_modtimestamp_tms, changed_.user)
  KAVRO_TEXT(Name, row_.name, changed_.user)
  KAVRO_NUMBER(short, IsHidden, row_.is_hidden, changed_.user)
  KAVRO_NUMBER(short, IsDeleted, row_.is_deleted, changed_.user)
  KAVRO_NUMBER(short, IsDeletePending, row_.is_delete_pending, changed_.user)
  KAVRO_NUMBER(long, ReimbursedAccountId, row_.reimbursed_account_id, changed_.user)
  KAVRO_NUMBER(long, AttributesId, row_.attributes_id, changed_.user)
  KAVRO_NUMBER(long, ParentId, row_.parent_id, changed_.user)
  KAVRO_NUMBER(short, Sublevel, row_.sublevel, changed_.user)
  KAVRO_NUMBER(long, TaxLineIdNum, row_.tax_line_id_num, changed_.user)
  KAVRO_NUMBER(long, SalesTaxCodeId, row_.sales_tax_code_id, changed_.user)
  KAVRO_NUMBER(short, ColorR, row_.color_r, changed_.user)
  KAVRO_NUMBER(short, ColorG, row_.color_g, changed_.user)
  KAVRO_NUMBER(short, ColorB, row_.color_b, changed_.user)
  KAVRO_NUMBER(short, Type, row_.type, changed_.user)
  KAVRO_NUMBER(short, IsReimbursed, row_.is_reimbursed, changed_.user)
  KAVRO_NUMBER(short, IsOnline, row_.is_online, changed_.user)
  KAVRO_NUMBER(short, ShowOnlineTab, row_.show_online_tab, changed_.user)
  KAVRO_SENSITIVE_TEXT(BankNumber, row_.bank_number, kBankNumberSize, row_.bank_number_is_raw, changed_.user)
  KAVRO_TEXT(Description, row_.description, changed_.user)
  KAVRO_TEXT(LastPrintDoc, row_.last_print_doc, changed_.user)
  KAVRO_TEXT(AccountNum, row_.account_num, changed_.user)
  KAVRO_TEXT(WorkPaperReference, row_.work_paper_reference, changed_.user)
  KAVRO_TEXT(ToolTipDescription, row_.tool_tip_description, changed_.user)
  KAVRO_NUMBER(short, SaveAllMatched, row_.save_all_matched, changed_.user)
  KAVRO_NUMBER(short, SaveAllValidNew, row_.save_all_valid_new, changed_.user)
  KAVRO_TEXT(BankStatementDate, row_.bank_statement_date, changed_.user)
  KAVRO_SENSITIVE_TEXT(RoutingNumber, row_.routing_number, kRoutingNumberSize, row_.routing_number_is_raw,
                       changed_.user)
  KAVRO_NUMBER(short, AccountType, row_.account_type, changed_.user)
  KAVRO_NUMBER(long, CurrencyId, row_.currency_id, changed_.user)
  KAVRO_NUMBER(short, HasAttachments, row_.has_attachments, changed_.user)
  KAVRO_NUMBER(long, ClassId, row_.class_id, changed_.user)

  // The internal row
  KAVRO_NUMBER(long, InternalModtimestampTms, row_.internal_modtimestamp_tms, changed_.internal)
  KAVRO_NUMBER(long, CcPayeeId, row_.cc_payee_id, changed_.internal)
  KAVRO_NUMBER(long, InterestAccountId, row_.interest_account_id, changed_.internal)
  KAVRO_NUMBER(long, ServiceChargeAccountId, row_.service_charge_account_id, changed_.internal)
  KAVRO_NUMBER(long, CcPaymentAccountId, row_.cc_payment_account_id, changed_.internal)
  KAVRO_NUMBER(long, ServiceChargeClassId, row_.service_charge_class_id, changed_.internal)
  KAVRO_NUMBER(long, InterestClassId, row_.interest_class_id, changed_.internal)
  KAVRO_TEXT(EndingBalanceAmt, row_.ending_balance_amt, changed_.internal)
  KAVRO_TEXT(ServiceChargeAmt, row_.service_charge_amt, changed_.internal)
  KAVRO_TEXT(InterestAmt, row_.interest_amt, changed_.internal)
  KAVRO_TEXT(ReconcileStatementAmt, row_.reconcile_statement_amt, changed_.internal)
  KAVRO_NUMBER(short, SpecialType, row_.special_type, changed_.internal)
  KAVRO_NUMBER(short, CheckToSend, row_.check_to_send, changed_.internal)
  KAVRO_NUMBER(long, TaxAgencyId, row_.tax_agency_id, changed_.internal)
  KAVRO_TEXT(LastHandDoc, row_.last_hand_doc, changed_.internal)
  KAVRO_TEXT(ServiceChargeDate, row_.service_charge_date, changed_.internal)
  KAVRO_TEXT(InterestDate, row_.interest_date, changed_.internal)
  KAVRO_TEXT(LastStatementDate, row_.last_statement_date, changed_.internal)
  KAVRO_TEXT(LastMatchedTransDate, row_.last_matched_trans_date, changed_.internal)
  KAVRO_TEXT(ReconcileStatementDate, row_.reconcile_statement_date, changed_.internal)
  KAVRO_TEXT(CcMemo, row_.cc_memo, changed_.internal)
  KAVRO_TEXT(EndingBalanceHomeAmt, row_.ending_balance_home_amt, changed_.internal)
  KAVRO_NUMBER(float, ServiceChargeExchRate, row_.service_charge_exch_rate, changed_.internal)
  KAVRO_NUMBER(float, InterestExchRate, row_.interest_exch_rate, changed_.internal)
  KAVRO_NUMBER(float, BalanceAdjustmentExchRate, row_.balance_adjustment_exch_rate, changed_.internal)

 private:
  void Reset(long id);
  void PrepareWrite();
  Util::Status EncryptNumbers();
  void DecryptNumbers(const char* bank_number_label);

  KAVROAccountElement row_{};
  kavro::ChangedHalves changed_;
  bool secure_load_ = false;
};
