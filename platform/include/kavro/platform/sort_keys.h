// Sort keys in the order of the system's locale.
#pragma once

#include <kavro/platform/export.h>

inline constexpr unsigned kSystemDefaultLocale = 0x0800;
/// A sort key, with case ignored and punctuation not. No other mapping is offered.
inline constexpr unsigned kSortKeyIgnoringCase = 0x1401;

/// Writes the key of a UTF-8 text, cut to `size` bytes if need be. Keys compare as unsigned bytes and hold no 0
/// before their end. A negative `length` means up to the NUL. Answers the bytes written; 0 is a failure.
KAVRO_API int LCMapStringA(unsigned locale, unsigned flags, const char* text, int length, char* key, int size);
/// Why LCMapStringA last failed.
KAVRO_API unsigned GetLastError();
