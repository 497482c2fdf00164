#include <kavro/platform/status.h>

#include <string>

namespace Util {

/// Attributes form an immutable chain, newest first, which the copies of a status share.
struct Status::Attribute {
  std::string name;
  long value;
  std::shared_ptr<const Attribute> older;
};

Status::Status(long code, std::string_view message) : code_(code) {
  const auto text = std::make_shared<char[]>(message.size() + 1);
  message.copy(text.get(), message.size());
  message_ = text.get();
  own_message_ = text;
}

void Status::SetAttribute(std::string_view name, long value) {
  attributes_ = std::make_shared<const Attribute>(Attribute{std::string(name), value, attributes_});
}

long Status::GetLongAttribute(std::string_view name) const {
  for (const Attribute* attribute = attributes_.get(); attribute; attribute = attribute->older.get()) {
    if (attribute->name == name) return attribute->value;
  }
  return 0;
}

}  // namespace Util
