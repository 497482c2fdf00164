#include <kavro/platform/sensitive_data.h>

#include "names/name_kinds.h"

namespace {

using Account = KAVROVendorBankAccountEditElement;
using testing::HasSubstr;
using testing::StartsWith;

constexpr const char* kTaxId = "98-7654321";
constexpr const char* kRouting = "021000021";
constexpr const char* kNumber = "4455667788";

Account NewAccount(const char* name = "Main") {
  Account account;
  account.SetVendorId(1);
  account.SetBankRefName(name);
  account.SetBankRoutingNum(kRouting);
  account.SetBankAccountNum(kNumber);
  account.SetBankAccountType(1);
  return account;
}

class VendorTest : public CompanyFileTest {
 public:
  VendorTest() {
    notices.clear();
    Vendor::ResetErrorsSeenAndProvideMsgProc([](const char* notice) { notices += notice; });
  }
  ~VendorTest() override { Vendor::ResetErrorsSeenAndProvideMsgProc(nullptr); }

  /// Stores a vendor with a tax identifier.
  Vendor Stored(long id = 1) {
    Vendor vendor = NewName<Vendor>(id);
    vendor.SetTaxIdentifier(kTaxId);
    EXPECT_OK(vendor.Add(trans));
    return vendor;
  }

  template <class What>
  std::string Listed(What what) {
    return Walk<VendorEDIterator>([&](auto** out) { VendorEditList().Load(out, trans); }, what);
  }

  /// Each row's name, with a * when it is current.
  std::string History() {
    return Sql(
        "SELECT group_concat(bank_ref_name || iif(expired_date IS NULL, '*', '')) FROM abmc_vendor_bank_account");
  }

  void SetFeature(bool on) {
    options.vendor_bank_encryption = on;
    Reopen();
  }
  void LoseKey() {
    options.key_file.clear();
    Reopen();
  }

  static inline std::string notices;
};

TEST_F(VendorTest, NoSecretIsStoredInTheClearOrEncipheredTwice) {
  Vendor vendor = Stored();
  *vendor.GetCurrentBankAccount() = NewAccount();
  for (const char* name : {"Second", "Third"}) {
    vendor.SetName(name);
    vendor.GetCurrentBankAccount()->SetBankRefName(name);
    ASSERT_OK(vendor.Update(trans));
  }
  ASSERT_OK(vendor.Load(1, trans));
  EXPECT_EQ(TEXT(vendor, TaxIdentifier), kTaxId);
  EXPECT_EQ(TEXT(*vendor.GetCurrentBankAccount(), BankRoutingNum), kRouting);
  EXPECT_EQ(TEXT(*vendor.GetCurrentBankAccount(), BankAccountNum), kNumber);
  ASSERT_OK(vendor.Update(trans));
  ASSERT_OK(vendor.Delete(trans));
  EXPECT_EQ(History(), "Second,Third*");
  for (const char* secret : {kTaxId, kRouting, kNumber}) EXPECT_FALSE(Leaked(secret)) << secret;
}

TEST_F(VendorTest, ABankAccountThatCannotBeReadFailsTheLoadButASecondOneDoesNot) {
  Vendor vendor = Stored();
  ASSERT_OK(NewAccount().Add(trans));
  FailReading("abmc_vendor_bank_account", "bank_ref_name");
  EXPECT_CODE(-6024, vendor.Load(1, trans));
  Heal();
  ASSERT_OK(NewAccount().Add(trans));
  EXPECT_OK(vendor.Load(1, trans));
}

TEST_F(VendorTest, DeletingAnAbsentIdSparesTheCustomFieldsThatTheElementHeldBefore) {
  Vendor vendor = NewName<Vendor>(1);
  ASSERT_OK(vendor.GetCustomFields()->AddCustomField({}));
  ASSERT_OK(vendor.Add(trans));
  vendor.SetVendorId(9);
  EXPECT_CODE(6042, vendor.Delete(trans));
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_custom_field"), "1");
}

TEST_F(VendorTest, LoadSecureLastsButLoadUserDeciphers) {
  Vendor vendor = Stored();
  const std::string stored = Sql("SELECT tax_identifier FROM abmc_vendor_user");
  ASSERT_OK(vendor.LoadSecure(1, trans));
  ASSERT_OK(vendor.Load(1, trans));
  EXPECT_EQ(vendor.GetElement()->tax_identifier, stored);
  ASSERT_OK(vendor.LoadUser(1, trans));
  EXPECT_EQ(TEXT(vendor, TaxIdentifier), kTaxId);

  options.file_version = 2302;
  Reopen();
  ASSERT_OK(vendor.LoadUser(1, trans));
  EXPECT_EQ(vendor.GetElement()->tax_identifier, stored);
}

TEST_F(VendorTest, WithoutTheKeyLoadsReportAndWritesAreRefused) {
  Vendor vendor = Stored();
  ASSERT_OK(NewAccount().Add(trans));
  LoseKey();
  ASSERT_OK(vendor.Load(1, trans));
  EXPECT_THAT(notices, HasSubstr("<b>Vendor Tax Identification Number</b><br> field for <b>Acme</b>"));
  EXPECT_TRUE(Logged("Decryption error in DDVendorPIIData:  for 'DD Vendor Bank Routing Number'"));
  EXPECT_TRUE(Account().LoadCurrent(1, trans).Failed());

  vendor.SetTaxIdentifier(kTaxId);
  EXPECT_CODE(-1, vendor.Update(trans));
  EXPECT_TRUE(Logged("4/5: Unable to encrypt vendor sensitive data, RecNum:1"));
  EXPECT_CODE(-1, NewAccount("New").Update(trans));
  EXPECT_TRUE(Logged("4/5: DDVendorPIIData: Unable to encrypt DD vendor sensitive data, RecNum:1"));
  EXPECT_EQ(History(), "Main*");

  vendor.SetTaxIdentifierRaw("as it is");
  vendor.GetCurrentBankAccount()->SetBankRefName("Renamed");
  ASSERT_OK(vendor.GetCurrentBankAccount()->UpdateSecure());
  ASSERT_OK(vendor.Update(trans));
  EXPECT_EQ(Sql("SELECT tax_identifier FROM abmc_vendor_user"), "as it is");
  EXPECT_EQ(History(), "Main,Renamed*");
}

TEST_F(VendorTest, WithProtectionOffSecretsAreStoredAsGiven) {
  options.protection_switch_2303 = 1;
  Reopen();
  Stored();
  ASSERT_OK(NewAccount().Add(trans));
  ASSERT_OK(Vendor().Load(1, trans));
  EXPECT_EQ(Sql("SELECT tax_identifier, bank_account_num FROM abmc_vendor_user, abmc_vendor_bank_account"),
            std::string(kTaxId) + "|" + kNumber);
  EXPECT_TRUE(Logged("DDVendorPIIData: Skipping to encrypt DD vendor sensitive data, RecNum:1"));
  EXPECT_TRUE(Logged("DDVendorPIIData: Skipping to decrypt DD vendor sensitive data, RecNum:1"));
}

TEST_F(VendorTest, AddAlwaysMakesAGuidAndSkipsAnInvalidAccount) {
  Vendor vendor = NewName<Vendor>(1);
  vendor.SetVendorGUID("mine");
  *vendor.GetCurrentBankAccount() = NewAccount();
  vendor.GetCurrentBankAccount()->SetBankRoutingNum("");
  ASSERT_OK(vendor.Add(trans));
  EXPECT_EQ(History(), "NULL");
  const std::string first = TEXT(vendor, VendorGUID);
  EXPECT_THAT(first, testing::MatchesRegex("\\{[0-9A-F-]{36}\\}"));
  for (const std::string given : {"mine", ""}) {
    vendor.SetVendorGUID(given.c_str());
    ASSERT_OK(vendor.Update(trans));
    const std::string stored = Sql("SELECT vendor_guid FROM abmc_vendor_user");
    EXPECT_TRUE(given.empty() ? stored.size() == 38 && stored != first : stored == given) << stored;
  }
}

TEST_F(VendorTest, TheListAloneReadsTheRegionalColumns) {
  Vendor vendor = Stored(7);
  char bacs[257] = "31926819";
  ASSERT_OK(vendor.EncryptVendorColumnValue(bacs, false, sizeof(bacs)));
  Sql("UPDATE abmc_vendor_user SET is_t5018_vendor_bool = 1, is_t4a_vendor_bool = 2, is_tax_billable_bool = 3, "
      "is_tax_exception_data_valid_bool = 4, is_tax_app_method_accrual_bool = 5, vendor_dental_insurance = 6, "
      "business_number = 'n', tax_label = 'l', bacs_account_name = 'a', bacs_sort_code = 's', bacs_account_number = '" +
      std::string(bacs) + "'");
  EXPECT_EQ(Listed([](const Vendor& v) {
              return testing::Message() << v.GetIsT5018Vendor() << v.GetIsT4AVendor() << v.GetIsTaxBillable()
                                        << v.GetIsTaxExceptionDataValid() << v.GetIsTaxAppMethodAccrual()
                                        << v.GetVendorDentalInsurance() << v.GetCurrentContact()->GetNameId()
                                        << TEXT(v, BusinessNumber) << TEXT(v, TaxLabel) << TEXT(v, BacsAccountName)
                                        << TEXT(v, BacsSortCode) << TEXT(v, BacsAccountNumber);
            }),
            "1234567nlas31926819");

  const std::tuple<std::string, size_t, std::string> refusals[] = {
      {"bacs_account_number", 21, "Failed setting Bacs Account Number"},
      {"bacs_sort_code", 9, "Failed setting Bacs Sort Code"},
      {"bacs_account_name", 42, "Failed settting Bacs Account Name"},
      {"tax_label", 21, "Failed setting Tax Label"},
      {"business_number", 16, "Failed on Business Number"},
      {"name", 42, "Failed"},
  };
  for (const auto& [column, length, message] : refusals) {
    Sql("UPDATE abmc_vendor_user SET " + column + " = '" + std::string(length, 'x') + "'");
    EXPECT_EQ(Listed([](auto&) { return "row"; }), "");
    EXPECT_EQ(LastStatus().GetStatusMessage(), message);
  }
  EXPECT_TRUE(Logged("0/6: Failed setting BACS Account Number."));
}

TEST_F(VendorTest, TheListReportsATaxIdentifierOfAnotherVendorAndGoesOn) {
  for (const long id : {1, 2, 3}) Stored(id);
  Sql("UPDATE abmc_vendor_user SET tax_identifier = (SELECT tax_identifier FROM abmc_vendor_user WHERE vendor_id = 1) "
      "WHERE vendor_id = 2");
  EXPECT_EQ(Listed([](const Vendor& v) { return TEXT(v, TaxIdentifier); }), std::string(kTaxId) + "  " + kTaxId);
  EXPECT_THAT(notices, HasSubstr("Vendor Tax Identification Number"));
}

using BankAccountTest = VendorTest;

TEST_F(BankAccountTest, AChangeMakesANewVersion) {
  SetFeature(false);
  Account account = NewAccount(" Main ");
  ASSERT_OK(account.Update(trans));
  EXPECT_FALSE(account.IsDirty());
  EXPECT_FALSE(account.IsValid(true));
  EXPECT_EQ(Sql("SELECT vendor_id, bank_routing_num, bank_account_num, bank_account_type, company_id "
                "FROM abmc_vendor_bank_account"),
            "1|021000021|4455667788|1|NULL");
  ASSERT_OK(account.LoadCurrent(1, trans));
  EXPECT_TRUE(account.IsValid(true));
  ASSERT_OK(account.Update(trans));
  EXPECT_EQ(History(), "Main*");

  account.SetBankRefName("New");
  account.SetCompanyId(5);
  FailOn("INSERT", "abmc_vendor_bank_account");
  EXPECT_CODE(-6023, account.Update(trans));
  EXPECT_EQ(History(), "Main*");
  Heal();
  ASSERT_OK(account.Update(trans));
  EXPECT_EQ(History(), "Main,New*");
  EXPECT_EQ(Sql("SELECT count(DISTINCT bank_account_guid) FROM abmc_vendor_bank_account"), "2");

  ASSERT_OK(account.Load(1, trans));
  EXPECT_EQ(TEXT(account, ExpiredDate).size(), 10);
  EXPECT_CODE(6042, account.Expire(trans));
  EXPECT_CODE(-6028, Account().Expire(trans));
  ASSERT_OK(account.LoadCurrent(1, trans));
  EXPECT_EQ(account.GetCompanyId(), 5);
  ASSERT_OK(account.Expire(trans));
  EXPECT_EQ(History(), "Main,New");
}

TEST_F(BankAccountTest, ALoadWithoutARowSaysSo) {
  Account account = NewAccount();
  EXPECT_CODE(6042, account.Load(9, trans));
  EXPECT_CODE(6042, account.LoadCurrent(1, trans));
  EXPECT_EQ(account.GetVendorBankAccountId(), 0);
  EXPECT_EQ(TEXT(account, BankRefName), "");
  trans->BeginTransaction();
  trans->MarkFailed();
  EXPECT_CODE(-6000, account.LoadCurrent(1, trans));
}

TEST_F(BankAccountTest, UpdateSecureNeverLetsPlainNumbersThrough) {
  Account account = NewAccount();
  ASSERT_OK(account.UpdateSecure());
  ASSERT_OK(account.LoadCurrent(1, trans));
  ASSERT_OK(account.Update(trans));
  EXPECT_EQ(History(), "Main,Main*");
  EXPECT_FALSE(Leaked(kNumber));
  ASSERT_OK(account.LoadFromDB(2, trans));
  EXPECT_THAT(TEXT(account, BankAccountNum), StartsWith(std::string(kEncryptionMarker)));
}

TEST_F(BankAccountTest, MigrationEnciphersTheRetiredRowToo) {
  SetFeature(false);
  Account account = NewAccount();
  ASSERT_OK(account.Add(trans));
  EXPECT_CODE(-6028, NewAccount().MigrationUpdate(trans));
  ASSERT_OK(account.LoadCurrent(1, trans));
  account.SetBankAccountNum("1122334455");
  ASSERT_OK(account.MigrationUpdate(trans));
  EXPECT_CODE(6042, account.MigrationUpdate(trans));
  EXPECT_EQ(History(), "Main,Main*");

  SetFeature(true);
  for (const char* secret : {kRouting, kNumber, "1122334455"}) EXPECT_FALSE(Leaked(secret)) << secret;
  ASSERT_OK(account.Load(1, trans));
  EXPECT_EQ(TEXT(account, BankAccountNum), kNumber);
  ASSERT_OK(account.LoadCurrent(1, trans));
  EXPECT_EQ(TEXT(account, BankAccountNum), "1122334455");
}

TEST_F(BankAccountTest, FindAnyOrCreateNewMakesAnExpiredRowOnce) {
  ASSERT_OK(NewAccount().Add(trans));
  Account account = NewAccount("Old");
  for (int round = 0; round < 2; ++round) {
    ASSERT_OK(account.FindAnyOrCreateNew(trans));
    EXPECT_EQ(History(), "Main*,Old");
    EXPECT_EQ(account.GetVendorBankAccountId(), 2);
    EXPECT_EQ(TEXT(account, BankAccountGUID),
              Sql("SELECT bank_account_guid FROM abmc_vendor_bank_account WHERE vendor_bank_account_id = 2"));
  }
  EXPECT_FALSE(Leaked(kNumber));
}

}  // namespace
