// The one table per component type: its scene fields, read-only properties and bindable operations.
// Scene loading, `dump`, `call` and designer-bound events all read it; nothing else lists fields by hand.
//
// One rule for scene keys and members:
// - runtime components use plain lower camel keys ("color", "friction", "anchoredPosition");
// - game components use the field names of the game's design exactly ("_movementSpeed", "ObjectType");
// - members of our own that the scene does not see end in an underscore (count_), in both layers.
// tests/core/type_registry_test.cpp walks every registered type and holds the keys to it.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "runtime/core/argument.h"
#include "runtime/core/result.h"

namespace runtime {

class Component;
class LoadContext;
using Json = nlohmann::json;

template <class T>
class TypeBuilder;

struct FieldInfo {
  std::string name;
  // Reads a scene value into the owner; a failure names the place.
  std::function<Result(void* owner, const Json& value, LoadContext& context)> read;
  std::function<void(const void* owner, Json& out)> write;
  // Numeric fields only: the value as read, so a registered range can be checked.
  std::function<double(const void* owner)> number;
};

struct PropertyInfo {
  std::string name;
  std::function<void(const void* owner, Json& out)> write;
};

struct ParameterInfo {
  ArgKind kind = ArgKind::None;
  // Set for an enumeration: whether the argument (a value's name or number) is one of its values.
  bool (*accepts)(const Argument& argument) = nullptr;
};

struct OperationInfo {
  std::string name;
  std::vector<ParameterInfo> parameters;
  // Missing arguments read as none (0, false, ""); callers check them first with CheckArguments.
  std::function<void(Component& target, std::span<const Argument> arguments)> call;

  // What a designer-bound event passes: nothing, or the one argument of a one-parameter operation.
  ArgKind EventArgument() const { return parameters.empty() ? ArgKind::None : parameters.front().kind; }
  // "int, float" for the messages of scripts and scene files; "no" for none.
  std::string ParameterKinds() const;
  // The first argument that is no value its enumeration parameter knows, as an error; empty when all fit.
  std::string CheckArguments(std::span<const Argument> arguments) const;
};

struct TypeInfo {
  std::string name;
  std::type_index classId = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract bases
  std::vector<FieldInfo> fields;
  std::vector<PropertyInfo> properties;
  std::vector<OperationInfo> operations;
  std::vector<const TypeInfo*> bases;
  // True when a component of this type can be cast to T (checked with the component itself).
  std::function<bool(const Component&)> isInstance;
  // A small number of its own among the registered types, for tables indexed by type (see component_cast.h).
  int32_t index = -1;

  const FieldInfo* FindField(std::string_view field) const;
  const OperationInfo* FindOperation(std::string_view operation) const;
  bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Global();

  // Called by the registration macro at start-up; descriptions run on first lookup, when every type is known.
  template <class T>
  bool Register(const char* name);

  const TypeInfo* Find(std::string_view name);
  const TypeInfo* FindByClass(std::type_index classId);
  std::vector<const TypeInfo*> All();

  // The first component on the object of the named type (or a type derived from it).
  static Component* FindOn(const class GameObject& object, const TypeInfo& type);

 private:
  struct Entry {
    std::unique_ptr<TypeInfo> info;
    std::function<void(TypeInfo&)> describe;
    bool described = false;
  };
  TypeInfo& Describe(Entry& entry);

  std::map<std::string, Entry, std::less<>> entries_;
  std::map<std::type_index, std::string> byClass_;
  int32_t nextIndex_ = 0;
};

template <class T>
bool TypeRegistry::Register(const char* name) {
  Entry entry;
  entry.info = std::make_unique<TypeInfo>();
  entry.info->name = name;
  entry.info->classId = typeid(T);
  entry.info->index = nextIndex_++;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    entry.info->create = [] { return std::unique_ptr<Component>(new T()); };
  }
  entry.info->isInstance = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
  entry.describe = [](TypeInfo& info) {
    TypeBuilder<T> builder(info);
    T::Describe(builder);
  };
  byClass_[typeid(T)] = name;
  entries_[name] = std::move(entry);
  return true;
}

}  // namespace runtime

#define FAIRWAY_CONCAT_INNER(a, b) a##b
#define FAIRWAY_CONCAT(a, b) FAIRWAY_CONCAT_INNER(a, b)

// Registers a component type under its class name; the class declares
//   static void Describe(runtime::TypeBuilder<Class>& type);
// and defines it next to this line. Use once per class, in its source file, at namespace scope.
#define FAIRWAY_REGISTER_COMPONENT(Class)                                           \
  [[maybe_unused]] static const bool FAIRWAY_CONCAT(fairwayRegistered_, __LINE__) = \
      ::runtime::TypeRegistry::Global().Register<Class>(#Class)
