// Checked references to scene objects: a handle reads as empty once its object is destroyed.
#pragma once

#include <cstdint>
#include <functional>

namespace runtime {

class GameObject;

struct ObjectHandle {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never handed out, so a default handle is empty

  GameObject* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const ObjectHandle&) const = default;
};

}  // namespace runtime

template <>
struct std::hash<runtime::ObjectHandle> {
  size_t operator()(const runtime::ObjectHandle& h) const noexcept {
    // Shifted as 64 bits: a 32-bit size_t (wasm32) keeps the low half.
    return static_cast<size_t>((static_cast<uint64_t>(h.generation) << 32) ^ h.index);
  }
};
