// An element from a list holds only the list's columns, and notes which fields the caller's calls set since. Its save
// reads the record as the record's Load does, takes from the element what those calls set, and saves that: so it
// stores what the same calls on a loaded record store, and keeps what others stored since in every other column.
#pragma once

#include <kavro/core/change_flag.h>
#include <kavro/core/lazy.h>
#include <kavro/core/position_list.h>
#include <kavro/platform/core_data.h>

#include <array>
#include <concepts>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/operation.h"

namespace kavro {

/// Something beside the element's own fields that its save takes from it: a part with setters of its own, such as a
/// contact, or a list of children. A part may be held in a Lazy, and be absent then.
struct ListedPart {
  /// The part, or null while it is absent; finding makes nothing.
  DMDatabase* (*find)(DMDatabase& element);
  /// The part, made if it is absent.
  DMDatabase& (*make)(DMDatabase& element);
  DMFieldPlaces& (*places)();
  /// Gives `into`, of the stored record, what the caller's calls set in `from`, of the element.
  void (*take)(const DMDatabase& from, DMDatabase& into);
  /// Gives `into` all of `from`, a part of the same type.
  void (*copy)(const DMDatabase& from, DMDatabase& into);
  /// Held in a Lazy, and so not within the element.
  bool held = false;
};

/// What a list tells its elements: their type's places, and their parts.
struct ListedShape {
  DMFieldPlaces* places;
  std::vector<ListedPart> parts;
  /// Whether an object is of the list's element type, whose parts `find` reaches.
  bool (*is_element)(const DMDatabase& object);
  /// Reads the record that the list read `part`'s element from, whole, as its Load does, and runs `step` on that part
  /// of it, given what the caller's calls set in `part`. Null where the element has no Load(id, trans).
  Status (*on_stored)(const ListedShape& shape, const DMDatabase& part, DMTransaction* trans,
                      FunctionRef<Status(DMDatabase& stored)> step) = nullptr;
  /// What the list's fill writes in the element and in each part, learnt from the first row that it filled whole:
  /// later rows are filled without noting, and take this.
  mutable std::vector<std::array<unsigned long long, 4>> filled{};
  mutable bool learnt = false;
};

struct Listing {
  template <class Object>
  static DMFieldPlaces& PlacesOf() {
    static DMFieldPlaces places(sizeof(Object));
    return places;
  }

  static bool IsListed(const DMDatabase& element) { return element.listed_.list != nullptr; }
  /// The shape of an element from a list, if the list filled an element of this very type.
  template <class Element>
  static const ListedShape* ShapeOf(const Element& element) {
    const auto* shape = static_cast<const ListedShape*>(element.listed_.list);
    const DMFieldPlaces* own = &PlacesOf<Element>();
    return shape && shape->places == own && element.listed_.places == own ? shape : nullptr;
  }
  /// The id of the record that the list read the element from.
  static long IdOf(const DMDatabase& element) { return element.listed_.id; }

  /// Before a list fills the element, and after, with whether the row was filled whole. What the fill's setters
  /// write counts as filled, not set.
  static void BeginFill(DMDatabase& element, const ListedShape& shape);
  static void EndFill(DMDatabase& element, const ListedShape& shape, long id, bool whole_row);

  /// After a Load the element holds the whole record, and its parts too.
  static void Forget(DMDatabase& element);
  /// The shape of the list that filled `element`, if it is of that list's type.
  static const ListedShape* ShapeFor(const DMDatabase& element);
  /// What a held part is told when it is made in an element from a list: it notes the caller's calls from then on.
  static DMDatabase::Listed Adopted(const ListedShape& shape, size_t index, long id) {
    return {.places = &shape.parts[index].places(), .id = id, .at = index + 1, .part_of = &shape};
  }
  /// Tells `part`, just made in a Lazy of `owner`, what Adopted does, if `owner` is an element from a list and `part`
  /// one of the parts that its save takes.
  static void Adopt(const DMDatabase& owner, DMDatabase& part);
  /// Whether the element is one from a list that notes the caller's calls now, and not one that a list is filling.
  static bool Notes(const DMDatabase& element) {
    return element.listed_.list && element.listed_.places && !element.listed_.filling;
  }
  /// Whether the caller, and not a step of an operation, calls a write of its own on `part`, a part of an element from
  /// a list or a copy of one, or whether the save of a record that no list filled writes such a part that it holds:
  /// the write is then OnStoredPart's.
  static bool IsListedPart(const DMDatabase& part) {
    const auto* shape = static_cast<const ListedShape*>(part.listed_.part_of);
    return shape && shape->on_stored && part.listed_.places && !part.listed_.list && !part.listed_.filling &&
           (part.listed_.stands_in || !WithinOperation());
  }
  /// The shape of the list that filled the element of `part`, if `part` is one of its parts of this very type and
  /// its setters wrote nothing that has no bit.
  template <class Part>
  static const ListedShape* PartShapeOf(const Part& part) {
    const auto* shape = static_cast<const ListedShape*>(part.listed_.part_of);
    const size_t at = part.listed_.at;
    const DMFieldPlaces* own = &PlacesOf<Part>();
    const bool fits = shape && at > 0 && at <= shape->parts.size() && part.listed_.places == own &&
                      &shape->parts[at - 1].places() == own;
    return fits && !part.listed_.lost ? shape : nullptr;
  }
  /// What ListedShape::on_stored does for the element type.
  template <class Element>
  static auto OnStoredOf() {
    using Run = decltype(ListedShape::on_stored);
    if constexpr (std::is_base_of_v<DMDatabase, Element> && std::is_default_constructible_v<Element> &&
                  requires(Element & element, DMTransaction * trans) {
                    { element.Load(0L, trans) } -> std::same_as<Status>;
                  }) {
      return Run{[](const ListedShape& shape, const DMDatabase& part, DMTransaction* trans,
                    FunctionRef<Status(DMDatabase&)> step) {
        Element whole;
        Status status = whole.Load(part.listed_.id, trans);
        if (status.Succeeded() && !IsNoRecord(status)) status = RunOnPart(shape, part, whole, step);
        // The copy is gone before the operation ends.
        ForgetChangesIn(&whole, sizeof whole);
        return status;
      }};
    } else {
      return Run{nullptr};
    }
  }
  /// Gives the part of `whole`, the stored record, at `part`'s place what the caller's calls set in `part`, and runs
  /// `step` on it. It notes nothing, and only AtOwnRow tells in it that it is the part of a write of `part`'s own.
  static Status RunOnPart(const ListedShape& shape, const DMDatabase& part, DMDatabase& whole,
                          FunctionRef<Status(DMDatabase&)> step);
  /// What a part's own write answers once it has left the part at a row that the stored record of its element need
  /// not give for that part: one that it added, which may be a second current one, or one that it expired or deleted.
  /// Said within OnStoredPart, it makes the part of the element from a list that row, which the part's own later
  /// writes, and its element's save, then store whole, as they do the loaded record's part.
  static Status AtOwnRow(DMDatabase& part, Status write) {
    if (write.Succeeded() && !IsNoRecord(write) && part.listed_.part_of && !part.listed_.places) {
      part.listed_.whole = true;
    }
    return write;
  }
  /// Makes `part` `stored`, on which its own write succeeded, and keeps what it notes of the caller's calls, as Keep
  /// does for an element; once the write left it at a row of its own, it is that row whole.
  template <class Part>
  static void KeepPart(Part& part, std::type_identity_t<Part>&& stored) noexcept {
    static_assert(std::is_nothrow_move_assignable_v<Part>);
    const DMDatabase::Listed noted = part.listed_;
    const bool own_row = stored.listed_.whole;
    part = std::move(stored);
    part.listed_ = noted;
    if (own_row) part.listed_.whole = true;
  }
  /// What LazyListing::CopyNotes does.
  static void CopyNotes(DMDatabase& part, const DMDatabase& from) { part.listed_ = from.listed_; }
  /// Refuses the element's save, as a setter that writes what nothing notes does.
  static void Lose(DMDatabase& element) { element.listed_.lost = true; }
  /// After an Add that succeeds the element is the record stored.
  static Status Added(DMDatabase& element, Status add) {
    if (add.Succeeded() && !IsNoRecord(add)) Forget(element);
    return add;
  }

  /// Whether a setter of the element or of a part wrote a place that has no bit.
  static bool IsLost(const ListedShape& shape, DMDatabase& element);
  /// Gives `whole`, the stored record, what the caller's calls set in `element`. A part that was given another part of
  /// an element from a list stands for that one, as a loaded part given the other's ids does: it gives `whole` that
  /// part as stored, read under the other's id, with what the caller's calls set in it.
  static Status Take(const ListedShape& shape, const DMDatabase& element, DMDatabase& whole, DMTransaction* trans);
  /// Whether `part`, at place `index` of `element`, stands for another part than that one: it was given another part
  /// of an element from a list, of another element or of its own, and is not stored whole.
  static bool StandsForAnother(const ListedShape& shape, const DMDatabase& element, size_t index,
                               const DMDatabase& part);
  /// Gives `into`, which `reach` reaches in the stored record, the part that `part` stands for, as Take says. Where
  /// that part cannot be read, or its record is gone, `into` is given `part` as it is.
  static Status TakeAnother(const ListedPart& reach, const DMDatabase& part, DMDatabase& into, DMTransaction* trans);
  /// Makes `whole` and its parts plain.
  static void Forget(const ListedShape& shape, DMDatabase& whole);
  /// What the element and each of its parts note of the caller's calls, for Keep; a held part that is absent is told
  /// what Adopted says, so that it notes from then on.
  using Noting = std::vector<DMDatabase::Listed>;
  template <class Element>
  static Noting Noted(const ListedShape& shape, Element& element) {
    Noting noted{element.listed_};
    for (size_t i = 0; i < shape.parts.size(); ++i) {
      const DMDatabase* part = shape.parts[i].find(element);
      noted.push_back(part ? part->listed_ : Adopted(shape, i, element.listed_.id));
    }
    return noted;
  }
  /// Makes the element `whole`, which its save stored, and keeps what Noted took, so that a retry after a rollback
  /// stores the caller's calls again over what is stored then. It runs after the operation, and so throws nothing.
  template <class Element>
  static void Keep(const ListedShape& shape, Element& element, std::type_identity_t<Element>&& whole,
                   const Noting& noted) noexcept {
    static_assert(std::is_nothrow_move_assignable_v<Element>);
    element = std::move(whole);
    element.listed_ = noted.front();
    for (size_t i = 0; i < shape.parts.size(); ++i) {
      if (DMDatabase* part = shape.parts[i].find(element)) part->listed_ = noted[i + 1];
    }
  }

  /// What a record's or a part's own code takes beside its fields and parts, in a private static
  /// TakeListed(from, into).
  template <class Element>
  static void TakeOwn(const Element& from, Element& into) {
    if constexpr (requires { Element::TakeListed(from, into); }) Element::TakeListed(from, into);
  }
  /// The marked places of `from` into `into`, two objects of one type.
  static void TakeMarked(const DMDatabase& from, DMDatabase& into);
  template <class Part>
  static void CopyPart(const DMDatabase& from, DMDatabase& into) {
    static_cast<Part&>(into) = static_cast<const Part&>(from);
  }
  template <class Part>
  static void TakePart(const DMDatabase& from, DMDatabase& into) {
    if (from.listed_.whole) {
      CopyPart<Part>(from, into);
    } else if constexpr (requires(Part & list) { list.elements_; }) {
      // The children that the caller put or reached; one at a position beyond the bits made the element lost.
      for (const auto& [position, child] : static_cast<const Part&>(from).elements_) {
        if (position >= 0 && position < static_cast<long>(DMFieldPlaces::kNone) &&
            from.listed_.set.Has(static_cast<unsigned>(position))) {
          static_cast<Part&>(into).elements_.insert_or_assign(position, child);
        }
      }
    } else {
      TakeMarked(from, into);
      TakeOwn(static_cast<const Part&>(from), static_cast<Part&>(into));
    }
  }
};

/// How PartOf reaches a part that lies in the element, and one held in a Lazy.
template <class Part>
struct Reach {
  using Type = Part;
  static constexpr bool kHeld = false;
  static Part* Find(Part& part) { return &part; }
  static Part& Make(Part& part, DMDatabase& /*element*/) { return part; }
};
template <class Part, GivenAbsent kGivenAbsent>
struct Reach<Lazy<Part, kGivenAbsent>> {
  using Type = Part;
  static constexpr bool kHeld = true;
  static Part* Find(Lazy<Part, kGivenAbsent>& held) { return held.Made(); }
  static Part& Make(Lazy<Part, kGivenAbsent>& held, DMDatabase& element) { return held.Make(element); }
};

/// A part that `find`, a Part&(Element&) or Lazy<Part>&(Element&) without captures, reaches: its marked fields, or
/// when it was given whole or is a list of children that was emptied, all of it; else the children that the caller put
/// or reached, at their positions. An absent one gives nothing.
template <class Element, class Find>
ListedPart PartOf(Find /*find*/) {
  using Reached = Reach<std::remove_cvref_t<std::invoke_result_t<Find, Element&>>>;
  using Part = typename Reached::Type;
  return {
      [](DMDatabase& element) -> DMDatabase* { return Reached::Find(Find{}(static_cast<Element&>(element))); },
      [](DMDatabase& element) -> DMDatabase& { return Reached::Make(Find{}(static_cast<Element&>(element)), element); },
      &Listing::PlacesOf<Part>,
      &Listing::TakePart<Part>,
      &Listing::CopyPart<Part>,
      Reached::kHeld};
}

/// The parts that `find`, a std::array<Part, N>&(Element&) without captures, reaches: each of them.
template <class Element, class Find>
std::vector<ListedPart> EachPartOf(Find /*find*/) {
  using Array = std::remove_cvref_t<std::invoke_result_t<Find, Element&>>;
  using Part = typename Array::value_type;
  return []<size_t... kAt>(std::index_sequence<kAt...>) {
    return std::vector<ListedPart>{
        {[](DMDatabase& element) -> DMDatabase* { return &Find{}(static_cast<Element&>(element))[kAt]; },
         [](DMDatabase& element) -> DMDatabase& { return Find{}(static_cast<Element&>(element))[kAt]; },
         &Listing::PlacesOf<Part>, &Listing::TakePart<Part>, &Listing::CopyPart<Part>}...};
  }
  (std::make_index_sequence<std::tuple_size_v<Array>>());
}

/// What OnStored does when `load` finds no record, or only a half of one.
enum class WhenAbsent {
  kAnswer,        ///< answers 6042 and writes nothing, as an Update must not write the list's columns over a half
  kRunOnElement,  ///< runs the step on the element as it is, as a Delete removes what there is
};

/// Runs `step`, the record's own Update or Delete, for an element that IsListed: reads the record with `load`, gives it
/// what the caller's calls set in the element, and runs `step` on that. Then the element holds what `step` left;
/// when `step` fails or meets no row, it is as it was. An element of another type than its list filled, such as one
/// whose base was given another's, or one whose setters wrote what nothing notes, is refused. A part that stands for
/// another is read in `trans`, as Take says.
template <class Element>
Status OnStored(Element& element, DMTransaction* trans, FunctionRef<Status(Element&)> load,
                FunctionRef<Status(Element&)> step, WhenAbsent absent = WhenAbsent::kAnswer) {
  const ListedShape* shape = nullptr;
  Element whole;
  bool stored = false;
  Listing::Noting noted;
  Status status = Operation([&] {
    shape = Listing::ShapeOf(element);
    if (!shape || Listing::IsLost(*shape, element)) return Status::GetInvalidArg();
    Status loaded = load(whole);
    if (loaded.Failed() || (IsNoRecord(loaded) && absent == WhenAbsent::kAnswer)) {
      ForgetChangesIn(&whole, sizeof whole);
      return loaded;
    }
    if (IsNoRecord(loaded)) {
      whole = element;
    } else if (Status taken = Listing::Take(*shape, element, whole, trans); taken.Failed()) {
      ForgetChangesIn(&whole, sizeof whole);
      return taken;
    } else {
      Listing::TakeOwn(element, whole);
    }
    Listing::Forget(*shape, whole);
    Status status = step(whole);
    // The copy holds nothing that the operation's end restores, and the element was never touched.
    ForgetChangesIn(&whole, sizeof whole);
    stored = status.Succeeded() && !IsNoRecord(status);
    // What may allocate is done here, where a failure fails the operation.
    if (stored) noted = Listing::Noted(*shape, element);
    return status;
  });
  // Only an operation that succeeded, its commit too, makes the element what it stored.
  if (stored && status.Succeeded()) Listing::Keep(*shape, element, std::move(whole), noted);
  return status;
}

/// The Update of an element that IsListed, for a record whose Load takes the id and the transaction. The record is
/// read under the id that the list gave, so that an element given a new id stores what the same calls on the loaded
/// record store.
template <class Element>
Status SaveListed(Element& element, DMTransaction* trans) {
  return OnStored<Element>(
      element, trans, [&](Element& stored) { return stored.Load(Listing::IdOf(element), trans); },
      [&](Element& whole) { return whole.Update(trans); });
}

/// The Delete of an element that IsListed, for a record whose Load takes the id and the transaction: the Delete
/// works on the whole record, and removes what there is of one that is not stored whole.
template <class Element>
Status DeleteListed(Element& element, DMTransaction* trans) {
  return OnStored<Element>(
      element, trans, [&](Element& stored) { return stored.Load(Listing::IdOf(element), trans); },
      [&](Element& whole) { return whole.Delete(trans); }, WhenAbsent::kRunOnElement);
}

/// A write of a part's own, such as a contact's Update, that the caller called on a part of an element from a list
/// (IsListedPart): it runs on that part of the record as stored, read whole under the id that the list gave, after
/// the part has given it what the caller's calls set, as the element's save does. So it stores what the same calls on
/// the part of the loaded record store, and keeps what others stored since in every other column. A part given
/// another part of an element from a list is that one, and runs on it, as a loaded part given the other's ids does.
/// After a success the part holds the stored part as the write left it, and goes on noting, or is that row whole
/// (AtOwnRow); after a failure, or when the record is not there, it is as it was. The transaction is checked as
/// `check` says, as the write itself checks it.
template <class Part>
Status OnStoredPart(Part& part, Check check, DMTransaction* trans, Status (Part::*write)(DMTransaction*)) {
  std::optional<Part> written;
  Status status = Operation(check, trans, [&](DMTransaction* held) -> Status {
    const ListedShape* shape = Listing::PartShapeOf(part);
    if (!shape) return Status::GetInvalidArg();
    return shape->on_stored(*shape, part, held, [&](DMDatabase& found) {
      auto& stored = static_cast<Part&>(found);
      Status status = (stored.*write)(held);
      ForgetChangesIn(&stored, sizeof stored);
      // A write that answers 6042 may have written all the same, and left the part as it wrote it.
      if (status.Succeeded()) written.emplace(stored);
      return status;
    });
  });
  if (written && status.Succeeded()) Listing::KeepPart(part, std::move(*written));
  return status;
}

}  // namespace kavro
