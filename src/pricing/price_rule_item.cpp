#include <kavro/pricing/price_rule_item.h>

#include "pricing/common.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROPriceRuleItemEditListElement;
using Row = PriceRuleItemRow;

const Table<Row> kPrices{
    "abmc_price_rule_item",
    kPricingCodes,
    {
        Key("item_id", &Row::item_id).NullWhenZero(),
        Key("price_rule_id", &Row::price_rule_id).NullWhenZero(),
        Text("computed_price_amt", &Row::computed_price_amt),
        PricingColumns(),
    },
};

// A delete by key takes 0 for no id; one by rule does not.
const Table<Row> kByKey = kPrices.By({"item_id", "price_rule_id"}, "item_id <> 0 AND price_rule_id <> 0");
const Table<Row> kByRule = kPrices.By({"price_rule_id"});

const List<Element> kPriceList{
    {.type = DBVelMarType::PriceRuleItem, .table = abmc_price_rule_item, .order = item_id},
    {
        AsLong(item_id, &Element::SetItemId),
        AsText(computed_price_amt, &Element::SetComputedPriceAmt),
        AsLong(company_id, &Element::SetCompanyId),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
    },
    {.id = &Element::GetItemId},
};

}  // namespace

Status Element::Load(long item, long rule, DMTransaction* trans) {
  return kPrices.Load(*this, row_, {item, rule}, trans);
}
Status Element::Add(DMTransaction* trans) { return kPrices.Add(*this, row_, trans); }

Status Element::Update(long item, long rule, DMTransaction* trans) {
  // The list reads no rule: an element from it is one of the rule that the caller names.
  if (Listing::IsListed(*this)) {
    return OnStored<Element>(
        *this, trans, [&](Element& stored) { return stored.Load(Listing::IdOf(*this), rule, trans); },
        [&](Element& whole) { return whole.Update(item, rule, trans); });
  }
  return kPrices.UpdateAt(row_, {item, rule}, trans);
}

Status Element::Delete(long item, long rule, DMTransaction* trans) {
  return DeleteAt(kByKey, row_, {item, rule}, trans);
}

Status Element::DeleteByPriceRule(long rule, DMTransaction* trans) { return DeleteAt(kByRule, row_, {rule}, trans); }

const Element* PriceRuleItemEDIterator::GetNext() { return kPriceList.GetNext(*this, element_); }

void PriceRuleItemEditList::Load(PriceRuleItemEDIterator** out, long rule, DMTransaction* trans) {
  LoadChildren(kPriceList, out, price_rule_id, rule, trans);
}

void PriceRuleItemEditList::LoadElementsByModTime(PriceRuleItemEDIterator** out, DMTransaction* trans) {
  kPriceList.LoadElementsByModTime(out, trans).Ignore();
}
