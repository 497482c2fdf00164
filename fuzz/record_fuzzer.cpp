// Whatever bytes the setters take and Add stores, Load gives back: plain, enciphered, and in the children.

#include <fuzzer/FuzzedDataProvider.h>
#include <kavro/names/vendor.h>
#include <kavro/platform/sensitive_data.h>

#include "fuzz.h"

namespace {

// " ab " becomes "ab". For spaces alone the search gives npos, and npos + 1 wraps to 0, so the
// whole text is erased.
std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text.erase(0, text.find_first_not_of(' '));
}

}  // namespace

void Fuzz(const std::string& input, DBMgr::DMTransaction* trans) {
  FuzzedDataProvider data(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  // At most 48 bytes, so that a value and its NUL fit the 64-byte buffer that the getters fill
  // further down.
  const auto bytes = [&] { return data.ConsumeBytesAsString(data.ConsumeIntegralInRange<size_t>(0, 48)); };
  const auto number = [&](long min, long max) { return std::to_string(data.ConsumeIntegralInRange(min, max)); };
  // Gives a setter a text, and answers what it holds then.
  const auto feed = [](auto& record, auto set, const std::string& text) {
    // `c_str()` ends the expected text at the first NUL, which is where the setter stops reading
    // too. When the setter refuses the text, the field is expected to be empty.
    return (record.*set)(text.c_str()) == 0 ? Trimmed(text.c_str()) : "";
  };
  // An empty text is expected back empty. Any other is expected in its converted form, or is
  // nullopt when it does not convert.
  const auto stored_as = [&](const char* cast, const std::string& text) {
    return text.empty() ? text : Evaluate(cast, text, trans);
  };

  using Vendor = KAVROVendorEditListElement;
  Vendor vendor;
  // Setting the lowest bit keeps the id from being 0; negative ids remain possible.
  const long id = data.ConsumeIntegral<int>() | 1;
  vendor.SetNewVendorId(id);
  vendor.GetCurrentContact()->SetNameId(id);
  // Arbitrary bytes are hardly ever an amount or a date, and would fail every Add.
  const std::string amount_text =
      data.ConsumeBool() ? bytes() : number(-999'999'999'999'999, 1L << 50).append("." + number(0, 9999));
  const std::string date_text =
      data.ConsumeBool() ? bytes() : number(1000, 9999).append("/" + number(1, 12)).append("/" + number(1, 31));
  const auto amount =
      stored_as("SELECT CAST(? AS NUMERIC(20,5))", feed(vendor, &Vendor::SetEndBalanceAmt, amount_text));
  const auto date = stored_as("SELECT CAST(? AS DATE)", feed(vendor, &Vendor::SetOpenDate, date_text));
  KAVROCustomFieldEditElement field;
  const std::string name = feed(vendor, &Vendor::SetName, bytes());
  const std::string tax_id = feed(vendor, &Vendor::SetTaxIdentifier, bytes());
  const std::string email = feed(*vendor.GetCurrentContact(), &KAVROContactEditElement::SetEmail, bytes());
  const std::string value = feed(field, &KAVROCustomFieldEditElement::SetField, bytes());
  REQUIRE(vendor.GetCustomFields()->AddCustomField(field).Succeeded());

  // `Add` may fail for just three reasons: an amount that does not convert, a date that does not,
  // or a tax id that already starts with the encryption marker. Any other failure is a finding.
  if (vendor.Add(trans).Failed()) {
    REQUIRE(!amount || !date || tax_id.starts_with(kEncryptionMarker));
    return;
  }
  Vendor loaded;
  char text[64];
  REQUIRE(loaded.Load(id, trans).GetStatusCode() == 0);
  REQUIRE(name == loaded.GetName() && email == loaded.GetCurrentContact()->GetEmail());
  REQUIRE(loaded.GetTaxIdentifier(text) == 0 && tax_id == text);
  REQUIRE(loaded.GetCustomFields()->Index(0)->GetField(text) == 0 && value == text);
  // A nullopt equals no text, so this line and the next also fail if `Add` accepted an amount or a
  // date that does not convert.
  REQUIRE(loaded.GetEndBalanceAmt(text) == 0 && amount == text);
  REQUIRE(loaded.GetOpenDate(text) == 0 && date == text);
}
