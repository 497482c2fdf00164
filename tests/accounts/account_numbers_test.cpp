// The enciphered bank and routing numbers of an account.

#include <kavro/accounts/account_list.h>

#include <fstream>

#include "support/fixture.h"

namespace {

using Account = KAVROAccountEditListElement;
using testing::HasSubstr;
using testing::StartsWith;

const std::string kBank = "4000-1234-5678-9010";
const std::string kRouting = "021000021";
// Joined with a bar like the results of Held and Stored, so that the three can be compared
// directly.
const std::string kPlain = kBank + "|" + kRouting;

// Kept outside the fixture because the callback that fills it captures nothing. The fixture's
// constructor empties it for each test.
std::string notices;

/// The two fields, whatever form they are in.
std::string Held(const Account& account) {
  // Reads the element's fields directly, since the getter gives no enciphered value: the first
  // test gets "<refused>" from it.
  return std::string(account.GetElement()->bank_number) + "|" + account.GetElement()->routing_number;
}

class AccountNumbersTest : public CompanyFileTest {
 protected:
  AccountNumbersTest() {
    notices.clear();
    Account::ResetErrorsSeenAndProvideMsgProc([](const char* notice) { notices += notice; });
  }
  ~AccountNumbersTest() override { Account::ResetErrorsSeenAndProvideMsgProc(nullptr); }

  static Account New(long id) {
    Account account;
    account.SetAccountId(id);
    account.SetName(("Account " + std::to_string(id)).c_str());
    account.SetBankNumber(kBank.c_str());
    account.SetRoutingNumber(kRouting.c_str());
    return account;
  }

  std::string Stored(long id) {
    return Sql("SELECT bank_number, routing_number FROM abmc_account_user WHERE account_id = " + std::to_string(id));
  }

  std::string Loaded(long id) {
    Account account;
    EXPECT_OK(account.Load(id, trans));
    return Held(account);
  }

  std::string Listed() {
    return Walk<AccountEDIterator>([&](auto** out) { AccountEditList().Load(out, trans); },
                                   [](const Account& account) { return "[" + TEXT(account, BankNumber) + "]"; });
  }
};

TEST_F(AccountNumbersTest, StayReadableThroughLaterUpdatesAndNeverLeak) {
  Account added = New(1);
  ASSERT_OK(added.Add(trans));
  // Add leaves the record itself holding the enciphered text, not the plain text it was given.
  EXPECT_EQ(Held(added), Stored(1));
  EXPECT_EQ(TEXT(added, BankNumber), "<refused>");
  Account plain, secure, user_secure;
  ASSERT_OK(plain.LoadUser(1, trans));
  EXPECT_EQ(Held(plain), kPlain);
  ASSERT_OK(secure.LoadSecure(1, trans));
  ASSERT_OK(user_secure.LoadUserSecure(1, trans));
  EXPECT_EQ(Held(user_secure), Stored(1));

  // The four records hold the numbers in different forms, two of them checked above as enciphered
  // and one as plain. Whichever form an Update starts from, the row must still load as plain text,
  // so nothing may be enciphered twice.
  for (Account* account : {&added, &plain, &secure, &user_secure}) {
    account->SetName("Renamed");
    ASSERT_OK(account->Update(trans));
    EXPECT_EQ(Loaded(1), kPlain);
  }
  EXPECT_FALSE(Leaked(kBank) || Leaked(kRouting));
  EXPECT_EQ(notices, "");
}

TEST_F(AccountNumbersTest, ASecureLoadMakesEveryLaterLoadSecure) {
  ASSERT_OK(New(1).Add(trans));
  Account account;
  ASSERT_OK(account.LoadSecure(1, trans));
  // Clear does not end the secure mode, so the ordinary Load that follows still leaves the numbers
  // as they are stored.
  account.Clear();
  ASSERT_OK(account.Load(1, trans));
  EXPECT_EQ(Held(account), Stored(1));
}

TEST_F(AccountNumbersTest, OnlyASetterThatTakesItsTextChangesWhetherTheValueIsRaw) {
  // A raw value may have up to 256 characters, and one more is refused. A plain bank number of 26
  // is refused as well.
  const std::string raw(256, 'r');
  Account account = New(1);
  ASSERT_EQ(account.SetBankNumberRaw(raw.c_str()), 0);
  EXPECT_NE(account.SetBankNumber(std::string(26, '1').c_str()), 0);
  EXPECT_NE(account.SetRoutingNumberRaw((raw + "r").c_str()), 0);
  ASSERT_OK(account.Add(trans));
  // The refused calls changed nothing: the bank number is still raw and is stored unaltered, while
  // the routing number is still plain and gets enciphered.
  EXPECT_THAT(Stored(1), StartsWith(raw + "|AQAj777K"));

  // A plain setter that succeeds ends the raw state, so this Update enciphers the number and it
  // loads as plain text again.
  account.SetBankNumber(kBank.c_str());
  ASSERT_OK(account.Update(trans));
  EXPECT_EQ(Loaded(1), kPlain);
  EXPECT_FALSE(Leaked(kBank) || Leaked(kRouting));
}

TEST_F(AccountNumbersTest, CopiedToAnotherAccountTheyDoNotDecipher) {
  for (const long id : {1, 2, 3}) ASSERT_OK(New(id).Add(trans));
  // Gives account 2 the stored texts of account 1. They are valid for account 1 only, since
  // deciphering depends on the account they belong to.
  Sql("UPDATE abmc_account_user SET (bank_number, routing_number) = "
      "(SELECT bank_number, routing_number FROM abmc_account_user WHERE account_id = 1) WHERE account_id = 2");

  Account account;
  ASSERT_OK(account.Load(2, trans));
  // Load succeeds even though deciphering fails, and leaves the stored text in the fields. The
  // failure shows only in the log.
  EXPECT_EQ(Held(account), Stored(1));
  EXPECT_TRUE(Logged("0/6: Decryption error in Account Routing Number for 'Account 2'"));
  EXPECT_TRUE(Logged("Decryption error in Acct. # / Card # / Note for 'Account 2'"));
  // Load logs the bank number under another label than the notice of LoadUser and the list, which
  // both call it "Account Bank Number".
  EXPECT_FALSE(Logged("Account Bank Number"));
  ASSERT_OK(account.LoadUser(2, trans));
  EXPECT_THAT(notices, HasSubstr("<b>Account Bank Number</b><br> field for <b>Account 2</b>"));

  // The list shows neither the copy nor the number of the row before.
  log.clear();
  EXPECT_EQ(Listed(), "[" + kBank + "] [] [" + kBank + "]");
  // The log must equal this one line, so the readable rows before and after add nothing to it.
  EXPECT_EQ(log, "0/6: Decryption error in Account Bank Number for 'Account 2': Failed.\n");

  // The account can be saved again once both numbers are entered anew.
  account.SetBankNumber(kBank.c_str());
  // The routing number still holds the text copied from account 1, and one such number is enough
  // to make Update fail.
  EXPECT_TRUE(account.Update(trans).Failed());
  account.SetRoutingNumber(kRouting.c_str());
  ASSERT_OK(account.Update(trans));
  EXPECT_EQ(Loaded(2), kPlain);
}

TEST_F(AccountNumbersTest, WithTheWrongKeyOrNoneNothingIsShownOrWritten) {
  ASSERT_OK(New(1).Add(trans));
  const std::string stored = Stored(1);
  const std::filesystem::path right_key = options.key_file;
  std::ofstream(folder / "wrong.key") << std::string(32, 'k');

  // Tries a key file with other contents and then no key file at all. Row 1 was written with the
  // right key, and neither pass may alter it.
  for (const std::filesystem::path& key : {folder / "wrong.key", std::filesystem::path()}) {
    options.key_file = key;
    Reopen();
    log.clear();
    // Loading still succeeds and gives the stored text, whereas the list leaves the number blank.
    EXPECT_EQ(Loaded(1), stored);
    EXPECT_EQ(Listed(), "[]");
    EXPECT_CODE(-1, New(2).Add(trans));
    EXPECT_TRUE(Logged("4/5: Unable to encrypt account sensitive data, RecNum:2\n"));

    Account account = New(1);
    // The memo belongs to the other table of the account. It must stay unwritten too when the
    // numbers cannot be enciphered, so a failed Update leaves no half of the account changed.
    account.SetCcMemo("Not written");
    EXPECT_CODE(-1, account.Update(trans));
    EXPECT_EQ(Held(account), kPlain);
    // A single row with a NULL memo also proves that account 2 was not added.
    EXPECT_EQ(Sql("SELECT account_id, cc_memo FROM abmc_account_internal"), "1|NULL");
    EXPECT_FALSE(Leaked(kBank) || Leaked(kRouting));
  }
  options.key_file = right_key;
  // With the right key back, row 1 is readable, so the failed writes above left its numbers
  // intact.
  Reopen();
  EXPECT_EQ(Loaded(1), kPlain);
}

TEST_F(AccountNumbersTest, OnlyTheirOwnSwitchTurnsProtectionOff) {
  // These two switches leave the numbers enciphered; the one set further down stores them as plain
  // text.
  options.protection_switch_2504 = options.protection_switch_2804 = 1;
  Reopen();
  ASSERT_OK(New(1).Add(trans));
  EXPECT_FALSE(Leaked(kBank));

  options.protection_switch_2303 = 1;
  Reopen();
  ASSERT_OK(New(2).Add(trans));
  EXPECT_EQ(Stored(2), kPlain);
  EXPECT_EQ(Loaded(2), kPlain);
  // Turning protection off does not convert older rows. Row 1 stays enciphered and loads that way
  // without a notice, and the list shows it blank beside the plain row 2.
  EXPECT_EQ(Loaded(1), Stored(1));
  EXPECT_EQ(notices, "");
  EXPECT_EQ(Listed(), "[] [" + kBank + "]");
}

TEST_F(AccountNumbersTest, AnOlderFileVersionEnciphersButDoesNotDecipher) {
  // Deciphering starts at file version 2303. The row written under 2302 is already enciphered, so
  // it becomes readable once the version is raised.
  options.file_version = 2302;
  Reopen();
  ASSERT_OK(New(1).Add(trans));
  EXPECT_FALSE(Leaked(kBank));
  EXPECT_EQ(Loaded(1), Stored(1));
  EXPECT_EQ(notices, "");

  options.file_version = 2303;
  Reopen();
  EXPECT_EQ(Loaded(1), kPlain);
}

TEST_F(AccountNumbersTest, AValueThatCannotBeTurnedStaysAsItIs) {
  const Account account = New(1);
  char value[257] = "0123456789";
  // The enciphered text needs more room than 26 bytes. The value is left untouched when it does
  // not fit, so the next call can start from the same digits.
  EXPECT_CODE(DMDatabase::kDoesNotFit, account.EncryptAccountColumnValue(value, false, 26));
  EXPECT_STREQ(value, "0123456789");
  ASSERT_OK(account.EncryptAccountColumnValue(value, false, sizeof(value)));
  const std::string stored = value;

  // The limit counts the terminator: the ten digits need 11 bytes, so 10 is refused and 11 is
  // enough.
  EXPECT_CODE(DMDatabase::kDoesNotFit, account.DecryptAccountColumnValue(value, 10));
  // A record without an account id reports success but leaves the value enciphered, and only the
  // log tells.
  EXPECT_OK(Account().DecryptAccountColumnValue(value, 11));
  EXPECT_TRUE(Logged("4/5: Account ID has not been specified yet. Cannot decrypt the element.\n"));
  EXPECT_EQ(value, stored);
  ASSERT_OK(account.DecryptAccountColumnValue(value, 11));
  EXPECT_STREQ(value, "0123456789");
}

TEST_F(AccountNumbersTest, WithNoOpenFileAValueIsRefused) {
  const Account account = New(1);
  char plain[257] = "12345678", stored[257] = "12345678";
  // Enciphered while the file is still open, so that the failure to decipher after Close cannot
  // come from a malformed value.
  ASSERT_OK(account.EncryptAccountColumnValue(stored, false, sizeof(stored)));
  Close();
  EXPECT_CODE(-1, account.EncryptAccountColumnValue(plain, false, sizeof(plain)));
  EXPECT_TRUE(account.DecryptAccountColumnValue(stored, sizeof(stored)).Failed());
}

}  // namespace
