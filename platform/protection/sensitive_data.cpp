/*
 * Enciphers, deciphers and checks single values with the cipher of the active file, which is
 * looked up anew on each call. Without one, each operation answers kNoKey before it looks at the
 * value.
 */
#include <kavro/platform/sensitive_data.h>

#include "database/open_file.h"

namespace {

constexpr Util::StatusCode kNoKey{-7101, "The key of the sensitive data is missing or wrong"};
constexpr Util::StatusCode kCannotEncrypt{-7102, "The value could not be enciphered"};
constexpr Util::StatusCode kCannotDecrypt{-7103, "The value is damaged or belongs to another record"};

Protection::Cipher* ActiveCipher() {
  DBMgr::OpenFile* file = DBMgr::OpenFile::Active();
  return file ? file->cipher() : nullptr;
}

Util::Status Deliver(const std::optional<std::string>& text, Util::TString* out, const Util::StatusCode& failure) {
  // A failure leaves the caller's text as it was.
  if (!out) return Util::Status::GetNullPtrArg();
  if (!text) return failure;
  *out = text->c_str();
  return {};
}

}  // namespace

// The argument plays no part: the answer is 0 with a cipher and -7101 without.
long ValidateDataAccessKey(const Util::TString& /*plain*/) { return ActiveCipher() ? 0 : kNoKey.code; }

Util::Status EncryptSensitiveDataElement(const Util::TString& plain, Util::TString* stored, long record_id) {
  Protection::Cipher* cipher = ActiveCipher();
  if (!cipher) return kNoKey;
  const std::string_view text = plain.view();
  // The marker alone, with nothing after it, still counts as plain text and is enciphered.
  const bool already_stored = text.size() > kEncryptionMarker.size() && text.starts_with(kEncryptionMarker);
  return Deliver(already_stored ? std::string(text) : cipher->Encrypt(text, record_id), stored, kCannotEncrypt);
}

Util::Status VerifySensitiveDataEncryption(const Util::TString& stored, long record_id) {
  Util::TString plain;
  // Deciphering checks the key and the record id together; the plain text is dropped and only the
  // status kept.
  return DecryptSensitiveDataElement(stored, &plain, record_id);
}

Util::Status DecryptSensitiveDataElement(const Util::TString& stored, Util::TString* plain, long record_id) {
  Protection::Cipher* cipher = ActiveCipher();
  if (!cipher) return kNoKey;
  return Deliver(cipher->Decrypt(stored.view(), record_id), plain, kCannotDecrypt);
}
