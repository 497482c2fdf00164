#pragma once

#include <kavro/platform/core_data.h>
#include <kavro/platform/query_engine.h>

#include <memory>

/// The list types. Records that refer to an entry of any list store these numbers.
enum class DBVelMarType : int {
  Account = 0,
  Class = 1,
  AttributesDefinition = 2,
  CustomerMessage = 3,
  CustomerType = 4,
  CustomStyle = 5,
  Item = 6,
  JobType = 7,
  MemRpt = 8,
  MemorizedTransaction = 9,
  PaymentMethod = 10,
  PayrollItem = 11,
  PriceLevel = 12,
  SalesRep = 13,
  SalesTaxCode = 14,
  ShippingMethod = 15,
  Terms = 17,
  Todo = 18,
  VendorType = 19,
  Customer = 20,
  Vendor = 21,
  Other = 22,
  Employee = 23,
  PaymentTemplate = 24,
  Unit = 25,
  PaySchedule = 26,
  ListReview = 27,
  Currency = 28,
  ExchangeRateHistory = 29,
  Site = 30,
  ItemSite = 31,
  PriceRule = 32,
  PriceRuleScope = 33,
  PriceRuleScopeDetail = 34,
  PriceRuleItem = 35,
  Category = 36,
};
inline constexpr int DB_NUMLISTS = 37;

/// The base of the edit lists, and the process-wide stamps that say when each list type was last loaded.
///
/// A list's Load reads all of it, and its LoadElementsByModTime what changed since either of them last ran. Both store
/// a new iterator, which the caller deletes, in `*out`. On failure they leave `*out` alone, so preset it to null; the
/// failure is the last status of the status history, and the next load misses nothing.
class KAVRO_API EditList : public DMDatabase {
 public:
  EditList() { InitDMVelmars(); }

  /// Empties all stamps when the open company file is another than the last time.
  static void InitDMVelmars();
  /// Copies the stamp, empty before the first load, into `out` (24 bytes).
  static Util::Status GetLoadStamp(DBVelMarType type, char* out);
  /// Takes a new stamp and keeps the old one as the previous stamp, of which there is one for all types.
  static Util::Status SaveLoadStamp(DBVelMarType type, DBMgr::DMTransaction* trans);
  /// Puts the previous stamp back.
  static Util::Status RollbackLoadStamp(DBVelMarType type);
};

/// The base of the iterators. It owns the whole result, so the caller may write or commit while walking.
class KAVRO_API EditListIterator {
 public:
  EditListIterator() = default;
  EditListIterator(const EditListIterator&) = delete;
  EditListIterator& operator=(const EditListIterator&) = delete;
  virtual ~EditListIterator();

  /// Null at the end.
  DQE::IDBResultSetRow* GetCurrentRow() const { return row_; }
  DQE::IDBResultSetRow* GetNextRow() { return row_ = rows_ ? rows_->GetNextRow() : nullptr; }

 protected:
  /// Takes over `rows`, and `trans` unless it is null. Reports -6018 when there is no row.
  EditListIterator(DQE::IResultSetIterator* rows, DBMgr::DMTransaction* trans);

 private:
  DBMgr::DMTransaction* trans_ = nullptr;
  std::unique_ptr<DQE::IResultSetIterator> rows_;
  DQE::IDBResultSetRow* row_ = nullptr;
};

namespace kavro {

/// An iterator with the one element that its GetNext fills and returns, again and again.
///
/// The element holds only the list's columns, and notes what the caller's calls set since. An Update of it or of a
/// copy reads the stored record, gives it what those calls set, and saves that, as the same calls on the loaded record
/// would; then the element holds the whole record, unless the Update fails. Load and Add make it a plain record again.
/// GetNext gives null at the end, where the element stays the last one read, and at a row with a text that does not
/// fit; then the last status of the status history is a failure.
template <class Element>
class KAVRO_API ElementIterator : public EditListIterator {
 public:
  ElementIterator(DQE::IResultSetIterator* rows, DBMgr::DMTransaction* trans) : EditListIterator(rows, trans) {}

 protected:
  Element element_;
};

}  // namespace kavro
