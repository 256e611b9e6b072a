// Reading scene files: objects, components and fields, then late references, then creation and enable handling.
#include "runtime/core/scene_loader.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "runtime/core/assets.h"
#include "runtime/core/engine.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/json_outline.h"
#include "runtime/core/log.h"
#include "runtime/core/type_registry.h"

namespace runtime {
namespace {

class Builder {
 public:
  Builder(Engine& engine, LoadContext& context) : engine_(engine), context_(context) {}

  std::string Object(const Json& spec, GameObject* parent, GameObject** made) {
    if (!spec.is_object()) return context_.Error("expected an object");
    static const char* const keys[] = {"name", "active", "tag", "layer", "position", "rotation",
                                       "scale", "components", "children", "persistent"};
    for (auto it = spec.begin(); it != spec.end(); ++it) {
      if (std::find(std::begin(keys), std::end(keys), it.key()) == std::end(keys)) {
        auto scope = context_.Member(it.key());
        return context_.Error("unknown field");
      }
    }
    std::string name;
    {
      auto scope = context_.Member("name");
      if (!spec.contains("name")) return context_.Error("missing");
      if (auto error = FieldCodec<std::string>::Read(spec["name"], name, context_); !error.empty()) return error;
      if (name.empty() || name.find('/') != std::string::npos) return context_.Error("a name is non-empty and has no '/'");
    }
    bool active = true;
    if (auto error = Optional(spec, "active", active); !error.empty()) return error;
    GameObject* object = engine_.CreateObject(name, parent, active);
    made_.push_back(object);
    if (made != nullptr) *made = object;

    std::string tag;
    if (spec.contains("tag")) {
      if (auto error = Optional(spec, "tag", tag); !error.empty()) return error;
      object->SetTag(tag);
    }
    if (spec.contains("layer")) {
      auto scope = context_.Member("layer");
      std::string layer;
      if (auto error = FieldCodec<std::string>::Read(spec["layer"], layer, context_); !error.empty()) return error;
      const int32_t index = engine_.LayerIndex(layer);
      if (index < 0) return context_.Error(fmt::format("unknown layer \"{}\"", layer));
      object->SetLayer(index);
    }
    Transform& transform = object->GetTransform();
    Vec3 position;
    if (auto error = Optional(spec, "position", position); !error.empty()) return error;
    float rotation = 0;
    if (auto error = Optional(spec, "rotation", rotation); !error.empty()) return error;
    Vec3 scale{1, 1, 1};
    if (spec.contains("scale") && spec["scale"].is_number()) {
      const float uniform = spec["scale"].get<float>();
      scale = {uniform, uniform, uniform};
    } else if (auto error = Optional(spec, "scale", scale); !error.empty()) {
      return error;
    }
    if (spec.contains("scale") && spec["scale"].is_array() && spec["scale"].size() == 2) scale.z = 1;
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
    bool persistent = false;
    if (auto error = Optional(spec, "persistent", persistent); !error.empty()) return error;
    if (persistent) engine_.DontDestroyOnLoad(object);

    if (spec.contains("components")) {
      auto scope = context_.Member("components");
      const Json& list = spec["components"];
      if (!list.is_array()) return context_.Error("expected a list");
      for (size_t i = 0; i < list.size(); ++i) {
        auto item = context_.Index(i);
        if (auto error = ComponentOf(list[i], *object); !error.empty()) return error;
      }
    }
    if (spec.contains("children")) {
      auto scope = context_.Member("children");
      const Json& list = spec["children"];
      if (!list.is_array()) return context_.Error("expected a list");
      for (size_t i = 0; i < list.size(); ++i) {
        auto item = context_.Index(i);
        if (auto error = Object(list[i], object, nullptr); !error.empty()) return error;
      }
    }
    return {};
  }

  const std::vector<Component*>& Components() const { return components_; }
  const std::vector<GameObject*>& Made() const { return made_; }

 private:
  template <class T>
  std::string Optional(const Json& spec, const char* key, T& out) {
    if (!spec.contains(key)) return {};
    auto scope = context_.Member(key);
    return FieldCodec<T>::Read(spec[key], out, context_);
  }

  std::string ComponentOf(const Json& spec, GameObject& object) {
    if (!spec.is_object()) return context_.Error("expected a component object");
    std::string typeName;
    {
      auto scope = context_.Member("type");
      if (!spec.contains("type")) return context_.Error("missing");
      if (auto error = FieldCodec<std::string>::Read(spec["type"], typeName, context_); !error.empty()) return error;
    }
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (type == nullptr) {
      auto scope = context_.Member("type");
      return context_.Error(fmt::format("unknown component type \"{}\"", typeName));
    }
    if (!type->create) {
      auto scope = context_.Member("type");
      return context_.Error(fmt::format("\"{}\" is abstract and cannot be placed", typeName));
    }
    std::unique_ptr<Component> component = type->create();
    Component* raw = component.get();
    for (auto it = spec.begin(); it != spec.end(); ++it) {
      if (it.key() == "type") continue;
      auto scope = context_.Member(it.key());
      if (it.key() == "enabled") {
        bool enabled = true;
        if (auto error = FieldCodec<bool>::Read(it.value(), enabled, context_); !error.empty()) return error;
        raw->SetEnabled(enabled);
        continue;
      }
      const FieldInfo* field = type->FindField(it.key());
      if (field == nullptr) return context_.Error("unknown field");
      if (auto error = field->read(raw, it.value(), context_); !error.empty()) return error;
    }
    object.AddComponent(std::move(component));
    components_.push_back(raw);
    return {};
  }

  Engine& engine_;
  LoadContext& context_;
  std::vector<Component*> components_;
  std::vector<GameObject*> made_;
};

// Destroys what a failed load made; nothing of it was woken, so no callbacks run.
void Discard(Engine& engine, const std::vector<GameObject*>& roots) {
  for (GameObject* root : roots) engine.DestroyImmediate(root);
}

std::vector<GameObject*> RootsOf(const std::vector<GameObject*>& made, GameObject* parent) {
  std::vector<GameObject*> roots;
  for (GameObject* object : made) {
    if (object->Parent() == parent) roots.push_back(object);
  }
  return roots;
}

}  // namespace

std::string FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& out, LoadContext& context) {
  if (j.is_null()) {
    out = {};
    return {};
  }
  if (!j.is_string()) return context.Error("expected a template name");
  out.name = j.get<std::string>();
  if (context.Templates() == nullptr || context.Templates()->Find(out.name) == nullptr) {
    return context.Error(fmt::format("no template \"{}\"", out.name));
  }
  return {};
}

void TemplateLibrary::Add(const std::string& name, Json tree, std::string file) {
  templates_[name] = Entry{std::make_shared<const Json>(std::move(tree)), std::move(file)};
}

const Json* TemplateLibrary::Find(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second.tree.get();
}

const std::string& TemplateLibrary::FileOf(const std::string& name) const {
  static const std::string none;
  auto it = templates_.find(name);
  return it == templates_.end() ? none : it->second.file;
}

SceneLoadResult SceneLoader::LoadText(Engine& engine, const std::string& text, const std::string& file,
                                      TemplateLibrary& templates) {
  SceneLoadResult result;
  // The builder walks children recursively; the depth cap keeps that walk well inside the stack.
  if (auto tooDeep = JsonOutline::TooDeepAt(text)) {
    result.error = JsonOutline::TooDeepMessage(file, *tooDeep);
    return result;
  }
  Json scene;
  try {
    scene = Json::parse(text);
  } catch (const Json::parse_error& error) {
    result.error = fmt::format("{}: malformed JSON at byte {}", file, error.byte);
    return result;
  } catch (const Json::exception& error) {
    // A number too large for any field ("1E666") is refused by the parser itself.
    result.error = fmt::format("{}: malformed JSON: {}", file, error.what());
    return result;
  }
  LoadContext context(file, &engine);
  if (!scene.is_object()) {
    result.error = context.Error("expected an object with \"objects\"");
    return result;
  }
  for (auto it = scene.begin(); it != scene.end(); ++it) {
    if (it.key() != "layers" && it.key() != "templates" && it.key() != "objects") {
      auto scope = context.Member(it.key());
      result.error = context.Error("unknown field");
      return result;
    }
  }
  if (scene.contains("layers")) {
    auto scope = context.Member("layers");
    std::vector<std::string> layers;
    if (auto error = FieldCodec<std::vector<std::string>>::Read(scene["layers"], layers, context); !error.empty()) {
      result.error = error;
      return result;
    }
    engine.SetLayerNames(std::move(layers));
  }
  // Templates are registered first so fields anywhere in the file can name them.
  TemplateLibrary staged = templates;
  std::vector<std::string> templateNames;
  if (scene.contains("templates")) {
    auto scope = context.Member("templates");
    const Json& list = scene["templates"];
    if (!list.is_array()) {
      result.error = context.Error("expected a list");
      return result;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      auto item = context.Index(i);
      if (!list[i].is_object() || !list[i].contains("name") || !list[i]["name"].is_string()) {
        result.error = context.Error("a template is an object with a name");
        return result;
      }
      const std::string name = list[i]["name"].get<std::string>();
      staged.Add(name, list[i], fmt::format("{}: templates[{}]", file, i));
      templateNames.push_back(name);
    }
  }
  context.SetTemplates(&staged);

  engine.BeginDeferredLifecycle();
  Builder builder(engine, context);
  std::string error;
  if (scene.contains("objects")) {
    auto scope = context.Member("objects");
    const Json& list = scene["objects"];
    if (!list.is_array()) {
      error = context.Error("expected a list");
    } else {
      for (size_t i = 0; i < list.size() && error.empty(); ++i) {
        auto item = context.Index(i);
        error = builder.Object(list[i], nullptr, nullptr);
      }
    }
  }
  if (error.empty()) error = context.RunFixups();
  // Every template is built once, inert, so a broken one fails the scene load instead of a later spawn.
  for (size_t i = 0; i < templateNames.size() && error.empty(); ++i) {
    GameObject* holder = engine.CreateObject("(template check)", nullptr, false);
    LoadContext check(file, &engine);
    check.SetTemplates(&staged);
    Builder trial(engine, check);
    GameObject* root = nullptr;
    {
      auto scope = check.Member("templates");
      auto item = check.Index(i);
      error = trial.Object(*staged.Find(templateNames[i]), holder, &root);
    }
    check.SetTemplateRoot(root);
    if (error.empty()) error = check.RunFixups();
    engine.DestroyImmediate(holder);
  }
  engine.EndDeferredLifecycle();
  if (!error.empty()) {
    Discard(engine, RootsOf(builder.Made(), nullptr));
    result.error = error;
    return result;
  }
  templates = std::move(staged);
  result.roots = RootsOf(builder.Made(), nullptr);
  engine.AwakeAndEnable(builder.Components());
  return result;
}

SceneLoadResult SceneLoader::LoadAsset(Engine& engine, const std::string& assetPath, TemplateLibrary& templates) {
  std::string error;
  auto text = Assets::ReadText(assetPath, error);
  if (!text) return SceneLoadResult{error, {}};
  return LoadText(engine, *text, assetPath, templates);
}

GameObject* SceneLoader::Instantiate(Engine& engine, const TemplateLibrary& templates, const std::string& name,
                                     GameObject* parent) {
  const Json* tree = templates.Find(name);
  if (tree == nullptr) {
    Log::Error(fmt::format("No template \"{}\" to instantiate", name));
    return nullptr;
  }
  LoadContext context(templates.FileOf(name), &engine);
  context.SetTemplates(&templates);
  engine.BeginDeferredLifecycle();
  Builder builder(engine, context);
  GameObject* root = nullptr;
  std::string error = builder.Object(*tree, parent, &root);
  context.SetTemplateRoot(root);
  if (error.empty()) error = context.RunFixups();
  engine.EndDeferredLifecycle();
  if (!error.empty()) {
    Log::Error(error);
    if (root != nullptr) engine.DestroyImmediate(root);
    return nullptr;
  }
  engine.AwakeAndEnable(builder.Components());
  return root;
}

}  // namespace runtime
