#include "names/name_kinds.h"
#include "support/children.h"

namespace {

using Fields = std::vector<conformance::Field>;

/// The fields that every name has, after its own. `internal` is its internal table.
template <class Record>
Fields WithNameFields(const char* internal, Fields fields) {
  fields.insert(fields.end(), {
                                  FIELD(TimestampTms, "timestamp_tms"),
                                  FIELD(UserModtimestampTms, "modtimestamp_tms"),
                                  FIELD(InternalModtimestampTms, "modtimestamp_tms").In(internal).NotListed(),
                                  FIELD(Name, "name").Width(41),
                                  FIELD(IsHidden, "is_hidden_bool"),
                                  FIELD(IsDeleted, "is_deleted_bool"),
                                  FIELD(IsDeletePending, "is_delete_pending_bool"),
                                  FIELD(SalesRepId, "sales_rep_id"),
                                  FIELD(AttributesId, "attributes_id"),
                                  FIELD(ParentId, "parent_id"),
                                  FIELD(Sublevel, "sublevel"),
                                  FIELD(HasNotes, "has_notes_bool"),
                                  FIELD(TransmitMemo, "transmit_memo_bool").In(internal),
                                  FIELD(OpenDate, "open_date").Date().In(internal).NotListed(),
                                  FIELD(NonemployeePayPeriodEndDate, "nonemployee_pay_period_end_date").Date(),
                                  FIELD(CurrencyId, "currency_id").NullWhenZero(),
                                  FIELD(HasAttachments, "has_attachments_bool"),
                              });
  for (conformance::Field ident : {FIELD(ListIdent, "list_ident"), FIELD(ExternalIdent, "external_ident")}) {
    ident.trimmed = !std::is_same_v<Record, Vendor>;
    fields.push_back(ident.Width(64).In(internal).InsertOnly());
  }
  if constexpr (!std::is_same_v<Record, Other>) {
    fields.insert(fields.end(), {
                                    FIELD(TermsId, "terms_id").NullWhenZero(),
                                    FIELD(SalesTaxCodeId, "sales_tax_code_id"),
                                    FIELD(CountryNum, "country_num"),
                                    FIELD(CreditLimitAmt, "credit_limit_amt").Amount(),
                                    FIELD(EndBalanceAmt, "end_balance_amt").Amount().In(internal),
                                    FIELD(EndBalanceHomeAmt, "end_balance_home_amt").Amount().In(internal),
                                    FIELD(ClassId, "class_id").NullWhenZero(),
                                });
  }
  return fields;
}

template <class Record>
Fields FieldsOf();

template <>
Fields FieldsOf<Customer>() {
  using Record = Customer;
  const char* internal = "abmc_customer_internal";
  Fields own = {
      FIELD(CustomerId, "customer_id").Key(),
      FIELD(CustomerTypeId, "customer_type_id"),
      FIELD(TaxItemId, "tax_item_id"),
      FIELD(PriceLevelId, "price_level_id"),
      FIELD(JobTypeId, "job_type_id"),
      FIELD(PaymentMethodId, "payment_method_id"),
      FIELD(RootId, "root_id").NotListed(),
      FIELD(IsImported, "is_imported_bool"),
      FIELD(ResaleNum, "resale_num").Width(15),
      FIELD(JobDescription, "job_description").Width(99),
      FIELD(JobStatusType, "job_status_type"),
      FIELD(JobStartDate, "job_start_date").Date(),
      FIELD(JobProjectedEndDate, "job_projected_end_date").Date(),
      FIELD(JobEndDate, "job_end_date").Date(),
      FIELD(EstimateTotalAmt, "estimate_total_amt").Amount().In(internal),
      FIELD(LastSendMethodType, "last_send_method_type").NotListed(),
      FIELD(RootDependencyCount, "root_dependency_count").In(internal).NotListed(),
      FIELD(HasUnbilledReimbursable, "has_unbilled_reimbursable_bool").In(internal),
      FIELD(ShipToAbmId, "ship_to_abm_id").Width(16).NotListed(),
      FIELD(IpnSettingsInfo, "ipn_settings_info"),
      FIELD(IpnPaymentOption, "ipn_payment_option"),
  };
  return WithNameFields<Record>(internal, own);
}

template <>
Fields FieldsOf<Other>() {
  using Record = Other;
  Fields own = {
      FIELD(OtherId, "other_id").Key(),
      FIELD(BillingRateLevelId, "billing_rate_level_id"),
      FIELD(IsImported, "is_imported_bool"),
  };
  return WithNameFields<Record>("abmc_other_internal", own);
}

template <>
Fields FieldsOf<Vendor>() {
  using Record = Vendor;
  Fields own = {
      FIELD(VendorId, "vendor_id").Key(),
      FIELD(IsTaxAgency, "is_tax_agency_bool"),
      FIELD(IsTaxOnTax, "is_tax_on_tax_bool"),
      FIELD(IsTaxTrackedOnSales, "is_tax_tracked_on_sales_bool"),
      FIELD(IsTaxTrackedOnPurch, "is_tax_tracked_on_purch_bool"),
      FIELD(BillingRateLevelId, "billing_rate_level_id"),
      FIELD(VendorTypeId, "vendor_type_id"),
      FIELD(SalesTrackingAccountId, "tax_on_sales_tracking_account_id"),
      FIELD(PurchasesTrackingAccountId, "tax_on_purchases_tracking_account_id"),
      FIELD(ReportingPeriodTypeId, "reporting_period_type"),
      FIELD(ReportingPeriodEndsTypeId, "reporting_period_ends_type"),
      FIELD(TaxReturnFormNum, "tax_return_form_num"),
      FIELD(Is1099Vendor, "is_1099_vendor_bool"),
      FIELD(WasImported, "was_imported_bool"),
      FIELD(TaxIdentifier, "tax_identifier").Width(15).Enciphered(),
      FIELD(NameOnCheck, "name_on_check").Width(41),
      FIELD(TaxAgencyNumber, "tax_agency_number").Width(20),
      FIELD(WorkCompExpireDate, "work_comp_expire_date").Date(),
      FIELD(GenInsuranceExpireDate, "gen_insurance_expire_date").Date(),
      FIELD(IsVendorDDEnabled, "is_vendor_dd_enabled_bool").NotListed(),
      FIELD(IsEmailRequired, "is_email_required_bool").NotListed(),
  };
  return WithNameFields<Record>("abmc_vendor_internal", own);
}

/// Every child that a name of this kind holds: its contacts, custom fields, addresses and bank account.
template <class Record>
void FillChildren(Record& name) {
  conformance::FillContact(*name.GetCurrentContact(), 'c');
  if constexpr (!std::is_same_v<Record, Other>) {
    const std::string id = FieldsOf<Record>()[0].get(&name);
    for (const short index : {short{0}, short{1}}) {
      KAVROContactEditElement& contact = *name.GetAddlContact(index);
      contact.SetAlternateId(std::stoi(id));
      contact.SetAdditionalContactsType(static_cast<short>(index + 1));
      conformance::FillContact(contact, static_cast<char>('a' + index));
    }
    conformance::AddCustomFields(*name.GetCustomFields());
  }
  if constexpr (std::is_same_v<Record, Customer>) {
    // A root customer, which holds the addresses.
    name.SetRootId(name.GetCustomerId());
    KAVROShipToEditElement address;
    address.SetNameId(name.GetCustomerId());
    for (long (KAVROShipToEditElement::*set)(const char*) :
         {&KAVROShipToEditElement::SetName, &KAVROShipToEditElement::SetAddressLine1, &KAVROShipToEditElement::SetCity,
          &KAVROShipToEditElement::SetStreetLine5}) {
      EXPECT_EQ((address.*set)("ship"), 0);
    }
    EXPECT_OK(name.GetShipToList()->AddShipTo(address));
  }
  if constexpr (std::is_same_v<Record, Vendor>) {
    KAVROVendorBankAccountEditElement& account = *name.GetCurrentBankAccount();
    account.SetVendorId(name.GetVendorId());
    account.SetBankRefName("Main");
    account.SetBankRoutingNum("021000021");
    account.SetBankAccountNum("4455667788");
    account.SetBankAccountType(1);
  }
}

/// Where the children lie; {} is the name's id.
template <class Record>
std::vector<conformance::ChildRows> ChildTables() {
  const std::string word = Kind<Record>::kWord;
  std::vector<conformance::ChildRows> tables{
      {"abmc_contacts", "name_id = {} OR alternate_id = {}"},
      {"lm_field_info", "contact_id IN (SELECT contacts_abm_id FROM abmc_contacts WHERE alternate_id = {})"},
      {"abmc_custom_field",
       "abm_id IN (SELECT " + word + "_abm_id FROM abmc_" + word + "_user WHERE " + word + "_id = {})"},
  };
  if (std::is_same_v<Record, Customer>) tables.push_back({"abmc_ship_to", "name_id = {}"});
  if (std::is_same_v<Record, Vendor>) tables.push_back({"abmc_vendor_bank_account", "vendor_id = {}"});
  return tables;
}

template <class Record>
class NameTest : public CompanyFileTest {
 public:
  conformance::Subject<Record> Subject() {
    conformance::Subject<Record> subject(user.c_str(), conformance::kVelmarTable, FieldsOf<Record>());
    return subject
        .Adding([id = FieldsOf<Record>()[0].get](Record& name, conformance::Transaction t) {
          name.GetCurrentContact()->SetNameId(std::stol(id(&name)));
          return name.Add(t);
        })
        .WithChildren(FillChildren<Record>, ChildTables<Record>());
  }

  /// Stores name 1, and answers it as it loads.
  Record Stored() {
    Record name = NewName<Record>(1);
    name.SetUserModtimestampTms(77);
    name.SetExternalIdent("ext");
    EXPECT_OK(name.Add(trans));
    EXPECT_OK(name.Load(1, trans));
    return name;
  }

  /// The numbers of user rows, internal rows and current contacts.
  std::string Rows() {
    return Sql("SELECT (SELECT count(*) FROM " + user + "), (SELECT count(*) FROM " + internal +
               "), (SELECT count(*) FROM abmc_contacts WHERE expired_date IS NULL AND name_id IS NOT NULL)");
  }

  template <class What>
  std::string Listed(bool changed_only, What what) {
    return Walk<typename Kind<Record>::Iterator>(
        [&](auto** out) {
          typename Kind<Record>::List list;
          changed_only ? list.LoadElementsByModTime(out, trans) : list.Load(out, trans);
        },
        what);
  }

  const std::string user = std::string("abmc_") + Kind<Record>::kWord + "_user";
  const std::string internal = std::string("abmc_") + Kind<Record>::kWord + "_internal";
};

using AllNames = testing::Types<Customer, Other, Vendor>;
TYPED_TEST_SUITE(NameTest, AllNames);

TYPED_TEST(NameTest, Record) { this->Subject().Check(*this); }

TYPED_TEST(NameTest, List) {
  this->Subject().template CheckList<typename Kind<TypeParam>::List, typename Kind<TypeParam>::Iterator>(*this);
}

TYPED_TEST(NameTest, EachSetterMarksItsOwnHalfOnly) {
  this->Stored();
  this->FailOn("UPDATE", this->user);
  for (const conformance::Field& field : FieldsOf<TypeParam>()) {
    TypeParam name;
    ASSERT_OK(name.Load(1, this->trans));
    field.set(&name, field.get(&name));
    const std::string stamp = "SELECT db_modified_tms FROM " + this->internal;
    const std::string before = this->Sql(stamp);
    this->Listed(false, [](auto&) { return ""; });  // moves the clock on
    const bool marks = !field.key && field.column != "external_ident";
    EXPECT_EQ(name.Update(this->trans).Failed(), marks && field.table.empty()) << field.column;
    EXPECT_EQ(this->Sql(stamp) != before, marks && !field.table.empty()) << field.column;
  }
}

TYPED_TEST(NameTest, TheListBringsTheCurrentContactAndSeesEitherHalfChange) {
  for (const long id : {3, 1, 2}) {
    auto name = NewName<TypeParam>(id);
    name.GetCurrentContact()->SetEmail(std::to_string(id).c_str());
    name.GetCurrentContact()->SetTitle("Dr");
    ASSERT_OK(name.Add(this->trans));
    if (id == 2) {
      ASSERT_OK(name.GetCurrentContact()->Expire(this->trans));
    }
  }
  const auto contact = [](const TypeParam& name) {
    return std::string(name.GetCurrentContact()->GetEmail()) + name.GetCurrentContact()->GetTitle();
  };
  const std::string title = std::is_same_v<TypeParam, Other> ? "" : "Dr";
  EXPECT_EQ(this->Listed(false, contact), "1" + title + " 3" + title);

  TypeParam name;
  ASSERT_OK(name.LoadInternal(3, this->trans));
  name.SetTransmitMemo(1);
  ASSERT_OK(name.Update(this->trans));
  EXPECT_EQ(this->Listed(true, contact), "3" + title);
}

TYPED_TEST(NameTest, HalvesLoadAlone) {
  this->Stored();
  this->Sql("UPDATE " + this->internal + " SET external_ident = 'internal', transmit_memo_bool = 1");
  TypeParam name;
  const auto shown = [&] {
    return TEXT(name, Name) + "|" + TEXT(name, ExternalIdent) + "|" + std::to_string(name.GetTransmitMemo()) + "|" +
           name.GetCurrentContact()->GetCity();
  };
  ASSERT_OK(name.Load(1, this->trans));
  EXPECT_EQ(shown(), "Acme|internal|1|Perth");
  ASSERT_OK(name.LoadUser(1, this->trans));
  EXPECT_EQ(shown(), "Acme|ext|0|Perth");
  ASSERT_OK(name.LoadInternal(1, nullptr));
  EXPECT_EQ(shown(), "|internal|1|");
  EXPECT_OK(name.LoadUser(2, this->trans));
  EXPECT_CODE(6042, name.LoadInternal(2, this->trans));
}

TYPED_TEST(NameTest, AMissingUserRowStopsTheUpdateOfAllButOtherNames) {
  TypeParam name = this->Stored();
  this->Sql("DELETE FROM " + this->user);
  name.SetName("Gone");
  name.GetCurrentContact()->SetCity("Hobart");
  constexpr bool kGoesOn = std::is_same_v<TypeParam, Other>;
  EXPECT_CODE(kGoesOn ? 0 : 6042, name.Update(this->trans));
  EXPECT_EQ(this->Sql("SELECT city FROM abmc_contacts"), kGoesOn ? "Hobart" : "Perth");
}

TYPED_TEST(NameTest, RepairRebuildsOnlyAMissingInternalRow) {
  TypeParam name = this->Stored();
  EXPECT_CODE(-6185, name.RepairMissingInternal(1, this->trans));
  EXPECT_CODE(-6185, name.RepairMissingInternal(2, this->trans));
  this->Sql("DELETE FROM " + this->internal);
  EXPECT_CODE(6042, name.Load(1, this->trans));
  this->Hide(this->internal);
  EXPECT_CODE(-6024, name.RepairMissingInternal(1, this->trans));
  this->Heal();

  ASSERT_OK(name.RepairMissingInternal(1, this->trans));
  EXPECT_STREQ(name.GetCurrentContact()->GetCity(), "Perth");
  EXPECT_NE(TEXT(name, ListIdent), "");
  EXPECT_EQ(this->Sql("SELECT modtimestamp_tms, open_date, external_ident, list_ident FROM " + this->internal),
            "77|NULL|ext|" + TEXT(name, ListIdent));
  if constexpr (!std::is_same_v<TypeParam, Other>) {
    EXPECT_EQ(this->Sql("SELECT end_balance_amt, end_balance_home_amt FROM " + this->internal), "0.00000|0.00000");
  }
}

TYPED_TEST(NameTest, DeleteIsAllOrNothingInsideTheCallersTransaction) {
  TypeParam name = this->Stored();
  this->FailOn("DELETE", this->user);
  this->trans->BeginTransaction();
  ASSERT_OK(NewName<TypeParam>(2).Add(this->trans));
  EXPECT_CODE(-6026, name.Delete(this->trans));
  ASSERT_EQ(this->trans->Commit(), 0);
  EXPECT_EQ(this->Rows(), "2|2|2");
  this->Heal();

  this->trans->BeginTransaction();
  EXPECT_OK(name.Delete(this->trans));
  EXPECT_EQ(this->Rows(), "2|2|2");
  ASSERT_EQ(this->trans->Commit(), 0);
  EXPECT_EQ(this->Rows(), "1|1|1");
  EXPECT_CODE(6042, name.Delete(this->trans));
}

TYPED_TEST(NameTest, AFailedCommitOfDeleteIsLoggedUnderTheClassName) {
  TypeParam name = this->Stored();
  this->FailOn("UPDATE", "kavro_file");
  EXPECT_TRUE(name.Delete(this->trans).Failed());
  EXPECT_THAT(this->log, testing::ContainsRegex(std::string("OBJ_LOCK_ERROR: Commit.. failed with code=-[0-9]+ in ") +
                                                Kind<TypeParam>::kClass + "::Delete\\."));
  EXPECT_EQ(this->Rows(), "1|1|1");
}

TYPED_TEST(NameTest, DisplayOrderAndDatesAreThoseOfItsTables) {
  this->Stored();
  ASSERT_OK(TypeParam::UpdateDispIndex({{1, 9}}, this->trans));
  DisplayIndexNextTag tag{};
  ASSERT_OK(TypeParam::BatchLoadDispIndex(&tag, 1, this->trans));
  EXPECT_EQ(tag.display_index_next_value, 9);
  this->Sql("UPDATE " + this->internal + " SET open_date = '2020-03-04'");
  ASSERT_OK(TypeParam::ConvertDate(this->file.get()));
  EXPECT_EQ(this->Sql("SELECT display_index_next, open_date FROM " + this->internal), "9|2020/03/04");
}

template <class Record>
class TradingNameTest : public NameTest<Record> {
 public:
  static void SetCustomField(Record& name, long position, const char* text) {
    KAVROCustomFieldEditElement field;
    field.SetPosition(position);
    field.SetField(text);
    EXPECT_OK(name.GetCustomFields()->AddCustomField(field));
  }
  static void SetAdditionalContact(Record& name, short index, const char* last_name) {
    KAVROContactEditElement& contact = *name.GetAddlContact(index);
    contact.SetAlternateId(1);
    contact.SetAdditionalContactsType(static_cast<short>(index + 1));
    contact.SetLastName(last_name);
  }

  /// Stores name 1 with a custom field and its second additional contact, and answers it as it loads.
  Record WithChildren() {
    Record name = NewName<Record>(1);
    SetCustomField(name, 1, "red");
    SetAdditionalContact(name, 1, "Second");
    EXPECT_OK(name.Add(this->trans));
    EXPECT_OK(name.Load(1, this->trans));
    return name;
  }

  std::string Children() {
    return this->Sql(
        "SELECT (SELECT group_concat(field) FROM abmc_custom_field), "
        "(SELECT group_concat(ifnull(last_name, city)) FROM abmc_contacts NOT INDEXED WHERE expired_date IS NULL)");
  }
};

using TradingNames = testing::Types<Customer, Vendor>;
TYPED_TEST_SUITE(TradingNameTest, TradingNames);

TYPED_TEST(TradingNameTest, ChildrenAreAddedLoadedAndUpdatedWithoutTheirOwnerChanging) {
  TypeParam name = this->WithChildren();
  EXPECT_EQ(this->Children(), "red|Perth,Second");
  EXPECT_STREQ(name.GetAddlContact(1)->GetLastName(), "Second");
  for (const short index : {short{-1}, short{2}}) EXPECT_EQ(name.GetAddlContact(index), name.GetAddlContact(0));

  this->FailOn("UPDATE", this->user);
  name.GetCustomFields()->Index(1)->SetField("blue");
  ASSERT_OK(name.Update(this->trans));
  EXPECT_EQ(this->Children(), "blue|Perth,Second");
  name.GetCurrentContact()->SetCity("Hobart");
  name.GetAddlContact(0)->SetLastName("First");
  name.GetAddlContact(1)->SetLastName("Other");
  ASSERT_OK(name.Update(this->trans));
  EXPECT_EQ(this->Children(), "blue|Hobart,Other,First");
}

TYPED_TEST(TradingNameTest, CustomFieldsOfAMissingNameAreNotStored) {
  TypeParam name;
  this->SetCustomField(name, 1, "orphan");
  EXPECT_CODE(6042, name.Update(this->trans));
  EXPECT_EQ(this->Children(), "NULL|NULL");
}

TYPED_TEST(TradingNameTest, ANameMarkedDeletedLosesItsCustomFieldsAndWritesNoChild) {
  TypeParam name = this->WithChildren();
  name.SetIsDeleted(1);
  name.SetTransmitMemo(1);
  name.GetCurrentContact()->SetCity("Hobart");
  ASSERT_OK(name.Update(this->trans));
  EXPECT_EQ(this->Children(), "NULL|Perth,Second");
  EXPECT_EQ(this->Sql("SELECT is_deleted_bool, transmit_memo_bool FROM " + this->user + ", " + this->internal), "1|1");
}

TYPED_TEST(TradingNameTest, DeleteTakesTheCustomFieldsAndLeavesAdditionalContacts) {
  ASSERT_OK(this->WithChildren().Delete(this->trans));
  EXPECT_EQ(this->Children(), "NULL|Second");
}

TYPED_TEST(TradingNameTest, ARetryAfterAFailureStoresEverything) {
  TypeParam name = this->WithChildren();
  name.SetTransmitMemo(1);
  name.GetCurrentContact()->SetCity("Hobart");
  this->SetAdditionalContact(name, 0, "First");
  this->SetCustomField(name, 2, "blue");
  this->FailOn("UPDATE", this->internal);
  this->trans->BeginTransaction();
  EXPECT_CODE(-6025, name.Update(this->trans));
  this->trans->Rollback();
  this->Heal();
  ASSERT_OK(name.Update(this->trans));
  EXPECT_EQ(this->Children(), "red,blue|Hobart,Second,First");
}

}  // namespace
