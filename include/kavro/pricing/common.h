// What the pricing records have in common.
//
// Their amounts and dates are trimmed, and otherwise stored and read exactly as given: nothing checks or converts them.
// An operation that takes ids leaves them in the element. When it meets no row it gives 6042, which is no failure.
#pragma once

#include <kavro/core/element.h>

/// Scopes, scope details and notes that are added with id 0 get an id from the database, which never reuses one.
/// With Yes, Add reads the new row's id into the element; should that fail (-6032), the row is inserted all the same.
enum class DBReturnAutoPK : int { No = 0, Yes = 1 };

namespace kavro {

struct PricingRow {
  char db_modified_tms[19];
  long timestamp_tms;
  long modtimestamp_tms;
  long company_id;
};

}  // namespace kavro
