// In-place list edits and random picks from lists, for the spawner's histories and the pools.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/util/random_extension.h"

namespace game {

// Edits vectors in place and picks elements at random, taking positions from the game's shared
// random source. The random picks deal with an empty list first, then get their index from one
// private helper, so a scripted source makes them repeatable. The vector stays the caller's own.
class ListExtension {
 public:
  template <class T>
  static void AddToFront(std::vector<T>& list, T item) {
    list.insert(list.begin(), std::move(item));
  }

  template <class T>
  static void MoveItemAtIndexToFront(std::vector<T>& list, int32_t index) {
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (index <= 0 || static_cast<size_t>(index) >= list.size()) return;
    // Items before the index move one place back: index 2 of {a, b, c, d} gives {c, a, b, d}.
    std::rotate(list.begin(), list.begin() + index, list.begin() + index + 1);
  }

  // The list must not be empty; an empty one is left alone rather than broken.
  template <class T>
  static void RemoveAtEnd(std::vector<T>& list) {
    if (!list.empty()) list.pop_back();
  }

  // An empty list gives the element type's empty value.
  template <class T>
  static T GetRandomItem(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[Draw(list)];
  }

  template <class T>
  static T GetAndRemoveRandomItem(std::vector<T>& list) {
    if (list.empty()) return T{};
    const size_t index = Draw(list);
    T item = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return item;
  }

  template <class T>
  static int32_t GetIndexOfRemovedRandomItem(std::vector<T>& list) {
    // 0 stands both for an empty list and for a removed first item.
    if (list.empty()) return 0;
    const size_t index = Draw(list);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    return static_cast<int32_t>(index);
  }

  template <class T>
  static T GetAndReplaceRandomItem(std::vector<T>& list, T itemToReplace) {
    if (list.empty()) return T{};
    const size_t index = Draw(list);
    T item = std::move(list[index]);
    // The new item takes the drawn slot, so size and order stay.
    list[index] = std::move(itemToReplace);
    return item;
  }

  template <class T>
  static void SortHighestToLowest(std::vector<T>& list) {
    std::sort(list.begin(), list.end());
    std::reverse(list.begin(), list.end());
  }

  template <class T>
  static void SortLowestToHighest(std::vector<T>& list) {
    std::sort(list.begin(), list.end());
  }

 private:
  template <class T>
  static size_t Draw(const std::vector<T>& list) {
    // Range leaves out its upper bound, so three items give 0, 1 or 2. The list must have items,
    // since 0 is no valid index of an empty one.
    return static_cast<size_t>(Random::Range(0, static_cast<int32_t>(list.size())));
  }
};

}  // namespace game
