// The query engine behind the list loads.
#pragma once

#include <kavro/platform/database_manager.h>
#include <kavro/platform/tstring.h>

#include <string_view>

namespace DQE {

/// One value of a result row. On NULL the getters give 0 or "". Texts last until the next call on the row.
class KAVRO_API IDBColumnValue {
 public:
  /// 'yyyy/mm/dd' for a date, 'yyyymmddhhnnss.sss' for a timestamp.
  virtual const char* GetDateString() = 0;
  virtual const char* GetString() = 0;
  virtual long GetLong() = 0;
  virtual short GetShort() = 0;
  virtual long GetForeignKey() = 0;
  virtual unsigned char GetByte() = 0;
  virtual float GetFloat() = 0;
  virtual bool HasValue() = 0;
  /// The plain text of a protected column, or the stored text when the file says so or it does not decipher.
  virtual const char* GetDecryptedString(long record_id) = 0;

 protected:
  ~IDBColumnValue() = default;
};

/// One value of a row as a result set holds it, with the getters of IDBColumnValue, read with no call per value. Its
/// first byte is the number itself when it is small, as most are, or says what follows: a text's length comes before
/// it, so that nothing scans it.
class KAVRO_API StoredValue {
 public:
  enum Tag : unsigned char { kLargestSmall = 251, kNull, kInteger, kFloat, kText };
  using Length = unsigned;

  /// `scratch` holds what a getter makes, such as a number's text.
  StoredValue(const char* at, Util::TString& scratch) : at_(at), scratch_(&scratch) {}

  /// Moves on to the value that follows.
  void Next() { at_ += Size(); }
  const char* at() const { return at_; }
  size_t Size() const {
    return 1 + (tag() <= kNull ? 0 : tag() == kText ? sizeof(Length) + TextLength() + 1 : sizeof(int));
  }

  const char* GetString() const {
    if (tag() == kText) return at_ + 1 + sizeof(Length);
    return tag() == kNull ? "" : NumberText();
  }
  const char* GetDateString() const { return GetString(); }
  /// What GetString answers, and its length.
  std::string_view GetText() const {
    if (tag() == kText) return {at_ + 1 + sizeof(Length), TextLength()};
    return GetString();
  }
  long GetLong() const {
    if (tag() <= kLargestSmall) return tag();
    if (tag() == kInteger) return Number<int>();
    return tag() == kNull ? 0 : Converted();
  }
  short GetShort() const { return static_cast<short>(GetLong()); }
  long GetForeignKey() const { return GetLong(); }
  unsigned char GetByte() const { return static_cast<unsigned char>(GetLong()); }
  float GetFloat() const { return tag() == kFloat ? Number<float>() : static_cast<float>(GetLong()); }
  bool HasValue() const { return tag() != kNull; }
  const char* GetDecryptedString(long record_id) const;

 private:
  unsigned char tag() const { return static_cast<unsigned char>(*at_); }
  Length TextLength() const { return Number<Length>(); }
  template <class T>
  T Number() const {
    T number;
    __builtin_memcpy(&number, at_ + 1, sizeof(T));
    return number;
  }
  /// A float rounded, or a text read as a number.
  long Converted() const;
  const char* NumberText() const;

  const char* at_;
  Util::TString* scratch_;
};

/// A row's values, from the first, and how many there are.
struct StoredRow {
  StoredValue first;
  int count;
};

/// Gives a row's values in the order of the query's columns; null after the last.
class KAVRO_API IDBResultSetRow {
 public:
  virtual IDBColumnValue* GetFirstColumn() = 0;
  virtual IDBColumnValue* GetNextColumn() = 0;
  /// All of them at once.
  virtual StoredRow GetValues() = 0;

 protected:
  ~IDBResultSetRow() = default;
};

/// A whole result in memory, independent of its engine and transaction. Null at the end.
class KAVRO_API IResultSetIterator {
 public:
  virtual ~IResultSetIterator() = default;
  virtual IDBResultSetRow* GetFirstRow() = 0;
  virtual IDBResultSetRow* GetNextRow() = 0;
};

enum Operator {
  kAnd = 2,
  kOr = 3,
  kEqual = 6,       ///< to a decimal text, to "FALSE" or to a column
  kLaterThan = 10,  ///< a load stamp; the empty stamp is earlier than everything
  kIs = 29,         ///< with the text "NULL"
};

/// Builds expressions and answers their handles. The last one built is the query's filter.
class KAVRO_API IDBQueryCriteria {
 public:
  virtual int Combine(int left, int right, int op) = 0;
  virtual int AddColumnComparison(long field, long other_field, int op) = 0;
  virtual int AddComparison(long field, const char* value, int op) = 0;

 protected:
  ~IDBQueryCriteria() = default;
};

/// A SELECT over field ids (query_fields.h). A mistake in it fails PrepareQuery.
class KAVRO_API IDBDynamicQuery {
 public:
  virtual void AddOrderBy(long field, int ascending) = 0;
  /// Joins both halves of a split record, also when only one of them is named.
  virtual void SetSplitTableMode(bool split) = 0;
  virtual void AddColumn(long field) = 0;
  virtual IDBQueryCriteria* GetCriteria() = 0;

 protected:
  ~IDBDynamicQuery() = default;
};

class KAVRO_API IDBQueryExecution {
 public:
  virtual ~IDBQueryExecution() = default;
  /// Reads the whole result, so that a failure shows here and never as a short list.
  virtual Util::Status Execute() = 0;
  /// Hands the result of Execute over to the caller; null when there is none.
  virtual void GetResultSetIterator(IResultSetIterator** out) = 0;
};

class KAVRO_API IDBDynamicQueryEngine : public IDBQueryExecution {
 public:
  virtual IDBDynamicQuery* GetQuery() = 0;
  virtual Util::Status PrepareQuery() = 0;
};

class KAVRO_API IDBDynamicCannedQuery : public IDBQueryExecution {
 public:
  virtual Util::Status SetParameter(const Util::TString& name, const Util::TString& value) = 0;
};

class KAVRO_API DQEFactory {
 public:
  static std::unique_ptr<IDBDynamicQueryEngine> GetDQEObject(DBMgr::DMTransaction* trans);
  /// Null when no query has that name.
  static std::unique_ptr<IDBDynamicCannedQuery> GetDQECannedObject(DBMgr::DMTransaction* trans,
                                                                   const Util::TString& name);
};

}  // namespace DQE
