#include <kavro/platform/core_data.h>
#include <openssl/rand.h>

#include <algorithm>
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

unsigned DMFieldPlaces::BitOf(size_t offset, size_t size, Kind kind, bool text) noexcept {
  if (offset >= size_ || size > size_ - offset) return kNone;
  if (kind == kRange) {
    for (const unsigned bit : rows_) {
      if (places_[bit].offset == offset && places_[bit].size == size) return bit;
    }
  } else if (const unsigned bit = first_[offset]; bit != kNone) {
    if (places_[bit].size != size || places_[bit].kind != kind) return kNone;
    if (!text) NotText(bit);
    return bit;
  }
  if (count_ == kNone) return kNone;
  try {
    if (kind == kRange) rows_.push_back(static_cast<unsigned char>(count_));
  } catch (const std::bad_alloc&) {
    return kNone;
  }
  places_[count_] = {static_cast<unsigned>(offset), static_cast<unsigned>(size), kind, text && kind == kBytes};
  if (kind != kRange) first_[offset] = static_cast<unsigned char>(count_);
  return count_++;
}

DMFieldPlaces::Zeroing DMFieldPlaces::ZeroingOf(const std::array<unsigned long long, 4>& bits) const {
  // A text this long is zeroed as far as it reaches; a shorter field, and what lies between fields near each other,
  // costs less zeroed whole than looked at.
  constexpr unsigned kScanned = 256;
  constexpr unsigned kGap = 128;
  Zeroing zeroing;
  std::vector<Zeroing::Span> fields;
  for (unsigned bit = 0; bit < count_; ++bit) {
    const Place& place = places_[bit];
    if (!((bits[bit / 64] >> (bit % 64)) & 1) || place.kind != kBytes || place.size == 0) continue;
    (place.text && place.size >= kScanned ? zeroing.texts : fields).push_back({place.offset, place.size});
  }
  std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
  for (const Zeroing::Span& field : fields) {
    if (!zeroing.spans.empty()) {
      Zeroing::Span& last = zeroing.spans.back();
      const unsigned end = last.offset + last.size;
      if (field.offset <= end + kGap) {
        last.size = std::max(end, field.offset + field.size) - last.offset;
        continue;
      }
    }
    zeroing.spans.push_back(field);
  }
  return zeroing;
}

void DMFieldPlaces::Zeroing::Apply(char* object, size_t offset, size_t size) const noexcept {
  const size_t end = offset + size;
  for (const Span& span : spans) {
    const size_t from = std::max<size_t>(span.offset, offset);
    const size_t to = std::min<size_t>(span.offset + span.size, end);
    if (from < to) std::memset(object + from, 0, to - from);
  }
  for (const Span& text : texts) {
    if (text.offset < offset || text.offset + text.size > end) continue;
    char* field = object + text.offset;
    std::memset(field, 0, std::min<size_t>(strnlen(field, text.size) + 1, text.size));
  }
}

void DMDatabase::ZeroFilled(void* row, size_t size) noexcept {
  char* self = reinterpret_cast<char*>(this);
  listed_.zeroing->Apply(self, static_cast<size_t>(static_cast<char*>(row) - self), size);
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
    listed_.zeroable = false;
  }
  return *this;
}

void DMDatabase::NoteListedSet(const void* field, size_t size, DMFieldPlaces::Kind kind, bool text) noexcept {
  if (!listed_.filling) listed_.zeroable = false;
  const char* at = static_cast<const char*>(field);
  const char* self = reinterpret_cast<const char*>(this);
  const unsigned bit =
      at < self ? DMFieldPlaces::kNone : listed_.places->BitOf(static_cast<size_t>(at - self), size, kind, text);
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
