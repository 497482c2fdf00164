#include "core/listing.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kavro {

struct Listing::Recorder {
  const char* begin;
  size_t size;
  std::vector<Place>& places;
};

void Listing::ListedBytes(const DMDatabase::Listed& listed, size_t offset, size_t size, char* out) {
  std::memset(out, 0, size);
  const char* bytes = listed.bytes.data();
  for (const DMDatabase::Span& run : listed.runs) {
    const size_t begin = std::max<size_t>(run.offset, offset);
    const size_t end = std::min<size_t>(run.offset + run.size, offset + size);
    if (begin < end) std::memcpy(out + (begin - offset), bytes + (begin - run.offset), end - begin);
    bytes += run.size;
  }
}

long Listing::AsListed(const DMDatabase& element, const long& field) {
  const DMDatabase::Listed* copy = element.listed_.get();
  if (!copy) return field;  // an iterator's own element is as it was filled
  const char* whole = reinterpret_cast<const char*>(&element) - copy->shape.offset;
  const char* at = reinterpret_cast<const char*>(&field);
  if (at < whole || at + sizeof field > whole + copy->shape.size) return field;  // no member of the element
  long value = 0;
  ListedBytes(*copy, static_cast<size_t>(at - whole), sizeof value, reinterpret_cast<char*>(&value));
  return value;
}

Status Listing::Recording(const void* whole, size_t size, std::vector<Place>& places, FunctionRef<Status()> load) {
  Recorder recorder{static_cast<const char*>(whole), size, places};
  Recorder* const outer = std::exchange(recording_, &recorder);
  Status status = load();
  recording_ = outer;
  return status;
}

void Listing::Note(const void* place, size_t size, bool is_text, void (*merge)(void*, const void*)) {
  const char* at = static_cast<const char*>(place);
  if (at < recording_->begin || at + size > recording_->begin + recording_->size) return;
  recording_->places.push_back({static_cast<size_t>(at - recording_->begin), size, is_text, merge});
}

void Listing::Complete(const DMDatabase& element, const char* begin, char* whole, const char* stored,
                       const std::vector<Place>& places) {
  // What the list filled the element with; an iterator's own element is still as it was filled.
  const DMDatabase::Listed* copy = element.listed_.get();
  const DMDatabase::Filled& shape = *ShapeIn(element);
  std::vector<char> image;
  const char* listed = begin;
  if (copy) {
    image.resize(shape.size);
    ListedBytes(*copy, 0, shape.size, image.data());
    listed = image.data();
  }
  // What the setters of the element and of its parts wrote since.
  std::vector<DMDatabase::Span> set = copy ? copy->set : std::vector<DMDatabase::Span>();
  for (const size_t at : *shape.parts) {
    const DMDatabase& part = *reinterpret_cast<const DMDatabase*>(begin + at);
    if (!part.listed_) continue;
    for (const DMDatabase::Span& span : part.listed_->set) {
      set.push_back({static_cast<unsigned>(span.offset + at), span.size});
    }
  }
  const auto set_since = [&](const Place& place) {
    return std::any_of(set.begin(), set.end(), [&](const DMDatabase::Span& span) {
      return span.offset < place.offset + place.size && place.offset < span.offset + span.size;
    });
  };

  for (const Place& place : places) {
    char* mine = whole + place.offset;
    if (place.merge) {
      place.merge(mine, stored + place.offset);
      continue;
    }
    if (place.offset + place.size > shape.size || set_since(place)) continue;
    const char* filled = listed + place.offset;
    const bool kept = place.is_text ? strncmp(mine, filled, place.size) == 0 : memcmp(mine, filled, place.size) == 0;
    if (kept) std::memcpy(mine, stored + place.offset, place.size);
  }
}

}  // namespace kavro
