#include <kavro/pricing/price_rule.h>

#include "pricing/common.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROPriceRuleEditListElement;
using Row = PriceRuleRow;

const Table<Row> kRules{
    "abmc_price_rule",
    kPricingCodes,
    {
        Key("price_rule_id", &Row::price_rule_id).NullWhenZero(),
        Text("name", &Row::name),
        Number("price_rule_type", &Row::price_rule_type),
        Text("round_offset_amt", &Row::round_offset_amt),
        Text("round_to_amount_amt", &Row::round_to_amount_amt),
        Number("rounding_method_type", &Row::rounding_method_type),
        Number("currency_id", &Row::currency_id).NullWhenZero(),
        Text("description", &Row::description),
        Text("from_date", &Row::from_date),
        Text("to_date", &Row::to_date),
        Text("qty_low", &Row::qty_low),
        Text("qty_max", &Row::qty_max),
        Text("calc_price_low", &Row::calc_price_low),
        Text("calc_price_max", &Row::calc_price_max),
        Number("calc_method_type", &Row::calc_method_type),
        Text("value_pct", &Row::value_pct),
        Text("value_amt", &Row::value_amt),
        Number("unit_id", &Row::unit_id).NullWhenZero(),
        Number("is_less_cost_bool", &Row::is_less_cost),
        Number("is_exclusive_bool", &Row::is_exclusive),
        Number("is_hidden_bool", &Row::is_hidden),
        Number("is_deleted_bool", &Row::is_deleted),
        Number("is_delete_pending_bool", &Row::is_delete_pending),
        Number("migrated_from_level_id", &Row::migrated_from_level_id).NullWhenZero(),
        Number("include_inactive_for_overrides_bool", &Row::include_inactive_for_overrides),
        PricingColumns(),
    },
};

const List<Element> kRuleList{
    {.type = DBVelMarType::PriceRule, .table = abmc_price_rule, .order = price_rule_id},
    {
        AsLong(price_rule_id, &Element::SetPriceRuleId),
        AsText(name, &Element::SetName),
        AsText(description, &Element::SetDescription),
        AsShort(price_rule_type, &Element::SetPriceRuleType),
        AsLong(currency_id, &Element::SetCurrencyId),
        AsLong(company_id, &Element::SetCompanyId),
        AsLong(unit_id, &Element::SetUnitId),
        AsText(value_pct, &Element::SetValuePct),
        AsText(value_amt, &Element::SetValueAmt),
        AsText(round_offset_amt, &Element::SetRoundOffsetAmt),
        AsText(round_to_amount_amt, &Element::SetRoundToAmountAmt),
        AsShort(rounding_method_type, &Element::SetRoundingMethodType),
        AsShort(calc_method_type, &Element::SetCalcMethodType),
        AsText(calc_price_low, &Element::SetCalcPriceLow),
        AsText(calc_price_max, &Element::SetCalcPriceMax),
        AsText(qty_low, &Element::SetQtyLow),
        AsText(qty_max, &Element::SetQtyMax),
        AsDate(from_date, &Element::SetFromDate),
        AsDate(to_date, &Element::SetToDate),
        AsByte(is_less_cost_bool, &Element::SetIsLessCost),
        AsByte(is_exclusive_bool, &Element::SetIsExclusive),
        AsByte(is_hidden_bool, &Element::SetIsHidden),
        AsByte(is_deleted_bool, &Element::SetIsDeleted),
        AsByte(is_delete_pending_bool, &Element::SetIsDeletePending),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsByte(include_inactive_for_overrides_bool, &Element::SetIncludeInactiveForOverrides),
    },
    {.id = &Element::GetPriceRuleId},
};

Status Save(Write write, Row& row, DMTransaction* trans, const SourceContext& where = SourceContext::Current()) {
  const auto body = [&](DMTransaction* held) {
    kRules.TrimFields(row);
    if (!*row.from_date) DMDatabase::CopyData(row.from_date, "1901-01-01", sizeof(row.from_date));
    if (!*row.to_date) DMDatabase::CopyData(row.to_date, "9999-12-31", sizeof(row.to_date));
    return kRules.DBWrite(write, row, held, where);
  };
  return Operation(kRules.codes().check, trans, body, where);
}

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kRules.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return Listing::Added(*this, Save(Write::kInsert, row_, trans)); }
Status Element::Update(DMTransaction* trans) {
  if (Listing::IsListed(*this)) return SaveListed(*this, trans);
  return Save(Write::kUpdate, row_, trans);
}

const Element* PriceRuleEDIterator::GetNext() { return kRuleList.GetNext(*this, element_); }

void PriceRuleEditList::Load(PriceRuleEDIterator** out, short, DMTransaction* trans) {
  kRuleList.Load(out, trans).Ignore();
}

void PriceRuleEditList::LoadElementsByModTime(PriceRuleEDIterator** out, short, DMTransaction* trans) {
  kRuleList.LoadElementsByModTime(out, trans).Ignore();
}
