/*
 * Supplies the two pieces a name list needs to show each name's current contact: the columns to
 * read from abmc_contacts, each paired with the setter that takes its text, and the condition that
 * joins the right contact. A query that uses the columns needs the condition too, because nothing
 * in the columns themselves ties a contact to a name.
 */
#include "contacts/contact_list.h"

namespace kavro {

using enum DQE::Column;
using enum DQE::Table;

ListColumns<KAVROContactEditElement> ContactListColumns() {
  using Element = KAVROContactEditElement;
  return {
      AsText({abmc_contacts, address_line1}, &Element::SetAddressLine1),
      AsText({abmc_contacts, address_line2}, &Element::SetAddressLine2),
      AsText({abmc_contacts, address_line3}, &Element::SetAddressLine3),
      AsText({abmc_contacts, address_line4}, &Element::SetAddressLine4),
      AsText({abmc_contacts, address_line5}, &Element::SetAddressLine5),
      AsText({abmc_contacts, cellular_num}, &Element::SetCellularNum),
      AsText({abmc_contacts, company_name}, &Element::SetCompanyName),
      AsText({abmc_contacts, contact1}, &Element::SetContact1),
      AsText({abmc_contacts, contact2}, &Element::SetContact2),
      AsText({abmc_contacts, email}, &Element::SetEmail),
      AsText({abmc_contacts, emailCC}, &Element::SetEmailCC),
      AsText({abmc_contacts, fax_num}, &Element::SetFaxNum),
      AsText({abmc_contacts, first_name}, &Element::SetFirstName),
      AsText({abmc_contacts, last_name}, &Element::SetLastName),
      AsText({abmc_contacts, middle_initial}, &Element::SetMiddleInitial),
      AsText({abmc_contacts, pager_num}, &Element::SetPagerNum),
      AsText({abmc_contacts, salutation}, &Element::SetSalutation),
      AsText({abmc_contacts, telephone_num1}, &Element::SetTelephoneNum1),
      AsText({abmc_contacts, telephone_num2}, &Element::SetTelephoneNum2),
      AsText({abmc_contacts, account_num}, &Element::SetAccountNum),
  };
}

// A contact is current while its expired_date is NULL, so giving it a date takes it out of the
// lists. The condition does not pick among several: a name with two unexpired contacts matches
// twice.
Condition HasCurrentContact(Field name_key) {
  return Condition::IsNull({abmc_contacts, expired_date}) && Condition::Same(name_key, {abmc_contacts, name_id});
}

}  // namespace kavro
