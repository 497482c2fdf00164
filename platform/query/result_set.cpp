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

  void Append(int tag, const void* value, size_t count) {
    if (size + 1 + count > capacity) Reserve((size + count) / kHugePage * kHugePage + kHugePage);
    bytes[size] = static_cast<char>(tag);
    std::memcpy(&bytes[size + 1], value, count);
    size += 1 + count;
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

/// A value's first byte: what follows it, or the number itself when that is small, as most are.
enum Tag : unsigned char { kLargestSmall = 251, kNull, kInteger, kFloat, kText };

/// The rows lie one after the other in chunks. The object is its own current row and current value.
class ResultSet final : public IResultSetIterator, IDBResultSetRow, IDBColumnValue {
 public:
  /// False when the row holds a number that no field has room for.
  bool Append(sqlite3_stmt* row) {
    columns_ = sqlite3_column_count(row);
    if (chunks_.empty()) chunks_.emplace_back().Reserve(Chunk::kSmall);
    if (chunks_.back().IsFull()) chunks_.emplace_back().Reserve(kHugePage);
    Chunk& chunk = chunks_.back();
    for (int column = 0; column < columns_; ++column) {
      sqlite3_value* value = sqlite3_column_value(row, column);
      const int type = sqlite3_value_type(value);
      if (type == SQLITE_INTEGER) {
        const long number = sqlite3_value_int64(value);
        const int narrow = static_cast<int>(number);
        if (narrow != number) return false;
        if (narrow >= 0 && narrow <= kLargestSmall) {
          chunk.Append(narrow, "", 0);
        } else {
          chunk.Append(kInteger, &narrow, sizeof(narrow));
        }
      } else if (type == SQLITE_FLOAT) {
        const auto real = static_cast<float>(sqlite3_value_double(value));
        chunk.Append(kFloat, &real, sizeof(real));
      } else if (type == SQLITE_NULL) {
        chunk.Append(kNull, "", 0);
      } else {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        if (!text) throw std::bad_alloc();
        chunk.Append(kText, text, std::strlen(text) + 1);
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
    if (tag() == kText) return value_ + 1;
    if (tag() == kNull) return "";
    text_.Format("%.10g", tag() == kFloat ? double{Number<float>()} : static_cast<double>(GetLong()));
    return text_.c_str();
  }

  const char* GetDecryptedString(long record_id) override {
    const char* stored = GetString();
    const DBMgr::IDBFileMgr* file = DBMgr::DBManager::GetActiveFileMgr();
    if (!*stored || !file || file->GetProtectionSwitch2303() != 0 || file->GetFileVersion() < 2303) return stored;
    return DecryptSensitiveDataElement(stored, &text_, record_id).Succeeded() ? text_.c_str() : stored;
  }

  long GetLong() override {
    if (tag() <= kLargestSmall) return tag();
    if (tag() == kInteger) return Number<int>();
    if (tag() == kFloat) return std::lround(Number<float>());
    return tag() == kNull ? 0 : std::strtol(value_ + 1, nullptr, 10);
  }

  float GetFloat() override { return tag() == kFloat ? Number<float>() : static_cast<float>(GetLong()); }
  const char* GetDateString() override { return GetString(); }
  short GetShort() override { return static_cast<short>(GetLong()); }
  long GetForeignKey() override { return GetLong(); }
  unsigned char GetByte() override { return static_cast<unsigned char>(GetLong()); }
  bool HasValue() override { return tag() != kNull; }

  template <class T>
  T Number() const {
    T number;
    std::memcpy(&number, value_ + 1, sizeof(T));
    return number;
  }

  unsigned char tag() const { return static_cast<unsigned char>(*value_); }

  void Advance() {
    value_ += 1 + (tag() <= kNull ? 0 : tag() == kText ? std::strlen(value_ + 1) + 1 : sizeof(int));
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
