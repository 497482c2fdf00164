#pragma once

#include <kavro/platform/core_data.h>

#include <map>
#include <new>
#include <utility>

namespace kavro {

template <class Element, class Row>
class ChildTable;

/// The children of one record, each a copy held under its position.
///
/// A list's Load adds the owner's stored rows to what it holds, its Update makes the stored rows equal to it, and its
/// Delete removes the stored rows and leaves the list as it is.
template <class Element>
class KAVRO_API PositionList : public DMDatabase {
 public:
  /// Null when nothing is held at that position. An element whose position is changed here is held, and stored, under
  /// its new position from the list's next Update on. In a list of an element from a list, a child at a position below
  /// 255 that is put or reached here is stored by the element's save, and another one refuses that save.
  Element* Index(long position) {
    NoteAt(position);
    return const_cast<Element*>(std::as_const(*this).Index(position));
  }
  const Element* Index(long position) const {
    const auto found = elements_.find(position);
    return found == elements_.end() ? nullptr : &found->second;
  }
  size_t NumElements() const { return elements_.size(); }
  /// An element from a list then stores the list as it is.
  void Clear() {
    NoteWhole();
    elements_.clear();
  }

  /// Whether any element is dirty; so an emptied list is not.
  bool IsDirty() const requires requires(const Element& element) { element.IsDirty(); }
  {
    for (const auto& [position, element] : elements_) {
      if (element.IsDirty()) return true;
    }
    return false;
  }

 protected:
  /// Holds a copy under the element's position, in place of what was there.
  Util::Status Put(const Element& element) {
    NoteAt(element.GetPosition());
    try {
      elements_.insert_or_assign(element.GetPosition(), element);
      return {};
    } catch (const std::bad_alloc&) {
      return Util::Status::GetAllocFailed();
    }
  }

 private:
  template <class>
  friend class PositionIterator;
  template <class, class>
  friend class ChildTable;
  friend struct Listing;

  std::map<long, Element> elements_;
};

/// Walks a list by ascending position. The list must outlive it and lose no element meanwhile.
template <class Element>
class KAVRO_API PositionIterator {
 public:
  explicit PositionIterator(const PositionList<Element>& list)
      : next_(list.elements_.begin()), end_(list.elements_.end()) {}
  virtual ~PositionIterator() = default;

  /// A copy of the next element, which lasts until the next call; null at the end.
  const Element* GetNext() { return next_ == end_ ? nullptr : &(element_ = (next_++)->second); }

 private:
  Element element_;
  typename std::map<long, Element>::const_iterator next_;
  typename std::map<long, Element>::const_iterator end_;
};

}  // namespace kavro
