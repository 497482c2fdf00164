#pragma once

#include <kavro/core/display_index.h>

#include "core/table.h"

namespace kavro {

/// The two display-order operations of a record, on its table and that table's key.
inline Status LoadDisplayOrder(const TableBase& table, DisplayIndexNextTag* tags, int count, DMTransaction* trans) {
  return Loading([&] { return KAVRODisplayIndexNext(table.name(), table.key_name(), trans).BatchLoad(tags, count); });
}

inline Status UpdateDisplayOrder(const TableBase& table, const std::vector<DisplayIndexNextTag>& tags,
                                 DMTransaction* trans) {
  return Operation([&] { return KAVRODisplayIndexNext(table.name(), table.key_name(), trans).Update(tags); });
}

}  // namespace kavro
