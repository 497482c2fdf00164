// A table: its columns and failure codes. It builds its statements once, and binds, runs and copies back for any row.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/column.h"
#include "core/listing.h"

namespace kavro {

/// The transaction check of a table's public operations, and the codes of its four statements.
struct TableCodes {
  Check check;
  StatementCodes load;
  StatementCodes add;
  StatementCodes update;
  StatementCodes remove;

  constexpr TableCodes Checking(Check other) const { return {other, load, add, update, remove}; }
  constexpr TableCodes OnLoad(StatementCodes other) const { return {check, other, add, update, remove}; }
  constexpr TableCodes OnAdd(StatementCodes other) const { return {check, load, other, update, remove}; }
  constexpr TableCodes OnUpdate(StatementCodes other) const { return {check, load, add, other, remove}; }
  constexpr TableCodes OnDelete(StatementCodes other) const { return {check, load, add, update, other}; }
};

/// Most of these tables report a failed DELETE with the code of the UPDATE.
inline constexpr TableCodes kTransactionTableCodes{
    .check = Check::kIfGiven,
    .load = TransactionStatement(kLoadFailed),
    .add = TransactionStatement(kAddFailed).TellingForeignKeys(),
    .update = TransactionStatement(kUpdateFailed).TellingForeignKeys(),
    .remove = TransactionStatement(kUpdateFailed).TellingForeignKeys(),
};

inline constexpr TableCodes kVelmarTableCodes{
    .check = Check::kUsable,
    .load = VelmarStatement(kVelmarLoadFailed),
    .add = VelmarStatement(kVelmarAddFailed),
    .update = VelmarStatement(kVelmarUpdateFailed),
    .remove = VelmarStatement(kVelmarDeleteFailed),
};

using Keys = std::initializer_list<Input>;
using ColumnNames = std::initializer_list<std::string_view>;

/// Table without the row's type; see there.
class TableBase {
 public:
  const char* name() const { return name_; }
  /// The first key column.
  const char* key_name() const { return columns_[keys_.front()].name; }
  const TableCodes& codes() const { return codes_; }

  /// The whole public operation: deletes by key.
  Status Delete(Keys keys, DMTransaction* trans, const SourceContext& where = SourceContext::Current()) const;
  /// Its statement.
  Status DBDeleteByKey(Keys keys, DMTransaction* trans, const SourceContext& where = SourceContext::Current()) const;

 protected:
  TableBase(const char* name, const TableCodes& codes, const ColumnList& columns);
  TableBase(const TableBase&);
  ~TableBase();

  void Rekey(ColumnNames keys, const char* condition);
  void Narrow(FunctionRef<bool(const Column&)> keep);
  void Narrow(ColumnNames names);

  Status Load(void* row, Keys keys, FunctionRef<void()> clear, DMTransaction* trans, const SourceContext& where) const;
  Status Add(void* row, DMTransaction* trans, const SourceContext& where) const;
  /// Add, which puts the abm id back when it fails.
  Status AddKeepingAbmId(void* row, DMTransaction* trans, const SourceContext& where) const;
  Status Update(void* row, Keys keys, DMTransaction* trans, const SourceContext& where) const;
  Status SetKeys(void* row, std::span<const Input> keys) const;
  Input FirstKey(const void* row) const;
  void TrimFields(void* row) const;
  Status TakeAbmId(void* row, DMTransaction* trans) const;
  Status DBLoad(void* row, DMTransaction* trans, const SourceContext& where) const;
  Status DBWrite(Write write, const void* row, DMTransaction* trans, const SourceContext& where) const;
  /// Trims as TrimFields does, and writes.
  Status DBWriteTrimmed(Write write, void* row, DMTransaction* trans, const SourceContext& where) const;
  Status DeleteRow(const void* row, DMTransaction* trans, const SourceContext& where) const;
  Status ForEach(void* row, Keys keys, DMTransaction* trans, FunctionRef<Status()> on_row,
                 const SourceContext& where) const;

  TableCodes codes_;

 private:
  friend class JoinBase;

  /// A column whose record has a rule of its own for what a write binds.
  struct Adjusted {
    size_t at;  // its place among the statement's members
    size_t column;
  };
  /// A statement's text and the columns that it binds or reads, in order, with the statement once it has run.
  struct Plan {
    std::string sql;
    std::vector<size_t> columns;
    /// What a write binds straight from the row, NULL rule and trim folded in, and the members that a rule adjusts.
    std::vector<ESQL::Member> members{};
    std::vector<Adjusted> adjusted{};
    /// Where the trimmed texts lie that a write which trims as it binds does not bind.
    std::vector<size_t> trimmed_apart{};
    /// Where a read delivers each column, a date in the file's form.
    std::vector<ESQL::Place> places{};
    mutable ESQL::HeldStatement held{};
  };

  void Build();
  void PlanWrite(Plan& plan, Column::Use use) const;
  /// Trims what a write does not bind, or the whole row where a column's rule may read another; answers whether the
  /// write is to trim what it binds as it binds it.
  bool TrimUnbound(Write write, void* row) const;
  /// Binds and runs a write. With `trim`, it first trims the row as TrimFields does.
  Status BindAndRun(Write write, void* row, bool trim, DMTransaction* trans, const SourceContext& where) const;
  Status DeleteWhere(std::span<const Input> keys, DMTransaction* trans, const SourceContext& where) const;
  std::vector<Input> KeysOf(const void* row) const;
  /// Binds the keys from the row, with their NULL rule.
  void BindKeys(ESQL::Binding& binding, const void* row) const;
  /// A date is delivered in the file's form, as DATEFORMAT gives it.
  void AddPlaces(unsigned row, const std::vector<size_t>& columns, std::vector<ESQL::Place>& places) const;

  const char* name_;
  std::vector<Column> columns_;
  std::string condition_;
  std::vector<size_t> keys_;
  /// The keys as a lookup binds them and SetKeys sets them, so that neither reads the columns. They lie in the table
  /// itself, beside what its statements read first.
  std::array<ESQL::Member, 4> key_members_{};
  size_t key_count_ = 0;
  /// Whether a rule of a column may read what another column holds, so that the row is trimmed before any is bound.
  bool trims_apart_ = false;
  /// Where the abm id that Add takes lies, if the table has one.
  std::optional<size_t> abm_id_;
  /// Where the texts that a trim trims lie.
  std::vector<size_t> trimmed_{};
  /// A cursor's reads, and a single row's: the same, each held apart, so that a row's load may run within a walk.
  Plan select_;
  Plan load_;
  Plan insert_;
  Plan update_;
  Plan delete_;
};

template <class Row>
class Table : public TableBase {
 public:
  using Where = const SourceContext&;

  Table(const char* name, const TableCodes& codes, const Columns<Row>& columns) : TableBase(name, codes, columns) {}

  // The same table for statements of another shape; make each once, as a constant.

  /// Found by other columns, given in this order, and by a fixed SQL condition.
  Table By(ColumnNames keys, const char* condition = "") const {
    Table other = *this;
    other.Rekey(keys, condition);
    return other;
  }
  /// With just these columns beside its keys.
  Table Only(ColumnNames names) const {
    Table other = *this;
    other.Narrow(names);
    return other;
  }
  Table OnlyAbmId() const {
    Table other = *this;
    other.Narrow([](const Column& column) { return column.form == Column::kAbmId; });
    return other;
  }
  Table With(const TableCodes& codes) const {
    Table other = *this;
    other.codes_ = codes;
    return other;
  }

  // Whole public operations, each in its frame. Delete is in the base.

  /// Clears the row, sets its keys and reads it.
  Status Load(Row& row, Keys keys, DMTransaction* trans, Where where = SourceContext::Current()) const {
    return TableBase::Load(
        &row, keys, [&] { row = Row(); }, trans, where);
  }
  /// Trims, takes a new abm id if the table has one, and inserts.
  Status Add(Row& row, DMTransaction* trans, Where where = SourceContext::Current()) const {
    return TableBase::Add(&row, trans, where);
  }
  /// Trims and updates.
  Status Update(Row& row, DMTransaction* trans, Where where = SourceContext::Current()) const {
    return TableBase::Update(&row, {}, trans, where);
  }

  // The same for the one row of a list's element, found by a number: after its Load the element holds the whole
  // record, and an element from the list is saved as SaveListed says.
  Status Load(DMDatabase& element, Row& row, Keys keys, DMTransaction* trans,
              Where where = SourceContext::Current()) const {
    Listing::Forget(element);
    return Load(row, keys, trans, where);
  }
  /// A failed one leaves the element's abm id as it was.
  Status Add(DMDatabase& element, Row& row, DMTransaction* trans, Where where = SourceContext::Current()) const {
    return Listing::Added(element, TableBase::AddKeepingAbmId(&row, trans, where));
  }
  template <class Element>
  Status Update(Element& element, Row& row, DMTransaction* trans, Where where = SourceContext::Current()) const {
    return Listing::IsListed(element) ? SaveListed(element, trans) : Update(row, trans, where);
  }
  /// Trims, gives the row these keys and updates.
  Status UpdateAt(Row& row, Keys keys, DMTransaction* trans, Where where = SourceContext::Current()) const {
    return TableBase::Update(&row, keys, trans, where);
  }

  // Their steps, for operations that do more.

  /// A text that does not fit gives Status(n, "Failed").
  Status SetKeys(Row& row, Keys keys) const { return TableBase::SetKeys(&row, keys); }
  Input FirstKey(const Row& row) const { return TableBase::FirstKey(&row); }
  void TrimFields(Row& row) const { TableBase::TrimFields(&row); }
  Status TakeAbmId(Row& row, DMTransaction* trans) const { return TableBase::TakeAbmId(&row, trans); }
  /// Reads the columns that are neither keys nor NULL. Without a row, or on failure, it changes nothing.
  Status DBLoad(Row& row, DMTransaction* trans, Where where = SourceContext::Current()) const {
    return TableBase::DBLoad(&row, trans, where);
  }
  Status DBWrite(Write write, const Row& row, DMTransaction* trans, Where where = SourceContext::Current()) const {
    return TableBase::DBWrite(write, &row, trans, where);
  }
  Status DBWriteTrimmed(Write write, Row& row, DMTransaction* trans, Where where = SourceContext::Current()) const {
    return TableBase::DBWriteTrimmed(write, &row, trans, where);
  }
  Status DBAdd(const Row& row, DMTransaction* trans, Where where = SourceContext::Current()) const {
    return DBWrite(Write::kInsert, row, trans, where);
  }
  Status DBUpdate(const Row& row, DMTransaction* trans, Where where = SourceContext::Current()) const {
    return DBWrite(Write::kUpdate, row, trans, where);
  }
  Status DBDelete(const Row& row, DMTransaction* trans, Where where = SourceContext::Current()) const {
    return DeleteRow(&row, trans, where);
  }

  /// Reads every row with these keys into `row`, as ForEachRow does, under the load codes. It sets no key member.
  Status ForEach(Row& row, Keys keys, DMTransaction* trans, FunctionRef<Status()> on_row,
                 Where where = SourceContext::Current()) const {
    return TableBase::ForEach(&row, keys, trans, on_row, where);
  }
};

/// The write of a record that resets its company id: trims, makes that id 0, and inserts or updates.
template <class Row>
Status WriteRow(const Table<Row>& table, Write write, Row& row, DMTransaction* trans,
                const SourceContext& where = SourceContext::Current()) {
  row.company_id = 0;
  return table.DBWriteTrimmed(write, row, trans, where);
}

class JoinBase {
 protected:
  explicit JoinBase(std::initializer_list<const TableBase*> tables);
  Status DBLoad(std::initializer_list<void*> rows, DMTransaction* trans, const SourceContext& where) const;

 private:
  std::vector<const TableBase*> members_;
  std::vector<ESQL::Place> places_;
  std::string sql_;
  mutable ESQL::HeldStatement held_{};
};

/// One SELECT over tables that share their one key, under the first one's load codes. The tables must outlive it.
template <class... Rows>
class Join : JoinBase {
 public:
  explicit Join(const Table<Rows>&... tables) : JoinBase{&tables...} {}

  /// Takes the key from the first row. 6042 unless every table has it.
  Status DBLoad(Rows&... rows, DMTransaction* trans, const SourceContext& where = SourceContext::Current()) const {
    return JoinBase::DBLoad({&rows...}, trans, where);
  }
};

/// Reaches the `row_` of a record that names it its friend.
struct RowAccess {
  template <class Record>
  static auto& Of(Record& record) {
    return record.row_;
  }
};

}  // namespace kavro
