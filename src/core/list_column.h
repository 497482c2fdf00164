// The words that an edit list's columns are described with: which field is read how, and stored by which setter.
#pragma once

#include <kavro/platform/query_engine.h>
#include <kavro/platform/query_fields.h>

#include <functional>
#include <optional>
#include <vector>

#include "core/listing.h"
#include "core/offset.h"
#include "core/operation.h"

namespace kavro {

/// A column of the list's own table, or {table, column}. The columns of a canned query have none: {}.
struct Field {
  Field() = default;
  Field(DQE::Column own) : column(own) {}
  Field(DQE::Table other, DQE::Column its) : table(other), column(its) {}

  long Id(DQE::Table own) const { return DQE::FieldId(table.value_or(own), column); }

  std::optional<DQE::Table> table;
  DQE::Column column{};
};

/// One step of filling an element, with the element's type erased.
struct ListColumn {
  using Store = std::function<long(void* element, const DQE::StoredValue&)>;
  using Handler = std::function<Status(void* element, long refusal)>;
  /// The part that an object holds apart, made if it is absent. Allocating, it may throw std::bad_alloc.
  using Reach = void* (*)(void* object);

  Field field;
  /// Answers the setter's refusal, with the field emptied. A step that reads no column has none.
  Store store;
  /// Runs after a refusal, or as the step. A failure ends the walk; so does a refusal that has no handler.
  Handler handler;
  /// Where the objects that these two work on lie in the element. For a column of a part held apart, the store's
  /// lies in what `reach` gives for the object at `reach_offset`.
  size_t store_offset = 0;
  size_t handler_offset = 0;
  Reach reach = nullptr;
  size_t reach_offset = 0;
};

/// List columns without their element's type.
class ListColumnList {
 public:
  ListColumnList() = default;
  ListColumnList(Field field, ListColumn::Store store, ListColumn::Handler handler = nullptr);
  ListColumnList(const ListColumnList&);
  ~ListColumnList();

  const std::vector<ListColumn>& all() const { return columns_; }
  /// Adds columns that fill what lies at `offset` in this list's element.
  void Append(const ListColumnList& more, size_t offset = 0);
  /// Adds columns that fill the part that `reach` gives for this list's element; they hold no such part of their own.
  void AppendHeld(const ListColumnList& more, ListColumn::Reach reach);

 protected:
  void SetHandler(const ListColumn::Handler& handler);

 private:
  std::vector<ListColumn> columns_;
};

/// One list column or a group of them. A modifier applies to all; columns of a base of Element are its columns too.
template <class Element>
class ListColumns : public ListColumnList {
 public:
  using ListColumnList::ListColumnList;
  ListColumns(std::initializer_list<ListColumns> groups) {
    for (const ListColumns& group : groups) Append(group);
  }
  template <class Base>
  requires(std::is_base_of_v<Base, Element> && !std::is_same_v<Base, Element>)
      ListColumns(const ListColumns<Base>& inherited) {
    Append(inherited, OffsetOfBase<Element, Base>());
  }

  /// A text that does not fit leaves its field empty, and `handler` says whether the walk goes on.
  ListColumns OnRefusal(Status (*handler)(Element&, long refusal)) const {
    ListColumns changed = *this;
    changed.SetHandler([handler](void* element, long code) { return handler(*static_cast<Element*>(element), code); });
    return changed;
  }
  /// The walk goes on.
  ListColumns Lenient() const {
    return OnRefusal([](Element&, long) { return Status(); });
  }
  /// The walk ends with this message in place of "Failed".
  ListColumns RefusedWith(const char* message) const {
    ListColumns changed = *this;
    changed.SetHandler([message](void*, long code) -> Status { return Util::StatusCode{code, message}; });
    return changed;
  }
};

template <auto Get, class Element, class Number>
ListColumns<Element> AsNumber(Field field, void (Element::*set)(Number)) {
  return {field, [set](void* element, const DQE::StoredValue& value) {
            (static_cast<Element*>(element)->*set)((value.*Get)());
            return 0L;
          }};
}

template <class Element>
ListColumns<Element> AsLong(Field field, void (Element::*set)(long)) {
  return AsNumber<&DQE::StoredValue::GetLong>(field, set);
}
template <class Element>
ListColumns<Element> AsForeignKey(Field field, void (Element::*set)(long)) {
  return AsNumber<&DQE::StoredValue::GetForeignKey>(field, set);
}
template <class Element, class Number>
ListColumns<Element> AsShort(Field field, void (Element::*set)(Number)) {
  return AsNumber<&DQE::StoredValue::GetShort>(field, set);
}
/// 0 to 255
template <class Element, class Number>
ListColumns<Element> AsByte(Field field, void (Element::*set)(Number)) {
  return AsNumber<&DQE::StoredValue::GetByte>(field, set);
}
template <class Element>
ListColumns<Element> AsFloat(Field field, void (Element::*set)(float)) {
  return AsNumber<&DQE::StoredValue::GetFloat>(field, set);
}

/// A refused text must not leave the previous row's value in the field.
template <class Element>
long StoreText(void* erased, long (Element::*set)(const char*), const char* text) {
  Element& element = *static_cast<Element*>(erased);
  const long refusal = (element.*set)(text);
  if (refusal != 0) (element.*set)("");
  return refusal;
}

/// A text, an amount or a timestamp.
template <class Element>
ListColumns<Element> AsText(Field field, long (Element::*set)(const char*)) {
  return {field,
          [set](void* element, const DQE::StoredValue& value) { return StoreText(element, set, value.GetString()); }};
}
template <class Element>
ListColumns<Element> AsDate(Field field, long (Element::*set)(const char*)) {
  return {field, [set](void* element, const DQE::StoredValue& value) {
            return StoreText(element, set, value.GetDateString());
          }};
}
/// Deciphered under the id that `record_id` gets from an earlier column; without it, under 0.
template <class Element>
ListColumns<Element> AsDecrypted(Field field, long (Element::*set)(const char*),
                                 std::type_identity_t<long (Element::*)() const> record_id = nullptr) {
  return {field, [set, record_id](void* element, const DQE::StoredValue& value) {
            const long id = record_id ? (static_cast<Element*>(element)->*record_id)() : 0;
            return StoreText(element, set, value.GetDecryptedString(id));
          }};
}

/// A column that is selected and not stored.
template <class Element>
ListColumns<Element> Unread(Field field) {
  return {field, [](void*, const DQE::StoredValue&) { return 0L; }};
}

/// Something to do at this point of filling the element. A failure ends the walk.
template <class Element>
ListColumns<Element> Step(std::type_identity_t<Status (*)(Element&)> step) {
  return {Field(), nullptr, [step](void* element, long) { return step(*static_cast<Element*>(element)); }};
}

/// Columns that fill a part of the element: `part` finds it, a Part&(Element&) for one held by value, or a
/// Lazy<Part>&(Element&) without captures for one held apart, which the first column that stores makes.
template <class Element, class Part, class Find>
ListColumns<Element> Into(Find part, const ListColumns<Part>& columns) {
  using Reached = Reach<std::remove_cvref_t<std::invoke_result_t<Find, Element&>>>;
  ListColumns<Element> moved;
  if constexpr (Reached::kHeld) {
    moved.AppendHeld(columns, [](void* object) -> void* {
      Element& element = *static_cast<Element*>(object);
      Part& found = Reached::Make(Find{}(element), element);
      return &found;
    });
  } else {
    Element sample;
    const Part& found = part(sample);
    moved.Append(columns,
                 static_cast<size_t>(reinterpret_cast<const char*>(&found) - reinterpret_cast<char*>(&sample)));
  }
  return moved;
}

}  // namespace kavro
