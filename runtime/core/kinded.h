// Records that name their kind, for lists whose entries are of different record types under one base.
//
// In a scene or data file each entry is an object whose "kind" picks the record type and whose other members
// are that type's fields: [{"kind": "Punch", "_duration": 0.2}, {"kind": "Rotation", "_angle": 90}].
//
//   struct Step { virtual ~Step() = default; float _duration = 0; };
//   struct Punch : Step { float _strength = 1; static void Describe(runtime::RecordBuilder<Punch>& record); };
//   FAIRWAY_REGISTER_KIND(Step, Punch, "Punch");      // once, in a source file, at namespace scope
//   std::vector<runtime::Kinded<Step>> _steps;         // a field like any other
//
// A kind's `Describe` may list fields of its base (`record.Field("_duration", &Step::_duration)`). A kind the
// registry does not know is a load error naming the place, as an unknown component type is. Each entry lives on
// the heap, so late references into it stay valid however the list moves; a copy is deep.
#pragma once

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "runtime/core/field_codec.h"

namespace runtime {

namespace detail {
// The members of one object other than its "kind", read through a record's field table.
template <class K>
Result ReadKindFields(const Json& j, K& out, const std::string& kindName, LoadContext& context) {
  const auto& fields = RecordFields<K>();
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() == "kind") continue;
    auto scope = context.Member(it.key());
    const FieldInfo* field = nullptr;
    for (const auto& each : fields) {
      if (each.name == it.key()) field = &each;
    }
    if (field == nullptr) return context.Error(fmt::format("unknown field of a \"{}\"", kindName));
    FAIRWAY_TRY(field->read(&out, it.value(), context));
  }
  return {};
}
}  // namespace detail

template <class Base>
class KindRegistry {
 public:
  struct Kind {
    std::string name;
    std::unique_ptr<Base> (*create)() = nullptr;
    std::unique_ptr<Base> (*copy)(const Base& from) = nullptr;
    Result (*read)(const Json& j, Base& out, const std::string& name, LoadContext& context) = nullptr;
    void (*write)(const Base& value, Json& out) = nullptr;
  };

  static KindRegistry& Global() {
    static KindRegistry registry;
    return registry;
  }

  template <class K>
  bool Register(const char* name) {
    static_assert(std::is_base_of_v<Base, K> && DescribedRecord<K>);
    Kind kind;
    kind.name = name;
    kind.create = [] { return std::unique_ptr<Base>(new K()); };
    kind.copy = &CopyAs<K>;
    kind.read = [](const Json& j, Base& out, const std::string& kindName, LoadContext& context) {
      return detail::ReadKindFields<K>(j, static_cast<K&>(out), kindName, context);
    };
    kind.write = [](const Base& value, Json& out) {
      for (const auto& field : RecordFields<K>()) field.write(&static_cast<const K&>(value), out[field.name]);
    };
    byClass_[typeid(K)] = name;
    kinds_[name] = std::move(kind);
    return true;
  }

  const Kind* Find(std::string_view name) const {
    auto it = kinds_.find(name);
    return it == kinds_.end() ? nullptr : &it->second;
  }
  const Kind* FindByClass(std::type_index classId) const {
    auto it = byClass_.find(classId);
    return it == byClass_.end() ? nullptr : Find(it->second);
  }
  // "Punch, Rotation" for the message of an unknown kind.
  std::string Names() const {
    std::string names;
    for (const auto& [name, kind] : kinds_) names += (names.empty() ? "" : ", ") + name;
    return names;
  }

  template <class K>
  static std::unique_ptr<Base> CopyAs(const Base& from) {
    return std::unique_ptr<Base>(new K(static_cast<const K&>(from)));
  }

 private:
  std::map<std::string, Kind, std::less<>> kinds_;
  std::map<std::type_index, std::string> byClass_;
};

// One entry of some kind, or empty; copies are deep.
template <class Base>
class Kinded {
  static_assert(std::has_virtual_destructor_v<Base>, "a base of kinded records has a virtual destructor");

 public:
  using Copy = std::unique_ptr<Base> (*)(const Base& from);

  Kinded() = default;
  template <class K, class = std::enable_if_t<std::is_base_of_v<Base, std::decay_t<K>>>>
  Kinded(K&& value)  // NOLINT: an entry made in code reads like the record itself
      : entry_(new std::decay_t<K>(std::forward<K>(value))),
        copy_(&KindRegistry<Base>::template CopyAs<std::decay_t<K>>) {}
  Kinded(std::unique_ptr<Base> entry, Copy copy) : entry_(std::move(entry)), copy_(copy) {}
  Kinded(const Kinded& other) : entry_(other.entry_ ? other.copy_(*other.entry_) : nullptr), copy_(other.copy_) {}
  Kinded& operator=(const Kinded& other) {
    if (this != &other) *this = Kinded(other);
    return *this;
  }
  Kinded(Kinded&&) noexcept = default;
  Kinded& operator=(Kinded&&) noexcept = default;

  Base* Get() const { return entry_.get(); }
  Base* operator->() const { return entry_.get(); }
  Base& operator*() const { return *entry_; }
  explicit operator bool() const { return entry_ != nullptr; }
  // The entry as one kind, or null when it is another.
  template <class K>
  K* As() const {
    return dynamic_cast<K*>(entry_.get());
  }
  // The registered name of the entry's kind; empty when empty or not registered.
  std::string KindName() const {
    if (!entry_) return {};
    const Base& entry = *entry_;
    const auto* kind = KindRegistry<Base>::Global().FindByClass(typeid(entry));
    return kind != nullptr ? kind->name : std::string();
  }

 private:
  std::unique_ptr<Base> entry_;
  Copy copy_ = nullptr;
};

template <class Base>
struct FieldCodec<Kinded<Base>> {
  static Result Read(const Json& j, Kinded<Base>& out, LoadContext& context) {
    if (!j.is_object()) return context.Error("expected an object with a \"kind\"");
    const typename KindRegistry<Base>::Kind* kind = nullptr;
    {
      auto scope = context.Member("kind");
      if (!j.contains("kind")) return context.Error("missing");
      if (!j["kind"].is_string()) return context.Error("expected a kind name");
      const std::string name = j["kind"].get<std::string>();
      kind = KindRegistry<Base>::Global().Find(name);
      if (kind == nullptr) {
        return context.Error(
            fmt::format("unknown kind \"{}\" (known: {})", name, KindRegistry<Base>::Global().Names()));
      }
    }
    // Read in place: late references made here point into the entry, which keeps its address from now on.
    out = Kinded<Base>(kind->create(), kind->copy);
    return kind->read(j, *out, kind->name, context);
  }
  static void Write(const Kinded<Base>& value, Json& out) {
    if (!value) {
      out = nullptr;
      return;
    }
    const Base& entry = *value;
    const auto* kind = KindRegistry<Base>::Global().FindByClass(typeid(entry));
    out = Json::object();
    if (kind == nullptr) return;
    out["kind"] = kind->name;
    kind->write(entry, out);
  }
};

}  // namespace runtime

// Registers a kind of record under its base, by the name scene files give it.
#define FAIRWAY_REGISTER_KIND(Base, Class, name)                              \
  [[maybe_unused]] static const bool FAIRWAY_CONCAT(fairwayKind_, __LINE__) = \
      ::runtime::KindRegistry<Base>::Global().Register<Class>(name)
