// The three kinds of name, for the tests that hold for several of them.
#pragma once

#include <kavro/names/customer.h>
#include <kavro/names/other_name.h>
#include <kavro/names/vendor.h>

#include "support/conformance.h"

using Customer = KAVROCustomerEditListElement;
using Other = KAVROOtherEditListElement;
using Vendor = KAVROVendorEditListElement;

template <class Record>
struct Kind;

template <>
struct Kind<Customer> {
  static constexpr const char* kWord = "customer";
  static constexpr const char* kClass = "KAVROCustomerEditListElement";
  using List = CustomerEditList;
  using Iterator = CustomerEDIterator;
  static void SetNewId(Customer& name, long id) {
    name.SetNewCustomerId(id);
    name.SetRootId(id);
  }
};

template <>
struct Kind<Other> {
  static constexpr const char* kWord = "other";
  static constexpr const char* kClass = "KAVROOtherEditListElement";
  using List = OtherEditList;
  using Iterator = OtherEDIterator;
  static void SetNewId(Other& name, long id) { name.SetNewOtherId(id); }
};

template <>
struct Kind<Vendor> {
  static constexpr const char* kWord = "vendor";
  static constexpr const char* kClass = "KAVROVendorEditListElement";
  using List = VendorEditList;
  using Iterator = VendorEDIterator;
  static void SetNewId(Vendor& name, long id) { name.SetNewVendorId(id); }
};

/// Ready to be added, with a contact.
template <class Record>
Record NewName(long id, const char* name = "Acme") {
  Record record;
  Kind<Record>::SetNewId(record, id);
  record.SetName(name);
  record.GetCurrentContact()->SetNameId(id);
  record.GetCurrentContact()->SetCity("Perth");
  return record;
}
