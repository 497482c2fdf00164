// The one check that every record joins. A test names the record's columns and rules; the check gives each field a
// value of its own at full width, adds, looks at the columns with plain SQL, loads, changes, updates, blanks, makes
// each statement fail, walks the list, and saves the elements that the list delivers.
#pragma once

#include <algorithm>
#include <functional>

#include "support/fixture.h"

/// The field with the accessors Get<Stem> and Set<Stem> of the record type `Record` in scope, stored in `column`.
#define FIELD(Stem, column) FIELD_OF(, Stem, column)
/// The same in a part of the record: FIELD_OF(.GetCurrentContact()[0], City, "city").In("abmc_contacts", "name_id")
#define FIELD_OF(part, Stem, column)                                                                               \
  conformance::MakeField<Record>(                                                                                  \
      column, [](auto& r, auto... out) -> decltype(r part.Get##Stem(out...)) { return r part.Get##Stem(out...); }, \
      [](auto& r, auto value) -> decltype(r part.Set##Stem(value)) { return r part.Set##Stem(value); })

namespace conformance {

/// Unless it is told otherwise, the check expects a column to be inserted, updated, loaded and listed, a 0 to be
/// stored as 0, and a text to be trimmed and stored as NULL when empty. Values pass as text.
struct Field {
  enum Kind { kLong, kShort, kFloat, kText, kAmount, kWholeAmount, kDate, kTimestamp };

  std::string column;
  Kind kind;
  std::function<std::string(void*)> get;
  std::function<long(void*, const std::string&)> set;
  size_t width = 0;
  std::string table{};
  std::string table_key{};
  std::string blank_on_insert{};
  std::string blank_on_update{};
  bool key = false;
  bool updated = true;
  bool loaded = true;
  bool listed = true;
  bool trimmed = true;
  bool enciphered = false;

  /// Every plain text needs this: the most characters that it takes.
  Field Width(size_t characters) { return With(width, characters); }
  Field Amount() { return With(kind, kAmount); }
  Field WholeAmount() { return With(kind, kWholeAmount); }
  Field Date() { return With(kind, kDate); }
  Field Timestamp() { return With(kind, kTimestamp); }
  Field Key() { return With(key, true); }
  /// In another table than the record's first. Its row has the same key columns, or `key_column` in their place.
  Field In(const char* other, const char* key_column = "") { return With(table, other).WithKey(key_column); }
  Field NullWhenZero() { return Blank("NULL", "NULL"); }
  /// What 0 or the empty text is stored as by Add and by Update.
  Field Blank(const char* on_insert, const char* on_update) {
    blank_on_insert = on_insert;
    return With(blank_on_update, on_update);
  }
  Field InsertOnly() { return With(updated, false); }
  Field NotLoaded() { return With(loaded, false); }
  Field NotListed() { return With(listed, false); }
  Field Untrimmed() { return With(trimmed, false); }
  Field Enciphered() { return With(enciphered, true); }

 private:
  template <class Member, class Value>
  Field With(Member& member, Value value) {
    member = value;
    return *this;
  }
  Field WithKey(const char* key_column) { return With(table_key, key_column); }
};

/// A field without a setter is expected to be filled by the library: an abm id or a stamp.
template <class Record, class Get, class Set>
Field MakeField(const char* column, Get get, Set set) {
  Field field{column, Field::kText, nullptr, nullptr};
  if constexpr (std::is_invocable_v<Get, Record&, char*>) {
    field.blank_on_insert = field.blank_on_update = "NULL";
    field.get = [get](void* r) { return ReadText([&](char* out) { return get(*static_cast<Record*>(r), out); }); };
    if constexpr (std::is_invocable_v<Set, Record&, const char*>) {
      field.set = [set](void* r, const std::string& text) { return set(*static_cast<Record*>(r), text.c_str()); };
    }
  } else {
    using Number = std::invoke_result_t<Get, Record&>;
    field.kind = std::is_floating_point_v<Number> ? Field::kFloat : sizeof(Number) > 2 ? Field::kLong : Field::kShort;
    field.blank_on_insert = field.blank_on_update = field.kind == Field::kFloat ? "0.0" : "0";
    field.get = [get](void* r) { return testing::PrintToString(get(*static_cast<Record*>(r))); };
    field.set = [set](void* r, const std::string& text) {
      set(*static_cast<Record*>(r), static_cast<Number>(std::atof(text.c_str())));
      return 0L;
    };
  }
  return field;
}

/// The codes of a failed INSERT, SELECT and UPDATE, and of an unusable transaction.
struct Codes {
  long add;
  long load;
  long update;
  long unusable = -6030;
};
inline constexpr Codes kTransactionTable{-6032, -6033, -6034};
inline constexpr Codes kVelmarTable{-6023, -6024, -6025};

using Transaction = DBMgr::DMTransaction*;

/// A table that holds rows of a record beside its own, and the condition that finds them, with {} for the record's key.
struct ChildRows {
  std::string table;
  std::string where;
};

/// An enciphered column that is no field of the record's description, and how to read it from a loaded record.
struct Secret {
  std::string table;
  std::string column;
  std::function<std::string(const void* record)> get;
};

/// The description without the record's type; see Subject.
struct Erased {
  std::string table;
  Codes codes;
  std::vector<Field> fields;
  /// The list, as its failures name it.
  std::string list{};
  std::function<std::shared_ptr<void>()> make{};
  std::function<std::shared_ptr<void>(const void*)> copy{};
  /// Gives a record whose fields are set its children, which lie in `children`.
  std::function<void(void*)> fill_children{};
  std::vector<ChildRows> children{};
  /// Compared deciphered, as the fields that are Enciphered.
  std::vector<Secret> secrets{};
  std::function<Util::Status(void* record, void* keys, Transaction)> load{};
  std::function<Util::Status(void*, Transaction)> add{};
  std::function<Util::Status(void*, Transaction)> update{};
  std::function<void(void*)> clear{};
};
using Visit = std::function<void(void* element)>;
using WalkList = std::function<bool(bool changed_only, const Visit&)>;

void CheckRecord(CompanyFileTest& test, const Erased& subject);
void CheckList(CompanyFileTest& test, const Erased& subject, const WalkList& walk);

/// A record type and what is expected of it. Each check needs an empty table, and so a test of its own.
template <class Record>
class Subject {
 public:
  Subject(const char* table, Codes codes, std::vector<Field> fields) : erased_{table, codes, std::move(fields)} {
    erased_.make = [] { return std::make_shared<Record>(); };
    erased_.copy = [](const void* r) { return std::make_shared<Record>(*static_cast<const Record*>(r)); };
    if constexpr (requires(Record r, Transaction t) { r.Load(1L, t); }) {
      const auto id = std::ranges::find_if(erased_.fields, &Field::key)->get;
      Loading([id](Record& record, Record& keys, Transaction t) { return record.Load(std::stol(id(&keys)), t); });
    }
    if constexpr (requires(Record r, Transaction t) { r.Add(t); })
      Adding([](Record& r, Transaction t) { return r.Add(t); });
    if constexpr (requires(Record r, Transaction t) { r.Update(t); }) {
      Updating([](Record& r, Transaction t) { return r.Update(t); });
    }
    if constexpr (requires(Record r) { r.Clear(); }) erased_.clear = [](void* r) { Cast(r).Clear(); };
  }

  /// For a record whose operations have other arguments than (id, trans) and (trans). `keys` has the key fields set.
  template <class Load>
  Subject& Loading(Load load) {
    erased_.load = [load](void* r, void* keys, Transaction t) { return load(Cast(r), Cast(keys), t); };
    return *this;
  }
  template <class Add>
  Subject& Adding(Add add) {
    erased_.add = [add](void* r, Transaction t) { return add(Cast(r), t); };
    return *this;
  }
  template <class Update>
  Subject& Updating(Update update) {
    erased_.update = [update](void* r, Transaction t) { return update(Cast(r), t); };
    return *this;
  }

  /// For the save of an element from the list: what the record holds beside the fields, and where it lies.
  Subject& WithChildren(std::function<void(Record&)> fill, std::vector<ChildRows> tables) {
    erased_.fill_children = [fill](void* r) { fill(Cast(r)); };
    erased_.children = std::move(tables);
    return *this;
  }
  Subject& WithSecret(std::string table, std::string column, std::function<std::string(const Record&)> get) {
    erased_.secrets.push_back({std::move(table), std::move(column), [get](const void* r) { return get(Cast(r)); }});
    return *this;
  }

  Subject& Check(CompanyFileTest& test) {
    CheckRecord(test, erased_);
    return *this;
  }

  /// `load` is void(bool changed_only, Iterator** out).
  template <class Iterator, class Load>
  Subject& CheckListWith(CompanyFileTest& test, Load load) {
    erased_.list = testing::internal::GetTypeName<Iterator>();
    conformance::CheckList(test, erased_, [&](bool changed_only, const Visit& visit) {
      const auto each = [&](const Record& element) { return visit(const_cast<Record*>(&element)), ""; };
      return test.Walk<Iterator>([&](Iterator** out) { load(changed_only, out); }, each) != "<failed>";
    });
    return *this;
  }

  template <class List, class Iterator>
  Subject& CheckList(CompanyFileTest& test) {
    return CheckListWith<Iterator>(test, [&](bool changed_only, Iterator** out) {
      (void)(changed_only ? List().LoadElementsByModTime(out, test.trans) : List().Load(out, test.trans));
    });
  }

 private:
  static Record& Cast(void* record) { return *static_cast<Record*>(record); }
  static const Record& Cast(const void* record) { return *static_cast<const Record*>(record); }

  Erased erased_;
};

}  // namespace conformance
