#pragma once

#include <kavro/platform/database_manager.h>

#include <array>
#include <cstring>
#include <type_traits>
#include <vector>

namespace kavro {
struct Listing;
}

/// The places in objects of one type that setters write, each under a bit of its own, given the first time that a
/// setter writes it. One is made for each type whose objects a list fills.
class KAVRO_API DMFieldPlaces {
 public:
  /// A field, a change flag, or a whole row that a Clear empties.
  enum Kind : unsigned char { kBytes, kFlag, kRange };
  struct Place {
    unsigned offset;
    unsigned size;
    Kind kind;
  };
  static constexpr unsigned kNone = 255;

  explicit DMFieldPlaces(size_t object_size);

  /// kNone for a place outside the object, when every bit is taken, or for a field or flag at the offset of another
  /// one: each field and flag has an offset of its own, and only a row may share it.
  unsigned BitOf(size_t offset, size_t size, Kind kind) noexcept;
  /// The bit of the field or flag at this offset, once it has one; kNone otherwise.
  unsigned Known(size_t offset) const { return offset < size_ ? first_[offset] : kNone; }
  const Place& operator[](unsigned bit) const { return places_[bit]; }
  /// The size of an object of the type.
  size_t size() const { return size_; }

 private:
  size_t size_;
  std::vector<unsigned char> first_;  ///< the bit of the field or flag at each offset
  std::array<Place, kNone> places_{};
  unsigned count_ = 0;
  std::vector<unsigned char> rows_;  ///< the bits of the rows, which are few
};

/// The base of every record and list class.
class KAVRO_API DMDatabase {
 public:
  /// What CopyData answers for a text that does not fit.
  static constexpr long kDoesNotFit = -8;
  /// An abm id with its NUL.
  static constexpr unsigned kAbmIdSize = 17;

  DMDatabase() = default;
  DMDatabase(const DMDatabase& other) = default;
  /// A part of an element from a list that is given a value stays a part, and is stored whole, unless the value is a
  /// part of an element from a list itself, of a copy of its element or of another: then it is that part, whose record
  /// its writes reach, and notes what that one notes. So is an object that no list filled, given such a part, also
  /// where the save of a record that holds it writes it. Given another element, the element takes what the other
  /// notes, and so do its parts.
  DMDatabase& operator=(const DMDatabase& other) noexcept;
  virtual ~DMDatabase() = default;

  /// Copies a text into `size` bytes, its NUL included. 0, or a negative code with nothing stored.
  static long CopyData(char* destination, const char* source, unsigned size) {
    if (!destination || !source) return Util::Status::kNullPtrArg.code;
    const size_t length = strnlen(source, size);
    if (length == size) return kDoesNotFit;
    std::memmove(destination, source, length + 1);
    return 0;
  }
  /// Writes a new id of 16 characters, unique across files and processes.
  static Util::Status GetNextAbmId(char* abm_id, DBMgr::DMTransaction* trans);
  /// Writes the wall-clock time as 'yyyymmddhhnnss.sss'.
  static Util::Status GetUTCTime(char* stamp);

  /// What every setter says before it writes its field: an element from a list stores the field in its next save,
  /// whatever it holds then.
  void NoteSet(const void* field, size_t size) {
    if (listed_.places) Note(field, size, DMFieldPlaces::kBytes);
  }
  /// The same for a text setter, which stores `text` only when it fits in `room` bytes.
  void NoteSet(const char* field, size_t size, const char* text, size_t room) {
    if (listed_.places && text && strnlen(text, room) < room) Note(field, size, DMFieldPlaces::kBytes);
  }
  /// The same for a change flag that a setter raises.
  void NoteRaised(const void* flag) {
    if (listed_.places) Note(flag, 0, DMFieldPlaces::kFlag);
  }

 protected:
  /// Makes the object one that no list filled, as a Load does.
  void ForgetList() { listed_ = {}; }
  /// Empties `row`, as a Clear does: an element from a list then stores it whole. An object that stood in for a part of
  /// one stands for nothing then, as a loaded one given that part's ids does once they are emptied.
  template <class Row>
  void ClearRow(Row& row) {
    static_assert(std::is_trivially_copyable_v<Row>);
    if (listed_.stands_in) listed_ = {};
    if (listed_.places && !listed_.filling) NoteListedSet(&row, sizeof row, DMFieldPlaces::kRange);
    row = {};
  }
  /// What a pointer to the fields that a caller may write through says: every field that the list filled counts as
  /// set, since nothing tells which of them the caller changes.
  void NoteExposed() {
    if (!listed_.filling) listed_.set |= listed_.filled;
  }
  /// What a list of children says of a child that the caller puts or may change: an element from a list stores the
  /// child at that position. A position that has no bit leaves nothing to tell what the element holds.
  void NoteAt(long position) {
    if (!listed_.places || listed_.filling) return;
    if (position >= 0 && position < static_cast<long>(DMFieldPlaces::kNone)) {
      listed_.set.Set(static_cast<unsigned>(position));
    } else {
      listed_.lost = true;
    }
  }
  /// What a list of children says when it is emptied: it is stored as it is.
  void NoteWhole() {
    if (listed_.places && !listed_.filling) listed_.whole = true;
  }

 private:
  friend struct kavro::Listing;

  struct Marks {
    std::array<unsigned long long, 4> words{};
    void Set(unsigned bit) { words[bit / 64] |= 1ULL << (bit % 64); }
    bool Has(unsigned bit) const { return (words[bit / 64] >> (bit % 64)) & 1; }
    Marks& operator|=(const Marks& other) {
      for (size_t i = 0; i < words.size(); ++i) words[i] |= other.words[i];
      return *this;
    }
  };
  /// What makes an object an element from a list, or a part of one, and what the caller did to it since. All of it
  /// is plain data, so that a copy of an element costs what a copy of a loaded record does.
  struct Listed {
    // What a setter reads and writes comes first, within the object's first cache line.
    DMFieldPlaces* places = nullptr;  ///< of the object's type; null for an object that no list filled
    bool filling = false;             ///< the list is filling it, and its setters note into `filled`
    bool whole = false;               ///< a part given whole, or a list of children emptied
    bool lost = false;                ///< a setter wrote a place that has no bit, so nothing tells what it holds
    bool stands_in = false;           ///< of no element from a list, given a part of one, whose record it writes
    Marks set{};                      ///< what setters wrote since
    Marks filled{};                   ///< what the list wrote
    const void* list = nullptr;       ///< the list that filled the element; null for a part of one
    long id = 0;                      ///< the id of the record that the list read it, or its element, from
    unsigned parts = 0;               ///< how many parts lie within the element; a held one is copied by its holder
    size_t at = 0;                    ///< which part of its element it is, from 1
    const void* part_of = nullptr;    ///< of a part: the list that filled its element, whose record its writes reach
  };

  /// Notes a place that has its bit here, and leaves the others to NoteListedSet.
  void Note(const void* field, size_t size, DMFieldPlaces::Kind kind) {
    const auto offset = static_cast<size_t>(static_cast<const char*>(field) - reinterpret_cast<const char*>(this));
    const unsigned bit = listed_.places->Known(offset);
    if (bit == DMFieldPlaces::kNone) {
      NoteListedSet(field, size, kind);
    } else {
      (listed_.filling ? listed_.filled : listed_.set).Set(bit);
    }
  }
  void NoteListedSet(const void* field, size_t size, DMFieldPlaces::Kind kind) noexcept;

  Listed listed_;
};

/// Strips the blanks from both ends of a text, in place.
KAVRO_API void DBTrim(char* text);
