// The query engine's names and numbers of tables and columns.
#pragma once

namespace DQE {

enum class Table : long {
#define DQE_TABLE(name, number, record_key) name = (number),
#include <kavro/platform/query_tables.inc>
#undef DQE_TABLE
};

enum class Column : long {
#define DQE_COLUMN(name, number) name = (number),
#include <kavro/platform/query_columns.inc>
#undef DQE_COLUMN
};

constexpr long FieldId(Table table, Column column) {
  return static_cast<long>(table) << 16 | static_cast<long>(column);
}

}  // namespace DQE
