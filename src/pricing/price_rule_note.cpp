#include <kavro/pricing/price_rule_note.h>

#include "pricing/common.h"

using namespace kavro;

namespace {

using Element = KAVROPriceRuleNoteEditListElement;
using Row = PriceRuleNoteRow;

const Table<Row> kNotes{
    "abmc_price_rule_note",
    kPricingCodes,
    {
        Key("price_rule_note_id", &Row::price_rule_note_id).NullWhenZero(),
        Text("note", &Row::note),
        PricingColumns(),
    },
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kNotes.Load(row_, {id}, trans); }

Status Element::Add(DMTransaction* trans, DBReturnAutoPK read_back) {
  return AddGeneratingKey(kNotes, row_, row_.price_rule_note_id, read_back, trans);
}

Status Element::Update(long id, DMTransaction* trans) { return kNotes.UpdateAt(row_, {id}, trans); }
Status Element::Delete(long id, DMTransaction* trans) { return DeleteAt(kNotes, row_, {id}, trans); }
