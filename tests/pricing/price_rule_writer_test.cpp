/*
 * Checks how KAVROPriceRule writes a rule with its scopes, scope details and item prices, and who
 * owns those children afterwards. Fill puts the same heap-allocated children into the writer, Add
 * or Update stores them and empties the slots of those it has stored, and CleanUp deletes and
 * names the rest. The tests compare rows or row counts from the database with the names that
 * CleanUp returns. CleanUp leaves the writer empty, so a later write with children needs Fill
 * first.
 */
#include <kavro/kavro.h>

#include "support/fixture.h"

namespace {

/// A rule with two scopes, of two details and of one, and two item prices.
class PriceRuleWriterTest : public CompanyFileTest {
 public:
  PriceRuleWriterTest() {
    rule.SetPriceRuleId(5);
    rule.SetTimestampTms(100);
    rule.SetModtimestampTms(200);
    rule.SetCompanyId(300);
    Fill();
  }
  // Runs before the member writer is destroyed, so children that a test has left in it can still
  // be reached and freed.
  ~PriceRuleWriterTest() override { CleanUp(); }

  void Fill() {
    // Index 1 is set before index 0, yet the scope at index 0 is expected to be stored first: the
    // index decides, not the order of these calls.
    writer.SetScope(new Scope{4, 5, 6, "", {{0, new ScopeDetail{13, "c"}}}, false, true}, 1);
    writer.SetScope(
        new Scope{1, 2, 3, " it's ", {{0, new ScopeDetail{11, "a"}}, {1, new ScopeDetail{12, "b"}}}, true, false}, 0);
    writer.SetPriceRuleItem(new KAVROPriceRuleItem{22, "9.5"}, 0);
    writer.SetPriceRuleItem(new KAVROPriceRuleItem{21, "10"}, 1);
  }

  /// Deletes what the writer has left, as a caller would, and names it: "d12 s1 i22".
  std::string CleanUp() {
    std::string left;
    for (size_t i = 0; i < 2; ++i) {
      const std::unique_ptr<Scope> scope(writer.GetScope(i));
      if (!scope) continue;
      for (const auto& [index, detail] : scope->details) {
        // A detail that the writer has released leaves a null pointer under its index, named "-"
        // here; deleting null does nothing.
        left += detail ? " d" + std::to_string(detail->entity_id) : " -";
        delete detail;
      }
      left += " s" + std::to_string(scope->entity_type_id);
    }
    for (size_t i = 0; i < 2; ++i) {
      const std::unique_ptr<KAVROPriceRuleItem> item(writer.GetPriceRuleItem(i));
      if (item) left += " i" + std::to_string(item->item_id);
    }
    // The old writer still holds pointers to what was just deleted. With an empty one in its
    // place, a second CleanUp, such as the destructor's, finds nothing and returns an empty
    // string.
    writer = {};
    return left.erase(0, 1);
  }

  /// The numbers of rules, scopes, details and item prices.
  std::string Stored() {
    return Sql(
        "SELECT (SELECT count(*) FROM abmc_price_rule), (SELECT count(*) FROM abmc_price_rule_scope), "
        "(SELECT count(*) FROM abmc_price_rule_scope_detail), (SELECT count(*) FROM abmc_price_rule_item)");
  }

  static constexpr const char* kEverything = "d11 d12 s1 d13 s4 i22 i21";
  KAVROPriceRuleEditListElement rule;
  KAVROPriceRule writer;
};

TEST_F(PriceRuleWriterTest, AddStoresAndReleasesEveryChild) {
  // Uses up id 40, so the scopes get 41 and 42. The details must carry these generated ids, which
  // can't be mistaken for indexes.
  Sql("INSERT INTO abmc_price_rule_scope (price_rule_scope_id) VALUES (40); DELETE FROM abmc_price_rule_scope");
  ASSERT_OK(writer.Add(rule, trans));
  const std::string stamps = ", timestamp_tms, modtimestamp_tms, company_id FROM ";
  // The spaces around "it's" are trimmed and the empty value becomes NULL. Both timestamps come
  // from the rule, but company_id is 0 although the rule has 300.
  EXPECT_EQ(Sql("SELECT price_rule_scope_id, price_rule_id, entity_type_id, column_id, operator_id, value, "
                "has_subitem_bool, include_inactive_bool" +
                stamps + "abmc_price_rule_scope"),
            "41|5|1|2|3|it's|1|0|100|200|0\n42|5|4|5|6|NULL|0|1|100|200|0");
  EXPECT_EQ(Sql("SELECT price_rule_scope_id, entity_id, value" + stamps + "abmc_price_rule_scope_detail"),
            "41|11|a|100|200|0\n41|12|b|100|200|0\n42|13|c|100|200|0");
  EXPECT_EQ(Sql("SELECT price_rule_id, item_id, computed_price_amt" + stamps + "abmc_price_rule_item"),
            "5|22|9.5|100|200|0\n5|21|10|100|200|0");
  EXPECT_EQ(writer.GetScopeSize(), 2);
  EXPECT_EQ(writer.GetPriceRuleItemSize(), 2);

  // The sizes stay at 2 while the slots are empty, so a second write meets a null at index 0 and
  // fails without adding rows.
  EXPECT_CODE(Util::Status::kAllocFailed.code, writer.Update(rule, trans));
  EXPECT_EQ(Stored(), "1|2|3|2");
  EXPECT_EQ(CleanUp(), "");
}

TEST_F(PriceRuleWriterTest, UpdateAddsChildrenBesideTheStoredOnes) {
  ASSERT_OK(writer.Add(rule, trans));
  // Add has emptied the slots, so Update needs new children. It inserts them and removes none of
  // the old: 2+2 scopes, 3+3 details and 2+2 item prices under one rule.
  Fill();
  writer.GetPriceRuleItem(0)->item_id = 23;
  writer.GetPriceRuleItem(1)->item_id = 24;
  rule.SetName("Autumn");
  ASSERT_OK(writer.Update(rule, trans));
  EXPECT_EQ(Stored(), "1|4|6|4");
  EXPECT_EQ(Sql("SELECT name FROM abmc_price_rule"), "Autumn");
}

TEST_F(PriceRuleWriterTest, WithoutTheRuleNoChildIsWrittenOrReleased) {
  // The rule has not been stored yet, so there is no row to update. The rule goes before its
  // children, so a failure here leaves all of them with the caller.
  EXPECT_CODE(6042, writer.Update(rule, trans));
  EXPECT_CODE(kNullPtrArg, writer.Add(rule, nullptr));
  Hide("abmc_price_rule");
  EXPECT_CODE(-6032, writer.Add(rule, trans));
  EXPECT_CODE(-6034, writer.Update(rule, trans));
  Heal();
  EXPECT_EQ(Stored(), "0|0|0|0");
  EXPECT_EQ(CleanUp(), kEverything);
}

TEST_F(PriceRuleWriterTest, AChildThatIsNotStoredEndsTheWriteAndStaysTheCallers) {
  // In the first case detail 12 fails after the rule, scope 1 and detail 11 are stored, hence
  // "1|1|1|0". Detail 11 is released and shows as "-", but its scope stays with the caller because
  // not all its details were stored.
  const struct {
    const char* table;
    const char* when;
    // A function and not a pointer, since Fill makes new children for each round and an old
    // pointer would dangle.
    std::function<std::string*()> text;
    size_t too_long;
    const char* stored;
    const char* left;
  } cases[] = {
      {"abmc_price_rule_scope_detail", "NEW.entity_id = 12", [&] { return &writer.GetScope(0)->details[1]->value; },
       4000, "1|1|1|0", "- d12 s1 d13 s4 i22 i21"},
      {"abmc_price_rule_scope", "NEW.entity_type_id = 4", [&] { return &writer.GetScope(1)->value; }, 4000, "1|1|2|0",
       "d13 s4 i22 i21"},
      {"abmc_price_rule_item", "NEW.item_id = 21", [&] { return &writer.GetPriceRuleItem(1)->computed_price_amt; }, 22,
       "1|2|3|1", "i21"},
  };
  // A text with a NUL inside would be stored cut short, so it is refused as one that does not fit.
  enum Fault { kFailedInsert, kTooLong, kNulInside };
  for (const auto& failing : cases) {
    for (const Fault fault : {kFailedInsert, kTooLong, kNulInside}) {
      SCOPED_TRACE(testing::Message() << failing.table << ", fault " << fault);
      if (fault == kFailedInsert) FailOn("INSERT", failing.table, failing.when);
      if (fault == kTooLong) failing.text()->assign(failing.too_long, '1');
      // The list of characters keeps all three; a plain literal would end at the NUL.
      if (fault == kNulInside) *failing.text() = {'1', '\0', '2'};
      // A failed Add otherwise leaves no rows, as the test of the gap shows, so the wrapper is
      // needed to see how far the write got.
      EXPECT_CODE(fault == kFailedInsert ? -6032 : DMDatabase::kDoesNotFit,
                  CommittingWhatIsLeft([&] { return writer.Add(rule, trans); }));
      EXPECT_EQ(Stored(), failing.stored);
      EXPECT_EQ(CleanUp(), failing.left);

      Heal();
      Sql("DELETE FROM abmc_price_rule; DELETE FROM abmc_price_rule_scope; "
          "DELETE FROM abmc_price_rule_scope_detail; DELETE FROM abmc_price_rule_item");
      Fill();
    }
  }
}

TEST_F(PriceRuleWriterTest, AGapInTheIndexesEndsTheWrite) {
  KAVROPriceRule gapped;
  // Both writers now point to the same scope. Add stops at the empty index 0 and does not release
  // it, so the fixture can still delete it through writer.
  gapped.SetScope(writer.GetScope(1), 1);
  EXPECT_CODE(Util::Status::kAllocFailed.code, gapped.Add(rule, trans));
  EXPECT_EQ(Stored(), "0|0|0|0");
  EXPECT_CODE(Util::Status::kAllocFailed.code, CommittingWhatIsLeft([&] { return gapped.Add(rule, trans); }));
  EXPECT_EQ(Stored(), "1|0|0|0");
  EXPECT_EQ(gapped.GetScopeSize(), 2);
}

}  // namespace
