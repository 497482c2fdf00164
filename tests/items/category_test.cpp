/*
 * Tests category records and the three bulk loads that turn parent links into paths, indented
 * names and item counts. Categories pairs the fields with their columns for the shared record and
 * list checks. The tree tests store rows with plain SQL and compare each whole result as text, one
 * line for a row. Each load starts from other roots, so the same rows give three different
 * answers.
 */
#include <kavro/items/category.h>

#include "support/conformance.h"

namespace {

using Record = KAVROCategoriesEditListElement;

conformance::Subject<Record> Categories() {
  return {"abmc_categories",
          conformance::kTransactionTable,
          {
              FIELD(CategoryId, "category_id").Key(),
              FIELD(CategoryName, "category_name").Width(255),
              FIELD(CategoryDesc, "category_desc").Width(255),
              FIELD(ParentId, "parent_id").NullWhenZero(),
              FIELD(Sublevel, "sublevel"),
              FIELD(IsHidden, "is_hidden_bool"),
              FIELD(IsDeleted, "is_deleted_bool"),
              FIELD(IsDeletePending, "is_delete_pending_bool"),
              FIELD(DbModifiedTms, "db_modified_tms").NotListed(),
              FIELD(TimestampTms, "timestamp_tms"),
              FIELD(ModtimestampTms, "modtimestamp_tms"),
          }};
}

class CategoryTest : public CompanyFileTest {
 protected:
  /// Categories are given as (id, parent, sublevel, name).
  void Store(const std::string& rows) {
    // REPLACE overwrites rows with the same id and keeps the others, which lets a test change part
    // of a tree with a second call.
    Sql("REPLACE INTO abmc_categories (category_id, parent_id, sublevel, category_name) VALUES " + rows);
  }

  /// A line for each row of a tree load.
  template <class Row, class... Members>
  std::string Lines(Util::Status (Record::*load)(std::vector<Row>&, DBMgr::DMTransaction*), Members... members) {
    // The vector starts with one row, so an empty result shows that the load clears what it is
    // given. The loads return 6042 whether or not they found rows.
    std::vector<Row> rows(1);
    EXPECT_CODE(6042, (Record().*load)(rows, trans));
    std::ostringstream lines;
    for (const Row& row : rows) ((lines << row.*members << "|"), ...) << "\n";
    return lines.str();
  }
  std::string All() {
    return Lines(&Record::BatchLoadGetAllCategories, &CategoryInfo::CategoryId, &CategoryInfo::ParentId,
                 &CategoryInfo::Sublevel, &CategoryInfo::CategoryName, &CategoryInfo::CategoryDesc,
                 &CategoryInfo::CategoryTreePath);
  }
  std::string Display() {
    using Row = CategoryForDisplay;
    return Lines(&Record::BatchLoadCategoriesForDisplay, &Row::CategoryId, &Row::ParentId, &Row::RootParent,
                 &Row::Sublevel, &Row::CategoryName, &Row::DisplayName, &Row::CategoryTreePath);
  }
  std::string Stats() {
    return Lines(&Record::BatchGetCategoryItemStats, &CategoryStats::CategoryId, &CategoryStats::ParentId,
                 &CategoryStats::CategoryName, &CategoryStats::ItemCount, &CategoryStats::ItemCountIncludingChildren);
  }
};

TEST_F(CategoryTest, Record) { Categories().Check(*this); }

TEST_F(CategoryTest, List) { Categories().CheckList<CategoryEditList, CategoryEDIterator>(*this); }

TEST_F(CategoryTest, TheDatabaseChoosesAnIdAndNeverReusesIt) {
  Record first, second;
  // Updating or deleting a row that is not there gives 6042, while a delete that the database
  // refuses gives -6034.
  EXPECT_CODE(6042, first.Update(trans));
  ASSERT_OK(first.Add(trans));
  ASSERT_OK(Record::Delete(first.GetCategoryId(), trans));
  EXPECT_CODE(6042, Record::Delete(first.GetCategoryId(), trans));
  ASSERT_OK(second.Add(trans));
  // The id is 2 although row 1 is gone and its number free.
  EXPECT_EQ(second.GetCategoryId(), 2);
  FailOn("DELETE", "abmc_categories");
  EXPECT_CODE(-6034, Record::Delete(2, trans));
}

TEST_F(CategoryTest, MovingLeavesTheTextsAndTheStampsAlone) {
  Record category;
  category.SetCategoryName("Tools");
  ASSERT_OK(category.Add(trans));
  ASSERT_OK(category.Load(1, trans));
  const std::string created = TEXT(category, DbCreatedTms);
  // The new name stays in memory only: the move writes the parent, the sublevel and the hidden
  // flag, and leaves the stored name and modification time as they were.
  category.SetCategoryName("Other");
  category.SetParentId(4);
  category.SetSublevel(2);
  category.SetIsHidden(1);
  ASSERT_OK(category.UpdateParentAndSubLevel(trans));
  EXPECT_EQ(Sql("SELECT category_name, parent_id, sublevel, is_hidden_bool, db_modified_tms FROM abmc_categories"),
            "Tools|4|2|1|" + created);
}

TEST_F(CategoryTest, EachTreeLoadStartsFromItsOwnRoots) {
  EXPECT_EQ(All() + Display() + Stats(), "");
  Store(
      "(1, -1, 0, 'All'), (2, 1, 1, 'Tools'), (23, 1, 1, 'Paint'), (4, 2, 2, 'Saws'), (5, 2, 2, 'Axes'),"
      "(6, NULL, 0, 'Old'), (7, 6, 1, 'Nails')");
  Sql("UPDATE abmc_categories SET category_desc = 'Unsold' WHERE category_id = 6;"
      "INSERT INTO abmc_item_user (category_id) VALUES (2), (4), (4), (5), (23), (7)");
  // This load starts from rows whose parent is NULL, so it finds the tree of 6 and nothing of the
  // tree of 1, whose parent is -1.
  EXPECT_EQ(All(), "6|0|0|Old|Unsold|Old|\n7|6|1|Nails||Old/Nails|\n");
  // Starts from the children of category 1, which is not shown itself. The display name has 5
  // spaces at sublevel 1 and 11 at sublevel 2. Here the top rows come by id, 2 before 23, and
  // those below them by name, Axes before Saws.
  EXPECT_EQ(Display(),
            "2|1|2|1|Tools|     Tools|Tools|\n"
            "5|2|2|2|Axes|           Axes|Tools : Axes|\n"
            "4|2|2|2|Saws|           Saws|Tools : Saws|\n"
            "23|1|23|1|Paint|     Paint|Paint|\n");
  // Starts from the children of -1. Tools has 1 item of its own, 2 in Saws and 1 in Axes, which
  // makes 4; with the 1 in Paint, All reaches 5. The item in Nails belongs to the other tree.
  EXPECT_EQ(Stats(), "1|-1|All|0|5|\n2|1|Tools|1|4|\n4|2|Saws|2|2|\n5|2|Axes|1|1|\n23|1|Paint|1|1|\n");

  FailReading("abmc_categories", "category_name", "category_id = 4");
  std::vector<CategoryStats> rows(1);
  EXPECT_CODE(-6033, Record().BatchGetCategoryItemStats(rows, trans));
  // Rows read before the failure are dropped, so the caller never sees part of a tree.
  EXPECT_TRUE(rows.empty());
}

TEST_F(CategoryTest, ACycleThroughTheRootEnds) {
  // Categories 1 and 2 are each other's parent, as are -1 and 3. Each load must stop when it comes
  // back to its root and not list the root as its own descendant.
  Store("(1, 2, 0, 'All'), (2, 1, 1, 'A'), (-1, 3, 0, 'Top'), (3, -1, 0, 'B')");
  EXPECT_EQ(Display() + Stats(), "2|1|2|1|A|     A|A|\n3|-1|B|0|0|\n");
  // Now each root is its own parent. Rows 2 and 3 remain from the first call, so the result is the
  // same.
  Store("(1, 1, 0, 'All'), (-1, -1, 0, 'Top')");
  EXPECT_EQ(Display() + Stats(), "2|1|2|1|A|     A|A|\n3|-1|B|0|0|\n");
}

TEST_F(CategoryTest, LongPathsAreCut) {
  // Builds a chain of eight categories with names of 255 characters. The full path of the last
  // would take 8 * 255 + 7 = 2047 characters and is cut to 1199. A display name is cut to 255, so
  // 11 spaces leave room for 244 of the name.
  Sql("WITH RECURSIVE n(i) AS (VALUES (1) UNION ALL SELECT i + 1 FROM n WHERE i < 8) "
      "INSERT INTO abmc_categories (category_id, parent_id, sublevel, category_name) "
      "SELECT i, nullif(i - 1, 0), i, printf('%.255c', 'x') FROM n");
  std::vector<CategoryInfo> all;
  std::vector<CategoryForDisplay> shown;
  ASSERT_CODE(6042, Record().BatchLoadGetAllCategories(all, trans));
  ASSERT_CODE(6042, Record().BatchLoadCategoriesForDisplay(shown, trans));
  EXPECT_EQ(all.at(7).CategoryTreePath.size(), 1199);
  EXPECT_EQ(shown.at(6).CategoryTreePath.size(), 1199);
  EXPECT_EQ(shown.at(0).DisplayName, std::string(11, ' ') + std::string(244, 'x'));
}

}  // namespace
