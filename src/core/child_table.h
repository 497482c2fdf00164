// The stored side of a position-keyed child list.
#pragma once

#include <kavro/core/position_list.h>

#include <algorithm>
#include <map>
#include <new>

#include "core/table.h"

namespace kavro {

/// The whole Add or Update, and the whole Delete, of a child that has a dirty flag.
template <class Row>
Status SaveChild(const Table<Row>& table, Write write, Row& row, ChangeFlag& dirty, DMTransaction* trans,
                 const SourceContext& where = SourceContext::Current()) {
  const auto body = [&](DMTransaction* held) { return Saved(WriteRow(table, write, row, held, where), dirty, held); };
  return Operation(Check::kChild, trans, body, where);
}
template <class Row>
Status DeleteChild(const Table<Row>& table, const Row& row, ChangeFlag& dirty, DMTransaction* trans,
                   const SourceContext& where = SourceContext::Current()) {
  const auto body = [&](DMTransaction* held) { return Saved(table.DBDelete(row, held, where), dirty, held); };
  return Operation(Check::kChild, trans, body, where);
}

/// Gives the caller a new iterator over a list of children.
template <class Iterator, class Children>
Status NewIterator(const Children& children, Iterator** out) {
  if (!out) return Status::GetNullPtrArg();
  *out = new (std::nothrow) Iterator(children);
  return *out ? Status() : Status::GetAllocFailed();
}

/// Loads, merges and deletes the children of one owner.
///
/// Element has Add, Update and Delete for its own row, GetPosition, and RowAccess as its friend. `owner` is the value
/// of the owner's key, a number or an abm id.
template <class Element, class Row>
class ChildTable {
 public:
  using List = PositionList<Element>;

  ChildTable(const Table<Row>& table, const char* owner_column) : by_owner_(table.By({owner_column}).With(kCodes)) {}

  /// Adds the stored rows to the list, not dirty, in place of elements at their positions.
  Status Load(List& list, const Input& owner, DMTransaction* trans) const {
    return Reading(Check::kUsable, trans, [&](DMTransaction* held) -> Status {
      if (owner.type == Input::kNull) return kNoConnection;
      Element element;
      Row& row = RowAccess::Of(element);
      return by_owner_.ForEach(row, {owner}, held, [&] {
        KAVRO_TRY(by_owner_.SetKeys(row, {owner}));
        return list.Put(element);
      });
    });
  }

  /// Makes the stored rows equal to the list, by ascending position. Every element is written, dirty or not.
  Status Update(List& list, const Input& owner, DMTransaction* trans) const {
    return Operation(Check::kPresent, trans, [&](DMTransaction* held) -> Status {
      KAVRO_TRY(Refile(list));
      if (list.elements_.empty()) return Delete(owner, held);
      List stored_list;
      KAVRO_TRY(Load(stored_list, owner, held));
      auto stored = stored_list.elements_.begin();
      const auto end = stored_list.elements_.end();
      for (auto& [position, element] : list.elements_) {
        for (; stored != end && stored->first < position; ++stored) KAVRO_TRY(stored->second.Delete(held));
        const bool exists = stored != end && stored->first == position;
        if (exists) ++stored;
        // A clean element may be new to this owner, and must not stay clean when its write fails or is undone.
        if constexpr (requires(Element child) { child.SetDirty(true); }) element.SetDirty(true);
        KAVRO_TRY(by_owner_.SetKeys(RowAccess::Of(element), {owner}));
        KAVRO_TRY(exists ? element.Update(held) : element.Add(held));
      }
      for (; stored != end; ++stored) KAVRO_TRY(stored->second.Delete(held));
      return {};
    });
  }

  /// An owner without rows is a success.
  Status Delete(const Input& owner, DMTransaction* trans) const {
    return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
      return owner.type == Input::kNull ? kNoConnection : by_owner_.DBDeleteByKey({owner}, held);
    });
  }

 private:
  /// Holds each element under its own position, which the caller may have changed through Index. Two elements at one
  /// position give GetInvalidArg, and the list stays as it is: storing one would lose the other.
  static Status Refile(List& list) {
    const auto moved = [](const auto& entry) { return entry.second.GetPosition() != entry.first; };
    if (std::ranges::none_of(list.elements_, moved)) return {};
    std::map<long, Element> filed;
    for (const auto& [position, element] : list.elements_) {
      if (!filed.try_emplace(element.GetPosition(), element).second) return Status::GetInvalidArg();
    }
    list.elements_ = std::move(filed);
    return {};
  }

  /// A failed delete has the code of a failed fetch.
  static constexpr StatementCodes kWholeList = VelmarStatement(kFetchFailed).NoRowIsSuccess();
  static constexpr TableCodes kCodes = kVelmarTableCodes.OnLoad(kWholeList).OnDelete(kWholeList);

  Table<Row> by_owner_;
};

}  // namespace kavro
