// Where the members and bases of a type lie, for the mechanisms that walk objects by offset.
#pragma once

#include <cstddef>

namespace kavro {

/// Room for an object that is never constructed.
template <class Whole>
alignas(Whole) inline char model_of[sizeof(Whole)];

template <class Whole>
size_t OffsetIn(const void* part) {
  return static_cast<size_t>(static_cast<const char*>(part) - model_of<Whole>);
}

template <class Whole, class Member>
size_t OffsetOf(Member Whole::*member) {
  return OffsetIn<Whole>(&(reinterpret_cast<const Whole*>(model_of<Whole>)->*member));
}

template <class Whole, class Base>
size_t OffsetOfBase() {
  const Base* base = reinterpret_cast<const Whole*>(model_of<Whole>);
  return OffsetIn<Whole>(base);
}

}  // namespace kavro
