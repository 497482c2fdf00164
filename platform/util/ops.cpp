#include <kavro/platform/ops.h>
#include <kavro/platform/tstring.h>

#include <cstdio>

namespace Util {

StatusHistory& GetStatusHistory() {
  static StatusHistory history;
  return history;
}

Ops& GetOps() {
  static Ops ops;
  return ops;
}

void Ops::MessageFunctor::operator()(const char* format, ...) const {
  va_list arguments;
  va_start(arguments, format);
  const std::optional<std::string> text = FormatStringV(format, arguments);
  va_end(arguments);

  const LogLine line{level_, event_type_, where_, text ? text->c_str() : format};
  if (ops_.sink_) {
    ops_.sink_(line);
  } else if (level_ >= kFailureLevel) {
    std::fprintf(stderr, "kavro: %s:%u: %s\n", where_.file, where_.line, line.text);
  }
}

bool Ops::Verify(bool condition, const char* expression, const SourceContext& where) const {
  if (!condition) MessageFunctor(*this, kFailureLevel, kFailureEvent, where)("Verification failed: %s", expression);
  return condition;
}

}  // namespace Util
