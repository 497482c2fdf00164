#include "core/listing.h"

#include <new>

namespace kavro {

void Listing::BeginFill(DMDatabase& element, const ListedShape& shape) {
  if (shape.learnt) {
    // The fill's setters note nothing; EndFill gives the element and its parts what they are.
    element.listed_.places = nullptr;
    for (const ListedPart& part : shape.parts) part.find(element).listed_.places = nullptr;
    return;
  }
  element.listed_ = {.places = shape.places, .filling = true};
  for (const ListedPart& part : shape.parts) part.find(element).listed_ = {.places = &part.places(), .filling = true};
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
  const char* begin = reinterpret_cast<const char*>(&element);
  const auto make = [&](DMDatabase& object, DMFieldPlaces* places, size_t index) {
    DMDatabase::Listed& listed = object.listed_;
    if (learning && whole_row) shape.filled[index] = listed.filled.words;
    DMDatabase::Marks filled = listed.filled;
    if (!learning) filled.words = shape.filled[index];
    listed = {.places = places,
              .filled = filled,
              .id = id,
              .at = static_cast<size_t>(reinterpret_cast<const char*>(&object) - begin)};
  };
  make(element, shape.places, 0);
  element.listed_.list = &shape;
  element.listed_.parts = static_cast<unsigned>(shape.parts.size());
  for (size_t i = 0; i < shape.parts.size(); ++i) {
    make(shape.parts[i].find(element), &shape.parts[i].places(), i + 1);
  }
  if (learning && whole_row) shape.learnt = true;
}

void Listing::Forget(DMDatabase& element) {
  if (const auto* shape = static_cast<const ListedShape*>(element.listed_.list)) Forget(*shape, element);
  element.listed_ = {};
}

void Listing::Forget(const ListedShape& shape, DMDatabase& whole) {
  for (const ListedPart& part : shape.parts) part.find(whole).listed_ = {};
  whole.listed_ = {};
}

bool Listing::IsLost(const ListedShape& shape, DMDatabase& element) {
  bool lost = element.listed_.lost;
  for (const ListedPart& part : shape.parts) lost = lost || part.find(element).listed_.lost;
  return lost;
}

void Listing::Take(const ListedShape& shape, const DMDatabase& element, DMDatabase& whole) {
  TakeMarked(element, whole);
  // The parts are found in the element as they are in the stored record; finding changes neither.
  auto& from = const_cast<DMDatabase&>(element);
  for (const ListedPart& part : shape.parts) part.take(part.find(from), part.find(whole));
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

}  // namespace kavro
