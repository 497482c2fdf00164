// An employee from the list saved twice, with another connection writing its children between the saves.

#include <string>

#include "proof/composites.h"
#include "proof/listed_calls.h"

namespace {

// Saves a copy of a listed employee, changes its child rows and HR row through plain SQL, then
// saves the same copy again. The second save must leave those changes in place.
class EmployeeSavesAgainTest : public ListedCallsFixture {};

TEST_F(EmployeeSavesAgainTest, ChildrenThatAnotherChangedStay) {
  const auto composite = Composite::Make(Composite::kEmployee, 1);
  composite->Edit(1);
  ASSERT_OK(composite->Add(trans));
  Employee listed;
  Walk<EmployeeEDIterator>([&](auto out) { EmployeeEditList().Load(out, trans); },
                           [&](const Employee& element) { return listed = element, 0; });
  ASSERT_NE(listed.GetEmployeeId(), 0);
  ASSERT_EQ(listed.SetName("Once"), 0);
  ASSERT_OK(listed.Update(trans));
  const std::string before =
      Sql("SELECT count(*) FROM es_employee_payroll_item") + " " + Sql("SELECT count(*) FROM es_employee_hr_comp_hist");
  // Fails only if both tables are empty; the reads at the end need rows in each.
  ASSERT_NE(before, "0 0");
  Sql("UPDATE es_employee_payroll_item SET default_rate_amt = '42'");
  Sql("UPDATE es_employee_hr_comp_hist SET job_title = 'theirs'");
  Sql("UPDATE es_employee_hr SET job_title = 'theirs too'");
  // Only the name is set, so a save that also wrote back the children as the copy knew them would
  // undo the three updates.
  ASSERT_EQ(listed.SetName("Twice"), 0);
  ASSERT_OK(listed.Update(trans));
  // DISTINCT folds equal rows into one, so even a single overwritten row shows up as a second
  // value. With %g, 42 and 42.00 read the same.
  EXPECT_EQ(Sql("SELECT DISTINCT printf('%g', default_rate_amt) FROM es_employee_payroll_item"), "42");
  EXPECT_EQ(Sql("SELECT DISTINCT job_title FROM es_employee_hr_comp_hist"), "theirs");
  EXPECT_EQ(Sql("SELECT job_title FROM es_employee_hr"), "theirs too");
}

}  // namespace
