#pragma once

#include <kavro/platform/database_manager.h>

#include <cstring>
#include <memory>
#include <vector>

namespace kavro {
struct Listing;
}

/// The base of every record and list class.
class KAVRO_API DMDatabase {
 public:
  /// What CopyData answers for a text that does not fit.
  static constexpr long kDoesNotFit = -8;
  /// An abm id with its NUL.
  static constexpr unsigned kAbmIdSize = 17;

  DMDatabase();
  DMDatabase(const DMDatabase& other);
  DMDatabase& operator=(const DMDatabase& other);
  virtual ~DMDatabase() = default;

  /// Copies a text into `size` bytes, its NUL included. 0, or a negative code with nothing stored.
  static long CopyData(char* destination, const char* source, unsigned size);
  /// Writes a new id of 16 characters, unique across files and processes.
  static Util::Status GetNextAbmId(char* abm_id, DBMgr::DMTransaction* trans);
  /// Writes the wall-clock time as 'yyyymmddhhnnss.sss'.
  static Util::Status GetUTCTime(char* stamp);

  /// What every setter says before it writes its field: an element from a list stores the field in its next save,
  /// whatever it holds then.
  void NoteSet(const void* field, size_t size) {
    if (filled_ || listed_) NoteListedSet(field, size);
  }
  /// The same for a text setter, which stores `text` only when it fits in `room` bytes.
  void NoteSet(const char* field, size_t size, const char* text, size_t room) {
    if ((filled_ || listed_) && text && strnlen(text, room) < room) NoteListedSet(field, size);
  }

 protected:
  /// Makes the object one that no list filled, as a Load or Clear does.
  void ForgetList() {
    filled_ = nullptr;
    listed_.reset();
  }

 private:
  friend struct kavro::Listing;

  /// Where the object that a list fills begins, before this part of it, its size, and where the other objects of
  /// this kind that it holds lie in it: its parts, such as a contact.
  struct Filled {
    size_t offset;
    size_t size;
    const std::vector<size_t>* parts;
  };
  /// What `filled_` of a part of such an object points to. A part notes what its setters write, for the object.
  static const Filled kPart;
  /// A place in that object, from its beginning.
  struct Span {
    unsigned offset;
    unsigned size;
  };
  /// What the list filled the object with: the runs of bytes that were not 0, and those bytes, in order; and the
  /// places that setters wrote since.
  struct Listed {
    Filled shape;
    std::vector<Span> runs{};
    std::vector<char> bytes{};
    std::vector<Span> set{};
  };

  static std::shared_ptr<Listed> ListedOf(const DMDatabase& other);
  void NoteListedSet(const void* field, size_t size);
  /// Where the objects of this kind that are made in this thread are noted, while it is set.
  static std::vector<const DMDatabase*>*& Made();

  // What a list filled the object with: the object itself while it is an iterator's element, and a copy of it once
  // the object is a copy of that element or a setter wrote to it. Neither is there for an object that no list filled
  // or that was loaded since. A part has kPart, and the places that its setters wrote.
  const Filled* filled_ = nullptr;
  std::shared_ptr<Listed> listed_;
};

/// Strips the blanks from both ends of a text, in place.
KAVRO_API void DBTrim(char* text);
