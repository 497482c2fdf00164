/*
 * Drives the transaction of a company file through nested levels and through failures of the
 * commit, the disk, the rollback, the memory and the log sink. Add writes one class record and
 * Stored reads back the ids that were really committed, so most tests compare what a status
 * claimed with what the file holds. To make memory run out, the global allocation operators are
 * replaced for the whole program and share one counter. Faults are set just before the step that
 * should meet them and lifted before the file is used again.
 */
#include <kavro/lists/class.h>
#include <kavro/platform/esql.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "support/faults.h"
#include "support/fixture.h"

/// Every allocation of this program fails while this is 0. Below 0 there is no limit.
static int allocations_left = -1;

// With the counter at 2, two allocations succeed and bring it to 0; there it stays, so each later
// one fails until the counter is set again. The block comes from malloc, which is why both deletes
// below call free.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  if (allocations_left == 0) return nullptr;
  if (allocations_left > 0) --allocations_left;
  return std::malloc(size);
}
// Goes through the nothrow form, so that both forms draw on the same counter.
void* operator new(size_t size) {
  void* block = operator new(size, std::nothrow);
  return block ? block : throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }

namespace {

class TransactionTest : public CompanyFileTest {
 protected:
  // With no level open, the record's operation commits by itself; otherwise the row waits for the
  // caller's outermost commit.
  Util::Status Add(long id) {
    KAVROClassEditListElement record;
    record.SetClassId(id);
    return record.Add(trans);
  }
  // Sees committed rows only, and gives "NULL" for an empty table, because group_concat over no
  // rows is NULL.
  std::string Stored() { return Sql("SELECT group_concat(class_id) FROM abmc_class"); }
};

TEST_F(TransactionTest, LevelsNest) {
  EXPECT_LT(trans->Commit(), 0);
  EXPECT_LT(trans->Rollback(), 0);
  ASSERT_EQ(trans->BeginTransaction(), 0);
  // Each id gets an inner level of its own. Only the level of 2 is rolled back, so 1 and 3 pass to
  // the outer level and reach the file with its commit.
  for (const long id : {1, 2, 3}) {
    ASSERT_EQ(trans->BeginTransaction(), 0);
    ASSERT_OK(Add(id));
    ASSERT_EQ(id == 2 ? trans->Rollback() : trans->Commit(), 0);
  }
  // Row 3 is not committed yet, so the load succeeds only if a helper made without arguments finds
  // the transaction that is open.
  EXPECT_OK(KAVROClassEditListElement().Load(3, DBMgr::DMTransactionHelper().GetTransaction()));
  EXPECT_EQ(Stored(), "NULL");
  ASSERT_EQ(trans->Commit(), 0);
  EXPECT_EQ(Stored(), "1,3");

  ASSERT_EQ(trans->BeginTransaction(), 0);
  ASSERT_OK(Add(4));
  // Reopening with a level still open drops its work: row 4 is never stored.
  Reopen();
  EXPECT_EQ(Stored(), "1,3");
}

TEST_F(TransactionTest, AFailedCommitIsLoggedAndReportedWhoeverCommits) {
  FailOn("UPDATE", "kavro_file");  // the file's clock is stored as the outermost level commits
  ASSERT_EQ(trans->BeginTransaction(), 0);
  ASSERT_OK(Add(1));
  const long failed = trans->Commit();
  ASSERT_LT(failed, 0);
  EXPECT_EQ(LastStatus().GetStatusCode(), failed);
  EXPECT_EQ(LastStatus().GetLongAttribute("DMExtendedError"), failed);
  EXPECT_TRUE(Logged("Commit failed with SQLCODE"));
  // A failed commit does not close the level. The caller still has to roll back, and that
  // succeeds.
  ASSERT_EQ(trans->Rollback(), 0);

  // With no level open, the operation's own commit fails it.
  log.clear();
  const Util::Status status = Add(1);
  EXPECT_EQ(status.GetStatusCode(), failed);
  EXPECT_EQ(LastStatus().GetStatusCode(), failed);
  EXPECT_TRUE(Logged("commit of an operation failed"));
  Heal();
  EXPECT_EQ(Stored(), "NULL");
  EXPECT_OK(Add(1));
  EXPECT_EQ(Stored(), "1");
}

// Bases are constructed in this order and destroyed in reverse, so the disk faults are in place
// during the whole life of the fixture.
class DiskTest : protected DiskFaults, public CompanyFileTest {};

TEST_F(DiskTest, AFullDiskAtTheCommitAnswersItsOwnCodeWhoeverCommits) {
  for (const bool level_zero : {true, false}) {
    SCOPED_TRACE(level_zero ? "with no level open" : "at the caller's commit");
    KAVROClassEditListElement record;
    record.SetClassId(1);
    Util::Status status;
    if (level_zero) {
      // The rows stay in memory until the commit, which is the first to write to the disk.
      DiskFaults::FailAfter(0, SQLITE_FULL);
      status = record.Add(trans);
    } else {
      ASSERT_EQ(trans->BeginTransaction(), 0);
      ASSERT_OK(record.Add(trans));
      // Set after the insert, so that the caller's commit is the step that meets the full disk.
      DiskFaults::FailAfter(0, SQLITE_FULL);
      // Commit answers a bare number; putting it in a Status lets both ways share the checks
      // below.
      status.SetStatusCode(trans->Commit());
      EXPECT_EQ(trans->Rollback(), 0);
    }
    EXPECT_TRUE(DiskFaults::Heal());
    EXPECT_EQ(status.GetStatusCode(), ESQL::kDiskFull);
    EXPECT_EQ(LastStatus().GetLongAttribute(kavro::kExtendedError), ESQL::kDiskFull);
    EXPECT_EQ(Sql("SELECT count(*) FROM abmc_class"), "0");
    EXPECT_EQ(trans->GetNestingLevel(), 0U);
    EXPECT_TRUE(trans->IsValid());
  }
}

TEST_F(DiskTest, ACommitWhoseSyncFailsIsWrittenOverOrSaysThatItsOutcomeIsUnknown) {
  for (const int failing_syncs : {1, -1}) {
    for (const bool level_zero : {true, false}) {
      SCOPED_TRACE(std::string(level_zero ? "with no level open" : "at the caller's commit") +
                   (failing_syncs > 0 ? ", one sync fails" : ", every sync fails"));
      log.clear();
      KAVROClassEditListElement record;
      record.SetClassId(1);
      Util::Status status;
      if (level_zero) {
        DiskFaults::FailSyncs(failing_syncs);
        status = record.Add(trans);
      } else {
        ASSERT_EQ(trans->BeginTransaction(), 0);
        ASSERT_OK(record.Add(trans));
        DiskFaults::FailSyncs(failing_syncs);
        status.SetStatusCode(trans->Commit());
        EXPECT_EQ(trans->Rollback(), 0);
      }
      EXPECT_TRUE(DiskFaults::Heal());
      // After a single failed sync the commit can still be undone for certain, and the answer is a
      // plain I/O error. When every sync fails, nobody can tell what a crash would leave, and the
      // code has to say so.
      const long code = failing_syncs > 0 ? ESQL::kIoError : ESQL::kOutcomeUnknown;
      EXPECT_EQ(status.GetStatusCode(), code);
      EXPECT_EQ(LastStatus().GetLongAttribute(kavro::kExtendedError), code);
      if (level_zero && failing_syncs < 0) {
        EXPECT_STREQ(status.GetStatusMessage(), kavro::kCommitOutcomeUnknown.message);
      }
      EXPECT_EQ(Logged("what it was to store may yet be found after a crash"), failing_syncs < 0);
      // The stored clock has 18 characters: 14 digits down to the second, a point and three
      // digits. The two statements answer on two lines.
      EXPECT_EQ(Sql("SELECT count(*) FROM abmc_class; SELECT length(clock) FROM kavro_file"), "0\n18");
      EXPECT_EQ(trans->GetNestingLevel(), 0U);
      EXPECT_TRUE(trans->IsValid());
    }
  }
  KAVROClassEditListElement record;
  record.SetClassId(1);
  EXPECT_OK(record.Add(trans));
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_class"), "1");
}

TEST_F(TransactionTest, WithNoLevelOpenAnOperationShowsNoLevelOfItsOwn) {
  // The log sink sees the operation while it runs.
  std::vector<std::pair<size_t, bool>> seen;
  Util::GetOps().SetLogSink(
      [&](const Util::LogLine&) { seen.emplace_back(trans->GetNestingLevel(), trans->GetUnitOfWork() != nullptr); });
  // The failing insert makes the operation write to the log, which is what calls the sink. The
  // sink refers to locals of this test, so it is removed before they go.
  FailOn("INSERT", "abmc_class");
  EXPECT_TRUE(Add(1).Failed());
  Util::GetOps().SetLogSink(nullptr);
  ASSERT_FALSE(seen.empty());
  for (const auto& [level, unit] : seen) {
    EXPECT_EQ(level, 0U);
    EXPECT_FALSE(unit);
  }
}

TEST_F(TransactionTest, AMarkLastsUntilTheOutermostRollback) {
  // With no level open there is nothing to mark, and the transaction stays valid.
  trans->MarkFailed();
  EXPECT_TRUE(trans->IsValid());

  trans->BeginTransaction();
  ASSERT_OK(Add(1));
  trans->BeginTransaction();
  trans->MarkFailed();
  // The inner rollback succeeds but leaves the mark, since the outer level still holds work of the
  // failed unit. Only the outer rollback clears it, and row 1 goes with it.
  EXPECT_EQ(trans->Rollback(), 0);
  EXPECT_FALSE(trans->IsValid());
  EXPECT_LT(trans->Commit(), 0);
  EXPECT_EQ(trans->Rollback(), 0);
  EXPECT_OK(Add(2));
  EXPECT_EQ(Stored(), "2");
}

TEST_F(TransactionTest, AConstraintLeavesItUsableButARollbackByTheEngineDoesNot) {
  // RAISE(ROLLBACK) makes SQLite end the whole transaction by itself, unlike the duplicate key
  // below, which undoes one statement only.
  Sql("CREATE TRIGGER t BEFORE INSERT ON abmc_class WHEN new.class_id = 9 BEGIN SELECT RAISE(ROLLBACK, 'no'); END");
  trans->BeginTransaction();
  ASSERT_OK(Add(1));
  EXPECT_EQ(Add(1).GetLongAttribute("DMExtendedError"), -193);
  EXPECT_EQ(trans->GetSqlCode(), -193);
  EXPECT_TRUE(trans->IsValid());

  EXPECT_CODE(-6032, Add(9));
  // Row 1 is already gone, so further work is refused with -6030. Were it let through, row 2 could
  // be stored without the rest of its unit.
  EXPECT_CODE(-6030, Add(2));
  EXPECT_LT(trans->Commit(), 0);
  EXPECT_EQ(trans->Rollback(), 0);
  EXPECT_EQ(Stored(), "NULL");
}

TEST_F(TransactionTest, ARollbackThatFailsLetsNothingPassForStored) {
  const StatementFaults faults;
  // Opens the file again now that the statement faults exist.
  Reopen();
  ASSERT_OK(Add(1));
  trans->BeginTransaction();
  ASSERT_OK(Add(2));
  StatementFaults::FailAfter(0);
  EXPECT_LT(trans->Rollback(), 0);
  // Row 2 has not been undone yet, so work must be refused until a rollback gets through.
  EXPECT_TRUE(KAVROClassEditListElement::UpdateDispIndex({{1, 5}}, trans).Failed());
  EXPECT_EQ(trans->Rollback(), 0);
  EXPECT_OK(Add(3));
  EXPECT_EQ(Stored(), "1,3");
}

TEST_F(TransactionTest, RunningOutOfMemoryIsAStatusAndLeavesNoLevelBehind) {
  bool struck = true;
  // Each round allows one allocation more than the last, so every allocation on the way gets its
  // turn to fail. The loop ends with the first round that does not use up its allowance.
  for (int count = 0; struck; ++count) {
    Close();
    allocations_left = count;
    const bool opened = DBMgr::CompanyFile::Open(path, options, &file).Succeeded();
    if (opened) trans = file->GetOwnTransaction();
    const bool first = opened && Add(1).Succeeded();
    const bool begun = opened && trans->BeginTransaction() == 0;
    const bool second = begun && Add(2).Succeeded() && trans->Commit() == 0;
    if (begun && !second) trans->Rollback();
    // Reads whether the counter ran down to 0 and lifts the limit in one step, so the checks below
    // have memory again.
    struck = std::exchange(allocations_left, -1) == 0;
    if (!opened) continue;

    ASSERT_OK(Add(3)) << count;
    // The file must agree with each status: if the first add succeeded and the second unit failed,
    // it holds "1,3".
    ASSERT_EQ(Stored(), std::string(first ? "1," : "") + (second ? "2," : "") + "3") << count;
    Sql("DELETE FROM abmc_class");
  }
}

TEST_F(TransactionTest, WhatALogSinkThrowsStaysInside) {
  Util::GetOps().SetLogSink([](const Util::LogLine&) { throw 1; });
  ASSERT_OK(Add(1));
  EXPECT_CODE(-6032, Add(1));
}

/// Like an application's global object, it is older than anything that the libraries make on first use.
struct SavesAtExit {
  // The file is set only in the child process of the exit test; everywhere else this destructor
  // returns at once.
  ~SavesAtExit() {
    if (!file) return;
    KAVROClassEditListElement record;
    record.SetClassId(7);
    // Row 7 does not exist yet, so these updates run through the whole status history before the
    // add that counts.
    for (size_t i = 0; i < Util::StatusHistory::kCapacity; ++i) record.Update(file->GetOwnTransaction()).Ignore();
    record.Add(file->GetOwnTransaction()).Ignore();
  }
  std::unique_ptr<DBMgr::CompanyFile> file;
} saves_at_exit;

TEST_F(TransactionTest, AGlobalObjectMaySaveWhileTheProgramEnds) {
  Close();
  const auto program = [&] {
    DBMgr::CompanyFile::Open(path, options, &saves_at_exit.file).Ignore();
    // Uses the libraries before the exit, so that what they make on first use is younger than
    // saves_at_exit and is destroyed before it.
    for (size_t i = 0; i < Util::StatusHistory::kCapacity; ++i) {
      KAVROClassEditListElement().Load(7, saves_at_exit.file->GetOwnTransaction()).Ignore();
    }
    std::exit(0);
  };
  EXPECT_EXIT(program(), testing::ExitedWithCode(0), "");
  EXPECT_EQ(Stored(), "7");
}

TEST_F(TransactionTest, AHelperBorrowsATransactionOnlyWhenAskedTo) {
  using Helper = DBMgr::DMTransactionHelper;
  EXPECT_EQ(Helper(nullptr, nullptr).GetTransaction(), nullptr);
  EXPECT_EQ(Helper(file.get(), trans).GetTransaction(), trans);
  // 2^32 does not fit in an id. The failure is wanted here, so that the next helper can be seen to
  // replace the last status with a success.
  EXPECT_CODE(-6032, Add(1L << 32));
  EXPECT_NE(Helper(file.get(), nullptr).GetTransaction(), nullptr);
  EXPECT_OK(LastStatus());
  Close();
  EXPECT_EQ(Helper().GetTransaction(), nullptr);
  EXPECT_TRUE(LastStatus().Failed());
}

TEST_F(TransactionTest, StampsRiseAcrossTheSecondsOfALevel) {
  ASSERT_EQ(trans->BeginTransaction(), 0);
  // 1.1 seconds are sure to cross the start of a new second, where a badly carried stamp would
  // fall back.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1100);
  for (long id = 1; std::chrono::steady_clock::now() < until; ++id) ASSERT_OK(Add(id));
  ASSERT_EQ(trans->Commit(), 0);

  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_class WHERE db_modified_tms NOT GLOB "
                "'[12][0-9][0-9][0-9][01][0-9][0-3][0-9][0-2][0-9][0-5][0-9][0-5][0-9].[0-9][0-9][0-9]'"),
            "0");
  // The ids are consecutive, so each row is joined to the one added after it. Equal stamps pass; a
  // falling one is counted.
  EXPECT_EQ(Sql("SELECT count(*) FROM abmc_class a JOIN abmc_class b ON b.class_id = a.class_id + 1 "
                "WHERE b.db_modified_tms < a.db_modified_tms"),
            "0");
  EXPECT_EQ(Sql("SELECT count(DISTINCT substr(db_modified_tms, 1, 14)) > 1 FROM abmc_class"), "1");
  EXPECT_EQ(Sql("SELECT max(db_modified_tms) = (SELECT clock FROM kavro_file) FROM abmc_class"), "1");
}

}  // namespace
