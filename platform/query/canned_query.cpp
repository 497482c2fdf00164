/*
 * Finds a fixed SQL text by name and wraps it in an object that takes the parameters, runs the
 * text and hands its rows over. The factory gives null for an unknown name. SetParameter fills the
 * slots in whatever order the caller likes, Execute needs each of them filled, and
 * GetResultSetIterator then passes the rows on.
 */
#include <kavro/platform/query_engine.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "esql/dialect.h"
#include "query/result_set.h"

namespace DQE {
namespace {

struct Definition {
  std::string_view name;
  std::string_view sql;
};

/// The files of platform/query/canned, each under its own name.
constexpr Definition kDefinitions[] = {
#include "canned_queries.inc"
};

class CannedQuery final : public IDBDynamicCannedQuery {
 public:
  CannedQuery(DBMgr::DMTransaction* trans, std::string_view sql)
      : trans_(trans), sql_(sql), names_(ESQL::ParameterNames(sql)), values_(names_.size()) {}

  Util::Status SetParameter(const Util::TString& name, const Util::TString& value) override {
    const auto place = std::ranges::find(names_, name.view());
    if (place == names_.end()) return Util::Status::GetInvalidArg();
    // The value's index is the name's index in names_, and Execute binds in that order. Setting a
    // name again replaces its value.
    values_[static_cast<size_t>(place - names_.begin())] = value;
    return {};
  }

  Util::Status Execute() override {
    std::vector<ESQL::Input> inputs;
    for (const std::optional<Util::TString>& value : values_) {
      // A parameter that was never set ends the run; one set to an empty text counts as set.
      if (!value) return Util::Status::GetInvalidArg();
      inputs.emplace_back(value->view());
    }
    return ReadResultSet(trans_, sql_, inputs, rows_);
  }

  // The caller owns the rows from here, so a second call gives null until Execute has succeeded
  // again.
  void GetResultSetIterator(IResultSetIterator** out) override { *out = rows_.release(); }

 private:
  DBMgr::DMTransaction* trans_;
  std::string_view sql_;
  // Must stand before values_, whose size the constructor takes from it.
  std::vector<std::string_view> names_;
  std::vector<std::optional<Util::TString>> values_;
  std::unique_ptr<IResultSetIterator> rows_;
};

}  // namespace

std::unique_ptr<IDBDynamicCannedQuery> DQEFactory::GetDQECannedObject(DBMgr::DMTransaction* trans,
                                                                      const Util::TString& name) {
  const auto* definition = std::ranges::find(kDefinitions, name.view(), &Definition::name);
  if (definition == std::end(kDefinitions)) return nullptr;
  return std::make_unique<CannedQuery>(trans, definition->sql);
}

}  // namespace DQE
