/*
 * Checks price rules and the records below them: items, scopes, scope details and notes. The
 * functions at the top describe each record by its fields and by how it is added, loaded and
 * updated; the conformance helper then runs the same checks on all of them. The later tests cover
 * what such a description cannot express, such as default dates, generated keys and deletes by
 * owner. PriceRuleChildTest starts from a small set of rows in which owners and children are easy
 * to tell apart.
 */
#include <kavro/kavro.h>

#include "support/conformance.h"

namespace {

using PriceRuleTest = CompanyFileTest;
using conformance::kTransactionTable;
using conformance::Subject;
using RuleElement = KAVROPriceRuleEditListElement;
using ItemElement = KAVROPriceRuleItemEditListElement;
using ScopeElement = KAVROPriceRuleScopeEditListElement;
using DetailElement = KAVROPriceRuleScopeDetailEditListElement;
using NoteElement = KAVROPriceRuleNoteEditListElement;

// Describes the rule itself. The two dates are special: left blank, they are stored as the widest
// range, 1901-01-01 to 9999-12-31, so a rule without dates has no gap to handle. Currency, unit
// and the level it came from are references, stored as NULL when 0.
Subject<RuleElement> Rules() {
  using Record = RuleElement;
  return {"abmc_price_rule",
          kTransactionTable,
          {
              FIELD(PriceRuleId, "price_rule_id").Key(),
              FIELD(Name, "name").Width(63),
              FIELD(PriceRuleType, "price_rule_type"),
              FIELD(RoundOffsetAmt, "round_offset_amt").Width(21),
              FIELD(RoundToAmountAmt, "round_to_amount_amt").Width(21),
              FIELD(RoundingMethodType, "rounding_method_type"),
              FIELD(CurrencyId, "currency_id").NullWhenZero(),
              FIELD(Description, "description").Width(64),
              FIELD(FromDate, "from_date").Width(10).Blank("1901-01-01", "1901-01-01"),
              FIELD(ToDate, "to_date").Width(10).Blank("9999-12-31", "9999-12-31"),
              FIELD(QtyLow, "qty_low").Width(21),
              FIELD(QtyMax, "qty_max").Width(21),
              FIELD(CalcPriceLow, "calc_price_low").Width(21),
              FIELD(CalcPriceMax, "calc_price_max").Width(21),
              FIELD(CalcMethodType, "calc_method_type"),
              FIELD(ValuePct, "value_pct").Width(21),
              FIELD(ValueAmt, "value_amt").Width(21),
              FIELD(UnitId, "unit_id").NullWhenZero(),
              FIELD(IsLessCost, "is_less_cost_bool"),
              FIELD(IsExclusive, "is_exclusive_bool"),
              FIELD(IsHidden, "is_hidden_bool"),
              FIELD(IsDeleted, "is_deleted_bool"),
              FIELD(IsDeletePending, "is_delete_pending_bool"),
              FIELD(DbModifiedTms, "db_modified_tms").NotListed(),
              FIELD(TimestampTms, "timestamp_tms"),
              FIELD(ModtimestampTms, "modtimestamp_tms"),
              FIELD(CompanyId, "company_id"),
              FIELD(MigratedFromLevelId, "migrated_from_level_id").NullWhenZero().NotListed(),
              FIELD(IncludeInactiveForOverrides, "include_inactive_for_overrides_bool"),
          }};
}

/// A record under a rule: its own fields, and the four that they all have.
template <class Record>
Subject<Record> Child(const char* table, std::vector<conformance::Field> fields) {
  // The vector is a copy, so the caller's fields stay as they are. The common fields go to the
  // end.
  fields.insert(fields.end(),
                {FIELD(DbModifiedTms, "db_modified_tms").NotListed(), FIELD(TimestampTms, "timestamp_tms"),
                 FIELD(ModtimestampTms, "modtimestamp_tms"), FIELD(CompanyId, "company_id")});
  return {table, kTransactionTable, fields};
}

template <class Record>
Subject<Record> WithGeneratedKey(Subject<Record> subject, long (Record::*id)() const) {
  // The checks choose their own ids, so the add does not read the generated key back. Update takes
  // the key as an argument, and the getter given in id supplies it from the record.
  return subject.Adding([](Record& r, auto t) { return r.Add(t, DBReturnAutoPK::No); })
      .Updating([id](Record& r, auto t) { return r.Update((r.*id)(), t); });
}

Subject<ItemElement> Items() {
  using Record = ItemElement;
  // A row is known by rule and item together. Load and Update take the item first, although the
  // rule comes first among the fields, so the lambdas must keep the two apart.
  return Child<Record>("abmc_price_rule_item",
                       {
                           FIELD(PriceRuleId, "price_rule_id").Key().NotListed(),
                           FIELD(ItemId, "item_id").Key(),
                           FIELD(ComputedPriceAmt, "computed_price_amt").Width(21),
                       })
      .Loading([](Record& r, Record& keys, auto t) { return r.Load(keys.GetItemId(), keys.GetPriceRuleId(), t); })
      .Updating([](Record& r, auto t) { return r.Update(r.GetItemId(), r.GetPriceRuleId(), t); });
}

Subject<ScopeElement> Scopes() {
  using Record = ScopeElement;
  // The owning rule is stored as NULL when 0. It is not listed, since the list is asked for by
  // rule and does not give it back.
  const std::vector fields{
      FIELD(PriceRuleScopeId, "price_rule_scope_id").Key(),
      FIELD(EntityTypeId, "entity_type_id"),
      FIELD(ColumnId, "column_id"),
      FIELD(OperatorId, "operator_id"),
      FIELD(Value, "value").Width(3999),
      FIELD(PriceRuleId, "price_rule_id").NullWhenZero().NotListed(),
      FIELD(HasSubitem, "has_subitem_bool"),
      FIELD(IncludeInactive, "include_inactive_bool"),
  };
  return WithGeneratedKey(Child<Record>("abmc_price_rule_scope", fields), &Record::GetPriceRuleScopeId);
}

Subject<DetailElement> Details() {
  using Record = DetailElement;
  const std::vector fields{
      FIELD(PriceRuleScopeDetailId, "price_rule_scope_detail_id").Key(),
      FIELD(PriceRuleScopeId, "price_rule_scope_id").NullWhenZero().NotListed(),
      FIELD(EntityId, "entity_id"),
      FIELD(Value, "value").Width(3999),
  };
  return WithGeneratedKey(Child<Record>("abmc_price_rule_scope_detail", fields), &Record::GetPriceRuleScopeDetailId);
}

/// The check's rows have several owners, so the load by modification time stands in for the whole list.
template <class List, class Iterator, class Record>
void CheckChildList(CompanyFileTest& test, Subject<Record> subject) {
  // Loads by modification time whatever the flag asks for.
  subject.template CheckListWith<Iterator>(
      test, [&](bool, Iterator** out) { List().LoadElementsByModTime(out, test.trans); });
}

TEST_F(PriceRuleTest, Records) {
  Rules().Check(*this);
  Items().Check(*this);
  Scopes().Check(*this);
  Details().Check(*this);

  using Record = NoteElement;
  const std::vector fields{FIELD(PriceRuleNoteId, "price_rule_note_id").Key(), FIELD(Note, "note").Width(3999)};
  // Notes are described here and not in a function of their own, because only this test needs
  // them.
  WithGeneratedKey(Child<Record>("abmc_price_rule_note", fields), &Record::GetPriceRuleNoteId).Check(*this);
}

TEST_F(PriceRuleTest, Lists) {
  Rules().CheckListWith<PriceRuleEDIterator>(*this, [&](bool changed_only, PriceRuleEDIterator** out) {
    // The flag chooses between the rules changed since a time and the full list, so both loads are
    // compared with the same rows.
    changed_only ? PriceRuleEditList().LoadElementsByModTime(out, 1, trans) : PriceRuleEditList().Load(out, 2, trans);
  });
  CheckChildList<PriceRuleItemEditList, PriceRuleItemEDIterator>(*this, Items());
  CheckChildList<PriceRuleScopeEditList, PriceRuleScopeEDIterator>(*this, Scopes());
  CheckChildList<PriceRuleScopeDetailEditList, PriceRuleScopeDetailEDIterator>(*this, Details());
}

TEST_F(PriceRuleTest, BlankDatesGetTheirDefaultsUnlessTheTransactionIsUnusable) {
  RuleElement rule;
  rule.SetFromDate("  ");
  trans->BeginTransaction();
  trans->MarkFailed();
  EXPECT_CODE(-6030, rule.Add(trans));
  // The unusable transaction is noticed before the defaults are filled in, so the refused record
  // still has what the caller set: two spaces and an empty text.
  EXPECT_EQ(TEXT(rule, FromDate) + "|" + TEXT(rule, ToDate), "  |");
  trans->Rollback();

  ASSERT_OK(rule.Add(trans));
  // The defaults are written into the record too, not just into the row, so the caller sees what
  // was stored.
  EXPECT_EQ(TEXT(rule, FromDate) + "|" + TEXT(rule, ToDate), "1901-01-01|9999-12-31");
}

TEST_F(PriceRuleTest, RulesAndLevelsNeedTheirCurrency) {
  RuleElement rule;
  rule.SetCurrencyId(9);
  // No currency 9 has been added, so the reference fails for the rule and, below, for the level.
  EXPECT_CODE(-6037, rule.Add(trans));
  KAVROPriceLevelEditListElement level;
  level.SetCurrencyId(9);
  EXPECT_CODE(-6037, level.Add(trans));
}

TEST_F(PriceRuleTest, ChosenIdsOfZeroAreStoredAsNull) {
  ASSERT_OK(RuleElement().Add(trans));
  ASSERT_OK(ItemElement().Add(trans));
  ASSERT_OK(KAVROPriceLevelEditListElement().Add(trans));
  ASSERT_OK(KAVROPriceLevelItemEditListElement().Add(trans));
  // Each table has exactly one row, so joining the four without a condition gives a single line.
  // If one add had stored nothing, there would be no line at all.
  EXPECT_EQ(Sql("SELECT a.price_rule_id, b.price_rule_id, b.item_id, c.price_level_id, d.price_level_id, d.item_id "
                "FROM abmc_price_rule a, abmc_price_rule_item b, abmc_price_level c, abmc_price_level_item d"),
            "NULL|NULL|NULL|NULL|NULL|NULL");
}

/// Adds rows to an empty table whose key is generated.
template <class Record>
void CheckGeneratedKeys(DBMgr::DMTransaction* trans, long (Record::*get)() const, void (Record::*set)(long)) {
  // Gives the id that the record ends up with, or the status code of a failed add, so each case
  // below is one number. The flag is an int so that a value outside the enum's usual ones can be
  // tried.
  const auto add = [&](long id, int read_back) {
    Record record;
    (record.*set)(id);
    const Util::Status status = record.Add(trans, static_cast<DBReturnAutoPK>(read_back));
    return status.Failed() ? status.GetStatusCode() : (record.*get)();
  };
  // The rows get keys 1, 2 and 3. Only the flag 1 brings the new key back; with 0 and with 2 the
  // row is stored and the record's id stays 0.
  EXPECT_EQ(add(0, 1), 1);
  EXPECT_EQ(add(0, 0), 0);
  EXPECT_EQ(add(0, 2), 0);
  EXPECT_OK(Record().Delete(3, trans));
  // Key 3 was the highest and is deleted, yet the next one is 4.
  EXPECT_EQ(add(0, 1), 4) << "a key is never reused";
  EXPECT_EQ(add(4, 1), -6032);
  // The highest 32-bit number is still a valid key. After it no key can be generated, and the next
  // add fails instead of going beyond 32 bits or filling a gap.
  EXPECT_EQ(add(2'147'483'647, 1), 2'147'483'647);
  EXPECT_EQ(add(0, 0), -6032) << "no key is left";
  EXPECT_CODE(kNullPtrArg, Record().Add(nullptr, DBReturnAutoPK::Yes));
}

TEST_F(PriceRuleTest, GeneratedKeys) {
  // Each call needs an empty table, as the expected keys count from 1.
  CheckGeneratedKeys(trans, &ScopeElement::GetPriceRuleScopeId, &ScopeElement::SetPriceRuleScopeId);
  CheckGeneratedKeys(trans, &DetailElement::GetPriceRuleScopeDetailId, &DetailElement::SetPriceRuleScopeDetailId);
  CheckGeneratedKeys(trans, &NoteElement::GetPriceRuleNoteId, &NoteElement::SetPriceRuleNoteId);
}

TEST_F(PriceRuleTest, AFailedReadBackLeavesTheRowAndTheSqlCodeOfTheInsert) {
  // In this copy of the table the next row has a number beyond 32 bits.
  Hide("abmc_price_rule_note");
  // A table made by CREATE TABLE AS has no primary key, so the insert succeeds on rowid
  // 2147483648, which the record's id cannot hold.
  Sql("CREATE TABLE abmc_price_rule_note AS SELECT * FROM hidden_abmc_price_rule_note;"
      "INSERT INTO abmc_price_rule_note (rowid) VALUES (2147483647)");
  NoteElement note;
  const Util::Status status = note.Add(trans, DBReturnAutoPK::Yes);
  EXPECT_CODE(-6032, status);
  EXPECT_LT(status.GetLongAttribute("DMExtendedError"), 0);
  // The status tells of the failed read-back, while the SQLCODE is still that of the insert, which
  // succeeded. The second row counted below is the one it stored.
  EXPECT_EQ(trans->GetSqlCode(), 0);
  EXPECT_EQ(note.GetPriceRuleNoteId(), 0);
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_price_rule_note"), "2");
}

class PriceRuleChildTest : public CompanyFileTest {
 protected:
  PriceRuleChildTest() {
    // The rows are deliberately out of order, and the pairs (7,3) and (3,7) would expose a mix-up
    // of item and rule. Each table also has a row whose ids are 0, for the deletes that treat 0
    // differently.
    Sql("INSERT INTO abmc_price_rule_item (item_id, price_rule_id) VALUES (7,3), (3,7), (5,3), (6,3), (0,0);"
        "INSERT INTO abmc_price_rule_scope (price_rule_scope_id, price_rule_id) VALUES (9,3), (2,7), (4,3), (0,0);"
        "INSERT INTO abmc_price_rule_scope_detail (price_rule_scope_detail_id, price_rule_scope_id) "
        "VALUES (8,9), (1,4), (6,9), (0,0)");
  }

  // Walk joins the ids that the iterator gives with spaces, in list order, and answers "<failed>"
  // if the load did not work.
  std::string ItemsOf(long rule) {
    return Walk<PriceRuleItemEDIterator>([&](auto out) { PriceRuleItemEditList().Load(out, rule, trans); },
                                         std::mem_fn(&ItemElement::GetItemId));
  }
  std::string ScopesOf(long rule) {
    return Walk<PriceRuleScopeEDIterator>([&](auto out) { PriceRuleScopeEditList().Load(out, rule, trans); },
                                          std::mem_fn(&ScopeElement::GetPriceRuleScopeId));
  }
  std::string DetailsOf(long scope) {
    return Walk<PriceRuleScopeDetailEDIterator>(
        [&](auto out) { PriceRuleScopeDetailEditList().Load(out, scope, trans); },
        std::mem_fn(&DetailElement::GetPriceRuleScopeDetailId));
  }
};

TEST_F(PriceRuleChildTest, ListsGiveTheChildrenOfOneOwnerInOrder) {
  EXPECT_EQ(ItemsOf(3), "5 6 7");
  EXPECT_EQ(ScopesOf(3), "4 9");
  EXPECT_EQ(DetailsOf(9), "6 8");
  // Scope 2 exists but has no details: an empty list is a success, not a failure.
  EXPECT_EQ(DetailsOf(2), "");
  Sql("UPDATE abmc_price_rule_scope SET price_rule_id = -7 WHERE price_rule_id = 7");
  // A negative owner is an ordinary id and finds its child.
  EXPECT_EQ(ScopesOf(-7), "2");
  // 2^32 + 3 cut to 32 bits would be 3 and would list the scopes of the wrong rule, so it is
  // refused as an argument.
  EXPECT_EQ(ScopesOf((1L << 32) + 3), "<failed>");
  EXPECT_CODE(kInvalidArg, LastStatus());
}

TEST_F(PriceRuleChildTest, UpdateTakesItsKeyFromTheArguments) {
  ItemElement price;
  price.SetComputedPriceAmt(" 1.5 ");
  // The element's own ids are still 0, so the row is found by the arguments alone. The amount is
  // stored without its outer spaces.
  ASSERT_OK(price.Update(7, 3, trans));
  EXPECT_EQ(Sql("SELECT item_id, price_rule_id FROM abmc_price_rule_item WHERE computed_price_amt = '1.5'"), "7|3");
  EXPECT_CODE(-6032, price.Add(trans));  // the element has that key now
  // The row with both ids 0 exists, but 0 as a key matches nothing here.
  EXPECT_CODE(6042, price.Update(0, 0, trans));
}

TEST_F(PriceRuleChildTest, Deletes) {
  EXPECT_OK(ItemElement().Delete(7, 3, trans));
  EXPECT_EQ(ItemsOf(3), "5 6");
  EXPECT_OK(ItemElement().DeleteByPriceRule(3, trans));
  // The first call removed the items of rule 3, so the second finds none. Item 3 of rule 7 must
  // survive both.
  EXPECT_CODE(6042, ItemElement().DeleteByPriceRule(3, trans));
  EXPECT_EQ(ItemsOf(7), "3");

  EXPECT_OK(ScopeElement().DeleteByPriceRule(3, trans));
  EXPECT_EQ(ScopesOf(3) + "|" + ScopesOf(7), "|2");
  EXPECT_EQ(DetailsOf(9), "6 8") << "details outlive their scope";
  EXPECT_OK(DetailElement().DeleteByPriceRuleScope(9, trans));
  // Detail 1 belongs to scope 4 and stays, although that scope was deleted with its rule.
  EXPECT_EQ(DetailsOf(9) + "|" + DetailsOf(4), "|1");

  // Only some deletes take 0 for an id.
  EXPECT_CODE(6042, ItemElement().Delete(0, 0, trans));
  // The rows with id 0 are there for each of these calls. The deletes by owner and the scope's own
  // delete find them, while the item's and the detail's own deletes answer 6042. Callers may rely
  // on either, so the difference has to be kept.
  EXPECT_OK(ItemElement().DeleteByPriceRule(0, trans));
  EXPECT_OK(ScopeElement().Delete(0, trans));
  EXPECT_CODE(6042, DetailElement().Delete(0, trans));
  EXPECT_OK(DetailElement().DeleteByPriceRuleScope(0, trans));
}

}  // namespace
