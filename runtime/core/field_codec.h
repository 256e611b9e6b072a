// How each kind of scene value is read from and written to JSON; included only by source files.
#pragma once

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/flags.h"
#include "runtime/core/load_context.h"
#include "runtime/core/log.h"
#include "runtime/core/math_types.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/result.h"
#include "runtime/core/type_registry.h"

namespace runtime {

// Converts scene values to and from JSON through a FieldCodec specialization picked at compile
// time by the value's type. A record names its members once in Describe; MakeField turns each into
// read and write functions on an untyped owner, and the record codec finds them by name, so codecs
// nest through lists, maps and records. Errors are Results made by the LoadContext, whose Index
// and Member scopes tell the place. References to objects and components are filled in by deferred
// steps, so a value being read must keep its address until those have run.
template <class T, class Enable = void>
struct FieldCodec;

// Declared ahead because the concept below has to name it.
template <class R>
class RecordBuilder;

// A plain record describes its fields with `static void Describe(runtime::RecordBuilder<R>& record)`.
template <class R>
concept DescribedRecord = requires(RecordBuilder<R>& builder) {
  // Only has to compile for the concept to hold; nothing is run here.
  R::Describe(builder);
};

// Declared ahead for the record codec, which uses it before its definition at the end.
template <class R>
const std::vector<FieldInfo>& RecordFields();

template <>
struct FieldCodec<bool> {
  static Result Read(const Json& j, bool& out, LoadContext& context) {
    if (!j.is_boolean()) return context.Error("expected true or false");
    out = j.get<bool>();
    return {};
  }
  static void Write(const bool& value, Json& out) { out = value; }
};

// Accepts a whole number however it is written: 3 and 3.0 both give 3, while 2.5 is refused.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static Result Read(const Json& j, T& out, LoadContext& context) {
    if (!j.is_number()) return context.Error("expected an integer");
    const double value = j.get<double>();
    if (value != std::floor(value)) return context.Error("expected an integer");
    // Tested before the conversion, since casting an out-of-range double to an integer type is
    // undefined.
    if (value < static_cast<double>(std::numeric_limits<T>::min()) ||
        value > static_cast<double>(std::numeric_limits<T>::max())) {
      return context.Error("integer out of range");
    }
    // An integer is fetched directly and not from the double, which holds only 53 bits exactly:
    // 9007199254740993 would come out as 9007199254740992.
    out = j.is_number_float() ? static_cast<T>(value) : j.get<T>();
    return {};
  }
  static void Write(const T& value, Json& out) { out = value; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static Result Read(const Json& j, T& out, LoadContext& context) {
    if (!j.is_number()) return context.Error("expected a number");
    out = j.get<T>();
    // Tested after the conversion, so a number that is finite in the file but becomes infinite in
    // T, such as 1e39 for a float, is refused too. By then out has already been overwritten, so
    // the caller must heed the Result.
    if (!std::isfinite(out)) return context.Error("expected a finite number");
    return {};
  }
  static void Write(const T& value, Json& out) { out = value; }
};

template <>
struct FieldCodec<std::string> {
  static Result Read(const Json& j, std::string& out, LoadContext& context) {
    if (!j.is_string()) return context.Error("expected a text");
    out = j.get<std::string>();
    return {};
  }
  static void Write(const std::string& value, Json& out) { out = value; }
};

// Values by name ("GameOver", or a list of names for flags) or by number; either must be one the
// enumeration defines (a set of flags only its defined bits).
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  // Gives a readable message for an enumeration without a name table, which the lookups below
  // depend on.
  static_assert(NamedEnum<E>, "an enumeration read from scene data is declared with FAIRWAY_ENUM");
  using U = std::underlying_type_t<E>;
  static Result Read(const Json& j, E& out, LoadContext& context) {
    if (j.is_string()) {
      if (auto value = EnumFromName<E>(j.get<std::string>())) {
        out = *value;
        return {};
      }
      return context.Error(fmt::format("unknown value \"{}\"", j.get<std::string>()));
    }
    if constexpr (FlagEnum<E>) {
      if (j.is_array()) {
        // Names are joined bit by bit: flags of value 1 and 4 give 5. A repeated name changes
        // nothing, and an empty list gives 0. out is set only once every name is known.
        U bits = 0;
        for (const Json& name : j) {
          auto value = name.is_string() ? EnumFromName<E>(name.get<std::string>()) : std::nullopt;
          if (!value) {
            return context.Error(name.is_string() ? fmt::format("unknown flag \"{}\"", name.get<std::string>())
                                                  : std::string("expected a list of flag names"));
          }
          bits |= static_cast<U>(*value);
        }
        out = static_cast<E>(bits);
        return {};
      }
    }
    if (j.is_number_integer()) {
      const int64_t number = j.get<int64_t>();
      // Checked on the 64-bit number before it is narrowed; with a 32-bit U, 4294967297 would
      // otherwise turn into 1 and could pass as a defined value.
      if (number < std::numeric_limits<U>::min() || number > std::numeric_limits<U>::max()) {
        return context.Error(fmt::format("{} is no value of this enumeration", number));
      }
      const U value = static_cast<U>(number);
      if constexpr (FlagEnum<E>) {
        // With flags 1, 2 and 4 the defined bits are 7, so 5 passes, while 8 leaves bit 8 over and
        // is refused. Zero, no flag set, passes.
        if ((value & ~EnumBits<E>()) != 0) {
          return context.Error(fmt::format("{} sets a flag that is not defined", number));
        }
      } else {
        if (!IsEnumValue(static_cast<E>(value))) {
          return context.Error(fmt::format("{} is no value of this enumeration", number));
        }
      }
      out = static_cast<E>(value);
      return {};
    }
    return context.Error("expected a value name");
  }
  static void Write(const E& value, Json& out) {
    if constexpr (FlagEnum<E>) {
      out = Json::array();
      const U bits = static_cast<U>(value);
      for (const auto& [each, name] : EnumEntries<E>()) {
        const U flag = static_cast<U>(each);
        // Writes single-bit values only: 4 & 3 is 0, so 4 counts, while a combined value such as 6
        // gives 6 & 5 = 4 and is skipped, its bits being listed under their own names. No flags
        // gives an empty list, which reads back as 0.
        if (flag != 0 && (flag & (flag - 1)) == 0 && (bits & flag) == flag) out.push_back(name);
      }
    } else {
      // A value without a name is written as its number instead of being lost.
      const std::string_view name = EnumName(value);
      if (!name.empty()) {
        out = std::string(name);
      } else {
        out = static_cast<U>(value);
      }
    }
  }
};

namespace detail {
// Reads between required and count numbers into out. Elements past the end of the list are not
// touched, so the caller fills out with its defaults beforehand. An entry that is no number stops
// the read with the earlier ones already stored.
inline Result ReadFloats(const Json& j, float* out, size_t count, size_t required, LoadContext& context) {
  if (!j.is_array() || j.size() < required || j.size() > count) {
    return context.Error(fmt::format("expected a list of {} numbers", required == count ? count : required));
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return context.Error(fmt::format("expected a list of {} numbers", count));
    out[i] = j[i].get<float>();
  }
  return {};
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
  static Result Read(const Json& j, Vec2& out, LoadContext& context) {
    // Starts from the present value, so a list of the wrong length leaves out as it was even
    // though it is assigned below.
    float v[2] = {out.x, out.y};
    Result read = detail::ReadFloats(j, v, 2, 2, context);
    out = {v[0], v[1]};
    return read;
  }
  static void Write(const Vec2& value, Json& out) { out = Json::array({value.x, value.y}); }
};

template <>
struct FieldCodec<Vec3> {
  static Result Read(const Json& j, Vec3& out, LoadContext& context) {
    // The z starts at 0 and not at its old value, so [1, 2] gives (1, 2, 0) whatever was there
    // before.
    float v[3] = {out.x, out.y, 0};
    Result read = detail::ReadFloats(j, v, 3, 2, context);
    out = {v[0], v[1], v[2]};
    return read;
  }
  static void Write(const Vec3& value, Json& out) { out = Json::array({value.x, value.y, value.z}); }
};

template <>
struct FieldCodec<Rect> {
  static Result Read(const Json& j, Rect& out, LoadContext& context) {
    // Starts at zero, and out is assigned whether or not the read succeeded, so a refused list
    // does not keep the old rectangle.
    float v[4] = {};
    Result read = detail::ReadFloats(j, v, 4, 4, context);
    out = {v[0], v[1], v[2], v[3]};
    return read;
  }
  static void Write(const Rect& value, Json& out) { out = Json::array({value.x, value.y, value.width, value.height}); }
};

// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
  static Result Read(const Json& j, Color& out, LoadContext& context);
  static void Write(const Color& value, Json& out);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static Result Read(const Json& j, std::vector<T>& out, LoadContext& context) {
    if (!j.is_array()) return context.Error("expected a list");
    // Sized first so elements keep their addresses: late references point into them.
    out.clear();
    // Elements are default-constructed here and then read in place, so T needs a default
    // constructor. The caller must not grow or shrink the list before the deferred steps have run.
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      auto scope = context.Index(i);
      FAIRWAY_TRY(FieldCodec<T>::Read(j[i], out[i], context));
    }
    return {};
  }
  static void Write(const std::vector<T>& value, Json& out) {
    out = Json::array();
    for (const T& each : value) {
      Json item;
      FieldCodec<T>::Write(each, item);
      out.push_back(std::move(item));
    }
  }
};

// A missing member stays empty, which is not the same as an empty list.
template <class T>
struct FieldCodec<std::optional<T>> {
  static Result Read(const Json& j, std::optional<T>& out, LoadContext& context) {
    if (j.is_null()) {
      out.reset();
      return {};
    }
    // The value is created first and read in place, so a late reference inside it points at the
    // stored object and not at a temporary. A failed read leaves the optional filled.
    out.emplace();
    return FieldCodec<T>::Read(j, *out, context);
  }
  static void Write(const std::optional<T>& value, Json& out) {
    if (value) {
      FieldCodec<T>::Write(*value, out);
    } else {
      out = nullptr;
    }
  }
};

template <class K, class V>
struct FieldCodec<std::map<K, V>> {
  static Result Read(const Json& j, std::map<K, V>& out, LoadContext& context) {
    if (!j.is_object()) return context.Error("expected an object");
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      auto scope = context.Member(it.key());
      K key{};
      if constexpr (std::is_same_v<K, std::string>) {
        key = it.key();
      } else {
        // A JSON key is a text, so the codec of K must accept one, as the enumeration codec does
        // with names.
        FAIRWAY_TRY(FieldCodec<K>::Read(Json(it.key()), key, context));
      }
      // out[key] creates the entry and the value is read in place. Map entries do not move when
      // others are added, so late references into them stay valid.
      FAIRWAY_TRY(FieldCodec<V>::Read(it.value(), out[key], context));
    }
    return {};
  }
  static void Write(const std::map<K, V>& value, Json& out) {
    out = Json::object();
    for (const auto& [key, each] : value) {
      Json keyJson;
      FieldCodec<K>::Write(key, keyJson);
      Json item;
      FieldCodec<V>::Write(each, item);
      // A text key is taken as it is, since dump() would put quotes around it.
      out[keyJson.is_string() ? keyJson.get<std::string>() : keyJson.dump()] = std::move(item);
    }
  }
};

template <DescribedRecord R>
struct FieldCodec<R> {
  // Walks the JSON members and not the fields, so a field the file leaves out keeps the value it
  // already has, normally the record's default. A member no field answers to is an error, which
  // catches misspelt names.
  static Result Read(const Json& j, R& out, LoadContext& context) {
    if (!j.is_object()) return context.Error("expected an object");
    const auto& fields = RecordFields<R>();
    for (auto it = j.begin(); it != j.end(); ++it) {
      auto scope = context.Member(it.key());
      const FieldInfo* field = nullptr;
      for (const auto& each : fields) {
        // The search goes on after a match, so of two fields registered under one name the later
        // one is read.
        if (each.name == it.key()) field = &each;
      }
      if (field == nullptr) return context.Error("unknown field");
      FAIRWAY_TRY(field->read(&out, it.value(), context));
    }
    return {};
  }
  static void Write(const R& value, Json& out) {
    out = Json::object();
    for (const auto& field : RecordFields<R>()) field.write(&value, out[field.name]);
  }
};

// A scene object named by its path; resolved once every object of the load exists.
template <>
struct FieldCodec<ObjectHandle> {
  static Result Read(const Json& j, ObjectHandle& out, LoadContext& context) {
    if (j.is_null()) {
      out = {};
      return {};
    }
    if (!j.is_string()) return context.Error("expected an object path");
    std::string path = j.get<std::string>();
    // Built now, while the scopes still name this place, and handed back only if the path cannot
    // be resolved later.
    Result where = context.Error(fmt::format("no object \"{}\"", path));
    // Holds out and context by reference: both must still be alive and in place when the step
    // runs. Until then out keeps its earlier value.
    context.Defer([&out, &context, path = std::move(path), where = std::move(where)]() -> Result {
      GameObject* object = context.ResolvePath(path);
      if (object == nullptr) return where;
      out = object->Handle();
      return {};
    });
    return {};
  }
  static void Write(const ObjectHandle& value, Json& out) {
    GameObject* object = value.Get();
    out = object != nullptr ? Json(object->Path()) : Json(nullptr);
  }
};

// A component named by its object's path, and by its type where the field's type is a base class:
// "Canvas/Score" or {"path": "Canvas/Score", "type": "UIViewScore"}.
template <class T>
struct FieldCodec<Handle<T>> {
  static Result Read(const Json& j, Handle<T>& out, LoadContext& context) {
    if (j.is_null()) {
      out = {};
      return {};
    }
    std::string path;
    // Stays null when the file names no type; then the first component that is a T is taken.
    const TypeInfo* type = nullptr;
    if (j.is_string()) {
      path = j.get<std::string>();
    } else if (j.is_object() && j.contains("path") && j["path"].is_string()) {
      path = j["path"].get<std::string>();
      if (j.contains("type")) {
        if (!j["type"].is_string()) return context.Error("expected a component type name");
        // A wrong type name fails at once, since looking it up does not need the scene's objects.
        type = TypeRegistry::Global().Find(j["type"].get<std::string>());
        if (type == nullptr)
          return context.Error(fmt::format("unknown component type \"{}\"", j["type"].get<std::string>()));
      }
    } else {
      return context.Error("expected a component reference");
    }
    Result missingObject = context.Error(fmt::format("no object \"{}\"", path));
    Result missingComponent = context.Error(fmt::format("object \"{}\" has no such component", path));
    context.Defer([&out, &context, type, path = std::move(path), missingObject = std::move(missingObject),
                   missingComponent = std::move(missingComponent)]() -> Result {
      GameObject* object = context.ResolvePath(path);
      if (object == nullptr) return missingObject;
      T* found = nullptr;
      // Takes the first match in the object's component order, so with two fitting components the
      // earlier one is chosen.
      for (const auto& component : object->Components()) {
        auto* typed = dynamic_cast<T*>(component.get());
        if (typed == nullptr) continue;
        // A named type narrows the search beyond T, and IsA is asked of the component's own type.
        // A component without type information cannot match a named type.
        if (type != nullptr && (component->Type() == nullptr || !component->Type()->IsA(*type))) continue;
        found = typed;
        break;
      }
      if (found == nullptr) return missingComponent;
      out = Handle<T>(found);
      return {};
    });
    return {};
  }
  static void Write(const Handle<T>& value, Json& out) {
    T* component = value.Get();
    out = component != nullptr ? Json(component->Object().Path()) : Json(nullptr);
  }
};

namespace detail {
// The owner is passed as a pointer to the record R itself; the member may belong to a base of it.
template <class R, class Owner, class M>
FieldInfo MakeField(const char* name, M Owner::*member) {
  // Allows a member inherited from a base of R and rejects one of an unrelated class.
  static_assert(std::is_base_of_v<Owner, R>);
  FieldInfo field;
  field.name = name;
  field.read = [member](void* owner, const Json& value, LoadContext& context) {
    // The untyped pointer must first go back to R, the type it came from; the step to Owner then
    // adjusts the address if that base does not lie at the start of R.
    Owner& self = *static_cast<R*>(owner);
    return FieldCodec<M>::Read(value, self.*member, context);
  };
  field.write = [member](const void* owner, Json& out) {
    const Owner& self = *static_cast<const R*>(owner);
    FieldCodec<M>::Write(self.*member, out);
  };
  // Only numbers get this accessor, and its presence is how BoundField tells whether a range makes
  // sense. A bool is arithmetic to the language, so it is ruled out by name.
  if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) {
    field.number = [member](const void* owner) {
      const Owner& self = *static_cast<const R*>(owner);
      return static_cast<double>(self.*member);
    };
  }
  return field;
}

// Makes a value outside least..most a load error naming the place; for the numbers that would otherwise
// divide by zero, size a list below zero or never end (durations, counts, sizes, radii, weights).
inline void BoundField(FieldInfo& field, double least, double most) {
  // The field stays usable without a range; the mistake is logged and does not fail the load.
  if (!field.number) {
    Log::Error(fmt::format("The field {} is no number, so it cannot have a range", field.name));
    return;
  }
  // Wraps the reader the field already has, so ranges add up. With Min(1).Max(10), a 12 passes the
  // inner check against 1 and fails the outer one against 10. The wrapper runs only for a member
  // present in the file, so a default set in code is not checked.
  field.read = [read = std::move(field.read), number = field.number, least, most](void* owner, const Json& value,
                                                                                  LoadContext& context) -> Result {
    FAIRWAY_TRY(read(owner, value, context));
    // Read back from the owner because the member's type is hidden here; a refused value has
    // therefore already been stored.
    const double got = number(owner);
    if (got < least) return context.Error(fmt::format("{} is below the least allowed value {}", got, least));
    if (got > most) return context.Error(fmt::format("{} is above the greatest allowed value {}", got, most));
    return {};
  };
}
}  // namespace detail

// The range of the field registered last: `.Field("_count", &T::_count).Min(1)`.
template <class Builder>
class FieldRanges {
 public:
  // The other side is left infinite, so calling Max after Min keeps both limits.
  Builder& Min(double least) { return Bound(least, std::numeric_limits<double>::infinity()); }
  Builder& Max(double most) { return Bound(-std::numeric_limits<double>::infinity(), most); }
  Builder& Range(double least, double most) { return Bound(least, most); }

 private:
  Builder& Bound(double least, double most) {
    // Valid only because Builder derives from FieldRanges<Builder>, as RecordBuilder does; Builder
    // must also supply LastField.
    Builder& self = static_cast<Builder&>(*this);
    detail::BoundField(self.LastField(), least, most);
    return self;
  }
};

template <class R>
class RecordBuilder : public FieldRanges<RecordBuilder<R>> {
 public:
  explicit RecordBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}
  // The member may be one of a base record's, so a kind lists the fields it shares with its siblings.
  template <class M, class Owner>
  RecordBuilder& Field(const char* name, M Owner::*member) {
    fields_.push_back(detail::MakeField<R>(name, member));
    return *this;
  }
  // Needs at least one Field call before it, as back() on an empty list is undefined. The
  // reference holds only until the next Field call, which may move the entries.
  FieldInfo& LastField() { return fields_.back(); }

 private:
  // Not owned: the list must outlive the builder.
  std::vector<FieldInfo>& fields_;
};

template <class R>
const std::vector<FieldInfo>& RecordFields() {
  // Describe runs once per record type, on first use, and the list then stays for the rest of the
  // program, so callers may keep pointers to its fields.
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> list;
    RecordBuilder<R> builder(list);
    R::Describe(builder);
    return list;
  }();
  return fields;
}

}  // namespace runtime
