/*
 * Creates a file beside its final path, takes its bytes, and links it into place once they are
 * synced; the destructor then drops the temporary name.
 */
#include "database/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

namespace DBMgr {

NewFile::NewFile(std::filesystem::path path)
    : path_(std::move(path)),
      temporary_(path_.string() + ".XXXXXX"),
      descriptor_(mkostemp(temporary_.data(), O_CLOEXEC)) {}

NewFile::~NewFile() {
  if (!IsOpen()) return;
  close(descriptor_);
  unlink(temporary_.c_str());
}

bool NewFile::Write(std::span<const unsigned char> bytes) const {
  // A short write counts as failure, and so does -1.
  return std::cmp_equal(write(descriptor_, bytes.data(), bytes.size()), bytes.size());
}

bool NewFile::Publish() {
  // Unlike rename, link never replaces a file that already has the name.
  if (fsync(descriptor_) != 0 || (link(temporary_.c_str(), path_.c_str()) != 0 && errno != EEXIST)) return false;
  const int folder = open(path_.has_parent_path() ? path_.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

}  // namespace DBMgr
