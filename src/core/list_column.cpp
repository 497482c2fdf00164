#include "core/list_column.h"

namespace kavro {

ListColumnList::ListColumnList(Field field, ListColumn::Store store, ListColumn::Handler handler)
    : columns_{{field, std::move(store), std::move(handler)}} {}

ListColumnList::ListColumnList(const ListColumnList&) = default;
ListColumnList::~ListColumnList() = default;

void ListColumnList::Append(const ListColumnList& more, size_t offset) {
  for (ListColumn column : more.columns_) {
    (column.reach ? column.reach_offset : column.store_offset) += offset;
    column.handler_offset += offset;
    columns_.push_back(std::move(column));
  }
}

void ListColumnList::AppendHeld(const ListColumnList& more, ListColumn::Reach reach) {
  for (ListColumn column : more.columns_) {
    column.reach = reach;
    // A handler runs seldom, and is given the part as it was.
    if (column.handler) {
      column.handler = [reach, handler = std::move(column.handler), at = column.handler_offset](
                           void* element, long code) { return handler(static_cast<char*>(reach(element)) + at, code); };
      column.handler_offset = 0;
    }
    columns_.push_back(std::move(column));
  }
}

void ListColumnList::SetHandler(const ListColumn::Handler& handler) {
  for (ListColumn& column : columns_) {
    if (!column.store) continue;
    column.handler = handler;
    column.handler_offset = 0;
  }
}

}  // namespace kavro
