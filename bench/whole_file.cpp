/*
 * Times the jobs that pass over a whole company file. Detection and clean-up are measured at
 * 10,000 customers and again at 100,000, so the small figures must be taken before the second
 * fill. What is printed is the ratio of the two costs per name. The name sort is then compared
 * with one made from a SQLite query, ICU sort keys and `std::sort`, and the two orders must be
 * identical.
 */
#include <kavro/maintenance/name_contacts.h>
#include <kavro/maintenance/sql_sort.h>
#include <sqlite3.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <tuple>

#include "bench.h"

namespace {

/// Customers `first` to `last`, in no order of their names: every tenth is deleted, every fifth a job, and each has a
/// contact with a field-info row and a contact-info value.
void AddCustomers(Bench& bench, long first, long last) {
  // A WITH clause lasts for one statement, so this prefix is repeated before each of the four
  // inserts.
  const std::string ids = "WITH RECURSIVE n(i) AS (SELECT " + std::to_string(first) +
                          " UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(last) + ") INSERT INTO ";
  // Customer 10 gets root 9 and is deleted; customer 7 is its own root. The multiplier is odd, so
  // different ids give different remainders, and no two names are the same.
  bench.Fill(ids +
             "abmc_customer_user (customer_id, root_id, is_deleted_bool, name)"
             " SELECT i, i - (i % 5 = 0), i % 10 = 0, printf('Customer %x Ltd', i * 2654435761 % 4294967296) FROM n;" +
             ids +
             "abmc_contacts (contacts_abm_id, name_id, entity_id, alternate_id)"
             " SELECT printf('%016d', i), i, 1, i FROM n;" +
             ids + "lm_field_info (field_info_id, contact_id) SELECT i, printf('%016d', i) FROM n;" + ids +
             "abmc_contacts_info (name_id, position) SELECT i, 1 FROM n");
}

// Orders by deleted flag, own name, the constant column, root name and finally id, which settles
// every tie. `ids` must already have room for all the rows, because the transform does not grow
// it.
void SortByHand(sqlite3_stmt* query, const UCollator* collator, std::vector<int>& ids) {
  // ICU sort keys compare byte by byte in the collator's order, so each name is collated once and
  // not at every comparison. A null name, as of a customer without a separate root, counts as
  // empty. The fill's names have at most 21 characters and fit the 43 units.
  const auto key = [&](int column) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(query, column));
    UChar wide[43];
    int length = 0;
    UErrorCode error = U_ZERO_ERROR;
    u_strFromUTF8(wide, 43, &length, name ? name : "", -1, &error);
    uint8_t bytes[215];
    return std::string(bytes, bytes + ucol_getSortKey(collator, wide, length, bytes, sizeof(bytes)));
  };
  std::vector<std::tuple<bool, std::string, int, std::string, int>> records;
  while (sqlite3_step(query) == SQLITE_ROW) {
    records.emplace_back(sqlite3_column_int(query, 1) != 0, key(2), sqlite3_column_int(query, 3), key(4),
                         sqlite3_column_int(query, 0));
  }
  // Lets the next run step the same query from its first row.
  sqlite3_reset(query);
  std::sort(records.begin(), records.end());
  std::ranges::transform(records, ids.begin(), [](const auto& record) { return std::get<4>(record); });
}

}  // namespace

BENCH_CASE(whole_file) {
  constexpr long kFew = 10'000;
  constexpr long kMany = 100'000;
  const auto detect = [](long) { Must(KAVRODupedNameIDDetector().DetectDupedNameIDs()); };
  // The rollback brings the damage back, so each run has the same work to do; a count of 0 would
  // mean that there was nothing to repair.
  const auto clean_up = [&](long) {
    long count = 0;
    bench.trans()->BeginTransaction();
    Must(KAVROCleanUpVelMarElements().VerifyNameContacts(bench.trans(), &count));
    Must(KAVROCleanUpVelMarElements().RebuildNameContacts(bench.trans()));
    Must(count > 0 && bench.trans()->Rollback() == 0);
  };
  AddCustomers(bench, 1, kFew);
  const double few_detect = bench.Measure(1, 9, detect).yardsticks / kFew;
  const double few_clean_up = bench.Measure(1, 9, clean_up).yardsticks / kFew;
  AddCustomers(bench, kFew + 1, kMany);
  // If ten times the names take ten times as long, this prints 1; quadratic growth would print 10.
  bench.Print("detection per name, 100,000 against 10,000", bench.Measure(1, 9, detect).yardsticks / kMany / few_detect,
              3);
  bench.Print("clean-up per name, 100,000 against 10,000",
              bench.Measure(1, 9, clean_up).yardsticks / kMany / few_clean_up, 3);

  bench.Mirror();
  sqlite3_stmt* query = nullptr;
  // NULLIF makes the root null for a customer that is its own root, so only jobs find a root name:
  // customer 5 gets the name of customer 4, and customer 4 gets null.
  sqlite3_prepare_v2(
      bench.plain(),
      "SELECT c.customer_id, c.is_deleted_bool, c.name, 0, root.name FROM abmc_customer_user c LEFT JOIN "
      "abmc_customer_user root ON root.customer_id = NULLIF(c.root_id, c.customer_id)",
      -1, &query, nullptr);
  UErrorCode error = U_ZERO_ERROR;
  UCollator* collator = ucol_open("", &error);
  ucol_setStrength(collator, UCOL_SECONDARY);
  std::vector<int> ours(kMany), theirs(kMany);
  bench.Compare(
      "sort of 100,000 names", 1.5, 1, 9,
      [&](long) { Must(KAVROSQLSort::SQLSort(ours.data(), kMany, KAVROSQLSort::kNames)); },
      [&](long) { SortByHand(query, collator, theirs); });
  Must(ours == theirs);
  ucol_close(collator);
  sqlite3_finalize(query);
}
