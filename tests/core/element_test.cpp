/*
 * Tests a single class record: input that is refused, rows that are absent or do not fit, and the
 * reporting of decryption errors. An absent row is a success with a message, while a text too long
 * for its field is a failure. The reporter keeps its callback and the fields already shown between
 * calls, so a test has to reset them.
 */
#include <kavro/lists/class.h>

#include "support/fixture.h"

namespace {

using Class = KAVROClassEditListElement;
using ElementTest = CompanyFileTest;

TEST_F(ElementTest, BadInputFailsAndStoresNothing) {
  Class record;
  EXPECT_CODE(kNullPtrArg, record.Add(nullptr));
  EXPECT_CODE(kNullPtrArg, record.Load(1, nullptr));
  EXPECT_LT(record.SetName(nullptr), 0);
  EXPECT_LT(record.GetName(nullptr), 0);

  // Cut to 32 bits this id would become 1 and name another record, so Add must fail. The log may
  // tell the cause but not the text being stored.
  record.SetClassId((1L << 32) + 1);
  record.SetName("a secret");
  EXPECT_CODE(-6032, record.Add(trans));
  EXPECT_CODE(-6032, LastStatus());
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_class"), "0");
  EXPECT_TRUE(Logged("4/5: SQLCODE -1005: a number does not fit 32 bits"));
  EXPECT_FALSE(Leaked("a secret"));
}

TEST_F(ElementTest, AnAbsentRowIsNoFailureButAStoredTextThatDoesNotFitIs) {
  Class record;
  const Util::Status absent = record.Load(1, trans);
  EXPECT_TRUE(absent.Succeeded());
  EXPECT_STREQ(absent.GetStatusMessage(), "There is no record with this record ID");
  EXPECT_EQ(absent.GetLongAttribute("DMExtendedError"), 100);
  EXPECT_EQ(trans->GetSqlCode(), 100);

  Sql("INSERT INTO abmc_class (class_id, name) VALUES (1, printf('%32s', 'x'))");
  EXPECT_CODE(-6033, record.Load(1, trans));
  // The 32 characters do not fit, and the field is left empty, not filled with a cut text.
  EXPECT_EQ(TEXT(record, Name), "");
}

// The callback captures nothing, so it leaves its notices here. The list is not cleared between
// the two rounds, hence the counts 1 and then 2.
std::vector<std::string> notices;

TEST_F(ElementTest, ADecryptionErrorIsLoggedEachTimeAndShownOncePerField) {
  const Util::Status status(-1, "Damaged");
  Class::ResetErrorsSeenAndProvideMsgProc(nullptr);
  Class::ReportDecryptionError("SSN", "Ann", status);
  EXPECT_FALSE(Logged("Decryption error"));

  const auto show = [](const char* notice) {
    notices.emplace_back(notice);
    // Reporting from within a notice must neither recurse without end nor add a second notice.
    Class::ReportDecryptionError("Nested", "Ann", {});
  };
  Class::ResetErrorsSeenAndProvideMsgProc(show);
  Class::ReportDecryptionError("A & B", "<img src=\"x\">", status);
  Class::ReportDecryptionError("A & B", "", status);
  ASSERT_EQ(notices.size(), 1);
  EXPECT_THAT(notices[0], testing::StartsWith("<html>Tallywick found a problem with the <b>A &amp; B</b><br> field for "
                                              "<b>&lt;img src=&quot;x&quot;&gt;</b>.<br><br>"));
  EXPECT_THAT(notices[0], testing::HasSubstr("article000543"));
  EXPECT_TRUE(Logged("0/6: Decryption error in A & B for '<img src=\"x\">': Damaged.\n"));
  EXPECT_TRUE(Logged("0/6: Decryption error in A & B for '\?\?': Damaged.\n"));

  // Setting the callback again forgets which fields were shown, so the same field gives a new
  // notice.
  Class::ResetErrorsSeenAndProvideMsgProc(show);
  Class::ReportDecryptionError("A & B", "Ann", status);
  EXPECT_EQ(notices.size(), 2);
  Class::ResetErrorsSeenAndProvideMsgProc(nullptr);
}

}  // namespace
