/*
 * Makes sort keys that compare bytewise in the system locale's order, ignoring case. LCMapStringA
 * checks its arguments, opens the shared collator when there is none yet, turns the UTF-8 text
 * into UTF-16 and has ICU write the key. A failure returns 0 and leaves its code for GetLastError.
 */
#include <kavro/platform/sort_keys.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

UErrorCode last_error = U_ZERO_ERROR;

using Collator = std::unique_ptr<UCollator, void (*)(UCollator*)>;

/// Opened on first use. It stands here so that it outlives the application's global objects.
Collator system_collator(nullptr, ucol_close);

Collator OpenCollator(UErrorCode& error) {
  // The C locale orders by code point, and so cannot ignore case.
  const std::string_view locale = uloc_getDefault();
  Collator collator(ucol_open(locale == "en_US_POSIX" || locale == "c" ? "" : locale.data(), &error), ucol_close);
  // Secondary strength ignores case but still tells accents apart.
  ucol_setAttribute(collator.get(), UCOL_STRENGTH, UCOL_SECONDARY, &error);
  ucol_setAttribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &error);
  // ICU calls do nothing once the error is set, so one check covers all three.
  if (U_FAILURE(error)) collator.reset();
  return collator;
}

int Fail(UErrorCode error) {
  // Success does not reset this, so it means something only after a result of 0.
  last_error = error;
  return 0;
}

}  // namespace

int LCMapStringA(unsigned locale, unsigned flags, const char* text, int length, char* key, int size) {
  if (locale != kSystemDefaultLocale || flags != kSortKeyIgnoringCase || !text || !key || size <= 0) {
    return Fail(U_ILLEGAL_ARGUMENT_ERROR);
  }
  UErrorCode error = U_ZERO_ERROR;
  if (!system_collator) system_collator = OpenCollator(error);
  if (!system_collator) return Fail(error);

  if (length < 0) length = static_cast<int>(std::strlen(text));
  // UTF-8 never needs more UTF-16 units than it has bytes, so `length` units are enough.
  std::u16string wide(static_cast<size_t>(length), u'\0');
  int wide_length = 0;
  u_strFromUTF8WithSub(wide.data(), length, &wide_length, text, length, 0xFFFD, nullptr, &error);
  if (U_FAILURE(error)) return Fail(error);

  const auto make = [&](char* into, int room) {
    return ucol_getSortKey(system_collator.get(), wide.data(), wide_length, reinterpret_cast<uint8_t*>(into), room);
  };
  const int needed = make(key, size);
  if (needed > size) {
    // ICU leaves a buffer that is too small undefined.
    std::string whole(static_cast<size_t>(needed), '\0');
    // The caller gets the first `size` bytes of the whole key, and `size` as the result.
    make(whole.data(), needed);
    whole.copy(key, static_cast<size_t>(size));
  }
  return needed > 0 ? std::min(needed, size) : Fail(U_INTERNAL_PROGRAM_ERROR);
}

unsigned GetLastError() { return static_cast<unsigned>(last_error); }
