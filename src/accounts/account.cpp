/*
 * Loads, adds and updates an account whose fields are split over a user table and an internal
 * table. A load clears the element, sets the id as the key, reads one half or both, and then
 * decrypts the routing and bank numbers in place. A write trims the fields, encrypts those numbers
 * when the user half is to be written, stores that half, and leaves the rest to the table pair's
 * finishing step. The flags in changed_ tell the halves apart.
 */
#include <kavro/accounts/account.h>

#include "core/display_order.h"
#include "core/sensitive_field.h"
#include "core/split_table.h"

using namespace kavro;

namespace {

using Element = KAVROAccountEditListElement;
using Row = KAVROAccountElement;

// Maps the members of one row to two tables. Both halves use account_id as their key, so one id
// finds both. Each table has its own modtimestamp_tms, kept in separate members so that reading
// one half does not overwrite the stamp of the other.
const SplitTable<Row> kAccounts{
    "abmc_account_user",
    {
        Key("account_id", &Row::account_id),
        AbmId("account_abm_id", &Row::account_abm_id),
        Stamps<Row>(),
        Number("timestamp_tms", &Row::timestamp_tms),
        Number("modtimestamp_tms", &Row::user_modtimestamp_tms),
        Text("name", &Row::name),
        Number("is_hidden_bool", &Row::is_hidden),
        Number("is_deleted_bool", &Row::is_deleted),
        Number("is_delete_pending_bool", &Row::is_delete_pending),
        Number("reimbursed_account_id", &Row::reimbursed_account_id),
        Number("attributes_id", &Row::attributes_id),
        Number("parent_id", &Row::parent_id),
        Number("sublevel", &Row::sublevel),
        Text("account_num", &Row::account_num),
        Number("tax_line_id_num", &Row::tax_line_id_num),
        Number("sales_tax_code_id", &Row::sales_tax_code_id),
        Number("color_r", &Row::color_r),
        Number("color_g", &Row::color_g),
        Number("color_b", &Row::color_b),
        Number("type", &Row::type),
        Number("is_reimbursed_bool", &Row::is_reimbursed),
        Number("is_online_bool", &Row::is_online),
        Number("show_online_tab_bool", &Row::show_online_tab),
        Text("bank_number", &Row::bank_number),
        Text("work_paper_reference", &Row::work_paper_reference),
        Text("description", &Row::description),
        Text("last_print_doc", &Row::last_print_doc),
        Text("tool_tip_description", &Row::tool_tip_description),
        Number("save_all_matched_bool", &Row::save_all_matched),
        Number("save_all_valid_new_bool", &Row::save_all_valid_new),
        Date("bank_statement_date", &Row::bank_statement_date),
        Text("routing_number", &Row::routing_number),
        Number("account_type", &Row::account_type),
        Number("currency_id", &Row::currency_id).NullWhenZero(),
        Number("has_attachments_bool", &Row::has_attachments),
        Number("class_id", &Row::class_id).NullWhenZero(),
    },
    "abmc_account_internal",
    {
        Key("account_id", &Row::account_id),
        Stamps<Row>(),
        Number("modtimestamp_tms", &Row::internal_modtimestamp_tms),
        Number("cc_payee_id", &Row::cc_payee_id),
        Number("cc_payment_account_id", &Row::cc_payment_account_id),
        Number("service_charge_class_id", &Row::service_charge_class_id),
        Amount("ending_balance_amt", &Row::ending_balance_amt),
        Amount("service_charge_amt", &Row::service_charge_amt),
        Amount("interest_amt", &Row::interest_amt),
        Amount("reconcile_statement_amt", &Row::reconcile_statement_amt),
        Number("special_type", &Row::special_type),
        Number("check_to_send_bool", &Row::check_to_send),
        Number("tax_agency_id", &Row::tax_agency_id),
        Text("last_hand_doc", &Row::last_hand_doc),
        Date("last_statement_date", &Row::last_statement_date),
        Date("last_matched_trans_date", &Row::last_matched_trans_date),
        Date("reconcile_statement_date", &Row::reconcile_statement_date),
        Number("interest_account_id", &Row::interest_account_id),
        Number("interest_class_id", &Row::interest_class_id),
        Date("service_charge_date", &Row::service_charge_date),
        Date("interest_date", &Row::interest_date),
        Text("cc_memo", &Row::cc_memo),
        Number("service_charge_account_id", &Row::service_charge_account_id),
        Amount("ending_balance_home_amt", &Row::ending_balance_home_amt),
        Number("service_charge_exch_rate", &Row::service_charge_exch_rate),
        Number("interest_exch_rate", &Row::interest_exch_rate),
        Number("balance_adjustment_exch_rate", &Row::balance_adjustment_exch_rate),
    },
};

// How the routing and bank numbers are encrypted. They are bound to their record: the account id
// goes into both directions, so a number encrypted under one id must be decrypted under the same
// one.
constexpr SensitiveField kNumbers{
    .kind = 2303,
    .bound_to_record = true,
    .read_asks_version = true,
    .record_precondition = "GetAccountId() != 0",
    .log_no_record = "Account ID has not been specified yet. Cannot decrypt the element.",
    .log_encipher_failed = "Unable to encrypt account sensitive data, RecNum:%d",
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) {
  return Loading(Check::kUsable, trans, [&](DMTransaction* held) {
    // Must come before the read, which finds the row by the id that Reset stores.
    Reset(id);
    Status status = kAccounts.DBLoad(row_, held);
    // A number that cannot be decrypted is reported but does not change the result, which is that
    // of the read alone.
    DecryptNumbers("Acct. # / Card # / Note");
    return status;
  });
}

// Reads the user half alone. Both encrypted numbers are in it, so they are decrypted here as in
// Load, while the internal fields stay as Reset left them.
Status Element::LoadUser(long id, DMTransaction* trans) {
  return Loading(Check::kUsable, trans, [&](DMTransaction* held) {
    Reset(id);
    Status status = kAccounts.user.DBLoad(row_, held);
    DecryptNumbers("Account Bank Number");
    return status;
  });
}

// Has nothing to decrypt, as neither number is in the internal table.
Status Element::LoadInternal(long id, DMTransaction* trans) {
  return Loading(Check::kUsable, trans, [&](DMTransaction* held) {
    Reset(id);
    return kAccounts.internal.DBLoad(row_, held);
  });
}

Status Element::LoadSecure(long id, DMTransaction* trans) {
  // Raised before the load because DecryptNumbers looks at it, and the numbers then stay as they
  // are stored. Clear does not lower it, so a later plain Load on this element skips decryption
  // too.
  secure_load_ = true;
  return Load(id, trans);
}

Status Element::LoadUserSecure(long id, DMTransaction* trans) {
  secure_load_ = true;
  return LoadUser(id, trans);
}

Status Element::Add(DMTransaction* trans) {
  return Listing::Added(*this, Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    PrepareWrite();
    KAVRO_TRY(kAccounts.user.TakeAbmId(row_, held));
    // Follows PrepareWrite so that the plain text is trimmed and not the encrypted one, and
    // precedes DBAdd so that the table receives the encrypted form. The account id must be in the
    // row by now, since the encryption is bound to it.
    KAVRO_TRY(EncryptNumbers());
    KAVRO_TRY(kAccounts.user.DBAdd(row_, held));
    return kAccounts.FinishAdd(row_, changed_, held);
  }));
}

Status Element::Update(DMTransaction* trans) {
  // An element that belongs to a list is saved through the list, and the steps below do not run
  // for it.
  if (Listing::IsListed(*this)) return SaveListed(*this, trans);
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    PrepareWrite();
    Status user_row;
    // When only internal fields have changed, the numbers are neither encrypted nor written, and
    // user_row goes on to FinishUpdate as a default status.
    if (changed_.user.IsRaised()) {
      KAVRO_TRY(EncryptNumbers());
      // The status is kept as well as checked, because FinishUpdate takes the outcome of the user
      // half along with the flags.
      KAVRO_TRY(user_row = kAccounts.user.DBUpdate(row_, held));
    }
    return kAccounts.FinishUpdate(row_, changed_, held, user_row);
  });
}

void Element::Clear() {
  ClearRow(row_);
  // Without this, flags raised for the old content would make the next Update write the cleared
  // row.
  changed_ = {};
}

void Element::SetNewAccountId(long id) {
  SetAccountId(id);
  // The id is the key of both tables, so a new one concerns both halves and raises both flags.
  Raise(*this, changed_.user, changed_.internal);
}

void Element::SetNewCompanyId(long id) {
  SetCompanyId(id);
  Raise(*this, changed_.user, changed_.internal);
}

Status Element::EncryptAccountColumnValue(char* value, bool raw, int size) const {
  return kNumbers.Encipher(value, raw, size, row_.account_id);
}

Status Element::DecryptAccountColumnValue(char* value, int size) const {
  return kNumbers.Decipher(value, size, row_.account_id);
}

Status Element::ConvertDate(DBMgr::IDBFileMgr* file) { return kAccounts.ConvertDate(file); }

Status Element::BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DMTransaction* trans) {
  // The display order is read from and written to the internal half alone, here and in
  // UpdateDispIndex.
  return LoadDisplayOrder(kAccounts.internal, tags, count, trans);
}

Status Element::UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DMTransaction* trans) {
  return UpdateDisplayOrder(kAccounts.internal, tags, trans);
}

void Element::Reset(long id) {
  Listing::Forget(*this);
  Clear();
  // Set last, since Clear empties the row that holds it.
  row_.account_id = id;
}

void Element::PrepareWrite() {
  kAccounts.TrimFields(row_);
  // Both Add and Update pass through here, so a company id set earlier is gone from the row before
  // it is written.
  row_.company_id = 0;
}

Status Element::EncryptNumbers() {
  // Each number goes with its own raw flag and the full size of its buffer. A failure here returns
  // before the bank number is touched.
  KAVRO_TRY(EncryptAccountColumnValue(row_.routing_number, row_.routing_number_is_raw, sizeof(row_.routing_number)));
  return EncryptAccountColumnValue(row_.bank_number, row_.bank_number_is_raw, sizeof(row_.bank_number));
}

// The label is a parameter because Load and LoadUser report the bank number under different names.
// The two numbers are handled one by one, so a failure with the routing number does not keep the
// bank number from being decrypted.
void Element::DecryptNumbers(const char* bank_number_label) {
  if (secure_load_) return;
  const auto decrypt = [&](char* value, int size, const char* label) {
    const Status status = DecryptAccountColumnValue(value, size);
    if (status.Failed()) ReportDecryptionError(label, row_.name, status);
  };
  decrypt(row_.routing_number, kRoutingNumberSize, "Account Routing Number");
  decrypt(row_.bank_number, kBankNumberSize, bank_number_label);
}
