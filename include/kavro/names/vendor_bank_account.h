#pragma once

#include <kavro/core/accessors.h>
#include <kavro/core/status_codes.h>

struct KAVROVendorBankAccountElement {
  long vendor_bank_account_id;
  long vendor_id;
  char bank_account_guid[40];
  char bank_ref_name[50];
  char bank_routing_num[257];
  char bank_account_num[257];
  short bank_account_type;
  char expired_date[11];
  char db_modified_tms[19];
  long company_id;
};

/// The account that a vendor is paid into by direct deposit. A change expires the current row and inserts a new one.
///
/// While the feature "DDVendorPIIDataMigrationEnabled" is on, the two numbers are stored enciphered, and after a write
/// the element holds their stored form. Every insert makes its own id and GUID, which only a load brings into the
/// element. The caller sets the vendor id.
class KAVRO_API KAVROVendorBankAccountEditElement : public DMDatabase {
 public:
  /// A number that does not decipher is reported and stays as it is stored; for the routing number the load fails.
  Util::Status Load(long id, DBMgr::DMTransaction* trans);
  Util::Status LoadCurrent(long vendor_id, DBMgr::DMTransaction* trans);
  /// Leaves the numbers as they are stored, and the dirty flag as it is.
  Util::Status LoadFromDB(long id, DBMgr::DMTransaction* trans);

  Util::Status Add(DBMgr::DMTransaction* trans);
  /// Makes this the vendor's current account, unless it equals the current row as that is stored.
  Util::Status Update(DBMgr::DMTransaction* trans);
  /// Update in the open file's own transaction. Numbers that are in stored form already need no key.
  Util::Status UpdateSecure();
  /// Whatever the feature says, replaces the row that the element was loaded from by one with enciphered numbers, and
  /// enciphers them in the retired row too. If another row has become current meanwhile, that one stays: 6042.
  Util::Status MigrationUpdate(DBMgr::DMTransaction* trans);
  Util::Status Expire(DBMgr::DMTransaction* trans);
  /// Takes the id and GUID of a row with these details, current or not; without one, of a new row that is expired at
  /// once. The numbers are compared as the element holds them.
  Util::Status FindAnyOrCreateNew(DBMgr::DMTransaction* trans);
  void Clear();

  /// Whether it has a vendor, a reference name, both numbers and a type.
  bool IsValid(bool require_guid) const;
  bool IsDirty() const { return dirty_.IsRaised(); }
  /// On a part of an element from a list, a change through this pointer is stored for the fields that the list reads.
  KAVROVendorBankAccountElement* GetElement() {
    NoteExposed();
    return &row_;
  }

  /// These work in place, on a buffer of `size` bytes.
  Util::Status EncryptVendorColumnValue(char* value, int size) const;
  Util::Status DecryptVendorColumnValue(char* value, int size) const;

  KAVRO_NUMBER(long, VendorBankAccountId, row_.vendor_bank_account_id)
  KAVRO_NUMBER(long, VendorId, row_.vendor_id, dirty_)
  KAVRO_TEXT(BankAccountGUID, row_.bank_account_guid, dirty_)
  KAVRO_TEXT(BankRefName, row_.bank_ref_name, dirty_)
  KAVRO_TEXT(BankRoutingNum, row_.bank_routing_num, dirty_)
  KAVRO_TEXT(BankAccountNum, row_.bank_account_num, dirty_)
  KAVRO_NUMBER(short, BankAccountType, row_.bank_account_type, dirty_)
  KAVRO_TEXT(ExpiredDate, row_.expired_date, dirty_)
  /// No load reads it.
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, CompanyId, row_.company_id, dirty_)

 private:
  Util::Status FinishLoad(const Util::Status& read);
  Util::Status Replace(bool trust_stored_forms, DBMgr::DMTransaction* trans);

  KAVROVendorBankAccountElement row_{};
  kavro::ChangeFlag dirty_;
};
