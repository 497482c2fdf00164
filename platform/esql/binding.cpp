#include <kavro/platform/esql.h>

#include <new>

#include "esql/connection.h"

namespace ESQL {
namespace {

static_assert(sizeof(Statement) == sizeof(void*) && alignof(Statement) <= alignof(void*));

Statement& StatementIn(unsigned char* storage) { return *std::launder(reinterpret_cast<Statement*>(storage)); }

}  // namespace

Binding::Binding(SQLCA* sqlca, HeldStatement& held, std::string_view sql, bool copy) : sqlca_(sqlca), copy_(copy) {
  auto* connection = static_cast<Connection*>(sqlca);
  Statement& statement = *new (statement_) Statement();
  try {
    statement = connection->Open(sql, &held);
  } catch (const std::bad_alloc&) {
    connection->Fail(kOutOfMemory, "out of memory");
  }
}

Binding::~Binding() { StatementIn(statement_).~Statement(); }

bool Binding::Ready() const {
  return sqlca_->sqlcode == 0 && StatementIn(const_cast<unsigned char*>(statement_)) != nullptr;
}

void Binding::Members(std::span<const Member> members, char* row, bool trim) {
  if (!Ready()) return;
  auto* connection = static_cast<Connection*>(sqlca_);
  try {
    connection->BindMembers(StatementIn(statement_), bound_, members, row, trim, copy_);
  } catch (const std::bad_alloc&) {
    connection->Fail(kOutOfMemory, "out of memory");
  }
  bound_ += members.size();
}

void Binding::Bind(const Input& input) {
  if (!Ready()) return;
  auto* connection = static_cast<Connection*>(sqlca_);
  try {
    connection->BindParameter(StatementIn(statement_), bound_++, input, copy_);
  } catch (const std::bad_alloc&) {
    connection->Fail(kOutOfMemory, "out of memory");
  }
}

long Binding::Run(std::span<sqlvar> outputs) { return Run(Outputs(outputs)); }

long Binding::Run(std::span<const Place> places, std::span<void* const> rows) { return Run(Outputs(places, rows)); }

long Binding::Fetch(std::span<const Place> places, std::span<void* const> rows) {
  auto* connection = static_cast<Connection*>(sqlca_);
  if (!IsOpen()) return sqlca_->sqlcode;
  try {
    return connection->Fetch(StatementIn(statement_), Outputs(places, rows, /*fetched=*/true));
  } catch (const std::bad_alloc&) {
    return connection->Fail(kOutOfMemory, "out of memory");
  }
}

bool Binding::IsOpen() {
  if (!checked_ && StatementIn(statement_) && sqlca_->sqlcode == 0) {
    checked_ = static_cast<Connection*>(sqlca_)->CheckParameterCount(StatementIn(statement_), bound_) == 0;
  }
  return checked_;
}

long Binding::Run(const Outputs& outputs) {
  auto* connection = static_cast<Connection*>(sqlca_);
  if (!StatementIn(statement_) || sqlca_->sqlcode != 0) return sqlca_->sqlcode;
  try {
    if (connection->CheckParameterCount(StatementIn(statement_), bound_) != 0) return sqlca_->sqlcode;
    return connection->Finish(StatementIn(statement_), outputs);
  } catch (const std::bad_alloc&) {
    return connection->Fail(kOutOfMemory, "out of memory");
  }
}

}  // namespace ESQL
