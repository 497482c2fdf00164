/*
 * Builds lists of columns without their row's type and merges one list into another, moving each
 * column to where its row lies inside the larger one.
 */
#include "core/column.h"

namespace kavro {

ColumnList::ColumnList(const char* name, Column::Form form, Output::Type type, size_t offset, size_t size) {
  const bool is_number = type != Output::kString && type != Output::kBinary;
  columns_.push_back({.name = name,
                      .form = form,
                      .type = type,
                      .offset = offset,
                      .size = size,
                      .null_in = is_number ? 0U : Column::kInsert | Column::kUpdate});
}

ColumnList::ColumnList(const ColumnList&) = default;
ColumnList::~ColumnList() = default;

void ColumnList::Append(const ColumnList& more, size_t offset) {
  for (Column column : more.columns_) {
    column.offset += offset;
    // A rule casts the address it gets to its own row type, so it must be given the inner row.
    // With that row at offset 16, a member at 8 is read at 24, and the rule is called with row +
    // 16.
    if (column.adjust && offset != 0) {
      column.adjust = [inner = column.adjust, offset](const char* row, Write write, Input value) {
        return inner(row + offset, write, value);
      };
    }
    columns_.push_back(std::move(column));
  }
}

}  // namespace kavro
