#include <kavro/items/site.h>

#include "core/display_order.h"
#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROSiteEditListElement;
using Row = SiteRow;

const Table<Row> kSites{
    "abmc_site",
    kTransactionTableCodes,
    {
        TreeColumns("site_id", "site_abm_id"),
        Text("name", &Row::name),
        Number("is_active_bool", &Row::is_active),
        Text("telephone_num", &Row::telephone_num),
        Text("fax_num", &Row::fax_num),
        Text("contact", &Row::contact),
        Text("address_line1", &Row::address_line1),
        Text("address_line2", &Row::address_line2),
        Text("address_line3", &Row::address_line3),
        Text("address_line4", &Row::address_line4),
        Text("address_line5", &Row::address_line5),
        Text("city", &Row::city),
        Text("state", &Row::state),
        Text("postal_code", &Row::postal_code),
        Text("country", &Row::country),
        Text("email", &Row::email),
        Text("notes", &Row::notes),
        Text("ship_to_address_line1", &Row::ship_to_address_line1),
        Text("ship_to_address_line2", &Row::ship_to_address_line2),
        Text("ship_to_address_line3", &Row::ship_to_address_line3),
        Text("ship_to_address_line4", &Row::ship_to_address_line4),
        Text("ship_to_address_line5", &Row::ship_to_address_line5),
        Text("ship_to_city", &Row::ship_to_city),
        Text("ship_to_state", &Row::ship_to_state),
        Text("ship_to_postal_code", &Row::ship_to_postal_code),
        Text("ship_to_country", &Row::ship_to_country),
        Text("description", &Row::description),
        Number("special_type", &Row::special_type),
        Text("ship_to_street_line1", &Row::ship_to_street_line1),
        Text("ship_to_street_line2", &Row::ship_to_street_line2),
        Text("ship_to_street_line3", &Row::ship_to_street_line3),
        Text("ship_to_street_line4", &Row::ship_to_street_line4),
        Text("ship_to_street_line5", &Row::ship_to_street_line5),
        Text("external_ident", &Row::external_ident),
        Text("list_ident", &Row::list_ident).InsertOnly(),
    },
};

const List<Element> kSiteList{
    {.type = DBVelMarType::Site, .table = abmc_site, .order = site_id},
    {
        AsLong(site_id, &Element::SetSiteId),
        AsText(name, &Element::SetName),
        AsByte(is_active_bool, &Element::SetIsActive),
        AsText(telephone_num, &Element::SetTelephoneNum),
        AsText(fax_num, &Element::SetFaxNum),
        AsText(contact, &Element::SetContact),
        AsText(address_line1, &Element::SetAddressLine1),
        AsText(address_line2, &Element::SetAddressLine2),
        AsText(address_line3, &Element::SetAddressLine3),
        AsText(address_line4, &Element::SetAddressLine4),
        AsText(address_line5, &Element::SetAddressLine5),
        AsText(city, &Element::SetCity),
        AsText(state, &Element::SetState),
        AsText(postal_code, &Element::SetPostalCode),
        AsText(country, &Element::SetCountry),
        AsText(email, &Element::SetEmail),
        AsText(notes, &Element::SetNotes),
        AsText(ship_to_address_line1, &Element::SetShipToAddressLine1),
        AsText(ship_to_address_line2, &Element::SetShipToAddressLine2),
        AsText(ship_to_address_line3, &Element::SetShipToAddressLine3),
        AsText(ship_to_address_line4, &Element::SetShipToAddressLine4),
        AsText(ship_to_address_line5, &Element::SetShipToAddressLine5),
        AsText(ship_to_city, &Element::SetShipToCity),
        AsText(ship_to_state, &Element::SetShipToState),
        AsText(ship_to_postal_code, &Element::SetShipToPostalCode),
        AsText(ship_to_country, &Element::SetShipToCountry),
        AsByte(is_hidden_bool, &Element::SetIsHidden),
        AsByte(is_deleted_bool, &Element::SetIsDeleted),
        AsByte(is_delete_pending_bool, &Element::SetIsDeletePending),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
        AsText(description, &Element::SetDescription),
        AsShort(special_type, &Element::SetSpecialType),
        AsText(external_ident, &Element::SetExternalIdent),
        AsText(list_ident, &Element::SetListIdent),
        AsLong(parent_id, &Element::SetParentId),
        AsShort(sublevel, &Element::SetSublevel),
    },
    {.id = &Element::GetSiteId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kSites.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kSites.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kSites.Update(*this, row_, trans); }

Status Element::BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DMTransaction* trans) {
  return LoadDisplayOrder(kSites, tags, count, trans);
}

Status Element::UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DMTransaction* trans) {
  return UpdateDisplayOrder(kSites, tags, trans);
}

const Element* SiteEDIterator::GetNext() { return kSiteList.GetNext(*this, element_); }

Status SiteEditList::Load(SiteEDIterator** out, DMTransaction* trans) { return kSiteList.Load(out, trans); }

Status SiteEditList::LoadElementsByModTime(SiteEDIterator** out, DMTransaction* trans) {
  return kSiteList.LoadElementsByModTime(out, trans);
}
