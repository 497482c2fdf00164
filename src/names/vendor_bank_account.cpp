#include <kavro/core/element.h>
#include <kavro/names/vendor_bank_account.h>
#include <kavro/platform/guid.h>

#include <tuple>

#include "core/sensitive_field.h"
#include "core/table.h"

using namespace kavro;

namespace {

using Element = KAVROVendorBankAccountEditElement;
using Row = KAVROVendorBankAccountElement;

constexpr int kNumberSize = sizeof(Row::bank_account_num);

const Table<Row> kAccounts{
    "abmc_vendor_bank_account",
    kVelmarTableCodes.Checking(Check::kChild).OnUpdate(VelmarStatement(kExpireFailed)),
    {
        Key("vendor_bank_account_id", &Row::vendor_bank_account_id).NotInserted(),
        Number("vendor_id", &Row::vendor_id),
        Text("bank_account_guid", &Row::bank_account_guid).KeepEmpty(),
        Text("bank_ref_name", &Row::bank_ref_name).KeepEmpty(),
        Text("bank_routing_num", &Row::bank_routing_num).KeepEmpty(),
        Text("bank_account_num", &Row::bank_account_num).KeepEmpty(),
        Number("bank_account_type", &Row::bank_account_type),
        Date("expired_date", &Row::expired_date),
        Stamps<Row>(),
        Number("company_id", &Row::company_id).NullWhenZero(),
    },
};
const Table<Row> kCurrentAccounts = kAccounts.By({"vendor_id"}, "expired_date IS NULL");
const Table<Row> kNumbersOnly = kAccounts.Only({"bank_routing_num", "bank_account_num"});

constexpr SensitiveField kBankNumber{
    .kind = 2303,
    .record_precondition = "GetVendorId() != 0",
    .log_no_record = "DDVendorPIIData: DD Vendor ID has not been specified yet. Cannot decrypt the element.",
    .log_encipher_failed = "DDVendorPIIData: Unable to encrypt DD vendor sensitive data, RecNum:%d",
    .log_encipher_skipped = "DDVendorPIIData: Skipping to encrypt DD vendor sensitive data, RecNum:%d",
    .log_decipher_skipped = "DDVendorPIIData: Skipping to decrypt DD vendor sensitive data, RecNum:%d",
};

bool IsFeatureOn() {
  return KillSwitchHelper::getInstance().IsFeatureEnabledInDCE("AES256", "DDVendorPIIDataMigrationEnabled");
}

/// A `scratch` row is no element's.
Status EncipherNumbers(Row& row, bool trust_stored_forms = false, bool scratch = false) {
  for (char* number : {row.bank_account_num, row.bank_routing_num}) {
    KAVRO_TRY(kBankNumber.Encipher(number, trust_stored_forms && HasEncryptionMarker(number), kNumberSize,
                                   row.vendor_id, scratch));
  }
  return {};
}

auto Details(const Row& row) {
  using Text = std::string_view;
  return std::tuple(row.company_id, row.vendor_id, Text(row.bank_account_guid), Text(row.bank_ref_name),
                    Text(row.bank_routing_num), Text(row.bank_account_num), row.bank_account_type,
                    Text(row.expired_date));
}

Row WithNewGuid(Row row) {
  DMDatabase::CopyData(row.bank_account_guid, Util::Guid().c_str(), sizeof(row.bank_account_guid));
  return row;
}

Status DBExpire(long id, DMTransaction* trans) {
  if (id == 0) return kExpireFailed;
  return Execute(trans, kAccounts.codes().update,
                 "UPDATE abmc_vendor_bank_account SET expired_date = CAST(CURRENT UTC TIMESTAMP AS DATE) "
                 "WHERE vendor_bank_account_id = ? AND expired_date IS NULL",
                 {id});
}

/// Enciphers the numbers that a stored row has, which need not be the element's.
Status EncipherStoredRow(long id, long vendor_id, DMTransaction* trans) {
  Row stored{};
  stored.vendor_bank_account_id = id;
  stored.vendor_id = vendor_id;
  KAVRO_TRY(kNumbersOnly.DBLoad(stored, trans));
  KAVRO_TRY(EncipherNumbers(stored, /*trust_stored_forms=*/true, /*scratch=*/true));
  return kNumbersOnly.DBUpdate(stored, trans);
}

Status FindAny(Row& row, DMTransaction* trans) {
  row.vendor_bank_account_id = 0;
  row.bank_account_guid[0] = '\0';
  return Execute(trans, kAccounts.codes().load,
                 "SELECT FIRST vendor_bank_account_id, bank_account_guid, DATEFORMAT(expired_date, 'yyyy/mm/dd'), "
                 "company_id FROM abmc_vendor_bank_account WHERE vendor_id = ? AND bank_ref_name = ? "
                 "AND bank_routing_num = ? AND bank_account_num = ? AND bank_account_type = ?",
                 {row.vendor_id, row.bank_ref_name, row.bank_routing_num, row.bank_account_num, row.bank_account_type},
                 {row.vendor_bank_account_id, row.bank_account_guid, row.expired_date, row.company_id});
}

}  // namespace

Status Element::LoadFromDB(long id, DMTransaction* trans) { return kAccounts.Load(row_, {id}, trans); }

Status Element::Load(long id, DMTransaction* trans) {
  return Loading([&] { return FinishLoad(LoadFromDB(id, trans)); });
}

Status Element::LoadCurrent(long vendor_id, DMTransaction* trans) {
  return Loading([&] { return FinishLoad(kCurrentAccounts.Load(row_, {vendor_id}, trans)); });
}

Status Element::FinishLoad(const Status& read) {
  KAVRO_TRY(read);
  dirty_.Set(false);
  if (IsNoRecord(read) || !IsFeatureOn()) return read;

  const auto decipher = [&](char* number, const char* label) {
    Status status = DecryptVendorColumnValue(number, kNumberSize);
    if (status.Failed()) KAVROEditListElement::ReportDecryptionError("DDVendorPIIData: ", label, status);
    return status;
  };
  decipher(row_.bank_account_num, "DD Vendor Bank Account Number").Ignore();
  return decipher(row_.bank_routing_num, "DD Vendor Bank Routing Number");
}

Status Element::Add(DMTransaction* trans) {
  return Operation(Check::kChild, trans, [&](DMTransaction* held) {
    kAccounts.TrimFields(row_);
    if (IsFeatureOn()) KAVRO_TRY(EncipherNumbers(row_));
    return Saved(kAccounts.DBAdd(WithNewGuid(row_), held), dirty_, held);
  });
}

Status Element::Update(DMTransaction* trans) { return Replace(/*trust_stored_forms=*/false, trans); }
Status Element::UpdateSecure() { return Replace(/*trust_stored_forms=*/true, nullptr); }

Status Element::Replace(bool trust_stored_forms, DMTransaction* trans) {
  return Operation(Check::kChild, trans, [&](DMTransaction* held) -> Status {
    kAccounts.TrimFields(row_);
    Row current{};
    current.vendor_id = row_.vendor_id;
    const Status read = kCurrentAccounts.DBLoad(current, held);
    KAVRO_TRY(read);
    kAccounts.TrimFields(current);
    if (!IsNoRecord(read) && Details(current) == Details(row_)) return {};

    if (IsFeatureOn()) KAVRO_TRY(EncipherNumbers(row_, trust_stored_forms));
    const auto write = [&] {
      if (!IsNoRecord(read)) KAVRO_TRY(DBExpire(current.vendor_bank_account_id, held));
      return kAccounts.DBAdd(WithNewGuid(row_), held);
    };
    return Saved(Atomically(held, write), dirty_, held);
  });
}

Status Element::MigrationUpdate(DMTransaction* trans) {
  return Operation(Check::kChild, trans, [&](DMTransaction* held) {
    kAccounts.TrimFields(row_);
    KAVRO_TRY(EncipherNumbers(row_));
    const auto write = [&] {
      Status expiry = DBExpire(row_.vendor_bank_account_id, held);
      KAVRO_TRY(expiry);
      // When the element's row was replaced meanwhile, its copy must not become a second current one.
      Row other = row_;
      const Status replaced = *row_.expired_date ? kNoRecord : kCurrentAccounts.DBLoad(other, held);
      KAVRO_TRY(replaced);
      if (IsNoRecord(replaced)) KAVRO_TRY(kAccounts.DBAdd(WithNewGuid(row_), held));
      KAVRO_TRY(EncipherStoredRow(row_.vendor_bank_account_id, row_.vendor_id, held));
      return expiry;
    };
    return Saved(Atomically(held, write), dirty_, held);
  });
}

Status Element::Expire(DMTransaction* trans) {
  return Operation(Check::kChild, trans,
                   [&](DMTransaction* held) { return DBExpire(row_.vendor_bank_account_id, held); });
}

Status Element::FindAnyOrCreateNew(DMTransaction* trans) {
  return Operation(Check::kChild, trans, [&](DMTransaction* held) -> Status {
    KAVRO_TRY(FindAny(row_, held));
    if (row_.vendor_bank_account_id >= 1) return {};

    if (IsFeatureOn()) KAVRO_TRY(EncipherNumbers(row_));
    Row added = WithNewGuid(row_);
    KAVRO_TRY(Atomically(held, [&] {
      KAVRO_TRY(kAccounts.DBAdd(added, held));
      KAVRO_TRY(LoadIdentity(held, kAccounts.codes().load, added.vendor_bank_account_id));
      return DBExpire(added.vendor_bank_account_id, held);
    }));
    row_ = added;
    kAccounts.TrimFields(row_);
    return {};
  });
}

void Element::Clear() {
  ClearRow(row_);
  dirty_.Set(false);
}

bool Element::IsValid(bool require_guid) const {
  return row_.vendor_id >= 1 && (*row_.bank_account_guid || !require_guid) && *row_.bank_ref_name &&
         *row_.bank_routing_num && *row_.bank_account_num && row_.bank_account_type >= 1;
}

Status Element::EncryptVendorColumnValue(char* value, int size) const {
  return kBankNumber.Encipher(value, /*raw=*/false, size, row_.vendor_id);
}

Status Element::DecryptVendorColumnValue(char* value, int size) const {
  return kBankNumber.Decipher(value, size, row_.vendor_id);
}
