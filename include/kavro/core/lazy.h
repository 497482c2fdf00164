// A part of a record that takes memory only once it is used, for the parts that most copies of a record never touch.
#pragma once

#include <kavro/platform/core_data.h>

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace kavro {

/// What a Lazy part asks of the listing of its owner, an element from a list or a plain record.
struct KAVRO_API LazyListing {
  /// Whether the owner is an element from a list that notes the caller's calls.
  static bool Notes(const DMDatabase& owner) noexcept;
  /// A part just made in the owner: of an element from a list it notes its setters from now on, as the list's other
  /// parts do, so that the save takes what they set.
  static void Adopt(const DMDatabase& owner, DMDatabase& part) noexcept;
  /// Refuses the save of the owner, an element from a list whose calls emptied a part that could not be made.
  static void Lose(DMDatabase& owner) noexcept;
  /// Gives a part that was just assigned what it notes as a copy of `from` would.
  static void CopyNotes(DMDatabase& part, const DMDatabase& from) noexcept;
};

/// What a record part that is there becomes when its holder is given one whose part is absent.
enum class GivenAbsent {
  /// Absent too, as a copy would be: of an element from a list, an absent part is one that the caller's calls have not
  /// reached, and a copy makes and notes it once they do. A pointer to the part then reaches nothing.
  kAbsent,
  /// Blank, where it is, and noting nothing, as a blank plain record's part: for a part that a list makes in every
  /// element that it fills, so that only a plain record's is absent.
  kBlank,
};

/// A part that is absent until it is made, and reads as a blank part meanwhile. Make makes it, and so does a const
/// access through an owner that is an element from a list. A copy copies the part if there is one, and a move hands it
/// over without allocating.
template <class Part, GivenAbsent kGivenAbsent = GivenAbsent::kAbsent>
class Lazy {
 public:
  Lazy() noexcept = default;
  Lazy(const Lazy& other) : part_(other.part_ ? std::make_unique<Part>(*other.part_) : nullptr) {}
  Lazy(Lazy&&) noexcept = default;
  /// A part that is there stays where it is, so that a pointer to it still reaches it: it is given the other one, and
  /// notes what a copy of it would. Where memory runs out, it is left valid but part given. Given an absent record
  /// part, it is as kGivenAbsent says; any other part is given a blank.
  Lazy& operator=(const Lazy& other) {
    if (this == &other) return *this;
    if (!part_ || (!other.part_ && kTakesAbsence)) {
      part_ = other.part_ ? std::make_unique<Part>(*other.part_) : nullptr;
    } else {
      *part_ = other.part_ ? *other.part_ : Part();
      CopyNotes(other);
    }
    return *this;
  }
  Lazy& operator=(Lazy&& other) noexcept {
    if (this == &other) return *this;
    if (!part_ || (!other.part_ && kTakesAbsence)) {
      part_ = std::move(other.part_);
    } else {
      *part_ = other.part_ ? std::move(*other.part_) : Part();
      CopyNotes(other);
    }
    return *this;
  }
  ~Lazy() = default;

  /// The part, or a blank one, shared, while it is absent. A reference to that stays blank when the part is made.
  const Part& operator*() const noexcept { return part_ ? *part_ : Blank(); }
  /// The same for a const access through the owner. Of an element from a list the part is made, so that a copy of it
  /// is that part as the list filled it: given back, it stores what the caller changed, not the whole part.
  const Part& In(const DMDatabase& owner) const {
    if (!part_ && LazyListing::Notes(owner)) return const_cast<Lazy&>(*this).Make(owner);
    return **this;
  }
  const Part* operator->() const noexcept { return &**this; }
  explicit operator bool() const noexcept { return part_ != nullptr; }
  /// The part, or null while it is absent.
  Part* Made() noexcept { return part_.get(); }
  const Part* Made() const noexcept { return part_.get(); }

  /// The part, made blank if it is absent. Allocating, it throws std::bad_alloc when memory is out, as a copy does.
  Part& Make(const DMDatabase& owner) {
    if (!part_) {
      part_ = std::make_unique<Part>();
      if constexpr (std::is_base_of_v<DMDatabase, Part>) LazyListing::Adopt(owner, *part_);
    }
    return *part_;
  }
  /// Empties the part with its Clear. An absent part is blank already, unless the owner is an element from a list: its
  /// save stores the part emptied, so the part is made.
  void Clear(DMDatabase& owner) {
    if (!part_ && !LazyListing::Notes(owner)) return;
    try {
      Make(owner).Clear();
    } catch (const std::bad_alloc&) {
      LazyListing::Lose(owner);
    }
  }
  /// Makes the part absent.
  void Reset() noexcept { part_.reset(); }

 private:
  static const Part& Blank() noexcept {
    static const Part blank{};
    return blank;
  }

  static constexpr bool kNotes = std::is_base_of_v<DMDatabase, Part>;
  static constexpr bool kTakesAbsence = kNotes && kGivenAbsent == GivenAbsent::kAbsent;

  /// Given an absent part, the notes of the blank: none.
  void CopyNotes(const Lazy& other) noexcept {
    if constexpr (kNotes) LazyListing::CopyNotes(*part_, *other);
  }

  std::unique_ptr<Part> part_;
};

}  // namespace kavro
