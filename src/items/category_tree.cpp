// The loads of the whole category tree.
//
// A category has one parent, so the only cycle that a walk down from the roots can meet runs through the category
// that the roots name as their parent. Leaving that one out ends every walk.

#include <kavro/items/category.h>

#include <algorithm>
#include <unordered_map>

#include "core/statement.h"

using namespace kavro;

namespace {

using Element = KAVROCategoriesEditListElement;

// Shared by all three loads below, so a failing tree query is coded the same way whichever load
// ran it.
constexpr StatementCodes kTreeLoad = TransactionStatement(kLoadFailed);
// Size of the path buffers in the two loads that return paths; their queries cut a path at the
// same number of characters, so the figures belong together.
constexpr size_t kPathSize = 1200;

// Roots here are the rows whose parent_id is NULL. No exclusion is needed in the join: a NULL
// parent equals no category_id, so a root can never be reached a second time from below.
constexpr std::string_view kAllCategories = R"(
    WITH RECURSIVE tree (category_id, category_name, parent_id, category_desc, sublevel, path) AS (
      SELECT category_id, category_name, parent_id, category_desc, sublevel, category_name
      FROM abmc_categories WHERE parent_id IS NULL
      UNION ALL
      SELECT c.category_id, c.category_name, c.parent_id, c.category_desc, c.sublevel,
             substr(STRING(tree.path, '/', c.category_name), 1, 1200)
      FROM tree JOIN abmc_categories c ON c.parent_id = tree.category_id)
    SELECT * FROM tree)";

// Each row carries the id of its root down the walk, and sorting by it first keeps the subtree of
// one root together. Within it a parent's path is the beginning of its children's paths, so "Food"
// sorts ahead of "Food : Fruit". The outer SELECT puts the indented name before the tree's own
// columns, which fixes the order of the outputs; a sublevel of 2 is indented by 6 * 2 - 1 = 11
// spaces.
constexpr std::string_view kForDisplay = R"(
    WITH RECURSIVE tree (category_id, category_name, parent_id, sublevel, path, root) AS (
      SELECT category_id, category_name, parent_id, sublevel, category_name, category_id
      FROM abmc_categories WHERE parent_id = 1 AND category_id <> 1
      UNION ALL
      SELECT c.category_id, c.category_name, c.parent_id, c.sublevel,
             substr(STRING(tree.path, ' : ', c.category_name), 1, 1200), tree.root
      FROM tree JOIN abmc_categories c ON c.parent_id = tree.category_id AND c.category_id <> 1)
    SELECT STRING(SPACE(6 * sublevel - 1), category_name), * FROM tree ORDER BY root, path)";

/// A parent comes before its children.
constexpr std::string_view kItemCounts = R"(
    WITH RECURSIVE tree (category_id, parent_id, category_name) AS (
      SELECT category_id, parent_id, category_name FROM abmc_categories WHERE parent_id = -1 AND category_id <> -1
      UNION ALL
      SELECT c.category_id, c.parent_id, c.category_name
      FROM tree JOIN abmc_categories c ON c.parent_id = tree.category_id AND c.category_id <> -1)
    SELECT *, (SELECT count(*) FROM abmc_item_user WHERE category_id = tree.category_id) FROM tree)";

/// Appends the rows of a query whose `outputs` are `path` and members of `row`.
template <class Row>
Status AppendWithPaths(std::vector<Row>& rows, const Row& row, const char* path, std::string_view sql,
                       std::initializer_list<Output> outputs, DMTransaction* trans) {
  // The outputs are bound to the caller's row and path, which are overwritten for each row read.
  // So the callback has to copy both at once; a reference kept to either would end up showing the
  // last row.
  return ForEachRow(trans, kTreeLoad, sql, {}, outputs, [&] {
    rows.emplace_back(row).CategoryTreePath = path;
    return Status();
  });
}

// Walks the list backwards, so each category is finished before its parent is reached. With items
// 2, 3 and 1 in a chain of 5, its child 7 and its child 9, the totals become 1 for 9, then 3 + 1 =
// 4 for 7, then 2 + 4 = 6 for 5.
void AddCountsUpward(std::vector<CategoryStats>& parents_first) {
  std::unordered_map<long, long> items_below;
  for (auto row = parents_first.rbegin(); row != parents_first.rend(); ++row) {
    // A category without children has no entry yet, and the lookup creates one with the value 0.
    row->ItemCountIncludingChildren = row->ItemCount + items_below[row->CategoryId];
    items_below[row->ParentId] += row->ItemCountIncludingChildren;
  }
}

}  // namespace

Status Element::BatchLoadGetAllCategories(std::vector<CategoryInfo>& rows, DMTransaction* trans) {
  return Loading(Check::kIfGiven, trans, [&](DMTransaction* held) {
    Clear();
    rows.clear();
    CategoryInfo row;
    char path[kPathSize];
    // The outputs follow the column list of the tree, by position. Rows go straight into the
    // caller's vector, so a failure partway leaves those read so far.
    return AppendWithPaths(rows, row, path, kAllCategories,
                           {row.CategoryId, row.CategoryName, row.ParentId, row.CategoryDesc, row.Sublevel, path},
                           held);
  });
}

Status Element::BatchLoadCategoriesForDisplay(std::vector<CategoryForDisplay>& rows, DMTransaction* trans) {
  return Loading(Check::kIfGiven, trans, [&](DMTransaction* held) {
    Clear();
    rows.clear();
    CategoryForDisplay row;
    char path[kPathSize];
    return AppendWithPaths(
        rows, row, path, kForDisplay,
        {row.DisplayName, row.CategoryId, row.CategoryName, row.ParentId, row.Sublevel, path, row.RootParent}, held);
  });
}

Status Element::BatchGetCategoryItemStats(std::vector<CategoryStats>& rows, DMTransaction* trans) {
  return Loading(Check::kIfGiven, trans, [&](DMTransaction* held) {
    Clear();
    rows.clear();
    // The rows are gathered apart from the caller's vector, which therefore stays empty when the
    // load fails.
    std::vector<CategoryStats> tree;
    CategoryStats row;
    Status status = ForEachRow(held, kTreeLoad, kItemCounts, {},
                               {row.CategoryId, row.ParentId, row.CategoryName, row.ItemCount}, [&] {
                                 tree.push_back(row);
                                 return Status();
                               });
    KAVRO_TRY(status);  // the totals of half a tree would be wrong
    AddCountsUpward(tree);
    // Sorting by id destroys the order of parents before children, so it must come after the
    // counts have been added up.
    std::ranges::sort(tree, {}, &CategoryStats::CategoryId);
    rows = std::move(tree);
    return status;
  });
}
