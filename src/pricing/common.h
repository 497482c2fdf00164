// The columns, codes and shapes of operation that the pricing records share.
#pragma once

#include <kavro/pricing/common.h>

#include "core/list.h"
#include "core/table.h"

namespace kavro {

inline constexpr TableCodes kPricingCodes =
    kTransactionTableCodes.OnDelete(TransactionStatement(kDeleteFailed).TellingForeignKeys());

Columns<PricingRow> PricingColumns();

/// A whole list load, of the rows whose `owner` column holds `owner_id`.
void LoadChildren(const ListBase& list, IteratorOut out, Field owner, long owner_id, DMTransaction* trans);

/// A whole Add. `key` is the row's key member.
template <class Row>
Status AddGeneratingKey(const Table<Row>& table, Row& row, long& key, DBReturnAutoPK read_back, DMTransaction* trans,
                        const SourceContext& where = SourceContext::Current()) {
  Status status = table.Add(row, trans, where);
  if (read_back != DBReturnAutoPK::Yes || status.GetStatusCode() != 0) return status;
  // The transaction keeps the SQLCODE of the INSERT.
  static constexpr StatementCodes kCodes = TransactionStatement(kAddFailed).OnNoRow(kAddFailed).Unrecorded();
  return Loading([&] { return LoadIdentity(trans, kCodes, key, where); }, where);
}

/// A whole Delete that first trims the row and gives it the keys.
template <class Row>
Status DeleteAt(const Table<Row>& table, Row& row, Keys keys, DMTransaction* trans,
                const SourceContext& where = SourceContext::Current()) {
  const auto body = [&](DMTransaction* held) {
    table.TrimFields(row);
    KAVRO_TRY(table.SetKeys(row, keys));
    return table.DBDelete(row, held, where);
  };
  return Operation(table.codes().check, trans, body, where);
}

}  // namespace kavro
