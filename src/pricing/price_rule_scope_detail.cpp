#include <kavro/pricing/price_rule_scope_detail.h>

#include "pricing/common.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROPriceRuleScopeDetailEditListElement;
using Row = PriceRuleScopeDetailRow;

const Table<Row> kDetails{
    "abmc_price_rule_scope_detail",
    kPricingCodes,
    {
        Key("price_rule_scope_detail_id", &Row::price_rule_scope_detail_id).NullWhenZero(),
        Number("price_rule_scope_id", &Row::price_rule_scope_id).NullWhenZero(),
        Number("entity_id", &Row::entity_id),
        Text("value", &Row::value),
        PricingColumns(),
    },
};

// A delete by key takes 0 for no id; one by scope does not.
const Table<Row> kByKey = kDetails.By({"price_rule_scope_detail_id"}, "price_rule_scope_detail_id <> 0");
const Table<Row> kByScope = kDetails.By({"price_rule_scope_id"});

const List<Element> kDetailList{
    {.type = DBVelMarType::PriceRuleScopeDetail,
     .table = abmc_price_rule_scope_detail,
     .order = price_rule_scope_detail_id},
    {
        AsLong(entity_id, &Element::SetEntityId),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsText(value, &Element::SetValue),
        AsLong(company_id, &Element::SetCompanyId),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsLong(price_rule_scope_detail_id, &Element::SetPriceRuleScopeDetailId),
    },
    {.id = &Element::GetPriceRuleScopeDetailId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kDetails.Load(*this, row_, {id}, trans); }

Status Element::Add(DMTransaction* trans, DBReturnAutoPK read_back) {
  return Listing::Added(*this, AddGeneratingKey(kDetails, row_, row_.price_rule_scope_detail_id, read_back, trans));
}

Status Element::Update(long id, DMTransaction* trans) {
  if (Listing::IsListed(*this)) {
    return OnStored<Element>(
        *this, trans, [&](Element& stored) { return stored.Load(Listing::IdOf(*this), trans); },
        [&](Element& whole) { return whole.Update(id, trans); });
  }
  return kDetails.UpdateAt(row_, {id}, trans);
}
Status Element::Delete(long id, DMTransaction* trans) { return DeleteAt(kByKey, row_, {id}, trans); }

Status Element::DeleteByPriceRuleScope(long scope, DMTransaction* trans) {
  return DeleteAt(kByScope, row_, {scope}, trans);
}

const Element* PriceRuleScopeDetailEDIterator::GetNext() { return kDetailList.GetNext(*this, element_); }

void PriceRuleScopeDetailEditList::Load(PriceRuleScopeDetailEDIterator** out, long scope, DMTransaction* trans) {
  LoadChildren(kDetailList, out, price_rule_scope_id, scope, trans);
}

void PriceRuleScopeDetailEditList::LoadElementsByModTime(PriceRuleScopeDetailEDIterator** out, DMTransaction* trans) {
  kDetailList.LoadElementsByModTime(out, trans).Ignore();
}
