#include <kavro/platform/status.h>

#include <optional>
#include <string>

namespace Util {

/// An attribute or, without a value, the message. They form a chain, newest first, that the copies of a status share.
struct Status::Detail {
  std::string text;
  std::optional<long> value{};
  std::shared_ptr<const Detail> older{};
};

Status::Status(long code, std::string_view message)
    : code_(code), details_(std::make_shared<const Detail>(Detail{std::string(message)})) {
  message_ = details_->text.c_str();
}

void Status::SetAttribute(std::string_view name, long value) {
  details_ = std::make_shared<const Detail>(Detail{std::string(name), value, details_});
}

long Status::GetLongAttribute(std::string_view name) const {
  for (const Detail* detail = details_.get(); detail; detail = detail->older.get()) {
    if (detail->value && detail->text == name) return *detail->value;
  }
  return 0;
}

}  // namespace Util
