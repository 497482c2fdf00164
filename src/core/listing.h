// An element from a list holds only the list's columns. Its Update first reads the record as the record's Load does,
// and keeps of it all that the caller did not change since the list filled the element, so that the save stores what
// the caller changed and nothing else.
#pragma once

#include <kavro/platform/core_data.h>

#include <vector>

#include "core/offset.h"
#include "core/operation.h"

namespace kavro {

struct Listing {
  /// Something that a record's Load filled: a field, or a list of children, which `merge` puts under another one.
  struct Place {
    size_t offset;
    size_t size;
    bool is_text;
    void (*merge)(void* into, const void* from);
  };

  static bool IsListed(const DMDatabase& object) {
    return object.filled_ != &DMDatabase::kPart && (object.filled_ || object.listed_);
  }
  /// After a Load the object holds the whole record.
  static void Forget(DMDatabase& object) { object.ForgetList(); }
  /// After an Add that succeeds the element is the record stored.
  static Status Added(DMDatabase& element, Status add) {
    if (add.Succeeded() && !IsNoRecord(add)) Forget(element);
    return add;
  }
  /// Marks the element that a list has just filled, and its parts, or none of them, so that the fill's own setters
  /// note nothing. A copy of a marked element keeps what it holds then.
  template <class Element>
  static void Mark(Element& element, bool filled) {
    const DMDatabase::Filled& shape = ShapeOf<Element>();
    DMDatabase& object = element;
    object.listed_.reset();
    object.filled_ = filled ? &shape : nullptr;
    for (const size_t part : *shape.parts) {
      DMDatabase& held = *reinterpret_cast<DMDatabase*>(reinterpret_cast<char*>(&element) + part);
      held.listed_.reset();
      held.filled_ = filled ? &DMDatabase::kPart : nullptr;
    }
  }
  template <class Element>
  static void Take(Element& element) {
    Mark(element, true);
  }
  template <class Element>
  static void Unmark(Element& element) {
    Mark(element, false);
  }

  /// What a number of the element held when the list filled it: the id of the record that the element was read from.
  /// A number that is no member of the element is answered as it is.
  static long AsListed(const DMDatabase& element, const long& field);

  static bool IsRecording() { return recording_ != nullptr; }
  /// What statements and child lists call for what they fill in memory, while a Recording runs.
  static void Read(const void* place, size_t size, bool is_text) {
    if (recording_) Note(place, size, is_text, nullptr);
  }
  static void ReadList(const void* list, void (*merge)(void* into, const void* from)) {
    if (recording_) Note(list, 0, false, merge);
  }

  /// Runs `load` and adds to `places` what it fills within the `size` bytes from `whole`.
  static Status Recording(const void* whole, size_t size, std::vector<Place>& places, FunctionRef<Status()> load);
  /// Takes into `whole`, a copy of the listed `element`, from `stored` every field that no setter wrote and that holds
  /// what the list left in it, and every stored child at a position that the element leaves free. False for an
  /// element of another type than the list filled, such as a copy of only a part of it: nothing says what it holds.
  template <class Element>
  static bool Complete(const Element& element, Element& whole, const Element& stored,
                       const std::vector<Place>& places) {
    const DMDatabase::Filled* shape = ShapeIn(element);
    if (!shape || shape->size != sizeof(Element) || shape->offset != OffsetOfBase<Element, DMDatabase>()) return false;
    Complete(element, reinterpret_cast<const char*>(&element), reinterpret_cast<char*>(&whole),
             reinterpret_cast<const char*>(&stored), places);
    return true;
  }

 private:
  struct Recorder;

  /// The shape of an element of this type, with the parts that a made one holds.
  template <class Element>
  static const DMDatabase::Filled& ShapeOf() {
    static const std::vector<size_t> parts = [] {
      std::vector<const DMDatabase*> made;
      std::vector<size_t> offsets;
      std::vector<const DMDatabase*>*& noting = DMDatabase::Made();
      noting = &made;
      const Element model;
      noting = nullptr;
      const char* begin = reinterpret_cast<const char*>(&model);
      for (const DMDatabase* object : made) {
        const char* at = reinterpret_cast<const char*>(object);
        if (at > begin && at < begin + sizeof model) offsets.push_back(static_cast<size_t>(at - begin));
      }
      return offsets;
    }();
    static const DMDatabase::Filled shape{OffsetOfBase<Element, DMDatabase>(), sizeof(Element), &parts};
    return shape;
  }
  static const DMDatabase::Filled* ShapeIn(const DMDatabase& element) {
    return element.listed_ ? &element.listed_->shape : element.filled_;
  }
  static void Complete(const DMDatabase& element, const char* begin, char* whole, const char* stored,
                       const std::vector<Place>& places);
  /// The `size` bytes from `offset` of what the list filled an element with.
  static void ListedBytes(const DMDatabase::Listed& listed, size_t offset, size_t size, char* out);
  static void Note(const void* place, size_t size, bool is_text, void (*merge)(void*, const void*));
  static inline Recorder* recording_ = nullptr;
};

/// What OnWhole does when `load` finds no record, or only a half of one.
enum class WhenAbsent {
  kAnswer,        ///< answers 6042 and writes nothing, as an Update must not write the list's columns over a half
  kRunOnElement,  ///< runs the step on the element as it is, as a Delete removes what there is
};

/// Runs `step`, the record's own Update or Delete, for an element that IsListed: reads the record with `load`, takes
/// from it what the element lacks, and runs `step` on that. Then the element holds what `step` left; when `step` fails
/// or meets no row, it is as it was.
template <class Element>
Status OnWhole(Element& element, FunctionRef<Status(Element&)> load, FunctionRef<Status(Element&)> step,
               WhenAbsent absent = WhenAbsent::kAnswer) {
  return Operation([&] {
    Element stored;
    std::vector<Listing::Place> places;
    Status loaded = Listing::Recording(&stored, sizeof stored, places, [&] { return load(stored); });
    KAVRO_TRY(loaded);
    if (IsNoRecord(loaded) && absent == WhenAbsent::kAnswer) {
      ForgetChangesIn(&stored, sizeof stored);
      return loaded;
    }
    Element whole = element;
    Listing::Forget(whole);
    // Saved without the stored record, it would write what the list did not read as empty.
    if (!IsNoRecord(loaded) && !Listing::Complete(element, whole, stored, places)) return Status::GetInvalidArg();
    Status status = step(whole);
    // The copies are gone before the operation ends, and the element was never touched.
    ForgetChangesIn(&whole, sizeof whole);
    ForgetChangesIn(&stored, sizeof stored);
    if (status.Succeeded() && !IsNoRecord(status)) element = whole;
    return status;
  });
}

/// The Update of an element that IsListed, for a record whose Load takes the id and the transaction. `id` is the
/// element's key: the record is read under the id that the list gave, so that an element given a new one is saved
/// there as the record that it was read from.
template <class Element>
Status SaveListed(Element& element, const long& id, DMTransaction* trans) {
  return OnWhole<Element>(
      element, [&](Element& stored) { return stored.Load(Listing::AsListed(element, id), trans); },
      [&](Element& whole) { return whole.Update(trans); });
}

/// The Delete of an element that IsListed, for a record whose Load takes the id and the transaction: the Delete
/// works on the whole record with `id`, and removes what there is of one that is not stored whole.
template <class Element>
Status DeleteListed(Element& element, long id, DMTransaction* trans) {
  return OnWhole<Element>(
      element, [&](Element& stored) { return stored.Load(id, trans); },
      [&](Element& whole) { return whole.Delete(trans); }, WhenAbsent::kRunOnElement);
}

}  // namespace kavro
