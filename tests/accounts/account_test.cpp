/*
 * Checks the account record, whose fields are spread over a row in abmc_account_user and one in
 * abmc_account_internal, and the list of such records. Fields describes the columns once, for the
 * shared conformance checks as well as for the test of which rows an Update writes. The other
 * tests follow one record through loads, failed writes, rollbacks and retries, and look at the
 * tables with SQL to see whether both rows agree with it.
 */
#include <kavro/accounts/account_list.h>

#include "support/conformance.h"

namespace {

using conformance::Field;
using Record = KAVROAccountEditListElement;

// A field without a table of its own belongs to abmc_account_user, the table named in Accounts.
// The update test derives the row it expects from this, so a new column has to go into the right
// group.
std::vector<Field> Fields() {
  std::vector<Field> fields = {
      FIELD(AccountId, "account_id").Key(),
      FIELD(TimestampTms, "timestamp_tms"),
      FIELD(UserModtimestampTms, "modtimestamp_tms"),
      FIELD(Name, "name").Width(31),
      FIELD(IsHidden, "is_hidden_bool"),
      FIELD(IsDeleted, "is_deleted_bool"),
      FIELD(IsDeletePending, "is_delete_pending_bool"),
      FIELD(ReimbursedAccountId, "reimbursed_account_id"),
      FIELD(AttributesId, "attributes_id").NotListed(),
      FIELD(ParentId, "parent_id"),
      FIELD(Sublevel, "sublevel"),
      FIELD(AccountNum, "account_num").Width(7),
      FIELD(TaxLineIdNum, "tax_line_id_num"),
      FIELD(SalesTaxCodeId, "sales_tax_code_id"),
      FIELD(ColorR, "color_r"),
      FIELD(ColorG, "color_g"),
      FIELD(ColorB, "color_b"),
      FIELD(Type, "type"),
      FIELD(IsReimbursed, "is_reimbursed_bool"),
      FIELD(IsOnline, "is_online_bool"),
      FIELD(ShowOnlineTab, "show_online_tab_bool").NotListed(),
      FIELD(BankNumber, "bank_number").Width(25).Enciphered(),
      FIELD(WorkPaperReference, "work_paper_reference").Width(32).NotListed(),
      FIELD(Description, "description").Width(200),
      FIELD(LastPrintDoc, "last_print_doc").Width(20).NotListed(),
      FIELD(ToolTipDescription, "tool_tip_description").Width(300).NotListed(),
      FIELD(SaveAllMatched, "save_all_matched_bool").NotListed(),
      FIELD(SaveAllValidNew, "save_all_valid_new_bool").NotListed(),
      FIELD(BankStatementDate, "bank_statement_date").Date().NotListed(),
      FIELD(RoutingNumber, "routing_number").Width(9).Enciphered().NotListed(),
      FIELD(AccountType, "account_type").NotListed(),
      FIELD(CurrencyId, "currency_id").NullWhenZero(),
      FIELD(HasAttachments, "has_attachments_bool"),
      FIELD(ClassId, "class_id").NullWhenZero(),
  };
  // The columns of the second row. Both tables have a modtimestamp_tms, reached through different
  // setters, so a column name alone does not identify a field.
  for (Field field : {
           FIELD(InternalModtimestampTms, "modtimestamp_tms").NotListed(),
           FIELD(CcPayeeId, "cc_payee_id").NotListed(),
           FIELD(CcPaymentAccountId, "cc_payment_account_id").NotListed(),
           FIELD(ServiceChargeClassId, "service_charge_class_id").NotListed(),
           FIELD(EndingBalanceAmt, "ending_balance_amt").Amount(),
           FIELD(ServiceChargeAmt, "service_charge_amt").Amount().NotListed(),
           FIELD(InterestAmt, "interest_amt").Amount().NotListed(),
           FIELD(ReconcileStatementAmt, "reconcile_statement_amt").Amount().NotListed(),
           FIELD(SpecialType, "special_type"),
           FIELD(CheckToSend, "check_to_send_bool"),
           FIELD(TaxAgencyId, "tax_agency_id"),
           FIELD(LastHandDoc, "last_hand_doc").Width(20),
           FIELD(LastStatementDate, "last_statement_date").Date().NotListed(),
           FIELD(LastMatchedTransDate, "last_matched_trans_date").Date().NotListed(),
           FIELD(ReconcileStatementDate, "reconcile_statement_date").Date().NotListed(),
           FIELD(InterestAccountId, "interest_account_id").NotListed(),
           FIELD(InterestClassId, "interest_class_id").NotListed(),
           FIELD(ServiceChargeDate, "service_charge_date").Date().NotListed(),
           FIELD(InterestDate, "interest_date").Date().NotListed(),
           FIELD(CcMemo, "cc_memo").Width(99).NotListed(),
           FIELD(ServiceChargeAccountId, "service_charge_account_id").NotListed(),
           FIELD(EndingBalanceHomeAmt, "ending_balance_home_amt").Amount(),
           FIELD(ServiceChargeExchRate, "service_charge_exch_rate"),
           FIELD(InterestExchRate, "interest_exch_rate"),
           FIELD(BalanceAdjustmentExchRate, "balance_adjustment_exch_rate"),
       }) {
    fields.push_back(field.In("abmc_account_internal"));
  }
  return fields;
}

conformance::Subject<Record> Accounts() { return {"abmc_account_user", conformance::kVelmarTable, Fields()}; }

class AccountTest : public CompanyFileTest {
 protected:
  // Sets one field of each row, the name in the user row and the balance in the internal one, so
  // that Stored can show the state of both.
  Record Added(long id) {
    Record account;
    account.SetAccountId(id);
    account.SetName("Checking");
    account.SetEndingBalanceAmt("10");
    EXPECT_OK(account.Add(trans));
    return account;
  }

  // The left join keeps an account in the result even if its internal row is absent. An amount
  // given as "10" reads back as 10.00000.
  std::string Stored() {
    return Sql(
        "SELECT name, ending_balance_amt FROM abmc_account_user LEFT JOIN abmc_account_internal USING (account_id)");
  }

  /// Which rows an Update writes.
  std::string Written(Record& account) {
    // With the stamps blanked first, only rows that the Update itself writes have one afterwards.
    // The result is "user", "internal", "userinternal" or empty.
    Sql("UPDATE abmc_account_user SET db_modified_tms = NULL; UPDATE abmc_account_internal SET db_modified_tms = NULL");
    EXPECT_OK(account.Update(trans));
    return Sql("SELECT 'user' FROM abmc_account_user WHERE db_modified_tms NOT NULL") +
           Sql("SELECT 'internal' FROM abmc_account_internal WHERE db_modified_tms NOT NULL");
  }
};

TEST_F(AccountTest, Record) { Accounts().Check(*this); }

TEST_F(AccountTest, List) { Accounts().CheckList<AccountEditList, AccountEDIterator>(*this); }

TEST_F(AccountTest, UpdateWritesTheRowsWhoseSettersWereCalled) {
  Record account = Added(1);
  // A successful Add leaves nothing pending, so an Update straight after it writes no row.
  EXPECT_EQ(Written(account), "");
  for (const Field& field : Fields()) {
    // Calling the setter is what marks a row, even with an empty text. The key gets its old value
    // 1, because the Update has to find the row by it, and setting it marks neither row.
    field.set(&account, field.key ? "1" : "");
    EXPECT_EQ(Written(account), field.key ? "" : field.table.empty() ? "user" : "internal") << field.column;
  }

  // Both rows carry the account id, so setting a new one writes both, even when it equals the old
  // one.
  account.SetNewAccountId(1);
  EXPECT_EQ(Written(account), "userinternal");
  account.SetNewCompanyId(7);
  EXPECT_EQ(Written(account), "userinternal");
  // SetNewCompanyId leaves the record's own company id at 0. SetCompanyId does change it, but
  // marks no row.
  EXPECT_EQ(account.GetCompanyId(), 0);
  account.SetCompanyId(7);
  EXPECT_EQ(Written(account), "");

  // The pending new id is dropped by the Load, so the Update after it has nothing to write.
  account.SetNewAccountId(1);
  ASSERT_OK(account.Load(1, trans));
  EXPECT_EQ(Written(account), "");
}

TEST_F(AccountTest, EachRowLoadsAloneAndLoadNeedsBoth) {
  const std::string abm_id = Added(1).GetElement()->account_abm_id;
  EXPECT_EQ(abm_id.size(), 16);
  Record account;
  ASSERT_OK(account.LoadInternal(1, trans));
  // Loading one row empties the fields of the other: the name is gone here, and the amount is gone
  // after LoadUser below.
  EXPECT_EQ(TEXT(account, Name) + "|" + TEXT(account, EndingBalanceAmt), "|10.00000");
  ASSERT_OK(account.LoadUser(1, trans));
  EXPECT_EQ(TEXT(account, Name) + "|" + TEXT(account, EndingBalanceAmt), "Checking|");
  EXPECT_EQ(account.GetElement()->account_abm_id, abm_id);

  // LoadUser manages without the internal row, while Load reports 6042 even though the user row is
  // still there.
  Sql("DELETE FROM abmc_account_internal");
  EXPECT_OK(account.LoadUser(1, trans));
  EXPECT_CODE(6042, account.Load(1, trans));
  EXPECT_CODE(6042, account.LoadInternal(1, trans));
}

TEST_F(AccountTest, UpdateOfAnAbsentAccountSaysSoForEitherRow) {
  Record account;
  account.SetAccountId(9);
  account.SetName("Absent");
  EXPECT_CODE(6042, account.Update(trans));
  // The name concerned the user row alone; the memo adds the internal row to what the second
  // Update has to write.
  account.SetCcMemo("Absent");
  EXPECT_CODE(6042, account.Update(trans));
}

TEST_F(AccountTest, BadValuesFailWithTheCodeOfTheStatement) {
  Record account = Added(1);
  account.SetInterestDate("2026/13/01");
  account.SetEndingBalanceAmt("20");
  EXPECT_CODE(-6025, account.Update(trans));
  // Clears the bad date, so that the amount, which is no number, is what fails next.
  account.SetInterestDate("");
  account.SetInterestAmt("twelve");
  EXPECT_CODE(-6025, account.Update(trans));
  // The record still holds the bad amount, but Add reports its own code and not the -6025 of
  // Update.
  EXPECT_CODE(-6023, account.Add(trans));  // the id is taken

  account.SetName("Savings");
  account.SetCurrencyId(404);
  const Util::Status status = account.Update(trans);
  EXPECT_CODE(-6025, status);
  EXPECT_EQ(status.GetLongAttribute(kavro::kExtendedError), -194);
  // None of the failed updates left a trace in either row: neither the new name nor the amount of
  // 20 was stored.
  EXPECT_EQ(Stored(), "Checking|10.00000");
}

TEST_F(AccountTest, RetryAfterARollbackStoresBothRows) {
  Record account;
  account.SetAccountId(1);
  account.SetName("Checking");
  account.SetBankNumber("12345678");
  // Makes the second of the two inserts fail, after the user row has gone in.
  FailOn("INSERT", "abmc_account_internal");
  trans->BeginTransaction();
  EXPECT_CODE(-6023, account.Add(trans));
  // The user row is visible inside the transaction, so it takes the rollback to remove it. The
  // retry must then insert both rows again, which it can do only if the failed Add did not count
  // the first as done.
  EXPECT_OK(Record().LoadUser(1, trans));
  trans->Rollback();
  Heal();
  ASSERT_OK(account.Add(trans));

  account.SetName("Savings");
  account.SetEndingBalanceAmt("20");
  trans->BeginTransaction();
  ASSERT_OK(account.Update(trans));
  // The Update had succeeded, but its transaction was still open. The record must keep its changes
  // pending, since no setter is called again before the next Update has to write both rows.
  trans->Rollback();
  ASSERT_OK(account.Update(trans));
  EXPECT_EQ(Stored(), "Savings|20.00000");
  ASSERT_OK(account.Load(1, trans));
  // The number was enciphered for a failed Add and for a repeated one, and still has to load as
  // plain text.
  EXPECT_EQ(TEXT(account, BankNumber), "12345678");
}

TEST_F(AccountTest, WithoutATransactionTheOpenFileLendsItsOwn) {
  Record account = Added(1);
  // With a null transaction the record uses that of the open file. Once the file is closed, each
  // of the calls below gives -6030.
  EXPECT_OK(account.Load(1, nullptr));
  Close();
  EXPECT_CODE(-6030, account.Load(1, nullptr));
  EXPECT_CODE(-6030, account.LoadUser(1, nullptr));
  EXPECT_CODE(-6030, account.LoadInternal(1, nullptr));
  EXPECT_CODE(-6030, account.Add(nullptr));
  EXPECT_CODE(-6030, account.Update(nullptr));
  // The failed loads did not empty the record.
  EXPECT_EQ(TEXT(account, Name), "Checking");
}

TEST_F(AccountTest, AChangeToEitherRowIsListedOnce) {
  Record first = Added(1), second = Added(2), third = Added(3);
  Added(4);
  // Each call lists what has changed since the call before, so the order of the calls matters: the
  // first gives all four accounts and the second leaves out account 4.
  const auto changed = [&] {
    return Walk<AccountEDIterator>([&](auto** out) { AccountEditList().LoadElementsByModTime(out, trans); },
                                   [](const Record& account) { return account.GetAccountId(); });
  };
  EXPECT_EQ(changed(), "1 2 3 4");
  first.SetEndingBalanceAmt("11");
  second.SetName("Savings");
  // This writes both rows of account 3, which must still be listed once and not once for each row.
  third.SetNewAccountId(3);
  // Updated from the last to the first, yet listed as 1 2 3, so the order of the list does not
  // follow that of the updates.
  for (Record* account : {&third, &second, &first}) ASSERT_OK(account->Update(trans));
  EXPECT_EQ(changed(), "1 2 3");
}

TEST_F(AccountTest, DisplayOrderOutlastsAnUpdate) {
  Record account = Added(3);
  ASSERT_OK(Record::UpdateDispIndex({{3, 40}}, trans));
  // Makes the Update write both rows, which must not reset the display index of 40 stored just
  // before.
  account.SetNewAccountId(3);
  ASSERT_OK(account.Update(trans));
  DisplayIndexNextTag tag{};
  ASSERT_OK(Record::BatchLoadDispIndex(&tag, 1, trans));
  EXPECT_EQ(tag.pk_value, 3);
  EXPECT_EQ(tag.display_index_next_value, 40);
}

TEST_F(AccountTest, ConvertDateConvertsBothRowsOrNeither) {
  Added(1);
  const char* dates = "SELECT bank_statement_date, interest_date FROM abmc_account_user, abmc_account_internal";
  Sql("UPDATE abmc_account_user SET bank_statement_date = '2026-03-01'");
  // February has no 30th, so the conversion of this row fails. The good date in the user row must
  // then keep its dashes, although it could have been converted.
  Sql("UPDATE abmc_account_internal SET interest_date = '2026-02-30'");
  EXPECT_TRUE(Record::ConvertDate(file.get()).Failed());
  EXPECT_EQ(Sql(dates), "2026-03-01|2026-02-30");

  Sql("UPDATE abmc_account_internal SET interest_date = '2026-02-28'");
  ASSERT_OK(Record::ConvertDate(file.get()));
  EXPECT_EQ(Sql(dates), "2026/03/01|2026/02/28");
  EXPECT_CODE(kNullPtrArg, Record::ConvertDate(nullptr));
}

}  // namespace
