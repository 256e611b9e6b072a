// The registry of component types; a type's description runs on first lookup so bases are always ready.
#include "runtime/core/type_registry.h"

#include <fmt/format.h>

#include "runtime/core/game_object.h"

namespace runtime {

// Answers lookups of component types by name, class or object, and fills a type's tables the first
// time it is handed out. FindByClass goes through Find, and Find and All go through Describe, so a
// description that asks for its base gets that base described on the way. Lookups of fields and
// operations are linear and return null when nothing matches.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const auto& each : fields) {
    if (each.name == field) return &each;
  }
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
  for (const auto& each : operations) {
    if (each.name == operation) return &each;
  }
  return nullptr;
}

std::string OperationInfo::ParameterKinds() const {
  if (parameters.empty()) return "no";
  std::string kinds;
  for (const ParameterInfo& parameter : parameters) {
    if (!kinds.empty()) kinds += ", ";
    kinds += ArgKindName(parameter.kind);
  }
  return kinds;
}

// Compares only positions that have both a parameter and an argument, so missing or surplus
// arguments are not reported here.
std::string OperationInfo::CheckArguments(std::span<const Argument> arguments) const {
  for (size_t i = 0; i < parameters.size() && i < arguments.size(); ++i) {
    if (parameters[i].accepts == nullptr || parameters[i].accepts(arguments[i])) continue;
    if (const auto* text = std::get_if<std::string>(&arguments[i])) return fmt::format("unknown value \"{}\"", *text);
    return fmt::format("{} is no value of this enumeration", ArgumentAs<int32_t>(arguments[i]));
  }
  return {};
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  if (this == &other) return true;
  for (const TypeInfo* base : bases) {
    if (base->IsA(other)) return true;
  }
  return false;
}

TypeRegistry& TypeRegistry::Global() {
  // Built on first use, because registrations run during static initialization, whose order across
  // source files is not fixed.
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Describe(Entry& entry) {
  if (!entry.described) {
    // Set before the description runs, so a lookup of the same type from inside it returns the
    // entry instead of recursing without end.
    entry.described = true;
    entry.describe(*entry.info);
  }
  return *entry.info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &Describe(it->second);
}

const TypeInfo* TypeRegistry::FindByClass(std::type_index classId) {
  auto it = byClass_.find(classId);
  return it == byClass_.end() ? nullptr : Find(it->second);
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> all;
  for (auto& [name, entry] : entries_) all.push_back(&Describe(entry));
  return all;
}

Component* TypeRegistry::FindOn(const GameObject& object, const TypeInfo& type) {
  for (const auto& component : object.Components()) {
    if (type.isInstance && type.isInstance(*component)) return component.get();
  }
  return nullptr;
}

}  // namespace runtime
