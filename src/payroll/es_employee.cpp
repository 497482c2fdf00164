#include <kavro/core/element.h>
#include <kavro/payroll/es_employee.h>

#include <string>

#include "core/sensitive_field.h"
#include "payroll/employee_tables.h"

using namespace kavro;

namespace {

using Record = KAVROEsEmployee;
using Row = EsEmployeeRow;

constexpr SensitiveField PersonalField(unsigned kind) {
  return {
      .kind = kind,
      .read_asks_switch = false,
      .read_asks_marker = true,
      .log_encipher_failed = "Unable to encrypt employee field value, RecNum:%d",
      .log_decipher_failed = "Unable to decrypt employee field value, RecNum:%d",
  };
}

/// Gives each part its ids and runs `step` on it, up to the first failure.
Status ForEachPart(Record& record, const auto& step) {
  const auto run = [&](auto& part) {
    HandDownIds(RowAccess::Of(record), part);
    return step(part);
  };
  KAVRO_TRY(run(record.payroll));
  KAVRO_TRY(run(record.tax));
  return run(record.hr);
}

Status Save(Write write, Record& record, DMTransaction* trans) {
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    Row& row = RowAccess::Of(record);
    // Blanks must go before they are enciphered.
    EsEmployeeTable().TrimFields(row);
    row.company_id = 0;
    KAVRO_TRY(record.EncryptEmployeeColumnValue(row.social_security_num, row.social_security_num_raw,
                                                sizeof(row.social_security_num), kSsnKind));
    KAVRO_TRY(
        record.EncryptEmployeeColumnValue(row.birth_date, row.birth_date_raw, sizeof(row.birth_date), kBirthDateKind));
    KAVRO_TRY(EsEmployeeTable().DBWrite(write, row, held));
    return ForEachPart(record,
                       [&](auto& part) { return write == Write::kInsert ? part.Add(held) : part.Update(held); });
  });
}

}  // namespace

const PartTable<Row>& kavro::EsEmployeeTable() {
  static const PartTable<Row> table{
      "es_employee",
      {
          Stamps<Row>(),
          Number("pay_period_type", &Row::pay_period_type),
          Number("gender_type", &Row::gender_type),
          Number("last_check_id", &Row::last_check_id),
          Date("last_check_date", &Row::last_check_date),
          Date("hire_date", &Row::hire_date),
          Date("release_date", &Row::release_date),
          Text("birth_date", &Row::birth_date).KeepEmptyOnInsert(),
          Number("is_deceased_bool", &Row::is_deceased),
          Text("social_security_num", &Row::social_security_num).KeepEmptyOnInsert(),
          Number("db_has_hr_data_bool", &Row::db_has_hr_data),
      },
  };
  return table;
}

void kavro::EmptyChildren(Record& record) {
  Empty(record.payroll);
  Empty(record.tax);
  Empty(record.hr);
}

Status Record::Add(DMTransaction* trans) { return Save(Write::kInsert, *this, trans); }
Status Record::Update(DMTransaction* trans) { return Save(Write::kUpdate, *this, trans); }

Status Record::Delete(DMTransaction* trans) {
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    KAVRO_TRY(EsEmployeeTable().DeleteRow(row_, held));
    return ForEachPart(*this, [&](auto& part) { return part.Delete(held); });
  });
}

Status Record::Load(long employee_id, DMTransaction* trans) {
  const auto decipher = [&](char* value, int size, unsigned kind, const char* label) {
    const Status status = DecryptEmployeeColumnValue(value, size, kind);
    if (status.Succeeded()) return;
    KAVROEditListElement::ReportDecryptionError(label, ("Employee ID " + std::to_string(employee_id)).c_str(), status);
  };
  return Loading(Check::kUsable, trans, [&](DMTransaction* held) {
    KAVRO_TRY(EsEmployeeTable().LoadRow(*this, employee_id, held));
    if (!secure_) {
      decipher(row_.social_security_num, kPlainSsnSize, kSsnKind, "Employee SSN");
      decipher(row_.birth_date, kPlainBirthDateSize, kBirthDateKind, "Employee Date Of Birth");
    }
    KAVRO_TRY(secure_ ? payroll.LoadSecure(employee_id, held) : payroll.Load(employee_id, held));
    KAVRO_TRY(tax.Load(employee_id, held));
    return hr.Load(employee_id, held);
  });
}

Status Record::LoadSecure(long employee_id, DMTransaction* trans) {
  secure_ = true;
  return Load(employee_id, trans);
}

Status Record::EncryptEmployeeColumnValue(char* value, bool raw, int size, unsigned kind) {
  return PersonalField(kind).Encipher(value, raw, size, row_.employee_id);
}

Status Record::DecryptEmployeeColumnValue(char* value, int size, unsigned kind) {
  return PersonalField(kind).Decipher(value, size, row_.employee_id);
}
