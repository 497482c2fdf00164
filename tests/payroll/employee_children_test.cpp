/*
 * Runs four kinds of employee child row through the shared conformance check, then tests what is
 * particular to their lists. CheckChild wraps a list load so that a single row can be checked like
 * a record that loads itself; the first four tests supply the table, the types and the fields. The
 * later tests seed or read rows directly with Sql and compare them with what the lists and records
 * store. A row belongs to its owner's abm id and is told apart from its siblings by position.
 */
#include <kavro/payroll/employee_children.h>

#include "support/conformance.h"

namespace {

using EmployeeChildTest = CompanyFileTest;
using conformance::Transaction;

/// A child has no Load of its own: its list reads it. The check finds its rows by the owner, all at position 0.
template <class Record, class List>
void CheckChild(CompanyFileTest& test, const char* table, std::vector<conformance::Field> fields) {
  // The size 17 is the 16 characters declared by Width(16) below plus one for the terminator, so
  // the two numbers have to change together.
  const auto get_owner = [](Record& r, char* out) {
    return Record::CopyData(out, r.GetElement()->employee_abm_id, 17);
  };
  const auto set_owner = [](Record& r, const char* text) { return r.SetEmployeeAbmId(text); };
  fields.push_back(conformance::MakeField<Record>("employee_abm_id", get_owner, set_owner).Width(16).Key());
  // This is a copy, so the changed load code stays within this check. Loads go through a list
  // here, and a failed one is expected to report -6031 in place of the table's usual load code.
  conformance::Codes codes = conformance::kVelmarTable;
  codes.load = -6031;
  const auto load = [](Record& record, Record& keys, Transaction trans) -> Util::Status {
    List list;
    Util::Status status = list.Load(keys.GetElement()->employee_abm_id, trans);
    // Index looks up by position and gives null when no row has it. Assigning an empty Record in
    // that case keeps values from an earlier load out of the comparison.
    record = list.Index(0) ? *list.Index(0) : Record();
    // The condition groups as (failed or row found) ? status : kNoRecord. A list that loads
    // without error but holds no row at position 0 therefore becomes kNoRecord, while a real
    // failure passes through unchanged.
    return status.Failed() || list.Index(0) ? status : kavro::kNoRecord;
  };
  conformance::Subject<Record>(table, codes, fields).Loading(load).Check(test);
}

TEST_F(EmployeeChildTest, PayrollItem) {
  using Record = KAVROEsEmployeePayrollItem;
  CheckChild<Record, KAVROEmployeePayrollItemList>(*this, "es_employee_payroll_item",
                                                   {
                                                       FIELD(PayrollItemId, "payroll_item_id"),
                                                       FIELD(DefaultRateAmt, "default_rate_amt").Amount(),
                                                       FIELD(DefaultRatePct, "default_rate_pct").Amount(),
                                                       FIELD(DefaultRateQnty, "default_rate_qnty").Amount(),
                                                       FIELD(LimitAmt, "limit_amt").Amount(),
                                                   });
}

TEST_F(EmployeeChildTest, TaxOther) {
  using Record = KAVROEsEmployeeTaxOther;
  CheckChild<Record, KAVROEmployeeTaxOtherList>(*this, "es_employee_tax_other",
                                                {
                                                    FIELD(PayrollItemId, "payroll_item_id"),
                                                    FIELD(LocalMisc1, "local_misc1").Width(55),
                                                    FIELD(LocalMisc2, "local_misc2").Width(55),
                                                    FIELD(LocalMisc3, "local_misc3").Width(55),
                                                    FIELD(TaxLaw, "tax_law"),
                                                    FIELD(W2Name, "w2_name").Width(10),
                                                    FIELD(TaxTableVersion, "tax_table_version"),
                                                });
}

TEST_F(EmployeeChildTest, HrLoaHist) {
  using Record = KAVROEsEmployeeHrLoaHist;
  CheckChild<Record, KAVROEmployeeHrLoaHistList>(
      *this, "es_employee_hr_loa_hist",
      {
          FIELD(LeaveStartDate, "leave_start_date").Date(),
          FIELD(LeaveExpectedReturnDate, "leave_expected_return_date").Date(),
          FIELD(LeaveActualReturnDate, "leave_actual_return_date").Date(),
          FIELD(LeaveType, "leave_type").Width(31).Untrimmed(),
          FIELD(LeaveReason, "leave_reason").Width(31),
          FIELD(PaidType, "paid_type"),
          FIELD(AllowanceType, "allowance_type"),
          FIELD(PaidPct, "paid_pct").Amount(),
      });
}

TEST_F(EmployeeChildTest, HrCompHist) {
  using Record = KAVROEsEmployeeHrCompHist;
  CheckChild<Record, KAVROEmployeeHrCompHistList>(*this, "es_employee_hr_comp_hist",
                                                  {
                                                      FIELD(JobTitle, "job_title").Width(41),
                                                      FIELD(CompEffectiveDate, "comp_effective_date").Date(),
                                                      FIELD(EndDate, "end_date").Date(),
                                                      FIELD(WageAmt, "wage_amt").Amount(),
                                                      FIELD(WagePct, "wage_pct").Amount(),
                                                      FIELD(CompPayrollItemId, "comp_payroll_item_id"),
                                                      FIELD(TargetBonusAmt, "target_bonus_amt").Amount(),
                                                      FIELD(TargetBonusPct, "target_bonus_pct").Amount(),
                                                      FIELD(ActualBonusAmt, "actual_bonus_amt").Amount(),
                                                  });
}

// Company id 9 differs from the 7 in the seeded rows, so the stored value shows whether Update
// wrote it: an inserted row gets 0 and an updated one keeps 7.
KAVROEsEmployeePayrollItem Item(long position, long payroll_item_id) {
  KAVROEsEmployeePayrollItem item;
  item.SetPosition(position);
  item.SetPayrollItemId(payroll_item_id);
  item.SetCompanyId(9);
  return item;
}

TEST_F(EmployeeChildTest, AListIsMergedWithItsOwnersRowsOnly) {
  Sql("INSERT INTO es_employee_payroll_item (employee_abm_id, position, payroll_item_id, company_id) "
      "VALUES ('A', 2, 20, 7), ('A', 3, 30, 7), ('B', 2, 99, 7)");
  const std::string stored =
      "SELECT employee_abm_id, position, payroll_item_id, company_id FROM es_employee_payroll_item ORDER BY 1, 2";
  // The list is not loaded first, so it knows nothing of the stored rows at positions 2 and 3.
  // Adding position 3 before 1 also lets the walk at the end show the order.
  KAVROEmployeePayrollItemList list;
  ASSERT_OK(list.AddEmployeePayrollItem(Item(3, 31)));
  ASSERT_OK(list.AddEmployeePayrollItem(Item(1, 11)));
  ASSERT_OK(list.Update("A", trans));
  // Position 1 was inserted, position 3 was updated from 30 to 31, and position 2 was removed
  // because the list has no such item. Owner B also has a row at position 2, which must stay.
  EXPECT_EQ(Sql(stored), "A|1|11|0\nA|3|31|7\nB|2|99|7");

  ASSERT_OK(list.Delete("A", trans));
  EXPECT_EQ(Sql(stored), "B|2|99|7");
  // Delete removes the owner's rows from the table but leaves the items in memory. They come out
  // as 11 31 although 31 was added first.
  EXPECT_EQ(Walk<EmployeePayrollItemIterator>([&](auto** out) { EXPECT_OK(list.GetIterator(out)); },
                                              [](auto& item) { return item.GetPayrollItemId(); }),
            "11 31");
}

TEST_F(EmployeeChildTest, AnItemMovedInTheListIsStoredUnderItsNewPosition) {
  KAVROEmployeePayrollItemList list;
  ASSERT_OK(list.AddEmployeePayrollItem(Item(0, 10)));
  ASSERT_OK(list.Update("A", trans));
  // The item is changed in place, through the pointer into the list. The next Update has to drop
  // the row at position 0 as well as write position 5, or two rows would remain.
  list.Index(0)->SetPosition(5);
  ASSERT_OK(list.Update("A", trans));
  EXPECT_EQ(Sql("SELECT position, payroll_item_id FROM es_employee_payroll_item"), "5|10");
  // The list holds one item, so finding it under 5 shows that Index takes a position and not an
  // ordinal.
  EXPECT_EQ(list.Index(5)->GetPayrollItemId(), 10);
}

TEST_F(EmployeeChildTest, OnlyAPayrollItemHasAPositionBeyond16Bits) {
  const auto add_at = [&](auto record, long position) {
    record.SetPosition(position);
    return record.Add(trans);
  };
  // The limits tried are those of a signed 16-bit number, -32768 to 32767. Cut down to 16 bits,
  // -32769 would become 32767 and 65536 would become 0, both of which look valid, so the value has
  // to be refused before it is narrowed.
  EXPECT_OK(add_at(KAVROEsEmployeePayrollItem(), 32768));
  EXPECT_OK(add_at(KAVROEsEmployeeTaxOther(), 32767));
  EXPECT_CODE(-6023, add_at(KAVROEsEmployeeTaxOther(), 32768));
  EXPECT_CODE(-6023, add_at(KAVROEsEmployeeHrLoaHist(), -32769));
  EXPECT_CODE(-6023, add_at(KAVROEsEmployeeHrCompHist(), 65536));
}

TEST_F(EmployeeChildTest, ALeaveKnowsItsCreationTimeAndKeepsIt) {
  Sql("INSERT INTO es_employee_hr_loa_hist (employee_abm_id, position, db_created_tms) VALUES ('A', 0, "
      "'20200102030405.678')");
  KAVROEmployeeHrLoaHistList list;
  ASSERT_OK(list.Load("A", trans));
  EXPECT_EQ(TEXT(*list.Index(0), LeaveCretaionTMS), "20200102030405.678");
  // Updating a loaded row must not stamp a new creation time. The seeded time lies well in the
  // past, so a fresh stamp would show.
  ASSERT_OK(list.Update("A", trans));
  EXPECT_EQ(Sql("SELECT db_created_tms FROM es_employee_hr_loa_hist"), "20200102030405.678");
}

}  // namespace
