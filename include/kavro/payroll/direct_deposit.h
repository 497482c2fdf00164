#pragma once

#include <kavro/core/accessors.h>
#include <kavro/core/status_codes.h>
#include <kavro/platform/tstring.h>

/// Whether the text is the stored form of a protected value: the cipher's marker, and something after it.
KAVRO_API bool IsEncryptedColumnValue(const Util::TString& value);

struct KAVRODirectDepositElement {
  long company_id;
  char direct_deposit_abm_id[17];
  long employee_id;
  long position;
  char expired_date[11];
  char bank_ref_name[32];
  char bank_routing_num[257];
  char bank_account_num[257];
  short bank_account_type;
  char amount_amt[22];
  char amount_pct[22];
  bool bank_account_num_raw;
  bool bank_routing_num_raw;
};

/// One version of a direct-deposit slot, which is an employee id and a position. The version that has not expired is
/// the slot's current one; no version is ever deleted.
///
/// The bank numbers are stored enciphered, and after a write the element holds their stored forms. An account number
/// of more than 25 characters, or a routing number of more than 9, can be stored but does not decipher on a load.
/// Such a routing number fails the Load of its employee too, so check its length first.
class KAVRO_API KAVRODirectDepositEditElement : public DMDatabase {
 public:
  /// Inserts a version under a new abm id, whatever the slot holds already.
  Util::Status Add(DBMgr::DMTransaction* trans);
  /// Makes this the current version and expires the old one, unless the two are alike. Amounts are compared as texts,
  /// so "5" differs from the stored "5.00000".
  Util::Status Update(DBMgr::DMTransaction* trans);
  /// Enciphers and rewrites the two numbers of this very version. Outside secure mode it writes nothing.
  Util::Status UpdateSecure(DBMgr::DMTransaction* trans);

  /// A number that does not decipher is logged and stays as stored. The result is that of deciphering the routing
  /// number, so an absent row is a success with empty fields; in secure mode it is 6042.
  Util::Status Load(const char* abm_id, DBMgr::DMTransaction* trans);
  Util::Status LoadCurrent(long employee_id, long position, DBMgr::DMTransaction* trans);
  /// These two put the element into secure mode for good: no load deciphers any more.
  Util::Status LoadSecure(const char* abm_id, DBMgr::DMTransaction* trans);
  Util::Status LoadCurrentSecure(long employee_id, long position, DBMgr::DMTransaction* trans);

  /// Takes the abm id, position, expiry and amounts of the employee's first version, current or not, with this bank
  /// name, these numbers and this account type. Without one it inserts the element as an expired version.
  /// A version that lacks the name or a number is never found.
  Util::Status FindAnyOrCreateNew(DBMgr::DMTransaction* trans);

  /// Both work in place, on `size` bytes, and only while the file protects bank numbers.
  Util::Status EncryptDDColumnValue(char* value, bool raw, int size);
  Util::Status DecryptDDColumnValue(char* value, int size);

  /// On a slot of an element from a list, a change through this pointer is stored for the fields that the list reads.
  KAVRODirectDepositElement* GetElement() {
    NoteExposed();
    return &row_;
  }
  const KAVRODirectDepositElement* GetElement() const { return &row_; }

  KAVRO_NUMBER(long, CompanyId, row_.company_id)
  KAVRO_READ_ONLY_TEXT(DirectDepositAbmId, row_.direct_deposit_abm_id)
  KAVRO_NUMBER(long, EmployeeId, row_.employee_id)
  KAVRO_NUMBER(long, Position, row_.position)
  KAVRO_TEXT(ExpiredDate, row_.expired_date)
  KAVRO_TEXT(BankRefName, row_.bank_ref_name)
  KAVRO_SENSITIVE_TEXT(BankRoutingNum, row_.bank_routing_num, 257, row_.bank_routing_num_raw)
  KAVRO_SENSITIVE_TEXT(BankAccountNum, row_.bank_account_num, 257, row_.bank_account_num_raw)
  KAVRO_NUMBER(short, BankAccountType, row_.bank_account_type)
  KAVRO_TEXT(AmountAmt, row_.amount_amt)
  KAVRO_TEXT(AmountPct, row_.amount_pct)

 private:
  friend class KAVROEsEmployeePayroll;

  /// Add, in place of the current version that a deleted employee of this id may have left.
  Util::Status AddAsCurrent(DBMgr::DMTransaction* trans);

  KAVRODirectDepositElement row_{};
  bool secure_ = false;
};
