// The cipher of the sensitive fields, under the key of the active company file.
#pragma once

#include <kavro/platform/status.h>
#include <kavro/platform/tstring.h>

#include <string_view>

/// What every enciphered text begins with.
inline constexpr std::string_view kEncryptionMarker = "AQAj777K";

/// Below 0 when nothing may be enciphered now: no file is open, or it has no key or the wrong one.
KAVRO_API long ValidateDataAccessKey(const Util::TString& plain);
/// The stored form of a value, which deciphers under this record id only. A stored form comes back unchanged.
KAVRO_API Util::Status EncryptSensitiveDataElement(const Util::TString& plain, Util::TString* stored, long record_id);
/// Whether the text is a stored form made under the file's key for this record id.
KAVRO_API Util::Status VerifySensitiveDataEncryption(const Util::TString& stored, long record_id);
KAVRO_API Util::Status DecryptSensitiveDataElement(const Util::TString& stored, Util::TString* plain, long record_id);
