// Every statement of a composite save fails in turn, and so does every disk write of its commit.

#include "support/faults.h"

#include <kavro/platform/sensitive_data.h>
#include <kavro/pricing/price_rule_writer.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <vector>

#include "proof/composites.h"
#include "support/fixture.h"

namespace {

namespace fs = std::filesystem;
using Util::Status;

struct Fault {
  const char* name;
  void (*set)(int after);
  bool (*heal)();
};

const Fault kFaults[] = {
    {"statement", StatementFaults::FailAfter, StatementFaults::Heal},
    {"full disk", [](int after) { DiskFaults::FailAfter(after, SQLITE_FULL); }, DiskFaults::Heal},
    {"I/O error", [](int after) { DiskFaults::FailAfter(after, SQLITE_IOERR); }, DiskFaults::Heal},
};

class FaultTest : DiskFaults, StatementFaults, public CompanyFileTest {
 protected:
  using Save = std::function<Status()>;

  /// Whether the saves run with no level open, each one a unit of its own.
  bool at_level_zero = false;

  /// `prepare` makes the objects anew, and answers the operation to try on them.
  void FailEverywhere(const std::function<Save()>& prepare, bool retry) {
    const std::string before = Dump();
    Close();
    fs::copy_file(path, folder / "before.db", fs::copy_options::overwrite_existing);
    Reopen();
    ASSERT_TRUE(Attempt(prepare(), before));
    const std::string complete = Comparable(Dump());
    ASSERT_NE(complete, Comparable(before));

    for (const Fault& fault : kFaults) {
      for (int after = 0;; ++after) {
        SCOPED_TRACE(std::string(fault.name) + " after " + std::to_string(after));
        Close();
        fs::copy_file(folder / "before.db", path, fs::copy_options::overwrite_existing);
        Reopen();
        const Save save = prepare();
        fault.set(after);
        const bool stored = Attempt(save, before);
        if (!fault.heal()) {
          ASSERT_TRUE(stored && after > 3);
          break;
        }
        ASSERT_FALSE(stored);
        ASSERT_EQ(Dump(), before);
        if (!retry) continue;
        ASSERT_TRUE(Attempt(save, before));
        ASSERT_EQ(Comparable(Dump()), complete);
      }
    }
  }

 private:
  /// What a careful application does. Within its level nothing is committed until it commits.
  bool Attempt(const Save& save, const std::string& before) {
    if (at_level_zero) {
      const Status status = save();
      EXPECT_TRUE(trans->GetNestingLevel() == 0 && trans->IsValid());
      // A failed commit is reported like every other failure.
      if (status.Failed()) {
        EXPECT_EQ(LastStatus().GetStatusCode(), status.GetStatusCode());
      }
      return status.Succeeded();
    }
    if (trans->BeginTransaction() < 0) return false;
    const bool saved = save().Succeeded();
    EXPECT_EQ(Dump(), before);
    if (saved && trans->Commit() == 0) return true;
    if (trans->GetNestingLevel() > 0) trans->Rollback();
    EXPECT_TRUE(trans->GetNestingLevel() == 0 && trans->IsValid());
    return false;
  }

  std::string Dump() {
    return Sql(Sql("SELECT printf('SELECT ''%s'', * FROM %s;', name, name) FROM sqlite_schema WHERE type = 'table'"));
  }

  /// Without what differs from one run to the next: stamps go, secrets are deciphered, and made-up ids are numbered,
  /// so that the links between rows still show.
  static std::string Comparable(const std::string& dump) {
    std::map<std::string, size_t> ids;
    std::string result;
    for (size_t begin = 0, end = 0; begin < dump.size(); begin = end + 1) {
      end = std::min(dump.find_first_of("|\n", begin), dump.size());
      std::string cell = dump.substr(begin, end - begin);
      const bool is_name = cell.find('_') != std::string::npos;
      Util::TString plain;
      if (cell.starts_with(kEncryptionMarker)) {
        for (long id = 0; id < 8 && DecryptSensitiveDataElement(cell.c_str(), &plain, id).Failed();) ++id;
        cell = std::string("secret ") + plain.c_str();
      } else if ((cell.size() == 18 && cell[14] == '.') || (cell.size() == 10 && cell[4] == '/')) {
        cell = "time";
      } else if (cell.size() >= 16 && !is_name) {
        cell = "id " + std::to_string(ids.emplace(cell, ids.size()).first->second);
      }
      result += cell + dump[end];
    }
    return result;
  }
};

enum Step { kAdd, kUpdate, kDelete };

class CompositeFaultTest : public FaultTest,
                           public testing::WithParamInterface<std::tuple<Composite::Kind, Step, bool>> {};

TEST_P(CompositeFaultTest, FailsCleanlyAndStoresEverythingOnRetry) {
  const auto kind = std::get<0>(GetParam());
  const auto step = std::get<1>(GetParam());
  at_level_zero = std::get<2>(GetParam());
  if (step != kAdd) {
    const auto stored = Composite::Make(kind, 1);
    stored->Edit(1);
    ASSERT_OK(stored->Add(trans));
  }
  const auto prepare = [&]() -> Save {
    const std::shared_ptr<Composite> record = Composite::Make(kind, 1);
    EXPECT_CODE(step == kAdd ? 6042 : 0, record->Load(trans));
    if (step != kDelete) record->Edit(2);
    return [=, this] {
      return step == kAdd ? record->Add(trans) : step == kUpdate ? record->Update(trans) : record->Delete(trans);
    };
  };
  ASSERT_NO_FATAL_FAILURE(FailEverywhere(prepare, /*retry=*/true));

  const auto result = Composite::Make(kind, 1);
  EXPECT_EQ(kavro::IsNoRecord(result->Load(trans)) ? 0 : result->Version(), step == kDelete ? 0 : 2);
}

std::string CaseName(const testing::TestParamInfo<CompositeFaultTest::ParamType>& info) {
  constexpr const char* kKinds[] = {"Customer", "Vendor", "Item", "Employee", "Account", "OtherName", "PayrollItem"};
  constexpr const char* kSteps[] = {"Add", "Update", "Delete"};
  return std::string(kKinds[std::get<0>(info.param)]) + kSteps[std::get<1>(info.param)] +
         (std::get<2>(info.param) ? "AtLevelZero" : "InALevel");
}

std::vector<CompositeFaultTest::ParamType> Cases() {
  std::vector<CompositeFaultTest::ParamType> cases;
  for (const Composite::Kind kind : {Composite::kCustomer, Composite::kVendor, Composite::kItem, Composite::kEmployee,
                                     Composite::kAccount, Composite::kOtherName, Composite::kPayrollItem}) {
    for (const Step step : {kAdd, kUpdate, kDelete}) {
      if (step == kDelete && !Composite::CanDelete(kind)) continue;
      for (const bool level_zero : {false, true}) cases.emplace_back(kind, step, level_zero);
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(, CompositeFaultTest, testing::ValuesIn(Cases()), CaseName);

/// A rule with two scopes of two details each and two item prices, in a writer. What the writer leaves goes with it.
struct RuleToWrite {
  KAVROPriceRuleEditListElement rule;
  KAVROPriceRule writer;

  ~RuleToWrite() {
    for (unsigned i = 0; i < writer.GetScopeSize(); ++i) {
      if (const std::unique_ptr<Scope> left{writer.GetScope(i)}) {
        for (const auto& [index, detail] : left->details) delete detail;
      }
    }
    for (unsigned i = 0; i < writer.GetPriceRuleItemSize(); ++i) delete writer.GetPriceRuleItem(i);
  }
};

TEST_F(FaultTest, TheRuleWriterFailsCleanlyAndWithNoLevelOpenARetryOnTheSameWriterStoresEverything) {
  for (const bool level_zero : {false, true}) {
    at_level_zero = level_zero;
    for (const Step step : {kAdd, kUpdate}) {
      SCOPED_TRACE(level_zero ? "at level 0" : "in a level");
      // At level 0 the writer works on a rule of its own.
      const auto prepare = [&]() -> Save {
        const auto written = std::make_shared<RuleToWrite>();
        written->rule.SetPriceRuleId(at_level_zero ? 2 : 1);
        written->rule.SetModtimestampTms(step);
        for (long i = 0; i < 2; ++i) {
          written->writer.SetScope(new Scope{.details = {{0, new ScopeDetail{1, "a"}}, {1, new ScopeDetail{2, "b"}}}},
                                   i);
          written->writer.SetPriceRuleItem(new KAVROPriceRuleItem{step * 2 + i + 1, "1.5"}, i);
        }
        return [=, this] {
          return step == kAdd ? written->writer.Add(written->rule, trans)
                              : written->writer.Update(written->rule, trans);
        };
      };
      // In a level the writer has consumed what it stored before the failure, as its header says.
      ASSERT_NO_FATAL_FAILURE(FailEverywhere(prepare, /*retry=*/level_zero));
    }
  }
}

}  // namespace
