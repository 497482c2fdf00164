// Every small list, from one table of descriptions.

#include <kavro/kavro.h>

#include "support/conformance.h"

namespace {

using conformance::Field;
using Fields = std::vector<Field>;

/// What a walk does at a stored text that does not fit its field.
enum class Overlong { kEndsTheWalk, kEmptied };

struct SmallList {
  std::string table;
  DBVelMarType type;
  Fields fields;  ///< the key first
  Overlong overlong;
  std::function<void(CompanyFileTest&)> check_record;
  std::function<void(CompanyFileTest&)> check_list;
  /// Loads the list and answers this field of each element, in brackets.
  std::function<std::string(CompanyFileTest&, const Field&)> walk;
  std::function<std::unique_ptr<KAVROEditListElement>()> make;
};

void PrintTo(const SmallList& list, std::ostream* out) { *out << list.table; }

template <class Record, class List, class Iterator>
SmallList Describe(void (List::*load)(Iterator**, DBMgr::DMTransaction*), const char* table, int type,
                   const Fields& fields, Overlong overlong = Overlong::kEndsTheWalk) {
  conformance::Subject<Record> subject(table, conformance::kTransactionTable, fields);
  return {
      .table = table,
      .type = static_cast<DBVelMarType>(type),
      .fields = fields,
      .overlong = overlong,
      .check_record = [subject](CompanyFileTest& test) mutable { subject.Check(test); },
      .check_list = [subject](CompanyFileTest& test) mutable { subject.template CheckList<List, Iterator>(test); },
      .walk =
          [load](CompanyFileTest& test, const Field& field) {
            return test.Walk<Iterator>([&](Iterator** out) { (List().*load)(out, test.trans); },
                                       [&](Record element) { return "[" + field.get(&element) + "]"; });
          },
      .make = [] { return std::make_unique<Record>(); },
  };
}

template <class Record>
Fields EntryFields(Fields fields) {
  fields.push_back(FIELD(DbModifiedTms, "db_modified_tms").NotListed());
  fields.push_back(FIELD(TimestampTms, "timestamp_tms"));
  fields.push_back(FIELD(ModtimestampTms, "modtimestamp_tms"));
  return fields;
}

template <class Record>
Fields FlaggedFields(Fields fields) {
  fields.push_back(FIELD(IsHidden, "is_hidden_bool"));
  fields.push_back(FIELD(IsDeleted, "is_deleted_bool"));
  fields.push_back(FIELD(IsDeletePending, "is_delete_pending_bool"));
  fields.push_back(FIELD(CompanyId, "company_id").NotListed());
  return EntryFields<Record>(fields);
}

template <class Record>
Fields TreeFields(Fields fields) {
  fields.push_back(FIELD(ParentId, "parent_id").NullWhenZero());
  fields.push_back(FIELD(Sublevel, "sublevel"));
  return FlaggedFields<Record>(fields);
}

SmallList CustomerTypes() {
  using Record = KAVROCustomerTypeEditListElement;
  const Fields fields = TreeFields<Record>({
      FIELD(CustomerTypeId, "customer_type_id").Key(),
      FIELD(CustomerTypeAbmId, "customer_type_abm_id").NotListed(),
      FIELD(Name, "name").Width(31),
  });
  return Describe<Record>(&CustomerTypeEditList::Load, "abmc_customer_type", 4, fields);
}

SmallList JobTypes() {
  using Record = KAVROJobTypeEditListElement;
  const Fields fields = TreeFields<Record>({
      FIELD(JobTypeId, "job_type_id").Key(),
      FIELD(JobTypeAbmId, "job_type_abm_id").NotListed(),
      FIELD(Name, "name").Width(31),
  });
  return Describe<Record>(&JobTypeEditList::Load, "abmc_job_type", 7, fields);
}

SmallList VendorTypes() {
  using Record = KAVROVendorTypeEditListElement;
  const Fields fields = TreeFields<Record>({
      FIELD(VendorTypeId, "vendor_type_id").Key(),
      FIELD(VendorTypeAbmId, "vendor_type_abm_id").NotListed(),
      FIELD(Name, "name").Width(31),
  });
  return Describe<Record>(&VendorTypeEditList::Load, "abmc_vendor_type", 19, fields);
}

SmallList CustomerMessages() {
  using Record = KAVROCustomerMessageEditListElement;
  const Fields fields = FlaggedFields<Record>({
      FIELD(CustomerMessageId, "customer_message_id").Key(),
      FIELD(CustomerMessageAbmId, "customer_message_abm_id").NotListed(),
      FIELD(AttributesId, "attributes_id").NullWhenZero(),
      FIELD(CustMessage, "cust_message").Width(101),
  });
  return Describe<Record>(&CustomerMessageEditList::Load, "abmc_customer_message", 3, fields);
}

SmallList PaymentMethods() {
  using Record = KAVROPaymentMethodEditListElement;
  const Fields fields = FlaggedFields<Record>({
      FIELD(PaymentMethodId, "payment_method_id").Key(),
      FIELD(PaymentMethodAbmId, "payment_method_abm_id").NotListed(),
      FIELD(Name, "name").Width(31),
      FIELD(PaymentMethodType, "payment_method_type"),
  });
  return Describe<Record>(&PaymentMethodEditList::Load, "abmc_payment_method", 10, fields);
}

SmallList ShippingMethods() {
  using Record = KAVROShippingEditListElement;
  const Fields fields = FlaggedFields<Record>({
      FIELD(ShippingId, "shipping_id").Key(),
      FIELD(ShippingAbmId, "shipping_abm_id").NotListed(),
      FIELD(Name, "name").Width(15),
      FIELD(AttributesId, "attributes_id").NullWhenZero(),
  });
  return Describe<Record>(&ShippingMethodEditList::Load, "abmc_shipping", 15, fields);
}

SmallList SalesReps() {
  using Record = KAVROSalesRepEditListElement;
  const Fields fields = FlaggedFields<Record>({
      FIELD(SalesRepId, "sales_rep_id").Key(),
      FIELD(SalesRepAbmId, "sales_rep_abm_id").NotListed(),
      FIELD(NameId, "name_id").NullWhenZero(),
      FIELD(AttributesId, "attributes_id").NullWhenZero(),
      FIELD(Initials, "initials").Width(5),
  });
  return Describe<Record>(&SalesRepEditList::Load, "abmc_sales_rep", 13, fields, Overlong::kEmptied);
}

SmallList CustomStyles() {
  using Record = KAVROCustomStyleEditListElement;
  const Fields fields = FlaggedFields<Record>({
      FIELD(CustomStyleId, "custom_style_id").Key(),
      FIELD(CustomStyleAbmId, "custom_style_abm_id").NotListed(),
      FIELD(Name, "name").Width(41),
      FIELD(StyleRecordId, "style_record_id").NullWhenZero(),
      FIELD(AttributesId, "attributes_id").NullWhenZero(),
      FIELD(StyleViewType, "style_view_type"),
      FIELD(IsPredefined, "is_predefined_bool"),
  });
  return Describe<Record>(&CustomStyleEditList::Load, "abmc_custom_style", 5, fields);
}

SmallList MemorizedReports() {
  using Record = KAVROMemorizedReportsEditListElement;
  const Fields fields = TreeFields<Record>({
      FIELD(MemorizedReportsId, "memorized_reports_id").Key(),
      FIELD(MemorizedReportsAbmId, "memorized_reports_abm_id").NotListed(),
      FIELD(Name, "name").Width(79),
      FIELD(MemorizedReportDataId, "memorized_report_data_id").NullWhenZero(),
      FIELD(Size, "size"),
      FIELD(IsGroup, "is_group_bool"),
  });
  return Describe<Record>(&MemRptEditList::Load, "abmc_memorized_reports", 8, fields);
}

SmallList MemorizedTransactions() {
  using Record = KAVROMemorizedTransactionsEditListElement;
  const Fields fields = TreeFields<Record>({
      FIELD(MemorizedTransactionsId, "memorized_transactions_id").Key(),
      FIELD(MemorizedTransactionsAbmId, "memorized_transactions_abm_id").NotListed(),
      FIELD(Name, "name").Width(31),
      FIELD(MasterRecordId, "master_record_id").NullWhenZero(),
      FIELD(SourceAccountId, "source_account_id").NullWhenZero(),
      FIELD(TransType, "trans_type"),
      FIELD(AmountAmt, "amount_amt").Amount(),
      FIELD(FrequencyType, "frequency_type"),
      FIELD(NextDate, "next_date").Date(),
      FIELD(SubsequentDate, "subsequent_date").Date(),
      FIELD(OriginalDay, "original_day").Width(1),
      FIELD(SubsequentOriginalDay, "subsequent_original_day").Width(1),
      FIELD(IsGroup, "is_group_bool"),
      FIELD(EnterType, "enter_type"),
      FIELD(NumLeft, "num_left"),
      FIELD(DaysInAdvance, "days_in_advance"),
      FIELD(CurrencyId, "currency_id").NullWhenZero(),
  });
  return Describe<Record>(&MemorizedTransactionEditList::Load, "abmc_memorized_transactions", 9, fields);
}

SmallList Terms() {
  using Record = KAVROTermsEditListElement;
  const Fields fields = FlaggedFields<Record>({
      FIELD(TermsId, "terms_id").Key(),
      FIELD(TermsAbmId, "terms_abm_id").NotListed(),
      FIELD(Name, "name").Width(31),
      FIELD(AttributesId, "attributes_id").NullWhenZero(),
      FIELD(StandardDueDays, "standard_due_days"),
      FIELD(StandardDiscountDays, "standard_discount_days"),
      FIELD(TermsType, "terms_type"),
      FIELD(DateMininmumDays, "date_mininmum_days"),
      FIELD(DayOfMonthDue, "day_of_month_due"),
      FIELD(DiscountDayOfMonth, "discount_day_of_month"),
      FIELD(DiscountPct, "discount_pct").Amount(),
  });
  return Describe<Record>(&TermsEditList::Load, "abmc_terms", 17, fields);
}

SmallList Todos() {
  using Record = KAVROTodoEditListElement;
  const Fields fields = FlaggedFields<Record>({
      FIELD(TodoId, "todo_id").Key(),
      FIELD(TodoAbmId, "todo_abm_id").NotListed(),
      FIELD(IsDone, "is_done_bool"),
      FIELD(RemindDate, "remind_date").Timestamp(),
      FIELD(TodoText, "todo_text").Width(4095),
      FIELD(AlternateId, "alternate_id").NullWhenZero(),
      FIELD(NameId, "name_id").NullWhenZero().NotListed(),
      FIELD(ContactInfo, "contact_info").Width(4095).NotListed(),
      FIELD(TodoStatusId, "todo_status_id").NullWhenZero().NotListed(),
      FIELD(TodoPriorityId, "todo_priority_id").NullWhenZero(),
      FIELD(TodoTypeId, "todo_type_id").NullWhenZero(),
      FIELD(EntityTypeId, "entity_type_id").NullWhenZero(),
      FIELD(RichDesc, "rich_desc").Width(2999).NotListed(),
  });
  return Describe<Record>(&TodoEditList::Load, "abmc_todo", 18, fields);
}

SmallList ListReviews() {
  using Record = KAVROListReviewEditListElement;
  const Fields fields = EntryFields<Record>({
      FIELD(ListReviewId, "list_review_id").Key(),
      FIELD(ListReviewAbmId, "list_review_abm_id").NotListed(),
      FIELD(VelmarId, "velmar_id").NullWhenZero(),
      FIELD(VelmarType, "velmar_type"),
      FIELD(ElementName, "element_name").Width(63),
      FIELD(ElementType, "element_type"),
      FIELD(AccountantReviewedType, "accountant_reviewed_type"),
      FIELD(ActionPerformedType, "action_performed_type"),
      FIELD(Name, "name").Width(63),
      FIELD(ParentId, "parent_id").NullWhenZero(),
      FIELD(IsActive, "is_active"),
      FIELD(IsHidden, "is_hidden_bool"),
      FIELD(IsDeleted, "is_deleted_bool"),
      FIELD(IsDeletedPending, "is_deleted_pending_bool"),
      FIELD(IsNew, "is_new"),
      FIELD(AccountType, "account_type"),
      FIELD(AccountNum, "account_num").Width(7),
      FIELD(TaxLineIdNum, "tax_line_id_num").NullWhenZero(),
      FIELD(ItemType, "item_type"),
      FIELD(CogsAccountId, "cogs_account_id").NullWhenZero(),
      FIELD(IncomeAccountId, "income_account_id").NullWhenZero(),
      FIELD(ExpenseAccountId, "expense_account_id").NullWhenZero(),
      FIELD(AssetAccountId, "asset_account_id").NullWhenZero(),
      FIELD(SalesTaxCodeId, "sales_tax_code_id").NullWhenZero(),
      FIELD(UnitSetId, "unit_set_id").NullWhenZero(),
      FIELD(SalesPricePct, "sales_price_pct").Amount(),
      FIELD(PurchaseDate, "purchase_date").Date(),
      FIELD(PurchaseCost, "purchase_cost").Amount(),
      FIELD(SaleDate, "sale_date").Date(),
      FIELD(GrossSaleAmt, "gross_sale_amt").Amount(),
      FIELD(SalesExpenseAmt, "sales_expense_amt").Amount(),
      FIELD(PayrollItemType, "payroll_item_type"),
      FIELD(AgencyId, "agency_id").NullWhenZero(),
      FIELD(LiabilityAccountId, "liability_account_id").NullWhenZero(),
      FIELD(LiabilityAccountId2, "liability_account_id2").NullWhenZero(),
      FIELD(DefaultRatePct, "default_rate_pct").Amount(),
      FIELD(LimitAmt, "limit_amt").Amount(),
      FIELD(TaxTrackingType, "tax_tracking_type"),
      FIELD(PaymentSchedule, "payment_schedule"),
      FIELD(DepositFrequency, "deposit_frequency"),
      FIELD(SalesTaxItemId, "sales_tax_item_id").NullWhenZero(),
      FIELD(Is1099Vendor, "is_1099_vendor"),
      FIELD(VendorPrefillAct1, "vendor_prefill_Act1"),
      FIELD(VendorPrefillAct2, "vendor_prefill_Act2"),
      FIELD(VendorPrefillAct3, "vendor_prefill_Act3"),
      FIELD(IsTaxable, "is_taxable"),
      FIELD(SalesTaxCode, "sales_tax_code").Width(3),
      FIELD(NewCodeRate, "new_code_rate").Amount(),
      FIELD(NewCodeStartDate, "new_code_start_date").Date(),
      FIELD(ModificationFactor, "modification_factor").Amount(),
      FIELD(MergedToName, "merged_to_name").Width(63),
      FIELD(MergedToType, "merged_to_type"),
      FIELD(MergedToId, "merged_to_id").NullWhenZero(),
      FIELD(Notes, "notes").Width(4095),
      FIELD(CompanyId, "company_id"),
  });
  return Describe<Record>(&ListReviewEditList::Load, "abmc_list_review", 27, fields, Overlong::kEmptied);
}

SmallList SalesTaxCodes() {
  using Record = KAVROSalesTaxCodeEditListElement;
  const Fields fields = FlaggedFields<Record>({
      FIELD(SalesTaxCodeId, "sales_tax_code_id").Key(),
      FIELD(SalesTaxCodeAbmId, "sales_tax_code_abm_id").NotListed(),
      FIELD(IsTaxable, "is_taxable_bool"),
      FIELD(Code, "code").Width(3),
      FIELD(Description, "description").Width(31),
      FIELD(PurchaseTaxItemId, "purchase_tax_item_id").NullWhenZero(),
      FIELD(SalesTaxItemId, "sales_tax_item_id").NullWhenZero(),
  });
  return Describe<Record>(&SalesTaxCodeEditList::Load, "abmc_sales_tax_code", 14, fields);
}

SmallList AttributesDefinitions() {
  using Record = KAVROAttributesDefinitionEditListElement;
  const Fields fields = EntryFields<Record>({
      FIELD(AttributesDefinitionId, "attributes_definition_id").Key(),
      FIELD(AttributesDefinitionAbmId, "attributes_definition_abm_id").NotListed(),
      FIELD(Name, "name").Width(31),
      FIELD(DataType, "data_type"),
      FIELD(ListAccess, "list_access"),
      FIELD(TransAccess, "trans_access"),
      FIELD(ControlFlags, "control_flags"),
      FIELD(OwnerGuid, "owner_guid").Width(39),
      FIELD(CompanyId, "company_id").NotListed(),
  });
  return Describe<Record>(&AttributesDefinitionEditList::Load, "abmc_attributes_definition", 2, fields);
}

class SmallListTest : public CompanyFileTest, public testing::WithParamInterface<SmallList> {
 protected:
  /// Makes the table hold one row for each of these values of the column.
  void Store(const std::string& column, const std::vector<std::string>& values) {
    Sql("DELETE FROM " + list.table);
    int id = 0;
    for (const std::string& value : values) {
      Sql("INSERT INTO " + list.table + " (" + key + ", " + column + ") VALUES (" + std::to_string(++id) + ", '" +
          value + "')");
    }
  }

  const SmallList& list = GetParam();
  const std::string key = list.fields.front().column;
};

INSTANTIATE_TEST_SUITE_P(All, SmallListTest,
                         testing::Values(CustomerTypes(), JobTypes(), VendorTypes(), CustomerMessages(),
                                         PaymentMethods(), ShippingMethods(), SalesReps(), CustomStyles(),
                                         MemorizedReports(), MemorizedTransactions(), Terms(), Todos(), ListReviews(),
                                         SalesTaxCodes(), AttributesDefinitions()));

TEST_P(SmallListTest, Record) { list.check_record(*this); }

TEST_P(SmallListTest, List) {
  list.check_list(*this);
  for (int type = 0; type < DB_NUMLISTS; ++type) {
    char stamp[DBMgr::kStampSize];
    ASSERT_OK(EditList::GetLoadStamp(static_cast<DBVelMarType>(type), stamp));
    EXPECT_EQ(*stamp != '\0', type == static_cast<int>(list.type)) << "the stamp of list type " << type;
  }
}

TEST_P(SmallListTest, IdZeroIsStoredAsNullAndMatchesNoRow) {
  const auto record = list.make();
  ASSERT_OK(record->Add(trans));
  EXPECT_EQ(Sql("SELECT " + key + " FROM " + list.table), "NULL");
  Sql("UPDATE " + list.table + " SET " + key + " = 0");
  EXPECT_CODE(6042, record->Update(trans));
}

TEST_P(SmallListTest, ListsBooleansAsBytesAndOtherShortsWhole) {
  for (const Field& field : list.fields) {
    if (field.kind != Field::kShort) continue;
    Store(field.column, {"258"});
    EXPECT_EQ(list.walk(*this, field), field.column.ends_with("_bool") ? "[2]" : "[258]") << field.column;
  }
}

TEST_P(SmallListTest, AStoredTextThatDoesNotFitNeverShowsThePreviousRows) {
  const bool ends = list.overlong == Overlong::kEndsTheWalk;
  for (const Field& field : list.fields) {
    if (field.kind < Field::kText || !field.listed) continue;
    Store(field.column, {"1", std::string(4096, '2'), "3"});
    EXPECT_EQ(list.walk(*this, field), ends ? "[1]" : "[1] [] [3]") << field.column;
    EXPECT_EQ(LastStatus().Failed(), ends) << field.column;
  }
}

template <class Record>
void CheckDisplayOrder(CompanyFileTest& test, const std::string& table) {
  SCOPED_TRACE(table);
  test.Sql("INSERT INTO " + table + " (" + table.substr(sizeof("abmc")) + "_id) VALUES (7)");
  ASSERT_OK(Record::UpdateDispIndex({{7, 3}}, test.trans));
  EXPECT_EQ(test.Sql("SELECT display_index_next FROM " + table), "3");
  DisplayIndexNextTag tag{};
  ASSERT_OK(Record::BatchLoadDispIndex(&tag, 1, test.trans));
  EXPECT_THAT(tag, testing::FieldsAre(7, 3));
  test.Sql("DELETE FROM " + table);
}

using ListsTest = CompanyFileTest;

TEST_F(ListsTest, EachTreeKeepsItsOwnDisplayOrder) {
  CheckDisplayOrder<KAVROCustomerTypeEditListElement>(*this, "abmc_customer_type");
  CheckDisplayOrder<KAVROJobTypeEditListElement>(*this, "abmc_job_type");
  CheckDisplayOrder<KAVROVendorTypeEditListElement>(*this, "abmc_vendor_type");
  CheckDisplayOrder<KAVROMemorizedReportsEditListElement>(*this, "abmc_memorized_reports");
  CheckDisplayOrder<KAVROMemorizedTransactionsEditListElement>(*this, "abmc_memorized_transactions");
}

TEST_F(ListsTest, ARemindDateThatDoesNotConvertLeavesTheRowAsItWas) {
  KAVROTodoEditListElement todo;
  todo.SetTodoId(1);
  todo.SetRemindDate("20240229235959.999");
  ASSERT_OK(todo.Add(trans));
  const std::string stored = Sql("SELECT * FROM abmc_todo");

  for (const char* date : {"20241301120000.000", "20230229120000.000", "20240101250000.000", "tomorrow"}) {
    SCOPED_TRACE(date);
    todo.SetRemindDate(date);
    todo.SetTodoId(1);
    EXPECT_CODE(-6034, todo.Update(trans));
    todo.SetTodoId(2);
    EXPECT_CODE(-6032, todo.Add(trans));
  }
  EXPECT_EQ(Sql("SELECT * FROM abmc_todo"), stored);
}

TEST_F(ListsTest, AMemorizedTransactionRefusesAnUnknownCurrencyAndWhatDoesNotConvert) {
  using Record = KAVROMemorizedTransactionsEditListElement;
  Record good;
  good.SetMemorizedTransactionsId(1);
  ASSERT_OK(good.Add(trans));
  const std::string stored = Sql("SELECT * FROM abmc_memorized_transactions");

  Record currency = good, amount = good, date = good;
  currency.SetCurrencyId(9);
  amount.SetAmountAmt("12,50");
  date.SetNextDate("2024/02/30");
  EXPECT_CODE(-6037, currency.Update(trans));
  EXPECT_CODE(-6034, amount.Update(trans));
  EXPECT_CODE(-6034, date.Update(trans));
  EXPECT_EQ(Sql("SELECT * FROM abmc_memorized_transactions"), stored);
}

}  // namespace
