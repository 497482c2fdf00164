#include <kavro/maintenance/delete_count.h>

#include "support/conformance.h"

namespace {

using DeleteCountTest = CompanyFileTest;
using Record = IDBVelmarDeletecountMap;

TEST_F(DeleteCountTest, Record) {
  conformance::Subject<Record>("abmc_velmar_deletecount_map", conformance::kTransactionTable,
                               {
                                   FIELD(VelmarType, "velmar_type").Key(),
                                   FIELD(RecordId, "record_id").Key(),
                                   FIELD(DeleteCount, "delete_count"),
                                   FIELD(DbModifiedTms, "db_modified_tms"),
                                   FIELD(CompanyId, "company_id"),
                               })
      .Loading([](Record& record, Record& key, conformance::Transaction t) {
        return record.Load(key.GetVelmarType(), key.GetRecordId(), t);
      })
      .Check(*this);
}

TEST_F(DeleteCountTest, DeleteTakesOneKeyAndFailsWithTheCodeOfALoad) {
  Record record;
  for (const auto& [type, id] : {std::pair<short, long>{0, 0}, {1, 5}, {0, 6}, {0, 5}}) {
    record.SetVelmarType(type);
    record.SetRecordId(id);
    ASSERT_OK(record.Add(trans));
  }
  ASSERT_OK(record.Delete(trans));
  EXPECT_EQ(Sql("SELECT velmar_type, record_id FROM abmc_velmar_deletecount_map ORDER BY rowid"), "0|NULL\n1|5\n0|6");
  EXPECT_CODE(6042, record.Delete(trans));
  EXPECT_OK(Record::Delete(1, 5, trans));

  FailOn("DELETE", "abmc_velmar_deletecount_map");
  EXPECT_CODE(-6033, Record::Delete(0, 6, trans));
}

}  // namespace
