/*
 * Checks the bulk writing and reading of display_index_next for the class table. The fixture
 * stores rows 1, 2 and 3, whose index is 0 until UpdateDispIndex sets it. BatchLoadDispIndex
 * copies the rows into tags and is told a count, which must equal the number of rows in the table.
 */
#include <kavro/lists/class.h>

#include "support/fixture.h"

namespace {

using Class = KAVROClassEditListElement;

class DisplayIndexTest : public CompanyFileTest {
 protected:
  DisplayIndexTest() { Sql("INSERT INTO abmc_class (class_id) VALUES (1), (2), (3)"); }
  std::string Order() { return Sql("SELECT group_concat(display_index_next) FROM abmc_class"); }

  DisplayIndexNextTag tags[5] = {};
};

TEST_F(DisplayIndexTest, TheCountMustMatchTheTable) {
  ASSERT_OK(Class::UpdateDispIndex({{3, 10}, {1, 30}}, trans));
  EXPECT_EQ(Order(), "30,0,10");

  // The call fails because a third row is left over, but it has already filled the first two tags.
  EXPECT_CODE(-6218, Class::BatchLoadDispIndex(tags, 2, trans));
  EXPECT_EQ(tags[1].pk_value, 2);
  EXPECT_EQ(tags[2].pk_value, 0);
  EXPECT_OK(Class::BatchLoadDispIndex(tags, 3, trans));
  EXPECT_EQ(tags[2].display_index_next_value, 10);
  const Util::Status short_table = Class::BatchLoadDispIndex(tags, 5, trans);
  EXPECT_CODE(-6226, short_table);
  EXPECT_EQ(short_table.GetLongAttribute("DmDinRowCount"), 3);

  // Row 3 now fails to read. With a count of 3 this is reported like a table that ends early; with
  // a count of 2 only the surplus row is affected, and the code is another one.
  FailReading("abmc_class", "display_index_next", "class_id = 3");
  EXPECT_CODE(-6226, Class::BatchLoadDispIndex(tags, 3, trans));
  EXPECT_CODE(-6022, Class::BatchLoadDispIndex(tags, 2, trans));
}

TEST_F(DisplayIndexTest, AMissingKeyFailsTheTransaction) {
  trans->BeginTransaction();
  const Util::Status status = Class::UpdateDispIndex({{1, 5}, {9, 6}, {2, 7}}, trans);
  EXPECT_CODE(-6025, status);
  EXPECT_EQ(status.GetLongAttribute("DmDinRowID"), 9);
  EXPECT_EQ(status.GetLongAttribute("DMExtendedError"), 100);
  // The missing key has doomed the transaction: a load fails, Commit refuses, and after Rollback
  // row 1 does not have its 5.
  EXPECT_CODE(-1, Class::BatchLoadDispIndex(tags, 3, trans));
  EXPECT_LT(trans->Commit(), 0);
  trans->Rollback();
  EXPECT_EQ(Order(), "0,0,0");
}

TEST_F(DisplayIndexTest, BadArgumentsRunNothing) {
  EXPECT_CODE(kInvalidArg, Class::BatchLoadDispIndex(tags, -1, trans));
  // A null array is refused even for a count of 0.
  EXPECT_CODE(kNullPtrArg, Class::BatchLoadDispIndex(nullptr, 0, trans));
  EXPECT_CODE(-1, Class::BatchLoadDispIndex(tags, 3, nullptr));
  EXPECT_CODE(Util::Status::kNoValue.code, Class::UpdateDispIndex({}, trans));
  EXPECT_CODE(kInvalidArg, KAVRODisplayIndexNext("abmc_class", "1 OR class_id", trans).Update({{1, 5}}));

  EXPECT_OK(Class::BatchLoadDispIndex(tags, 3, trans));
  Hide("abmc_class");
  EXPECT_CODE(-6062, Class::BatchLoadDispIndex(tags, 3, trans));
  EXPECT_CODE(-6062, Class::UpdateDispIndex({{1, 5}}, trans));
}

}  // namespace
