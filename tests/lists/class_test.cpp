#include <kavro/lists/class.h>

#include "support/conformance.h"

namespace {

using ClassTest = CompanyFileTest;
using Record = KAVROClassEditListElement;

conformance::Subject<Record> Classes() {
  return {"abmc_class",
          conformance::kTransactionTable,
          {
              FIELD(ClassId, "class_id").Key(),
              FIELD(DbModifiedTms, "db_modified_tms").NotListed(),
              FIELD(TimestampTms, "timestamp_tms"),
              FIELD(ModtimestampTms, "modtimestamp_tms"),
              FIELD(Name, "name").Width(31),
              FIELD(IsHidden, "is_hidden_bool"),
              FIELD(IsDeleted, "is_deleted_bool"),
              FIELD(IsDeletePending, "is_delete_pending_bool"),
              FIELD(AttributesId, "attributes_id").NullWhenZero(),
              FIELD(ParentId, "parent_id").NullWhenZero(),
              FIELD(Sublevel, "sublevel"),
              FIELD(WasImported, "was_imported_bool"),
              FIELD(ClassAbmId, "class_abm_id").NotListed(),
              FIELD(CompanyId, "company_id").NotListed(),
          }};
}

TEST_F(ClassTest, Record) { Classes().Check(*this); }

TEST_F(ClassTest, List) { Classes().CheckList<ClassEditList, ClassEDIterator>(*this); }

TEST_F(ClassTest, IdZeroIsStoredAsNullAndMatchesNoRow) {
  Record record;
  ASSERT_OK(record.Add(trans));
  EXPECT_EQ(Sql("SELECT class_id FROM abmc_class"), "NULL");
  Sql("INSERT INTO abmc_class (class_id) VALUES (0)");
  EXPECT_CODE(6042, record.Update(trans));
  EXPECT_OK(record.Load(0, trans));
}

TEST_F(ClassTest, UpdateKeepsTheAbmIdAndTheCreationStamp) {
  Record added;
  added.SetClassId(1);
  ASSERT_OK(added.Add(trans));
  const std::string created = Sql("SELECT db_created_tms FROM abmc_class");

  Record other;
  other.SetClassId(1);
  ASSERT_OK(other.Update(trans));
  EXPECT_EQ(Sql("SELECT class_abm_id, db_created_tms, db_modified_tms > db_created_tms FROM abmc_class"),
            TEXT(added, ClassAbmId) + "|" + created + "|1");
}

}  // namespace
