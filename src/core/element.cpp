#include <kavro/core/element.h>
#include <kavro/platform/tstring.h>

#include <set>
#include <string>

#include "core/operation.h"

using namespace kavro;

namespace {

std::set<Util::TString> errors_seen;
void (*messaging_proc)(const char*) = nullptr;
bool reporting = false;

std::string EscapeHtml(std::string_view text) {
  constexpr std::string_view kSpecial = "&<>\"'";
  constexpr std::string_view kEntities[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&#39;"};
  std::string escaped;
  for (const char& c : text) {
    const size_t special = kSpecial.find(c);
    escaped += special == std::string_view::npos ? std::string_view(&c, 1) : kEntities[special];
  }
  return escaped;
}

void LogAndNotify(const char* field, const char* record, const Status& status) {
  if (!Util::GetOps().Verify(field && field[0] && record && messaging_proc,
                             "pFieldDescription && pFieldDescription[0] && pRecordName && m_messagingProc")) {
    return;
  }
  if (!*record) record = "??";
  Util::LogData()("Decryption error in %s for '%s': %s.", field, record, status.GetStatusMessage());
  if (!errors_seen.insert(field).second) return;

  Util::TString notice;
  notice.Format(
      "<html>Tallywick found a problem with the <b>%s</b><br> field for <b>%s</b>.<br><br>This field contains "
      "sensitive information and must be fixed. To learn how, please refer to <b><a href=\"%s\">This Support "
      "Article</a></b>.",
      EscapeHtml(field).c_str(), EscapeHtml(record).c_str(),
      FileSystem::TWURLBundle::GetHelpUrl("article000543").c_str());
  const Util::CallbackScope calling;
  messaging_proc(notice.c_str());
}

}  // namespace

Status KAVROEditListElement::CreateCoreIndexesVelmar() {
  return Operation([] { return DBMgr::DMSchemaSupport::CreateCoreIndexesVelmar(); });
}

void KAVROEditListElement::ResetErrorsSeenAndProvideMsgProc(void (*proc)(const char*)) {
  errors_seen.clear();
  messaging_proc = proc;
}

void KAVROEditListElement::ReportDecryptionError(const char* field_description, const char* record_name,
                                                 const Status& status) {
  if (reporting) return;  // the messaging procedure itself has met an error
  reporting = true;
  try {
    LogAndNotify(field_description, record_name, status);
  } catch (...) {
    Report(Status::GetFailed()).Ignore();
  }
  reporting = false;
}
