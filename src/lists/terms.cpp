#include <kavro/lists/terms.h>

#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROTermsEditListElement;
using Row = TermsRow;

const Table<Row> kTerms{
    "abmc_terms",
    kTransactionTableCodes,
    {
        FlaggedColumns("terms_id", "terms_abm_id"),
        Text("name", &Row::name),
        Number("attributes_id", &Row::attributes_id).NullWhenZero(),
        Number("standard_due_days", &Row::standard_due_days),
        Number("standard_discount_days", &Row::standard_discount_days),
        Number("terms_type", &Row::terms_type),
        Number("date_mininmum_days", &Row::date_mininmum_days),
        Number("day_of_month_due", &Row::day_of_month_due),
        Number("discount_day_of_month", &Row::discount_day_of_month),
        Amount("discount_pct", &Row::discount_pct),
    },
};

const List<Element> kTermsList{
    {.type = DBVelMarType::Terms, .table = abmc_terms, .order = terms_id},
    {
        AsLong(attributes_id, &Element::SetAttributesId),
        AsShort(date_mininmum_days, &Element::SetDateMininmumDays),
        AsShort(day_of_month_due, &Element::SetDayOfMonthDue),
        AsShort(discount_day_of_month, &Element::SetDiscountDayOfMonth),
        AsText(discount_pct, &Element::SetDiscountPct),
        ListedFlags<Element>(),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsText(name, &Element::SetName),
        AsShort(standard_discount_days, &Element::SetStandardDiscountDays),
        AsShort(standard_due_days, &Element::SetStandardDueDays),
        AsLong(terms_id, &Element::SetTermsId),
        AsShort(terms_type, &Element::SetTermsType),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
    },
    {.id = &Element::GetTermsId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kTerms.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kTerms.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kTerms.Update(*this, row_, trans); }

const Element* TermsEDIterator::GetNext() { return kTermsList.GetNext(*this, element_); }

void TermsEditList::Load(TermsEDIterator** out, DMTransaction* trans) { kTermsList.Load(out, trans).Ignore(); }

void TermsEditList::LoadElementsByModTime(TermsEDIterator** out, DMTransaction* trans) {
  kTermsList.LoadElementsByModTime(out, trans).Ignore();
}
