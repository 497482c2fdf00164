// Reporting: source positions, the status history, verification and log lines.
#pragma once

#include <kavro/platform/status.h>

#include <array>
#include <cstddef>
#include <functional>
#include <source_location>

namespace Util {

/// A place in the source. As a default argument, Current() is the caller's place.
struct SourceContext {
  const char* file = "";
  unsigned line = 0;
  const char* function = "";

#ifdef __cpp_lib_source_location
  static constexpr SourceContext Current(std::source_location here = std::source_location::current()) {
    return {here.file_name(), here.line(), here.function_name()};
  }
#else
  static constexpr SourceContext Current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                                         const char* function = __builtin_FUNCTION()) {
    return {file, line, function};
  }
#endif
};

/// Marks a call of a function that the host handed over, such as the log sink, for its length. Within it no statement
/// may write and no level may begin or end (ESQL::kWithinCallback): the unit of the operation that calls back is its
/// own, and the host's work must not join it.
class KAVRO_API CallbackScope {
 public:
  CallbackScope();
  ~CallbackScope();
  CallbackScope(const CallbackScope&) = delete;
  CallbackScope& operator=(const CallbackScope&) = delete;

  /// How many such calls are under way, one within the other.
  static int Depth();
};

/// The most recent statuses that operations reported, process-wide.
class KAVRO_API StatusHistory {
 public:
  struct Entry {
    Status status;
    SourceContext where;
  };
  static constexpr size_t kCapacity = 64;

  void Add(const Status& status, const SourceContext& where) {
    Entry& entry = entries_[++count_ % kCapacity];
    entry.status = status;
    entry.where = where;
  }
  /// Success when nothing was reported yet.
  Status GetLastStatus() const { return GetEntry(0).status; }
  /// The entry reported `age` reports before the last one; `age` is below kCapacity.
  const Entry& GetEntry(size_t age) const { return entries_[(count_ - age) % kCapacity]; }

 private:
  std::array<Entry, kCapacity> entries_;
  size_t count_ = 0;
};

KAVRO_API StatusHistory& GetStatusHistory();

/// The reporter of one operation.
class LocalOps {
 public:
  explicit LocalOps(const SourceContext& where) : where_(where) {}
  /// Enters the status into the history and returns it.
  Status ReportStatus(Status status) const {
    GetStatusHistory().Add(status, where_);
    return status;
  }

 private:
  SourceContext where_;
};

struct LogLine {
  int level;
  int event_type;
  SourceContext where;
  const char* text;
};

/// Verification and logging, process-wide.
class KAVRO_API Ops {
 public:
  static constexpr int kFailureLevel = 4;
  static constexpr int kFailureEvent = 5;
  static constexpr int kDataLevel = 0;
  static constexpr int kDataEvent = 6;

  using LogSink = std::function<void(const LogLine&)>;

  /// Writes printf-style log lines of one level and event type. It never throws.
  class KAVRO_API MessageFunctor {
   public:
    MessageFunctor(const Ops& ops, int level, int event_type, const SourceContext& where)
        : ops_(ops), level_(level), event_type_(event_type), where_(where) {}
    void operator()(const char* format, ...) const __attribute__((format(printf, 2, 3)));

   private:
    const Ops& ops_;
    int level_;
    int event_type_;
    SourceContext where_;
  };

  /// Sends every log line to `sink`. Without one, failure lines go to standard error, as do those that are written
  /// while the sink runs.
  void SetLogSink(LogSink sink) { sink_ = std::move(sink); }
  /// Answers `condition`, and logs the expression when it is false.
  bool Verify(bool condition, const char* expression, const SourceContext& where = SourceContext::Current()) const;

 private:
  LogSink sink_;
};

KAVRO_API Ops& GetOps();

/// LogFailure()("...", ...) writes a failure line.
inline Ops::MessageFunctor LogFailure(const SourceContext& where = SourceContext::Current()) {
  return {GetOps(), Ops::kFailureLevel, Ops::kFailureEvent, where};
}

/// LogData()("...", ...) writes a message about the data.
inline Ops::MessageFunctor LogData(const SourceContext& where = SourceContext::Current()) {
  return {GetOps(), Ops::kDataLevel, Ops::kDataEvent, where};
}

}  // namespace Util
