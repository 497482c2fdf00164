/*
 * Tests how an employee behaves as a whole: its own row, the four part rows, the child lists, the
 * direct-deposit slots, the contact and the custom fields. Most tests add an employee made by Bare
 * or Full, change the record, the database or the file's options, and load the result into the
 * shared member loaded. Secrets, Lists, Rows and Listed then turn the outcome into short strings
 * that are compared in one step. Changed options take effect after Reopen, so the two calls belong
 * together.
 */
#include <kavro/payroll/employee.h>

#include "support/fixture.h"

namespace {

using Employee = KAVROEmployeeEditListElement;
using testing::StartsWith;

// Leaked searches for these same texts, so they have to be the exact values that Full stores.
constexpr const char* kSsn = "900-12-3456";
constexpr const char* kBirthDate = "1971/05/23";
constexpr const char* kAccount = "4400123987";

class EmployeeTest : public CompanyFileTest {
 public:
  // The message procedure is set through a static function and is not tied to one record. It is
  // therefore replaced before a test and reset in the destructor, so that nothing set here carries
  // over into other tests.
  EmployeeTest() {
    Employee::ResetErrorsSeenAndProvideMsgProc([](const char*) {});
  }
  ~EmployeeTest() override { Employee::ResetErrorsSeenAndProvideMsgProc(nullptr); }

  // The contact gets the employee's id as its name id. Without it the list would not find a
  // current contact for the employee.
  static Employee Bare(long id) {
    Employee employee;
    employee.SetEmployeeId(id);
    employee.GetCurrentContact()->SetNameId(id);
    return employee;
  }

  /// With the protected fields, one slot, one custom field and one row in each list.
  static Employee Full(long id) {
    Employee employee = Bare(id);
    employee.SetName("Ines");
    KAVROEsEmployee& es = employee.es_employee;
    es.SetSocialSecurityNum(kSsn);
    es.SetBirthDate(kBirthDate);
    es.SetHireDate("2020/03/01");
    // One slot is written because the count says 1. The counts for other taxes and the two
    // histories make the joined load read those lists back.
    es.payroll.SetNumDirectDepositAccounts(1);
    es.payroll.direct_deposits[0].SetBankAccountNum(kAccount);
    es.tax.SetNumOtherTax(1);
    es.hr.SetNumHistComp(1);
    es.hr.SetNumHistLOA(1);
    EXPECT_OK(es.payroll.payroll_items.AddEmployeePayrollItem({}));
    EXPECT_OK(es.tax.other_taxes.AddEmployeeTaxOther({}));
    EXPECT_OK(es.hr.compensation_history.AddEmployeeHrCompHist({}));
    EXPECT_OK(es.hr.leave_history.AddEmployeeHrLoaHist({}));
    EXPECT_OK(employee.GetCustomFields()->AddCustomField({}));
    return employee;
  }

  static std::string Secrets(const KAVROEsEmployee& es) {
    // The order is social security number, birth date, account of slot 0, the same as in
    // plain_secrets. Three empty values give "||".
    return TEXT(es, SocialSecurityNum) + "|" + TEXT(es, BirthDate) + "|" +
           TEXT(es.payroll.direct_deposits[0], BankAccountNum);
  }

  /// The sizes of the four lists, a digit each.
  static std::string Lists(const KAVROEsEmployee& es) {
    // The order is payroll items, other taxes, compensation, leaves, so "1010" means one payroll
    // item and one compensation row. The digits can be read apart as long as a list holds fewer
    // than ten rows.
    return (testing::Message() << es.payroll.payroll_items.NumElements() << es.tax.other_taxes.NumElements()
                               << es.hr.compensation_history.NumElements() << es.hr.leave_history.NumElements())
        .GetString();
  }

  /// A digit for each table: the five rows, the four lists, then the current contacts and the custom fields.
  std::string Rows() {
    std::string counts;
    for (const char* table :
         {"abmc_employee", "es_employee", "es_employee_payroll", "es_employee_tax", "es_employee_hr", "",
          "es_employee_payroll_item", "es_employee_tax_other", "es_employee_hr_comp_hist", "es_employee_hr_loa_hist",
          "", "abmc_contacts WHERE expired_date IS NULL", "abmc_custom_field"}) {
      // An empty name puts a space between the groups, and a name may carry its own WHERE clause,
      // as the one for the contacts does. Direct deposits are not counted here, so tests that care
      // about them ask separately.
      counts += *table ? Sql(std::string("SELECT count(*) FROM ") + table) : " ";
    }
    return counts;
  }

  std::string Listed(bool changed_only = false) {
    return Walk<EmployeeEDIterator>(
        [&](auto** out) {
          // The status is dropped here; a test that expects the walk to break off asks LastStatus
          // afterwards. The list is a temporary and is gone before the iterator is walked.
          changed_only ? EmployeeEditList().LoadElementsByModTime(out, trans) : EmployeeEditList().Load(out, trans);
        },
        [](const Employee& e) {
          return std::to_string(e.GetCurrentContact()->GetNameId()) + ":" + e.GetName() + ":" +
                 TEXT(e.es_employee, SocialSecurityNum);
        });
  }

  const std::string plain_secrets = std::string(kSsn) + "|" + kBirthDate + "|" + kAccount;
  Employee loaded;
};

TEST_F(EmployeeTest, AddUpdateUpdateLoadsBackPlainAndLeaksNothing) {
  Employee employee = Full(1);
  ASSERT_OK(employee.Add(trans));
  // Add leaves the enciphered text in the record itself. The two updates below start from that
  // text and must not encipher it a second time, or the load would not give back the plain values.
  EXPECT_THAT(TEXT(employee.es_employee, BirthDate), StartsWith("AQAj777K"));
  ASSERT_OK(employee.Update(trans));
  ASSERT_OK(employee.Update(trans));
  EXPECT_EQ(Rows(), "11111 1111 11");
  EXPECT_EQ(Sql("SELECT count(*) FROM es_direct_deposit"), "1");

  // Raw flags from before a load must not let the deciphered values through.
  loaded.es_employee.SetSocialSecurityNumRaw("");
  loaded.es_employee.SetBirthDateRaw("");
  ASSERT_OK(loaded.Load(1, trans));
  EXPECT_EQ(Secrets(loaded.es_employee), plain_secrets);
  EXPECT_EQ(Lists(loaded.es_employee), "1111");
  EXPECT_EQ(loaded.GetCustomFields()->NumElements(), 1);
  // This record holds plain text after its load, unlike employee above, so its update has to
  // encipher again before anything is stored.
  ASSERT_OK(loaded.Update(trans));
  EXPECT_FALSE(Leaked(kSsn) || Leaked(kBirthDate) || Leaked(kAccount));

  loaded.Clear();
  EXPECT_EQ(loaded.GetCurrentContact()->GetNameId(), 0);
  // Clear empties the contact but leaves the values in es_employee, so it cannot be relied on to
  // reset the whole record.
  EXPECT_EQ(TEXT(loaded.es_employee, HireDate), "2020/03/01");
}

TEST_F(EmployeeTest, AReusedRecordKeepsNothingOfTheLastEmployee) {
  ASSERT_OK(Full(1).Add(trans));
  ASSERT_OK(Bare(2).Add(trans));
  // With NULL in the columns the load has no text to copy over the old one. It has to empty the
  // fields itself.
  Sql("UPDATE es_employee SET social_security_num = NULL, birth_date = NULL WHERE employee_id = 2");
  KAVROEsEmployee& es = loaded.es_employee;
  // Three ways to move on to employee 2: the joined load, the part's own load, and that load after
  // the id has already been set. In the last case the record carries the new id before the load
  // starts, so comparing ids would not reveal that the data is another employee's.
  for (const auto& load_second : std::vector<std::function<Util::Status()>>{
           [&] { return loaded.Load(2, trans); },
           [&] { return es.Load(2, trans); },
           [&] { return es.SetEmployeeId(2), es.Load(2, trans); },
       }) {
    ASSERT_OK(loaded.Load(1, trans));
    ASSERT_OK(load_second());
    // Two separators around empty secrets, four empty lists, and an empty hire date.
    EXPECT_EQ(Secrets(es) + Lists(es) + TEXT(es, HireDate), "||0000");
  }

  ASSERT_OK(loaded.Load(1, trans));
  ASSERT_OK(es.payroll.Load(2, trans));
  ASSERT_OK(es.tax.Load(2, trans));
  ASSERT_OK(es.hr.Load(2, trans));
  EXPECT_EQ(Lists(es) + TEXT(es.payroll.direct_deposits[0], BankAccountNum), "0000");

  // For the same employee a part's load adds to what its list holds.
  ASSERT_OK(es.tax.other_taxes.AddEmployeeTaxOther({}));
  ASSERT_OK(es.tax.Load(2, trans));
  // Employee 2 has no other taxes stored, so the 1 is the element added by hand, which the load
  // has kept.
  EXPECT_EQ(Lists(es), "0100");
}

TEST_F(EmployeeTest, TheCountsSayWhatIsWrittenAndLoaded) {
  Employee employee = Full(1);
  KAVROEsEmployee& es = employee.es_employee;
  // The list still holds its row, and Add stores it in spite of the 0. What the count changes is
  // the joined load further down, which skips the list.
  es.tax.SetNumOtherTax(0);
  es.hr.SetNumHistLOA(0);
  es.payroll.SetNumDirectDepositAccounts(2);
  for (auto& slot : es.payroll.direct_deposits) slot.SetBankRefName("Harbor");
  ASSERT_OK(employee.Add(trans));
  const std::string slots = "SELECT group_concat(employee_id || position, ' ') FROM es_direct_deposit";
  // Employee id and position are joined, so "10 11" is employee 1 with slots 0 and 1.
  EXPECT_EQ(Sql(slots), "10 11");
  // A count of 7 is more than there are slots. Writing stops after five, at positions 0 to 4.
  es.payroll.SetNumDirectDepositAccounts(7);
  ASSERT_OK(employee.Update(trans));
  EXPECT_EQ(Sql(slots), "10 11 12 13 14");

  ASSERT_OK(loaded.Load(1, trans));
  EXPECT_EQ(Lists(loaded.es_employee), "1010");
  EXPECT_EQ(TEXT(loaded.es_employee.payroll.direct_deposits[4], BankRefName), "Harbor");
  // The part's own load does not go by the counts, so it finds the tax and leave rows that the
  // joined load passed over.
  ASSERT_OK(loaded.es_employee.Load(1, trans));
  EXPECT_EQ(Lists(loaded.es_employee), "1111");

  // A negative count is taken as no slots, and the name from the earlier load must be gone.
  Sql("UPDATE es_employee_payroll SET num_direct_deposit_accounts = -1");
  ASSERT_OK(loaded.Load(1, trans));
  EXPECT_EQ(TEXT(loaded.es_employee.payroll.direct_deposits[0], BankRefName), "");
}

TEST_F(EmployeeTest, AnAbsentRowEndsLoadAndUpdate) {
  EXPECT_CODE(6042, Full(1).Update(trans));
  EXPECT_EQ(Rows(), "00000 0000 00");
  ASSERT_OK(Full(1).Add(trans));
  // The joined load needs the hr row and reports 6042 without it, while es_employee.Load accepts
  // that it is absent.
  Sql("DELETE FROM es_employee_hr");
  EXPECT_CODE(6042, loaded.Load(1, trans));
  EXPECT_OK(loaded.es_employee.Load(1, trans));
}

TEST_F(EmployeeTest, AFailedStepEndsAddAndUpdate) {
  FailOn("INSERT", "es_employee_tax");
  // The outer transaction is committed after the failure so that the rows written up to that point
  // stay visible. They show the order of Add: own row, es_employee, payroll with its items, then
  // tax, where it stops before hr, contact and custom fields.
  trans->BeginTransaction();
  Employee employee = Full(1);
  EXPECT_CODE(-6023, employee.Add(trans));
  trans->Commit();
  EXPECT_EQ(Rows(), "11100 1000 00");
  Heal();

  employee = Full(2);
  ASSERT_OK(employee.Add(trans));
  // 2023 is not a leap year, so the date does not exist. It is emptied again below so that the
  // next failure can come from the wage alone.
  employee.es_employee.hr.SetOriginalHireDate("2023/02/29");
  EXPECT_CODE(-6025, employee.Update(trans));
  employee.es_employee.hr.SetOriginalHireDate("");
  employee.es_employee.hr.compensation_history.Index(0)->SetWageAmt("a lot");
  EXPECT_CODE(-6025, employee.Update(trans));

  FailReading("es_employee_hr_loa_hist", "leave_type");
  EXPECT_CODE(-6022, loaded.Load(2, trans));
}

TEST_F(EmployeeTest, UpdateStampsOnlySomeTables) {
  Employee employee = Full(1);
  ASSERT_OK(employee.Add(trans));
  const std::pair<std::string, const char*> stamped[] = {
      {"abmc_employee", "1"},          {"es_employee", "1"},
      {"es_employee_payroll", "0"},    {"es_employee_tax", "0"},
      {"es_employee_hr", "0"},         {"es_employee_payroll_item", "1"},
      {"es_employee_tax_other", "0"},  {"es_employee_hr_comp_hist", "1"},
      {"es_employee_hr_loa_hist", "1"}};
  ASSERT_EQ(Listed(), "1:Ines:900-12-3456");  // moves the file's clock on
  ASSERT_OK(employee.Update(trans));
  for (const auto& [table, expected] : stamped) {
    // The subquery offers nothing but employee_abm_id, which keeps the two time columns
    // unambiguous in the join. The comparison gives 1 where Update moved the modified time past
    // the creation time and 0 where it left it alone.
    EXPECT_EQ(Sql("SELECT db_modified_tms > db_created_tms FROM " + table +
                  " JOIN (SELECT employee_abm_id FROM abmc_employee) USING (employee_abm_id)"),
              expected)
        << table;
  }
}

TEST_F(EmployeeTest, FlaggedAsDeletedItLosesOnlyItsCustomFields) {
  ASSERT_OK(Full(1).Add(trans));
  Employee flagged = Bare(1);
  flagged.SetIsDeleted(1);
  // The flagged record is otherwise bare. If its parts were written too, the empty values would
  // replace the stored secrets.
  ASSERT_OK(flagged.Update(trans));
  EXPECT_EQ(Rows(), "11111 1111 10");
  ASSERT_OK(loaded.Load(1, trans));
  EXPECT_EQ(Secrets(loaded.es_employee), plain_secrets);
}

TEST_F(EmployeeTest, DeleteIsAllOrNothing) {
  ASSERT_OK(Full(1).Add(trans));
  ASSERT_OK(Full(2).Add(trans));
  FailOn("DELETE", "abmc_employee");
  EXPECT_CODE(-6026, Bare(1).Delete(trans));
  // The failure comes at the employee's own row, yet the counts are unchanged in the other tables
  // as well, so what was already deleted has been rolled back.
  EXPECT_EQ(Rows(), "22222 2222 22");
  Heal();
  EXPECT_OK(Bare(1).Delete(trans));
  EXPECT_EQ(Rows(), "11111 1111 11");

  // Copied from employee 2, the record holds an abm id that is not employee 1's.
  ASSERT_OK(loaded.Load(2, trans));
  loaded.SetEmployeeId(1);
  // With the contact emptied, the abm id is what still points to employee 2. Employee 1 is already
  // gone, so the delete must find nothing and leave employee 2 whole.
  loaded.GetCurrentContact()->Clear();
  EXPECT_OK(loaded.Delete(trans));
  EXPECT_EQ(Rows(), "11111 1111 11");
}

TEST_F(EmployeeTest, DeleteExpiresOnlyTheContactOfTheEmployeeItDeletes) {
  for (const long id : {7, 8}) ASSERT_OK(Full(id).Add(trans));
  KAVROContactEditElement other_name;
  other_name.SetNameId(9);
  ASSERT_OK(other_name.Add(trans));
  const std::string current = "SELECT group_concat(name_id) FROM abmc_contacts WHERE expired_date IS NULL";
  ASSERT_OK(loaded.Load(7, trans));
  // The record still carries the contact and abm id of employee 7. Delete has to go by the
  // employee id and expire the contact of 8, which leaves 7 and the unrelated name 9.
  loaded.SetEmployeeId(8);
  ASSERT_OK(loaded.Delete(trans));
  EXPECT_EQ(Sql(current), "7,9");
  EXPECT_EQ(Rows(), "11111 1111 21");
  EXPECT_EQ(Listed(), "7:Ines:900-12-3456");

  // An employee that is not there has no contact to lose, even when a name of that id has one.
  EXPECT_OK(Bare(9).Delete(trans));
  EXPECT_EQ(Sql(current), "7,9");
}

TEST_F(EmployeeTest, TheIdOfADeletedEmployeeCanBeUsedAgain) {
  ASSERT_OK(Full(1).Add(trans));
  ASSERT_OK(loaded.Load(1, trans));
  ASSERT_OK(loaded.Delete(trans));
  // The delete leaves five slot rows behind, none with an expired_date. An employee added later
  // under the same id meets these rows, and its own account, 77, has to win over the old one.
  EXPECT_EQ(Sql("SELECT count(*), count(expired_date) FROM es_direct_deposit"), "5|0");

  Employee successor = Full(1);
  successor.es_employee.payroll.direct_deposits[0].SetBankAccountNum("77");
  ASSERT_OK(successor.Add(trans));
  ASSERT_OK(loaded.Load(1, trans));
  EXPECT_EQ(TEXT(loaded.es_employee.payroll.direct_deposits[0], BankAccountNum), "77");
}

TEST_F(EmployeeTest, EachProtectedFieldFollowsItsOwnSwitch) {
  ASSERT_OK(Full(1).Add(trans));
  // With this switch at 1 the social security number is stored as plain text, while the birth date
  // is still enciphered.
  options.protection_switch_2303 = 1;
  Reopen();
  ASSERT_OK(Full(2).Add(trans));
  EXPECT_EQ(Sql("SELECT social_security_num, substr(birth_date, 1, 8) FROM es_employee WHERE employee_id = 2"),
            "900-12-3456|AQAj777K");

  ASSERT_OK(loaded.Load(1, trans));
  // Employee 1 was stored before the switch was changed. The joined load now takes its social
  // security number as it stands, enciphered, but still deciphers the birth date and the account.
  EXPECT_THAT(Secrets(loaded.es_employee), testing::MatchesRegex("AQAj777K.*\\|1971/05/23\\|4400123987"));
  ASSERT_OK(loaded.es_employee.Load(1, trans));  // this one asks no switch
  EXPECT_EQ(Secrets(loaded.es_employee), plain_secrets);
}

TEST_F(EmployeeTest, EmptyAndRawValuesAreNotEnciphered) {
  Employee employee = Bare(1);
  employee.es_employee.SetSocialSecurityNumRaw("as it is, and a long one");
  const std::string stored = "SELECT social_security_num, birth_date FROM es_employee";
  ASSERT_OK(employee.Add(trans));
  EXPECT_EQ(Sql(stored), "as it is, and a long one|");
  ASSERT_OK(employee.Update(trans));
  // The raw number is stored unchanged by both calls. The empty birth date is stored as empty text
  // by Add and as NULL by Update.
  EXPECT_EQ(Sql(stored), "as it is, and a long one|NULL");
  ASSERT_OK(loaded.Load(1, trans));
  EXPECT_EQ(Secrets(loaded.es_employee), "as it is, and a long one||");
  EXPECT_EQ(log, "");
}

TEST_F(EmployeeTest, WithoutTheKeyNothingIsWrittenAndLoadsReport) {
  Employee employee = Full(1);
  // Without slots, the social security number and the birth date are the protected values left in
  // this test.
  employee.es_employee.payroll.SetNumDirectDepositAccounts(0);
  ASSERT_OK(employee.Add(trans));
  options.key_file.clear();
  Reopen();
  EXPECT_CODE(-1, Full(2).Add(trans));
  EXPECT_TRUE(Logged("4/5: Unable to encrypt employee field value, RecNum:2"));
  EXPECT_FALSE(Leaked(kSsn) || Leaked(kBirthDate));

  EXPECT_OK(loaded.Load(1, trans));
  EXPECT_THAT(Secrets(loaded.es_employee), StartsWith("AQAj777K"));
  // This has to be asked before the next load, because es_employee.Load is the one that logs the
  // line.
  EXPECT_FALSE(Logged("Unable to decrypt"));
  EXPECT_OK(loaded.es_employee.Load(1, trans));
  for (const char* line :
       {"Employee Social Security Number for 'Ines'", "Employee DOB for 'Ines'", "Employee SSN for 'Employee ID 1'",
        "Employee Date Of Birth for 'Employee ID 1'", "4/5: Unable to decrypt employee field value, RecNum:1"}) {
    EXPECT_TRUE(Logged(line)) << line;
  }
}

TEST_F(EmployeeTest, AnOverlongRoutingNumberFailsTheLoadUntilItsSlotIsCorrected) {
  Employee employee = Full(1);
  employee.es_employee.payroll.direct_deposits[0].SetBankRoutingNum("0210000890");
  ASSERT_OK(employee.Add(trans));
  EXPECT_CODE(DMDatabase::kDoesNotFit, employee.es_employee.Load(1, trans));
  EXPECT_CODE(DMDatabase::kDoesNotFit, loaded.Load(1, trans));

  // The failed load has filled the slot far enough for its own Update to find the row, so the
  // number can be corrected without loading the employee again.
  auto& slot = loaded.es_employee.payroll.direct_deposits[0];
  slot.SetBankRoutingNum("021000089");
  ASSERT_OK(slot.Update(trans));
  ASSERT_OK(loaded.Load(1, trans));
  EXPECT_EQ(Secrets(loaded.es_employee) + Lists(loaded.es_employee), plain_secrets + "1111");
}

TEST_F(EmployeeTest, SecureModeLasts) {
  Employee employee = Full(1);
  ASSERT_OK(employee.Add(trans));
  ASSERT_OK(Bare(2).Add(trans));
  KAVROEsEmployee& es = loaded.es_employee;
  ASSERT_OK(es.LoadSecure(1, trans));
  // A normal load of another employee comes in between, and the load after it must still leave the
  // values enciphered.
  ASSERT_OK(loaded.Load(2, trans));
  ASSERT_OK(es.Load(1, trans));
  // After Add, employee holds the enciphered texts, so equality here means that nothing was
  // deciphered.
  EXPECT_EQ(Secrets(es), Secrets(employee.es_employee));
  ASSERT_OK(es.Update(trans));
  EXPECT_EQ(Sql("SELECT count(*) FROM es_direct_deposit"), "1");
  ASSERT_OK(employee.Load(1, trans));
  // A record outside secure mode reads back plain text, which shows that the update above did not
  // encipher the values twice.
  EXPECT_EQ(Secrets(employee.es_employee), plain_secrets);
}

TEST_F(EmployeeTest, PayrollValuesNeedTheFileVersionButNoMarker) {
  KAVROEsEmployeePayroll payroll;
  char value[257] = "12345";
  EXPECT_TRUE(payroll.DecryptPayrollColumnValue(value, sizeof(value)).Failed());
  // The enciphered text needs more than 20 bytes. The refused call must leave value as it was,
  // since the next line enciphers it and the loop expects 12345 back.
  EXPECT_CODE(DMDatabase::kDoesNotFit, payroll.EncryptPayrollColumnValue(value, false, 20));
  ASSERT_OK(payroll.EncryptPayrollColumnValue(value, false, sizeof(value)));
  // The order matters because value is changed in place. At 2803 the call succeeds but leaves the
  // text enciphered, and at 2804 it deciphers it.
  for (const unsigned version : {2803U, 2804U}) {
    options.file_version = version;
    Reopen();
    EXPECT_OK(payroll.DecryptPayrollColumnValue(value, sizeof(value)));
    EXPECT_THAT(value, StartsWith(version == 2804 ? "12345" : "AQAj777K"));
  }
}

TEST_F(EmployeeTest, TheListNeedsACurrentContactAndWatchesTheEmployeesOwnRow) {
  for (const long id : {3, 2, 1}) ASSERT_OK(Full(id).Add(trans));
  Sql("UPDATE abmc_contacts SET expired_date = '2020/01/01' WHERE name_id = 2");
  // Employee 2 is left out because its contact has expired. The other two come as 1 and 3 although
  // 3 was added first.
  EXPECT_EQ(Listed(), "1:Ines:900-12-3456 3:Ines:900-12-3456");
  ASSERT_OK(loaded.Load(1, trans));
  ASSERT_OK(loaded.es_employee.Update(trans));
  ASSERT_OK(loaded.GetCurrentContact()->Update(trans));
  // Neither the es_employee row nor the contact counts as a change of the employee, so the list by
  // modification time is empty.
  EXPECT_EQ(Listed(true), "");
}

TEST_F(EmployeeTest, ATextThatDoesNotFitComesEmptyOrEndsTheWalk) {
  for (const long id : {1, 2, 3}) ASSERT_OK(Full(id).Add(trans));
  // hex gives two characters a byte, so these texts have 16, 42 and 66 characters, just over the
  // widths 15, 41 and 64. For employee 2 the name and number come back empty and the walk goes on,
  // but the list_ident of employee 3 ends it with kDoesNotFit.
  Sql("UPDATE es_employee SET social_security_num = hex(zeroblob(8)) WHERE employee_id = 2;"
      "UPDATE es_employee_hr SET last_worked_date = 'long, long ago' WHERE employee_id = 2;"
      "UPDATE abmc_employee SET name = hex(zeroblob(21)), name_on_check = hex(zeroblob(21)) WHERE employee_id = 2;"
      "UPDATE abmc_employee SET list_ident = hex(zeroblob(33)) WHERE employee_id = 3");
  EXPECT_EQ(Listed(), "1:Ines:900-12-3456 2::");
  EXPECT_CODE(DMDatabase::kDoesNotFit, LastStatus());
}

TEST_F(EmployeeTest, DisplayOrder) {
  ASSERT_OK(Bare(0).Add(trans));
  ASSERT_OK(Employee::UpdateDispIndex({{0, 5}}, trans));
  // The tag starts at -1 for both values, so the 0 and the 5 must come from the load. Id 0 is used
  // as an ordinary employee id here.
  DisplayIndexNextTag tag{-1, -1};
  ASSERT_OK(Employee::BatchLoadDispIndex(&tag, 1, trans));
  EXPECT_EQ(std::pair(tag.pk_value, tag.display_index_next_value), std::pair(0L, 5L));
}

}  // namespace
