// A second process on the same file: one that is killed, one that writes, and one that holds the lock.

#include <kavro/items/item.h>
#include <kavro/lists/class.h>
#include <kavro/maintenance/name_contacts.h>
#include <kavro/maintenance/sql_sort.h>
#include <kavro/names/customer.h>
#include <kavro/names/vendor.h>
#include <kavro/payroll/employee.h>
#include <kavro/platform/esql.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string_view>

#include "proof/composites.h"
#include "support/faults.h"
#include "support/fixture.h"

/// AddressSanitizer holds back 256 MB of freed memory by default, which makes forked children slow.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=8"; }

namespace {

/// A forked process with a pipe to its parent. The company file must be closed when it starts.
class Child {
 public:
  explicit Child(const std::function<void(Child&)>& work) {
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    pid_ = fork();
    pipe_ = ends[pid_ == 0];
    close(ends[pid_ != 0]);
    if (pid_ != 0) return;
    alarm(300);  // it must not outlive a parent that hangs
    work(*this);
    _exit(0);
  }
  ~Child() {
    Kill();
    close(pipe_);
  }

  /// For the child.
  static void Require(bool condition) {
    if (!condition) _exit(1);
  }
  void Tell(long number) const { Require(write(pipe_, &number, sizeof(number)) == sizeof(number)); }

  /// The next number that the child told; false once it has ended.
  bool Hear(long& number) const { return read(pipe_, &number, sizeof(number)) == sizeof(number); }
  /// False when the child had failed.
  bool Kill() {
    if (!ended_) kill(pid_, SIGKILL);
    HasEnded(0);
    return WIFSIGNALED(status_) ? WTERMSIG(status_) == SIGKILL : WEXITSTATUS(status_) == 0;
  }
  bool HasEnded(int flags = WNOHANG) { return ended_ = ended_ || waitpid(pid_, &status_, flags) == pid_; }

 private:
  pid_t pid_;
  int pipe_;
  int status_ = 0;
  bool ended_ = false;
};

class ProcessTest : protected DiskFaults, protected StatementFaults, public CompanyFileTest {
 protected:
  /// Seeded by --gtest_random_seed under --gtest_shuffle, and always the same without.
  std::mt19937 random{testing::GTEST_FLAG(shuffle) ? unsigned(testing::UnitTest::GetInstance()->random_seed()) : 1U};

  unsigned Below(unsigned limit) { return static_cast<unsigned>(random() % limit); }

  /// In the child: opens the file and arms the kill of round `kills`. One round in three is killed by the clock, one
  /// at a counted statement and one at a counted disk write, `step` from now.
  void ArmKill(int kills, int step) {
    Reopen();
    MakeFaultsFatal();
    if (kills % 3 == 1) StatementFaults::FailAfter(step);
    if (kills % 3 == 2) DiskFaults::FailAfter(step, 0);
  }
};

constexpr Composite::Kind kKinds[] = {Composite::kCustomer, Composite::kItem, Composite::kEmployee};

/// Transaction n adds the records numbered n, changes those numbered n - 1, and deletes those numbered n - 3.
void Transact(long n, DBMgr::DMTransaction* trans) {
  Child::Require(trans->BeginTransaction() == 0);
  for (const Composite::Kind kind : kKinds) {
    for (const long number : {n, n - 1, n - 3}) {
      if (number < 1) continue;
      const auto record = Composite::Make(kind, number);
      Child::Require(record->Load(trans).GetStatusCode() == (number == n ? 6042 : 0));
      if (number > n - 3) record->Edit(n);
      const Util::Status status = number == n       ? record->Add(trans)
                                  : number == n - 1 ? record->Update(trans)
                                                    : record->Delete(trans);
      Child::Require(status.Succeeded());
    }
  }
  Child::Require(trans->Commit() == 0);
}

TEST_F(ProcessTest, AKilledWriterLosesNoCommitAndLeavesNoPartOfAnother) {
  long committed = 0;
  for (int kills = 0; kills < 200; ++kills) {
    // Where a kill by the clock lands depends on the machine, so two in three come at a counted step.
    const bool timed = kills % 3 == 0;
    const int step = static_cast<int>(Below(600));
    Close();
    Child child([&](Child& self) {
      ArmKill(kills, step);
      for (long n = committed + 1;; ++n) {
        Transact(n, trans);
        self.Tell(n);
        if (n % 2 == 0) Reopen();  // closing moves the log into the file
      }
    });
    if (timed) {
      for (unsigned commits = Below(3); commits > 0; --commits) ASSERT_TRUE(child.Hear(committed));
      usleep(Below(8000));
      child.Kill();
    }
    while (child.Hear(committed)) continue;
    ASSERT_TRUE(child.Kill());

    SCOPED_TRACE("kill " + std::to_string(kills) + ", after transaction " + std::to_string(committed));
    Reopen();
    ASSERT_EQ(Sql("PRAGMA integrity_check; PRAGMA foreign_key_check"), "ok");
    // The kill may have come between a commit and the word of it.
    const long stored = std::stol(Sql("SELECT count(*) FROM abmc_item_user"));
    ASSERT_THAT(stored, testing::AnyOf(committed, committed + 1));
    committed = stored;

    for (const Composite::Kind kind : kKinds) {
      for (long number = std::max(stored - 3, 1L); number <= stored + 1; ++number) {
        const auto record = Composite::Make(kind, number);
        const Util::Status status = record->Load(trans);
        ASSERT_TRUE(status.Succeeded());
        const long expected = number > stored || number == stored - 3 ? 0 : std::min(number + 1, stored);
        ASSERT_EQ(kavro::IsNoRecord(status) ? 0 : record->Version(), expected) << kind << " " << number;
      }
    }
    ASSERT_FALSE(Sql("SELECT name FROM abmc_customer_user UNION SELECT name FROM abmc_employee UNION "
                     "SELECT city FROM abmc_contacts UNION SELECT city FROM abmc_ship_to UNION "
                     "SELECT field FROM abmc_custom_field INTERSECT SELECT '" +
                     VersionText(stored + 1) + "'")
                     .size());
  }
}

/// The saves of Transact one after the other, each with no level open and so a unit of its own.
struct Save {
  Composite::Kind kind;
  long number;
  long n;  ///< the transaction that it belongs to, and the version that it stores, or 0 for a Delete

  static std::vector<Save> All(long transactions) {
    std::vector<Save> saves;
    for (long n = 1; n <= transactions; ++n) {
      for (const Composite::Kind kind : kKinds) {
        for (const long number : {n, n - 1, n - 3}) {
          if (number >= 1) saves.push_back({kind, number, n});
        }
      }
    }
    return saves;
  }

  void Run(DBMgr::DMTransaction* trans) const {
    const auto record = Composite::Make(kind, number);
    Child::Require(record->Load(trans).GetStatusCode() == (number == n ? 6042 : 0));
    if (number > n - 3) record->Edit(n);
    const Util::Status status = number == n       ? record->Add(trans)
                                : number == n - 1 ? record->Update(trans)
                                                  : record->Delete(trans);
    Child::Require(status.Succeeded());
  }

  long Version() const { return number == n - 3 ? 0 : n; }
};

TEST_F(ProcessTest, AKilledWriterWithNoLevelOpenLeavesEachRecordWholeOrUntouched) {
  const std::vector<Save> saves = Save::All(400);
  size_t done = 0;
  for (int kills = 0; kills < 100; ++kills) {
    const bool timed = kills % 3 == 0;
    const int step = static_cast<int>(Below(200));
    Close();
    Child child([&](Child& self) {
      ArmKill(kills, step);
      for (size_t next = done; next < saves.size(); ++next) {
        saves[next].Run(trans);
        self.Tell(static_cast<long>(next + 1));
        if (next % 8 == 7) Reopen();
      }
    });
    long told = static_cast<long>(done);
    if (timed) {
      for (unsigned heard = Below(6); heard > 0; --heard) ASSERT_TRUE(child.Hear(told));
      usleep(Below(8000));
      child.Kill();
    }
    while (child.Hear(told)) continue;
    ASSERT_TRUE(child.Kill());

    SCOPED_TRACE("kill " + std::to_string(kills) + ", after save " + std::to_string(told));
    Reopen();
    ASSERT_EQ(Sql("PRAGMA integrity_check; PRAGMA foreign_key_check"), "ok");
    // The kill may have come between a save and the word of it. Either way each record is as one of the two left it.
    const auto versions_after = [&](size_t count) {
      std::map<std::pair<Composite::Kind, long>, long> versions;
      for (size_t i = 0; i < count; ++i) versions[{saves[i].kind, saves[i].number}] = saves[i].Version();
      return versions;
    };
    std::map<std::pair<Composite::Kind, long>, long> stored;
    for (const Composite::Kind kind : kKinds) {
      for (long number = 1; number <= saves[static_cast<size_t>(told)].n + 1; ++number) {
        const auto record = Composite::Make(kind, number);
        const Util::Status status = record->Load(trans);
        ASSERT_TRUE(status.Succeeded());
        if (const long version = kavro::IsNoRecord(status) ? 0 : record->Version()) stored[{kind, number}] = version;
      }
    }
    const auto matches = [&](size_t count) {
      auto expected = versions_after(count);
      std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
      return expected == stored;
    };
    done = static_cast<size_t>(told) + (matches(static_cast<size_t>(told)) ? 0 : 1);
    ASSERT_TRUE(matches(done));
    // Nor is there a part of a record that none of them holds.
    long live_customers = 0;
    long live_employees = 0;
    for (const auto& [key, version] : stored) {
      live_customers += key.first == Composite::kCustomer;
      live_employees += key.first == Composite::kEmployee;
    }
    ASSERT_EQ(Sql("SELECT count(*) FROM abmc_customer_user; SELECT count(*) FROM abmc_employee"),
              std::to_string(live_customers) + "\n" + std::to_string(live_employees));
  }
}

TEST_F(ProcessTest, AReaderMissesNothingThatAnotherProcessCommits) {
  constexpr long kCustomers = 300;
  Sql("UPDATE kavro_file SET clock = '29990101000000.000'");  // as if the wall clock had been set back
  trans->BeginTransaction();
  for (long number = 1; number <= kCustomers; ++number) {
    const auto customer = Composite::Make(Composite::kCustomer, number);
    customer->Edit(1);
    ASSERT_OK(customer->Add(trans));
  }
  ASSERT_EQ(trans->Commit(), 0);
  Close();

  // Each customer changes once, so a change that is missed stays missed.
  Child writer([&](Child&) {
    Reopen();
    for (long number = 1; number <= kCustomers; ++number) {
      KAVROCustomerEditListElement customer;
      Child::Require(customer.Load(number * 8, trans).Succeeded() && trans->BeginTransaction() == 0);
      number % 2 ? customer.SetName("changed") : customer.SetEndBalanceAmt("1");
      Child::Require(customer.Update(trans).Succeeded());
      usleep(Below(2000));
      Child::Require((number % 7 ? trans->Commit() : trans->Rollback()) == 0);
    }
  });
  Reopen();
  std::map<long, std::string> seen;
  const auto load_changes = [&] {
    return Walk<CustomerEDIterator>([&](auto out) { CustomerEditList().LoadElementsByModTime(out, trans); },
                                    [&](const auto& customer) {
                                      return seen[customer.GetCustomerId()] =
                                                 customer.GetName() + TEXT(customer, EndBalanceAmt);
                                    });
  };
  while (!writer.HasEnded()) ASSERT_NE(load_changes(), "<failed>");
  ASSERT_TRUE(writer.Kill());
  load_changes();
  EXPECT_EQ(load_changes(), "");
  for (long number = 1; number <= kCustomers; ++number) {
    ASSERT_EQ(seen[number * 8], number % 7 == 0 ? "v1" : number % 2 ? "changed" : "v11.00000") << number;
  }
}

/// Runs a step once, right after the library's next statement that begins with `prefix` and names `table`. That is
/// where another process may come in between.
struct Between {
  static inline std::string_view prefix;
  static inline std::string_view table;
  static inline std::function<void()> step;

  static int Watch(sqlite3* db, char**, const sqlite3_api_routines*) {
    if (sqlite3_db_mutex(db)) return SQLITE_OK;  // only the library's connections go without a mutex
    return sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, Finished, nullptr);
  }
  static int Finished(unsigned, void*, void* statement, void*) {
    const std::string_view sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (step && sql.starts_with(prefix) && sql.find(table) != std::string_view::npos) std::exchange(step, nullptr)();
    return 0;
  }
};

/// Gives vendor 9 a current bank account with this number.
void SetAccount(KAVROVendorEditListElement& vendor, const char* number) {
  KAVROVendorBankAccountEditElement& account = *vendor.GetCurrentBankAccount();
  account.SetVendorId(9);
  account.SetBankRefName("Bank");
  account.SetBankAccountType(1);
  account.SetBankRoutingNum("021000021");
  account.SetBankAccountNum(number);
}

/// Vendor 9 with the bank account "first", stored and loaded.
KAVROVendorEditListElement StoredVendor(DBMgr::DMTransaction* trans) {
  KAVROVendorEditListElement vendor;
  vendor.SetNewVendorId(9);
  vendor.SetName("Vendor");
  SetAccount(vendor, "first");
  EXPECT_OK(vendor.Add(trans));
  EXPECT_OK(vendor.Load(9, trans));
  return vendor;
}

TEST_F(ProcessTest, AWriteWithNoLevelOpenDecidesOnNoRowThatAnotherProcessChangesMeanwhile) {
  StoredVendor(trans);
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  Close();
  // The other process gives the vendor a new bank account too, with no level open.
  Child other([&](Child& self) {
    Reopen();
    char byte;
    Child::Require(read(go[0], &byte, 1) == 1);
    KAVROVendorEditListElement vendor;
    Child::Require(vendor.Load(9, trans).Succeeded());
    SetAccount(vendor, "theirs");
    Child::Require(vendor.Update(trans).Succeeded());
    self.Tell(1);
  });
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(Between::Watch));
  Reopen();
  KAVROVendorEditListElement vendor;
  ASSERT_OK(vendor.Load(9, trans));
  SetAccount(vendor, "ours");
  // It sets out after this process has read the current account and before this process writes, and waits for
  // this process's lock, as it would for a level of the caller's.
  Between::prefix = "SELECT";
  Between::table = "abmc_vendor_bank_account";
  Between::step = [&] { EXPECT_EQ(write(go[1], "x", 1), 1); };
  EXPECT_OK(vendor.Update(trans));
  EXPECT_FALSE(std::exchange(Between::step, nullptr));
  long done = 0;
  EXPECT_TRUE(other.Hear(done));
  ASSERT_TRUE(other.Kill());
  close(go[0]);
  close(go[1]);

  // The other write read what this one stored, and the vendor keeps one current bank account.
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_vendor_bank_account WHERE vendor_id = 9 AND expired_date IS NULL"), "1");
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_vendor_bank_account WHERE vendor_id = 9"), "3");
  KAVROVendorEditListElement stored;
  ASSERT_OK(stored.Load(9, trans));
  EXPECT_EQ(TEXT(*stored.GetCurrentBankAccount(), BankAccountNum), "theirs");
}

TEST_F(ProcessTest, ALockThatIsHeldTooLongFailsAWriteAndNoRead) {
  KAVROVendorEditListElement vendor = StoredVendor(trans);
  Close();
  Child holder([&](Child& self) {
    Reopen();
    self.Tell(trans->BeginTransaction());
    pause();
  });
  long begun = -1;
  ASSERT_TRUE(holder.Hear(begun) && begun == 0);
  Reopen();

  KAVROClassEditListElement record;
  EXPECT_CODE(6042, record.Load(1, trans));
  const Util::Status status = record.Add(trans);
  EXPECT_CODE(-6032, status);
  EXPECT_EQ(status.GetLongAttribute("DMExtendedError"), ESQL::kLockTimeout);
  // So does a Delete that runs in a transaction of its own.
  const Util::Status deleted = vendor.Delete(trans);
  EXPECT_CODE(ESQL::kLockTimeout, deleted);
  EXPECT_EQ(deleted.GetLongAttribute("DMExtendedError"), ESQL::kLockTimeout);
  ASSERT_TRUE(holder.Kill());
  EXPECT_OK(record.Add(trans));
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_vendor_user"), "1");
}

TEST_F(ProcessTest, AWriteWithNoLevelOpenThatReadsFirstWaitsForTheLock) {
  KAVROVendorEditListElement vendor = StoredVendor(trans);
  Close();
  // It holds the lock for a while, and then lets it go without a change.
  Child holder([&](Child& self) {
    Reopen();
    self.Tell(trans->BeginTransaction());
    usleep(300'000);
    self.Tell(trans->Rollback());
    pause();
  });
  long begun = -1;
  ASSERT_TRUE(holder.Hear(begun) && begun == 0);
  Reopen();
  // Only the bank account changes, so the first statement reads the current one.
  vendor.GetCurrentBankAccount()->SetBankAccountNum("second");
  EXPECT_OK(vendor.Update(trans));
  long ended = -1;
  EXPECT_TRUE(holder.Hear(ended) && ended == 0);
  KAVROVendorEditListElement stored;
  ASSERT_OK(stored.Load(9, trans));
  EXPECT_EQ(TEXT(*stored.GetCurrentBankAccount(), BankAccountNum), "second");
}

/// The reads of the library, each with no level open: those that fail. One that waited for the lock would fail.
std::vector<std::string> ReadEverything(DBMgr::DMTransaction* trans) {
  std::vector<std::string> faults;
  const auto note = [&](const std::string& what, bool done) {
    if (!done) faults.push_back(what + " failed");
  };
  for (const Composite::Kind kind : {Composite::kCustomer, Composite::kVendor, Composite::kItem, Composite::kEmployee,
                                     Composite::kAccount, Composite::kOtherName, Composite::kPayrollItem}) {
    note("load of kind " + std::to_string(kind), Composite::Make(kind, 1)->Load(trans).Succeeded());
  }
  const auto walk = [&](auto load) {
    return CompanyFileTest::Walk<CustomerEDIterator>(load, [](const auto& c) { return c.GetCustomerId(); });
  };
  note("customer list", walk([&](auto out) { CustomerEditList().Load(out, trans); }) != "<failed>");
  note("customers by stamp",
       walk([&](auto out) { CustomerEditList().LoadElementsByModTime(out, trans); }) != "<failed>");
  DisplayIndexNextTag tag{};  // the one vendor, whom the other process leaves alone
  note("display index", KAVROVendorEditListElement::BatchLoadDispIndex(&tag, 1, trans).Succeeded());
  std::vector<int> ids(1);
  note("sort", KAVROSQLSort::SQLSort(ids.data(), 1, KAVROSQLSort::kItems));
  note("duplicate contacts", !KAVRODupedNameIDDetector().DetectDupedNameIDs().Failed());
  long count = -1;
  note("stray contacts", KAVROCleanUpVelMarElements().VerifyNameContacts(trans, &count).Succeeded());
  return faults;
}

TEST_F(ProcessTest, ReadsWithNoLevelOpenNeitherWaitForNorFailOnAnotherProcessThatHoldsTheLockOrCommits) {
  for (const Composite::Kind kind : {Composite::kCustomer, Composite::kVendor, Composite::kItem, Composite::kEmployee,
                                     Composite::kAccount, Composite::kOtherName, Composite::kPayrollItem}) {
    const auto record = Composite::Make(kind, 1);
    record->Edit(1);
    ASSERT_OK(record->Add(trans));
  }
  Close();
  for (const bool committing : {false, true}) {
    SCOPED_TRACE(committing ? "while it commits" : "while it holds the lock");
    Child other([&](Child& self) {
      Reopen();
      if (!committing) {
        self.Tell(trans->BeginTransaction());
        pause();
      }
      for (long n = 2;; ++n) {
        const auto record = Composite::Make(Composite::kCustomer, n % 50 + 2);
        record->Edit(n);
        Child::Require((n < 52 ? record->Add(trans) : record->Update(trans)).Succeeded());
        if (n == 2) self.Tell(0);
      }
    });
    long told = -1;
    ASSERT_TRUE(other.Hear(told) && told == 0);
    Reopen();
    for (int round = 0; round < (committing ? 20 : 1); ++round) {
      EXPECT_THAT(ReadEverything(trans), testing::IsEmpty());
    }
    EXPECT_EQ(trans->GetNestingLevel(), 0U);
    EXPECT_TRUE(trans->IsValid());
    if (committing) {
      EXPECT_GT(std::stol(Sql("SELECT count(*) FROM abmc_customer_user")), 3);
    }
    ASSERT_TRUE(other.Kill());
    Close();
  }
  Reopen();
}

/// Another process that tries to commit a row of the table "probe" whenever it is asked, without waiting, and tells
/// the SQLite result.
class Prober {
 public:
  /// The company file must be closed.
  explicit Prober(const std::filesystem::path& path)
      : asks_(MakePipe()), child_([&, path](Child& self) {
          close(asks_[1]);
          sqlite3* other = nullptr;
          sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr);
          for (char byte; read(asks_[0], &byte, 1) == 1;) {
            self.Tell(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO probe VALUES (1); COMMIT", nullptr, nullptr,
                                   nullptr));
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
          }
        }) {
    close(asks_[0]);
  }
  ~Prober() { close(asks_[1]); }

  /// Whether it could commit just now.
  bool CanCommit() {
    long result = -1;
    EXPECT_EQ(write(asks_[1], "x", 1), 1);
    EXPECT_TRUE(child_.Hear(result));
    EXPECT_THAT(result, testing::AnyOf(SQLITE_OK, SQLITE_BUSY));
    return result == SQLITE_OK;
  }

 private:
  static std::array<int, 2> MakePipe() {
    std::array<int, 2> ends{};
    EXPECT_EQ(pipe(ends.data()), 0);
    return ends;
  }

  std::array<int, 2> asks_;
  Child child_;
};

template <class Iterator, class Element, class Load>
Element Listed(Load load, long (Element::*id)() const, long wanted) {
  Element found;
  CompanyFileTest::Walk<Iterator>(load, [&](const Element& element) {
    if ((element.*id)() == wanted) found = element;
    return 0;
  });
  EXPECT_EQ((found.*id)(), wanted) << "the list does not deliver it";
  return found;
}

TEST_F(ProcessTest, AWriteWithNoLevelOpenThatReadsFirstHoldsTheLockFromItsFirstRead) {
  const auto no_groups = [](short) { return false; };
  struct Case {
    const char* name;
    /// Calls `arm` right before the save, after what reads the element.
    std::function<Util::Status(DBMgr::DMTransaction*, const std::function<void()>& arm)> save;
    std::string stored;  ///< plain SQL that shows the change
  };
  const Case cases[] = {
      {"a customer from the list",
       [](auto trans, const auto& arm) {
         auto customer = Listed<CustomerEDIterator>([&](auto out) { CustomerEditList().Load(out, trans); },
                                                    &KAVROCustomerEditListElement::GetCustomerId, 8);
         customer.SetName("changed");
         arm();
         return customer.Update(trans);
       },
       "SELECT name FROM abmc_customer_user WHERE customer_id = 8"},
      {"a vendor from the list",
       [](auto trans, const auto& arm) {
         auto vendor = Listed<VendorEDIterator>([&](auto out) { VendorEditList().Load(out, trans); },
                                                &KAVROVendorEditListElement::GetVendorId, 9);
         vendor.SetName("changed");
         arm();
         return vendor.Update(trans);
       },
       "SELECT name FROM abmc_vendor_user WHERE vendor_id = 9"},
      {"an item from the list",
       [&](auto trans, const auto& arm) {
         auto item = Listed<ItemEDIterator>([&](auto out) { ItemEditList().Load(out, trans); },
                                            &KAVROItemEditListElement::GetItemId, 10);
         item.SetName("changed");
         arm();
         return item.Update(no_groups, trans);
       },
       "SELECT name FROM abmc_item_user WHERE item_id = 10"},
      {"an employee from the list",
       [](auto trans, const auto& arm) {
         auto employee = Listed<EmployeeEDIterator>([&](auto out) { EmployeeEditList().Load(out, trans); },
                                                    &KAVROEmployeeEditListElement::GetEmployeeId, 11);
         employee.SetName("changed");
         arm();
         return employee.Update(trans);
       },
       "SELECT name FROM abmc_employee WHERE employee_id = 11"},
      {"a vendor whose bank account changed",
       [](auto trans, const auto& arm) {
         KAVROVendorEditListElement vendor;
         EXPECT_OK(vendor.Load(9, trans));
         vendor.GetCurrentBankAccount()->SetBankAccountNum("changed");
         arm();
         return vendor.Update(trans);
       },
       "SELECT count(*) FROM abmc_vendor_bank_account WHERE vendor_id = 9"},
  };
  for (const Composite::Kind kind :
       {Composite::kCustomer, Composite::kVendor, Composite::kItem, Composite::kEmployee}) {
    const auto record = Composite::Make(kind, 1);
    record->Edit(1);
    ASSERT_OK(record->Add(trans));
  }
  Sql("CREATE TABLE probe (x)");
  Close();
  Prober other(path);
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(Between::Watch));
  Reopen();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // Another process's commit between the save's first read and its first write, even on another table, would
    // leave the save's reads out of date. It cannot come: the save holds the lock from its first statement on.
    bool committed = true;
    const std::string before = Sql(test.stored);
    EXPECT_OK(test.save(trans, [&] {
      Between::prefix = "SELECT";
      Between::table = "";
      Between::step = [&] { committed = other.CanCommit(); };
    }));
    EXPECT_FALSE(std::exchange(Between::step, nullptr));
    EXPECT_FALSE(committed);
    EXPECT_NE(Sql(test.stored), before);
    EXPECT_EQ(trans->GetNestingLevel(), 0U);
    EXPECT_TRUE(trans->IsValid());
  }
  // Nothing holds the lock now.
  EXPECT_TRUE(other.CanCommit());
  EXPECT_EQ(Sql("SELECT name FROM abmc_customer_user UNION SELECT name FROM abmc_vendor_user UNION "
                "SELECT name FROM abmc_item_user UNION SELECT name FROM abmc_employee"),
            "changed");
}

TEST_F(ProcessTest, AWriteThatReadsFirstGivesUpOnALockHeldTooLong) {
  KAVROVendorEditListElement vendor = StoredVendor(trans);
  Close();
  Child holder([&](Child& self) {
    Reopen();
    self.Tell(trans->BeginTransaction());
    pause();
  });
  long begun = -1;
  ASSERT_TRUE(holder.Hear(begun) && begun == 0);
  Reopen();
  vendor.GetCurrentBankAccount()->SetBankAccountNum("second");
  const Util::Status status = vendor.Update(trans);
  EXPECT_EQ(status.GetLongAttribute("DMExtendedError"), ESQL::kLockTimeout);
  EXPECT_EQ(trans->GetNestingLevel(), 0U);
  EXPECT_TRUE(trans->IsValid());
  ASSERT_TRUE(holder.Kill());
  EXPECT_OK(vendor.Update(trans));
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_vendor_bank_account WHERE vendor_id = 9 AND expired_date IS NULL"), "1");
}

TEST_F(ProcessTest, ACommitWhoseSyncFailedIsNotFoundAfterAKill) {
  for (const bool level_zero : {true, false}) {
    for (const int failing_syncs : {1, -1}) {
      SCOPED_TRACE(std::string(level_zero ? "with no level open" : "at the caller's commit") +
                   (failing_syncs > 0 ? ", one sync fails" : ", every sync fails"));
      Close();
      std::filesystem::remove(path);
      Reopen();
      Close();
      Child child([&](Child& self) {
        Reopen();
        // A first commit, so that the log is under way and the next sync is that of a commit.
        const auto committed = Composite::Make(Composite::kCustomer, 2);
        committed->Edit(1);
        Child::Require(committed->Add(trans).Succeeded());
        const auto failed = Composite::Make(Composite::kCustomer, 1);
        failed->Edit(1);
        long code = 0;
        if (level_zero) {
          DiskFaults::FailSyncs(failing_syncs);
          code = failed->Add(trans).GetStatusCode();
        } else {
          Child::Require(trans->BeginTransaction() == 0 && failed->Add(trans).Succeeded());
          DiskFaults::FailSyncs(failing_syncs);
          code = trans->Commit();
          Child::Require(trans->Rollback() == 0);
        }
        Child::Require(DiskFaults::Heal());
        self.Tell(code);
        std::raise(SIGKILL);
      });
      long code = 0;
      ASSERT_TRUE(child.Hear(code));
      ASSERT_TRUE(child.Kill());
      Reopen();
      ASSERT_EQ(Sql("PRAGMA integrity_check; PRAGMA foreign_key_check"), "ok");
      const auto committed = Composite::Make(Composite::kCustomer, 2);
      ASSERT_OK(committed->Load(trans));
      EXPECT_EQ(committed->Version(), 1);
      const auto failed = Composite::Make(Composite::kCustomer, 1);
      const Util::Status load = failed->Load(trans);
      ASSERT_TRUE(load.Succeeded());
      if (failing_syncs > 0) {
        // The caller was told that nothing was stored, and nothing is.
        EXPECT_EQ(code, ESQL::kIoError);
        EXPECT_TRUE(kavro::IsNoRecord(load));
        EXPECT_EQ(Sql("SELECT count(*) FROM abmc_customer_user; SELECT count(*) FROM abmc_ship_to"), "1\n1");
      } else {
        // Where that cannot be made sure of, the caller is told so, and the record is whole or absent.
        EXPECT_EQ(code, ESQL::kOutcomeUnknown);
        EXPECT_TRUE(kavro::IsNoRecord(load) || failed->Version() == 1);
      }
    }
  }
}

}  // namespace
