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
  DMDatabase(const DMDatabase&) = default;
  DMDatabase& operator=(const DMDatabase&) = default;
  virtual ~DMDatabase() = default;

  /// Copies a text into `size` bytes, its NUL included. 0, or a negative code with nothing stored.
  static long CopyData(char* destination, const char* source, unsigned size);
  /// Writes a new id of 16 characters, unique across files and processes.
  static Util::Status GetNextAbmId(char* abm_id, DBMgr::DMTransaction* trans);
  /// Writes the wall-clock time as 'yyyymmddhhnnss.sss'.
  static Util::Status GetUTCTime(char* stamp);

 private:
  friend struct kavro::Listing;
  /// What a list filled this object with, byte for byte; null unless it came from a list and was not loaded since.
  std::shared_ptr<std::vector<char>> listed_;
};

/// Strips the blanks from both ends of a text, in place.
KAVRO_API void DBTrim(char* text);
