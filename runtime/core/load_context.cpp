// Load places, late references and path lookup for scene and asset loads.
#include "runtime/core/load_context.h"

#include <fmt/format.h>

#include "runtime/core/engine.h"

namespace runtime {

Result LoadContext::Error(std::string_view message) const {
  if (path_.empty()) return Result::Fail(fmt::format("{}: {}", file_, message));
  return Result::Fail(fmt::format("{}: {}: {}", file_, path_, message));
}

LoadContext::Scope LoadContext::Member(std::string_view name) {
  const size_t restore = path_.size();
  if (!path_.empty()) path_ += '.';
  path_ += name;
  return Scope(*this, restore);
}

LoadContext::Scope LoadContext::Index(size_t index) {
  const size_t restore = path_.size();
  path_ += fmt::format("[{}]", index);
  return Scope(*this, restore);
}

Result LoadContext::RunFixups() {
  // A fixup may add more (a reference inside a reference's target is not a thing today, but stay safe).
  for (size_t i = 0; i < fixups_.size(); ++i) {
    auto fixup = std::move(fixups_[i]);
    if (Result result = fixup(); !result) {
      fixups_.clear();
      return result;
    }
  }
  fixups_.clear();
  return {};
}

GameObject* LoadContext::ResolvePath(std::string_view path) const {
  if (templateRoot_ != nullptr) {
    const size_t slash = path.find('/');
    if (path.substr(0, slash) == templateRoot_->Name()) {
      if (slash == std::string_view::npos) return templateRoot_;
      if (GameObject* found = templateRoot_->FindChild(path.substr(slash + 1))) return found;
    }
  }
  return engine_ != nullptr ? engine_->Find(path) : nullptr;
}

}  // namespace runtime
