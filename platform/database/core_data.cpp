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

const DMDatabase::Filled DMDatabase::kPart{0, 0, nullptr};

std::vector<const DMDatabase*>*& DMDatabase::Made() {
  thread_local std::vector<const DMDatabase*>* made = nullptr;
  return made;
}

DMDatabase::DMDatabase() {
  if (std::vector<const DMDatabase*>* made = Made()) made->push_back(this);
}

DMDatabase::DMDatabase(const DMDatabase& other)
    : filled_(other.filled_ == &kPart ? &kPart : nullptr), listed_(ListedOf(other)) {}

DMDatabase& DMDatabase::operator=(const DMDatabase& other) {
  if (this == &other) return *this;
  if (other.filled_ == &kPart) {
    listed_ = other.listed_;
  } else if (filled_ != &kPart) {
    listed_ = ListedOf(other);
    filled_ = nullptr;
    return *this;
  }
  // A part stays one, with what its setters wrote: a part given whole is still where the list filled it.
  filled_ = &kPart;
  return *this;
}

std::shared_ptr<DMDatabase::Listed> DMDatabase::ListedOf(const DMDatabase& other) {
  if (!other.filled_ || other.filled_ == &kPart) return other.listed_;
  const Filled& shape = *other.filled_;
  const char* whole = reinterpret_cast<const char*>(&other) - shape.offset;
  auto listed = std::make_shared<Listed>(Listed{.shape = shape});
  for (size_t at = 0; at < shape.size;) {
    const size_t begin = at;
    while (at < shape.size && whole[at] != 0) ++at;
    if (at > begin) {
      listed->runs.push_back({static_cast<unsigned>(begin), static_cast<unsigned>(at - begin)});
      listed->bytes.insert(listed->bytes.end(), whole + begin, whole + at);
    }
    while (at < shape.size && whole[at] == 0) ++at;
  }
  return listed;
}

void DMDatabase::NoteListedSet(const void* field, size_t size) {
  // A setter does not throw: without the memory for a note the field is stored only when its value changed.
  try {
    if (filled_ == &kPart) {
      if (!listed_) listed_ = std::make_shared<Listed>(Listed{.shape = kPart});
      if (listed_.use_count() > 1) listed_ = std::make_shared<Listed>(*listed_);
    } else if (filled_) {
      // Before the first write the iterator's element is still as the list filled it.
      listed_ = ListedOf(*this);
      filled_ = nullptr;
    } else if (listed_.use_count() > 1) {
      listed_ = std::make_shared<Listed>(*listed_);
    }
    const char* whole = reinterpret_cast<const char*>(this) - listed_->shape.offset;
    const Span noted{static_cast<unsigned>(static_cast<const char*>(field) - whole), static_cast<unsigned>(size)};
    const auto same = [&](const Span& span) { return span.offset == noted.offset && span.size == noted.size; };
    if (std::none_of(listed_->set.begin(), listed_->set.end(), same)) listed_->set.push_back(noted);
  } catch (const std::bad_alloc&) {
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

long DMDatabase::CopyData(char* destination, const char* source, unsigned size) {
  if (!destination || !source) return Util::Status::kNullPtrArg.code;
  const size_t length = strnlen(source, size);
  if (length == size) return kDoesNotFit;
  std::memmove(destination, source, length + 1);
  return 0;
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
