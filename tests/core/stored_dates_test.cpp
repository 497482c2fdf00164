// A date is read as the file's form whatever form it was stored in, by every way a record reads its row; a stored text
// that is no date fails the read.
#include <kavro/accounts/account.h>
#include <kavro/items/item.h>

#include "support/fixture.h"

namespace {

bool NoComponents(short) { return false; }

class StoredDatesTest : public CompanyFileTest {};

TEST_F(StoredDatesTest, AJoinAndAPlainRowReadTheFilesFormAndRefuseANonDate) {
  KAVROItemEditListElement item;
  item.SetNewItemId(1);
  item.SetName("Hose");
  ASSERT_OK(item.Add(NoComponents, trans));
  KAVROAccountEditListElement account;
  account.SetAccountId(2);
  account.SetName("Checking");
  ASSERT_OK(account.Add(trans));

  struct Case {
    const char* stored;
    const char* read;  ///< null: the load fails
  };
  for (const Case& c : {Case{"2024-03-09", "2024/03/09"}, Case{"2024/3/9", "2024/03/09"}, Case{"", ""},
                        Case{"2024-02-30", nullptr}, Case{"soon", nullptr}}) {
    SCOPED_TRACE(c.stored);
    Sql(std::string("UPDATE abmc_item_user SET sale_date = '") + c.stored + "'");
    Sql(std::string("UPDATE abmc_account_user SET bank_statement_date = '") + c.stored + "'");
    const Util::Status item_load = item.Load(1, NoComponents, trans);
    const Util::Status account_load = account.Load(2, trans);
    if (c.read) {
      ASSERT_OK(item_load);
      ASSERT_OK(account_load);
      char read[11];
      item.GetSaleDate(read);
      EXPECT_STREQ(read, c.read);
      account.GetBankStatementDate(read);
      EXPECT_STREQ(read, c.read);
    } else {
      EXPECT_TRUE(item_load.Failed());
      EXPECT_TRUE(account_load.Failed());
      EXPECT_EQ(item_load.GetLongAttribute("DMExtendedError"), ESQL::kConversionFailed);
    }
  }
}

}  // namespace
