// What the employee's records share: the tables of the joined load, and the steps that each record takes.
#pragma once

#include <kavro/payroll/es_employee.h>

#include <cstring>

#include "core/table.h"

namespace kavro {

inline constexpr const char* kLogBankNumberNotEnciphered = "Unable to encrypt direct deposit sensitive data";

/// The protection switches of the two personal fields, and the room for their plain texts.
inline constexpr unsigned kSsnKind = 2303;
inline constexpr unsigned kBirthDateKind = 2804;
inline constexpr int kPlainSsnSize = 16;
inline constexpr int kPlainBirthDateSize = 12;

/// Gives the parts their owner's employee id and abm id.
template <class... Parts>
void HandDownIds(const EmployeeIds& owner, Parts&... parts) {
  for (EmployeeIds* ids : {static_cast<EmployeeIds*>(&RowAccess::Of(parts))...}) {
    ids->employee_id = owner.employee_id;
    std::memcpy(ids->employee_abm_id, owner.employee_abm_id, sizeof(owner.employee_abm_id));
  }
}

/// Each empties all that the record holds beside its row. The secure flags stay.
void EmptyChildren(KAVROEsEmployee& record);
void EmptyChildren(KAVROEsEmployeePayroll& record);
void EmptyChildren(KAVROEsEmployeeTax& record);
void EmptyChildren(KAVROEsEmployeeHr& record);

template <class Part>
void Empty(Part& part) {
  RowAccess::Of(part) = {};
  EmptyChildren(part);
}

/// The slots that the part's count says are in use.
std::span<KAVRODirectDepositEditElement> UsedSlots(KAVROEsEmployeePayroll& part);

/// The table of an EmployeePart: read and updated by the employee id, deleted by the abm id.
template <class Row>
class PartTable : public Table<Row> {
 public:
  PartTable(const char* name, const Columns<Row>& own)
      : Table<Row>(name, kVelmarTableCodes,
                   {
                       Key("employee_id", &EmployeeIds::employee_id),
                       Text("employee_abm_id", &EmployeeIds::employee_abm_id).InsertOnly().NotJoined(),
                       own,
                   }) {}

  /// Empties the row and reads it. What the part holds of another employee goes, or it would be stored under this one.
  template <class Part>
  Status LoadRow(Part& part, long employee_id, DMTransaction* trans) const {
    Row& row = RowAccess::Of(part);
    const EmployeeIds before = row;
    row = {};
    row.employee_id = employee_id;
    Status status = this->DBLoad(row, trans);
    // The abm id tells also when the caller has set the new employee id beforehand.
    if (before.employee_id != employee_id ||
        (*before.employee_abm_id && std::strcmp(before.employee_abm_id, row.employee_abm_id) != 0)) {
      EmptyChildren(part);
    }
    return status;
  }

  Status DeleteRow(const Row& row, DMTransaction* trans) const { return by_abm_id_.DBDelete(row, trans); }

 private:
  const Table<Row> by_abm_id_ = this->By({"employee_abm_id"});
};

const PartTable<EsEmployeeRow>& EsEmployeeTable();
const PartTable<EmployeePayrollRow>& EmployeePayrollTable();
const PartTable<EmployeeTaxRow>& EmployeeTaxTable();
const PartTable<EmployeeHrRow>& EmployeeHrTable();

}  // namespace kavro
