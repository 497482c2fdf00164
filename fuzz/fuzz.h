// What the fuzzers share: one company file for the whole run.
#pragma once

#include <kavro/platform/company_file.h>
#include <kavro/platform/esql.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#define REQUIRE(...) \
  ((__VA_ARGS__) ? void() : (std::fprintf(stderr, "line %d: %s\n", __LINE__, #__VA_ARGS__), std::abort()))

/// Each fuzzer defines this. What it writes is rolled back.
void Fuzz(const std::string& input, DBMgr::DMTransaction* trans);

/// What a SELECT makes of one text; nothing when the text does not convert.
inline std::optional<std::string> Evaluate(const char* sql, const std::string& text, DBMgr::DMTransaction* trans) {
  const ESQL::Input input = text;
  char result[2048] = "";
  ESQL::sqlvar output = result;
  ESQL::dbpp_prepare_exec_drop(trans->GetSQLCA(), sql, {&input, 1}, {&output, 1});
  const long sqlcode = trans->GetSQLCA()->sqlcode;
  REQUIRE(sqlcode == 0 || sqlcode == ESQL::kConversionFailed || sqlcode == ESQL::kOutOfRange);
  return sqlcode == 0 ? std::optional(result) : std::nullopt;
}

class FuzzFile {
 public:
  FuzzFile() {
    REQUIRE(mkdtemp(folder_.data()));
    Util::GetOps().SetLogSink([](const Util::LogLine&) {});
    REQUIRE(
        DBMgr::CompanyFile::Open(folder_ + "/db", {.create = true, .key_file = folder_ + "/key"}, &file_).Succeeded());
  }
  ~FuzzFile() {
    file_.reset();
    std::filesystem::remove_all(folder_);
  }

  DBMgr::DMTransaction* trans() const { return file_->GetOwnTransaction(); }

 private:
  std::string folder_ = std::filesystem::temp_directory_path() / "kavro-fuzz-XXXXXX";
  std::unique_ptr<DBMgr::CompanyFile> file_;
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzFile file;
  REQUIRE(file.trans()->BeginTransaction() == 0);
  Fuzz({data, data + size}, file.trans());
  REQUIRE(file.trans()->IsValid() && file.trans()->Rollback() == 0);
  return 0;
}
