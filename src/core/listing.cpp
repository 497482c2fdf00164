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
  // An iterator's own element is still as the list filled it.
  const char* filled = element.filled_ ? reinterpret_cast<const char*>(&element) - element.filled_->offset : nullptr;
  const auto was_set = [&](size_t at) {
    return filled ? filled[at] != 0 : ((*element.listed_)[at / 8] >> at % 8 & 1) != 0;
  };
  const size_t listed_size = filled ? element.filled_->size : element.listed_->size() * 8;
  for (const Place& place : places) {
    char* mine = whole + place.offset;
    if (place.merge) {
      place.merge(mine, stored + place.offset);
      continue;
    }
    // A text is empty when its first byte is 0, anything else when all are.
    const size_t end = place.offset + (place.is_text ? 1 : place.size);
    if (end > listed_size || std::any_of(mine, whole + end, [](char c) { return c != 0; })) continue;
    bool listed_empty = true;
    for (size_t at = place.offset; at < end && listed_empty; ++at) listed_empty = !was_set(at);
    if (listed_empty) std::memcpy(mine, stored + place.offset, place.size);
  }
}

}  // namespace kavro
