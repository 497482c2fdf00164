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

void Listing::Take(DMDatabase& object, const void* whole, size_t size) {
  // An iterator fills its one element again and again; a copy that the caller made keeps the image it was made with.
  if (!object.listed_ || object.listed_.use_count() > 1) object.listed_ = std::make_shared<std::vector<char>>();
  object.listed_->resize(size);
  std::memcpy(object.listed_->data(), whole, size);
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

void Listing::Complete(const DMDatabase& element, char* whole, const char* stored, const std::vector<Place>& places) {
  const std::vector<char>& listed = *element.listed_;
  const auto empty = [](const char* field, const Place& place) {
    return place.is_text ? field[0] == '\0' : std::all_of(field, field + place.size, [](char c) { return c == 0; });
  };
  for (const Place& place : places) {
    char* mine = whole + place.offset;
    if (place.merge) {
      place.merge(mine, stored + place.offset);
    } else if (place.offset + place.size <= listed.size() && empty(mine, place) &&
               empty(listed.data() + place.offset, place)) {
      std::memcpy(mine, stored + place.offset, place.size);
    }
  }
}

}  // namespace kavro
