/*
 * Implements a string whose copies share one counted block: a header, the characters with their
 * NUL, and a guard. text_ points at the characters, and HeaderOf steps back from there to the
 * header. Copying raises the count and Clear lowers it, freeing the block at zero. Code that
 * writes must call Reserve first, which makes the block unshared and large enough. The empty text
 * is one static block that is neither counted nor freed.
 */
#include <kavro/platform/tstring.h>
#include <strings.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

namespace Util {
namespace {

constexpr uint32_t kGuard = 0xFDFDFDFD;
constexpr uint8_t kStatic = 8;
// The 32 bytes of the header and the 4 of the closing guard.
constexpr size_t kOverhead = 36;

/// The layout is shared with the family's other libraries and must not change.
struct Header {
  uint16_t count = 1;
  uint8_t flags = 1;
  uint8_t overhead = kOverhead;
  uint32_t unused1 = 0;
  uint64_t length = 1;  // with the NUL
  uint64_t block_size = 0;
  uint32_t guard = kGuard;
  uint32_t unused2 = 0;
};
static_assert(sizeof(Header) + sizeof(kGuard) == kOverhead);

Header& HeaderOf(char* text) { return *reinterpret_cast<Header*>(text - sizeof(Header)); }

/// Lays an empty text out in `block` and returns it.
char* Initialize(void* block, size_t block_size) {
  new (block) Header{.block_size = block_size};
  char* bytes = static_cast<char*>(block);
  std::memcpy(bytes + block_size - sizeof(kGuard), &kGuard, sizeof(kGuard));
  bytes[sizeof(Header)] = '\0';
  return bytes + sizeof(Header);
}

/// Ends the text after `at` characters and `tail`; the room must be there.
void Write(char* text, size_t at, std::string_view tail) {
  text[at + tail.copy(text + at, tail.size())] = '\0';
  HeaderOf(text).length = at + tail.size() + 1;
}

char* NewText(size_t block_size, std::string_view content) {
  // The allocator takes the size by reference, so the header is laid out afterwards, with the size
  // it leaves there.
  void* block = TStringAllocatorMemAllocate(block_size);
  char* text = Initialize(block, block_size);
  Write(text, 0, content);
  return text;
}

// `size` counts the NUL. The block is rounded up to an even size: 5 and 6 both give 42 bytes, and
// 0 counts as 1 and gives 38.
size_t ExactBlock(size_t size) { return (std::max<size_t>(size, 1) + kOverhead + 1) & ~size_t{1}; }

// Leaves room for growth: 100 gives 128 + 36 bytes. Above 4096 it goes to the next multiple of
// 4096, even from an exact one, so 8192 gives 12288 + 36.
size_t GrownBlock(size_t size) {
  return kOverhead + (size <= 4096 ? std::bit_ceil(std::max<size_t>(size, 32)) : (size & ~size_t{4095}) + 4096);
}

}  // namespace

void* TStringAllocatorMemAllocate(size_t& size) { return ::operator new(size); }

void TStringAllocatorMemRelease(void* block, size_t /*size*/) { ::operator delete(block); }

char* TString::GetSharedEmpty() {
  static char* const empty = [] {
    alignas(Header) static char block[kOverhead + 2];
    char* text = Initialize(block, sizeof(block));
    HeaderOf(text).flags = kStatic;
    return text;
  }();
  return empty;
}

TString::TString(const char* text, size_t count) {
  if (!text || !*text) return;
  // A count of 0 means the whole text. Otherwise the count also sets the room: "ab" with a count
  // of 10 gets a block for 11 bytes, while its length stays 2.
  const size_t length = count ? strnlen(text, count) : std::strlen(text);
  // A count such as npos only says "no limit", and would wrap the block's size.
  text_ = NewText(ExactBlock((count && std::in_range<int>(count) ? count : length) + 1), {text, length});
}

TString::TString(const TString& other) {
  Header& header = HeaderOf(other.text_);
  if (header.flags & kStatic) return;
  if (header.count == std::numeric_limits<uint16_t>::max()) {
    // One more sharer would wrap the count.
    text_ = NewText(ExactBlock(header.length), other.view());
  } else {
    ++header.count;
    text_ = other.text_;
  }
}

size_t TString::size() const { return HeaderOf(text_).length - 1; }

void TString::Clear() {
  Header& header = HeaderOf(text_);
  if (header.flags & kStatic) return;
  if (--header.count == 0) TStringAllocatorMemRelease(&header, header.block_size);
  text_ = GetSharedEmpty();
}

// Leaves text_ in a block of its own with room for `size` bytes, the NUL included. `drop` says
// that the old content need not survive, which saves copying a shared text. An unshared block that
// is large enough stays as it is.
void TString::Reserve(bool drop, size_t size) {
  const Header& header = HeaderOf(text_);
  const bool shared = header.count > 1;
  char* own = nullptr;
  if ((header.flags & kStatic) || (shared && drop)) {
    own = NewText(ExactBlock(size), {});
  } else if (shared || size > header.block_size - kOverhead) {
    // The old length is part of the maximum because the whole text is copied, even when `size` is
    // smaller.
    own = NewText(std::max(GrownBlock(std::max(size, header.length)), header.block_size), view());
  } else {
    return;
  }
  // Only now, since view() and header above still read the old block.
  Clear();
  text_ = own;
}

void TString::Format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  // The result is complete before the block is touched, so an argument may point into this very
  // string.
  const std::optional<std::string> result = FormatStringV(format, arguments);
  va_end(arguments);
  if (!result) return;
  if (result->empty()) return Clear();
  Reserve(true, result->size() + 1);
  Write(text_, 0, *result);
}

TString TString::operator+(const char* right) const {
  TString result = *this;
  if (!right || !*right) return result;
  const std::string_view tail = right;
  // `result` shares this string's block until here; Reserve gives it its own, so the left operand
  // does not change.
  result.Reserve(empty(), size() + tail.size() + 1);
  Write(result.text_, size(), tail);
  return result;
}

std::optional<std::string> FormatStringV(const char* format, va_list arguments) {
  if (!format) return std::nullopt;
  va_list probe;
  // The first vsnprintf uses up its argument list, and the second needs it from the start.
  va_copy(probe, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, probe);
  va_end(probe);
  if (length < 0) return std::nullopt;
  std::string text(static_cast<size_t>(length), '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  return text;
}

int CompareStrings(std::string_view a, std::string_view b, int ignore_case) {
  if (!ignore_case) return a.compare(b);
  const int order = strncasecmp(a.data(), b.data(), std::min(a.size(), b.size()));
  // When the common part is equal, the shorter text comes first: "abc" against "ABCD" gives 0 - 1
  // = -1.
  return order != 0 ? order : (a.size() > b.size()) - (a.size() < b.size());
}

}  // namespace Util

Util::TString FileSystem::TWURLBundle::GetHelpUrl(const char* article) { return Util::TString("help:") + article; }
