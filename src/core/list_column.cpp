#include "core/list_column.h"

namespace kavro {

ListColumnList::ListColumnList(Field field, ListColumn::Store store, ListColumn::Handler handler)
    : columns_{{field, std::move(store), std::move(handler)}} {}

ListColumnList::ListColumnList(const ListColumnList&) = default;
ListColumnList::~ListColumnList() = default;

void ListColumnList::Append(const ListColumnList& more, const std::function<void*(void*)>& part) {
  for (ListColumn column : more.columns_) {
    if (part && column.store) {
      column.store = [part, store = column.store](void* element, DQE::IDBColumnValue& value) {
        return store(part(element), value);
      };
    }
    if (part && column.handler) {
      column.handler = [part, handler = column.handler](void* element, long code) {
        return handler(part(element), code);
      };
    }
    columns_.push_back(std::move(column));
  }
}

void ListColumnList::SetHandler(const ListColumn::Handler& handler) {
  for (ListColumn& column : columns_) {
    if (column.store) column.handler = handler;
  }
}

}  // namespace kavro
