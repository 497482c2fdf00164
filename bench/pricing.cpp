/*
 * Times KAVRO's price rules and price levels against prepared SQL that does the same work on
 * `bench.plain()`. The case fills 100 rules and 100 levels with 1,000 item prices each, calls
 * `Mirror`, and then compares reads before deletes, because the list read counts the rows that the
 * deletes take away. `CompareWriter` comes last and adds whole rules under ids above the filled
 * ones.
 */
#include <kavro/kavro.h>

#include "bench.h"

namespace {

constexpr const char* kValue = "Wholesale and export";
constexpr const char* kPrice = "1249.95";
constexpr long kDetails = 10;

// The map keys count from 0 and the ids inside the children from 1. Each scope gets 10 details, so
// `MakeWriter(100, 10'000)` holds 100 scopes, 1,000 details and 10,000 item prices. The children
// come from `new` because the writer takes them over.
KAVROPriceRule MakeWriter(long scopes, long items) {
  KAVROPriceRule writer;
  for (long i = 0; i < scopes; ++i) {
    auto* scope = new Scope{.value = kValue};
    for (long j = 0; j < kDetails; ++j) scope->details[j] = new ScopeDetail{j + 1, kValue};
    writer.SetScope(scope, i);
  }
  for (long i = 0; i < items; ++i) writer.SetPriceRuleItem(new KAVROPriceRuleItem{i + 1, kPrice}, i);
  return writer;
}

// Takes the writer by value: adding uses up its children, so a caller hands over a fresh one or
// moves one in.
void AddRule(long id, KAVROPriceRule writer, DBMgr::DMTransaction* trans) {
  KAVROPriceRuleEditListElement rule;
  rule.SetPriceRuleId(id);
  Must(writer.Add(rule, trans));
}

void CompareWriter(Bench& bench, long first, long last) {
  constexpr long kScopes = 100;
  constexpr long kItems = 10'000;
  std::map<long, KAVROPriceRule> writers;
  // Built here, outside the two compared functions, so that neither side's work includes making
  // the objects.
  for (long id = first; id <= last; ++id) writers[id] = MakeWriter(kScopes, kItems);

  // These tables copy their unlisted columns from a first row, so they need rows that the fill
  // left. The deletes by rule stop at 25, and the prices of rules 26 to 100 remain.
  PlainTable rules(bench.plain(), "abmc_price_rule", {"price_rule_id"});
  PlainTable scopes(bench.plain(), "abmc_price_rule_scope", {"price_rule_scope_id"}, {"price_rule_id"});
  PlainTable details(bench.plain(), "abmc_price_rule_scope_detail", {"price_rule_scope_detail_id"},
                     {"price_rule_scope_id", "entity_id"});
  PlainTable items(bench.plain(), "abmc_price_rule_item", {"price_rule_id", "item_id"});
  PlainStatement identity(bench.plain(), "SELECT last_insert_rowid()");
  // One call makes 1 + 100 + 1,000 + 10,000 = 11,101 inserts and 1,100 reads of a new key.
  const auto by_hand = [&](long id) {
    rules.Insert({id});
    for (long scope = 0; scope < kScopes; ++scope) {
      // The null leaves the key to SQLite. It has to be read back before the next insert, which
      // would replace the value of `last_insert_rowid()`.
      scopes.Insert({nullptr, id});
      identity.Run();
      const long scope_id = identity.Number(0);
      for (long entity = 1; entity <= kDetails; ++entity) {
        details.Insert({nullptr, scope_id, entity});
        identity.Run();
      }
    }
    for (long item = 1; item <= kItems; ++item) items.Insert({id, item});
  };
  // An id's writer is moved out when its turn comes, so the KAVRO side can run just once for each
  // id.
  bench.Compare(
      "rule with 100 scopes and 10,000 item prices", 1.5, first, last,
      [&](long id) { AddRule(id, std::move(writers[id]), bench.trans()); }, by_hand);
}

}  // namespace

BENCH_CASE(pricing) {
  constexpr long kOwners = 100;
  constexpr long kItems = 1'000;
  DBMgr::DMTransaction* trans = bench.trans();
  KAVROPriceRuleItemEditListElement rule_price;
  KAVROPriceLevelItemEditListElement level_price;
  level_price.SetComputedPriceAmt(kPrice);
  bench.Prepare(1, kOwners, [&](long id) {
    AddRule(id, MakeWriter(10, kItems), trans);
    level_price.SetPriceLevelId(id);
    for (long item = 1; item <= kItems; ++item) {
      level_price.SetItemId(item);
      Must(level_price.Add(trans));
    }
  });
  bench.Mirror();

  // INDEXED BY holds the hand-written side to an index; reading the table would cost a multiple of it.
  const std::string rule_prices = "abmc_price_rule_item INDEXED BY sqlite_autoindex_abmc_price_rule_item_1 WHERE ";
  // SQLite refuses to prepare a statement that cannot use its INDEXED BY index, so renaming or
  // dropping the index breaks these comparisons outright.
  const std::string level_prices = "abmc_price_level_item INDEXED BY sqlite_autoindex_abmc_price_level_item_1 WHERE ";
  const std::string columns = "computed_price_amt, company_id, timestamp_tms, modtimestamp_tms FROM ";
  // The SQL must have exactly one parameter, which takes the running id. It is prepared once,
  // ahead of the comparison.
  const auto compare = [&](const char* what, long last, const std::string& sql, const Bench::Work& kavro) {
    PlainStatement statement(bench.plain(), sql);
    bench.Compare(what, 2, 1, last, kavro, [&](long id) { statement.Run({id}); });
  };

  compare("a rule's price of one item, by index", kItems,
          "SELECT db_modified_tms, " + columns + rule_prices + "item_id = ? AND price_rule_id = 50",
          [&](long item) { Must(rule_price.Load(item, 50, trans)); });
  compare("a rule's item prices, by index", kOwners,
          "SELECT item_id, " + columns + rule_prices + "price_rule_id = ? ORDER BY item_id", [&](long rule) {
            PriceRuleItemEDIterator* iterator = nullptr;
            PriceRuleItemEditList().Load(&iterator, rule, trans);
            Must(Bench::Count(iterator) == kItems);
          });
  compare("DeleteByPriceRule, by index", 25, "DELETE FROM " + rule_prices + "price_rule_id = ?",
          [&](long rule) { Must(rule_price.DeleteByPriceRule(rule, trans)); });
  compare("DeleteByLevel, by index", 25, "DELETE FROM " + level_prices + "price_level_id = ?",
          [&](long level) { Must(level_price.DeleteByLevel(level, trans)); });
  // An item has one price in each of the 100 levels, so a call deletes at most 100 rows, where
  // deleting a level takes 1,000.
  compare("DeleteByItem, by index", 250,
          "DELETE FROM abmc_price_level_item INDEXED BY idx_abmc_price_level_item_item WHERE item_id = ?",
          [&](long item) { Must(level_price.DeleteByItem(item, trans)); });

  CompareWriter(bench, kOwners + 1, kOwners + 15);
}
