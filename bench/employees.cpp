/*
 * Times whole employee records, with their parts, direct-deposit slots, child rows and contact,
 * against PlainEmployees, which does the work table by table with prepared statements. Typical
 * builds one record, and Reset gives it an id and plain protected values before each write, since
 * a write or a load leaves other contents in it. The first case also runs an employee's whole
 * lifetime in a file of one employee and again in a full one, to show whether a lookup slows as
 * the file grows. The second compares copies of a listed employee with copies of a loaded one.
 */
#include <kavro/payroll/employee.h>

#include <span>

#include "bench.h"

namespace {

using Employee = KAVROEmployeeEditListElement;

constexpr long kCount = 10'000;
constexpr long kSlots = 2;
constexpr const char* kSsn = "900-12-3456";
constexpr const char* kBirthDate = "1971/05/23";
constexpr const char* kRouting = "021000089";
constexpr const char* kAccount = "4400123987";

/// An employee with two slots and ten child rows.
Employee Typical() {
  Employee employee;
  employee.SetName("Ines Okafor");
  employee.GetCurrentContact()->SetLastName("Okafor");
  KAVROEsEmployee& es = employee.es_employee;
  es.SetHireDate("2020/03/01");
  es.payroll.SetSickLimitTime("4800");
  es.payroll.SetNumDirectDepositAccounts(kSlots);
  es.tax.SetFitExtraWithholdingAmt("25.00000");
  es.tax.SetNumOtherTax(2);
  es.hr.SetJobTitle("Cabinet maker");
  es.hr.SetNumHistComp(2);
  es.hr.SetNumHistLOA(2);
  for (auto& slot : es.payroll.direct_deposits) {
    slot.SetBankRefName("Harbor Savings");
    slot.SetAmountPct("50.00000");
  }

  KAVROEsEmployeePayrollItem item;
  KAVROEsEmployeeTaxOther tax;
  KAVROEsEmployeeHrCompHist pay;
  KAVROEsEmployeeHrLoaHist leave;
  item.SetDefaultRateAmt("31.50000");
  tax.SetW2Name("City");
  pay.SetWageAmt("31.50000");
  leave.SetLeaveStartDate("2022/07/04");
  // `child` is taken by value, so each call positions a copy of its own and leaves the template as
  // it was.
  const auto at = [](auto child, long position) { return child.SetPosition(position), child; };
  // Four items here and two of each other kind make the ten child rows. PlainEmployees::lists_
  // expects the same counts and aborts on others, so change both together.
  for (long i = 0; i < 4; ++i) Must(es.payroll.payroll_items.AddEmployeePayrollItem(at(item, i)));
  for (long i = 0; i < 2; ++i) {
    Must(es.tax.other_taxes.AddEmployeeTaxOther(at(tax, i)));
    Must(es.hr.compensation_history.AddEmployeeHrCompHist(at(pay, i)));
    Must(es.hr.leave_history.AddEmployeeHrLoaHist(at(leave, i)));
  }
  return employee;
}

/// Gives the record an id, and plain values in place of the stored forms that a write leaves.
Employee& Reset(Employee& employee, long id) {
  employee.SetEmployeeId(id);
  // The contact is looked up by a name_id equal to the employee's id, so the two ids have to
  // change together.
  employee.GetCurrentContact()->SetNameId(id);
  employee.es_employee.SetSocialSecurityNum(kSsn);
  employee.es_employee.SetBirthDate(kBirthDate);
  for (auto& slot : std::span(employee.es_employee.payroll.direct_deposits).first(kSlots)) {
    slot.SetBankRoutingNum(kRouting);
    slot.SetBankAccountNum(kAccount);
  }
  return employee;
}

/// The same statements and cipher calls, by hand.
class PlainEmployees {
 public:
  explicit PlainEmployees(sqlite3* db) : db_(db) {}

  // One abm id made from the number ties the employee, its parts, its child rows and its contact
  // together. The selects on child rows and slots run for their cost alone, and what they find is
  // not used.
  void Add(long id) {
    const std::string_view abm_id = PlainAbmId(id);
    employee_.Insert({id, abm_id});
    es_.Insert({id, Enciphered(kSsn).view(), Enciphered(kBirthDate).view(), abm_id});
    for (PlainTable& part : parts_) part.Insert({id, abm_id});
    for (Children& list : lists_) {
      list.select.Run({abm_id});
      for (long position = 0; position < list.rows; ++position) list.table.Insert({abm_id, position});
    }
    for (long position = 0; position < kSlots; ++position) {
      current_slot_.Run({id, position});
      // Each employee takes kSlots numbers for its slots: employee 1 has 2 and 3, employee 2 has 4
      // and 5. So no two slots share a key.
      slot_.Insert(
          {PlainAbmId(id * kSlots + position), id, position, Enciphered(kRouting).view(), Enciphered(kAccount).view()});
    }
    contact_.Insert({abm_id, id});
    delete_custom_fields_.Run({abm_id});
  }

  // One joined row gives the employee and its four parts; child rows, slots, contact and custom
  // fields take a statement each. The checks on the number of rows end the run if the mirrored
  // file lacks part of an employee.
  void Load(long id) {
    Must(joined_.Run({id}) == 1);
    // This is a view and not a copy, so joined_ must not run again before its last use below.
    const std::string_view abm_id = joined_.Text(0);
    Decipher(joined_.Text(1));
    Decipher(joined_.Text(2));
    for (Children& list : lists_) Must(list.select.Run({abm_id}) == list.rows);
    ReadSlots(id);
    Must(current_contact_.Run({id}) == 1);
    custom_fields_.Run({abm_id});
  }

  // Looks up the abm ids of the employee and of its contact first, because the child rows, the
  // custom fields and the contact are keyed by them and not by the employee's id. The slots are
  // read and deciphered but not written.
  void Update(long id) {
    abm_id_.Run({id});
    const std::string_view abm_id = abm_id_.Text(0);
    employee_.Update({id});
    contact_abm_id_.Run({id});
    contact_.Update({contact_abm_id_.Text(0), id});
    delete_custom_fields_.Run({abm_id});
    es_.Update({id, Enciphered(kSsn).view(), Enciphered(kBirthDate).view()});
    for (PlainTable& part : parts_) part.Update({id});
    for (Children& list : lists_) {
      Must(list.select.Run({abm_id}) == list.rows);
      for (long position = 0; position < list.rows; ++position) list.table.Update({abm_id, position});
    }
    ReadSlots(id);
  }

 private:
  using Names = PlainTable::Names;

  // A table of child rows, keyed by the employee's abm id and a position from 0, with the select
  // that reads all of one employee's rows. `rows` is how many each employee must have.
  struct Children {
    Children(sqlite3* db, const std::string& name, long count, const Names& not_updated = {})
        : table(db, name, {"employee_abm_id", "position"}, {}, not_updated, {"db_modified_tms", "company_id"}),
          select(db, "SELECT position, " + table.columns() + " FROM " + name + " WHERE employee_abm_id = ?"),
          rows(count) {}

    // `table` has to stay ahead of `select`: members are initialized in the order of their
    // declaration, and the text of `select` uses table.columns().
    PlainTable table;
    PlainStatement select;
    long rows;
  };

  // Each position must have exactly one row that has not expired. Both of its numbers are
  // deciphered, which makes four decipherments for an employee with two slots.
  void ReadSlots(long id) {
    for (long position = 0; position < kSlots; ++position) {
      Must(current_slot_.Run({id, position}) == 1);
      Decipher(current_slot_.Text(0));
      Decipher(current_slot_.Text(1));
    }
  }

  // The order of these members matters. The tables are built from db_ and the name lists, and some
  // statements take their text from the tables' columns(), so each has to be declared after what
  // it uses.
  sqlite3* db_;
  const Names stamp_{"db_modified_tms"};
  const Names idents_{"list_ident", "external_ident"};
  // The joined load selects the abm id and the two protected values apart, ahead of the others.
  const Names unread_{"db_modified_tms", "employee_abm_id", "social_security_num", "birth_date"};
  const Names inserted_contact_{"entity_id", "contact_type", "is_primary"};
  const Names unread_contact_{"name_id", "db_modified_tms", "entity_id", "contact_type", "is_primary"};
  PlainTable employee_{db_, "abmc_employee", {"employee_id"}, {"employee_abm_id"}, idents_, unread_};
  PlainTable es_{db_, "es_employee", {"employee_id"}, {"social_security_num", "birth_date", "employee_abm_id"},
                 {},  unread_};
  PlainTable parts_[3]{{db_, "es_employee_payroll", {"employee_id"}, {"employee_abm_id"}, stamp_, unread_},
                       {db_, "es_employee_tax", {"employee_id"}, {"employee_abm_id"}, stamp_, unread_},
                       {db_, "es_employee_hr", {"employee_id"}, {"employee_abm_id"}, stamp_, unread_}};
  Children lists_[4]{{db_, "es_employee_payroll_item", 4, {"company_id"}},
                     {db_, "es_employee_tax_other", 2, stamp_},
                     {db_, "es_employee_hr_comp_hist", 2},
                     {db_, "es_employee_hr_loa_hist", 2}};
  PlainTable slot_{db_,
                   "es_direct_deposit",
                   {"direct_deposit_abm_id"},
                   {"employee_id", "position", "bank_routing_num", "bank_account_num"}};
  PlainTable contact_{db_, "abmc_contacts", {"contacts_abm_id"}, {"name_id"}, inserted_contact_, unread_contact_};
  // Load relies on the first three columns being the abm id and the two protected values. The abm
  // id carries its table's name because es_employee and the parts have a column of that name too,
  // and SQLite would reject the bare name as ambiguous.
  PlainStatement joined_{
      db_,
      "SELECT abmc_employee.employee_abm_id, social_security_num, birth_date, " + employee_.columns() + ", " +
          es_.columns() + ", " + parts_[0].columns() + ", " + parts_[1].columns() + ", " + parts_[2].columns() +
          " FROM abmc_employee JOIN es_employee USING (employee_id) JOIN es_employee_payroll USING (employee_id) "
          "JOIN es_employee_tax USING (employee_id) JOIN es_employee_hr USING (employee_id) WHERE employee_id = ?"};
  PlainStatement abm_id_{db_, "SELECT employee_abm_id FROM abmc_employee WHERE employee_id = ?"};
  PlainStatement current_slot_{
      db_,
      "SELECT bank_routing_num, bank_account_num, direct_deposit_abm_id, expired_date, bank_ref_name, "
      "bank_account_type, "
      "amount_amt, amount_pct FROM es_direct_deposit WHERE employee_id = ? AND position = ? AND expired_date IS NULL"};
  PlainStatement current_contact_{db_, "SELECT contacts_abm_id, " + contact_.columns() +
                                           " FROM abmc_contacts WHERE name_id = ? AND expired_date IS NULL"};
  PlainStatement contact_abm_id_{
      db_, "SELECT contacts_abm_id FROM abmc_contacts WHERE name_id = ? AND expired_date IS NULL"};
  PlainStatement custom_fields_{db_, "SELECT position, field FROM abmc_custom_field WHERE abm_id = ?"};
  PlainStatement delete_custom_fields_{db_, "DELETE FROM abmc_custom_field WHERE abm_id = ?"};
};

}  // namespace

BENCH_CASE(employees) {
  DBMgr::DMTransaction* trans = bench.trans();
  Employee employee = Typical();
  const auto add = [&](long id) { Must(Reset(employee, id).Add(trans)); };
  const auto load = [&](long id) { Must(employee.Load(id, trans)); };
  const auto update = [&](long id) { Must(Reset(employee, id).Update(trans)); };
  // Every lookup by an employee id or an abm id. It must cost about the same in a small file and in a full one.
  const auto lifetime = [&](long id) {
    // The order is forced: the record must be stored before it can be loaded, and it is deleted
    // last. Each lifetime so leaves the file with the employees it had before, which the exact
    // count in `walk` below depends on.
    add(id);
    load(id);
    Must(employee.es_employee.Load(id, trans));
    update(id);
    // A copy, so that finding and loading the slot does not change the employee that is deleted
    // next.
    KAVRODirectDepositEditElement slot = employee.es_employee.payroll.direct_deposits[0];
    Must(slot.FindAnyOrCreateNew(trans));
    Must(slot.Load(slot.GetElement()->direct_deposit_abm_id, trans));
    Must(employee.Delete(trans));
  };

  bench.Prepare(1, 1, add);
  // Employee 1 is the only other one in the file now. The ids start above kCount so that they do
  // not meet those of the timed adds, which run from 2 to kCount.
  const double in_small_file = bench.Measure(kCount + 1, kCount + 100, lifetime).yardsticks;
  bench.Mirror();
  PlainEmployees plain(bench.plain());
  bench.Compare("Add", 1.5, 2, kCount, add, [&](long id) { plain.Add(id); });
  bench.Mirror();
  bench.Compare("Load", 1.5, 1, kCount, load, [&](long id) { plain.Load(id); });
  bench.Compare("Update", 1.5, 1, kCount, update, [&](long id) { plain.Update(id); });

  // In SQLite, CROSS JOIN keeps the tables in the order written, so the walk goes through
  // abmc_employee and looks up the others for each employee.
  PlainStatement list(
      bench.plain(),
      "SELECT social_security_num, employee_id, billing_rate_level_id, has_notes_bool, is_deleted_bool, "
      "is_delete_pending_bool, is_hidden_bool, modtimestamp_tms, name, name_on_check, timestamp_tms, "
      "nonemployee_pay_period_end_date, last_check_date, pay_period_type, assisted_service_id, db_has_hr_data_bool, "
      "release_date, last_worked_date, attributes_id, list_ident, external_ident, has_attachments_bool, address_line1, "
      "address_line2, address_line3, address_line4, address_line5, cellular_num, company_name, contact1, contact2, "
      "email, emailCC, fax_num, first_name, last_name, middle_initial, pager_num, salutation, telephone_num1, "
      "telephone_num2, account_num, title FROM abmc_employee CROSS JOIN es_employee USING (employee_id) "
      "CROSS JOIN es_employee_payroll USING (employee_id) CROSS JOIN es_employee_hr USING (employee_id) "
      "CROSS JOIN abmc_contacts ON name_id = employee_id AND expired_date IS NULL ORDER BY employee_id");
  const auto walk = [&](long) {
    EmployeeEDIterator* iterator = nullptr;
    EmployeeEditList().Load(&iterator, trans);
    Must(Bench::Count(iterator) == kCount);
  };
  bench.Compare("list load and walk", 2, 1, 9, walk, [&](long) {
    // Run answers the number of rows, and the text at hand is the last row's. That one value is
    // deciphered once for each row, to match the cost of a list.
    for (long rows = list.Run(); rows > 0; --rows) Decipher(list.Text(0));
  });

  // Another hundred ids, again above kCount. The ratio is taken in yardsticks because the two
  // measurements lie far apart in the run.
  const double in_full_file = bench.Measure(kCount + 101, kCount + 200, lifetime).yardsticks;
  bench.Print("every lookup, with 10,000 employees against one", in_full_file / in_small_file, 2);
}

namespace {

/// A few of an employee's setters, of numbers and of texts, those of its parts too.
void SetSome(Employee& employee, long id) {
  // Odd and even ids set different values, so the texts change from one call to the next. The
  // setters reach the employee itself, its hr part and its contact, all of which a copy must hold
  // for itself.
  const bool odd = (id & 1) != 0;
  employee.SetBillingRateLevelId(id);
  employee.SetIsHidden(static_cast<short>(odd));
  Must(employee.SetNameOnCheck(odd ? "Ines Okafor" : "I. Okafor") == 0);
  Must(employee.es_employee.hr.SetJobTitle(odd ? "Cabinet maker" : "Joiner") == 0);
  Must(employee.GetCurrentContact()->SetEmail(odd ? "ines@example.com" : "okafor@example.com") == 0);
}

}  // namespace

BENCH_CASE(listed_employees) {
  DBMgr::DMTransaction* trans = bench.trans();
  Employee employee = Typical();
  bench.Prepare(1, 10, [&](long id) { Must(Reset(employee, id).Add(trans)); });

  EmployeeEDIterator* loaded = nullptr;
  EmployeeEditList().Load(&loaded, trans);
  // The iterator's own element, as GetNext gives it.
  const std::unique_ptr<EmployeeEDIterator> iterator(loaded);
  const Employee* listed = iterator->GetNext();
  // Loads the employee that was listed first, so that both sides hold the same one. `listed`
  // points to what the iterator holds, which therefore stays alive to the end of the case. The
  // plain file needs no rows here, since both sides are KAVRO's.
  Must(employee.Load(listed->GetEmployeeId(), trans));
  bench.CompareCopies("employee", 5'000, *listed, employee, SetSome);
}
