/*
 * Builds a SELECT from numbered fields, orders and conditions, then runs it and keeps the rows.
 * Each call that names a field turns it into SQL text and notes its table; conditions are stored
 * as expressions whose handles Combine joins into larger ones. PrepareQuery puts the pieces
 * together and Execute binds the values. A request that cannot be expressed lowers understood_,
 * which stays down, so the adding calls need no error result and PrepareQuery reports the failure
 * for all of them.
 */
#include <kavro/platform/query_engine.h>

#include <algorithm>
#include <vector>

#include "query/result_set.h"

namespace DQE {
namespace {

struct TableInfo {
  long number;
  std::string_view name;
  std::string_view record_key;
};

constexpr TableInfo kTables[] = {
#define DQE_TABLE(name, number, record_key) {number, #name, record_key},
#include <kavro/platform/query_tables.inc>
#undef DQE_TABLE
};

// An unknown number gives an empty name, which Field takes as a request that was not understood.
std::string_view ColumnName(long number) {
  switch (number) {
#define DQE_COLUMN(name, number) \
  case number:                   \
    return #name;
#include <kavro/platform/query_columns.inc>
#undef DQE_COLUMN
    default:
      return {};
  }
}

std::string Qualified(const TableInfo& table, std::string_view column) {
  return std::string(table.name).append(".").append(column);
}

class Engine final : public IDBDynamicQueryEngine, IDBDynamicQuery, IDBQueryCriteria {
 public:
  explicit Engine(DBMgr::DMTransaction* trans) : trans_(trans) {}

  IDBDynamicQuery* GetQuery() override { return this; }

  Util::Status PrepareQuery() override {
    // With a column added and understood_ still true, Field has stored at least one table, so
    // tables_[0] exists below and in Joins.
    if (!understood_ || columns_.empty()) return Util::Status::GetInvalidArg();
    if (split_) {
      for (const TableInfo& table : kTables) {
        // Split mode brings in the other tables that share the first table's record key, even when
        // no field names them. It waits until now because AddOrderBy may still change which table
        // is first.
        if (!table.record_key.empty() && table.record_key == tables_[0]->record_key) Use(table);
      }
    }
    sql_ = "SELECT " + columns_ + " FROM " + Joins();
    if (!expressions_.empty()) {
      // The last expression added stands for the whole condition. Combine appends its result, so a
      // caller with several conditions must finish with a Combine that covers them all.
      sql_ += " WHERE " + Text(expressions_.back());
      bound_ = expressions_.back().values;
    }
    if (!order_.empty()) sql_ += " ORDER BY " + order_;
    return {};
  }

  Util::Status Execute() override {
    if (sql_.empty()) return Util::Status::GetInvalidArg();
    const std::vector<ESQL::Input> inputs(bound_.begin(), bound_.end());
    return ReadResultSet(trans_, sql_, inputs, rows_);
  }

  void GetResultSetIterator(IResultSetIterator** out) override { *out = rows_.release(); }

 private:
  /// A condition with one ? for each value. With a table, it is instead a SELECT of that record's keys: in this form
  /// "either half changed" reads two indexes, where an OR across a join would scan.
  struct Expression {
    std::string sql;
    std::vector<std::string> values{};
    const TableInfo* keys_of = nullptr;
  };

  IDBQueryCriteria* GetCriteria() override { return this; }
  void SetSplitTableMode(bool split) override { split_ = split; }
  void AddColumn(long field) override { columns_ += (columns_.empty() ? "" : ", ") + Field(field); }

  void AddOrderBy(long field, int ascending) override {
    // Field comes first, since it puts the table into tables_, where the partition looks for it.
    const std::string column = Field(field);
    // The table that gives the order drives the join.
    if (order_.empty()) {
      // With tables A, B, C and a first order on a field of B, the list becomes B, A, C. Later
      // order fields leave it alone.
      std::stable_partition(tables_.begin(), tables_.end(), [&](auto* table) { return table == TableOf(field); });
    }
    order_ += (order_.empty() ? "" : ", ") + column + (ascending ? "" : " DESC");
  }

  int AddColumnComparison(long field, long other_field, int op) override {
    understood_ = understood_ && op == kEqual;
    const std::string left = Field(field);
    return Add({left + " = " + Field(other_field)});
  }

  int AddComparison(long field, const char* text, int op) override {
    const std::string column = Field(field);
    const std::string value = text ? text : "";
    // A flag is stored as a number, so the text FALSE is bound as 0. Other texts are bound as they
    // are.
    if (op == kEqual) return Add({column + " = ?", {value == "FALSE" ? "0" : value}});
    if (op == kIs && value == "NULL") return Add({column + " IS NULL"});
    understood_ = understood_ && op == kLaterThan;
    // "Later than nothing" holds for each row, so an empty value becomes TRUE and binds no
    // parameter.
    if (!understood_ || value.empty()) return Add({"TRUE"});
    const TableInfo* table = TableOf(field);
    // likelihood() leaves the result as it is and tells SQLite's planner to expect about one row
    // in a thousand to pass, which favours an index on the column.
    if (table->record_key.empty()) return Add({"likelihood(" + column + " > ?, 0.001)", {value}});
    return Add({"SELECT " + Qualified(*table, table->record_key) + " FROM " + std::string(table->name) + " WHERE " +
                    column + " > ?",
                {value},
                table});
  }

  int Combine(int left, int right, int op) override {
    const auto known = [&](int handle) { return handle >= 0 && handle < std::ssize(expressions_); };
    understood_ = understood_ && known(left) && known(right) && (op == kAnd || op == kOr);
    if (!understood_) return -1;
    // A copy, because the right side's values are appended to it and the stored expression must
    // stay as it was. Left values go before right ones, matching the order of the ? marks in the
    // joined text.
    Expression a = expressions_[static_cast<size_t>(left)];
    const Expression& b = expressions_[static_cast<size_t>(right)];
    a.values.insert(a.values.end(), b.values.begin(), b.values.end());
    // Two key lists over the same record key merge into one list. UNION ALL may repeat a key,
    // which does no harm inside the IN that Text puts around it. Other pairs become a plain
    // condition in brackets, without keys_of.
    if (op == kOr && a.keys_of && b.keys_of && a.keys_of->record_key == b.keys_of->record_key) {
      return Add({a.sql + " UNION ALL " + b.sql, a.values, a.keys_of});
    }
    return Add({"(" + Text(a) + (op == kAnd ? " AND " : " OR ") + Text(b) + ")", a.values});
  }

  int Add(Expression expression) {
    expressions_.push_back(std::move(expression));
    return static_cast<int>(expressions_.size() - 1);
  }

  static std::string Text(const Expression& expression) {
    if (!expression.keys_of) return expression.sql;
    return Qualified(*expression.keys_of, expression.keys_of->record_key) + " IN (" + expression.sql + ")";
  }

  /// CROSS JOIN keeps SQLite to this order.
  std::string Joins() const {
    const TableInfo& first = *tables_[0];
    std::string sql(first.name);
    for (const TableInfo* table : std::span(tables_).subspan(1)) {
      sql.append(" CROSS JOIN ").append(table->name);
      // A table that shares the first one's key is tied to it here. Others get no ON, and need a
      // column comparison in the condition to limit the pairs.
      if (!first.record_key.empty() && table->record_key == first.record_key) {
        sql += " ON " + Qualified(*table, first.record_key) + " = " + Qualified(first, first.record_key);
      }
    }
    return sql;
  }

  static const TableInfo* TableOf(long field) {
    // The bits above the low 16 are the table's number and the low 16 the column's: 0x00050003 is
    // column 3 of table 5.
    const auto* table = std::ranges::find(kTables, field >> 16, &TableInfo::number);
    return table == std::end(kTables) ? nullptr : table;
  }

  void Use(const TableInfo& table) {
    if (std::ranges::find(tables_, &table) == tables_.end()) tables_.push_back(&table);
  }

  /// The field's column in SQL. Its table joins the query.
  std::string Field(long field) {
    const TableInfo* table = TableOf(field);
    const std::string_view column = ColumnName(field & 0xFFFF);
    // Once one field has failed, later ones give an empty text and add no table.
    understood_ = understood_ && table && !column.empty();
    if (!understood_) return {};
    Use(*table);
    // A reserved column still takes its place in the row as NULL, so the columns after it keep
    // their positions.
    return column.starts_with("reserved_") ? "NULL" : Qualified(*table, column);
  }

  DBMgr::DMTransaction* trans_;
  bool understood_ = true;
  bool split_ = false;
  std::vector<const TableInfo*> tables_;
  std::string columns_;
  std::string order_;
  std::vector<Expression> expressions_;

  std::string sql_;
  std::vector<std::string> bound_;
  std::unique_ptr<IResultSetIterator> rows_;
};

}  // namespace

std::unique_ptr<IDBDynamicQueryEngine> DQEFactory::GetDQEObject(DBMgr::DMTransaction* trans) {
  return std::make_unique<Engine>(trans);
}

}  // namespace DQE
