#include "core/list.h"

namespace kavro {

Status ListBase::ProcessQuery(const IteratorOut& out, DQE::IDBQueryExecution& query) {
  if (out.IsNull()) return Status::GetNullPtrArg();
  KAVRO_TRY(query.Execute());
  DQE::IResultSetIterator* rows = nullptr;
  query.GetResultSetIterator(&rows);
  if (rows) out.Store(std::unique_ptr<DQE::IResultSetIterator>(rows));
  return {};
}

Condition Condition::Compare(Field field, std::string value, DQE::Operator op) {
  return Condition([field, value = std::move(value), op](DQE::IDBQueryCriteria& criteria, DQE::Table own) {
    return criteria.AddComparison(field.Id(own), value.c_str(), op);
  });
}

Condition Condition::IsFalse(Field field) { return Compare(field, "FALSE", DQE::kEqual); }

Condition Condition::IsNull(Field field) { return Compare(field, "NULL", DQE::kIs); }

Condition Condition::LaterThan(Field field, std::string stamp) {
  return Compare(field, std::move(stamp), DQE::kLaterThan);
}

Condition Condition::Same(Field field, Field other) {
  return Condition([=](DQE::IDBQueryCriteria& criteria, DQE::Table own) {
    return criteria.AddColumnComparison(field.Id(own), other.Id(own), DQE::kEqual);
  });
}

Condition Condition::Combine(const Condition& a, const Condition& b, DQE::Operator op) {
  if (!a.build_ || !b.build_) return op == DQE::kOr ? Condition() : a.build_ ? a : b;
  return Condition([=](DQE::IDBQueryCriteria& criteria, DQE::Table own) {
    const int left = a.build_(criteria, own);
    return criteria.Combine(left, b.build_(criteria, own), op);
  });
}

Status Condition::NarrowToId(Field field, long id) {
  if (!std::in_range<int>(id)) return Status::GetInvalidArg();
  *this = *this && Compare(field, std::to_string(id), DQE::kEqual);
  return {};
}

void Condition::AddTo(DQE::IDBQueryCriteria& criteria, DQE::Table own) const {
  if (build_) build_(criteria, own);
}

ListBase::~ListBase() = default;

Status ListBase::Load(IteratorOut out, DMTransaction* trans, const Condition& filter) const {
  return Stamped(trans, [&](const char*) { return Query(out, trans, filter); });
}

Status ListBase::LoadElementsByModTime(IteratorOut out, DMTransaction* trans) const {
  return Stamped(trans, [&](const char* last_stamp) {
    constexpr DQE::Column kModified = DQE::Column::db_modified_tms;
    Condition changed = Condition::LaterThan(kModified, last_stamp);
    if (shape_.internal_table) {
      changed = changed || Condition::LaterThan({*shape_.internal_table, kModified}, last_stamp);
    }
    return Query(out, trans, changed);
  });
}

Status ListBase::Stamped(DMTransaction* trans, FunctionRef<Status(const char*)> query) const {
  return Loading([&] {
    EditList::InitDMVelmars();  // the list object may be older than the open file
    char last_stamp[DBMgr::kStampSize];
    KAVRO_TRY(EditList::GetLoadStamp(shape_.type, last_stamp));
    // The new stamp comes first, so that a row which changes during the query is read again the next time.
    const bool saved = EditList::SaveLoadStamp(shape_.type, trans).Succeeded();
    Status status = Loading([&] { return query(last_stamp); });
    if (status.Failed() && saved) EditList::RollbackLoadStamp(shape_.type).Ignore();
    return status;
  });
}

Status ListBase::Query(IteratorOut out, DMTransaction* trans, const Condition& filter) const {
  return Loading([&] {
    const std::unique_ptr<DQE::IDBDynamicQueryEngine> engine = DQE::DQEFactory::GetDQEObject(trans);
    DQE::IDBDynamicQuery& query = *engine->GetQuery();
    AddQueryColumns(query);
    (filter && shape_.filter).AddTo(*query.GetCriteria(), shape_.table);
    query.AddOrderBy(DQE::FieldId(shape_.table, shape_.order), 1);
    if (shape_.internal_table) query.SetSplitTableMode(true);
    KAVRO_TRY(engine->PrepareQuery());
    return ProcessQuery(out, *engine);
  });
}

Status ListBase::QueryCanned(IteratorOut out, DMTransaction* trans, const char* name, Parameters parameters) {
  return Loading([&] {
    const std::unique_ptr<DQE::IDBDynamicCannedQuery> query = DQE::DQEFactory::GetDQECannedObject(trans, name);
    if (!query) return Status::GetNotImplemented();
    for (const auto& [parameter, value] : parameters) KAVRO_TRY(query->SetParameter(parameter, value));
    return ProcessQuery(out, *query);
  });
}

void ListBase::AddQueryColumns(DQE::IDBDynamicQuery& query) const {
  for (const ListColumn& column : columns_.all()) {
    if (column.store) query.AddColumn(column.field.Id(shape_.table));
  }
}

bool ListBase::Fill(EditListIterator& iterator, void* element) const {
  DQE::IDBResultSetRow* row = iterator.GetCurrentRow();
  if (Loading([&] { return row ? ReadRow(*row, element) : Status(); }).Failed() || !row) return false;
  iterator.GetNextRow();
  return true;
}

/// A query may deliver fewer columns than the list has; the other fields then stay as they are.
Status ListBase::ReadRow(DQE::IDBResultSetRow& row, void* element) const {
  char* bytes = static_cast<char*>(element);
  auto [value, left] = row.GetValues();
  const ListColumn* column = columns_.all().data();
  for (const Run& run : runs_) {
    // A part held apart is made before its columns, unless the row has no value left for them. A handler leaves it
    // where it is.
    char* object = run.reach && left > 0 ? static_cast<char*>(run.reach(bytes + run.reach_offset)) : bytes;
    for (const ListColumn* const end = columns_.all().data() + run.end; column != end; ++column) {
      if (!column->store) {
        KAVRO_TRY(column->handler(bytes + column->handler_offset, 0));
      } else if (left > 0) {
        if (const long refusal = column->store(object + column->store_offset, value)) {
          KAVRO_TRY(column->handler ? column->handler(bytes + column->handler_offset, refusal) : CopyStatus(refusal));
        }
        value.Next();
        --left;
      }
    }
  }
  return {};
}

std::vector<ListBase::Run> ListBase::RunsOf(const ListColumnList& columns) {
  std::vector<Run> runs;
  const std::vector<ListColumn>& all = columns.all();
  for (size_t at = 0; at < all.size(); ++at) {
    const ListColumn& column = all[at];
    if (runs.empty() || runs.back().reach != column.reach || runs.back().reach_offset != column.reach_offset) {
      runs.push_back({at + 1, column.reach, column.reach_offset});
    } else {
      runs.back().end = at + 1;
    }
  }
  return runs;
}

}  // namespace kavro
