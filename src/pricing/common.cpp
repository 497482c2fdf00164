#include "pricing/common.h"

#include <cstdint>
#include <string>
#include <utility>

namespace kavro {

Columns<PricingRow> PricingColumns() {
  return {
      Stamps(&PricingRow::db_modified_tms),
      Number("timestamp_tms", &PricingRow::timestamp_tms),
      Number("modtimestamp_tms", &PricingRow::modtimestamp_tms),
      Number("company_id", &PricingRow::company_id),
  };
}

Status ReadBackKey(long& key, DMTransaction* trans, const SourceContext& where) {
  // The transaction keeps the SQLCODE of the INSERT.
  constexpr StatementCodes kCodes = TransactionStatement(kAddFailed).OnNoRow(kAddFailed).Unrecorded();
  return Execute(trans, kCodes, "SELECT @@identity ", {}, {key}, where);
}

void LoadChildren(const ListBase& list, IteratorOut out, Field owner, long owner_id, DMTransaction* trans) {
  Operation([&] {
    // As in every statement, an id beyond 32 bits is refused.
    if (!std::in_range<int32_t>(owner_id)) return Status::GetInvalidArg();
    return list.Load(out, trans, Condition::Equals(owner, std::to_string(owner_id)));
  }).Ignore();
}

}  // namespace kavro
