// Children that several records hold, filled for the check of a save from the list.
#pragma once

#include <kavro/contacts/contact.h>
#include <kavro/contacts/custom_field.h>

#include <string>

#include "support/fixture.h"

namespace conformance {

/// Gives every text of the contact a value of its own, `tag` and a number, short enough for the narrowest.
inline void FillContact(KAVROContactEditElement& contact, char tag) {
  using Contact = KAVROContactEditElement;
  int number = 0;
  for (long (Contact::*set)(const char*) :
       {&Contact::SetSalutation,    &Contact::SetFirstName,    &Contact::SetMiddleInitial, &Contact::SetLastName,
        &Contact::SetInitials,      &Contact::SetCompanyName,  &Contact::SetTitle,         &Contact::SetContact1,
        &Contact::SetContact2,      &Contact::SetEmail,        &Contact::SetEmailCC,       &Contact::SetTelephoneNum1,
        &Contact::SetTelephoneNum2, &Contact::SetCellularNum,  &Contact::SetFaxNum,        &Contact::SetPagerNum,
        &Contact::SetPagerPin,      &Contact::SetAddressLine1, &Contact::SetAddressLine2,  &Contact::SetAddressLine3,
        &Contact::SetAddressLine4,  &Contact::SetAddressLine5, &Contact::SetCity,          &Contact::SetState,
        &Contact::SetPostalCode,    &Contact::SetCountry,      &Contact::SetNote,          &Contact::SetAccountNum,
        &Contact::SetStreetLine1,   &Contact::SetStreetLine2,  &Contact::SetStreetLine3,   &Contact::SetStreetLine4,
        &Contact::SetStreetLine5}) {
    EXPECT_EQ((contact.*set)((tag + std::to_string(number++)).c_str()), 0) << "contact text " << number;
  }
}

/// Two custom fields, at positions 1 and 3.
inline void AddCustomFields(KAVROCustomFieldList& fields) {
  for (const long position : {1L, 3L}) {
    KAVROCustomFieldEditElement field;
    field.SetPosition(position);
    field.SetField(("custom " + std::to_string(position)).c_str());
    EXPECT_OK(fields.AddCustomField(field));
  }
}

}  // namespace conformance
