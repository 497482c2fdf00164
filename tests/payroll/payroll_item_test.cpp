/*
 * Checks payroll items along with the tax record and the rates nested in them. The item's flags
 * steer what happens below it: Add stores tax data only when DbHasTaxData is set, and an Update
 * that marks the item deleted removes it. An answer of 6042 can come from the item or from its tax
 * step, so many tests look at the stored tables as well as the status. The largest test makes one
 * statement of an Update fail at a time and expects the tables to stay as they were.
 */
#include <kavro/payroll/payroll_item.h>

#include "support/conformance.h"

namespace {

using Record = KAVROPayrollItemEditListElement;

// The company id is left out here because it does not keep the value it is given; the test on id
// zero checks it.
conformance::Subject<Record> PayrollItems() {
  return {"es_payroll_item",
          conformance::kVelmarTable,
          {
              FIELD(PayrollItemId, "payroll_item_id").Key(),
              FIELD(PayrollItemAbmId, "payroll_item_abm_id").NotListed(),
              FIELD(TimestampTms, "timestamp_tms"),
              FIELD(ModtimestampTms, "modtimestamp_tms"),
              FIELD(Name, "name").Width(31),
              FIELD(IsHidden, "is_hidden_bool"),
              FIELD(IsDeleted, "is_deleted_bool"),
              FIELD(IsDeletePending, "is_delete_pending_bool"),
              FIELD(Type, "type"),
              FIELD(DefaultAmt, "default_amt").Amount().NotListed(),
              FIELD(DefaultRatePct, "default_rate_pct").Amount().NotListed(),
              FIELD(DefaultRateQnty, "default_rate_qnty").Amount().NotListed(),
              FIELD(LimitAmt, "limit_amt").Amount().NotListed(),
              FIELD(NonAnnualLimit, "non_annual_limit_bool").NotListed(),
              FIELD(LimitType, "limit_type").NotListed(),
              FIELD(ExpenseAccountId, "expense_account_id"),
              FIELD(LiabilityAccountId, "liability_account_id"),
              FIELD(AgencyId, "agency_id"),
              FIELD(TaxTrackingType, "tax_tracking_type"),
              FIELD(QuantityBasedOnHoursType, "quantity_based_on_hours_type"),
              FIELD(DetailType, "detail_type"),
              FIELD(AdjustGross, "adjust_gross_bool"),
              FIELD(Special, "special"),
              FIELD(IsEmployeeRec, "is_employee_rec_bool"),
              FIELD(AllocateCost, "allocate_cost_bool"),
              FIELD(AssistedServiceId, "assisted_service_id"),
              FIELD(IsToSend, "is_to_send_bool"),
              FIELD(BasedOnQuantity, "based_on_quantity_bool"),
              FIELD(AgencyNum, "agency_num").Width(20).NotListed(),
              FIELD(OvertimeMultiplierQnty, "overtime_multiplier_qnty").Amount(),
              FIELD(DbHasTaxData, "db_has_tax_data_bool"),
              FIELD(PaymentScheduleType, "payment_schedule_type"),
              FIELD(PaymentScheduleNum, "payment_schedule_num"),
              FIELD(PaymentScheduleDate, "payment_schedule_date").Date(),
              FIELD(PaymentTemplateId, "payment_template_id"),
          }};
}

/// Tax data with all four rates.
void FillTax(Record& item) {
  // The item's own flag DbHasTaxData is not touched, so a caller who wants these rows stored has
  // to set it, as Taxed does.
  KAVROPayrollItemTax& tax = item.GetTax();
  tax.SetState(5);
  tax.SetTaxLaw(3);
  tax.SetFutaCredit(1);
  tax.SetDbHasTaxRateHistData(1);
  for (KAVROPayrollItemTaxRateHist& rate : tax.GetRateHistory()) {
    rate.SetTaxRatePct("1.50000");
    rate.SetSunsetDate("2030-01-01");
  }
}

/// The check flags the item deleted and so takes its tax row away, after which the tax step answers 6042.
conformance::Subject<Record> PayrollItemRows() {
  // Keeps failures and turns any other answer into a plain success: 6042 becomes OK, while -6025
  // stays -6025.
  const auto row_status = [](const Util::Status& status) { return status.Failed() ? status : Util::Status(); };
  return PayrollItems()
      .WithChildren(FillTax, {{"es_payroll_item_tax", "payroll_item_id = {}"},
                              {"es_payroll_item_tax_rate_hist", "payroll_item_id = {}"}})
      .Updating([=](Record& item, auto* t) { return row_status(item.Update(t)); })
      .Loading([=](Record& item, Record& keys, auto* t) {
        // An item without tax data keeps its status unchanged, because there a 6042 can mean that
        // the item itself is absent, which the check must see.
        const Util::Status status = item.Load(keys.GetPayrollItemId(), t);
        return item.GetDbHasTaxData() ? row_status(status) : status;
      });
}

Record Untaxed(long id) {
  Record item;
  item.SetPayrollItemId(id);
  return item;
}

/// Its state and its last rate are its id.
Record Taxed(long id) {
  // Both flags are set, so storing this item writes one tax row and four rates, three of them
  // blank. Taxed(3) has state 3 and a last rate that reads back as 3.00000.
  Record item = Untaxed(id);
  item.SetDbHasTaxData(1);
  item.GetTax().SetState(static_cast<short>(id));
  item.GetTax().SetDbHasTaxRateHistData(1);
  item.GetTax().GetRateHistory()[3].SetTaxRatePct(std::to_string(id).c_str());
  return item;
}

// Tells by one short text whose taxes a record holds: "3:3.00000" for Taxed(3), "0:" for a record
// with none.
std::string TaxOf(const Record& item) {
  return std::to_string(item.GetTax().GetState()) + ":" + TEXT(item.GetTax().GetRateHistory()[3], TaxRatePct);
}

class PayrollItemTest : public CompanyFileTest {
 public:
  /// The ids with a tax row, and the number of rates.
  std::string StoredTaxes() {
    // The inner count covers the whole rate table, so rates left without a tax row are counted
    // too. With both tables empty the answer is "NULL|0", since group_concat over no rows gives
    // NULL.
    return Sql(
        "SELECT group_concat(payroll_item_id), (SELECT count(*) FROM es_payroll_item_tax_rate_hist) "
        "FROM es_payroll_item_tax");
  }

  template <class What>
  std::string WalkItems(What what) {
    // The walk may end early on an error, which its text alone does not reveal; the tests that
    // care ask LastStatus afterwards.
    return Walk<PayrollItemEDIterator>([&](auto out) { PayrollItemEditList().Load(out, trans); }, what);
  }
};

TEST_F(PayrollItemTest, Record) { PayrollItemRows().Check(*this); }

TEST_F(PayrollItemTest, List) { PayrollItemRows().CheckList<PayrollItemEditList, PayrollItemEDIterator>(*this); }

TEST_F(PayrollItemTest, IdZeroIsAnIdAndTheCompanyIdIsAlwaysZero) {
  Record item = Taxed(0);
  item.SetCompanyId(5);
  ASSERT_OK(item.Add(nullptr));
  // Add and Update both set the record's company id back to zero, so it is set to 5 again before
  // the second call.
  EXPECT_EQ(item.GetCompanyId(), 0);
  item.SetCompanyId(5);
  ASSERT_OK(item.Update(nullptr));
  EXPECT_EQ(item.GetCompanyId(), 0);
  // Unlike a pay schedule, an item with id 0 is stored with 0 and not NULL, which is why the
  // Update above could find it.
  EXPECT_EQ(Sql("SELECT payroll_item_id, company_id FROM es_payroll_item"), "0|0");
}

TEST_F(PayrollItemTest, TheTaxRecordFollowsTheItemsFlags) {
  Record item = Taxed(1);
  item.SetDbHasTaxData(0);
  ASSERT_OK(item.Add(trans));
  // The item row exists, but it has no tax row to update, so the answer is 6042.
  EXPECT_CODE(6042, Untaxed(1).Update(trans));
  EXPECT_EQ(StoredTaxes(), "NULL|0");

  item = Taxed(2);
  ASSERT_OK(item.Add(trans));
  EXPECT_EQ(StoredTaxes(), "2|4");
  // Clearing the flag does not protect a tax row that is already stored: state 9 still reaches it,
  // and the row stays.
  item.SetDbHasTaxData(0);
  item.GetTax().SetState(9);
  ASSERT_OK(item.Update(trans));
  EXPECT_EQ(Sql("SELECT payroll_item_abm_id, state FROM es_payroll_item_tax"), TEXT(item, PayrollItemAbmId) + "|9");

  item = Taxed(2);
  // Marking the item deleted takes its tax row and rates away even though the tax flag is set. The
  // repeated Update then finds no tax row and answers 6042.
  item.SetIsDeleted(1);
  ASSERT_OK(item.Update(trans));
  EXPECT_EQ(StoredTaxes(), "NULL|0");
  EXPECT_CODE(6042, item.Update(trans));
  EXPECT_EQ(StoredTaxes(), "NULL|0");
}

TEST_F(PayrollItemTest, TaxDataFirstGivenAtUpdateIsStored) {
  Record added = Untaxed(1);
  ASSERT_OK(added.Add(trans));
  // A stray rate at position 3 without a tax row makes the Update mix its ways: the tax row and
  // rates 0 to 2 must be inserted, rate 3 must be updated.
  Sql("INSERT INTO es_payroll_item_tax_rate_hist (payroll_item_id, position) VALUES (1, 3)");
  ASSERT_OK(Taxed(1).Update(trans));

  Record loaded;
  ASSERT_OK(loaded.Load(1, trans));
  EXPECT_EQ(TaxOf(loaded), "1:1.00000");
  // The record used for the Update never held the item's abm id, so the tax row must have got it
  // from the stored item.
  EXPECT_EQ(TEXT(loaded.GetTax(), PayrollItemAbmId), TEXT(added, PayrollItemAbmId));
}

TEST_F(PayrollItemTest, UpdateOfAnAbsentItemWritesNothing) {
  // The tax step must not run for a missing item, or it would leave a tax row that belongs to
  // nothing.
  EXPECT_CODE(6042, Taxed(1).Update(trans));
  EXPECT_EQ(StoredTaxes(), "NULL|0");
}

TEST_F(PayrollItemTest, RatesAreWrittenOnlyWithATaxRow) {
  ASSERT_OK(Taxed(1).Add(trans));
  ASSERT_OK(Untaxed(2).Add(trans));
  Record item;
  ASSERT_OK(item.Load(1, trans));
  // The record has just held the taxes of item 1. Should its rates outlast Clear and be written
  // under id 2, which has no tax row, the count below would exceed 4.
  item.Clear();
  item.SetPayrollItemId(2);
  EXPECT_CODE(6042, item.Update(trans));
  EXPECT_EQ(StoredTaxes(), "1|4");
}

TEST_F(PayrollItemTest, NoItemShowsTheTaxesOfThePreviousOne) {
  Record without_rates = Taxed(4);
  without_rates.GetTax().SetDbHasTaxRateHistData(0);
  for (Record item : {Taxed(1), Untaxed(2), Taxed(3), without_rates}) ASSERT_OK(item.Add(trans));
  // Item 2 comes right after a taxed one and must read as blank. Item 4 has a state but no rates,
  // so only its rate is empty.
  EXPECT_EQ(WalkItems(TaxOf), "1:1.00000 0: 3:3.00000 4:");

  // The same for a single record that is loaded over: it starts with the taxes of item 1, and even
  // the absent id 99 must clear them.
  for (const auto& [id, expected] : {std::pair{2, "0:"}, {4, "4:"}, {99, "0:"}}) {
    Record item = Taxed(1);
    // Only Succeeded is asked, because an absent item answers 6042, which does not count as a
    // failure.
    EXPECT_TRUE(item.Load(id, trans).Succeeded());
    EXPECT_EQ(TaxOf(item), expected) << id;
  }
}

TEST_F(PayrollItemTest, AFailedTaxStepFailsTheItem) {
  for (Record item : {Taxed(1), Taxed(2), Taxed(3)}) ASSERT_OK(item.Add(trans));
  FailOn("INSERT", "es_payroll_item_tax");
  FailOn("UPDATE", "es_payroll_item_tax");
  // Item 1 has a tax row, so its Update meets the failing UPDATE; item 4 is new, so its Add meets
  // the failing INSERT.
  EXPECT_CODE(-6025, Taxed(1).Update(trans));
  EXPECT_CODE(-6023, Taxed(4).Add(trans));
  Heal();

  FailReading("es_payroll_item_tax", "state", "payroll_item_id = 2");
  EXPECT_CODE(-6024, Record().Load(2, trans));
}

TEST_F(PayrollItemTest, AnUnreadableTaxRecordEndsTheWalkAndAnAbsentOneDoesNot) {
  for (Record item : {Taxed(1), Taxed(2), Taxed(3)}) ASSERT_OK(item.Add(trans));
  for (const auto& [table, column] :
       {std::pair{"es_payroll_item_tax", "state"}, {"es_payroll_item_tax_rate_hist", "tax_rate_pct"}}) {
    FailReading(table, column, "payroll_item_id = 2");
    // Item 2 is not handed out without its taxes, and item 3 is not reached. The text looks like
    // that of a complete walk, so the status has to tell the difference.
    EXPECT_EQ(WalkItems(TaxOf), "1:1.00000") << table;
    EXPECT_CODE(-6024, LastStatus());
    Heal();
  }

  Sql("DELETE FROM es_payroll_item_tax WHERE payroll_item_id = 2");
  // The rates of item 2 are still stored, but without their tax row they are not shown.
  EXPECT_EQ(WalkItems(TaxOf), "1:1.00000 0: 3:3.00000");
  EXPECT_OK(LastStatus());
}

/// A statement of a loaded item's Update that fails, and what comes of it.
struct UpdateFault {
  const char* statement;  ///< "INSERT", "UPDATE" or "DELETE" on the table, or "SELECT" of its abm id
  const char* table;
  // SQL condition on the row concerned, with old for an UPDATE and new for an INSERT; "1" strikes
  // any row.
  const char* when;
  /// Run on the stored item before it is loaded, so that the Update takes the way that meets the statement.
  const char* before;
  // kEdited keeps the tax flag set, kDeleted also marks the item deleted, and kUntaxed clears the
  // tax flag.
  enum Change { kEdited, kDeleted, kUntaxed } change;
  // Follows the kind of statement: -6023 for INSERT, -6024 for SELECT, -6025 for UPDATE, -6026 for
  // DELETE.
  long code;
};

TEST_F(PayrollItemTest, UpdateFailsAndStoresNothingWhereverAStatementFails) {
  constexpr const char* kTax = "es_payroll_item_tax";
  constexpr const char* kRates = "es_payroll_item_tax_rate_hist";
  constexpr const char* kNoTax = "DELETE FROM es_payroll_item_tax";
  constexpr const char* kNoRates = "DELETE FROM es_payroll_item_tax_rate_hist";
  constexpr const char* kNothingTaxed = "DELETE FROM es_payroll_item_tax; DELETE FROM es_payroll_item_tax_rate_hist";
  constexpr const char* kOnlyRate0 = "DELETE FROM es_payroll_item_tax_rate_hist WHERE position > 0";
  using enum UpdateFault::Change;
  // An INSERT is only met when its row is missing, so those entries remove rows first. With
  // kOnlyRate0, for example, rate 0 is updated and then the insert of rate 1 fails, so the change
  // to rate 0 has to be undone along with the item's new name.
  const UpdateFault faults[] = {
      {"SELECT", "es_payroll_item", "payroll_item_id = 1", "", kEdited, -6024},
      {"UPDATE", "es_payroll_item", "1", "", kEdited, -6025},
      {"UPDATE", "es_payroll_item", "1", "", kDeleted, -6025},
      {"UPDATE", kTax, "1", "", kEdited, -6025},
      {"UPDATE", kTax, "1", "", kUntaxed, -6025},
      {"INSERT", kTax, "1", kNoTax, kEdited, -6023},
      {"UPDATE", kRates, "old.position = 0", "", kEdited, -6025},
      {"UPDATE", kRates, "old.position = 1", "", kEdited, -6025},
      {"UPDATE", kRates, "old.position = 2", "", kEdited, -6025},
      {"UPDATE", kRates, "old.position = 3", "", kEdited, -6025},
      {"UPDATE", kRates, "old.position = 3", "", kUntaxed, -6025},
      {"INSERT", kRates, "new.position = 0", kNoRates, kEdited, -6023},
      {"INSERT", kRates, "new.position = 1", kOnlyRate0, kEdited, -6023},
      {"INSERT", kRates, "new.position = 2", kNoRates, kEdited, -6023},
      {"INSERT", kRates, "new.position = 3", kNoRates, kEdited, -6023},
      {"INSERT", kRates, "new.position = 3", kNothingTaxed, kEdited, -6023},
      {"DELETE", kTax, "1", "", kDeleted, -6026},
      {"DELETE", kRates, "1", "", kDeleted, -6026},
      {"DELETE", kRates, "1", kNoTax, kDeleted, -6026},
  };
  // The rates are sorted so that two snapshots differ only when the data does, not when the rows
  // come in another order.
  const auto stored = [&] {
    return Sql("SELECT * FROM es_payroll_item") + "\n" + Sql("SELECT * FROM es_payroll_item_tax") + "\n" +
           Sql("SELECT * FROM es_payroll_item_tax_rate_hist ORDER BY payroll_item_id, position");
  };

  for (const UpdateFault& fault : faults) {
    // The unstruck run proves that the chosen way succeeds and writes. Without it, an entry whose
    // Update stopped early for some other reason would tell nothing about the fault.
    for (const bool struck : {false, true}) {
      // Within a level, the caller has begun a transaction of its own around the Update.
      for (const bool within_level : {false, true}) {
        SCOPED_TRACE(testing::Message() << fault.statement << " " << fault.table << " " << fault.when << " after \""
                                        << fault.before << "\", change " << fault.change << (struck ? "" : ", unstruck")
                                        << (within_level ? ", within a level" : ""));
        // The runs share one company file, so what the last one stored has to go first.
        Sql("DELETE FROM es_payroll_item; DELETE FROM es_payroll_item_tax; DELETE FROM es_payroll_item_tax_rate_hist");
        Record old = Taxed(1);
        FillTax(old);
        old.SetName("old");
        ASSERT_OK(old.Add(trans));
        Sql(fault.before);

        Record item;
        // Where the tax row was removed, Load answers 6042 but still fills the item, so a plain OK
        // would be too strict.
        ASSERT_TRUE(item.Load(1, trans).Succeeded());
        item.SetName("new");
        item.SetDbHasTaxData(fault.change != kUntaxed);
        item.SetIsDeleted(fault.change == kDeleted);
        KAVROPayrollItemTax& tax = item.GetTax();
        // These values differ from those FillTax stored, so a write that slipped through would
        // show in the snapshot.
        tax.SetState(9);
        tax.SetDbHasTaxRateHistData(1);
        for (KAVROPayrollItemTaxRateHist& rate : tax.GetRateHistory()) {
          rate.SetTaxRatePct("7.00000");
          rate.SetSunsetDate("2031-12-31");
        }

        // Taken after the preparing statement, which is part of the starting state and must not
        // count as a change.
        const std::string before = stored();
        if (struck && std::string_view(fault.statement) == "SELECT") {
          FailReading(fault.table, "payroll_item_abm_id", fault.when);
        } else if (struck) {
          FailOn(fault.statement, fault.table, fault.when);
        }
        // Messages from the setup would otherwise satisfy the check of the log below.
        log.clear();
        if (within_level) {
          ASSERT_EQ(trans->BeginTransaction(), 0);
        }
        const Util::Status status = item.Update(trans);
        if (within_level) {
          // A failed Update must leave the caller's level open, so that the caller can still roll
          // it back.
          EXPECT_EQ(trans->Rollback(), 0);
        }
        // The faults have to be lifted before the tables are read again, since one of them breaks
        // reading itself.
        Heal();

        if (!struck) {
          // The way that the fault takes is one that writes.
          EXPECT_TRUE(status.Succeeded() && !kavro::IsNoRecord(status)) << status.GetStatusCode();
          // Within a level the Rollback has already undone the successful Update, so there is no
          // change left to see.
          if (!within_level) {
            EXPECT_NE(stored(), before);
          }
          continue;
        }
        EXPECT_CODE(fault.code, status);
        // A failing read is brought about by an overflow in the column, so it logs another message
        // than a failing write.
        EXPECT_TRUE(Logged(std::string_view(fault.statement) == "SELECT" ? "integer overflow" : "injected fault"));
        EXPECT_EQ(stored(), before);
      }
    }
  }
}

TEST_F(PayrollItemTest, ALongMultiplierIsDroppedAndALongNameEndsTheWalk) {
  // The printf calls make a multiplier of 22 nines and a name of 32 letters, one more than the 31
  // a name may have. Item 2 loses its multiplier and stays, item 3 ends the walk, and item 4 is
  // therefore not reached.
  Sql("INSERT INTO es_payroll_item (payroll_item_id, name, overtime_multiplier_qnty) VALUES "
      "(1, 'a', '1.50000'), (2, 'b', printf('%.22c', '9')), (3, printf('%.32c', 'c'), NULL), (4, 'd', NULL)");
  EXPECT_EQ(WalkItems([](const Record& item) { return TEXT(item, Name) + TEXT(item, OvertimeMultiplierQnty); }),
            "a1.50000 b");
  EXPECT_CODE(DMDatabase::kDoesNotFit, LastStatus());
}

}  // namespace
