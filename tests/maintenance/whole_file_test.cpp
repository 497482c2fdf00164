#include <kavro/core/element.h>
#include <kavro/maintenance/name_contacts.h>
#include <kavro/maintenance/sql_sort.h>

#include "support/fixture.h"

namespace {

using testing::ElementsAre;

class WholeFileTest : public CompanyFileTest {
 protected:
  /// Empty when the sort fails, in which case it must have written nothing.
  static std::vector<int> Sorted(size_t count, KAVROSQLSort::SQLSortCompareType type) {
    std::vector<int> ids(count, -1);
    if (KAVROSQLSort::SQLSort(ids.data(), static_cast<int>(count), type)) return ids;
    EXPECT_THAT(ids, testing::Each(-1));
    return {};
  }
};

TEST_F(WholeFileTest, NamesSortByDeletionLocaleKindAndRoot) {
  Sql("INSERT INTO abmc_customer_user (customer_id, root_id, is_deleted_bool, name) VALUES"
      " (1, 1, 0, 'Zoe'), (2, 1, 0, 'Roof'), (3, 4, 0, 'roof'), (4, 4, 0, 'Émile'), (5, 5, 0, 'ROOF'),"
      " (6, 6, 1, 'Bob'), (7, 7, 2, 'Al'), (8, 8, 0, NULL), (9, 9, 0, 'e-z'), (10, 10, 0, 'ea');"
      "INSERT INTO abmc_other_user (other_id, is_deleted_bool, name) VALUES (11, 0, 'Roof');"
      "INSERT INTO abmc_employee (employee_id, is_deleted_bool, name) VALUES (12, 0, 'Roof');"
      "INSERT INTO abmc_vendor_user (vendor_id, is_deleted_bool, name) VALUES (13, 0, 'Roof')");
  EXPECT_THAT(Sorted(13, KAVROSQLSort::kNames), ElementsAre(8, 9, 10, 4, 5, 3, 2, 13, 12, 11, 1, 7, 6));
}

TEST_F(WholeFileTest, TreesSortByARootUpToFourLevelsAway) {
  // 5 and 10 are four levels below "z" and "b"; 11 is five below "b", and 12 is a root of another type.
  const std::string rows =
      " name, parent_id) VALUES (1, 0, 'z', 0), (2, 0, 'n', 1), (3, 0, 'o', 2), (4, 0, 'p', 3), (5, 0, 'r', 4),"
      " (6, 0, 'b', 0), (7, 0, 'n', 6), (8, 0, 'o', 7), (9, 0, 'p', 8), (10, 0, 'r', 9), (11, 0, 'r', 10),"
      " (12, 1, 'r', 0)";
  Sql("INSERT INTO abmc_item_user (item_id, item_type," + rows);
  Sql("INSERT INTO abmc_account_user (account_id, type," + rows);
  for (const auto type : {KAVROSQLSort::kItems, KAVROSQLSort::kAccounts}) {
    EXPECT_THAT(Sorted(12, type), ElementsAre(6, 7, 2, 8, 3, 9, 4, 11, 10, 5, 12, 1));
  }
}

TEST_F(WholeFileTest, ASortFailsUnlessItsArgumentsAreRight) {
  Sql("INSERT INTO abmc_item_user (item_id) VALUES (1), (2), (3)");
  EXPECT_THAT(Sorted(2, KAVROSQLSort::kItems), ElementsAre());
  EXPECT_THAT(Sorted(4, KAVROSQLSort::kItems), ElementsAre());
  EXPECT_TRUE(Logged("4/5: Unexpected number of rows from query: expected 4;  retrieved 3\nQuery string was: SELECT"));
  EXPECT_THAT(Sorted(3, KAVROSQLSort::SQLSortCompareType{3}), ElementsAre());
  EXPECT_FALSE(KAVROSQLSort::SQLSort(nullptr, 3, KAVROSQLSort::kItems));
  EXPECT_TRUE(KAVROSQLSort::SQLSort(nullptr, 0, KAVROSQLSort::kItems));

  FailReading("abmc_item_user", "name", "item_id = 3");
  EXPECT_THAT(Sorted(2, KAVROSQLSort::kItems), ElementsAre());
  Close();
  EXPECT_THAT(Sorted(3, KAVROSQLSort::kItems), ElementsAre());
  EXPECT_TRUE(Logged("dbTrans is NULL"));
}

TEST_F(WholeFileTest, ASecondCurrentContactIsDetected) {
  const std::pair<const char*, long> steps[] = {
      {"('a', 1, NULL), ('b', 1, '2020/01/01'), ('c', NULL, NULL), ('d', NULL, NULL), ('e', 2, NULL)", 6042},
      {"('f', 1, NULL)", -1},
      {"('g', 2, NULL)", -6033},
  };
  for (const auto& [rows, code] : steps) {
    Sql(std::string("INSERT INTO abmc_contacts (contacts_abm_id, name_id, expired_date) VALUES ") + rows);
    EXPECT_CODE(code, KAVRODupedNameIDDetector().DetectDupedNameIDs());
  }
  Close();
  EXPECT_CODE(-6030, KAVRODupedNameIDDetector().DetectDupedNameIDs());
}

TEST_F(WholeFileTest, TheCleanUpTakesOnlyWhatDeletedNamesLeftBehind) {
  Sql("INSERT INTO abmc_customer_user (customer_id, is_deleted_bool) VALUES (1, 1), (2, 0);"
      "INSERT INTO abmc_vendor_user (vendor_id, is_deleted_bool) VALUES (3, 1);"
      "INSERT INTO abmc_contacts_info (name_id, position) VALUES (1, 1), (1, 2), (2, 1), (3, 1);"
      "INSERT INTO abmc_contacts (contacts_abm_id, entity_id, alternate_id) VALUES"
      " ('a', 1, 1), ('b', 1, 2), ('c', 1, 3), ('d', 0, 1);"
      "INSERT INTO lm_field_info (field_info_id, contact_id) VALUES (1, 'a'), (2, 'b'), (3, 'c'), (4, 'd')");
  KAVROCleanUpVelMarElements clean_up;
  const auto strays = [&] {
    long count = -1;
    EXPECT_OK(clean_up.VerifyNameContacts(trans, &count));
    return count;
  };
  EXPECT_EQ(strays(), 3);
  FailOn("DELETE", "lm_field_info");
  EXPECT_CODE(-6028, clean_up.RebuildNameContacts(trans));
  EXPECT_EQ(strays(), 3);
  EXPECT_CODE(-6028, CommittingWhatIsLeft([&] { return clean_up.RebuildNameContacts(trans); }));
  EXPECT_EQ(strays(), 2);
  Heal();

  EXPECT_OK(clean_up.RebuildNameContacts(trans));
  EXPECT_EQ(Sql("SELECT name_id FROM abmc_contacts_info; SELECT contact_id FROM lm_field_info ORDER BY 1;"
                "SELECT count(*) FROM abmc_contacts"),
            "2\nb\nd\n4");
  EXPECT_EQ(strays(), 0);
  EXPECT_CODE(6042, clean_up.RebuildNameContacts(trans));
  EXPECT_CODE(-4, clean_up.RebuildNameContacts(nullptr));
  EXPECT_CODE(kNullPtrArg, clean_up.VerifyNameContacts(trans, nullptr));
}

TEST_F(WholeFileTest, DatesAreConvertedRecordByRecordUpToTheFirstFailure) {
  const std::pair<std::string, std::string> dates[] = {
      {"abmc_account_user", "bank_statement_date"}, {"abmc_item_internal", "latest_target_date"},
      {"abmc_customer_user", "job_end_date"},       {"abmc_other_internal", "open_date"},
      {"abmc_vendor_internal", "open_date"},
  };
  std::string query;
  for (const auto& [table, column] : dates) {
    Sql("INSERT INTO " + table + " (" + column + ") VALUES ('2024-3-1')");
    query += "SELECT " + column + " FROM " + table + ";";
  }
  // The conversion is one unit, so nothing stays of a failed one; in the caller's level it stops at the failure.
  FailOn("UPDATE", "abmc_customer_user");
  const Util::Status failed = KAVROEditListElement::SpecialConvertDates(file.get());
  EXPECT_TRUE(failed.Failed());
  EXPECT_TRUE(Logged("SpecialConvertDates failed with code=" + std::to_string(failed.GetStatusCode())));
  EXPECT_EQ(Sql(query), "2024-3-1\n2024-3-1\n2024-3-1\n2024-3-1\n2024-3-1");
  EXPECT_TRUE(CommittingWhatIsLeft([&] { return KAVROEditListElement::SpecialConvertDates(file.get()); }).Failed());
  EXPECT_EQ(Sql(query), "2024/03/01\n2024/03/01\n2024-3-1\n2024-3-1\n2024-3-1");
  Heal();
  EXPECT_OK(KAVROEditListElement::SpecialConvertDates(file.get()));
  EXPECT_EQ(Sql(query), "2024/03/01\n2024/03/01\n2024/03/01\n2024/03/01\n2024/03/01");
  EXPECT_CODE(kNullPtrArg, KAVROEditListElement::SpecialConvertDates(nullptr));
}

}  // namespace
