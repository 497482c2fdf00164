#pragma once

#include <kavro/core/display_index.h>
#include <kavro/core/entry.h>

namespace kavro {

struct SiteRow : TreeRow {
  char name[32];
  short is_active;
  char telephone_num[22];
  char fax_num[22];
  char contact[42];
  char address_line1[42];
  char address_line2[42];
  char address_line3[42];
  char address_line4[42];
  char address_line5[42];
  char city[32];
  char state[22];
  char postal_code[14];
  char country[32];
  char email[1024];
  char notes[4096];
  char ship_to_address_line1[42];
  char ship_to_address_line2[42];
  char ship_to_address_line3[42];
  char ship_to_address_line4[42];
  char ship_to_address_line5[42];
  char ship_to_city[32];
  char ship_to_state[22];
  char ship_to_postal_code[14];
  char ship_to_country[32];
  char description[101];
  short special_type;
  char ship_to_street_line1[42];
  char ship_to_street_line2[42];
  char ship_to_street_line3[42];
  char ship_to_street_line4[42];
  char ship_to_street_line5[42];
  char external_ident[65];
  char list_ident[65];
};

}  // namespace kavro

/// A place where stock is held. Update leaves the list ident alone.
class KAVRO_API KAVROSiteEditListElement : public kavro::TreeEntry<kavro::SiteRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  static Util::Status BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DBMgr::DMTransaction* trans);
  static Util::Status UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DBMgr::DMTransaction* trans);

  KAVRO_NUMBER(long, SiteId, row_.id)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_NUMBER(short, IsActive, row_.is_active)
  KAVRO_TEXT(TelephoneNum, row_.telephone_num)
  KAVRO_TEXT(FaxNum, row_.fax_num)
  KAVRO_TEXT(Contact, row_.contact)
  KAVRO_TEXT(AddressLine1, row_.address_line1)
  KAVRO_TEXT(AddressLine2, row_.address_line2)
  KAVRO_TEXT(AddressLine3, row_.address_line3)
  KAVRO_TEXT(AddressLine4, row_.address_line4)
  KAVRO_TEXT(AddressLine5, row_.address_line5)
  KAVRO_TEXT(City, row_.city)
  KAVRO_TEXT(State, row_.state)
  KAVRO_TEXT(PostalCode, row_.postal_code)
  KAVRO_TEXT(Country, row_.country)
  KAVRO_TEXT(Email, row_.email)
  KAVRO_TEXT(Notes, row_.notes)
  KAVRO_TEXT(ShipToAddressLine1, row_.ship_to_address_line1)
  KAVRO_TEXT(ShipToAddressLine2, row_.ship_to_address_line2)
  KAVRO_TEXT(ShipToAddressLine3, row_.ship_to_address_line3)
  KAVRO_TEXT(ShipToAddressLine4, row_.ship_to_address_line4)
  KAVRO_TEXT(ShipToAddressLine5, row_.ship_to_address_line5)
  KAVRO_TEXT(ShipToCity, row_.ship_to_city)
  KAVRO_TEXT(ShipToState, row_.ship_to_state)
  KAVRO_TEXT(ShipToPostalCode, row_.ship_to_postal_code)
  KAVRO_TEXT(ShipToCountry, row_.ship_to_country)
  KAVRO_READ_ONLY_TEXT(SiteAbmId, row_.abm_id)
  KAVRO_TEXT(Description, row_.description)
  KAVRO_NUMBER(short, SpecialType, row_.special_type)
  KAVRO_TEXT(ShipToStreetLine1, row_.ship_to_street_line1)
  KAVRO_TEXT(ShipToStreetLine2, row_.ship_to_street_line2)
  KAVRO_TEXT(ShipToStreetLine3, row_.ship_to_street_line3)
  KAVRO_TEXT(ShipToStreetLine4, row_.ship_to_street_line4)
  KAVRO_TEXT(ShipToStreetLine5, row_.ship_to_street_line5)
  KAVRO_TEXT(ExternalIdent, row_.external_ident)
  KAVRO_TEXT(ListIdent, row_.list_ident)
};

/// Its elements lack the abm id, the modification stamp, the company id and the ship-to street lines.
class KAVRO_API SiteEDIterator : public kavro::ElementIterator<KAVROSiteEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROSiteEditListElement* GetNext();
};

/// The sites, by id.
class KAVRO_API SiteEditList : public EditList {
 public:
  Util::Status Load(SiteEDIterator** out, DBMgr::DMTransaction* trans);
  Util::Status LoadElementsByModTime(SiteEDIterator** out, DBMgr::DMTransaction* trans);
};
