#pragma once

#include "core/operation.h"

namespace kavro {

/// Runs `steps` as if they were one statement: all or nothing, and with the code `failed` also when their
/// transaction level or their cursor does not open.
inline Status AsOneStatement(DMTransaction* trans, const Util::StatusCode& failed, FunctionRef<Status()> steps) {
  Status of_steps;
  const Status status = Atomically(trans, [&] { return of_steps = Operation(steps); });
  if (status.Succeeded()) return {};
  if (of_steps.Failed() && of_steps.GetStatusCode() != kOpenCursorFailed.code) return of_steps;
  Status failure = failed;
  failure.SetAttribute(kExtendedError,
                       of_steps.Failed() ? of_steps.GetLongAttribute(kExtendedError) : status.GetStatusCode());
  return failure;
}

}  // namespace kavro
