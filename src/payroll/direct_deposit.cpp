#include <kavro/payroll/direct_deposit.h>

#include <cstring>
#include <optional>

#include "core/sensitive_field.h"
#include "payroll/employee_tables.h"

using namespace kavro;

namespace {

using Slot = KAVRODirectDepositEditElement;
using Row = KAVRODirectDepositElement;

const Table<Row> kVersions{
    "es_direct_deposit",
    kVelmarTableCodes.Checking(Check::kChild),
    {
        AbmId("direct_deposit_abm_id", &Row::direct_deposit_abm_id).AsKey(),
        Stamps<Row>(),
        Number("employee_id", &Row::employee_id),
        Number("position", &Row::position),
        Date("expired_date", &Row::expired_date),
        Text("bank_ref_name", &Row::bank_ref_name),
        Text("bank_routing_num", &Row::bank_routing_num),
        Text("bank_account_num", &Row::bank_account_num),
        Number("bank_account_type", &Row::bank_account_type),
        Amount("amount_amt", &Row::amount_amt),
        Amount("amount_pct", &Row::amount_pct),
    },
};
const Table<Row> kCurrent = kVersions.By({"employee_id", "position"}, "expired_date IS NULL");
const Table<Row> kNumbers = kVersions.Only({"db_modified_tms", "bank_routing_num", "bank_account_num"});

constexpr SensitiveField kBankNumber{
    .kind = 2804,
    .read_asks_marker = true,
    .log_encipher_failed = kLogBankNumberNotEnciphered,
};
constexpr int kStoredSize = sizeof(Row::bank_account_num);
constexpr int kPlainAccountSize = 26;
constexpr int kPlainRoutingSize = 10;

Status EncipherNumbers(Row& row) {
  KAVRO_TRY(kBankNumber.Encipher(row.bank_account_num, row.bank_account_num_raw, kStoredSize, 0));
  return kBankNumber.Encipher(row.bank_routing_num, row.bank_routing_num_raw, kStoredSize, 0);
}

/// Logs each failure, and answers for the routing number alone.
Status DecipherNumbers(Row& row) {
  const auto decipher = [&](char* number, int size, const char* which) {
    Status status = kBankNumber.Decipher(number, size, 0);
    if (status.Failed()) {
      Util::LogData()(
          "Employee DD Bank Details decryption failure. Failed to decrypt bank %s number for record ID: %s Error: %s",
          which, row.direct_deposit_abm_id, status.GetStatusMessage());
    }
    return status;
  };
  decipher(row.bank_account_num, kPlainAccountSize, "account").Ignore();
  return decipher(row.bank_routing_num, kPlainRoutingSize, "routing");
}

/// A copy to compare with. A number that does not decipher into its size stays as it is.
Row WithPlainNumbers(Row row, int account_size = kStoredSize, int routing_size = kStoredSize) {
  kBankNumber.Decipher(row.bank_account_num, account_size, 0).Ignore();
  kBankNumber.Decipher(row.bank_routing_num, routing_size, 0).Ignore();
  return row;
}

bool Same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

bool SameNumbers(const Row& a, const Row& b) {
  return Same(a.bank_routing_num, b.bank_routing_num) && Same(a.bank_account_num, b.bank_account_num);
}

bool SameDetails(const Row& a, const Row& b) {
  return Same(a.expired_date, b.expired_date) && Same(a.bank_ref_name, b.bank_ref_name) && SameNumbers(a, b) &&
         a.bank_account_type == b.bank_account_type && Same(a.amount_amt, b.amount_amt) &&
         Same(a.amount_pct, b.amount_pct);
}

void Tidy(Row& row) {
  kVersions.TrimFields(row);
  row.company_id = 0;
}

Status DBExpire(const Row& row, DMTransaction* trans) {
  if (!*row.direct_deposit_abm_id) return kExpireFailed;
  return Execute(trans, VelmarStatement(kExpireFailed),
                 "UPDATE es_direct_deposit SET expired_date = CAST(CURRENT UTC TIMESTAMP AS DATE) "
                 "WHERE direct_deposit_abm_id = ? AND expired_date IS NULL",
                 {row.direct_deposit_abm_id});
}

/// The numbers are in stored form by now.
Status Insert(Row& row, DMTransaction* trans) {
  KAVRO_TRY(kVersions.TakeAbmId(row, trans));
  return kVersions.DBAdd(row, trans);
}

/// Reads the current version of the slot of `row`, if it has one.
Status FindCurrent(const Row& row, std::optional<Row>& current, DMTransaction* trans) {
  current.emplace();
  current->employee_id = row.employee_id;
  current->position = row.position;
  Status status = kCurrent.DBLoad(*current, trans);
  if (IsNoRecord(status)) current.reset();
  return status;
}

/// Inserts `row` in place of `current`. A refused key or amount must not leave the slot without an account.
Status Supersede(const std::optional<Row>& current, Row& row, DMTransaction* trans) {
  KAVRO_TRY(EncipherNumbers(row));
  if (!current) return Insert(row, trans);
  return Atomically(trans, [&] {
    KAVRO_TRY(DBExpire(*current, trans));
    return Insert(row, trans);
  });
}

Status Read(const Table<Row>& table, Row& row, Keys keys, bool secure, DMTransaction* trans) {
  return Loading([&] {
    const Status status = table.Load(row, keys, trans);
    return status.Failed() || secure ? status : DecipherNumbers(row);
  });
}

/// Looks for the details of `row` with the stored forms of `numbers`.
Status FindAny(Row& row, const Row& numbers, DMTransaction* trans) {
  return Execute(
      trans, kVersions.codes().load,
      "SELECT FIRST direct_deposit_abm_id, position, DATEFORMAT(expired_date, 'yyyy/mm/dd'), amount_amt, "
      "amount_pct FROM es_direct_deposit WHERE employee_id = ? AND bank_ref_name = ? AND "
      "bank_routing_num = ? AND bank_account_num = ? AND bank_account_type = ? ORDER BY position",
      {row.employee_id, row.bank_ref_name, numbers.bank_routing_num, numbers.bank_account_num, row.bank_account_type},
      {row.direct_deposit_abm_id, row.position, row.expired_date, row.amount_amt, row.amount_pct});
}

/// One number has a new stored form each time that it is enciphered, so SQL alone cannot find it.
Status FindAnyDeciphered(Row& row, DMTransaction* trans) {
  const Row wanted = WithPlainNumbers(row);
  Row candidate{};
  std::optional<Row> match;
  KAVRO_TRY(ForEachRow(trans, kVersions.codes().load,
                       "SELECT bank_routing_num, bank_account_num FROM es_direct_deposit WHERE employee_id = ? AND "
                       "bank_ref_name = ? AND bank_account_type = ? AND bank_routing_num IS NOT NULL AND "
                       "bank_account_num IS NOT NULL ORDER BY position",
                       {row.employee_id, row.bank_ref_name, row.bank_account_type},
                       {candidate.bank_routing_num, candidate.bank_account_num}, [&] {
                         if (!match && SameNumbers(WithPlainNumbers(candidate), wanted)) match = candidate;
                         return Status();
                       }));
  return match ? FindAny(row, *match, trans) : kNoRecord;
}

}  // namespace

bool IsEncryptedColumnValue(const Util::TString& value) { return HasEncryptionMarker(value.view()); }

Status Slot::Add(DMTransaction* trans) {
  return Operation(Check::kChild, trans, [&](DMTransaction* held) {
    Tidy(row_);
    return Supersede(std::nullopt, row_, held);
  });
}

Status Slot::AddAsCurrent(DMTransaction* trans) {
  return Operation(Check::kChild, trans, [&](DMTransaction* held) {
    Tidy(row_);
    std::optional<Row> current;
    KAVRO_TRY(FindCurrent(row_, current, held));
    return Supersede(current, row_, held);
  });
}

Status Slot::Update(DMTransaction* trans) {
  return Operation(Check::kChild, trans, [&](DMTransaction* held) {
    Tidy(row_);
    std::optional<Row> current;
    KAVRO_TRY(FindCurrent(row_, current, held));
    if (current) {
      kVersions.TrimFields(*current);
      Status deciphered = secure_ ? Status() : DecipherNumbers(*current);
      // Since its last write the element may hold stored forms too.
      const Row own = secure_ ? row_ : WithPlainNumbers(row_, kPlainAccountSize, kPlainRoutingSize);
      if (SameDetails(own, *current)) return deciphered;
    }
    return Supersede(current, row_, held);
  });
}

Status Slot::UpdateSecure(DMTransaction* trans) {
  return Operation(Check::kChild, trans, [&](DMTransaction* held) -> Status {
    Tidy(row_);
    if (!secure_) return {};
    KAVRO_TRY(EncipherNumbers(row_));
    return kNumbers.DBUpdate(row_, held);
  });
}

Status Slot::Load(const char* abm_id, DMTransaction* trans) { return Read(kVersions, row_, {abm_id}, secure_, trans); }

Status Slot::LoadCurrent(long employee_id, long position, DMTransaction* trans) {
  return Read(kCurrent, row_, {employee_id, position}, secure_, trans);
}

Status Slot::LoadSecure(const char* abm_id, DMTransaction* trans) {
  secure_ = true;
  return Load(abm_id, trans);
}

Status Slot::LoadCurrentSecure(long employee_id, long position, DMTransaction* trans) {
  secure_ = true;
  return LoadCurrent(employee_id, position, trans);
}

Status Slot::FindAnyOrCreateNew(DMTransaction* trans) {
  return Operation(Check::kChild, trans, [&](DMTransaction* held) {
    row_.company_id = 0;
    Status status = FindAny(row_, row_, held);
    if (IsNoRecord(status)) status = FindAnyDeciphered(row_, held);
    if (!IsNoRecord(status)) return status;
    KAVRO_TRY(EncipherNumbers(row_));
    // For a moment the new version is a second current one.
    status = Atomically(held, [&] {
      KAVRO_TRY(Insert(row_, held));
      return DBExpire(row_, held);
    });
    if (status.Succeeded()) kVersions.TrimFields(row_);
    return status;
  });
}

Status Slot::EncryptDDColumnValue(char* value, bool raw, int size) { return kBankNumber.Encipher(value, raw, size, 0); }
Status Slot::DecryptDDColumnValue(char* value, int size) { return kBankNumber.Decipher(value, size, 0); }
