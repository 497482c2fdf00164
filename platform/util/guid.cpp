/*
 * Replaces each X in a new GUID's text with a random hex digit.
 */
#include <kavro/platform/guid.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace Util {

Guid::Guid() {
  unsigned char digits[32];
  if (RAND_bytes(digits, sizeof(digits)) != 1) throw std::runtime_error("no random numbers");
  // The version and the variant of RFC 4122.
  digits[12] = 4;
  // Gives 8, 9, A or B: a random 6 becomes 8 + 2, printed as A.
  digits[16] = static_cast<unsigned char>(8 + digits[16] % 4);
  const unsigned char* digit = digits;
  for (char& place : text_) {
    if (place == 'X') place = "0123456789ABCDEF"[*digit++ % 16];
  }
}

}  // namespace Util
