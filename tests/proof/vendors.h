// A vendor that the tests of several files store.
#pragma once

#include <kavro/names/vendor.h>

#include <string>

/// Vendor `id` with a contact in York and a bank account.
inline KAVROVendorEditListElement NewVendor(long id) {
  KAVROVendorEditListElement vendor;
  vendor.SetNewVendorId(id);
  vendor.SetName(("Vendor " + std::to_string(id)).c_str());
  vendor.GetCurrentContact()->SetNameId(id);
  vendor.GetCurrentContact()->SetCity("York");
  KAVROVendorBankAccountEditElement& account = *vendor.GetCurrentBankAccount();
  account.SetVendorId(id);
  account.SetBankRefName("Bank");
  account.SetBankAccountType(1);
  account.SetBankRoutingNum("021000021");
  account.SetBankAccountNum(("44" + std::to_string(id)).c_str());
  return vendor;
}
