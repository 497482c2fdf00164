#include "core/listing.h"

#include <new>

namespace kavro {

void Listing::BeginFill(DMDatabase& element, const ListedShape& shape) {
  if (shape.learnt) {
    // The fill's setters note nothing; EndFill gives the element and its parts what they are.
    element.listed_.places = nullptr;
    for (const ListedPart& part : shape.parts) {
      if (DMDatabase* found = part.find(element)) found->listed_.places = nullptr;
    }
    return;
  }
  // The list is named, so that a held part that the fill makes notes what the fill writes, as the others do.
  element.listed_ = {.places = shape.places, .filling = true, .list = &shape};
  for (const ListedPart& part : shape.parts) {
    if (DMDatabase* found = part.find(element)) found->listed_ = {.places = &part.places(), .filling = true};
  }
}

void Listing::EndFill(DMDatabase& element, const ListedShape& shape, long id, bool whole_row) {
  const bool learning = !shape.learnt;
  if (learning && whole_row) {
    // Without the memory the list learns from a later row; GetNext throws nothing.
    try {
      shape.filled.assign(shape.parts.size() + 1, {});
    } catch (const std::bad_alloc&) {
      whole_row = false;
    }
  }
  const auto make = [&](DMDatabase& object, DMFieldPlaces* places, size_t index) {
    DMDatabase::Listed& listed = object.listed_;
    if (learning && whole_row) shape.filled[index] = listed.filled.words;
    if (!learning) listed.filled.words = shape.filled[index];
    // Member by member: a whole new Listed would be cleared first, for every part of every row.
    static_assert(sizeof listed == 120, "each member of Listed is given its value here");
    listed.places = places;
    listed.filling = listed.whole = listed.lost = listed.stands_in = false;
    listed.set = {};
    listed.list = nullptr;
    listed.id = id;
    listed.parts = 0;
    listed.at = index;
    listed.part_of = index > 0 ? &shape : nullptr;
  };
  make(element, shape.places, 0);
  unsigned within = 0;
  for (size_t i = 0; i < shape.parts.size(); ++i) {
    const ListedPart& part = shape.parts[i];
    if (DMDatabase* found = part.find(element)) make(*found, &part.places(), i + 1);
    if (!part.held) ++within;
  }
  element.listed_.list = &shape;
  element.listed_.parts = within;
  if (learning && whole_row) shape.learnt = true;
}

const ListedShape* Listing::ShapeFor(const DMDatabase& element) {
  const auto* shape = static_cast<const ListedShape*>(element.listed_.list);
  return shape && element.listed_.places == shape->places && shape->is_element(element) ? shape : nullptr;
}

void Listing::Forget(DMDatabase& element) {
  if (const ListedShape* shape = ShapeFor(element)) Forget(*shape, element);
  element.listed_ = {};
}

void Listing::Forget(const ListedShape& shape, DMDatabase& whole) {
  for (const ListedPart& part : shape.parts) {
    if (DMDatabase* found = part.find(whole)) found->listed_ = {};
  }
  whole.listed_ = {};
}

void Listing::Adopt(const DMDatabase& owner, DMDatabase& part) {
  // A plain owner tells the part nothing, and neither does a fill that has learnt: its end does.
  const ListedShape* shape = ShapeFor(owner);
  if (!shape) return;
  // Finding changes nothing in the owner.
  auto& element = const_cast<DMDatabase&>(owner);
  for (size_t i = 0; i < shape->parts.size(); ++i) {
    if (shape->parts[i].held && shape->parts[i].find(element) == &part) {
      part.listed_ = owner.listed_.filling ? DMDatabase::Listed{.places = &shape->parts[i].places(), .filling = true}
                                           : Adopted(*shape, i, owner.listed_.id);
      return;
    }
  }
}

Status Listing::RunOnPart(const ListedShape& shape, const DMDatabase& part, DMDatabase& whole,
                          FunctionRef<Status(DMDatabase&)> step) {
  const ListedPart& reach = shape.parts[part.listed_.at - 1];
  DMDatabase& stored = reach.make(whole);
  reach.take(part, stored);
  // A part given whole hands its notes on with its fields. What is left tells AtOwnRow that a write runs on it.
  stored.listed_ = {.part_of = &shape};
  return step(stored);
}

bool Listing::IsLost(const ListedShape& shape, DMDatabase& element) {
  bool lost = element.listed_.lost;
  for (const ListedPart& part : shape.parts) {
    const DMDatabase* found = part.find(element);
    // A held part that notes nothing was left blank by an assignment from an element that had none, and cannot tell
    // what the caller set in it.
    lost = lost || (found && (found->listed_.lost || (part.held && !found->listed_.places)));
  }
  return lost;
}

Status Listing::Take(const ListedShape& shape, const DMDatabase& element, DMDatabase& whole, DMTransaction* trans) {
  TakeMarked(element, whole);
  // The parts are found in the element as they are in the stored record; finding changes neither.
  auto& from = const_cast<DMDatabase&>(element);
  for (size_t i = 0; i < shape.parts.size(); ++i) {
    const ListedPart& part = shape.parts[i];
    const DMDatabase* found = part.find(from);
    if (!found) continue;
    DMDatabase& into = part.make(whole);
    if (StandsForAnother(shape, element, i, *found)) {
      KAVRO_TRY(TakeAnother(part, *found, into, trans));
    } else {
      part.take(*found, into);
    }
  }
  return {};
}

bool Listing::StandsForAnother(const ListedShape& shape, const DMDatabase& element, size_t index,
                               const DMDatabase& part) {
  const DMDatabase::Listed& noted = part.listed_;
  return noted.places && noted.part_of && !noted.whole &&
         (noted.part_of != &shape || noted.id != element.listed_.id || noted.at != index + 1);
}

Status Listing::TakeAnother(const ListedPart& reach, const DMDatabase& part, DMDatabase& into, DMTransaction* trans) {
  const auto* other = static_cast<const ListedShape*>(part.listed_.part_of);
  const size_t at = part.listed_.at;
  const bool readable =
      other->on_stored && at > 0 && at <= other->parts.size() && &other->parts[at - 1].places() == &reach.places();
  Status found = readable ? other->on_stored(*other, part, trans,
                                             [&](DMDatabase& stored) {
                                               reach.copy(stored, into);
                                               return Status();
                                             })
                          : Status(kNoRecord);
  KAVRO_TRY(found);
  // A loaded part given the other's ids would find no row of that record either.
  if (IsNoRecord(found)) reach.copy(part, into);
  return {};
}

void Listing::TakeMarked(const DMDatabase& from, DMDatabase& into) {
  const DMDatabase::Listed& noted = from.listed_;
  if (!noted.places) return;
  const char* source = reinterpret_cast<const char*>(&from);
  char* target = reinterpret_cast<char*>(&into);
  for (unsigned bit = 0; bit < DMFieldPlaces::kNone; ++bit) {
    if (!noted.set.Has(bit)) continue;
    const DMFieldPlaces::Place& place = (*noted.places)[bit];
    if (place.kind == DMFieldPlaces::kFlag) {
      if (reinterpret_cast<const ChangeFlag*>(source + place.offset)->IsRaised()) {
        reinterpret_cast<ChangeFlag*>(target + place.offset)->Raise();
      }
    } else {
      std::memcpy(target + place.offset, source + place.offset, place.size);
    }
  }
}

bool LazyListing::Notes(const DMDatabase& owner) noexcept { return Listing::Notes(owner); }

void LazyListing::Adopt(const DMDatabase& owner, DMDatabase& part) noexcept { Listing::Adopt(owner, part); }

void LazyListing::Lose(DMDatabase& owner) noexcept { Listing::Lose(owner); }

void LazyListing::CopyNotes(DMDatabase& part, const DMDatabase& from) noexcept { Listing::CopyNotes(part, from); }

}  // namespace kavro
