// The query engine behind the list loads.
#pragma once

#include <kavro/platform/database_manager.h>
#include <kavro/platform/tstring.h>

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

/// Gives a row's values in the order of the query's columns; null after the last.
class KAVRO_API IDBResultSetRow {
 public:
  virtual IDBColumnValue* GetFirstColumn() = 0;
  virtual IDBColumnValue* GetNextColumn() = 0;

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
