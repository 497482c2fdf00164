#include <kavro/maintenance/sql_sort.h>
#include <kavro/platform/sort_keys.h>

#include <algorithm>
#include <compare>
#include <string>
#include <vector>

#include "core/statement.h"

using namespace kavro;

namespace {

/// The members stand in the order in which they decide.
struct SortRecord {
  bool deleted;
  std::string name_key;
  short type;
  std::string top_name_key;
  int id;

  auto operator<=>(const SortRecord&) const = default;
};

/// The top-most name is that of the root, up to four levels away, and "..." beyond.
std::string TreeQuery(const std::string& table, const std::string& key, const std::string& type) {
  const auto parent_of = [&](const char* child, const char* parent) {
    return " LEFT JOIN " + table + " " + parent + " ON " + parent + "." + key + " = NULLIF(" + child + ".parent_id, 0)";
  };
  return "SELECT r." + key + ", r.is_deleted_bool, r.name, r." + type +
         ", CASE WHEN ISNULL(p1.parent_id, 0) = 0 THEN p1.name WHEN ISNULL(p2.parent_id, 0) = 0 THEN p2.name"
         " WHEN ISNULL(p3.parent_id, 0) = 0 THEN p3.name WHEN ISNULL(p4.parent_id, 0) = 0 THEN p4.name ELSE '...' END"
         " FROM " +
         table + " r" + parent_of("r", "p1") + parent_of("p1", "p2") + parent_of("p2", "p3") + parent_of("p3", "p4");
}

/// Each gives id, deleted flag, name, type and top-most name. Empty for an unknown type.
std::string QueryFor(KAVROSQLSort::SQLSortCompareType type) {
  switch (type) {
    case KAVROSQLSort::kItems:
      return TreeQuery("abmc_item_user", "item_id", "item_type");
    case KAVROSQLSort::kAccounts:
      return TreeQuery("abmc_account_user", "account_id", "type");
    case KAVROSQLSort::kNames:
      return "SELECT c.customer_id, c.is_deleted_bool, c.name, 0, root.name FROM abmc_customer_user c"
             " LEFT JOIN abmc_customer_user root ON root.customer_id = NULLIF(c.root_id, c.customer_id)"
             " UNION ALL SELECT vendor_id, is_deleted_bool, name, 1, NULL FROM abmc_vendor_user"
             " UNION ALL SELECT employee_id, is_deleted_bool, name, 2, NULL FROM abmc_employee"
             " UNION ALL SELECT other_id, is_deleted_bool, name, 3, NULL FROM abmc_other_user";
  }
  return {};
}

Status MakeKey(const char* name, std::string& key) {
  char bytes[215];
  const int size = LCMapStringA(kSystemDefaultLocale, kSortKeyIgnoringCase, name, -1, bytes, sizeof(bytes));
  if (size == 0) {
    Util::LogFailure()("LCMapString failed, GetLastError() = 0x%08x", GetLastError());
    return Status::GetFailed();
  }
  key.assign(bytes, static_cast<size_t>(size));
  return {};
}

/// Stops at the first row beyond `count`.
Status ReadRecords(const std::string& query, int count, std::vector<SortRecord>& records, DMTransaction* trans) {
  SortRecord record{};
  long deleted = 0;
  char name[43];
  char top_name[43];
  int rows = 0;
  Status status = ForEachRow(trans, VelmarStatement(kFetchFailed).NoRowIsSuccess().Unrecorded(), query, {},
                             {record.id, deleted, name, record.type, top_name}, [&]() -> Status {
                               if (rows++ == count) return kTooManyRows;
                               record.deleted = deleted != 0;
                               KAVRO_TRY(MakeKey(name, record.name_key));
                               KAVRO_TRY(MakeKey(top_name, record.top_name_key));
                               records.push_back(record);
                               return {};
                             });
  if (rows == count || (status.Failed() && rows < count)) return status;
  Util::LogFailure()("Unexpected number of rows from query: expected %d;  retrieved %d\nQuery string was: %s", count,
                     rows, query.c_str());
  return rows < count ? kTooFewRows : kTooManyRows;
}

Status Sort(int* ids, int count, KAVROSQLSort::SQLSortCompareType type) {
  if (!ids) return Status::GetNullPtrArg();
  const DBMgr::DMTransactionHelper helper;
  DMTransaction* trans = helper.GetTransaction();
  if (!trans || !trans->GetSQLCA()) {
    Util::LogFailure()("%s", trans ? "sqlTrans is NULL" : "dbTrans is NULL");
    return kTransactionFailure;
  }
  const std::string query = QueryFor(type);
  if (count < 0 || query.empty()) return Status::GetInvalidArg();

  std::vector<SortRecord> records;
  KAVRO_TRY(ReadRecords(query, count, records, trans));
  std::sort(records.begin(), records.end());
  for (const SortRecord& record : records) *ids++ = record.id;
  return {};
}

}  // namespace

bool KAVROSQLSort::SQLSort(int* ids, int count, SQLSortCompareType type) {
  return count == 0 || Loading([&] { return Sort(ids, count, type); }).Succeeded();
}
