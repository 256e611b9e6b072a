// What a scene or asset load knows while it reads values: the file, the place inside it, and late references.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/result.h"

namespace runtime {

class Engine;
class GameObject;
class TemplateLibrary;

class LoadContext {
 public:
  LoadContext(std::string file, Engine* engine) : file_(std::move(file)), engine_(engine) {}

  const std::string& File() const { return file_; }
  const std::string& Where() const { return path_; }
  // A failure naming the place: "scenes/Game.json: objects[3].components[1]._maxHealth: expected a number"
  Result Error(std::string_view message) const;

  // Extends the place for as long as it lives.
  class Scope {
   public:
    Scope(LoadContext& context, size_t restore) : context_(&context), restore_(restore) {}
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { context_->path_.resize(restore_); }

   private:
    LoadContext* context_;
    size_t restore_;
  };
  [[nodiscard]] Scope Member(std::string_view name);
  [[nodiscard]] Scope Index(size_t index);

  // References are resolved after every object of the load exists.
  void Defer(std::function<Result()> fixup) { fixups_.push_back(std::move(fixup)); }
  Result RunFixups();

  Engine* GetEngine() const { return engine_; }
  // Paths resolve inside the template being instantiated first, then from the scene roots.
  GameObject* ResolvePath(std::string_view path) const;
  void SetTemplateRoot(GameObject* root) { templateRoot_ = root; }
  const TemplateLibrary* Templates() const { return templates_; }
  void SetTemplates(const TemplateLibrary* templates) { templates_ = templates; }

 private:
  std::string file_;
  std::string path_;
  Engine* engine_;
  GameObject* templateRoot_ = nullptr;
  const TemplateLibrary* templates_ = nullptr;
  std::vector<std::function<Result()>> fixups_;
};

}  // namespace runtime
