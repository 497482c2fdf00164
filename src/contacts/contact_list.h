// What the lists of customers, vendors, other names and employees share: each row brings the name's current contact.
#pragma once

#include <kavro/contacts/contact.h>

#include "core/list.h"

namespace kavro {

/// The 20 contact columns that every name list reads, from address_line1 to account_num. The title is not among them.
ListColumns<KAVROContactEditElement> ContactListColumns();

/// List columns that fill a name's current contact.
template <class Element>
ListColumns<Element> IntoContact(const ListColumns<KAVROContactEditElement>& columns) {
  return Into<Element>([](Element& name) -> KAVROContactEditElement& { return *name.GetCurrentContact(); }, columns);
}

/// Joins each name to its current contact; a name without one is left out.
Condition HasCurrentContact(Field name_key);

}  // namespace kavro
