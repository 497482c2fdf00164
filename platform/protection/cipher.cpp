/*
 * Seals a text with AES-256-GCM under one key and opens it again, bound to a record id that is
 * authenticated but not stored. Create loads the key into an OpenSSL context, and Encrypt and
 * Decrypt both run Transform on that one context, so calls on the same Cipher must not overlap. A
 * failure comes back as null or an empty optional, never as partial text.
 */
#include "protection/cipher.h"

#include <kavro/platform/sensitive_data.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace Protection {
namespace {

constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

/// OpenSSL shuts down at exit, in the order of its first use. Starting it as this library loads keeps it alive for the
/// destructors of the application's global objects.
[[maybe_unused]] const int kOpenSslStarted = OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

std::string ToBase64(std::string_view bytes) {
  // Each started group of 3 bytes becomes 4 characters, so 28 bytes give 40. EVP_EncodeBlock also
  // writes a NUL after them, which lands on the string's own terminator.
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  EVP_EncodeBlock(Bytes(text), Bytes(bytes), static_cast<int>(bytes.size()));
  return text;
}

/// Accepts only the one text that ToBase64 makes of the bytes.
std::optional<std::string> FromBase64(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  std::string bytes(text.size() / 4 * 3, '\0');
  if (EVP_DecodeBlock(Bytes(bytes), Bytes(text), static_cast<int>(text.size())) < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: "QQ==" decodes to 3, and one is dropped for each
  // '=', which leaves 1.
  bytes.resize(bytes.size() - text.ends_with('=') - text.ends_with("=="));
  // Encoding again rejects other spellings of the same bytes: "QR==" decodes to the same byte as
  // "QQ==".
  if (ToBase64(bytes) != text) return std::nullopt;
  return bytes;
}

}  // namespace

Key::~Key() { OPENSSL_cleanse(bytes.data(), bytes.size()); }

void Cipher::Free::operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }

std::unique_ptr<Cipher> Cipher::Create(const Key& key) {
  constexpr std::string_view kLabel = "KAVRO key check";
  auto cipher = std::make_unique<Cipher>();
  cipher->context_.reset(EVP_CIPHER_CTX_new());
  std::string digest(32, '\0');
  if (!cipher->context_ ||
      !EVP_CipherInit_ex(cipher->context_.get(), EVP_aes_256_gcm(), nullptr, key.bytes.data(), nullptr, 1) ||
      !HMAC(EVP_sha256(), key.bytes.data(), static_cast<int>(key.bytes.size()), Bytes(kLabel), kLabel.size(),
            Bytes(digest), nullptr)) {
    return nullptr;
  }
  // The HMAC of a fixed label, so equal keys give equal check values, 44 characters long.
  cipher->check_value_ = ToBase64(digest);
  return cipher;
}

std::optional<std::string> Cipher::Encrypt(std::string_view plain, long record_id) {
  std::string sealed(kNonceSize + plain.size() + kTagSize, '\0');
  unsigned char* nonce = Bytes(sealed);
  unsigned char* body = nonce + kNonceSize;
  if (RAND_bytes(nonce, kNonceSize) != 1 ||
      !Transform(true, nonce, record_id, Bytes(plain), plain.size(), body, body + plain.size())) {
    return std::nullopt;
  }
  return std::string(kEncryptionMarker) + ToBase64(sealed);
}

std::optional<std::string> Cipher::Decrypt(std::string_view stored, long record_id) {
  if (!stored.starts_with(kEncryptionMarker)) return std::nullopt;
  std::optional<std::string> sealed = FromBase64(stored.substr(kEncryptionMarker.size()));
  // An empty text seals to exactly 28 bytes, nonce and tag alone, so anything shorter is refused
  // before the sizes are subtracted.
  if (!sealed || sealed->size() < kNonceSize + kTagSize) return std::nullopt;
  std::string plain(sealed->size() - kNonceSize - kTagSize, '\0');
  unsigned char* nonce = Bytes(*sealed);
  unsigned char* body = nonce + kNonceSize;
  if (!Transform(false, nonce, record_id, body, plain.size(), Bytes(plain), body + plain.size())) return std::nullopt;
  return plain;
}

bool Cipher::Transform(bool encrypt, const unsigned char* nonce, long record_id, const unsigned char* in, size_t size,
                       unsigned char* out, unsigned char* tag) {
  EVP_CIPHER_CTX* context = context_.get();
  std::string associated = std::to_string(record_id);
  int written = 0;
  // The null cipher and key keep those that Create set. The record id goes in without an output
  // buffer, which makes it associated data, and must precede the text. Deciphering needs the tag
  // before the final call, which checks it; enciphering can read it only afterwards.
  return EVP_CipherInit_ex(context, nullptr, nullptr, nullptr, nonce, encrypt) &&
         EVP_CipherUpdate(context, nullptr, &written, Bytes(associated), static_cast<int>(associated.size())) &&
         EVP_CipherUpdate(context, out, &written, in, static_cast<int>(size)) &&
         (encrypt || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, kTagSize, tag)) &&
         EVP_CipherFinal_ex(context, out + written, &written) &&
         (!encrypt || EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, kTagSize, tag));
}

}  // namespace Protection
