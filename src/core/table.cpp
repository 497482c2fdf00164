#include "core/table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace kavro {
namespace {

/// A member's offset and size as a plan holds them, in a few bytes.
template <class Narrow>
Narrow Packed(size_t value) {
  if (!std::in_range<Narrow>(value)) throw std::logic_error("a member lies beyond what a plan holds");
  return static_cast<Narrow>(value);
}

void Append(std::string& list, std::string_view separator, std::string_view item) {
  list.append(list.empty() ? "" : separator).append(item);
}

std::string WriteExpression(const Column& column) {
  switch (column.form) {
    case Column::kAmount:
      return "CAST(? AS NUMERIC(20,5))";
    case Column::kWholeAmount:
      return "CAST(? AS NUMERIC(12,0))";
    case Column::kDate:
      return "CAST(? AS DATE)";
    case Column::kTimestamp:
      return "CAST(? AS TIMESTAMP)";
    case Column::kClock:
      return "CURRENT UTC TIMESTAMP";
    default:
      return "?";
  }
}

template <class T>
T Read(const char* member) {
  T value;
  std::memcpy(&value, member, sizeof(T));
  return value;
}

Input MemberValue(const Column& column, const char* member) {
  switch (column.type) {
    case Output::kLong:
      return Read<long>(member);
    case Output::kInt:
      return Read<int>(member);
    case Output::kShort:
      return Read<short>(member);
    case Output::kFloat:
      return Read<float>(member);
    case Output::kBinary:
      return {{member, column.size}, Input::kBinary};
    default:
      return std::string_view(member, column.size > 0 && *member ? strnlen(member, column.size) : 0);
  }
}

bool IsBlank(const Input& value) {
  if (value.type == Input::kBinary) return value.bytes.find_first_not_of('\0') == std::string_view::npos;
  return value.integer == 0 && value.real == 0 && value.bytes.empty();
}

Input WithNullRule(const Column& column, Column::Use use, const Input& value) {
  return (column.null_in & use) && IsBlank(value) ? Input() : value;
}

}  // namespace

TableBase::TableBase(const char* name, const TableCodes& codes, const ColumnList& columns)
    : codes_(codes), name_(name), columns_(columns.all()) {
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].is_key) keys_.push_back(i);
  }
  Build();
}

TableBase::TableBase(const TableBase&) = default;
TableBase::~TableBase() = default;

void TableBase::Rekey(ColumnNames keys, const char* condition) {
  keys_.clear();
  for (Column& column : columns_) column.is_key = false;
  for (const std::string_view key : keys) {
    const auto column = std::ranges::find(columns_, key, &Column::name);
    if (column == columns_.end()) throw std::logic_error("no such column");
    column->is_key = true;
    keys_.push_back(static_cast<size_t>(column - columns_.begin()));
  }
  condition_ = condition;
  Build();
}

void TableBase::Narrow(FunctionRef<bool(const Column&)> keep) {
  for (Column& column : columns_) {
    if (!column.is_key && !keep(column)) column.used_in = 0;
  }
  Build();
}

void TableBase::Narrow(ColumnNames names) {
  Narrow([&](const Column& column) { return std::ranges::find(names, column.name) != names.end(); });
}

void TableBase::Build() {
  select_ = load_ = insert_ = update_ = delete_ = {};
  std::string selected, inserted, values, assignments, filter;
  for (size_t i = 0; i < columns_.size(); ++i) {
    const Column& column = columns_[i];
    const std::string name = column.name;
    const bool bound = column.form != Column::kClock;
    if (column.used_in & Column::kInsert) {
      Append(inserted, ", ", name);
      Append(values, ", ", WriteExpression(column));
      if (bound) insert_.columns.push_back(i);
    }
    if (column.is_key) continue;
    if (column.used_in & Column::kUpdate) {
      Append(assignments, ", ", name + " = " + WriteExpression(column));
      if (bound) update_.columns.push_back(i);
    }
    if (column.used_in & Column::kSelect) {
      Append(selected, ", ", name);
      select_.columns.push_back(i);
    }
  }
  if (keys_.size() > key_members_.size()) throw std::logic_error("a table has more keys than it holds");
  key_count_ = 0;
  for (const size_t key : keys_) {
    const Column& column = columns_[key];
    Append(filter, " AND ", std::string(column.name) + " = ?");
    update_.columns.push_back(key);
    key_members_[key_count_++] = ESQL::Member{.type = column.type,
                                              .null_when_blank = (column.null_in & Column::kLookup) != 0,
                                              .trimmed = false,
                                              .cast = false,
                                              .size = Packed<unsigned short>(column.size),
                                              .offset = Packed<unsigned>(column.offset)};
  }
  if (!condition_.empty()) Append(filter, " AND ", condition_);

  const std::string table = name_;
  const std::string where = filter.empty() ? "" : " WHERE " + filter;
  select_.sql = "SELECT " + selected + " FROM " + table + where;
  insert_.sql = "INSERT INTO " + table + " (" + inserted + ") VALUES (" + values + ")";
  update_.sql = "UPDATE " + table + " SET " + assignments + where;
  delete_.sql = "DELETE FROM " + table + where;
  trims_apart_ = std::ranges::any_of(columns_, [](const Column& column) { return bool(column.adjust); });
  const auto abm_id = std::ranges::find(columns_, Column::kAbmId, &Column::form);
  abm_id_ = abm_id == columns_.end() ? std::nullopt : std::optional(abm_id->offset);
  trimmed_.clear();
  for (const Column& column : columns_) {
    if (column.type == Output::kString && column.size > 0 && column.trimmed) trimmed_.push_back(column.offset);
  }
  PlanWrite(insert_, Column::kInsert);
  PlanWrite(update_, Column::kUpdate);
  AddPlaces(0, select_.columns, select_.places);
  load_.sql = select_.sql;
  load_.columns = select_.columns;
  load_.places = select_.places;
}

void TableBase::PlanWrite(Plan& plan, Column::Use use) const {
  const auto is_trimmed = [](const Column& column) {
    return column.type == Output::kString && column.size > 0 && column.trimmed;
  };
  for (const size_t index : plan.columns) {
    const Column& column = columns_[index];
    if (column.adjust) plan.adjusted.push_back({.at = plan.members.size(), .column = index});
    plan.members.push_back({.type = column.type,
                            .null_when_blank = (column.null_in & use) != 0,
                            .trimmed = is_trimmed(column),
                            .cast = WriteExpression(column).starts_with("CAST("),
                            .size = Packed<unsigned short>(column.size),
                            .offset = Packed<unsigned>(column.offset)});
  }
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (is_trimmed(columns_[i]) && std::ranges::find(plan.columns, i) == plan.columns.end()) {
      plan.trimmed_apart.push_back(columns_[i].offset);
    }
  }
}

Status TableBase::Load(void* row, Keys keys, FunctionRef<void()> clear, DMTransaction* trans,
                       const SourceContext& where) const {
  const auto body = [&](DMTransaction* held) {
    // A text key may point into the row that is about to be cleared.
    std::vector<Input> kept(keys);
    std::vector<std::string> texts;
    for (Input& key : kept) {
      if (key.type != Input::kText) continue;
      texts.reserve(kept.size());
      key = texts.emplace_back(key.bytes);
    }
    clear();
    KAVRO_TRY(SetKeys(row, kept));
    return DBLoad(row, held, where);
  };
  return Reading(codes_.check, trans, body, where);
}

// Unless a column's rule may read another column, the columns that a write binds are trimmed as they are bound, and
// the others before.

Status TableBase::Add(void* row, DMTransaction* trans, const SourceContext& where) const {
  const auto body = [&](DMTransaction* held) {
    const bool trim_bound = TrimUnbound(Write::kInsert, row);
    if (Status taken = TakeAbmId(row, held); taken.Failed()) {
      if (trim_bound) TrimFields(row);
      return taken;
    }
    return BindAndRun(Write::kInsert, row, trim_bound, held, where);
  };
  return Operation(codes_.check, trans, body, where);
}

Status TableBase::AddKeepingAbmId(void* row, DMTransaction* trans, const SourceContext& where) const {
  if (!abm_id_) return Add(row, trans, where);
  char* abm_id = static_cast<char*>(row) + *abm_id_;
  std::array<char, DMDatabase::kAbmIdSize> before;
  std::memcpy(before.data(), abm_id, before.size());
  Status status = Add(row, trans, where);
  if (status.Failed()) std::memcpy(abm_id, before.data(), before.size());
  return status;
}

Status TableBase::Update(void* row, Keys keys, DMTransaction* trans, const SourceContext& where) const {
  const auto body = [&](DMTransaction* held) {
    if (keys.size() == 0) return DBWriteTrimmed(Write::kUpdate, row, held, where);
    // Keys that are given are set after the trim, and so are not trimmed.
    TrimFields(row);
    KAVRO_TRY(SetKeys(row, keys));
    return BindAndRun(Write::kUpdate, row, /*trim=*/false, held, where);
  };
  return Operation(codes_.check, trans, body, where);
}

Status TableBase::Delete(Keys keys, DMTransaction* trans, const SourceContext& where) const {
  return Operation(
      codes_.check, trans, [&](DMTransaction* held) { return DBDeleteByKey(keys, held, where); }, where);
}

Status TableBase::SetKeys(void* row, std::span<const Input> keys) const {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i >= key_count_) throw std::out_of_range("no such key");
    const ESQL::Member& column = key_members_[i];
    const Input& key = keys[i];
    char* member = static_cast<char*>(row) + column.offset;
    if (key.type == Input::kNull) return Status::GetNullPtrArg();
    if (column.type == Output::kString) {
      if (key.bytes.size() >= column.size) return CopyStatus(DMDatabase::kDoesNotFit);
      std::memmove(member, key.bytes.data(), key.bytes.size());
      member[key.bytes.size()] = '\0';
    } else if (column.type == Output::kLong) {
      *reinterpret_cast<long*>(member) = key.integer;
    } else if (column.type == Output::kInt && std::in_range<int>(key.integer)) {
      *reinterpret_cast<int*>(member) = static_cast<int>(key.integer);
    } else if (column.type == Output::kShort && std::in_range<short>(key.integer)) {
      *reinterpret_cast<short*>(member) = static_cast<short>(key.integer);
    } else {
      return Status::GetInvalidArg();
    }
  }
  return {};
}

Input TableBase::FirstKey(const void* row) const { return KeysOf(row).front(); }

void TableBase::TrimFields(void* row) const {
  for (const size_t offset : trimmed_) DBTrim(static_cast<char*>(row) + offset);
}

Status TableBase::TakeAbmId(void* row, DMTransaction* trans) const {
  return abm_id_ ? DMDatabase::GetNextAbmId(static_cast<char*>(row) + *abm_id_, trans) : Status();
}

Status TableBase::DBLoad(void* row, DMTransaction* trans, const SourceContext& where) const {
  void* const rows[] = {row};
  return ExecuteHeld(
      trans, codes_.load, load_.held, load_.sql, [&](ESQL::Binding& binding) { BindKeys(binding, row); }, load_.places,
      rows, where);
}

Status TableBase::DBWrite(Write write, const void* row, DMTransaction* trans, const SourceContext& where) const {
  return BindAndRun(write, const_cast<void*>(row), /*trim=*/false, trans, where);  // which leaves it as it is
}

Status TableBase::DBWriteTrimmed(Write write, void* row, DMTransaction* trans, const SourceContext& where) const {
  return BindAndRun(write, row, TrimUnbound(write, row), trans, where);
}

bool TableBase::TrimUnbound(Write write, void* row) const {
  if (trims_apart_) {
    TrimFields(row);
    return false;
  }
  for (const size_t offset : (write == Write::kInsert ? insert_ : update_).trimmed_apart) {
    DBTrim(static_cast<char*>(row) + offset);
  }
  return true;
}

Status TableBase::BindAndRun(Write write, void* row, bool trim, DMTransaction* trans,
                             const SourceContext& where) const {
  const bool inserting = write == Write::kInsert;
  const Plan& plan = inserting ? insert_ : update_;
  char* bytes = static_cast<char*>(row);
  const auto bind = [&](ESQL::Binding& binding) {
    const std::span<const ESQL::Member> members = plan.members;
    size_t next = 0;
    for (const Adjusted& adjusted : plan.adjusted) {
      binding.Members(members.subspan(next, adjusted.at - next), bytes, trim);
      const Column& column = columns_[adjusted.column];
      Input value = MemberValue(column, bytes + column.offset);
      if (members[adjusted.at].null_when_blank && IsBlank(value)) value = Input();
      binding.Bind(column.adjust(bytes, write, value));
      next = adjusted.at + 1;
    }
    binding.Members(members.subspan(next), bytes, trim);
  };
  return ExecuteHeld(trans, inserting ? codes_.add : codes_.update, plan.held, plan.sql, bind, std::span<Output>(),
                     where);
}

Status TableBase::DeleteRow(const void* row, DMTransaction* trans, const SourceContext& where) const {
  return DeleteWhere(KeysOf(row), trans, where);
}

Status TableBase::DBDeleteByKey(Keys keys, DMTransaction* trans, const SourceContext& where) const {
  std::vector<Input> inputs;
  for (const Input& key : keys) inputs.push_back(WithNullRule(columns_[keys_.at(inputs.size())], Column::kLookup, key));
  return DeleteWhere(inputs, trans, where);
}

Status TableBase::DeleteWhere(std::span<const Input> keys, DMTransaction* trans, const SourceContext& where) const {
  const auto bind = [&](ESQL::Binding& binding) {
    for (const Input& key : keys) binding.Bind(key);
  };
  return ExecuteHeld(trans, codes_.remove, delete_.held, delete_.sql, bind, std::span<Output>(), where);
}

Status TableBase::ForEach(void* row, Keys keys, DMTransaction* trans, FunctionRef<Status()> on_row,
                          const SourceContext& where) const {
  void* const rows[] = {row};
  const auto bind = [&](ESQL::Binding& binding) {
    for (const Input& key : keys) binding.Bind(key);
  };
  return ForEachHeld(trans, codes_.load, select_.held, select_.sql, bind, select_.places, rows, on_row, where);
}

std::vector<Input> TableBase::KeysOf(const void* row) const {
  std::vector<Input> inputs;
  inputs.reserve(keys_.size());
  for (const size_t key : keys_) {
    const Column& column = columns_[key];
    inputs.push_back(
        WithNullRule(column, Column::kLookup, MemberValue(column, static_cast<const char*>(row) + column.offset)));
  }
  return inputs;
}

void TableBase::BindKeys(ESQL::Binding& binding, const void* row) const {
  const std::span keys = std::span(key_members_).first(key_count_);
  binding.Members(keys, const_cast<char*>(static_cast<const char*>(row)), /*trim=*/false);  // reads it only
}

void TableBase::AddPlaces(unsigned row, const std::vector<size_t>& columns, std::vector<ESQL::Place>& places) const {
  for (const size_t index : columns) {
    const Column& column = columns_[index];
    places.push_back({.type = column.type,
                      .date = column.form == Column::kDate && column.type == Output::kString,
                      .row = Packed<unsigned char>(row),
                      .size = Packed<unsigned short>(column.size),
                      .offset = Packed<unsigned>(column.offset)});
  }
}

JoinBase::JoinBase(std::initializer_list<const TableBase*> tables) : members_(tables) {
  const auto key_of = [](const TableBase* table) { return std::string(table->name()) + "." + table->key_name(); };
  const std::string key = key_of(*tables.begin());
  std::string selected, from;
  for (unsigned member = 0; member < members_.size(); ++member) {
    const TableBase* table = members_[member];
    const std::string name = table->name();
    Append(from, " JOIN ", name);
    if (member > 0) from.append(" ON ").append(key_of(table)).append(" = ").append(key);
    std::vector<size_t> columns;
    for (size_t i = 0; i < table->columns_.size(); ++i) {
      const Column& column = table->columns_[i];
      if (column.is_key || !(column.used_in & Column::kJoin)) continue;
      Append(selected, ", ", name + "." + column.name);
      columns.push_back(i);
    }
    table->AddPlaces(member, columns, places_);
  }
  sql_ = "SELECT " + selected + " FROM " + from + " WHERE " + key + " = ?";
}

Status JoinBase::DBLoad(std::initializer_list<void*> rows, DMTransaction* trans, const SourceContext& where) const {
  const TableBase& first = *members_.front();
  return ExecuteHeld(
      trans, first.codes().load, held_, sql_, [&](ESQL::Binding& binding) { first.BindKeys(binding, *rows.begin()); },
      places_, std::span(rows.begin(), rows.size()), where);
}

}  // namespace kavro
