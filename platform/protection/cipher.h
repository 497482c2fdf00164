#pragma once

#include <openssl/types.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Protection {

/// Key material, wiped when it goes.
struct Key {
  ~Key();
  std::array<unsigned char, 32> bytes{};
};

/// AES-256-GCM under one key. The stored form is the marker and, in base64, nonce, ciphertext and tag.
class Cipher {
 public:
  /// Null when OpenSSL fails.
  static std::unique_ptr<Cipher> Create(const Key& key);

  /// Tells keys apart and gives nothing of them away.
  const std::string& check_value() const { return check_value_; }
  std::optional<std::string> Encrypt(std::string_view plain, long record_id);
  /// Nothing for a text that was not made under this key for this record.
  std::optional<std::string> Decrypt(std::string_view stored, long record_id);

 private:
  struct Free {
    void operator()(EVP_CIPHER_CTX* context) const;
  };

  bool Transform(bool encrypt, const unsigned char* nonce, long record_id, const unsigned char* in, size_t size,
                 unsigned char* out, unsigned char* tag);

  std::unique_ptr<EVP_CIPHER_CTX, Free> context_;
  std::string check_value_;
};

}  // namespace Protection
