#include "pricing/common.h"

namespace kavro {

Columns<PricingRow> PricingColumns() {
  return {
      Stamps(&PricingRow::db_modified_tms),
      Number("timestamp_tms", &PricingRow::timestamp_tms),
      Number("modtimestamp_tms", &PricingRow::modtimestamp_tms),
      Number("company_id", &PricingRow::company_id),
  };
}

void LoadChildren(const ListBase& list, IteratorOut out, Field owner, long owner_id, DMTransaction* trans) {
  Loading([&] {
    Condition filter;
    KAVRO_TRY(filter.NarrowToId(owner, owner_id));
    return list.Load(out, trans, filter);
  }).Ignore();
}

}  // namespace kavro
