#include <kavro/core/accessors.h>

namespace kavro {

long SetText(DMDatabase& object, char* field, unsigned size, const char* text, ChangeFlag* flag) {
  if (flag) Raise(object, *flag);
  const long refusal = DMDatabase::CopyData(field, text, size);
  if (refusal == 0) object.NoteText(field, size);
  return refusal;
}

long SetTrimmedText(DMDatabase& object, char* field, unsigned size, const char* text, ChangeFlag* flag) {
  if (flag) Raise(object, *flag);
  // Not a text copied in as it is: the trim leaves bytes after the NUL.
  const long refusal = Stored(object, field, size, DMDatabase::CopyData(field, text, size));
  DBTrim(field);
  return refusal;
}

}  // namespace kavro
