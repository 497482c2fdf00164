#pragma once

#include <kavro/platform/export.h>

#include <memory>
#include <string_view>

namespace Util {

/// A status code with its fixed message, for declaring codes by name.
struct StatusCode {
  long code;
  const char* message;
};

/// The outcome of an operation: a code, a message and named attributes. Only negative codes are failures.
class KAVRO_API [[nodiscard]] Status {
 public:
  Status() = default;
  Status(const StatusCode& code) : code_(code.code), message_(code.message) {}
  Status(long code, std::string_view message);

  static Status GetSucceeded() { return {}; }
  static Status GetFailed() { return kFailed; }
  static Status GetInvalidArg() { return kInvalidArg; }
  static Status GetNullPtrArg() { return kNullPtrArg; }
  static Status GetNoValue() { return kNoValue; }
  static Status GetAllocFailed() { return kAllocFailed; }
  static Status GetNotImplemented() { return kNotImplemented; }

  bool Succeeded() const { return code_ >= 0; }
  bool Failed() const { return code_ < 0; }
  long GetStatusCode() const { return code_; }
  const char* GetStatusMessage() const { return message_; }

  /// Changes the code and keeps the message.
  void SetStatusCode(long code) { code_ = code; }
  void SetAttribute(std::string_view name, long value);
  /// 0 when the status has no such attribute.
  long GetLongAttribute(std::string_view name) const;

  /// Says that dropping this status is meant.
  void Ignore() const {}

  static constexpr StatusCode kSucceeded{0, ""};
  static constexpr StatusCode kFailed{-1, "Failed"};
  static constexpr StatusCode kInvalidArg{-2, "Invalid argument"};
  static constexpr StatusCode kNullPtrArg{-3, "Null pointer argument"};
  static constexpr StatusCode kNoValue{-5, "No value"};
  static constexpr StatusCode kAllocFailed{-6, "Allocation failed"};
  static constexpr StatusCode kNotImplemented{-7, "Not implemented"};

 private:
  struct Detail;

  long code_ = 0;
  const char* message_ = "";
  std::shared_ptr<const Detail> details_;
};

}  // namespace Util
