#include <kavro/core/accessors.h>

#include <cstring>

namespace kavro {

void SetBytes(DMDatabase& object, void* field, const void* value, size_t size, ChangeFlag* flag) {
  if (flag) Raise(object, *flag);
  object.NoteSet(field, size);
  std::memcpy(field, value, size);
}

long SetText(DMDatabase& object, char* field, unsigned size, const char* text, ChangeFlag* flag) {
  if (flag) Raise(object, *flag);
  return Stored(object, field, size, DMDatabase::CopyData(field, text, size));
}

long SetTrimmedText(DMDatabase& object, char* field, unsigned size, const char* text, ChangeFlag* flag) {
  const long refusal = SetText(object, field, size, text, flag);
  DBTrim(field);
  return refusal;
}

}  // namespace kavro
