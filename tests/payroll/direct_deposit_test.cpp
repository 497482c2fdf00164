#include <kavro/payroll/direct_deposit.h>

#include "support/fixture.h"

namespace {

using Slot = KAVRODirectDepositEditElement;

constexpr const char* kRouting = "021000089";
constexpr const char* kAccount = "4400123987440012398744001";

class DirectDepositTest : public CompanyFileTest {
 public:
  static Slot Filled() {
    Slot slot;
    slot.SetEmployeeId(7);
    slot.SetPosition(2);
    slot.SetBankRefName("Harbor Savings");
    slot.SetBankRoutingNum(kRouting);
    slot.SetBankAccountNum(kAccount);
    slot.SetBankAccountType(1);
    slot.SetAmountAmt("150.00000");
    slot.SetAmountPct("12.50000");
    return slot;
  }

  static std::string Details(const Slot& slot) {
    return (testing::Message() << slot.GetEmployeeId() << "|" << slot.GetPosition() << "|" << TEXT(slot, BankRefName)
                               << "|" << TEXT(slot, BankRoutingNum) << "|" << TEXT(slot, BankAccountNum) << "|"
                               << slot.GetBankAccountType() << "|" << TEXT(slot, AmountAmt) << "|"
                               << TEXT(slot, AmountPct))
        .GetString();
  }

  /// How many rows are current, and how many expired.
  std::string Versions() {
    return Sql("SELECT count(*) - count(expired_date), count(expired_date) FROM es_direct_deposit");
  }
};

TEST_F(DirectDepositTest, TheMarkerNeedsSomethingAfterIt) {
  EXPECT_TRUE(IsEncryptedColumnValue("AQAj777Kx"));
  for (const char* plain : {"AQAj777K", "aqaj777kx", ""}) EXPECT_FALSE(IsEncryptedColumnValue(plain)) << plain;
}

TEST_F(DirectDepositTest, NumbersAreStoredEncipheredAndLoadPlain) {
  Slot slot = Filled();
  ASSERT_OK(slot.Add(trans));
  EXPECT_FALSE(Leaked(kRouting) || Leaked(kAccount));
  EXPECT_EQ(Sql("SELECT bank_account_num FROM es_direct_deposit"), TEXT(slot, BankAccountNum));

  Slot current;
  ASSERT_OK(current.LoadCurrent(7, 2, trans));
  EXPECT_EQ(Details(current), Details(Filled()));
  ASSERT_OK(slot.Load(slot.GetElement()->direct_deposit_abm_id, trans));
  EXPECT_EQ(Details(slot), Details(Filled()));

  EXPECT_OK(slot.Load("absent", trans));
  EXPECT_EQ(Details(slot), Details(Slot()));
  EXPECT_CODE(6042, slot.LoadSecure("absent", trans));
}

TEST_F(DirectDepositTest, WithTheSwitchOffNumbersPassUnchanged) {
  Slot enciphered = Filled();
  enciphered.SetPosition(0);
  ASSERT_OK(enciphered.Add(trans));
  options.protection_switch_2804 = 1;
  Reopen();
  ASSERT_OK(Filled().Add(trans));
  EXPECT_EQ(Sql("SELECT employee_id, position, bank_ref_name, bank_routing_num, bank_account_num, bank_account_type, "
                "amount_amt, amount_pct FROM es_direct_deposit WHERE position = 2"),
            Details(Filled()));
  Slot loaded;
  ASSERT_OK(loaded.LoadCurrent(7, 0, trans));
  EXPECT_EQ(Details(loaded), Details(enciphered));
}

TEST_F(DirectDepositTest, UpdateMakesAVersionForEachChangeAndNoOther) {
  Slot slot = Filled();
  ASSERT_OK(slot.Update(trans));
  int expired = 0;
  for (const auto& change : std::vector<std::function<void()>>{
           [&] { slot.SetBankRefName("Dock Street"); },
           [&] { slot.SetBankRoutingNum("1"); },
           [&] { slot.SetBankAccountNum("2"); },
           [&] { slot.SetBankAccountType(2); },
           [&] { slot.SetAmountAmt("3.00000"); },
           [&] { slot.SetAmountPct(""); },
       }) {
    change();
    ASSERT_OK(slot.Update(trans));
    ASSERT_OK(slot.Update(trans));  // now with stored forms
    EXPECT_EQ(Versions(), "1|" + std::to_string(++expired));
  }
  slot.SetBankRoutingNum(" 1 ");
  ASSERT_OK(slot.Update(trans));
  EXPECT_EQ(Versions(), "1|6");
  EXPECT_EQ(Sql("SELECT DISTINCT length(expired_date) FROM es_direct_deposit WHERE expired_date"), "10");
  ASSERT_OK(slot.LoadCurrent(7, 2, trans));
  EXPECT_EQ(Details(slot), "7|2|Dock Street|1|2|2|3.00000|");
}

TEST_F(DirectDepositTest, AFailedUpdateLeavesTheCurrentAccount) {
  ASSERT_OK(Filled().Add(trans));
  Slot changed = Filled();
  changed.SetAmountAmt("plenty");
  EXPECT_CODE(-6023, changed.Update(trans));
  EXPECT_EQ(Versions(), "1|0");

  changed.SetAmountAmt("1");
  FailOn("UPDATE", "es_direct_deposit");
  EXPECT_CODE(-6028, changed.Update(trans));
  Heal();

  options.key_file.clear();
  Reopen();
  EXPECT_CODE(-1, Filled().Update(trans));
  EXPECT_TRUE(Logged("4/5: Unable to encrypt direct deposit sensitive data"));
  EXPECT_EQ(Versions(), "1|0");

  trans->BeginTransaction();
  trans->MarkFailed();
  EXPECT_CODE(-6000, changed.Update(trans));
  EXPECT_CODE(-6000, changed.LoadCurrent(7, 2, trans));
}

TEST_F(DirectDepositTest, OnlyTheRoutingNumberFailsALoad) {
  Slot slot = Filled();
  slot.SetBankAccountNumRaw("AQAj777Kdamaged");
  ASSERT_OK(slot.Add(trans));
  const std::string id = TEXT(slot, DirectDepositAbmId);
  EXPECT_OK(slot.LoadCurrent(7, 2, trans));
  EXPECT_EQ(TEXT(slot, BankAccountNum), "AQAj777Kdamaged");
  EXPECT_TRUE(Logged(
      "0/6: Employee DD Bank Details decryption failure. Failed to decrypt bank account number for record ID: " + id +
      " Error: "));

  slot = Filled();
  slot.SetBankRoutingNum("0123456789");
  ASSERT_OK(slot.Update(trans));
  EXPECT_CODE(DMDatabase::kDoesNotFit, slot.LoadCurrent(7, 2, trans));
  EXPECT_TRUE(Logged("Failed to decrypt bank routing number"));
}

TEST_F(DirectDepositTest, UpdateSecureRewritesTheNumbersInPlace) {
  Sql("INSERT INTO es_direct_deposit (direct_deposit_abm_id, employee_id, position, bank_routing_num, "
      "bank_account_num) "
      "VALUES ('old', 7, 2, '021000089', '55501234')");
  const std::string stored =
      "SELECT bank_ref_name, substr(bank_routing_num, 1, 8), substr(bank_account_num, 1, 8), db_modified_tms > '' FROM "
      "es_direct_deposit";
  Slot slot;
  ASSERT_OK(slot.LoadCurrent(7, 2, trans));
  ASSERT_OK(slot.UpdateSecure(trans));
  EXPECT_EQ(Sql(stored), "NULL|02100008|55501234|NULL");

  ASSERT_OK(slot.LoadCurrentSecure(7, 2, trans));
  slot.SetBankRefName("not written");
  ASSERT_OK(slot.UpdateSecure(trans));
  EXPECT_EQ(Sql(stored), "NULL|AQAj777K|AQAj777K|1");

  ASSERT_OK(slot.LoadCurrent(7, 2, trans));
  EXPECT_THAT(TEXT(slot, BankAccountNum), testing::StartsWith("AQAj777K"));
  ASSERT_OK(slot.Update(trans));
  EXPECT_EQ(Versions(), "1|0");
}

TEST_F(DirectDepositTest, FindAnyOrCreateNewMakesOneExpiredRowAndFindsItAgain) {
  for (const int protection_off : {0, 1}) {
    options.protection_switch_2804 = protection_off;
    Reopen();
    Sql("DELETE FROM es_direct_deposit");
    Slot first = Filled();
    ASSERT_OK(first.FindAnyOrCreateNew(trans));
    ASSERT_OK(first.FindAnyOrCreateNew(trans));
    EXPECT_EQ(Leaked(kRouting) || Leaked(kAccount), protection_off);

    Slot again = Filled();
    again.SetPosition(0);
    again.SetAmountAmt("1");
    ASSERT_OK(again.FindAnyOrCreateNew(trans));
    EXPECT_EQ(TEXT(again, DirectDepositAbmId), TEXT(first, DirectDepositAbmId));
    EXPECT_EQ(Details(again), Details(Filled()));
    EXPECT_NE(TEXT(again, ExpiredDate), "");
    EXPECT_EQ(Versions(), "0|1");

    Slot other = Filled();
    other.SetBankAccountNum("other");
    FailOn("UPDATE", "es_direct_deposit");
    EXPECT_CODE(-6028, other.FindAnyOrCreateNew(trans));
    Heal();
    ASSERT_OK(other.FindAnyOrCreateNew(trans));
    EXPECT_EQ(Versions(), "0|2");
  }
}

}  // namespace
