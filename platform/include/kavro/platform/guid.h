#pragma once

#include <kavro/platform/export.h>

namespace Util {

/// A new random identifier, as "{XXXXXXXX-XXXX-4XXX-XXXX-XXXXXXXXXXXX}".
class KAVRO_API Guid {
 public:
  /// Throws when the system has no random numbers.
  Guid();

  const char* c_str() const { return text_; }

 private:
  char text_[39] = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
};

}  // namespace Util
