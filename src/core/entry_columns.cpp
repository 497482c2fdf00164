#include "core/entry_columns.h"

namespace kavro {

Columns<EntryRow> EntryColumns(const char* key, const char* abm_id) {
  return {
      Key(key, &EntryRow::id).NullWhenZero(),
      AbmId(abm_id, &EntryRow::abm_id),
      Stamps(&EntryRow::db_modified_tms),
      Number("timestamp_tms", &EntryRow::timestamp_tms),
      Number("modtimestamp_tms", &EntryRow::modtimestamp_tms),
      Number("company_id", &EntryRow::company_id),
  };
}

Columns<FlaggedRow> FlaggedColumns(const char* key, const char* abm_id) {
  return {
      EntryColumns(key, abm_id),
      Number("is_hidden_bool", &FlaggedRow::is_hidden),
      Number("is_deleted_bool", &FlaggedRow::is_deleted),
      Number("is_delete_pending_bool", &FlaggedRow::is_delete_pending),
  };
}

Columns<TreeRow> TreeColumns(const char* key, const char* abm_id) {
  return {
      FlaggedColumns(key, abm_id),
      Number("parent_id", &TreeRow::parent_id).NullWhenZero(),
      Number("sublevel", &TreeRow::sublevel),
  };
}

}  // namespace kavro
