#include "core/listing.h"

namespace kavro {

void Listing::BeginFill(DMDatabase& element, const ListedShape& shape) {
  element.listed_ = {
      .places = shape.places, .filling = true, .list = &shape, .parts = static_cast<unsigned>(shape.parts.size())};
  const char* begin = reinterpret_cast<const char*>(&element);
  for (const ListedPart& part : shape.parts) {
    DMDatabase& held = part.find(element);
    held.listed_ = {.places = &part.places(),
                    .filling = true,
                    .at = static_cast<size_t>(reinterpret_cast<const char*>(&held) - begin)};
  }
}

void Listing::EndFill(DMDatabase& element, long id) {
  element.listed_.id = id;
  element.listed_.filling = false;
  for (const ListedPart& part : static_cast<const ListedShape*>(element.listed_.list)->parts) {
    DMDatabase::Listed& held = part.find(element).listed_;
    held.id = id;
    held.filling = false;
  }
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
