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

void Listing::Complete(const DMDatabase& element, char* whole, const char* stored, const std::vector<Place>& places) {
  // What the list filled the element with; an iterator's own element is still as it was filled.
  const DMDatabase::Listed* copy = element.listed_.get();
  const size_t size = copy ? copy->shape.size : element.filled_->size;
  std::vector<char> image;
  const char* listed = nullptr;
  if (copy) {
    image.resize(size);
    const char* bytes = copy->bytes.data();
    for (const DMDatabase::Span& run : copy->runs) {
      std::memcpy(&image[run.offset], bytes, run.size);
      bytes += run.size;
    }
    listed = image.data();
  } else {
    listed = reinterpret_cast<const char*>(&element) - element.filled_->offset;
  }
  const auto set_since = [&](const Place& place) {
    return copy && std::any_of(copy->set.begin(), copy->set.end(), [&](const DMDatabase::Span& set) {
             return set.offset < place.offset + place.size && place.offset < set.offset + set.size;
           });
  };

  for (const Place& place : places) {
    char* mine = whole + place.offset;
    if (place.merge) {
      place.merge(mine, stored + place.offset);
      continue;
    }
    if (place.offset + place.size > size || set_since(place)) continue;
    const char* filled = listed + place.offset;
    const bool kept = place.is_text ? strncmp(mine, filled, place.size) == 0 : memcmp(mine, filled, place.size) == 0;
    if (kept) std::memcpy(mine, stored + place.offset, place.size);
  }
}

}  // namespace kavro
