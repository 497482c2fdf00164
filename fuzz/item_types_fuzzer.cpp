// The search takes a list of whole numbers in one pair of parentheses, and nothing else.

#include <kavro/core/status_codes.h>
#include <kavro/items/item_history.h>

#include <regex>

#include "fuzz.h"

void Fuzz(const std::string& input, DBMgr::DMTransaction* /*trans*/) {
  static const std::regex kList(R"( *\( *-?\d+ *(, *-?\d+ *)*\) *)");
  static const std::regex kLongNumber(R"(\d{10})");
  const char* text = input.c_str();
  std::vector<long>* items = nullptr;
  const long code = IDBItemHistory::FindItemsWithMissingTargetsInItemHistoryTable(text, &items).GetStatusCode();
  REQUIRE(items == nullptr);
  if (code == Util::Status::kInvalidArg.code) {
    REQUIRE(!std::regex_match(text, kList) || std::regex_search(text, kLongNumber));
  } else {
    REQUIRE(code == kavro::kNoRowsReturned.code && std::regex_match(text, kList));
  }
}
