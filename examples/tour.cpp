// What an application does with KAVRO: create a company file, save records in a transaction, reopen the file, walk the
// lists, change a record and pick the change up by its modification time.

#include <kavro/kavro.h>

#include <cstdio>
#include <cstdlib>

namespace {

using Transaction = DBMgr::DMTransaction*;

// `std::exit` does not unwind `main`, so after a failure the temporary folder stays on disk.
void Must(const Util::Status& status) {
  if (status.Succeeded()) return;
  std::fprintf(stderr, "failed with %ld: %s\n", status.GetStatusCode(), status.GetStatusMessage());
  std::exit(EXIT_FAILURE);
}

/// For what answers a bare code: text accessors and transactions.
void Must(long code) { Must(kavro::CopyStatus(code)); }

/// Shows each element of a load's iterator, and deletes the iterator.
template <class Iterator, class Show>
void Walk(Iterator* loaded, Show show) {
  // Owns the iterator from here on, so a caller must not use or delete it after `Walk`. A null
  // iterator shows nothing and goes straight to the status check.
  const std::unique_ptr<Iterator> iterator(loaded);
  while (const auto* element = iterator ? iterator->GetNext() : nullptr) show(*element);
  Must(Util::GetStatusHistory().GetLastStatus());  // a load or a walk that failed shows here
}

// The small lists

void SaveLists(Transaction trans) {
  // Retail becomes class 1 and Wholesale class 2. `RenameClass` and the scope in `SavePricing`
  // both rely on the 2.
  long id = 0;
  for (const char* name : {"Retail", "Wholesale"}) {
    KAVROClassEditListElement entry;
    entry.SetClassId(++id);
    Must(entry.SetName(name));
    Must(entry.Add(trans));
  }

  // The name is the usual trade shorthand for the three values below: 2% off when paid within 10
  // days, otherwise the full sum in 30. An invoice of 100.00 costs 98.00 on day 10.
  KAVROTermsEditListElement terms;
  terms.SetTermsId(1);
  Must(terms.SetName("2% 10 Net 30"));
  terms.SetStandardDueDays(30);
  terms.SetStandardDiscountDays(10);
  Must(terms.SetDiscountPct("2"));
  Must(terms.Add(trans));
}

// The getter copies into the caller's buffer. `ShowLists` and `RenameClass` share this function,
// so the longer name given later has to fit the 32 bytes too.
void ShowClass(const KAVROClassEditListElement& entry) {
  char name[32];
  Must(entry.GetName(name));
  std::printf("class %ld: %s\n", entry.GetClassId(), name);
}

// Has to run before `RenameClass`, whose list of changes is counted from the last load.
void ShowLists(Transaction trans) {
  ClassEDIterator* classes = nullptr;
  Must(ClassEditList().Load(&classes, trans));
  Walk(classes, ShowClass);

  TermsEDIterator* terms = nullptr;
  // The list object is a temporary that is gone after this statement; the iterator is what lives
  // on into `Walk`. The status is not looked at here because `Walk` does so at its end.
  TermsEditList().Load(&terms, trans);
  Walk(terms, [](const KAVROTermsEditListElement& entry) {
    char discount[22];
    Must(entry.GetDiscountPct(discount));
    std::printf("terms %ld: due in %d days, %s%% off within %d\n", entry.GetTermsId(), entry.GetStandardDueDays(),
                discount, entry.GetStandardDiscountDays());
  });
}

// Accounts

void SaveAccounts(Transaction trans) {
  KAVROAccountEditListElement account;
  account.SetAccountId(1);
  Must(account.SetName("Checking"));
  Must(account.SetBankNumber("000123456789"));  // stored enciphered
  // Amounts go in and out as text, so they never pass through a binary fraction in this program.
  Must(account.SetEndingBalanceAmt("1250.75"));
  Must(account.Add(trans));
}

void ShowAccounts(Transaction trans) {
  AccountEDIterator* accounts = nullptr;
  AccountEditList().Load(&accounts, trans);
  Walk(accounts, [](const KAVROAccountEditListElement& account) {
    // Reads the element's fields in place, without the buffers that the copying getters need.
    const KAVROAccountElement& fields = *account.GetElement();
    std::printf("account %ld: %s, balance %s\n", fields.account_id, fields.name, fields.ending_balance_amt);
  });
}

// Contacts

void SaveContacts(Transaction trans) {
  KAVROContactEditElement contact;
  contact.SetNameId(900);
  // The apostrophe goes in as it is; the caller escapes nothing.
  Must(contact.SetLastName("O'Hara"));
  Must(contact.SetCity("Dunedin"));
  Must(contact.Add(trans));

  // `name_id` is what ties the phone number to the contact above. This call takes no transaction
  // argument, unlike the `Add` calls.
  DBContactsInfoStruct phone{.channel_category_id = 1, .field_value = "555-0100", .position = 1, .name_id = 900};
  Must(DBContactsInfo::SetContactsInfoRecord(phone));
}

void ShowContacts(Transaction trans) {
  KAVROContactEditElement contact;
  Must(contact.LoadCurrent(900, trans));
  // Category and name id say which record is wanted, and the call fills in the rest of the same
  // struct, including `field_value`.
  DBContactsInfoStruct phone{.channel_category_id = 1, .name_id = 900};
  Must(DBContactsInfo::GetContactsInfoRecord(phone));
  std::printf("contact: %s, %s, %s\n", contact.GetLastName(), contact.GetCity(), phone.field_value.c_str());
}

// Names

void SaveNames(Transaction trans) {
  // The customer, its contact and its ship-to address must all carry the id 101. A root equal to
  // the customer's own id makes it a customer in its own right and not a job. Contact and address
  // are set before `Add`, which stores them along with the customer.
  KAVROCustomerEditListElement customer;
  customer.SetNewCustomerId(101);
  customer.SetRootId(101);
  Must(customer.SetName("Harbour Marine"));
  customer.GetCurrentContact()->SetNameId(101);
  KAVROShipToEditElement address;
  address.SetNameId(101);
  Must(address.SetCity("Nelson"));
  Must(customer.SetDefaultShipTo(address));
  Must(customer.Add(trans));

  KAVROVendorEditListElement vendor;
  vendor.SetNewVendorId(102);
  Must(vendor.SetName("Southern Timber"));
  Must(vendor.SetTaxIdentifier("12-3456789"));  // stored enciphered
  vendor.GetCurrentContact()->SetNameId(102);
  Must(vendor.Add(trans));
}

void ShowNames(Transaction trans) {
  KAVROCustomerEditListElement customer;
  Must(customer.Load(101, trans));
  // Starts out empty because a customer may have no default address, and the line below prints the
  // city either way.
  char city[32] = "";
  if (const KAVROShipToEditElement* address = customer.GetDefaultShipTo()) Must(address->GetCity(city));
  std::printf("customer 101: %s, ships to %s\n", customer.GetName(), city);

  VendorEDIterator* vendors = nullptr;
  VendorEditList().Load(&vendors, trans);
  Walk(vendors, [](const KAVROVendorEditListElement& vendor) {
    std::printf("vendor %ld: %s\n", vendor.GetVendorId(), vendor.GetName());
  });
}

// Items

void SaveItems(Transaction trans) {
  KAVROItemEditListElement item;
  item.SetNewItemId(1);
  Must(item.SetName("Garden hose"));
  Must(item.Add([](short /*item_type*/) { return false; }, trans));  // no type has components here

  // Three lots of 4 at 12.10 make 12 on hand, worth 145.20, which is what `ShowItems` adds up from
  // the stored lots.
  for (long number = 1; number <= 3; ++number) {
    KAVROFifoLotEditListElement lot;
    lot.SetItemId(1);
    lot.SetSequenceNumber(number);
    lot.SetAcquisitionTargetId(100 + number);
    Must(lot.SetQuantity("4"));
    Must(lot.SetUnitCost("12.10"));
    Must(lot.Add(trans));
  }
}

void ShowItems(Transaction trans) {
  ItemEDIterator* items = nullptr;
  ItemEditList().Load(&items, trans);
  Walk(items, [](const KAVROItemEditListElement& item) {
    char quantity[64], value[64];
    // One size is passed for two buffers, so both have to be declared with the same length.
    Must(IDBItemHistory::GetFifoQoHVoH(item.GetItemId(), quantity, value, sizeof(value)));
    std::printf("item %ld: %s, %s on hand, worth %s\n", item.GetItemId(), item.GetName(), quantity, value);
  });
}

// Pricing

void SavePricing(Transaction trans) {
  KAVROPriceRuleEditListElement rule;
  rule.SetPriceRuleId(1);
  Must(rule.SetName("Autumn sale"));

  KAVROPriceRule writer;  // deletes each child once it is stored
  // The children must come from `new`, since the writer deletes them; the address of a local
  // object would not do. The detail names the class that `SaveLists` stored as number 2.
  writer.SetScope(new Scope{.entity_type_id = 1, .details = {{0, new ScopeDetail{2, "Wholesale"}}}}, 0);
  writer.SetPriceRuleItem(new KAVROPriceRuleItem{.item_id = 1, .computed_price_amt = "17.50"}, 0);
  Must(writer.Add(rule, trans));
}

void ShowPricing(Transaction trans) {
  PriceRuleItemEDIterator* prices = nullptr;
  PriceRuleItemEditList().Load(&prices, 1, trans);
  Walk(prices, [](const KAVROPriceRuleItemEditListElement& price) {
    // An amount has at most 21 characters, and the last byte is for the NUL.
    char amount[22];
    Must(price.GetComputedPriceAmt(amount));
    std::printf("price rule 1: item %ld costs %s\n", price.GetItemId(), amount);
  });
}

// Payroll

void SaveEmployees(Transaction trans) {
  KAVROEmployeeEditListElement employee;
  employee.SetEmployeeId(701);
  employee.GetCurrentContact()->SetNameId(701);
  Must(employee.SetName("Ines Okafor"));
  Must(employee.es_employee.SetSocialSecurityNum("900-12-3456"));  // stored enciphered, as is the bank number

  // A reference into `employee`, not a copy, so what is set through it is stored by the `Add`
  // below. The number of accounts and the filled slots have to agree: one account, in slot 0.
  KAVROEsEmployeePayroll& payroll = employee.es_employee.payroll;
  payroll.SetNumDirectDepositAccounts(1);
  Must(payroll.direct_deposits[0].SetBankAccountNum("4400123987"));
  Must(employee.Add(trans));
}

void ShowEmployees(Transaction trans) {
  EmployeeEDIterator* employees = nullptr;
  EmployeeEditList().Load(&employees, trans);
  Walk(employees, [&](const KAVROEmployeeEditListElement& listed) {
    KAVROEmployeeEditListElement employee;  // the list leaves most of an employee out
    Must(employee.Load(listed.GetEmployeeId(), trans));
    char account[257];
    Must(employee.es_employee.payroll.direct_deposits[0].GetBankAccountNum(account));
    std::printf("employee %ld: %s, paid into account %s\n", employee.GetEmployeeId(), employee.GetName(), account);
  });
}

// A change, picked up by its modification time

void RenameClass(Transaction trans) {
  // Loads the record first, so that the update changes the name and keeps the other fields as they
  // were stored. Class 1 is left alone.
  KAVROClassEditListElement entry;
  Must(entry.Load(2, trans));
  Must(entry.SetName("Wholesale and export"));
  Must(entry.Update(trans));

  std::puts("changed since the last load:");
  ClassEDIterator* changed = nullptr;
  Must(ClassEditList().LoadElementsByModTime(&changed, trans));
  Walk(changed, ShowClass);
}

}  // namespace

int main() {
  // `mkdtemp` overwrites the X's in place, so the string has to be writable, and the path is made
  // from it only afterwards.
  std::string name = std::filesystem::temp_directory_path() / "kavro-tour-XXXXXX";
  if (!mkdtemp(name.data())) return EXIT_FAILURE;
  const std::filesystem::path folder = name;
  // Both calls to `Open` use these options. The second finds the file already there, and needs the
  // same key file to read the enciphered values.
  const DBMgr::CompanyFile::Options options{.create = true, .key_file = folder / "company.key"};

  std::unique_ptr<DBMgr::CompanyFile> file;
  Must(DBMgr::CompanyFile::Open(folder / "company.db", options, &file));
  Transaction trans = file->CreateTransaction();
  // One transaction covers all the saving: a failed step exits before `Commit`, so no part of the
  // records is committed.
  Must(trans->BeginTransaction());
  SaveLists(trans);
  SaveAccounts(trans);
  SaveContacts(trans);
  SaveNames(trans);
  SaveItems(trans);
  SavePricing(trans);
  SaveEmployees(trans);
  Must(trans->Commit());
  // Closes the file, so that everything shown below is read back from disk. The old `trans`
  // belongs to it and must not be used until it is assigned again.
  file.reset();

  Must(DBMgr::CompanyFile::Open(folder / "company.db", options, &file));
  trans = file->CreateTransaction();
  ShowLists(trans);
  ShowAccounts(trans);
  ShowContacts(trans);
  ShowNames(trans);
  ShowItems(trans);
  ShowPricing(trans);
  ShowEmployees(trans);
  RenameClass(trans);
  // The file has to be closed before its folder is removed.
  file.reset();

  std::filesystem::remove_all(folder);
}
