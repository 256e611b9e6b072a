// The flat list a system keeps of its live components, each component knowing its own place in it, so joining
// and leaving cost O(1) and need no search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace runtime {

// T keeps `int32_t slot_ = -1` (its index here, -1 when not listed) and names `template <class> friend class
// SlotList;`. A list uses one way of leaving: SwapRemove, or Vacate with Compact, never both.
template <class T>
class SlotList {
 public:
  // Appends; an item already listed keeps its place.
  void Add(T& item) {
    if (item.slot_ >= 0) return;
    item.slot_ = static_cast<int32_t>(items_.size());
    items_.push_back(&item);
  }

  // The last item fills the gap: order is not kept, and a walk by index that reads the size each step sees
  // every item that stays, once.
  void SwapRemove(T& item) {
    const int32_t index = item.slot_;
    if (index < 0 || index >= static_cast<int32_t>(items_.size()) || items_[index] != &item) return;
    T* last = items_.back();
    items_[index] = last;
    last->slot_ = index;
    items_.pop_back();
    item.slot_ = -1;
  }

  // Leaves a null in the item's place, so a walk in progress keeps its indices; Compact closes the gaps later,
  // keeping the order.
  void Vacate(T& item) {
    const int32_t index = item.slot_;
    if (index < 0 || index >= static_cast<int32_t>(items_.size()) || items_[index] != &item) return;
    items_[index] = nullptr;
    item.slot_ = -1;
    holes_ = true;
  }

  void Compact() {
    if (!holes_) return;
    holes_ = false;
    size_t kept = 0;
    for (T* item : items_) {
      if (item == nullptr) continue;
      item->slot_ = static_cast<int32_t>(kept);
      items_[kept++] = item;
    }
    items_.resize(kept);
  }

  // Unlists every item (a system going away before its components).
  void Clear() {
    for (T* item : items_) {
      if (item != nullptr) item->slot_ = -1;
    }
    items_.clear();
    holes_ = false;
  }

  // Counts vacated places until the next Compact.
  size_t Size() const { return items_.size(); }
  // Room for that many items, so joining up to them never allocates.
  void Reserve(size_t count) { items_.reserve(count); }
  T* operator[](size_t index) const { return items_[index]; }
  typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
  typename std::vector<T*>::const_iterator end() const { return items_.end(); }

 private:
  std::vector<T*> items_;
  bool holes_ = false;
};

}  // namespace runtime
