// Hashes the same lines the `dump` command prints, so whatever a script can see of the state is covered.
#include "runtime/host/state_hash.h"

#include <fmt/format.h>

#include <string_view>

#include "runtime/core/component.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/host/object_dump.h"

namespace runtime {
namespace {

// FNV-1a, 64 bits: fast, stable across builds and machines, and enough to tell two states apart.
class Fnv {
 public:
  void Add(std::string_view text) {
    for (const char c : text) {
      hash_ ^= static_cast<unsigned char>(c);
      hash_ *= 0x100000001b3ull;
    }
    // A separator, so "ab" + "c" and "a" + "bc" differ.
    hash_ ^= 0xFF;
    hash_ *= 0x100000001b3ull;
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

void AddObject(const Engine& engine, const GameObject& object, Fnv& hash, int64_t& count) {
  if (object.IsDestroyed()) return;
  ++count;
  hash.Add(DumpGameObject(engine, object));
  hash.Add(DumpTransform(object));
  for (const auto& component : object.Components()) {
    if (component->Type() != nullptr) hash.Add(DumpComponent(object, *component));
  }
  for (ObjectHandle child : object.Children()) {
    if (const GameObject* each = child.Get()) AddObject(engine, *each, hash, count);
  }
}

}  // namespace

std::string StateHash::Hex() const { return fmt::format("{:016x}", value); }

StateHash StateHash::Of(const Engine& engine) {
  Fnv hash;
  StateHash state;
  for (const GameObject* root : engine.Roots()) AddObject(engine, *root, hash, state.objects);
  state.value = hash.Value();
  return state;
}

}  // namespace runtime
