// No made-up or altered text deciphers, and every value comes back from its stored form.

#include <kavro/platform/sensitive_data.h>

#include "fuzz.h"

void Fuzz(const std::string& input, DBMgr::DMTransaction* /*trans*/) {
  const Util::TString text = input.c_str();
  Util::TString stored, plain;
  REQUIRE(DecryptSensitiveDataElement(text, &plain, 1).Failed());
  REQUIRE(DecryptSensitiveDataElement(Util::TString(kEncryptionMarker.data()) + text.c_str(), &plain, 1).Failed());
  if (input.size() < 2 || text.view().starts_with(kEncryptionMarker)) return;

  REQUIRE(EncryptSensitiveDataElement(text, &stored, 1).Succeeded());
  REQUIRE(DecryptSensitiveDataElement(stored, &plain, 1).Succeeded() && plain == text);
  std::string altered = stored.c_str();
  altered[static_cast<unsigned char>(input[0]) % altered.size()] = input[1];
  REQUIRE(VerifySensitiveDataEncryption(altered.c_str(), 1).Succeeded() == (altered == stored.view()));
}
