// Enciphering and deciphering a field in place.
#pragma once

#include <string_view>

#include "core/operation.h"

namespace kavro {

/// Whether the text has the form of an enciphered value.
bool HasEncryptionMarker(std::string_view text);

/// The rules of one record's sensitive fields. In the log lines "%d" stands for the record number.
struct SensitiveField {
  /// Which of the file's protection switches governs it: 2303, 2504 or 2804. With another kind nothing is enciphered.
  unsigned kind;
  /// Whether a stored value deciphers for its record number only; otherwise the cipher is given 0.
  bool bound_to_record = false;

  /// What makes a read leave the value as it is stored: the switch being off, a file version below the kind, a text
  /// without the marker.
  bool read_asks_switch = true;
  bool read_asks_version = false;
  bool read_asks_marker = false;
  /// When these are given, record number 0 fails this verification, logs this line, and leaves the value too.
  const char* record_precondition = nullptr;
  const char* log_no_record = nullptr;

  const char* log_encipher_failed = nullptr;
  const char* log_decipher_failed = nullptr;
  const char* log_encipher_skipped = nullptr;  ///< when the switch is off
  const char* log_decipher_skipped = nullptr;

  /// Whether the switch is on. With no open file it is, so that a value is refused and never passed on in the clear.
  bool IsProtected() const;
  /// An empty or raw value stays as it is; so does any value on failure. `size` is the room in `value`. Unless
  /// `scratch`, the plain value is back in `value` when the outermost operation fails.
  Status Encipher(char* value, bool raw, int size, long record, bool scratch = false) const;
  /// A plain text that needs more than `size` bytes is a failure. On failure the stored text stays.
  Status Decipher(char* value, int size, long record) const;
};

}  // namespace kavro
