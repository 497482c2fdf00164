/*
 * Drives a record type through its database calls and compares the outcome with plain SQL and with
 * the record's getters. CheckRecord and CheckList each build a Checker over the type-erased
 * description. ValueOf computes from a field's position and a round number what goes in and what
 * must come out, so expectations need no stored copy. The steps depend on each other through the
 * rows in the table: a later one relies on the keys and values that an earlier one left. List
 * elements are judged by saving copies of them and comparing snapshots of the tables.
 */
#include "support/conformance.h"

#include <kavro/platform/sensitive_data.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

namespace conformance {
namespace {

/// What a field is given, and what must be stored and read back.
struct Value {
  // Passed to the setter. A kDate at index 0 in round 1 goes in as 1900-02-11.
  std::string given;
  // Expected in the column and from the getter, 1900/02/11 for that same date.
  std::string kept;
};

/// Differs for every field and round. Round 0 is blank.
Value ValueOf(const Field& field, size_t index, size_t round) {
  // Neighbouring fields lie 7 apart: index 2 in round 1 gives 115, index 3 gives 122. Distant
  // rounds can meet, as index 0 in round 8 and index 1 in round 1 do at 108, which is why
  // CheckListedAsLoaded starts its number keys far away.
  const std::string n = std::to_string(100 + index * 7 + round);
  const std::string day = std::to_string(10 + round);
  const auto same = [](const std::string& text) { return Value{text, text}; };
  // Relies on the order of Kind, where the number kinds come first and end with kFloat.
  if (round == 0) return same(field.kind <= Field::kFloat ? "0" : "");
  switch (field.kind) {
    case Field::kLong:
      // Ten digits that still fit a signed 32-bit number, whose ceiling is 2,147,483,647.
      return same(std::to_string(2'000'000'000 + index * 7 + round));
    case Field::kShort:
      // The remainder plus 1 stays within 1 to 255, so no round other than 0 yields the blank
      // value.
      return same(std::to_string(1 + (index * 7 + round) % 255));
    case Field::kFloat:
      // A quarter is exact in binary, so the text survives the trip through a floating-point
      // number.
      return same(n + ".25");
    case Field::kAmount:
      // Index 0 in round 1 goes in as 999999999999101.1234 and is expected back with a fifth
      // decimal, 999999999999101.12340.
      return {"999999999999" + n.substr(0, 3) + ".1234", "999999999999" + n.substr(0, 3) + ".12340"};
    case Field::kWholeAmount:
      // A fraction of .4 is lost whether it is cut off or rounded: 999999101.4 must come back as
      // 999999101.
      return {"999999" + n + ".4", "999999" + n};
    case Field::kDate:
      // The day is 10 plus the round, so the date exists in every February up to round 18. Dashes
      // go in, slashes come back.
      return {std::to_string(1900 + index) + "-02-" + day, std::to_string(1900 + index) + "/02/" + day};
    case Field::kTimestamp:
      return same(std::to_string(1900 + index) + "02" + day + "235958.123");
    default:
      // The quote marks expose SQL that is built without escaping. The resize then pads or cuts to
      // the full width: index 0 in round 1 is B101'"xxxx at width 10 and B10 at width 3.
      std::string text = static_cast<char>('A' + (index + round) % 26) + n + "'\"";
      text.resize(field.width, 'x');
      return same(text);
  }
}

// Keeps only references, so the fixture and the description must outlive it. What passes from one
// step to the next is in the database, under fixed keys that start at 1.
class Checker {
  /// A table's rows, each as its quoted columns.
  struct TableRows {
    // In table order; cell c of a row belongs to columns[c].
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
  };

 public:
  Checker(CompanyFileTest& test, const Erased& subject) : test_(test), subject_(subject) {}

  // The order matters. The checks of an absent row come before the first Add; then row 1 is
  // filled, row 2 is blank and CheckTrimming adds row 3. CheckUpdate needs rows 1 and 3, and
  // CheckFailures loads row 1 once more.
  void CheckRecord() {
    CheckWidths();
    // Filled beforehand, so a Load that finds nothing passes only if it blanks the other fields.
    // What it leaves in the keys is not compared.
    const auto absent = Filled(1, 1);
    if (subject_.load) {
      EXPECT_CODE(6042, subject_.load(absent.get(), Filled(1, 1).get(), test_.trans));
      ExpectFields("after loading an absent row", absent.get(), [&](const Field& f, size_t i) {
        return f.key ? std::nullopt : std::optional(ValueOf(f, i, 0).kept);
      });
    }

    if (subject_.update) CheckAbsentUpdate(Filled(1, 1).get());
    ASSERT_OK(subject_.add(Filled(1, 1).get(), test_.trans));
    ExpectRow("after Add", 1, [&](const Field& f, size_t i) { return ValueOf(f, i, 1).kept; });
    ASSERT_OK(subject_.add(Filled(2, 0).get(), test_.trans));
    ExpectRow("after a blank Add", 2, [&](const Field& f, size_t) { return f.blank_on_insert; });
    CheckTrimming();
    if (subject_.update) CheckUpdate();
    CheckFailures();
  }

  void CheckList(const WalkList& walk) {
    // Each number in `expected` is a round that stands for one element, in the order of delivery:
    // 0 is row 2, 1 and 4 are row 1 before and after its Update, 3 is row 3. One element too many
    // makes at() throw; one too few fails the count at the end.
    const auto expect_list = [&](bool changed_only, std::vector<size_t> expected) {
      size_t seen = 0;
      EXPECT_TRUE(walk(changed_only, [&](void* element) {
        const size_t round = expected.at(seen++);
        ExpectFields("in the list", element, [&](const Field& f, size_t i) -> std::optional<std::string> {
          // Turns the round into the key: 0 gives 2, 4 gives 1, while 1 and 3 stand for
          // themselves. A key that the list does not read must be blank in the element.
          if (f.key) return ValueOf(f, i, !f.listed ? 0 : round == 0 ? 2 : round == 4 ? 1 : round).kept;
          // A listed value that the library makes up cannot be predicted, so it is not compared.
          if (!f.set) return f.listed ? std::nullopt : std::optional("");
          // A blank with a stored form of its own is delivered in that form. NULL and the 0.0 of a
          // float read back as the plain blank and fall through to ValueOf.
          if (f.listed && round == 0 && f.blank_on_insert != "NULL" && f.kind != Field::kFloat)
            return f.blank_on_insert;
          // After the Update of round 4, a field that Update does not write still has its value of
          // round 1.
          return ValueOf(f, i, !f.listed ? 0 : round == 4 && !f.updated ? 1 : round).kept;
        });
      }));
      EXPECT_EQ(seen, expected.size());
    };

    // Row 1 holds the values of round 1 and then of round 4, row 2 is blank, row 3 holds those of round 3.
    expect_list(true, {});
    // Row 2 goes in first although row 1 is expected first, so a list in order of insertion does
    // not pass.
    ASSERT_OK(subject_.add(Filled(2, 0).get(), test_.trans));
    ASSERT_OK(subject_.add(Filled(1, 1).get(), test_.trans));
    expect_list(false, {1, 0});
    // The full walk has just delivered both rows, so nothing counts as changed.
    expect_list(true, {});
    ASSERT_OK(subject_.add(Filled(3, 3).get(), test_.trans));
    if (subject_.update) {
      ASSERT_OK(subject_.update(Changed(1, 4).get(), test_.trans));
    }

    // A walk over the hidden table must fail without using up the changes: the next changed-only
    // walk still has to deliver row 3, and row 1 if it was updated.
    test_.Hide(subject_.table);
    EXPECT_FALSE(walk(true, [](void*) {}));
    EXPECT_TRUE(LastStatus().Failed());
    test_.Heal();
    expect_list(true, subject_.update ? std::vector<size_t>{4, 3} : std::vector<size_t>{3});
    if (subject_.update) {
      for (const bool changed_only : {false, true}) CheckListedSave(walk, changed_only);
      CheckListedAsLoaded(walk);
    }
  }

 private:
  using Expectation = std::function<std::optional<std::string>(const Field&, size_t index)>;

  // One character beyond the width, 11 for a width of 10, must be refused with a nonzero result
  // and leave the field of the fresh record blank.
  void CheckWidths() {
    const auto record = subject_.make();
    for (const Field& field : subject_.fields) {
      if (field.kind != Field::kText || !field.set) continue;
      ASSERT_GT(field.width, 0) << field.column << " needs a width";
      EXPECT_NE(field.set(record.get(), std::string(field.width + 1, 'x')), 0) << field.column << " takes too much";
      EXPECT_EQ(field.get(record.get()), "") << field.column;
    }
  }

  /// An Update that meets no row keeps its changes, so that a repeat meets none again. Whatever it writes is rolled
  /// back: some add a row that is missing.
  void CheckAbsentUpdate(void* absent) {
    const auto update = [&] { return subject_.update(absent, test_.trans); };
    ASSERT_EQ(test_.trans->BeginTransaction(), 0);
    // An Update that inserts the missing row reports another status, and the repeat is skipped.
    if (kavro::IsNoRecord(update())) {
      EXPECT_CODE(6042, update()) << "a repeated Update of an absent row";
    }
    // Removes a row that the Update may have inserted, which would otherwise be in the way when
    // CheckRecord adds row 1.
    ASSERT_EQ(test_.trans->Rollback(), 0);
  }

  /// An element from the list, copied and saved as it is or with one listed field changed, leaves every other stored
  /// column of the record and of its children as it was. Rows 7 and 9 are saved as they are, 8 and 10 changed.
  void CheckListedSave(const WalkList& walk, bool changed_only) {
    // Each pass adds rows of its own, because a changed-only walk need not deliver again what the
    // earlier pass has walked and saved.
    const size_t kept = changed_only ? 9 : 7;
    const size_t edited = kept + 1;
    for (const size_t key : {kept, edited}) AddWhole(key);
    // Copied during the walk, since the saves run after it has ended.
    std::map<size_t, std::shared_ptr<void>> copies;
    EXPECT_TRUE(walk(changed_only, [&](void* element) {
      for (const size_t key : {kept, edited}) {
        if (IsRow(element, key)) copies[key] = subject_.copy(element);
      }
    }));

    // A plain text has equal given and kept forms, so one value serves both the setter and the
    // comparison by SQL. An enciphered column could not be compared that way.
    const auto changed = std::ranges::find_if(subject_.fields, [](const Field& f) {
      return f.set && f.listed && f.updated && !f.key && !f.enciphered && f.kind == Field::kText;
    });
    ASSERT_NE(changed, subject_.fields.end()) << "a list with no listed text to change";
    const size_t changed_index = static_cast<size_t>(changed - subject_.fields.begin());
    for (const size_t key : {kept, edited}) {
      const bool edits = key == edited;
      const std::string when = "the element of " + subject_.list + " from " +
                               (changed_only ? "LoadElementsByModTime" : "Load") +
                               (edits ? ", with " + changed->column + " changed," : ", unchanged,") + " saved";
      if (!copies.contains(key)) {
        ADD_FAILURE() << when << ": the list does not deliver the row";
        continue;
      }
      void* copy = copies[key].get();
      for (size_t i = 0; i < subject_.fields.size(); ++i) {
        // The caller names the row by the keys that the list does not read.
        const Field& field = subject_.fields[i];
        if (field.key && !field.listed) field.set(copy, ValueOf(field, i, key).kept);
      }
      // Round 28 for row 8 and 30 for row 10, unlike the round equal to the key with which
      // AddWhole filled the row.
      const std::string value = ValueOf(*changed, changed_index, key + 20).given;
      if (edits) {
        EXPECT_EQ(changed->set(copy, value), 0) << changed->column;
      }

      // The snapshots include the child tables, so a save that drops or rewrites children is
      // noticed even if the list never read them.
      const auto before = StoredRows(key);
      EXPECT_OK(subject_.update(copy, test_.trans)) << when;
      const auto after = StoredRows(key);
      for (const auto& [table, rows] : before) {
        ExpectSameRows(when, table, rows, after.at(table), edits && table == TableOf(*changed) ? changed->column : "");
      }
      if (edits) {
        // The comparison above leaves this column out, so its new value is read separately.
        EXPECT_EQ(test_.Sql("SELECT " + changed->column + " FROM " + TableOf(*changed) + Where(*changed, key)), value)
            << when;
      }
    }
  }

  /// The calls on an element from the list store what the same calls on the loaded record store: each setter alone, a
  /// Clear, a new id, and the calls after another writer. A save that the caller rolls back and retries keeps what
  /// another writer stored meanwhile in the fields that the calls did not set. Each case runs on rows of its own, one
  /// pair for the element and one for the loaded record, which hold the same values under other keys.
  void CheckListedAsLoaded(const WalkList& walk) {
    using Calls = std::function<void(void* record, size_t key, size_t other_key)>;
    struct Case {
      std::string name;
      Calls calls;
      // Makes `run` store other values in the row first. The element was read before that write,
      // while the loaded record is read after it.
      bool after_other_writer = false;
    };
    const auto text = ListedText();
    ASSERT_NE(text, subject_.fields.end()) << "a list with no listed text to change";
    // Rounds 14 to 16 keep the dates in the calendar.
    const auto set_text = [this, text](void* r, size_t, size_t) { SetField(r, *text, 15); };
    std::vector<Case> cases;
    for (const Field& field : subject_.fields) {
      if (field.set && field.updated && !field.key) {
        // Captures the field by reference and not as a copy, because SetField derives the index
        // from its address.
        cases.push_back({"set " + field.column, [this, &field](void* r, size_t, size_t) { SetField(r, field, 14); }});
      }
    }
    if (subject_.clear) {
      // The keys are set again after Clear, since the save has to find its row.
      cases.push_back({"Clear, the keys again and " + text->column, [=, this](void* r, size_t key, size_t other) {
                         subject_.clear(r);
                         SetKeys(r, key, [](const Field&) { return true; });
                         set_text(r, key, other);
                       }});
    }
    // The id given is that of row key + 1. The outcome includes that row, so a save that lands on
    // it shows up.
    const auto id = std::ranges::find_if(subject_.fields, [](const Field& f) { return f.key && f.set; });
    if (id != subject_.fields.end() && id->kind == Field::kLong) {
      cases.push_back(
          {"given the id of another row", [=, this](void* r, size_t, size_t other) { SetField(r, *id, other, true); }});
    }
    cases.push_back({"after another writer, " + text->column, set_text, true});

    // For each case and for the retry, the element's row and another, and the loaded record's two. A number key starts
    // beyond the numbers of the rows' other columns, which it must not meet.
    const auto first = std::ranges::find_if(subject_.fields, &Field::key);
    // At index 0, key 1000 is stored as 2000001000, while other number columns in rounds 12 to 16
    // stay near 2000000012 plus 7 per field. A number shared with a key would be renamed as that
    // key by Normalized.
    const size_t first_key = first->kind == Field::kLong ? 1000 : 40;
    // Four rows for each case and four for the retry: 10 cases from 1000 on take the rows 1000 to
    // 1043.
    const size_t last_key = first_key + 4 * (cases.size() + 1);
    // Round 12 is none of the rounds 14, 15 and 16 that the calls and the other writer use, so a
    // value they set can be told from the one stored here.
    for (size_t key = first_key; key < last_key; ++key) AddWhole(key, kSameRound);
    // Made here, since the rows that their foreign keys name are added by a connection of the test's.
    for (const size_t round : {size_t{14}, size_t{15}}) Filled(first_key, round);
    std::map<size_t, std::shared_ptr<void>> listed;
    EXPECT_TRUE(walk(false, [&](void* element) {
      for (size_t key = first_key; key < last_key; key += 2) {
        if (IsRow(element, key)) listed[key] = subject_.copy(element);
      }
    }));
    // Hands out a fresh copy and fills in only the keys that the list leaves out; those it
    // delivers stay as the list made them.
    const auto from_list = [&](size_t key) {
      EXPECT_TRUE(listed.contains(key)) << subject_.list << " does not deliver row " << key;
      auto copy = subject_.copy(listed[key].get());
      SetKeys(copy.get(), key, [](const Field& f) { return !f.listed; });
      return copy;
    };
    // A record that its Load does not find whole, such as one whose child row is gone, is not saved from the list.
    bool found_whole = true;
    // Also notes in `found_whole` how the latest Load went, so it must run before a comparison
    // consults that flag.
    const auto loaded = [&](size_t key) {
      const auto record = subject_.make();
      const Util::Status load = subject_.load(record.get(), Filled(key, 0).get(), test_.trans);
      EXPECT_OK(load);
      found_whole = !kavro::IsNoRecord(load);
      return record;
    };
    // The other writer leaves the record undeleted, as AddWhole does, since a deleted one loses children.
    const auto other_writer = [&](size_t key) {
      const auto other = Changed(key, 16);
      for (const Field& field : subject_.fields) {
        if (field.column == "is_deleted_bool" && field.set) field.set(other.get(), "0");
      }
      EXPECT_OK(subject_.update(other.get(), test_.trans));
    };
    // Puts a name in place of each key, so that rows 1000 and 1002 compare equal although their
    // ids differ; the neighbour at key + 1 gets a name of its own. The status is an argument, so a
    // save written inside the call is finished before the tables are read.
    const auto outcome = [&](size_t key, long code) {
      std::map<std::string, std::string> named;
      for (const Field& field : subject_.fields) {
        if (!field.key) continue;
        named[KeyText(field, key)] = "<" + field.column + ">";
        named[KeyText(field, key + 1)] = "<other " + field.column + ">";
      }
      auto rows = Normalized(StoredRows(key), named);
      for (auto& [table, other] : Normalized(StoredRows(key + 1), named)) rows[table + " of the other row"] = other;
      return std::pair(code, rows);
    };
    const auto expect_same = [&](const std::string& when, const auto& from_list, const auto& as_loaded) {
      EXPECT_EQ(from_list.first, as_loaded.first) << when << ": the status";
      for (const auto& [table, rows] : as_loaded.second) {
        EXPECT_EQ(from_list.second.at(table), rows) << when << ": " << table;
      }
    };

    size_t key = first_key;
    for (const Case& c : cases) {
      auto unsaved = outcome(key, kavro::kNoRecord.code);
      // An element is passed in; for the loaded side `record` is null and is loaded here, after
      // the other writer. For the element, the state just before the calls is kept as `unsaved`
      // with the no-record status: that is the expected outcome when Load does not find the record
      // whole.
      const auto run = [&](size_t own, std::shared_ptr<void> record) {
        if (c.after_other_writer) other_writer(own);
        if (record) unsaved = outcome(own, kavro::kNoRecord.code);
        if (!record) record = loaded(own);
        c.calls(record.get(), own, own + 1);
        return outcome(own, subject_.update(record.get(), test_.trans).GetStatusCode());
      };
      const auto listed_outcome = run(key, from_list(key));
      const auto loaded_outcome = run(key + 2, nullptr);
      expect_same("the element of " + subject_.list + " " + c.name + " and saved", listed_outcome,
                  found_whole ? loaded_outcome : unsaved);
      key += 4;
    }

    // The rollback undoes the first save, so the second must write the text again although the
    // element has already been saved once. The record to compare with, at key + 2, is loaded after
    // the other writer and saved a single time.
    const auto retried = from_list(key);
    set_text(retried.get(), key, key + 1);
    EXPECT_EQ(test_.trans->BeginTransaction(), 0);
    EXPECT_OK(subject_.update(retried.get(), test_.trans));
    EXPECT_EQ(test_.trans->Rollback(), 0);
    other_writer(key);
    const auto retry = outcome(key, subject_.update(retried.get(), test_.trans).GetStatusCode());
    other_writer(key + 2);
    const auto record = loaded(key + 2);
    set_text(record.get(), key + 2, key + 3);
    const auto expected = outcome(key + 2, subject_.update(record.get(), test_.trans).GetStatusCode());
    if (found_whole) {
      expect_same("the element of " + subject_.list + " saved, rolled back, and saved again after another writer",
                  retry, expected);
    }
  }

  /// How a key of round `key` stands in a stored column.
  std::string KeyText(const Field& field, size_t key) const {
    // The index comes from the address, so `field` must be an element of subject_.fields and not a
    // copy. SetField has the same need.
    const std::string value = ValueOf(field, static_cast<size_t>(&field - subject_.fields.data()), key).kept;
    // Matches the cells of StoredRows, where numbers stand bare and text stands as quote() writes
    // it.
    return field.kind <= Field::kFloat ? value : test_.Sql("SELECT quote('" + value + "')");
  }

  std::vector<Field>::const_iterator ListedText() const {
    return std::ranges::find_if(subject_.fields, [](const Field& f) {
      return f.set && f.listed && f.updated && !f.key && !f.enciphered && f.kind == Field::kText;
    });
  }

  // With `kept` the setter gets the stored form, such as 1900/02/24 instead of 1900-02-24. The
  // keys are set this way.
  void SetField(void* record, const Field& field, size_t round, bool kept = false) {
    const size_t index = static_cast<size_t>(&field - subject_.fields.data());
    const Value value = ValueOf(field, index, round);
    EXPECT_EQ(field.set(record, kept ? value.kept : value.given), 0) << field.column;
  }

  void SetKeys(void* record, size_t key, const std::function<bool(const Field&)>& which) {
    for (const Field& field : subject_.fields) {
      if (field.key && field.set && which(field)) SetField(record, field, key, true);
    }
  }

  /// Each table's rows, sorted, as column=value, without the clock, with the names of `named` values and what a write
  /// makes up (abm ids, GUIDs, the time, an enciphered form, a counted number) in place of their values.
  static std::map<std::string, std::vector<std::string>> Normalized(const std::map<std::string, TableRows>& stored,
                                                                    const std::map<std::string, std::string>& named) {
    std::map<std::string, std::vector<std::string>> normalized;
    for (const auto& [table, rows] : stored) {
      std::vector<std::string>& lines = normalized[table];
      for (const auto& row : rows.rows) {
        // A child's own number, which the file counts up, and whatever the child holds of it.
        const std::string& first = row.front();
        // A number in the first column that is no key of the pair counts as made up by the file.
        // With 57 there, each cell of the row that reads 57 becomes <counted>.
        const bool counted =
            !named.contains(first) && std::ranges::all_of(first, [](char c) { return std::isdigit(c); });
        std::string line;
        for (size_t c = 0; c < rows.columns.size(); ++c) {
          const std::string& column = rows.columns[c];
          if (column == "db_modified_tms" || column == "db_created_tms") continue;
          const auto name = named.find(row.at(c));
          const std::string value = counted && row.at(c) == first ? "<counted>"
                                    : name == named.end()         ? MadeUp(row.at(c))
                                                                  : name->second;
          line += column + "=" + value + " ";
        }
        lines.push_back(line);
      }
      // The rows arrive in the order of their real values. Renaming can change that order, so they
      // are sorted again before two sides are compared.
      std::ranges::sort(lines);
    }
    return normalized;
  }

  // Judges a cell by its shape alone. The values of ValueOf do not fit these shapes: a text of 16
  // characters has quote marks after its number, and dates and timestamps begin with 19 while the
  // field's index is below 100.
  static std::string MadeUp(const std::string& value) {
    const bool quoted = value.size() >= 2 && value.front() == '\'' && value.back() == '\'';
    // Numbers, NULL and the cells that StoredRows has deciphered do not begin with a quote and
    // pass unchanged.
    if (!quoted) return value;
    const std::string text = value.substr(1, value.size() - 2);
    if (text.size() == 16 &&
        std::ranges::all_of(text, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
      return "<abm id>";
    }
    if (text.starts_with("20")) return "<now>";
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') return "<guid>";
    if (text.starts_with(kEncryptionMarker)) return "<enciphered>";
    return value;
  }

  /// The values of the rows that hold the same under other keys.
  static constexpr size_t kSameRound = 12;

  /// Adds a row with every field and child set, of a record that is not flagged as deleted.
  void AddWhole(size_t key, std::optional<size_t> round = std::nullopt) {
    const auto record = Filled(key, round.value_or(key));
    for (const Field& field : subject_.fields) {
      if (field.column == "is_deleted_bool" && field.set) field.set(record.get(), "0");
    }
    if (subject_.fill_children) subject_.fill_children(record.get());
    ASSERT_OK(subject_.add(record.get(), test_.trans)) << "row " << key;
  }

  // Compares only the keys that the list reads, so telling rows apart takes at least one listed
  // key.
  bool IsRow(void* element, size_t key) const {
    for (size_t i = 0; i < subject_.fields.size(); ++i) {
      const Field& field = subject_.fields[i];
      if (field.key && field.listed && field.get(element) != ValueOf(field, i, key).kept) return false;
    }
    return true;
  }

  /// Every row of the record and of its children, table by table, each row as its quoted columns. An enciphered field
  /// counts as what the record's Load deciphers.
  std::map<std::string, TableRows> StoredRows(size_t key) {
    // Maps each table to its condition. The first field that names a table settles it, and a child
    // entry does not replace a condition already there.
    std::map<std::string, std::string> where{{subject_.table, Where(Field{}, key)}};
    for (const Field& field : subject_.fields) {
      if (!field.table.empty()) where.try_emplace(field.table, Where(field, key));
    }
    const auto id_field = std::ranges::find_if(subject_.fields, &Field::key);
    const std::string id =
        test_.Sql("SELECT quote('" +
                  ValueOf(*id_field, static_cast<size_t>(id_field - subject_.fields.begin()), key).kept + "')");
    for (const ChildRows& child : subject_.children) {
      std::string condition = child.where;
      // Puts the record's first key in as an SQL literal. For key 7 in a number field at index 0,
      // `parent = {}` becomes `parent = '2000000007'`.
      for (size_t at; (at = condition.find("{}")) != std::string::npos;) condition.replace(at, 2, id);
      where.emplace(child.table, " WHERE " + condition);
    }

    std::map<std::string, TableRows> stored;
    for (const auto& [table, condition] : where) {
      TableRows& rows = stored[table];
      rows.columns = Split(test_.Sql("SELECT name FROM pragma_table_info('" + table + "')"), '\n');
      std::string select;
      // Builds one text per row, such as quote("a") || char(31) || quote("b"). quote() writes NULL
      // as a word; without it a single NULL column would turn the whole concatenation into NULL.
      for (const std::string& column : rows.columns) {
        select += (select.empty() ? "quote(\"" : " || char(31) || quote(\"") + column + "\")";
      }
      for (const std::string& row :
           Split(test_.Sql("SELECT " + select + " FROM " + table + condition + " ORDER BY 1"), '\n')) {
        rows.rows.push_back(Split(row, '\x1f'));
      }
    }
    // Without a Load there is nothing to decipher with, and enciphered columns stay as stored.
    if (!subject_.load) return stored;
    const auto record = subject_.make();
    EXPECT_OK(subject_.load(record.get(), Filled(key, 0).get(), test_.trans));
    // Replaces the ciphertext by what Load made of it, so two snapshots agree when the plain
    // values do, even if a save has enciphered them anew. Every row of the table gets the same
    // plain value.
    const auto decipher = [&](const std::string& table, const std::string& column, const std::string& plain) {
      TableRows& rows = stored.at(table);
      const auto at = std::ranges::find(rows.columns, column) - rows.columns.begin();
      for (auto& row : rows.rows) {
        std::string& stored = row.at(static_cast<size_t>(at));
        if (!plain.empty()) {
          EXPECT_NE(stored, "'" + plain + "'") << table << "." << column << " is stored in the clear";
        }
        stored = "deciphered '" + plain + "'";
      }
    };
    for (const Field& field : subject_.fields) {
      if (field.enciphered) decipher(TableOf(field), field.column, field.get(record.get()));
    }
    for (const Secret& secret : subject_.secrets) decipher(secret.table, secret.column, secret.get(record.get()));
    return stored;
  }

  static std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    // A query without rows thus gives no rows instead of one blank row. In other text, separators
    // side by side or at an end do give blank parts.
    if (text.empty()) return parts;
    for (size_t start = 0;;) {
      const size_t end = text.find(separator, start);
      parts.push_back(text.substr(start, end - start));
      if (end == std::string::npos) return parts;
      start = end + 1;
    }
  }

  /// Only `changed` and the clock may differ.
  static void ExpectSameRows(const std::string& when, const std::string& table, const TableRows& before,
                             const TableRows& after, const std::string& changed) {
    const std::vector<std::string>& columns = before.columns;
    const auto& rows = before.rows;
    // Rows are paired by position, which means nothing once the counts differ, so both sides are
    // printed whole and no cells are compared.
    if (rows.size() != after.rows.size()) {
      testing::Message message;
      message << when << ": " << table << " held " << rows.size() << " rows, now " << after.rows.size();
      const auto print = [&](const char* side, const auto& all) {
        for (const auto& row : all) {
          message << "\n  " << side << ":";
          for (size_t c = 0; c < columns.size(); ++c) message << " " << columns[c] << "=" << row.at(c);
        }
      };
      print("before", rows);
      print("after", after.rows);
      ADD_FAILURE() << message;
      return;
    }
    for (size_t r = 0; r < rows.size(); ++r) {
      for (size_t c = 0; c < columns.size(); ++c) {
        if (columns[c] == "db_modified_tms" || columns[c] == changed) continue;
        if (after.rows[r].at(c) == rows[r].at(c)) continue;
        ADD_FAILURE() << when << ": " << table << "." << columns[c]
                      << (rows.size() > 1 ? " of row " + std::to_string(r + 1) : "") << " was " << rows[r].at(c)
                      << ", now " << after.rows[r].at(c);
      }
    }
  }

  void CheckTrimming() {
    const auto record = Filled(3, 0);
    // The padded text is three characters long, which a narrower field would refuse.
    const auto padded = [](const Field& f) { return f.kind == Field::kText && f.set && !f.key && f.width >= 3; };
    for (const Field& field : subject_.fields) {
      if (padded(field)) field.set(record.get(), " t ");
    }
    ASSERT_OK(subject_.add(record.get(), test_.trans));
    ExpectRow("after an Add with blanks", 3, [&](const Field& f, size_t) {
      return padded(f) ? std::optional(f.trimmed ? "t" : " t ") : std::nullopt;
    });
  }

  void CheckUpdate() {
    // Row 3, left by CheckTrimming, must not change: an UPDATE whose condition reaches beyond row
    // 1 shows here.
    const std::string other_row = "SELECT * FROM " + subject_.table + Where(subject_.fields[0], 3);
    const std::string before = test_.Sql(other_row);
    ASSERT_OK(subject_.update(Changed(1, 4).get(), test_.trans));
    // Fields that Update does not write must keep round 1, here and after the blank Update.
    ExpectRow("after Update", 1, [&](const Field& f, size_t i) { return ValueOf(f, i, f.updated ? 4 : 1).kept; });
    ASSERT_OK(subject_.update(Changed(1, 0).get(), test_.trans));
    ExpectRow("after a blank Update", 1,
              [&](const Field& f, size_t i) { return f.updated ? f.blank_on_update : ValueOf(f, i, 1).kept; });
    EXPECT_EQ(test_.Sql(other_row), before);
  }

  void CheckFailures() {
    // Both records are prepared before statements are made to fail, since Changed loads row 1 and
    // Fill runs SQL of its own. Key 5 is not in the table, so the Add cannot fail as a duplicate.
    const auto fresh = Filled(5, 5);
    const auto changed = Changed(1, 6);
    test_.FailOn("INSERT", subject_.table);
    test_.FailOn("UPDATE", subject_.table);
    const Util::Status status = subject_.add(fresh.get(), test_.trans);
    EXPECT_CODE(subject_.codes.add, status);
    EXPECT_LT(status.GetLongAttribute("DMExtendedError"), 0);
    if (subject_.update) {
      EXPECT_CODE(subject_.codes.update, subject_.update(changed.get(), test_.trans));
    }
    test_.Hide(subject_.table);
    if (subject_.load) {
      EXPECT_CODE(subject_.codes.load, subject_.load(subject_.make().get(), changed.get(), test_.trans));
    }
    test_.Heal();

    // The table is healed by now, so the expected code has to come from the transaction that is
    // marked as failed.
    test_.trans->BeginTransaction();
    test_.trans->MarkFailed();
    EXPECT_CODE(subject_.codes.unusable, subject_.add(fresh.get(), test_.trans));
    test_.trans->Rollback();
  }

  /// Gives the key fields the values of round `key`, and the others those of `round`.
  void Fill(void* record, size_t key, size_t round) {
    for (size_t i = 0; i < subject_.fields.size(); ++i) {
      const Field& field = subject_.fields[i];
      // A field without a setter is left for the library to fill.
      if (!field.set) continue;
      const std::string value = ValueOf(field, i, field.key ? key : round).given;
      EXPECT_EQ(field.set(record, value), 0) << field.column << " refuses " << value;
      if (field.kind != Field::kLong || value == "0") continue;
      // The row that a foreign key names.
      test_.Sql(test_.Sql("SELECT printf('INSERT OR IGNORE INTO %s (%s) VALUES (" + value +
                          ")', \"table\", \"to\") FROM pragma_foreign_key_list('" + TableOf(field) +
                          "') WHERE \"from\" = '" + field.column + "'"));
    }
  }

  // The pointer owns the record, so `Filled(1, 1).get()` is valid only until the end of the full
  // expression that contains it.
  std::shared_ptr<void> Filled(size_t key, size_t round) {
    const auto record = subject_.make();
    Fill(record.get(), key, round);
    return record;
  }

  /// Loaded, and then given other values.
  std::shared_ptr<void> Changed(size_t key, size_t round) {
    // Loading first lets Update work on a record that came from the table. Without a Load, Fill
    // alone supplies the values.
    const auto record = subject_.make();
    if (subject_.load) {
      EXPECT_OK(subject_.load(record.get(), Filled(key, 0).get(), test_.trans));
    }
    Fill(record.get(), key, round);
    return record;
  }

  /// Looks at the stored columns, and then at what Load makes of them.
  void ExpectRow(const char* when, size_t key, const Expectation& expected) {
    std::map<size_t, std::string> loaded;
    for (size_t i = 0; i < subject_.fields.size(); ++i) {
      const Field& field = subject_.fields[i];
      std::string stored = test_.Sql("SELECT " + field.column + " FROM " + TableOf(field) + Where(field, key));
      const std::optional<std::string> value = field.key ? ValueOf(field, i, key).kept : expected(field, i);
      if (!field.set) {
        // An abm id has 16 characters and a stamp such as 19000211235958.123 has 18. The content
        // is not known in advance.
        EXPECT_THAT(stored.size(), testing::AnyOf(16, 18)) << field.column << " " << when;
      } else if (field.enciphered && value && !value->empty() && value != "NULL") {
        // The ciphertext cannot be predicted, so only its marker is checked. The plain value then
        // takes its place, because that is what Load must return.
        EXPECT_TRUE(stored.starts_with(kEncryptionMarker)) << field.column << " " << when << ": " << stored;
        stored = *value;
      } else if (value) {
        EXPECT_EQ(stored, *value) << field.column << " " << when;
      }
      // NULL, 0.0 and a field that Load does not read must come back as the blank value, anything
      // else as it is stored.
      loaded[i] = stored == "NULL" || stored == "0.0" || !field.loaded ? ValueOf(field, i, 0).kept : stored;
    }
    if (!subject_.load) return;
    // The record is full of another row's values.
    const auto record = Filled(6, 6);
    ASSERT_OK(subject_.load(record.get(), Filled(key, 0).get(), test_.trans));
    ExpectFields(when, record.get(), [&](const Field&, size_t i) { return loaded[i]; });
  }

  void ExpectFields(const char* when, void* record, const Expectation& expected) const {
    for (size_t i = 0; i < subject_.fields.size(); ++i) {
      const Field& field = subject_.fields[i];
      // Without an expected value the field is not compared.
      if (const auto value = expected(field, i)) {
        EXPECT_EQ(field.get(record), *value) << "the field of " << field.column << " " << when;
      }
    }
  }

  std::string TableOf(const Field& field) const { return field.table.empty() ? subject_.table : field.table; }

  // Joins all key fields with AND. `of` decides the column name: for a field whose table_key is
  // name_id, key 1 of a number field at index 0 gives WHERE name_id = '2000000001'.
  std::string Where(const Field& of, size_t key) const {
    std::string where;
    for (size_t i = 0; i < subject_.fields.size(); ++i) {
      const Field& field = subject_.fields[i];
      if (!field.key) continue;
      std::string value = ValueOf(field, i, key).kept;
      // Doubles the one single quote that ValueOf puts into a text, so B101'" becomes B101''"
      // inside the SQL literal.
      if (const size_t quote = value.find('\''); quote != std::string::npos) value.insert(quote, "'");
      where += (where.empty() ? " WHERE " : " AND ") + (of.table_key.empty() ? field.column : of.table_key);
      where += " = '" + value + "'";
    }
    return where;
  }

  CompanyFileTest& test_;
  const Erased& subject_;
};

}  // namespace

// The trace adds the table's name to failures reported within. Rows 1 to 3 are used here as in
// CheckList, so the two cannot share a filled table.
void CheckRecord(CompanyFileTest& test, const Erased& subject) {
  SCOPED_TRACE(subject.table);
  Checker(test, subject).CheckRecord();
}

// `walk` is run repeatedly and must return false when the list cannot be loaded, which the step
// with the hidden table relies on.
void CheckList(CompanyFileTest& test, const Erased& subject, const WalkList& walk) {
  SCOPED_TRACE(subject.table);
  Checker(test, subject).CheckList(walk);
}

}  // namespace conformance
