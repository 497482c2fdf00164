/*
 * Copies text into a fixed-size field of a database object, raising the change flag, if one is
 * given, before the copy is tried.
 */
#include <kavro/core/accessors.h>

namespace kavro {

long SetText(DMDatabase& object, char* field, unsigned size, const char* text, ChangeFlag* flag) {
  if (flag) Raise(object, *flag);
  return Stored(object, field, size, DMDatabase::CopyData(field, text, size));
}

long SetTrimmedText(DMDatabase& object, char* field, unsigned size, const char* text, ChangeFlag* flag) {
  const long refusal = SetText(object, field, size, text, flag);
  // Trimming follows the copy even when that was refused, and the refusal is still returned.
  DBTrim(field);
  return refusal;
}

}  // namespace kavro
