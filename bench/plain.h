// The hand-written side of the benchmark: statements that are prepared once, bound and stepped.
#pragma once

#include <kavro/platform/tstring.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

using PlainValue = std::variant<std::nullptr_t, long, double, std::string_view>;
using PlainValues = std::initializer_list<PlainValue>;

/// A text of 16 characters that rises with the id, in place of an abm id. It lasts for the next 15 calls.
std::string_view PlainAbmId(long id);

/// The cipher calls that KAVRO makes to write a sensitive value, and to read one.
Util::TString Enciphered(const Util::TString& plain, long record_id = 0);
void Decipher(const char* stored, long record_id = 0);

/// A row of `kColumns` columns that the hand-written side keeps: its numbers, and its texts one after another, each
/// with its NUL, in `kRoom` bytes.
template <size_t kColumns, size_t kRoom>
struct PlainRow {
  std::array<long, kColumns> numbers;
  std::array<char, kRoom> texts;
};

class PlainStatement {
 public:
  PlainStatement(sqlite3* db, const std::string& sql);

  void Bind(int index, const PlainValue& value);
  /// Binds, runs to the end, copies each row's columns out and then calls `each_row`, and answers the number of rows.
  long Run(PlainValues values = {}, const std::function<void()>& each_row = {});
  /// Runs, and keeps each row at the end of `rows`.
  template <size_t kColumns, size_t kRoom>
  long Keep(std::vector<PlainRow<kColumns, kRoom>>& rows, PlainValues values = {}) {
    return Run(values, [&] {
      PlainRow<kColumns, kRoom>& row = rows.emplace_back();
      CopyRow(row.numbers.data(), kColumns, row.texts.data(), kRoom);
    });
  }
  /// A column of the last row that was read.
  const char* Text(size_t column) const { return texts_[column].data(); }
  long Number(size_t column) const { return numbers_[column]; }

 private:
  void CopyRow(long* numbers, size_t columns, char* texts, size_t room) const;

  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> handle_;
  std::vector<std::string> texts_;
  std::vector<long> numbers_;
};

/// The whole-row statements of a table, built from the schema. Each call gives the values of the `keys` and then of
/// the `varying` columns. The other columns are bound too, with the values of the table's first row, which must exist.
class PlainTable {
 public:
  using Names = std::vector<std::string>;

  /// Update leaves the `not_updated` columns alone, and Select and `columns` those that are `not_read`.
  PlainTable(sqlite3* db, const std::string& table, const Names& keys, const Names& varying = {},
             const Names& not_updated = {}, const Names& not_read = {});

  void Insert(PlainValues values) { Write(*insert_, inserted_, values); }
  /// Sets every column but the keys, the abm id and the creation stamp.
  void Update(PlainValues values) { Write(*update_, updated_, values); }
  long Select(PlainValues keys) { return select_->Run(keys); }
  /// Its columns, qualified and with commas between them, for a joined SELECT.
  const std::string& columns() const { return selected_; }

 private:
  struct Column {
    size_t given;  // its place among the call's values, or npos
    PlainValue sample;
  };

  static void Write(PlainStatement& statement, const std::vector<Column>& columns, PlainValues values);

  std::vector<std::unique_ptr<std::string>> texts_;
  std::vector<Column> inserted_;
  std::vector<Column> updated_;
  std::string selected_;
  std::unique_ptr<PlainStatement> insert_, update_, select_;
};
