#include <kavro/pricing/price_level.h>

#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROPriceLevelEditListElement;
using Row = PriceLevelRow;

const Table<Row> kLevels{
    "abmc_price_level",
    kTransactionTableCodes,
    {
        FlaggedColumns("price_level_id", "price_level_abm_id"),
        Text("name", &Row::name),
        Text("value_pct", &Row::value_pct),
        Number("price_level_type", &Row::price_level_type),
        Text("round_offset_amt", &Row::round_offset_amt),
        Text("round_to_amount_amt", &Row::round_to_amount_amt),
        Number("rounding_method_type", &Row::rounding_method_type),
        Number("currency_id", &Row::currency_id).NullWhenZero(),
        Number("migrated_to_rules_bool", &Row::migrated_to_rules),
    },
};

const List<Element> kLevelList{
    {.type = DBVelMarType::PriceLevel, .table = abmc_price_level, .order = price_level_id},
    {
        ListedFlags<Element>(),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsText(name, &Element::SetName),
        AsLong(price_level_id, &Element::SetPriceLevelId),
        AsShort(price_level_type, &Element::SetPriceLevelType),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsText(value_pct, &Element::SetValuePct),
        AsText(round_offset_amt, &Element::SetRoundOffsetAmt),
        AsText(round_to_amount_amt, &Element::SetRoundToAmountAmt),
        AsShort(rounding_method_type, &Element::SetRoundingMethodType),
        AsLong(currency_id, &Element::SetCurrencyId),
        AsByte(migrated_to_rules_bool, &Element::SetMigratedToRules),
    },
    {.id = &Element::GetPriceLevelId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kLevels.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kLevels.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kLevels.Update(*this, row_, trans); }

const Element* PriceLevelEDIterator::GetNext() { return kLevelList.GetNext(*this, element_); }

void PriceLevelEditList::Load(PriceLevelEDIterator** out, DMTransaction* trans) {
  kLevelList.Load(out, trans).Ignore();
}

void PriceLevelEditList::LoadElementsByModTime(PriceLevelEDIterator** out, DMTransaction* trans) {
  kLevelList.LoadElementsByModTime(out, trans).Ignore();
}
