// What the lists of customers, vendors, other names and employees share: each row brings the name's current contact.
#pragma once

#include <kavro/contacts/contact.h>

#include "core/list.h"

namespace kavro {

/// The 20 contact columns that every name list reads, from address_line1 to account_num. The title is not among them.
ListColumns<KAVROContactEditElement> ContactListColumns();

/// Reaches the current contact that a name or an employee holds in a Lazy.
struct CurrentContact {
  template <class Holder>
  static auto& Of(Holder& holder) {
    return holder.contact_;
  }
};

/// List columns that fill a name's current contact, which the first of them makes.
template <class Element>
ListColumns<Element> IntoContact(const ListColumns<KAVROContactEditElement>& columns) {
  return Into<Element>(
      [](Element & name) -> auto& { return CurrentContact::Of(name); }, columns);
}

/// Joins each name to its current contact; a name without one is left out.
Condition HasCurrentContact(Field name_key);

}  // namespace kavro
