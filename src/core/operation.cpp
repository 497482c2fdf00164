#include "core/operation.h"

#include <kavro/platform/esql.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

namespace kavro {
namespace {

int open_operations = 0;
/// What the outermost operation has saved so far: a unit for each transaction level that it saved in.
std::vector<std::shared_ptr<DBMgr::UnitOfWork>> operation_work;

/// A text that the outermost operation changed, with what it held before. That may be a secret, so it is wiped.
struct Change {
  char* text;
  std::vector<char> before;
};
std::vector<Change> changes;

/// Whether the outermost operation is a unit of its own, and what it consumes once it has succeeded.
bool in_unit = false;
std::vector<std::function<void()>> consumptions;
/// The calls back into the host under way when the outermost operation began.
int outer_callbacks = 0;

void EndChanges(bool undo) {
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
    if (undo) std::copy(change->before.begin(), change->before.end(), change->text);
    for (volatile char& byte : change->before) byte = 0;
  }
  changes.clear();
}

template <class Body>
Status WithoutExceptions(const Body& body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return Status::GetAllocFailed();
  } catch (...) {
    return Status::GetFailed();
  }
}

}  // namespace

bool WithinOperation() { return open_operations > 0 && Util::CallbackScope::Depth() <= outer_callbacks; }

void RestoreOnFailure(char* text, size_t size) {
  if (open_operations == 0 || !text) return;
  const size_t length = std::min(strnlen(text, size) + 1, size);
  changes.push_back({text, std::vector<char>(text, text + length)});
}

void ConsumeWhenStored(std::function<void()> consume) {
  if (open_operations > 0 && in_unit) {
    consumptions.push_back(std::move(consume));
  } else {
    consume();
  }
}

void ForgetChangesIn(const void* object, size_t size) {
  const char* begin = static_cast<const char*>(object);
  std::erase_if(changes, [&](Change& change) {
    if (change.text < begin || change.text >= begin + size) return false;
    for (volatile char& byte : change.before) byte = 0;
    return true;
  });
}

void ChangeFlag::MarkSaved(const DMTransaction* trans) {
  if (!IsRaised()) return;
  std::shared_ptr<const DBMgr::UnitOfWork> level = trans ? trans->GetUnitOfWork() : nullptr;
  if (open_operations > 0 && (operation_work.empty() || operation_work.back()->outer != level)) {
    operation_work.push_back(std::make_shared<DBMgr::UnitOfWork>(DBMgr::UnitOfWork{.outer = level}));
  }
  save_ = open_operations > 0 ? operation_work.back() : std::move(level);
  raised_ = false;
}

namespace {

/// What an operation does to the file.
enum class Access {
  kWrites,   ///< its unit holds the write lock from its first statement on
  kReads,    ///< its unit reads from one snapshot, and takes no lock
  kOneRead,  ///< it runs one statement that reads, and needs no unit
  kWithin,   ///< a callback started it within another operation, whose unit it is in
};

/// An operation that a callback starts while another one runs is the outermost of its own work: what it changes is
/// restored at its end, while its objects live. Its unit is the running one's, which refuses its writes.
Status FramedWithinCallback(FunctionRef<Status()> body, const char* operation, const SourceContext& where);

/// The outermost operation is one unit where the caller has no level open: all that it writes, or nothing, on what it
/// read. The failed commit of that unit is logged under `operation` when it is given. Within a callback a write is
/// refused with its own status.

Status Framed(FunctionRef<Status()> body, const char* operation, const SourceContext& where,
              Access access = Access::kWrites) {
  if (open_operations > 0) {
    if (Util::CallbackScope::Depth() > outer_callbacks) return FramedWithinCallback(body, operation, where);
    // A step of the outermost operation, whose frame ends the work and reports.
    return WithoutExceptions(body);
  }
  if (open_operations == 0) outer_callbacks = Util::CallbackScope::Depth();
  DBMgr::IDBFileMgr* const file = open_operations == 0 && access != Access::kOneRead && access != Access::kWithin
                                      ? DBMgr::DBManager::GetActiveFileMgr()
                                      : nullptr;
  if (file) {
    in_unit = file->GetOwnTransaction()->GetNestingLevel() == 0;
    file->BeginOperation(access == Access::kWrites);
  }
  ++open_operations;
  Status status = WithoutExceptions(body);
  if (Util::CallbackScope::Depth() > 0 && status.GetLongAttribute(kExtendedError) == ESQL::kWithinCallback) {
    status = WithoutExceptions([] {
      Status refused = kTransactionFailure;
      refused.SetStatusCode(ESQL::kWithinCallback);
      refused.SetAttribute(kExtendedError, ESQL::kWithinCallback);
      return refused;
    });
  }
  if (--open_operations == 0) {
    if (file && file == DBMgr::DBManager::GetActiveFileMgr()) {
      if (const long ended = file->EndOperation(status.Succeeded()); ended < 0 && status.Succeeded()) {
        if (operation) Util::LogFailure()("OBJ_LOCK_ERROR: Commit() failed with code=%ld in %s.", ended, operation);
        status = WithoutExceptions([&] {
          Status failed = ended == ESQL::kOutcomeUnknown ? kCommitOutcomeUnknown : kTransactionFailure;
          failed.SetStatusCode(ended);
          failed.SetAttribute("DMExtendedError", ended);
          return failed;
        });
      }
    }
    for (const auto& work : operation_work) work->undone = status.Failed();
    operation_work.clear();
    EndChanges(status.Failed());
    if (status.Succeeded()) {
      for (const auto& consume : consumptions) consume();
    }
    consumptions.clear();
    in_unit = false;
  }
  return Report(std::move(status), where);
}

Status FramedWithinCallback(FunctionRef<Status()> body, const char* operation, const SourceContext& where) {
  struct Outer {
    int open = std::exchange(open_operations, 0);
    std::vector<std::shared_ptr<DBMgr::UnitOfWork>> work = std::exchange(operation_work, {});
    std::vector<Change> changed = std::exchange(changes, {});
    bool unit = std::exchange(in_unit, false);
    std::vector<std::function<void()>> consume = std::exchange(consumptions, {});
    int callbacks = std::exchange(outer_callbacks, Util::CallbackScope::Depth());

    ~Outer() {
      open_operations = open;
      operation_work = std::move(work);
      changes = std::move(changed);
      in_unit = unit;
      consumptions = std::move(consume);
      outer_callbacks = callbacks;
    }
  };
  const Outer outer;
  // The running operation's unit is open or awaited, and is not this one's to end.
  return Framed(body, operation, where, Access::kWithin);
}

/// A step of the outermost operation, given its transaction: that operation's frame ends the work and reports, so the
/// step only checks the transaction.
Status Step(Check check, DMTransaction* trans, FunctionRef<Status(DMTransaction*)> body) {
  if (check != Check::kPresent) {
    KAVRO_TRY(StillValid(trans, check == Check::kChild ? kBadConnection : kTransactionFailure));
  }
  return WithoutExceptions([&] { return body(trans); });
}

Status Checked(Check check, DMTransaction* trans, FunctionRef<Status(DMTransaction*)> body) {
  const bool may_borrow = check != Check::kIfGiven && check != Check::kGiven;
  const DBMgr::DMTransactionHelper helper(may_borrow ? DBMgr::DBManager::GetActiveFileMgr() : nullptr, trans);
  DMTransaction* held = helper.GetTransaction();
  if (!held && check != Check::kIfGiven) return kTransactionFailure;
  if (held && check != Check::kPresent) {
    KAVRO_TRY(StillValid(held, check == Check::kChild ? kBadConnection : kTransactionFailure));
  }
  return body(held);
}

}  // namespace

Status Operation(FunctionRef<Status()> body, const SourceContext& where) { return Framed(body, nullptr, where); }

Status Operation(Check check, DMTransaction* trans, FunctionRef<Status(DMTransaction*)> body,
                 const SourceContext& where) {
  if (trans && WithinOperation()) return Step(check, trans, body);
  return Framed([&] { return Checked(check, trans, body); }, nullptr, where);
}

Status Loading(FunctionRef<Status()> body, const SourceContext& where) {
  return Framed(body, nullptr, where, Access::kReads);
}

Status Loading(Check check, DMTransaction* trans, FunctionRef<Status(DMTransaction*)> body,
               const SourceContext& where) {
  if (trans && WithinOperation()) return Step(check, trans, body);
  return Framed([&] { return Checked(check, trans, body); }, nullptr, where, Access::kReads);
}

Status Reading(Check check, DMTransaction* trans, FunctionRef<Status(DMTransaction*)> body,
               const SourceContext& where) {
  if (trans && WithinOperation()) return Step(check, trans, body);
  return Framed([&] { return Checked(check, trans, body); }, nullptr, where, Access::kOneRead);
}

Status Atomically(DMTransaction* trans, FunctionRef<Status()> steps, const char* operation) {
  if (!trans) return Status::GetNullPtrArg();
  Status status = kTransactionFailure;
  const auto succeeds = [&](const char* call, long result) {
    if (result >= 0) return true;
    if (operation) Util::LogFailure()("OBJ_LOCK_ERROR: %s() failed with code=%ld in %s.", call, result, operation);
    if (status.Succeeded()) status = result == ESQL::kOutcomeUnknown ? kCommitOutcomeUnknown : kTransactionFailure;
    status.SetStatusCode(result);
    status.SetAttribute(kExtendedError, result);
    return false;
  };

  const size_t outside = trans->GetNestingLevel();
  if (!succeeds("BeginTransaction", trans->BeginTransaction())) return status;
  status = WithoutExceptions(steps);
  if (status.Succeeded() && succeeds("Commit", trans->Commit())) return status;
  // A step may have rolled this level back already, and the next one out is the caller's.
  if (trans->GetNestingLevel() > outside) succeeds("Rollback", trans->Rollback());
  return status;
}

Status DeleteInOwnTransaction(const char* operation, DMTransaction* trans, FunctionRef<Status(DMTransaction*)> steps,
                              const SourceContext& where) {
  const auto body = [&](DMTransaction* held) {
    return Atomically(
        held, [&] { return steps(held); }, operation);
  };
  return Framed([&] { return Checked(Check::kUsable, trans, body); }, operation, where);
}

}  // namespace kavro
