#pragma once

#include <kavro/core/accessors.h>
#include <kavro/core/display_index.h>
#include <kavro/core/edit_list.h>

#include <string>
#include <vector>

namespace kavro {

struct CategoryRow {
  long category_id;
  char category_name[256];
  char category_desc[256];
  long parent_id;
  short sublevel;
  short is_hidden;
  short is_deleted;
  short is_delete_pending;
  char db_created_tms[19];
  char db_modified_tms[19];
  long timestamp_tms;
  long modtimestamp_tms;
};

}  // namespace kavro

/// A row of BatchLoadGetAllCategories. The flags and the four times are not filled.
struct CategoryInfo {
  long CategoryId = 0;
  char CategoryName[256] = {};
  char CategoryDesc[256] = {};
  long ParentId = 0;
  short Sublevel = 0;
  short IsHidden = 0;
  short IsDeleted = 0;
  short IsDeletePending = 0;
  char DbCreatedTms[19] = {};
  char DbModifiedTms[19] = {};
  long TimestampTms = 0;
  long ModtimestampTms = 0;
  /// "Tools/Saws", cut after 1,199 characters.
  std::string CategoryTreePath;
};

/// A row of BatchLoadCategoriesForDisplay.
struct CategoryForDisplay {
  void init() { *this = {}; }

  long CategoryId = 0;
  long ParentId = 0;
  char CategoryName[256] = {};
  /// The name after 6 * Sublevel - 1 blanks, cut to fit.
  char DisplayName[256] = {};
  short Sublevel = 0;
  /// "Tools : Saws", cut after 1,199 characters.
  std::string CategoryTreePath;
  /// The child of category 1 that this category is, or lies under.
  long RootParent = 0;
};

/// A row of BatchGetCategoryItemStats. Deleted items count too.
struct CategoryStats {
  long CategoryId = 0;
  long ParentId = 0;
  char CategoryName[256] = {};
  long ItemCount = 0;
  long ItemCountIncludingChildren = 0;
};

/// A node of the tree that items are filed under. Nothing checks its parent, and Delete leaves its children and items.
class KAVRO_API KAVROCategoriesEditListElement : public DMDatabase {
 public:
  virtual Util::Status Load(long id, DBMgr::DMTransaction* trans);
  virtual Util::Status Update(DBMgr::DMTransaction* trans);
  /// As Update, without the name, the description and the modification stamp; LoadElementsByModTime misses it.
  virtual Util::Status UpdateParentAndSubLevel(DBMgr::DMTransaction* trans);
  /// With id 0 the database chooses one, which the category then holds.
  virtual Util::Status Add(DBMgr::DMTransaction* trans);

  // The tree loads clear this category and replace what `rows` holds. A complete read gives 6042, with or without
  // rows. Each starts from other roots.

  /// The categories without a parent, and all under them.
  virtual Util::Status BatchLoadGetAllCategories(std::vector<CategoryInfo>& rows, DBMgr::DMTransaction* trans);
  /// The categories with parent -1, and all under them, by id.
  virtual Util::Status BatchGetCategoryItemStats(std::vector<CategoryStats>& rows, DBMgr::DMTransaction* trans);
  /// All under category 1, by root and path.
  virtual Util::Status BatchLoadCategoriesForDisplay(std::vector<CategoryForDisplay>& rows,
                                                     DBMgr::DMTransaction* trans);

  void Clear() { ClearRow(row_); }

  static Util::Status Delete(long id, DBMgr::DMTransaction* trans);
  static Util::Status BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DBMgr::DMTransaction* trans);
  static Util::Status UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DBMgr::DMTransaction* trans);

  KAVRO_NUMBER(long, CategoryId, row_.category_id)
  KAVRO_TEXT(CategoryName, row_.category_name)
  KAVRO_TEXT(CategoryDesc, row_.category_desc)
  KAVRO_NUMBER(long, ParentId, row_.parent_id)
  KAVRO_NUMBER(short, Sublevel, row_.sublevel)
  KAVRO_NUMBER(short, IsHidden, row_.is_hidden)
  KAVRO_NUMBER(short, IsDeleted, row_.is_deleted)
  KAVRO_NUMBER(short, IsDeletePending, row_.is_delete_pending)
  KAVRO_TEXT(DbCreatedTms, row_.db_created_tms)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, TimestampTms, row_.timestamp_tms)
  KAVRO_NUMBER(long, ModtimestampTms, row_.modtimestamp_tms)

 private:
  kavro::CategoryRow row_{};
};

/// Its elements lack the creation and the modification stamp.
class KAVRO_API CategoryEDIterator : public kavro::ElementIterator<KAVROCategoriesEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROCategoriesEditListElement* GetNext();
};

/// The categories, by id.
class KAVRO_API CategoryEditList : public EditList {
 public:
  Util::Status Load(CategoryEDIterator** out, DBMgr::DMTransaction* trans);
  Util::Status LoadElementsByModTime(CategoryEDIterator** out, DBMgr::DMTransaction* trans);
};
