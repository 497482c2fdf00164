#include <kavro/pricing/price_rule_filters.h>

#include "pricing/common.h"

using namespace kavro;

namespace {

using Row = PriceRuleFilterRow;

/// The table names no key, so its Delete takes every row.
Table<Row> FilterTable(const char* name, const char* id_column) {
  return {name, kPricingCodes, {Number(id_column, &Row::id).NullWhenZero(), Text("field_value", &Row::field_value)}};
}

const Table<Row> kItemFilters = FilterTable("abmc_price_rule_item_cf", "price_rule_item_cf_id");
const Table<Row> kCustomerFilters = FilterTable("abmc_price_rule_cust_cf", "price_rule_cust_cf_id");

constexpr StatementCodes kCustomFieldCodes = VelmarStatement(kVelmarAddFailed);

}  // namespace

Status KAVROPriceRuleItemCfEditListElement::Add(DMTransaction* trans) { return kItemFilters.Add(row_, trans); }
Status KAVROPriceRuleItemCfEditListElement::DeleteAll(DMTransaction* trans) { return kItemFilters.Delete({}, trans); }

Status KAVROPriceRuleCustCfEditListElement::Add(DMTransaction* trans) { return kCustomerFilters.Add(row_, trans); }
Status KAVROPriceRuleCustCfEditListElement::DeleteAll(DMTransaction* trans) {
  return kCustomerFilters.Delete({}, trans);
}

Status DBPriceRuleCustomField::DBCustFieldInsert(int position, const char* value, DMTransaction* trans) const {
  return Operation([&] {
    if (!value) return Status::GetNullPtrArg();
    char field[31];
    KAVRO_TRY(CopyStatus(DMDatabase::CopyData(field, value, sizeof(field))));
    return Execute(trans, kCustomFieldCodes,
                   "INSERT INTO TWAdminGroup.abmc_price_rule_cust_cf (price_rule_cust_cf_id, field_value) "
                   "VALUES (:h_cust_field_pos, :h_cust_field)",
                   {position, field});
  });
}

Status DBPriceRuleCustomField::DBCustFieldDelete(DMTransaction* trans) const {
  return Operation(
      [&] { return Execute(trans, kCustomFieldCodes, "DELETE FROM TWAdminGroup.abmc_price_rule_cust_cf"); });
}
