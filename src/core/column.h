// The words that a table is described with: which column holds which member of a row, and how it is written.
//
// Unless a modifier says otherwise a column is inserted, updated and read; a number is written as it is; a text,
// amount or date is trimmed and written as NULL when empty.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "core/offset.h"
#include "core/statement.h"

namespace kavro {

enum class Write { kInsert, kUpdate };

/// One column, with the member's type erased.
struct Column {
  enum Form { kPlain, kAmount, kWholeAmount, kDate, kTimestamp, kClock, kAbmId };
  /// The statements that something applies to.
  enum Use : unsigned { kInsert = 1, kUpdate = 2, kSelect = 4, kJoin = 8, kLookup = 16 };

  const char* name;
  Form form = kPlain;
  Output::Type type = Output::kString;
  size_t offset = 0;
  size_t size = 0;  ///< 0: no member holds it
  unsigned used_in = kInsert | kUpdate | kSelect | kJoin;
  unsigned null_in = 0;  ///< where 0 or the empty text becomes NULL
  bool is_key = false;
  bool trimmed = true;
  std::function<Input(const char* row, Write, Input)> adjust{};
};

/// Columns without their row's type. The work is here, so that each row type adds next to no code.
class ColumnList {
 public:
  ColumnList() = default;
  ColumnList(const char* name, Column::Form form, Output::Type type, size_t offset, size_t size);
  ColumnList(const ColumnList&);
  ~ColumnList();

  const std::vector<Column>& all() const { return columns_; }
  /// Adds columns whose row lies at `offset` in this list's row.
  void Append(const ColumnList& more, size_t offset);

 protected:
  std::vector<Column> columns_;
};

/// One column or a group of them. A modifier applies to all; columns of a base of Row are columns of Row.
template <class Row>
class Columns : public ColumnList {
 public:
  using ColumnList::ColumnList;
  Columns(std::initializer_list<Columns> groups) {
    for (const Columns& group : groups) Append(group, 0);
  }
  template <class Base>
  requires(std::is_base_of_v<Base, Row> && !std::is_same_v<Base, Row>) Columns(const Columns<Base>& inherited) {
    Append(inherited, OffsetOfBase<Row, Base>());
  }

  /// For a key this also holds in the WHERE of the UPDATE, so that key 0 matches no row.
  Columns NullWhenZero() const { return Nulled(Column::kInsert | Column::kUpdate); }
  Columns NullWhenZeroOnInsert() const { return Nulled(Column::kInsert); }
  Columns NullWhenZeroOnUpdate() const { return Nulled(Column::kUpdate); }
  /// For a key: in the WHERE of the SELECT and the DELETE too.
  Columns NullWhenZeroEverywhere() const { return Nulled(Column::kInsert | Column::kUpdate | Column::kLookup); }
  /// The empty text is stored as such.
  Columns KeepEmpty() const { return Nulled(0); }
  Columns KeepEmptyOnInsert() const { return Nulled(Column::kUpdate); }

  Columns InsertOnly() const { return NotIn(Column::kUpdate); }
  Columns NotInserted() const { return NotIn(Column::kInsert); }
  Columns NotRead() const { return NotIn(Column::kSelect | Column::kJoin); }
  /// A joined load takes this member from another table.
  Columns NotJoined() const { return NotIn(Column::kJoin); }
  Columns Untrimmed() const {
    return Each([](Column& column) { column.trimmed = false; });
  }
  Columns AsKey() const {
    return Each([](Column& column) {
      column.is_key = true;
      if (column.type == Output::kString) column.null_in &= Column::kInsert;
    });
  }

  /// For a rule that no word above says: `rule` is given what would be written, and answers what is.
  Columns WrittenAs(Input (*rule)(const Row&, Write, Input)) const {
    return Each([&](Column& column) {
      column.adjust = [rule](const char* row, Write write, Input value) {
        return rule(*reinterpret_cast<const Row*>(row), write, value);
      };
    });
  }

 private:
  Columns Each(FunctionRef<void(Column&)> change) const {
    Columns changed = *this;
    for (Column& column : changed.columns_) change(column);
    return changed;
  }
  Columns Nulled(unsigned uses) const {
    return Each([&](Column& column) { column.null_in = uses; });
  }
  Columns NotIn(unsigned uses) const {
    return Each([&](Column& column) { column.used_in &= ~uses; });
  }
};

/// A long, int, short or float.
template <class Row, class Type>
requires std::is_arithmetic_v<Type> Columns<Row> Number(const char* name, Type Row::*member) {
  Type sample{};
  return {name, Column::kPlain, Output(sample).sqltype, OffsetOf(member), sizeof(Type)};
}

template <class Row, size_t N>
Columns<Row> Text(const char* name, char (Row::*member)[N], Column::Form form = Column::kPlain) {
  return {name, form, Output::kString, OffsetOf(member), N};
}

/// A number or text that the row is found by. Several keys are given to Load and Delete in the table's order.
template <class Row, class Type>
Columns<Row> Key(const char* name, Type Row::*member) {
  if constexpr (std::is_array_v<Type>) {
    return Text(name, member).AsKey();
  } else {
    return Number(name, member).AsKey();
  }
}

/// NUMERIC(20,5)
template <class Row>
Columns<Row> Amount(const char* name, char (Row::*member)[22]) {
  return Text(name, member, Column::kAmount);
}

/// NUMERIC(12,0)
template <class Row>
Columns<Row> WholeAmount(const char* name, char (Row::*member)[12]) {
  return Text(name, member, Column::kWholeAmount);
}

/// 'yyyy/mm/dd'
template <class Row, size_t N>
Columns<Row> Date(const char* name, char (Row::*member)[N]) {
  return Text(name, member, Column::kDate);
}

/// 'yyyymmddhhnnss.sss', given by the caller.
template <class Row>
Columns<Row> Timestamp(const char* name, char (Row::*member)[19]) {
  return Text(name, member, Column::kTimestamp);
}

/// NULL when every byte is 0.
template <class Row, size_t N>
Columns<Row> Bytes(const char* name, unsigned char (Row::*member)[N]) {
  return {name, Column::kPlain, Output::kBinary, OffsetOf(member), N};
}

/// Made by Add and never updated.
template <class Row>
Columns<Row> AbmId(const char* name, char (Row::*member)[DMDatabase::kAbmIdSize]) {
  return Text(name, member, Column::kAbmId).InsertOnly();
}

/// Set to the file's clock by every write.
template <class Row>
Columns<Row> Clock(const char* name, char (Row::*member)[19]) {
  return Text(name, member, Column::kClock);
}

/// A column that no member holds. It is written as NULL, or as WrittenAs says.
template <class Row>
Columns<Row> Unheld(const char* name, Column::Form form = Column::kPlain) {
  return Columns<Row>(name, form, Output::kString, 0, 0).NotRead();
}

/// db_created_tms and db_modified_tms, of which the row holds neither, the second, or both.
template <class Row>
Columns<Row> Stamps() {
  return {Unheld<Row>("db_created_tms", Column::kClock).InsertOnly(), Unheld<Row>("db_modified_tms", Column::kClock)};
}
template <class Row>
Columns<Row> Stamps(char (Row::*modified)[19]) {
  return {Unheld<Row>("db_created_tms", Column::kClock).InsertOnly(), Clock("db_modified_tms", modified)};
}
template <class Row>
Columns<Row> Stamps(char (Row::*created)[19], char (Row::*modified)[19]) {
  return {Clock("db_created_tms", created).InsertOnly(), Clock("db_modified_tms", modified)};
}

}  // namespace kavro
