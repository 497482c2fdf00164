#include <kavro/names/other_name.h>

#include "core/display_order.h"
#include "names/name_table.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROOtherEditListElement;
using Row = KAVROOtherElement;

const SplitTable<Row> kOthers{
    "abmc_other_user",
    {
        NameUserColumns("other_id", "other_abm_id"),
        Number("billing_rate_level_id", &Row::billing_rate_level_id),
        Number("is_imported_bool", &Row::is_imported),
    },
    "abmc_other_internal",
    NameInternalColumns("other_id"),
};

const List<Element> kOtherList{
    {.type = DBVelMarType::Other,
     .table = abmc_other_user,
     .order = other_id,
     .internal_table = abmc_other_internal,
     .filter = HasCurrentContact(other_id)},
    {
        AsByte(has_notes_bool, &Element::SetHasNotes),
        AsByte(is_deleted_bool, &Element::SetIsDeleted),
        AsByte(is_delete_pending_bool, &Element::SetIsDeletePending),
        AsByte(is_hidden_bool, &Element::SetIsHidden),
        AsLong(modtimestamp_tms, &Element::SetUserModtimestampTms),
        AsText(name, &Element::SetName),
        AsLong(other_id, &Element::SetOtherId),
        AsLong(parent_id, &Element::SetParentId),
        AsLong(currency_id, &Element::SetCurrencyId),
        AsShort(sublevel, &Element::SetSublevel),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsByte({abmc_other_internal, transmit_memo_bool}, &Element::SetTransmitMemo),
        AsLong(sales_rep_id, &Element::SetSalesRepId),
        AsLong(billing_rate_level_id, &Element::SetBillingRateLevelId),
        AsByte(is_imported_bool, &Element::SetIsImported),
        AsDate(nonemployee_pay_period_end_date, &Element::SetNonemployeePayPeriodEndDate),
        AsForeignKey(attributes_id, &Element::SetAttributesId),
        AsText({abmc_other_internal, list_ident}, &Element::SetListIdent),
        AsText({abmc_other_internal, external_ident}, &Element::SetExternalIdent),
        AsByte(has_attachments_bool, &Element::SetHasAttachments),
        IntoContact<Element>(ContactListColumns()),
    },
    {.id = &Element::GetOtherId, .parts = NameParts<Element>()},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) {
  return LoadName(*this, row_, id, trans, [&](DMTransaction* held) {
    KAVRO_TRY_ROW(kOthers.DBLoad(row_, held));
    KAVRO_TRY(StillValid(held));
    return contact_.Make(*this).LoadCurrent(id, held);
  });
}

Status Element::LoadUser(long id, DMTransaction* trans) {
  return LoadName(*this, row_, id, trans, [&](DMTransaction* held) {
    KAVRO_TRY(kOthers.user.DBLoad(row_, held));
    KAVRO_TRY(StillValid(held));
    return contact_.Make(*this).LoadCurrent(id, held);
  });
}

Status Element::LoadInternal(long id, DMTransaction* trans) {
  return LoadName(*this, row_, id, trans, [&](DMTransaction* held) { return kOthers.internal.DBLoad(row_, held); });
}

Status Element::Add(DMTransaction* trans) {
  return Listing::Added(*this, Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    kOthers.TrimFields(row_);
    row_.company_id = 0;
    KAVRO_TRY(kOthers.user.TakeAbmId(row_, held));
    KAVRO_TRY(kOthers.user.DBAdd(row_, held));
    KAVRO_TRY(contact_.Make(*this).Add(held));
    return kOthers.FinishAdd(row_, changed_, held);
  }));
}

Status Element::Update(DMTransaction* trans) {
  if (Listing::IsListed(*this)) return SaveListed(*this, trans);
  return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
    kOthers.TrimFields(row_);
    row_.company_id = 0;
    Status last;
    if (changed_.user.IsRaised()) KAVRO_TRY(last = kOthers.user.DBUpdate(row_, held));
    if (!row_.is_deleted && contact_->IsDirty()) KAVRO_TRY(last = contact_.Make(*this).Update(held));
    return kOthers.FinishUpdate(row_, changed_, held, last);
  });
}

Status Element::Delete(DMTransaction* trans) {
  if (Listing::IsListed(*this)) return DeleteListed(*this, trans);
  return DeleteInOwnTransaction("KAVROOtherEditListElement::Delete", trans, [&](DMTransaction* held) {
    row_.company_id = 0;
    KAVRO_TRY(contact_.Make(*this).Expire(held));
    return kOthers.DBDelete(row_, held);
  });
}

Status Element::RepairMissingInternal(long id, DMTransaction* trans) {
  return LoadName(*this, row_, id, trans, [&](DMTransaction* held) {
    KAVRO_TRY(kOthers.RepairMissingInternal(row_, held, [] {}));
    return contact_.Make(*this).LoadCurrent(id, held);
  });
}

Status Element::DBGenerateListId(DMTransaction* trans) {
  return Operation([&] { return kOthers.DBGenerateListId(row_, trans); });
}

Status Element::ConvertDate(DBMgr::IDBFileMgr* file) { return kOthers.ConvertDate(file); }

Status Element::BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DMTransaction* trans) {
  return LoadDisplayOrder(kOthers.internal, tags, count, trans);
}

Status Element::UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DMTransaction* trans) {
  return UpdateDisplayOrder(kOthers.internal, tags, trans);
}

const Element* OtherEDIterator::GetNext() { return kOtherList.GetNext(*this, element_); }

void OtherEditList::Load(OtherEDIterator** out, DMTransaction* trans) { kOtherList.Load(out, trans).Ignore(); }

void OtherEditList::LoadElementsByModTime(OtherEDIterator** out, DMTransaction* trans) {
  kOtherList.LoadElementsByModTime(out, trans).Ignore();
}
