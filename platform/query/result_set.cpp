#include "query/result_set.h"

#include <kavro/platform/sensitive_data.h>
#include <sqlite3.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "database/schema.h"
#include "esql/connection.h"

namespace DQE {
namespace {

constexpr size_t kHugePage = 2 << 20;

/// Frees a chunk's bytes: `size` of them, which are mapped when there are kHugePage or more.
struct Release {
  size_t size;
  void operator()(char* bytes) const {
    if (size < kHugePage) {
      std::free(bytes);
    } else {
      munmap(bytes, size);
    }
  }
};

/// Rows that lie together. The first chunk is small. The others are huge pages, where the system has them: the faults
/// of touching small pages would be a third of a large load's time. They are mapped apart from the heap, so that a
/// list holds what it uses, and gives it back to the system when it goes.
struct Chunk {
  static constexpr size_t kSmall = 64 << 10;

  /// Leaves room for a usual row; a longer one makes its chunk grow.
  bool IsFull() const { return size + kSmall / 4 > capacity; }

  /// A tag and what follows it.
  void Append(int tag, std::string_view head, std::string_view rest = {}) {
    const size_t count = 1 + head.size() + rest.size();
    Room(count);
    bytes[size] = static_cast<char>(tag);
    std::ranges::copy(rest, std::ranges::copy(head, &bytes[size + 1]).out);
    size += count;
  }

  /// A row starts with the size of its values, so that the walk steps over a row that it has not read.
  using RowSize = uint32_t;
  size_t BeginRow() {
    Room(sizeof(RowSize));
    size += sizeof(RowSize);
    return size;
  }
  void EndRow(size_t values) {
    const auto count = static_cast<RowSize>(size - values);
    std::memcpy(&bytes[values - sizeof(RowSize)], &count, sizeof(count));
  }

  void Room(size_t count) {
    if (size + count > capacity) Reserve((size + count) / kHugePage * kHugePage + kHugePage);
  }

  void Reserve(size_t room) {
    char* larger = room < kHugePage ? static_cast<char*>(std::malloc(room)) : MapAligned(room);
    if (!larger) throw std::bad_alloc();
    std::copy_n(bytes.get(), size, larger);
    bytes = std::unique_ptr<char[], Release>(larger, Release{room});
    capacity = room;
  }

  /// `room` bytes at a multiple of kHugePage, a multiple of it itself.
  static char* MapAligned(size_t room) {
    void* mapped = mmap(nullptr, room + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    char* start = static_cast<char*>(mapped);
    const size_t lead = (kHugePage - reinterpret_cast<uintptr_t>(start) % kHugePage) % kHugePage;
    if (lead > 0) munmap(start, lead);
    munmap(start + lead + room, kHugePage - lead);
    madvise(start + lead, room, MADV_HUGEPAGE);
    return start + lead;
  }

  std::unique_ptr<char[], Release> bytes{nullptr, Release{0}};
  size_t size = 0;
  size_t capacity = 0;
};

using Tag = StoredValue::Tag;

/// The rows lie one after the other in chunks, each value as StoredValue reads it. The object is its own current row
/// and current value.
class ResultSet final : public IResultSetIterator, IDBResultSetRow, IDBColumnValue {
 public:
  /// False when the row holds a number that no field has room for.
  bool Append(sqlite3_stmt* row) {
    columns_ = sqlite3_column_count(row);
    if (chunks_.empty()) chunks_.emplace_back().Reserve(Chunk::kSmall);
    if (chunks_.back().IsFull()) chunks_.emplace_back().Reserve(kHugePage);
    Chunk& chunk = chunks_.back();
    const size_t values = chunk.BeginRow();
    for (int column = 0; column < columns_; ++column) {
      sqlite3_value* value = sqlite3_column_value(row, column);
      const int type = sqlite3_value_type(value);
      if (type == SQLITE_INTEGER) {
        const long number = sqlite3_value_int64(value);
        const int narrow = static_cast<int>(number);
        if (narrow != number) return false;
        if (narrow >= 0 && narrow <= Tag::kLargestSmall) {
          chunk.Append(narrow, {});
        } else {
          chunk.Append(Tag::kInteger, {reinterpret_cast<const char*>(&narrow), sizeof(narrow)});
        }
      } else if (type == SQLITE_FLOAT) {
        const auto real = static_cast<float>(sqlite3_value_double(value));
        chunk.Append(Tag::kFloat, {reinterpret_cast<const char*>(&real), sizeof(real)});
      } else if (type == SQLITE_NULL) {
        chunk.Append(Tag::kNull, {});
      } else {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        if (!text) throw std::bad_alloc();
        // A text holds no NUL, as the fetch of a single row reads it.
        const auto length = static_cast<StoredValue::Length>(std::strlen(text));
        chunk.Append(Tag::kText, {reinterpret_cast<const char*>(&length), sizeof(length)}, {text, length + 1});
      }
    }
    chunk.EndRow(values);
    return true;
  }

  IDBResultSetRow* GetFirstRow() override { return EnterChunk(0); }

  IDBResultSetRow* GetNextRow() override {
    if (chunk_ >= chunks_.size()) return nullptr;
    Chunk::RowSize size;
    std::memcpy(&size, row_ - sizeof(size), sizeof(size));
    const char* next = row_ + size;
    if (next == chunks_[chunk_].bytes.get() + chunks_[chunk_].size) return EnterChunk(chunk_ + 1);
    return EnterRow(next + sizeof(size));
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

  StoredRow GetValues() override { return {StoredValue(row_, text_), columns_}; }

  const char* GetString() override { return value_.GetString(); }
  const char* GetDecryptedString(long record_id) override { return value_.GetDecryptedString(record_id); }
  long GetLong() override { return value_.GetLong(); }
  float GetFloat() override { return value_.GetFloat(); }
  const char* GetDateString() override { return value_.GetDateString(); }
  short GetShort() override { return value_.GetShort(); }
  long GetForeignKey() override { return value_.GetForeignKey(); }
  unsigned char GetByte() override { return value_.GetByte(); }
  bool HasValue() override { return value_.HasValue(); }

  void Advance() {
    value_.Next();
    ++column_;
  }

  IDBResultSetRow* EnterChunk(size_t chunk) {
    chunk_ = chunk;
    return chunk < chunks_.size() ? EnterRow(chunks_[chunk].bytes.get() + sizeof(Chunk::RowSize)) : nullptr;
  }

  IDBResultSetRow* EnterRow(const char* row) {
    row_ = row;
    value_ = StoredValue(row, text_);
    column_ = 0;
    return this;
  }

  std::vector<Chunk> chunks_;
  int columns_ = 0;

  size_t chunk_ = SIZE_MAX;
  const char* row_ = nullptr;
  Util::TString text_;
  StoredValue value_{nullptr, text_};
  int column_ = 0;
};

}  // namespace

long StoredValue::Converted() const {
  if (tag() == kFloat) return std::lround(Number<float>());
  return std::strtol(GetString(), nullptr, 10);
}

const char* StoredValue::NumberText() const {
  scratch_->Format("%.10g", tag() == kFloat ? double{Number<float>()} : static_cast<double>(GetLong()));
  return scratch_->c_str();
}

const char* StoredValue::GetDecryptedString(long record_id) const {
  const char* stored = GetString();
  const DBMgr::IDBFileMgr* file = DBMgr::DBManager::GetActiveFileMgr();
  if (!*stored || !file || file->GetProtectionSwitch2303() != 0 || file->GetFileVersion() < 2303) return stored;
  return DecryptSensitiveDataElement(stored, scratch_, record_id).Succeeded() ? scratch_->c_str() : stored;
}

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
