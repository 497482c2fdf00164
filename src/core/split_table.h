// A record that is kept in a user and an internal table under one key.
#pragma once

#include "core/table.h"

namespace kavro {

/// The two halves, both described over the record's one Row, and the steps that every such record shares.
template <class Row>
class SplitTable {
 public:
  SplitTable(const char* user_name, const Columns<Row>& user_columns, const char* internal_name,
             const Columns<Row>& internal_columns)
      : user(user_name, kVelmarTableCodes, user_columns),
        internal(internal_name, kVelmarTableCodes, internal_columns) {}
  SplitTable(const SplitTable&) = delete;

  const Table<Row> user;
  const Table<Row> internal;

  void TrimFields(Row& row) const {
    user.TrimFields(row);
    internal.TrimFields(row);
  }

  /// Both halves in one statement; 6042 when either is missing.
  Status DBLoad(Row& row, DMTransaction* trans) const { return both_.DBLoad(row, row, trans); }
  /// Reads the stored abm id, which an element from a list does not hold.
  Status LoadAbmId(Row& row, DMTransaction* trans) const { return abm_id_.DBLoad(row, trans); }

  /// The last step of an Add: inserts the internal row and lowers both flags.
  Status FinishAdd(const Row& row, ChangedHalves& changed, DMTransaction* trans) const {
    return Finish(internal.DBAdd(row, trans), changed, trans);
  }
  /// The last step of an Update: writes the internal row if it changed, and lowers both flags.
  /// When it writes nothing, the result is `so_far`, the status of the step before.
  Status FinishUpdate(const Row& row, ChangedHalves& changed, DMTransaction* trans, const Status& so_far = {}) const {
    return Finish(changed.internal.IsRaised() ? internal.DBUpdate(row, trans) : so_far, changed, trans);
  }

  /// Removes the internal row, then the user row.
  Status DBDelete(const Row& row, DMTransaction* trans) const {
    KAVRO_TRY(internal.DBDelete(row, trans));
    return user.DBDelete(row, trans);
  }

  /// Asks the database for the list ident of a name. Row has `timestamp_tms` and `list_ident`.
  Status DBGenerateListId(Row& row, DMTransaction* trans) const {
    constexpr int kNameLists = 2;
    return Execute(trans, VelmarStatement(kListIdFailed).OnNoRow(kListIdFailed),
                   "SELECT GenerateListId(?, COALESCE(?, 0), ?)", {user.FirstKey(row), row.timestamp_tms, kNameLists},
                   {row.list_ident});
  }

  /// Rebuilds a missing internal row from the user row; -6185 when it exists or the user row does not. `row` holds
  /// only its key, and has `user_modtimestamp_tms` and `internal_modtimestamp_tms`. `complete` fills in what else the
  /// new row needs.
  Status RepairMissingInternal(Row& row, DMTransaction* trans, FunctionRef<void()> complete) const {
    const Status internal_row = internal.DBLoad(row, trans);
    KAVRO_TRY(internal_row);
    if (!IsNoRecord(internal_row)) return kCannotRepair;
    KAVRO_TRY(StillValid(trans));
    const Status user_row = user.DBLoad(row, trans);
    KAVRO_TRY(user_row);
    if (IsNoRecord(user_row)) return kCannotRepair;
    KAVRO_TRY(DBGenerateListId(row, trans));
    row.internal_modtimestamp_tms = row.user_modtimestamp_tms;
    complete();
    KAVRO_TRY(internal.DBAdd(row, trans));
    return StillValid(trans);
  }

  /// The whole public operation.
  Status ConvertDate(DBMgr::IDBFileMgr* file) const {
    return Operation([&] {
      return file ? file->ConvertDates(user.name(), internal.name(), user.key_name()) : Status::GetNullPtrArg();
    });
  }

 private:
  static Status Finish(Status status, ChangedHalves& changed, const DMTransaction* trans) {
    // A write that met no row stored nothing: a repeat must meet none again.
    if (status.Failed() || IsNoRecord(status)) return status;
    changed.user.MarkSaved(trans);
    changed.internal.MarkSaved(trans);
    return status;
  }

  const Join<Row, Row> both_{user, internal};
  const Table<Row> abm_id_ = user.OnlyAbmId();
};

}  // namespace kavro
