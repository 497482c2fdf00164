#pragma once

#include <kavro/platform/export.h>

#include <concepts>
#include <cstdarg>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Util {

/// The reference-counted, copy-on-write string: one pointer to the text, which has a header before it and a guard
/// after it. The count is not atomic, so copies stay on one thread.
class KAVRO_API TString {
 public:
  TString() = default;
  TString(const char* text) : TString(text, 0) {}
  /// At most `count` characters of `text`; 0 means all of it.
  TString(const char* text, size_t count);
  TString(const TString& other);
  TString(TString&& other) noexcept { std::swap(text_, other.text_); }
  TString& operator=(TString other) noexcept {
    std::swap(text_, other.text_);
    return *this;
  }
  ~TString() { Clear(); }

  const char* c_str() const { return text_; }
  size_t size() const;
  bool empty() const { return *text_ == '\0'; }
  std::string_view view() const { return {text_, size()}; }

  void Clear();
  /// Makes the buffer this string's own, with room for `size` bytes. A shared text is kept unless `drop` is set.
  void Reserve(bool drop, size_t size);
  /// Replaces the text with the printf-style result; a format that fails leaves it alone.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void Format(std::same_as<TString> auto format, auto... arguments) { Format(format.c_str(), arguments...); }
  TString operator+(const char* right) const;

  friend bool operator==(const TString& a, const TString& b) { return a.view() == b.view(); }
  friend bool operator<(const TString& a, const TString& b) { return a.view() < b.view(); }

  /// The one empty text, which is never counted or freed.
  static char* GetSharedEmpty();

 private:
  char* text_ = GetSharedEmpty();
};

/// Allocates a block for a TString; `size` receives what was granted.
KAVRO_API void* TStringAllocatorMemAllocate(size_t& size);
KAVRO_API void TStringAllocatorMemRelease(void* block, size_t size);

/// printf into a string; nothing when the format fails.
KAVRO_API std::optional<std::string> FormatStringV(const char* format, va_list arguments);

/// Below, at or above 0. With `ignore_case` 0 bytes are compared; otherwise ASCII letters match in either case.
KAVRO_API int CompareStrings(std::string_view a, std::string_view b, int ignore_case);

}  // namespace Util

namespace FileSystem::TWURLBundle {

/// The link to a help article.
KAVRO_API Util::TString GetHelpUrl(const char* article);

}  // namespace FileSystem::TWURLBundle
