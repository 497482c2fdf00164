#include <kavro/pricing/price_rule_scope.h>

#include "pricing/common.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROPriceRuleScopeEditListElement;
using Row = PriceRuleScopeRow;

const Table<Row> kScopes{
    "abmc_price_rule_scope",
    kPricingCodes,
    {
        Key("price_rule_scope_id", &Row::price_rule_scope_id).NullWhenZero(),
        Number("entity_type_id", &Row::entity_type_id),
        Number("column_id", &Row::column_id),
        Number("operator_id", &Row::operator_id),
        Text("value", &Row::value),
        Number("price_rule_id", &Row::price_rule_id).NullWhenZero(),
        Number("has_subitem_bool", &Row::has_subitem),
        Number("include_inactive_bool", &Row::include_inactive),
        PricingColumns(),
    },
};

const Table<Row> kByRule = kScopes.By({"price_rule_id"});

const List<Element> kScopeList{
    {.type = DBVelMarType::PriceRuleScope, .table = abmc_price_rule_scope, .order = price_rule_scope_id},
    {
        AsShort(entity_type_id, &Element::SetEntityTypeId),
        AsShort(column_id, &Element::SetColumnId),
        AsShort(operator_id, &Element::SetOperatorId),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsText(value, &Element::SetValue),
        AsLong(company_id, &Element::SetCompanyId),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsLong(price_rule_scope_id, &Element::SetPriceRuleScopeId),
        AsByte(has_subitem_bool, &Element::SetHasSubitem),
        AsByte(include_inactive_bool, &Element::SetIncludeInactive),
    },
    {.id = &Element::GetPriceRuleScopeId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kScopes.Load(*this, row_, {id}, trans); }

Status Element::Add(DMTransaction* trans, DBReturnAutoPK read_back) {
  return Listing::Added(*this, AddGeneratingKey(kScopes, row_, row_.price_rule_scope_id, read_back, trans));
}

Status Element::Update(long id, DMTransaction* trans) {
  if (Listing::IsListed(*this)) {
    return OnStored<Element>(
        *this, trans, [&](Element& stored) { return stored.Load(Listing::IdOf(*this), trans); },
        [&](Element& whole) { return whole.Update(id, trans); });
  }
  return kScopes.UpdateAt(row_, {id}, trans);
}
Status Element::Delete(long id, DMTransaction* trans) { return DeleteAt(kScopes, row_, {id}, trans); }
Status Element::DeleteByPriceRule(long rule, DMTransaction* trans) { return DeleteAt(kByRule, row_, {rule}, trans); }

const Element* PriceRuleScopeEDIterator::GetNext() { return kScopeList.GetNext(*this, element_); }

void PriceRuleScopeEditList::Load(PriceRuleScopeEDIterator** out, long rule, DMTransaction* trans) {
  LoadChildren(kScopeList, out, price_rule_id, rule, trans);
}

void PriceRuleScopeEditList::LoadElementsByModTime(PriceRuleScopeEDIterator** out, DMTransaction* trans) {
  kScopeList.LoadElementsByModTime(out, trans).Ignore();
}
