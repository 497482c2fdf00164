#include <kavro/lists/class.h>

#include "support/fixture.h"

namespace {

class TransactionTest : public CompanyFileTest {
 protected:
  Util::Status Add(long id) {
    KAVROClassEditListElement record;
    record.SetClassId(id);
    return record.Add(trans);
  }
  std::string Stored() { return Sql("SELECT group_concat(class_id) FROM abmc_class"); }
};

TEST_F(TransactionTest, LevelsNest) {
  EXPECT_LT(trans->Commit(), 0);
  EXPECT_LT(trans->Rollback(), 0);
  ASSERT_EQ(trans->BeginTransaction(), 0);
  for (const long id : {1, 2, 3}) {
    ASSERT_EQ(trans->BeginTransaction(), 0);
    ASSERT_OK(Add(id));
    ASSERT_EQ(id == 2 ? trans->Rollback() : trans->Commit(), 0);
  }
  EXPECT_OK(KAVROClassEditListElement().Load(3, DBMgr::DMTransactionHelper().GetTransaction()));
  EXPECT_EQ(Stored(), "NULL");
  ASSERT_EQ(trans->Commit(), 0);
  EXPECT_EQ(Stored(), "1,3");

  ASSERT_EQ(trans->BeginTransaction(), 0);
  ASSERT_OK(Add(4));
  Reopen();
  EXPECT_EQ(Stored(), "1,3");
}

TEST_F(TransactionTest, AMarkLastsUntilTheOutermostRollback) {
  trans->MarkFailed();
  EXPECT_TRUE(trans->IsValid());

  trans->BeginTransaction();
  ASSERT_OK(Add(1));
  trans->BeginTransaction();
  trans->MarkFailed();
  EXPECT_EQ(trans->Rollback(), 0);
  EXPECT_FALSE(trans->IsValid());
  EXPECT_LT(trans->Commit(), 0);
  EXPECT_EQ(trans->Rollback(), 0);
  EXPECT_OK(Add(2));
  EXPECT_EQ(Stored(), "2");
}

TEST_F(TransactionTest, AConstraintLeavesItUsableButARollbackByTheEngineDoesNot) {
  Sql("CREATE TRIGGER t BEFORE INSERT ON abmc_class WHEN new.class_id = 9 BEGIN SELECT RAISE(ROLLBACK, 'no'); END");
  trans->BeginTransaction();
  ASSERT_OK(Add(1));
  EXPECT_EQ(Add(1).GetLongAttribute("DMExtendedError"), -193);
  EXPECT_EQ(trans->GetSqlCode(), -193);
  EXPECT_TRUE(trans->IsValid());

  EXPECT_CODE(-6032, Add(9));
  EXPECT_CODE(-6030, Add(2));
  EXPECT_LT(trans->Commit(), 0);
  EXPECT_EQ(trans->Rollback(), 0);
  EXPECT_EQ(Stored(), "NULL");
}

TEST_F(TransactionTest, AHelperBorrowsATransactionOnlyWhenAskedTo) {
  using Helper = DBMgr::DMTransactionHelper;
  EXPECT_EQ(Helper(nullptr, nullptr).GetTransaction(), nullptr);
  EXPECT_EQ(Helper(file.get(), trans).GetTransaction(), trans);
  EXPECT_CODE(-6032, Add(1L << 32));
  EXPECT_NE(Helper(file.get(), nullptr).GetTransaction(), nullptr);
  EXPECT_OK(LastStatus());
  Close();
  EXPECT_EQ(Helper().GetTransaction(), nullptr);
  EXPECT_TRUE(LastStatus().Failed());
}

}  // namespace
