// The frame of every public operation: transaction check, status report, and no exception past it.
#pragma once

#include <kavro/core/change_flag.h>
#include <kavro/core/status_codes.h>
#include <kavro/platform/core_data.h>

#include <functional>

#include "core/function_ref.h"

/// Returns the status of a step that failed. 6042 is no failure and goes on.
#define KAVRO_TRY(...)                                                    \
  do {                                                                    \
    if (Util::Status tried = (__VA_ARGS__); tried.Failed()) return tried; \
  } while (false)

/// The same for a step without whose row the operation cannot go on: it returns 6042 too.
#define KAVRO_TRY_ROW(...)                                                                            \
  do {                                                                                                \
    if (Util::Status tried = (__VA_ARGS__); tried.Failed() || kavro::IsNoRecord(tried)) return tried; \
  } while (false)

namespace kavro {

using DBMgr::DMTransaction;
using Util::SourceContext;
using Util::Status;

/// How an operation comes by its transaction, and what it says to a bad one.
enum class Check {
  kIfGiven,  ///< the caller's; an unusable one gives -6030, and none is left to the statement to refuse
  kGiven,    ///< the caller's; none or an unusable one gives -6030
  kUsable,   ///< the caller's or else the open file's; none or an unusable one gives -6030
  kChild,    ///< as kUsable, but an unusable one gives -6000
  kPresent,  ///< as kUsable, but an unusable one passes
};

/// Runs `body` with the checked transaction and reports the outcome. When the outermost operation fails, the change
/// flags that were lowered within it are up again. With no level open, the outermost one is a unit that holds the
/// write lock from its first statement on. Given a transaction within an operation, it is a step of that one, which
/// checks the transaction and leaves the report to the outermost.
Status Operation(Check check, DMTransaction* trans, FunctionRef<Status(DMTransaction*)> body,
                 const SourceContext& where = SourceContext::Current());

/// The same for an operation that only reads: its unit takes no lock, and reads from one snapshot. Should it write
/// all the same, that write fails when another process has committed since its first read.
Status Loading(Check check, DMTransaction* trans, FunctionRef<Status(DMTransaction*)> body,
               const SourceContext& where = SourceContext::Current());

/// The same for a read of one statement, which needs neither a unit nor a snapshot of its own.
Status Reading(Check check, DMTransaction* trans, FunctionRef<Status(DMTransaction*)> body,
               const SourceContext& where = SourceContext::Current());

/// Operation and Loading for an operation that checks no transaction.
Status Operation(FunctionRef<Status()> body, const SourceContext& where = SourceContext::Current());
Status Loading(FunctionRef<Status()> body, const SourceContext& where = SourceContext::Current());

/// Whether a call now is a step of an operation under way, and not one that a callback makes.
bool WithinOperation();

/// Puts the text back as it is now when the outermost operation fails, so that the caller's element is as the caller
/// left it. The text must outlive that operation: a field of the caller's element, not of a copy.
void RestoreOnFailure(char* text, size_t size);
/// Drops what RestoreOnFailure holds for the `size` bytes from `object`, a copy that ends before the operation does.
void ForgetChangesIn(const void* object, size_t size);

/// Consumes what a write has stored: inside the caller's level at once, and with no level open once the outermost
/// operation has succeeded and its unit is committed, so that a failed one leaves the caller everything to retry with.
/// `consume` must not throw.
void ConsumeWhenStored(std::function<void()> consume);

/// Enters a status into the history.
inline Status Report(Status status, const SourceContext& where = SourceContext::Current()) {
  return Util::LocalOps(where).ReportStatus(std::move(status));
}

/// The test between two steps of an operation.
inline Status StillValid(const DMTransaction* trans, const Util::StatusCode& otherwise = kTransactionFailure) {
  return trans->IsValid() ? Status() : otherwise;
}

/// Answers the status of a write, and lowers the flag unless that is a failure or met no row.
inline Status Saved(Status write, ChangeFlag& flag, const DMTransaction* trans) {
  if (write.Succeeded() && !IsNoRecord(write)) flag.MarkSaved(trans);
  return write;
}

/// Runs `steps` all or nothing, in a transaction level of their own inside whatever the caller has open.
/// With `operation`, a begin, commit or rollback that fails is logged under that name.
Status Atomically(DMTransaction* trans, FunctionRef<Status()> steps, const char* operation = nullptr);

/// A whole Delete in a transaction of its own. `operation` is its name in the log, "Class::Delete".
Status DeleteInOwnTransaction(const char* operation, DMTransaction* trans, FunctionRef<Status(DMTransaction*)> steps,
                              const SourceContext& where = SourceContext::Current());

}  // namespace kavro
