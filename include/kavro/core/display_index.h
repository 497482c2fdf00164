#pragma once

#include <kavro/platform/database_manager.h>
#include <kavro/platform/tstring.h>

#include <utility>
#include <vector>

/// A row's key and its place in the application's display order.
struct DisplayIndexNextTag {
  long pk_value;
  long display_index_next_value;
};

/// Reads and writes the display order of one table. The records' BatchLoadDispIndex and UpdateDispIndex use it.
class KAVRO_API KAVRODisplayIndexNext {
 public:
  /// The two names must be plain identifiers; with others the operations answer GetInvalidArg.
  KAVRODisplayIndexNext(Util::TString table, Util::TString key_column, DBMgr::DMTransaction* trans)
      : trans_(trans), table_(std::move(table)), key_column_(std::move(key_column)) {}

  /// Fills `count` tags, in no particular order. A table with more rows gives -6218; one with fewer gives -6226, with
  /// their number as the attribute "DmDinRowCount".
  Util::Status BatchLoad(DisplayIndexNextTag* tags, int count) const;
  /// Writes the tags in order. One that fails or has no row gives -6025, with its key as the attribute "DmDinRowID",
  /// and marks the transaction failed. No tags give GetNoValue.
  Util::Status Update(const std::vector<DisplayIndexNextTag>& tags) const;

 private:
  Util::Status DBBatchLoad(DisplayIndexNextTag* tags, int count) const;
  Util::Status DBUpdate(const std::vector<DisplayIndexNextTag>& tags) const;
  Util::Status CheckArguments() const;

  DBMgr::DMTransaction* trans_;
  Util::TString table_;
  Util::TString key_column_;
};
