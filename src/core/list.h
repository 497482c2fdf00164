// An edit list: stamps, query, rollback of the stamp, and filling the iterator's element.
#pragma once

#include <kavro/core/edit_list.h>

#include <string>
#include <utility>

#include "core/list_column.h"
#include "core/listing.h"

namespace kavro {

/// A filter on a list's rows. The default one lets all pass.
class Condition {
 public:
  Condition() = default;

  static Condition IsFalse(Field field);
  static Condition IsNull(Field field);
  static Condition Same(Field field, Field other);
  static Condition LaterThan(Field field, std::string stamp);
  friend Condition operator&&(const Condition& a, const Condition& b) { return Combine(a, b, DQE::kAnd); }
  friend Condition operator||(const Condition& a, const Condition& b) { return Combine(a, b, DQE::kOr); }

  /// Keeps only the rows with this id. As in every statement, one beyond 32 bits is refused.
  Status NarrowToId(Field field, long id);

  void AddTo(DQE::IDBQueryCriteria& criteria, DQE::Table own) const;

 private:
  using Build = std::function<int(DQE::IDBQueryCriteria&, DQE::Table own)>;

  explicit Condition(Build build) : build_(std::move(build)) {}
  static Condition Compare(Field field, std::string value, DQE::Operator op);
  static Condition Combine(const Condition& a, const Condition& b, DQE::Operator op);

  Build build_;
};

/// What a list is, beside its columns. A list that runs canned queries gives only its type.
struct ListShape {
  DBVelMarType type;
  DQE::Table table{};
  DQE::Column order{};
  /// The other half of a split record; a change to either half counts.
  std::optional<DQE::Table> internal_table{};
  /// Holds for every load.
  Condition filter{};
};

/// Where a load puts its iterator: the caller's pointer to the list's iterator class.
class IteratorOut {
 public:
  template <class Iterator>
  IteratorOut(Iterator** out)
      : out_(out), make_([](void* erased, std::unique_ptr<DQE::IResultSetIterator>& rows) {
          *static_cast<Iterator**>(erased) = new Iterator(rows.release(), nullptr);
        }) {}

  bool IsNull() const { return out_ == nullptr; }
  void Store(std::unique_ptr<DQE::IResultSetIterator> rows) const { make_(out_, rows); }

 private:
  void* out_;
  void (*make_)(void*, std::unique_ptr<DQE::IResultSetIterator>&);
};

/// The loads of a list. Each reports its status and returns it, and sets `out` only on success.
class ListBase {
 public:
  using Parameters = std::initializer_list<std::pair<const char*, const char*>>;

  Status Load(IteratorOut out, DMTransaction* trans, const Condition& filter = {}) const;
  Status LoadElementsByModTime(IteratorOut out, DMTransaction* trans) const;

  /// These two leave the stamp alone. A canned query's columns are the list's, in order.
  Status Query(IteratorOut out, DMTransaction* trans, const Condition& filter) const;
  static Status QueryCanned(IteratorOut out, DMTransaction* trans, const char* name, Parameters parameters = {});
  /// Their last step: runs a query that is ready and wraps its result.
  static Status ProcessQuery(const IteratorOut& out, DQE::IDBQueryExecution& query);

  /// Moves the list's stamp on and runs `query` with the old one; takes that back when the query fails.
  Status Stamped(DMTransaction* trans, FunctionRef<Status(const char* last_stamp)> query) const;

 protected:
  ListBase(ListShape shape, const ListColumnList& columns, ListedShape listed)
      : listed_(std::move(listed)), shape_(std::move(shape)), columns_(columns), runs_(RunsOf(columns_)) {}
  ~ListBase();

  bool Fill(EditListIterator& iterator, void* element) const;

  /// What the list's elements are told, so that their saves store what the caller's calls set.
  ListedShape listed_;

 private:
  void AddQueryColumns(DQE::IDBDynamicQuery& query) const;
  Status ReadRow(DQE::IDBResultSetRow& row, void* element) const;

  /// Columns that follow one another and fill the same object: the element, or a part that it holds apart.
  struct Run {
    size_t end;
    ListColumn::Reach reach;
    size_t reach_offset;
  };
  static std::vector<Run> RunsOf(const ListColumnList& columns);

  ListShape shape_;
  ListColumnList columns_;
  std::vector<Run> runs_;
};

/// How an element from a list is saved: the id of the record that it was read from, and what beside its own fields
/// the save takes from it (PartOf, AlsoTaking).
template <class Element>
struct Saving {
  long (Element::*id)() const = nullptr;
  std::vector<ListedPart> parts{};
  /// The fill empties the element first, so that no field keeps what the previous row left.
  bool clears = false;
};

template <class Element>
class List : public ListBase {
 public:
  List(ListShape shape, const ListColumns<Element>& columns, Saving<Element> saving = {})
      : ListBase(std::move(shape), columns,
                 {PlacesOf(), std::move(saving.parts), IsElement, Listing::OnStoredOf<Element>()}),
        id_(saving.id),
        clears_(saving.clears) {
    // The places of the parts are made here, so that GetNext allocates nothing for them.
    for (const ListedPart& part : listed_.parts) part.places();
  }

  /// The whole of an iterator's GetNext. It does not clear the element, and stays on a row that it cannot store. At
  /// the end of the rows the element is left as it is.
  Element* GetNext(EditListIterator& iterator, Element& element) const {
    if constexpr (std::is_base_of_v<DMDatabase, Element>) {
      if (!iterator.GetCurrentRow()) return nullptr;
      Listing::BeginFill(element, listed_);
      if constexpr (requires { element.Clear(); }) {
        if (clears_) element.Clear();
      }
      const bool filled = Fill(iterator, &element);
      Listing::EndFill(element, listed_, id_ ? (element.*id_)() : 0, filled);
      return filled ? &element : nullptr;
    } else {
      return Fill(iterator, &element) ? &element : nullptr;
    }
  }

 private:
  static DMFieldPlaces* PlacesOf() {
    if constexpr (std::is_base_of_v<DMDatabase, Element>) return &Listing::PlacesOf<Element>();
    return nullptr;
  }
  static bool IsElement(const DMDatabase& object) {
    if constexpr (std::is_base_of_v<DMDatabase, Element>) return dynamic_cast<const Element*>(&object) != nullptr;
    return false;
  }

  long (Element::*id_)() const;
  bool clears_;
};

}  // namespace kavro
