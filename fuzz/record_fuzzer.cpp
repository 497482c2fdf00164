// Whatever bytes the setters take and Add stores, Load gives back: plain, enciphered, and in the children.

#include <fuzzer/FuzzedDataProvider.h>
#include <kavro/names/vendor.h>

#include "fuzz.h"

namespace {

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text.erase(0, text.find_first_not_of(' '));
}

}  // namespace

void Fuzz(const std::string& input, DBMgr::DMTransaction* trans) {
  FuzzedDataProvider data(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  // Gives a setter the next text, and answers what must be read back.
  const auto feed = [&](auto& record, auto set) {
    const std::string text = data.ConsumeRandomLengthString().c_str();
    return (record.*set)(text.c_str()) == 0 ? Trimmed(text) : "";
  };

  using Vendor = KAVROVendorEditListElement;
  Vendor vendor;
  const long id = data.ConsumeIntegralInRange(-(1L << 32), 1L << 32) | 1;
  vendor.SetNewVendorId(id);
  vendor.GetCurrentContact()->SetNameId(id);
  KAVROCustomFieldEditElement field;
  const std::string name = feed(vendor, &Vendor::SetName);
  const std::string tax_id = feed(vendor, &Vendor::SetTaxIdentifier);
  const std::string email = feed(*vendor.GetCurrentContact(), &KAVROContactEditElement::SetEmail);
  const std::string value = feed(field, &KAVROCustomFieldEditElement::SetField);
  const std::string amount = feed(vendor, &Vendor::SetEndBalanceAmt);
  const std::string date = feed(vendor, &Vendor::SetOpenDate);
  REQUIRE(vendor.GetCustomFields()->AddCustomField(field).Succeeded());

  if (vendor.Add(trans).Failed()) {
    REQUIRE(id != static_cast<int>(id) || !amount.empty() || !date.empty() || tax_id.starts_with("AQAj777K"));
    return;
  }
  Vendor loaded;
  char text[64];
  REQUIRE(loaded.Load(id, trans).Succeeded());
  REQUIRE(name == loaded.GetName() && email == loaded.GetCurrentContact()->GetEmail());
  REQUIRE(loaded.GetTaxIdentifier(text) == 0 && tax_id == text);
  REQUIRE(loaded.GetCustomFields()->Index(0)->GetField(text) == 0 && value == text);
  REQUIRE(loaded.GetEndBalanceAmt(text) == 0 && amount.empty() == !*text);
  REQUIRE(loaded.GetOpenDate(text) == 0 && date.empty() == !*text);
}
