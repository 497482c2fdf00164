#pragma once

#include <filesystem>
#include <span>

namespace DBMgr {

/// A file that is written under a temporary name, readable by its owner alone, and appears whole or not at all.
/// Where a function answers false, errno says why.
class NewFile {
 public:
  explicit NewFile(std::filesystem::path path);
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile();

  bool IsOpen() const { return descriptor_ >= 0; }
  const char* temporary_path() const { return temporary_.c_str(); }
  bool Write(std::span<const unsigned char> bytes) const;
  /// Gives the file its name. A file that has got there first stays, and counts as success.
  bool Publish();

 private:
  std::filesystem::path path_;
  std::string temporary_;
  int descriptor_;
};

}  // namespace DBMgr
