#include <kavro/pricing/price_level_item.h>

#include "pricing/common.h"

using namespace kavro;

namespace {

using Element = KAVROPriceLevelItemEditListElement;
using Row = PriceLevelItemRow;

const Table<Row> kPrices{
    "abmc_price_level_item",
    kPricingCodes,
    {
        Key("item_id", &Row::item_id).NullWhenZero(),
        Key("price_level_id", &Row::price_level_id).NullWhenZero(),
        Text("computed_price_amt", &Row::computed_price_amt),
        Text("computed_price_pct", &Row::computed_price_pct),
        PricingColumns(),
    },
};

// Id 0 deletes nothing.
const Table<Row> kByKey = kPrices.By({"item_id", "price_level_id"}, "item_id <> 0 AND price_level_id <> 0");
const Table<Row> kByItem = kPrices.By({"item_id"}, "item_id <> 0");
const Table<Row> kByLevel = kPrices.By({"price_level_id"}, "price_level_id <> 0");

}  // namespace

Status Element::Load(long item, long level, DMTransaction* trans) { return kPrices.Load(row_, {item, level}, trans); }
Status Element::Add(DMTransaction* trans) { return kPrices.Add(row_, trans); }

Status Element::Update(long item, long level, DMTransaction* trans) {
  return kPrices.UpdateAt(row_, {item, level}, trans);
}

Status Element::Delete(long item, long level, DMTransaction* trans) {
  return DeleteAt(kByKey, row_, {item, level}, trans);
}

Status Element::DeleteByItem(long item, DMTransaction* trans) { return DeleteAt(kByItem, row_, {item}, trans); }
Status Element::DeleteByLevel(long level, DMTransaction* trans) { return DeleteAt(kByLevel, row_, {level}, trans); }
