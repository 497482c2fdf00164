#include "core/sensitive_field.h"

#include <kavro/platform/sensitive_data.h>

#include <algorithm>
#include <string>

namespace kavro {
namespace {

void Log(const char* line, long record) {
  if (!line) return;
  std::string text = line;
  if (const size_t place = text.find("%d"); place != std::string::npos) text.replace(place, 2, std::to_string(record));
  Util::LogFailure()("%s", text.c_str());
}

Status CopyBack(char* value, const Util::TString& text, int size) {
  return CopyStatus(DMDatabase::CopyData(value, text.c_str(), static_cast<unsigned>(std::max(size, 0))));
}

/// Runs one direction of the cipher, and logs its failure.
Status Logged(const char* failure_line, long record, FunctionRef<Status()> steps) {
  return Operation([&] {
    Status status = steps();
    if (status.Failed()) Log(failure_line, record);
    return status;
  });
}

}  // namespace

bool HasEncryptionMarker(std::string_view text) {
  return text.size() > kEncryptionMarker.size() && text.starts_with(kEncryptionMarker);
}

bool SensitiveField::IsProtected() const {
  const DBMgr::IDBFileMgr* file = DBMgr::DBManager::GetActiveFileMgr();
  if (kind == 2303) return !file || file->GetProtectionSwitch2303() == 0;
  if (kind == 2504) return !file || file->GetProtectionSwitch2504() == 0;
  if (kind == 2804) return !file || file->GetProtectionSwitch2804() == 0;
  return false;
}

Status SensitiveField::Encipher(char* value, bool raw, int size, long record, bool scratch) const {
  return Logged(log_encipher_failed, record, [&]() -> Status {
    if (!IsProtected()) {
      Log(log_encipher_skipped, record);
      return {};
    }
    if (!value || !*value || raw) return {};

    const Util::TString plain = value;
    const long record_id = bound_to_record ? record : 0;
    if (ValidateDataAccessKey(plain) < 0) return Status::GetFailed();
    Util::TString stored;
    KAVRO_TRY(EncryptSensitiveDataElement(plain, &stored, record_id));
    KAVRO_TRY(VerifySensitiveDataEncryption(stored, record_id));
    if (!scratch && stored.view() != plain.view()) RestoreOnFailure(value, static_cast<size_t>(std::max(size, 0)));
    return CopyBack(value, stored, size);
  });
}

Status SensitiveField::Decipher(char* value, int size, long record) const {
  return Logged(log_decipher_failed, record, [&]() -> Status {
    if (read_asks_switch && !IsProtected()) {
      Log(log_decipher_skipped, record);
      return {};
    }
    const DBMgr::IDBFileMgr* file = DBMgr::DBManager::GetActiveFileMgr();
    if (!value || !*value || (read_asks_version && file && file->GetFileVersion() < kind) ||
        (read_asks_marker && !HasEncryptionMarker(value))) {
      return {};
    }
    if (record_precondition && !Util::GetOps().Verify(record != 0, record_precondition)) {
      Log(log_no_record, record);
      return {};
    }

    Util::TString plain;
    KAVRO_TRY(DecryptSensitiveDataElement(value, &plain, bound_to_record ? record : 0));
    return CopyBack(value, plain, size);
  });
}

}  // namespace kavro
