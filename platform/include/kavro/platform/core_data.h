#pragma once

#include <kavro/platform/database_manager.h>

#include <memory>
#include <vector>

namespace kavro {
struct Listing;
}

/// The base of every record and list class.
class KAVRO_API DMDatabase {
 public:
  /// What CopyData answers for a text that does not fit.
  static constexpr long kDoesNotFit = -8;
  /// An abm id with its NUL.
  static constexpr unsigned kAbmIdSize = 17;

  DMDatabase() = default;
  DMDatabase(const DMDatabase& other) : listed_(ListedOf(other)) {}
  DMDatabase& operator=(const DMDatabase& other) {
    if (this != &other) {
      listed_ = ListedOf(other);
      filled_ = nullptr;
    }
    return *this;
  }
  virtual ~DMDatabase() = default;

  /// Copies a text into `size` bytes, its NUL included. 0, or a negative code with nothing stored.
  static long CopyData(char* destination, const char* source, unsigned size);
  /// Writes a new id of 16 characters, unique across files and processes.
  static Util::Status GetNextAbmId(char* abm_id, DBMgr::DMTransaction* trans);
  /// Writes the wall-clock time as 'yyyymmddhhnnss.sss'.
  static Util::Status GetUTCTime(char* stamp);

 private:
  friend struct kavro::Listing;

  /// Where the object that a list fills begins, before this part of it, and its size.
  struct Filled {
    size_t offset;
    size_t size;
  };
  /// A copy of what a list has just filled notes which of the object's bytes are not 0, a bit each.
  static std::shared_ptr<const std::vector<unsigned char>> ListedOf(const DMDatabase& other) {
    if (!other.filled_) return other.listed_;
    const unsigned char* whole = reinterpret_cast<const unsigned char*>(&other) - other.filled_->offset;
    auto set = std::make_shared<std::vector<unsigned char>>((other.filled_->size + 7) / 8);
    for (size_t i = 0; i < other.filled_->size; ++i)
      (*set)[i / 8] |= static_cast<unsigned char>((whole[i] != 0) << i % 8);
    return set;
  }

  // What a list filled the object with: the object itself while it is a list's element, and which bytes were set
  // when a copy of it was made. Neither is there unless the object came from a list and was not loaded since.
  const Filled* filled_ = nullptr;
  std::shared_ptr<const std::vector<unsigned char>> listed_;
};

/// Strips the blanks from both ends of a text, in place.
KAVRO_API void DBTrim(char* text);
