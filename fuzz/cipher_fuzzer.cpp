// No made-up or altered text deciphers, and every value comes back from its stored form.

#include <kavro/platform/sensitive_data.h>

#include "fuzz.h"

void Fuzz(const std::string& input, DBMgr::DMTransaction* /*trans*/) {
  const Util::TString text = input.c_str();
  Util::TString stored, plain;
  // Nothing is ever enciphered for record 2, so a stored form that the fuzzer has picked up must fail too.
  REQUIRE(DecryptSensitiveDataElement(text, &plain, 2).Failed());
  REQUIRE(DecryptSensitiveDataElement(Util::TString(kEncryptionMarker.data()) + text.c_str(), &plain, 2).Failed());
  if (input.size() < 2 || text.view().starts_with(kEncryptionMarker)) return;

  REQUIRE(EncryptSensitiveDataElement(text, &stored, 1).Succeeded());
  REQUIRE(DecryptSensitiveDataElement(stored, &plain, 1).Succeeded() && plain == text);
  std::string altered = stored.c_str();
  altered[static_cast<unsigned char>(input[0]) % altered.size()] = input[1];
  REQUIRE(VerifySensitiveDataEncryption(altered.c_str(), 1).Succeeded() == (altered == stored.view()));
}
