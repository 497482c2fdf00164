#include <kavro/platform/core_data.h>
#include <openssl/rand.h>

#include <cstring>
#include <new>

#include "database/abm_ids.h"
#include "esql/calendar.h"

namespace {

/// Abm ids count up in base 62 from a random start: 95 bits keep processes apart, and neighbours share index pages.
constexpr std::string_view kAbmDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
std::array<unsigned char, DMDatabase::kAbmIdSize - 1> abm_counter;
bool abm_seeded = false;

}  // namespace

DMFieldPlaces::DMFieldPlaces(size_t object_size)
    : size_(object_size), first_(object_size, static_cast<unsigned char>(kNone)) {}

unsigned DMFieldPlaces::BitOf(size_t offset, size_t size, Kind kind) noexcept {
  if (offset >= size_ || size > size_ - offset) return kNone;
  if (kind == kRange) {
    for (const unsigned bit : rows_) {
      if (places_[bit].offset == offset && places_[bit].size == size) return bit;
    }
  } else if (const unsigned bit = first_[offset]; bit != kNone) {
    return places_[bit].size == size && places_[bit].kind == kind ? bit : kNone;
  }
  if (count_ == kNone) return kNone;
  try {
    if (kind == kRange) rows_.push_back(static_cast<unsigned char>(count_));
  } catch (const std::bad_alloc&) {
    return kNone;
  }
  places_[count_] = {static_cast<unsigned>(offset), static_cast<unsigned>(size), kind};
  if (kind != kRange) first_[offset] = static_cast<unsigned char>(count_);
  return count_++;
}

namespace {

/// An element from a list that is being given another element: the implicit assignment gives the parts that lie within
/// it theirs next.
struct Assigning {
  const char* begin = nullptr;
  const char* end = nullptr;
  unsigned parts = 0;
};
thread_local Assigning assigning;

}  // namespace

DMDatabase& DMDatabase::operator=(const DMDatabase& other) noexcept {
  if (this == &other) return *this;
  const char* self = reinterpret_cast<const char*>(this);
  const Listed& given = other.listed_;
  if (assigning.parts > 0 && self >= assigning.begin && self < assigning.end) {
    --assigning.parts;
    listed_ = given;
  } else if (!listed_.places || listed_.list) {
    // An element, or an object that no list filled. Given an element, its parts are given the other's next.
    const Listed& element = listed_.list ? listed_ : given;
    if (element.list && element.places && element.parts > 0) {
      assigning = {self, self + element.places->size(), element.parts};
    }
    listed_ = given;
    listed_.stands_in = !given.list && given.places && given.part_of;
  } else if (given.places == listed_.places && !given.list && given.part_of && !given.filling && !listed_.filling) {
    // A part of an element from a list, a copy of this one or another: this part stands for what that one stands
    // for, as a loaded part given another's ids does, and notes what that one notes.
    listed_ = given;
    listed_.stands_in = false;
  } else if (!listed_.filling) {
    listed_.whole = true;
  }
  return *this;
}

void DMDatabase::NoteListedSet(const void* field, size_t size, DMFieldPlaces::Kind kind) noexcept {
  const char* at = static_cast<const char*>(field);
  const char* self = reinterpret_cast<const char*>(this);
  const unsigned bit =
      at < self ? DMFieldPlaces::kNone : listed_.places->BitOf(static_cast<size_t>(at - self), size, kind);
  if (bit == DMFieldPlaces::kNone) {
    listed_.lost = true;
  } else {
    (listed_.filling ? listed_.filled : listed_.set).Set(bit);
  }
}

void DBMgr::ReseedAbmIds() { abm_seeded = false; }

Util::Status DMDatabase::GetNextAbmId(char* abm_id, DBMgr::DMTransaction* /*trans*/) {
  if (!abm_id) return Util::Status::GetNullPtrArg();
  if (!abm_seeded) {
    if (RAND_bytes(abm_counter.data(), static_cast<int>(abm_counter.size())) != 1) return Util::Status::GetFailed();
    for (unsigned char& digit : abm_counter) digit = static_cast<unsigned char>(digit % kAbmDigits.size());
    abm_seeded = true;
  }
  for (auto digit = abm_counter.rbegin(); digit != abm_counter.rend() && ++*digit == kAbmDigits.size(); ++digit) {
    *digit = 0;
  }
  for (const unsigned char digit : abm_counter) *abm_id++ = kAbmDigits[digit];
  *abm_id = '\0';
  return {};
}

Util::Status DMDatabase::GetUTCTime(char* stamp) {
  const long refusal = CopyData(stamp, ESQL::FormatTimestamp(ESQL::WallClock()).c_str(), DBMgr::kStampSize);
  return refusal ? Util::Status::GetNullPtrArg() : Util::Status();
}

void DBTrim(char* text) {
  if (!text || !*text) return;
  const char* begin = text;
  while (*begin == ' ') ++begin;
  size_t length = std::strlen(begin);
  while (length > 0 && begin[length - 1] == ' ') --length;
  if (begin != text) std::memmove(text, begin, length);
  text[length] = '\0';
}
