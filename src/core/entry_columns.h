// The columns that the small lists have in common.
#pragma once

#include <kavro/core/entry.h>

#include "core/list.h"
#include "core/table.h"

namespace kavro {

/// Each is given the names of its table's key and abm id.
Columns<EntryRow> EntryColumns(const char* key, const char* abm_id);
Columns<FlaggedRow> FlaggedColumns(const char* key, const char* abm_id);
Columns<TreeRow> TreeColumns(const char* key, const char* abm_id);

/// The three flags, for the lists that select them side by side.
template <class Element>
ListColumns<Element> ListedFlags() {
  return {
      AsByte(DQE::Column::is_deleted_bool, &Element::SetIsDeleted),
      AsByte(DQE::Column::is_delete_pending_bool, &Element::SetIsDeletePending),
      AsByte(DQE::Column::is_hidden_bool, &Element::SetIsHidden),
  };
}

}  // namespace kavro
