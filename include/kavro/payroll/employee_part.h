#pragma once

#include <kavro/core/accessors.h>
#include <kavro/core/status_codes.h>

namespace kavro {

/// What each of an employee's five rows begins with. The company id is never stored: loads and writes set it to 0.
struct EmployeeIds {
  long company_id;
  long employee_id;
  char employee_abm_id[17];
};

/// The base of an employee's payroll-system record and of its payroll, tax and HR parts.
///
/// The owner gives each its employee id and abm id and calls its operations; on its own, Load it before writing it.
/// A Load empties the fields first, and for another employee the lists and slots too. An absent row ends no operation:
/// it goes on with what the record holds beside the row, and the last step gives the result.
template <class Row>
class KAVRO_API EmployeePart : public DMDatabase {
 public:
  KAVRO_NUMBER(long, CompanyId, row_.company_id)
  KAVRO_NUMBER(long, EmployeeId, row_.employee_id)

 protected:
  friend struct RowAccess;

  Row row_{};
};

}  // namespace kavro
