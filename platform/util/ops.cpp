#include <kavro/platform/ops.h>
#include <kavro/platform/tstring.h>

#include <cstdio>

namespace Util {
namespace {

// Made as the library loads, and not on first use, so that they outlive the application's own global objects.
constinit StatusHistory history;
Ops process_ops;
int callbacks = 0;
bool sinking = false;  // a line that the sink causes must not call it again

}  // namespace

CallbackScope::CallbackScope() { ++callbacks; }
CallbackScope::~CallbackScope() { --callbacks; }
int CallbackScope::Depth() { return callbacks; }

StatusHistory& GetStatusHistory() { return history; }

Ops& GetOps() { return process_ops; }

void Ops::MessageFunctor::operator()(const char* format, ...) const {
  va_list arguments;
  va_start(arguments, format);
  try {
    const std::optional<std::string> text = FormatStringV(format, arguments);
    const LogLine line{level_, event_type_, where_, text ? text->c_str() : format};
    if (ops_.sink_ && !sinking) {
      const CallbackScope calling;
      sinking = true;
      try {
        ops_.sink_(line);
      } catch (...) {
        sinking = false;
        throw;
      }
      sinking = false;
    } else if (level_ >= kFailureLevel) {
      std::fprintf(stderr, "kavro: %s:%u: %s\n", where_.file, where_.line, line.text);
    }
  } catch (...) {  // the line is lost, but its writer may still have to roll back
  }
  va_end(arguments);
}

bool Ops::Verify(bool condition, const char* expression, const SourceContext& where) const {
  if (!condition) MessageFunctor(*this, kFailureLevel, kFailureEvent, where)("Verification failed: %s", expression);
  return condition;
}

}  // namespace Util
