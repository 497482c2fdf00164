#include "query/result_set.h"

#include <kavro/platform/sensitive_data.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "database/schema.h"
#include "esql/connection.h"

namespace DQE {
namespace {

/// A new chunk starts with the first row after this size: small enough for the allocator to reuse its memory.
constexpr size_t kChunkSize = 60'000;

struct Chunk {
  void Append(int type, const void* value, size_t count) {
    if (size + 1 + count > capacity) Grow(1 + count);
    bytes[size] = static_cast<char>(type);
    std::memcpy(&bytes[size + 1], value, count);
    size += 1 + count;
  }

  void Grow(size_t count) {
    capacity = std::max(size + count, kChunkSize) + kChunkSize / 16;
    auto larger = std::make_unique_for_overwrite<char[]>(capacity);
    std::copy_n(bytes.get(), size, larger.get());
    bytes = std::move(larger);
  }

  std::unique_ptr<char[]> bytes;
  size_t size = 0;
  size_t capacity = 0;
};

/// The rows lie one after the other in chunks. A value is its SQLite type in one byte and then nothing, a number,
/// or a text with its NUL. The object is its own current row and current value.
class ResultSet final : public IResultSetIterator, IDBResultSetRow, IDBColumnValue {
 public:
  /// False when the row holds a number that no field has room for.
  bool Append(sqlite3_stmt* row) {
    columns_ = sqlite3_column_count(row);
    if (chunks_.empty() || chunks_.back().size > kChunkSize) chunks_.emplace_back();
    Chunk& chunk = chunks_.back();
    for (int column = 0; column < columns_; ++column) {
      sqlite3_value* value = sqlite3_column_value(row, column);
      const int type = sqlite3_value_type(value);
      if (type == SQLITE_INTEGER) {
        const long number = sqlite3_value_int64(value);
        if (!std::in_range<int>(number)) return false;
        const int narrow = static_cast<int>(number);
        chunk.Append(type, &narrow, sizeof(narrow));
      } else if (type == SQLITE_FLOAT) {
        const auto real = static_cast<float>(sqlite3_value_double(value));
        chunk.Append(type, &real, sizeof(real));
      } else if (type == SQLITE_NULL) {
        chunk.Append(type, "", 0);
      } else {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        if (!text) throw std::bad_alloc();
        chunk.Append(type, text, std::strlen(text) + 1);
      }
    }
    return true;
  }

  IDBResultSetRow* GetFirstRow() override { return EnterChunk(0); }

  IDBResultSetRow* GetNextRow() override {
    if (chunk_ >= chunks_.size()) return nullptr;
    while (column_ < columns_) Advance();
    if (value_ == chunks_[chunk_].bytes.get() + chunks_[chunk_].size) return EnterChunk(chunk_ + 1);
    return EnterRow(value_);
  }

 private:
  IDBColumnValue* GetFirstColumn() override {
    EnterRow(row_);
    return this;
  }

  IDBColumnValue* GetNextColumn() override {
    if (column_ < columns_) Advance();
    return column_ < columns_ ? this : nullptr;
  }

  const char* GetString() override {
    if (*value_ == SQLITE_NULL) return "";
    if (!IsNumber()) return value_ + 1;
    text_.Format("%.10g", *value_ == SQLITE_FLOAT ? double{Number<float>()} : Number<int>());
    return text_.c_str();
  }

  const char* GetDecryptedString(long record_id) override {
    const char* stored = GetString();
    const DBMgr::IDBFileMgr* file = DBMgr::DBManager::GetActiveFileMgr();
    if (!*stored || !file || file->GetProtectionSwitch2303() != 0 || file->GetFileVersion() < 2303) return stored;
    return DecryptSensitiveDataElement(stored, &text_, record_id).Succeeded() ? text_.c_str() : stored;
  }

  long GetLong() override {
    if (*value_ == SQLITE_INTEGER) return Number<int>();
    return *value_ == SQLITE_NULL ? 0 : std::strtol(GetString(), nullptr, 10);
  }

  float GetFloat() override { return *value_ == SQLITE_FLOAT ? Number<float>() : static_cast<float>(GetLong()); }
  const char* GetDateString() override { return GetString(); }
  short GetShort() override { return static_cast<short>(GetLong()); }
  long GetForeignKey() override { return GetLong(); }
  unsigned char GetByte() override { return static_cast<unsigned char>(GetLong()); }
  bool HasValue() override { return *value_ != SQLITE_NULL; }

  template <class T>
  T Number() const {
    T number;
    std::memcpy(&number, value_ + 1, sizeof(T));
    return number;
  }

  bool IsNumber() const { return *value_ == SQLITE_INTEGER || *value_ == SQLITE_FLOAT; }

  void Advance() {
    value_ += 1 + (*value_ == SQLITE_NULL ? 0 : IsNumber() ? sizeof(int) : std::strlen(value_ + 1) + 1);
    ++column_;
  }

  IDBResultSetRow* EnterChunk(size_t chunk) {
    chunk_ = chunk;
    return chunk < chunks_.size() ? EnterRow(chunks_[chunk].bytes.get()) : nullptr;
  }

  IDBResultSetRow* EnterRow(const char* row) {
    row_ = value_ = row;
    column_ = 0;
    return this;
  }

  std::vector<Chunk> chunks_;
  int columns_ = 0;

  size_t chunk_ = SIZE_MAX;
  const char* row_ = nullptr;
  const char* value_ = nullptr;
  int column_ = 0;
  Util::TString text_;
};

}  // namespace

Util::Status ReadResultSet(DBMgr::DMTransaction* trans, std::string_view sql, std::span<const ESQL::Input> inputs,
                           std::unique_ptr<IResultSetIterator>& out) {
  auto* connection = static_cast<ESQL::Connection*>(trans ? trans->GetSQLCA() : nullptr);
  if (!connection) return Util::Status::GetNullPtrArg();

  auto rows = std::make_unique<ResultSet>();
  const ESQL::Statement statement = connection->Start(sql, inputs, /*copy=*/false);
  while (statement && connection->Step(statement) == 0) {
    if (rows->Append(statement->handle.get())) continue;
    connection->Fail(ESQL::kOutOfRange, "a stored number does not fit 32 bits");
    break;
  }
  if (connection->sqlcode < 0) {
    const auto answer = DBMgr::DBManager::ErrorHandler(Util::SourceContext::Current(), connection->sqlcode,
                                                       connection->message().c_str());
    if (answer == DBMgr::ErrorHandlerCodes::kTransactionLost) trans->MarkFailed();
    return DBMgr::DatabaseFailure(*connection, "The query failed");
  }
  out = std::move(rows);
  return {};
}

}  // namespace DQE
