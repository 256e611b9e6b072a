// The shared asset cache.
#include "runtime/core/asset_ref.h"

namespace runtime {
namespace {
// Holds loaded assets in one process-wide map keyed by type and path, so one file loaded as two
// types has two entries.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>>& Cache() {
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
  return cache;
}
}  // namespace

std::shared_ptr<const void> AssetCache::Find(std::type_index type, const std::string& path) {
  auto it = Cache().find({type, path});
  return it == Cache().end() ? nullptr : it->second;
}

void AssetCache::Store(std::type_index type, const std::string& path, std::shared_ptr<const void> asset) {
  Cache()[{type, path}] = std::move(asset);
}

// Drops only the cache's own references; an asset still held elsewhere lives on, and the next load
// makes a second copy.
void AssetCache::Clear() { Cache().clear(); }

}  // namespace runtime
