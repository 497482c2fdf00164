// The accessors of the records, one line per field. After the field come the change flags that its setter raises,
// if any; a setter raises them also when it refuses its text. Every setter that stores tells the record that it sets
// the field (DMDatabase::NoteSet), and the flags that it raises, so that an element from a list stores them.
//
// A text getter copies into the caller's buffer, which must have the field's size. Text accessors answer 0, or a
// negative code when the text does not fit or a pointer is null; nothing is stored then.
#pragma once

#include <kavro/core/change_flag.h>
#include <kavro/platform/core_data.h>

#include <type_traits>

/// Type Get<Stem>() const; void Set<Stem>(Type)
#define KAVRO_NUMBER(Type, Stem, field, ...)              \
  Type Get##Stem() const { return field; }                \
  void Set##Stem(Type value) {                            \
    static_assert(std::is_same_v<Type, decltype(field)>); \
    kavro::Raise(*this __VA_OPT__(, ) __VA_ARGS__);       \
    this->NoteSet(&(field), sizeof(field));               \
    (field) = value;                                      \
  }

/// long Get<Stem>(char* out) const
#define KAVRO_READ_ONLY_TEXT(Stem, field) \
  long Get##Stem(char* out) const { return DMDatabase::CopyData(out, field, sizeof(field)); }

/// long Get<Stem>(char* out) const; long Set<Stem>(const char*)
#define KAVRO_TEXT(Stem, field, ...)                                                      \
  KAVRO_READ_ONLY_TEXT(Stem, field)                                                       \
  long Set##Stem(const char* text) {                                                      \
    return kavro::SetText(*this, field, sizeof(field), text __VA_OPT__(, &) __VA_ARGS__); \
  }

/// As KAVRO_TEXT, with a setter that trims.
#define KAVRO_TRIMMED_TEXT(Stem, field, ...)                                                     \
  KAVRO_READ_ONLY_TEXT(Stem, field)                                                              \
  long Set##Stem(const char* text) {                                                             \
    return kavro::SetTrimmedText(*this, field, sizeof(field), text __VA_OPT__(, &) __VA_ARGS__); \
  }

/// const char* Get<Stem>() const: the field itself, beside one of the above.
#define KAVRO_TEXT_POINTER(Stem, field) \
  const char* Get##Stem() const { return field; }

/// A field that is stored enciphered. Get<Stem> and Set<Stem> handle a plain value of `plain_size` bytes;
/// Set<Stem>Raw takes a stored form, which is then written as it is. After a write the field holds its stored form.
#define KAVRO_SENSITIVE_TEXT(Stem, field, plain_size, raw_flag, ...)                                         \
  long Get##Stem(char* out) const { return DMDatabase::CopyData(out, field, plain_size); }                   \
  long Set##Stem(const char* text) {                                                                         \
    kavro::Raise(*this __VA_OPT__(, ) __VA_ARGS__);                                                          \
    return kavro::SetSensitive(*this, field, sizeof(field), text, plain_size, raw_flag, /*is_raw=*/false);   \
  }                                                                                                          \
  long Set##Stem##Raw(const char* text) {                                                                    \
    kavro::Raise(*this __VA_OPT__(, ) __VA_ARGS__);                                                          \
    return kavro::SetSensitive(*this, field, sizeof(field), text, sizeof(field), raw_flag, /*is_raw=*/true); \
  }

namespace kavro {

/// A record that names this its friend lets the mechanisms reach its `row_`.
struct RowAccess;

/// Raises the flags, which an element from a list notes as the field is.
template <class... Flags>
void Raise(DMDatabase& object, Flags&... flags) {
  (object.NoteRaised(&flags), ...);
  (flags.Raise(), ...);
}

/// The bodies of the text setters above: one copy serves every field, so that a list's fill runs little code for its
/// many columns. Each raises `flag`, when it is given, also when the text is refused.
KAVRO_API long SetText(DMDatabase& object, char* field, unsigned size, const char* text, ChangeFlag* flag = nullptr);
KAVRO_API long SetTrimmedText(DMDatabase& object, char* field, unsigned size, const char* text,
                              ChangeFlag* flag = nullptr);

/// The raw flag describes the text in the field, so it changes only with it.
/// What a text setter answers: the refusal of the copy, and when there is none the object notes the field.
inline long Stored(DMDatabase& object, const void* field, size_t size, long refusal) {
  if (refusal == 0) object.NoteSet(field, size);
  return refusal;
}

inline long SetSensitive(DMDatabase& object, char* field, size_t field_size, const char* text, unsigned size,
                         bool& raw_flag, bool is_raw) {
  const long refusal = Stored(object, field, field_size, DMDatabase::CopyData(field, text, size));
  if (refusal == 0) {
    object.NoteSet(&raw_flag, sizeof raw_flag);
    raw_flag = is_raw;
  }
  return refusal;
}

}  // namespace kavro
