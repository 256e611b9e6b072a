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

// Turns scene and template JSON into game objects in stages: Builder creates objects and fills
// component fields, the context's fixups run once the whole tree exists, and the engine wakes the
// components last. LoadAsset reads text and passes it to LoadText, which builds a whole scene,
// while Instantiate runs the same Builder over one stored tree. Builder, codecs and fixups share a
// LoadContext, whose scopes give an error its place in the file. In both paths a lifecycle
// deferral spans the build and ends before components are woken or a failed build is destroyed.
class Builder {
 public:
  // Layer names resolve against the load's own list, which the engine takes only when the load succeeds.
  Builder(Engine& engine, LoadContext& context, const std::vector<std::string>& layers)
      : engine_(engine), context_(context), layers_(layers) {}

  // Depth first: the object itself, then its components, then its children. `made` is filled as
  // soon as the object exists, so after a later error the caller still has the partial tree to
  // destroy.
  Result Object(const Json& spec, GameObject* parent, GameObject** made) {
    if (!spec.is_object()) return context_.Error("expected an object");
    static const char* const keys[] = {"name",     "active", "tag",        "layer",    "position",
                                       "rotation", "scale",  "components", "children", "persistent"};
    // Keys are checked before anything is created, so a misspelled optional key such as "postion"
    // fails the load instead of silently leaving the default.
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
      FAIRWAY_TRY(FieldCodec<std::string>::Read(spec["name"], name, context_));
      if (name.empty() || name.find('/') != std::string::npos)
        return context_.Error("a name is non-empty and has no '/'");
    }
    bool active = true;
    FAIRWAY_TRY(Optional(spec, "active", active));
    GameObject* object = engine_.CreateObject(name, parent, active);
    // Recorded before any further field is read, so an error below still leaves the object where
    // LoadText's cleanup finds it.
    made_.push_back(object);
    if (made != nullptr) *made = object;

    std::string tag;
    if (spec.contains("tag")) {
      FAIRWAY_TRY(Optional(spec, "tag", tag));
      object->SetTag(tag);
    }
    if (spec.contains("layer")) {
      auto scope = context_.Member("layer");
      std::string layer;
      FAIRWAY_TRY(FieldCodec<std::string>::Read(spec["layer"], layer, context_));
      // The layer number is the name's position in the list: with {"A", "B"}, "B" gives 1. For an
      // unknown name the index equals the list's size, and the error returns before it is used.
      const auto found = std::find(layers_.begin(), layers_.end(), layer);
      const auto index = static_cast<int32_t>(found - layers_.begin());
      if (found == layers_.end()) return context_.Error(fmt::format("unknown layer \"{}\"", layer));
      object->SetLayer(index);
    }
    Transform& transform = object->GetTransform();
    Vec3 position;
    FAIRWAY_TRY(Optional(spec, "position", position));
    float rotation = 0;
    FAIRWAY_TRY(Optional(spec, "rotation", rotation));
    Vec3 scale{1, 1, 1};
    // A single number scales all three axes: 2 becomes (2, 2, 2). Any other form goes through the
    // Vec3 codec.
    if (spec.contains("scale") && spec["scale"].is_number()) {
      const float uniform = spec["scale"].get<float>();
      scale = {uniform, uniform, uniform};
    } else {
      FAIRWAY_TRY(Optional(spec, "scale", scale));
    }
    // A two-element scale is flat and must keep depth unscaled: [2, 3] ends as (2, 3, 1), whatever
    // the codec left in z.
    if (spec.contains("scale") && spec["scale"].is_array() && spec["scale"].size() == 2) scale.z = 1;
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
    bool persistent = false;
    FAIRWAY_TRY(Optional(spec, "persistent", persistent));
    if (persistent) engine_.DontDestroyOnLoad(object);

    if (spec.contains("components")) {
      auto scope = context_.Member("components");
      const Json& list = spec["components"];
      if (!list.is_array()) return context_.Error("expected a list");
      for (size_t i = 0; i < list.size(); ++i) {
        auto item = context_.Index(i);
        FAIRWAY_TRY(ComponentOf(list[i], *object));
      }
    }
    if (spec.contains("children")) {
      auto scope = context_.Member("children");
      const Json& list = spec["children"];
      if (!list.is_array()) return context_.Error("expected a list");
      for (size_t i = 0; i < list.size(); ++i) {
        auto item = context_.Index(i);
        // No out pointer is needed for a child: it hangs under `object` and goes when that is
        // destroyed.
        FAIRWAY_TRY(Object(list[i], object, nullptr));
      }
    }
    return {};
  }

  // In build order, an object's components before those of its children; this is the order handed
  // to AwakeAndEnable.
  const std::vector<Component*>& Components() const { return components_; }
  const std::vector<GameObject*>& Made() const { return made_; }

 private:
  // An absent key is a success that leaves `out` untouched, so the caller's initial value is the
  // default. The scope lasts through the read, so the codec's errors carry the key.
  template <class T>
  Result Optional(const Json& spec, const char* key, T& out) {
    if (!spec.contains(key)) return {};
    auto scope = context_.Member(key);
    return FieldCodec<T>::Read(spec[key], out, context_);
  }

  Result ComponentOf(const Json& spec, GameObject& object) {
    if (!spec.is_object()) return context_.Error("expected a component object");
    std::string typeName;
    {
      auto scope = context_.Member("type");
      if (!spec.contains("type")) return context_.Error("missing");
      FAIRWAY_TRY(FieldCodec<std::string>::Read(spec["type"], typeName, context_));
    }
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (type == nullptr) {
      auto scope = context_.Member("type");
      return context_.Error(fmt::format("unknown component type \"{}\"", typeName));
    }
    // A registered type without a create function is known by name but has nothing to construct it
    // with.
    if (!type->create) {
      auto scope = context_.Member("type");
      return context_.Error(fmt::format("\"{}\" is abstract and cannot be placed", typeName));
    }
    // The component stays in this unique_ptr until all its fields are read, so a failed read frees
    // it and the object never receives a half-filled one.
    std::unique_ptr<Component> component = type->create();
    Component* raw = component.get();
    for (auto it = spec.begin(); it != spec.end(); ++it) {
      if (it.key() == "type") continue;
      auto scope = context_.Member(it.key());
      // Handled before the field lookup because it belongs to every component rather than to the
      // type's registered fields.
      if (it.key() == "enabled") {
        bool enabled = true;
        FAIRWAY_TRY(FieldCodec<bool>::Read(it.value(), enabled, context_));
        raw->SetEnabled(enabled);
        continue;
      }
      const FieldInfo* field = type->FindField(it.key());
      if (field == nullptr) return context_.Error("unknown field");
      FAIRWAY_TRY(field->read(raw, it.value(), context_));
    }
    // Ownership moves to the object here; `raw` was taken beforehand because `component` is empty
    // after the move.
    object.AddComponent(std::move(component));
    components_.push_back(raw);
    return {};
  }

  Engine& engine_;
  LoadContext& context_;
  const std::vector<std::string>& layers_;
  std::vector<Component*> components_;
  std::vector<GameObject*> made_;
};

// Destroys what a failed load made; nothing of it was woken, so no callbacks run.
void Discard(Engine& engine, const std::vector<GameObject*>& roots) {
  for (GameObject* root : roots) engine.DestroyImmediate(root);
}

// Keeps only objects directly under `parent`, in creation order. Descendants are left out because
// destroying a root takes them along, and a second destroy would hit a dead object.
std::vector<GameObject*> RootsOf(const std::vector<GameObject*>& made, GameObject* parent) {
  std::vector<GameObject*> roots;
  for (GameObject* object : made) {
    if (object->Parent() == parent) roots.push_back(object);
  }
  return roots;
}

}  // namespace

// The name is checked while reading, not at spawn time, so the context needs its template library
// set before any object is built. JSON null means no template and clears `out`.
Result FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& out, LoadContext& context) {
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

// A name added again replaces the earlier entry, both its tree and its file.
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

// Nothing in the engine is touched until the text has parsed and the layers and templates have
// been staged; objects are built after that, and the staged values are committed last.
ResultOf<std::vector<GameObject*>> SceneLoader::LoadText(Engine& engine, const std::string& text,
                                                         const std::string& file, TemplateLibrary& templates) {
  // The builder walks children recursively; the depth cap keeps that walk well inside the stack.
  if (auto tooDeep = JsonOutline::TooDeepAt(text)) return Result::Fail(JsonOutline::TooDeepMessage(file, *tooDeep));
  Json scene;
  try {
    scene = Json::parse(text);
  } catch (const Json::parse_error& error) {
    return Result::Fail(fmt::format("{}: malformed JSON at byte {}", file, error.byte));
  } catch (const Json::exception& error) {
    // A number too large for any field ("1E666") is refused by the parser itself.
    return Result::Fail(fmt::format("{}: malformed JSON: {}", file, error.what()));
  }
  LoadContext context(file, &engine);
  if (!scene.is_object()) return context.Error("expected an object with \"objects\"");
  for (auto it = scene.begin(); it != scene.end(); ++it) {
    if (it.key() != "layers" && it.key() != "templates" && it.key() != "objects") {
      auto scope = context.Member(it.key());
      return context.Error("unknown field");
    }
  }
  // Everything the scene changes besides its own objects is staged here and applied only when all of it loaded.
  std::vector<std::string> layers = engine.LayerNames();
  if (scene.contains("layers")) {
    auto scope = context.Member("layers");
    std::vector<std::string> named;
    FAIRWAY_TRY(FieldCodec<std::vector<std::string>>::Read(scene["layers"], named, context));
    layers = Engine::CheckedLayerNames(std::move(named));
  }
  // Templates are registered first so fields anywhere in the file can name them.
  TemplateLibrary staged = templates;
  // Holds this file's names in list order, so an index here is also the index in "templates". The
  // staged library may hold more, taken over from the caller, and those are not rebuilt below.
  std::vector<std::string> templateNames;
  if (scene.contains("templates")) {
    auto scope = context.Member("templates");
    const Json& list = scene["templates"];
    if (!list.is_array()) return context.Error("expected a list");
    for (size_t i = 0; i < list.size(); ++i) {
      auto item = context.Index(i);
      if (!list[i].is_object() || !list[i].contains("name") || !list[i]["name"].is_string()) {
        return context.Error("a template is an object with a name");
      }
      const std::string name = list[i]["name"].get<std::string>();
      // The entire element is stored, name included, because Builder later reads it as an ordinary
      // object and requires a name.
      staged.Add(name, list[i], fmt::format("{}: templates[{}]", file, i));
      templateNames.push_back(name);
    }
  }
  context.SetTemplates(&staged);

  Builder builder(engine, context, layers);
  // The lambda gives every early return one exit: the deferral closes there, and the cleanup below
  // sees the result.
  const Result built = [&]() -> Result {
    auto deferral = engine.DeferLifecycle();
    if (scene.contains("objects")) {
      auto scope = context.Member("objects");
      const Json& list = scene["objects"];
      if (!list.is_array()) return context.Error("expected a list");
      for (size_t i = 0; i < list.size(); ++i) {
        auto item = context.Index(i);
        FAIRWAY_TRY(builder.Object(list[i], nullptr, nullptr));
      }
    }
    // Runs after the last object is built, so a reference may point to an object further down the
    // file.
    FAIRWAY_TRY(context.RunFixups());
    // Every template is built once, inert, so a broken one fails the scene load instead of a later spawn.
    for (size_t i = 0; i < templateNames.size(); ++i) {
      // The inactive holder parents the trial tree, so destroying it removes whatever was built,
      // even if the build stopped halfway.
      GameObject* holder = engine.CreateObject("(template check)", nullptr, false);
      LoadContext check(file, &engine);
      check.SetTemplates(&staged);
      Builder trial(engine, check, layers);
      GameObject* root = nullptr;
      Result checked;
      {
        auto scope = check.Member("templates");
        auto item = check.Index(i);
        checked = trial.Object(*staged.Find(templateNames[i]), holder, &root);
      }
      // Set before the fixups run, since references inside a template resolve within its own tree.
      // That is also why each check has its own context apart from the scene's.
      check.SetTemplateRoot(root);
      if (checked) checked = check.RunFixups();
      // Must come before the error check, or a broken template would leave its trial objects in
      // the engine.
      engine.DestroyImmediate(holder);
      FAIRWAY_TRY(std::move(checked));
    }
    return {};
  }();
  if (!built) {
    Discard(engine, RootsOf(builder.Made(), nullptr));
    return built;
  }
  // The commit: no failure is returned past this point. Layers and templates go in before waking,
  // so creation handling can already use the templates of this scene.
  engine.SetLayerNames(std::move(layers));
  templates = std::move(staged);
  // Collected before waking, because callbacks may move objects to other parents.
  std::vector<GameObject*> roots = RootsOf(builder.Made(), nullptr);
  engine.AwakeAndEnable(builder.Components());
  return roots;
}

ResultOf<std::vector<GameObject*>> SceneLoader::LoadAsset(Engine& engine, const std::string& assetPath,
                                                          TemplateLibrary& templates) {
  auto text = Assets::ReadText(assetPath);
  if (!text) return Result::Fail(std::move(text.error));
  return LoadText(engine, *text, assetPath, templates);
}

GameObject* SceneLoader::Instantiate(Engine& engine, const TemplateLibrary& templates, const std::string& name,
                                     GameObject* parent) {
  const Json* tree = templates.Find(name);
  if (tree == nullptr) {
    Log::Error(fmt::format("No template \"{}\" to instantiate", name));
    return nullptr;
  }
  // Errors are reported against the place the template came from, such as "scenes/Game.json:
  // templates[2]", not against the caller.
  LoadContext context(templates.FileOf(name), &engine);
  context.SetTemplates(&templates);
  Builder builder(engine, context, engine.LayerNames());
  GameObject* root = nullptr;
  Result built;
  {
    auto deferral = engine.DeferLifecycle();
    built = builder.Object(*tree, parent, &root);
    context.SetTemplateRoot(root);
    if (built) built = context.RunFixups();
  }
  if (!built) {
    Log::Error(built.error);
    // Root is null when the tree was refused before its object was created; otherwise this removes
    // the partial clone.
    if (root != nullptr) engine.DestroyImmediate(root);
    return nullptr;
  }
  engine.AwakeAndEnable(builder.Components());
  return root;
}

}  // namespace runtime
