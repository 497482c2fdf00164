/*
 * Wraps seven kinds of record behind the Composite interface, so that a test can tell whether a
 * record was stored and loaded as a whole. Edit writes one version number into several parts of a
 * record, such as its name, contact, custom fields and child lists. Version reads those parts back
 * and returns the number if they agree, or -1 if a part is missing or differs. Load, Add, Update
 * and Delete pass on to the wrapped record, and Composite::Make chooses the class and the id.
 */
#include "proof/composites.h"

#include <kavro/kavro.h>

#include <algorithm>

#include "support/fixture.h"

namespace {

using Transaction = DBMgr::DMTransaction*;
using Util::Status;

// Skips the first character and reads the rest as a number, so "x7" gives 7. An empty text gives
// -1, which can't pass for a version; a single character gives 0.
long Number(const std::string& version_text) { return version_text.empty() ? -1 : std::atol(&version_text[1]); }

// Gives 3 for {3, 3, 3} and -1 for {3, 4, 3}. A part that reads as -1 therefore makes the whole
// -1. The list must not be empty.
long Common(std::initializer_list<long> versions) {
  return std::min(versions) == std::max(versions) ? *versions.begin() : -1;
}

// Puts the same text at position 0, which every version uses, and at the position equal to the
// version. Version 3 thus fills positions 0 and 3, so one write covers both a position used before
// and a new one.
void EditFields(KAVROCustomFieldList& fields, long version) {
  KAVROCustomFieldEditElement field;
  field.SetField(VersionText(version).c_str());
  for (const long position : {0L, version}) {
    field.SetPosition(position);
    EXPECT_OK(fields.AddCustomField(field));
  }
}

// Takes the version from position 0 and then requires a field at that position too. Without a
// field at 0 the result is -1 whatever the second lookup finds.
long FieldsVersion(const KAVROCustomFieldList& fields) {
  const long version = fields.Index(0) ? Number(TEXT(*fields.Index(0), Field)) : -1;
  return fields.Index(version) ? version : -1;
}

void EditContact(KAVROContactEditElement& contact, long id, long version) {
  contact.SetNameId(id);
  contact.SetCity(VersionText(version).c_str());
}

// Holds the id and the record for the kinds whose four operations need no more than a transaction.
// Load uses id_, while the others work on what is in record_, so Edit must put the id there before
// an Add.
template <class Record>
class Name : public Composite {
 public:
  explicit Name(long id) : id_(id) {}

  Status Load(Transaction trans) override { return record_.Load(id_, trans); }
  Status Add(Transaction trans) override { return record_.Add(trans); }
  Status Update(Transaction trans) override { return record_.Update(trans); }
  Status Delete(Transaction trans) override { return record_.Delete(trans); }

 protected:
  long id_;
  Record record_;
};

// Adds the parts that customers and vendors share. The base depends on the template parameter, so
// its members are reached through this->.
template <class Record>
class TradingName : public Name<Record> {
 protected:
  using Name<Record>::Name;

  // Does not set the record's own id; the Edit of the derived class does so before calling this.
  void EditName(long version) {
    Record& name = this->record_;
    name.SetName(VersionText(version).c_str());
    // The timestamp holds the version as a plain number, so NameVersion compares it without
    // Number.
    name.SetInternalModtimestampTms(version);
    EditContact(*name.GetCurrentContact(), this->id_, version);
    EditFields(*name.GetCustomFields(), version);
    KAVROContactEditElement& additional = *name.GetAddlContact(0);
    additional.SetAlternateId(static_cast<int>(this->id_));
    additional.SetAdditionalContactsType(1);
    additional.SetFirstName(VersionText(version).c_str());
  }

  long NameVersion() {
    Record& name = this->record_;
    return Common({Number(name.GetName()), name.GetInternalModtimestampTms(),
                   Number(name.GetCurrentContact()->GetCity()), Number(name.GetAddlContact(0)->GetFirstName()),
                   FieldsVersion(*name.GetCustomFields())});
  }
};

class Customer : public TradingName<KAVROCustomerEditListElement> {
 public:
  explicit Customer(long id) : TradingName(id) {}

  void Edit(long version) override {
    record_.SetNewCustomerId(id_);
    record_.SetRootId(id_);
    EditName(version);
    // Must come before SetDefaultShipTo, after which the getter gives the new address. The first
    // Edit of a new customer finds no default and skips this; a later one also changes the address
    // being replaced. Version reads the city and not this state.
    if (KAVROShipToEditElement* former = record_.GetDefaultShipTo()) former->SetState("former");
    KAVROShipToEditElement address;
    address.SetNameId(id_);
    address.SetCity(VersionText(version).c_str());
    EXPECT_OK(record_.SetDefaultShipTo(address));
  }

  long Version() override {
    const KAVROShipToEditElement* address = record_.GetDefaultShipTo();
    // NameVersion is already -1 if its own parts disagree, and that carries through here, as does
    // a missing address.
    return Common({NameVersion(), address ? Number(TEXT(*address, City)) : -1});
  }
};

class Vendor : public TradingName<KAVROVendorEditListElement> {
 public:
  explicit Vendor(long id) : TradingName(id) {}

  void Edit(long version) override {
    record_.SetNewVendorId(id_);
    EditName(version);
    record_.SetTaxIdentifier(VersionText(version).c_str());
    // The vendor id, name, type and routing number are the same for every version; the account
    // number is what shows which version was stored.
    KAVROVendorBankAccountEditElement& account = *record_.GetCurrentBankAccount();
    account.SetVendorId(id_);
    account.SetBankRefName("Bank");
    account.SetBankAccountType(1);
    account.SetBankRoutingNum("021000021");
    account.SetBankAccountNum(VersionText(version).c_str());
  }

  long Version() override {
    return Common({NameVersion(), Number(TEXT(record_, TaxIdentifier)),
                   Number(TEXT(*record_.GetCurrentBankAccount(), BankAccountNum))});
  }
};

class Employee : public Name<KAVROEmployeeEditListElement> {
 public:
  using Name::Name;

  void Edit(long version) override {
    const std::string text = VersionText(version);
    record_.SetEmployeeId(id_);
    record_.SetName(text.c_str());
    EditContact(*record_.GetCurrentContact(), id_, version);
    EditFields(*record_.GetCustomFields(), version);

    KAVROEsEmployee& es = record_.es_employee;
    es.SetSocialSecurityNum(text.c_str());
    // The count goes with the one array entry filled on the next line. The payroll items below are
    // a list instead, filled through its Add method.
    es.payroll.SetNumDirectDepositAccounts(1);
    es.payroll.direct_deposits[0].SetBankAccountNum(text.c_str());
    es.tax.SetStateMisc1(text.c_str());
    es.tax.SetNumOtherTax(1);
    es.hr.SetJobTitle(text.c_str());
    es.hr.SetNumHistComp(1);
    es.hr.SetNumHistLOA(1);
    // The position in the four child lists is the version itself, so an Edit with a new version
    // adds children at a position that the earlier ones did not use.
    EXPECT_OK(es.payroll.payroll_items.AddEmployeePayrollItem(At<KAVROEsEmployeePayrollItem>(version)));
    EXPECT_OK(es.tax.other_taxes.AddEmployeeTaxOther(At<KAVROEsEmployeeTaxOther>(version)));
    EXPECT_OK(es.hr.compensation_history.AddEmployeeHrCompHist(At<KAVROEsEmployeeHrCompHist>(version)));
    EXPECT_OK(es.hr.leave_history.AddEmployeeHrLoaHist(At<KAVROEsEmployeeHrLoaHist>(version)));
  }

  long Version() override {
    const KAVROEsEmployee& es = record_.es_employee;
    const long version = Common({Number(record_.GetName()), Number(record_.GetCurrentContact()->GetCity()),
                                 FieldsVersion(*record_.GetCustomFields()), Number(TEXT(es, SocialSecurityNum)),
                                 Number(TEXT(es.payroll.direct_deposits[0], BankAccountNum)),
                                 Number(TEXT(es.tax, StateMisc1)), Number(TEXT(es.hr, JobTitle))});
    // The children carry no text, so their presence at the position named by the version is the
    // check. If the texts disagree, version is -1 and the result is -1 either way.
    const bool has_children = es.payroll.payroll_items.Index(version) && es.tax.other_taxes.Index(version) &&
                              es.hr.compensation_history.Index(version) && es.hr.leave_history.Index(version);
    return has_children ? version : -1;
  }

 private:
  // Makes a child with nothing but its position set; it works for any type that has SetPosition.
  template <class Child>
  static Child At(long position) {
    Child child;
    child.SetPosition(position);
    return child;
  }
};

// Stands apart from Name because the item's Load, Add and Update also take a callback, and because
// deleting an item is an update with its deleted flag set.
class Item : public Composite {
 public:
  explicit Item(long id) : id_(id) {}

  void Edit(long version) override {
    item_.SetNewItemId(id_);
    item_.SetName(VersionText(version).c_str());
    item_.SetInternalModtimestampTms(version);
    EditFields(*item_.GetCustomFields(), version);
    KAVROGroupedItemsEditElement component;
    // Both components name the version as their sub-item, so the one at position 0 is enough for
    // Version to read it.
    component.SetSubItemId(version);
    for (const long position : {0L, version}) {
      component.SetPosition(position);
      EXPECT_OK(item_.GetGroupedItems()->AddSubItem(component));
    }
  }

  long Version() override {
    const KAVROGroupedItemsEditElement* component = item_.GetGroupedItems()->Index(0);
    // A deleted item has version 0, provided that its component and custom field at position 0 are
    // gone too. If one of them is left, the deletion was partial and the result is -1.
    if (item_.GetIsDeleted()) return component || item_.GetCustomFields()->Index(0) ? -1 : 0;
    return Common({Number(item_.GetName()), item_.GetInternalModtimestampTms(), FieldsVersion(*item_.GetCustomFields()),
                   component ? component->GetSubItemId() : -1});
  }

  Status Load(Transaction trans) override { return item_.Load(id_, IsGroup, trans); }
  Status Add(Transaction trans) override { return item_.Add(IsGroup, trans); }
  Status Update(Transaction trans) override { return item_.Update(IsGroup, trans); }
  Status Delete(Transaction trans) override {
    // An item that already has the flag keeps it as it is and goes straight to the update.
    if (!item_.GetIsDeleted()) item_.SetIsDeleted(1);
    return Update(trans);
  }

 private:
  // Answers true whatever type it is asked about, so the item is treated as a group in every
  // operation.
  static bool IsGroup(short) { return true; }

  long id_;
  KAVROItemEditListElement item_;
};

class OtherName : public Name<KAVROOtherEditListElement> {
 public:
  using Name::Name;

  void Edit(long version) override {
    record_.SetNewOtherId(id_);
    record_.SetName(VersionText(version).c_str());
    record_.SetInternalModtimestampTms(version);
    EditContact(*record_.GetCurrentContact(), id_, version);
  }

  long Version() override {
    return Common({Number(record_.GetName()), record_.GetInternalModtimestampTms(),
                   Number(record_.GetCurrentContact()->GetCity())});
  }
};

/// Its halves hold the version, and so does its enciphered routing number.
class Account : public Composite {
 public:
  explicit Account(long id) : id_(id) {}

  void Edit(long version) override {
    account_.SetAccountId(id_);
    account_.SetName(VersionText(version).c_str());
    account_.SetInternalModtimestampTms(version);
    account_.SetRoutingNumber(VersionText(version).c_str());
  }

  long Version() override {
    return Common(
        {Number(TEXT(account_, Name)), account_.GetInternalModtimestampTms(), Number(TEXT(account_, RoutingNumber))});
  }

  Status Load(Transaction trans) override { return account_.Load(id_, trans); }
  Status Add(Transaction trans) override { return account_.Add(trans); }
  Status Update(Transaction trans) override { return account_.Update(trans); }
  // Touches neither the record nor the database. A test that deletes composites must expect this
  // status from accounts and payroll items.
  Status Delete(Transaction) override { return Status::GetNotImplemented(); }

 private:
  long id_;
  KAVROAccountEditListElement account_;
};

/// Its name, its tax record and its last rate hold the version.
class PayrollItem : public Composite {
 public:
  explicit PayrollItem(long id) : id_(id) {}

  void Edit(long version) override {
    item_.SetPayrollItemId(id_);
    item_.SetName(VersionText(version).c_str());
    item_.SetDbHasTaxData(1);
    // The version must fit a short. With 16 bits, 40000 would be read back as -25536, which
    // differs from the name's number and makes Version return -1.
    item_.GetTax().SetState(static_cast<short>(version));
    item_.GetTax().SetDbHasTaxRateHistData(1);
    item_.GetTax().GetRateHistory()[3].SetTaxRatePct(std::to_string(version).c_str());
  }

  long Version() override {
    const std::string rate = TEXT(item_.GetTax().GetRateHistory()[3], TaxRatePct);
    // The rate is stored without a leading character, so it is read from its start and not through
    // Number. Reading stops at a decimal point, so "7.00" still gives 7.
    return Common({Number(TEXT(item_, Name)), item_.GetTax().GetState(), rate.empty() ? -1 : std::atol(rate.c_str())});
  }

  Status Load(Transaction trans) override { return item_.Load(id_, trans); }
  Status Add(Transaction trans) override { return item_.Add(trans); }
  Status Update(Transaction trans) override { return item_.Update(trans); }
  Status Delete(Transaction) override { return Status::GetNotImplemented(); }

 private:
  long id_;
  KAVROPayrollItemEditListElement item_;
};

}  // namespace

std::unique_ptr<Composite> Composite::Make(Kind kind, long number) {
  // Gives each kind its own id for the same number, as long as the values of Kind stay within 0 to
  // 7. Number 2 covers ids 16 to 23 and number 3 starts at 24; a kind with the value 8 would run
  // into the next number's ids.
  const long id = number * 8 + kind;
  switch (kind) {
    case kCustomer:
      return std::make_unique<Customer>(id);
    case kVendor:
      return std::make_unique<Vendor>(id);
    case kItem:
      return std::make_unique<Item>(id);
    case kEmployee:
      return std::make_unique<Employee>(id);
    case kAccount:
      return std::make_unique<Account>(id);
    case kOtherName:
      return std::make_unique<OtherName>(id);
    case kPayrollItem:
      return std::make_unique<PayrollItem>(id);
  }
  // Reached for a value that has no case above, so the caller gets null. As the switch has no
  // default, a compiler can warn when a new kind is left out.
  return nullptr;
}
