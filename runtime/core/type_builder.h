// The builder a component's `Describe` fills: scene fields, read-only properties and bindable operations.
#pragma once

#include <span>
#include <type_traits>
#include <utility>

#include "runtime/core/component.h"
#include "runtime/core/event_codec.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/type_registry.h"

namespace runtime {

namespace detail {

// Turns the members of a component class into the type-erased rows of a TypeInfo. TypeBuilder
// wraps each member pointer in a lambda that casts the component down to T, then hands the value
// to a FieldCodec or calls the method. For operations, the helpers here work from the parameter
// types twice: at description time they record each kind and enumeration check, at call time they
// convert the loose arguments. Base has to be called before a class adds its own operations,
// because only a later Operation replaces an earlier row of the same name.
template <class A>
constexpr ArgKind ArgKindOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
    return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<D>)
    return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string>)
    return ArgKind::Text;
  else
    static_assert(sizeof(A) == 0, "bindable operations take bool, int, float, text or enumeration arguments");
}

// Text must be a known name; any other argument is read as a number. Flags pass when no bit lies
// outside EnumBits: with bits 7, the value 5 passes and 8 fails, while 0 fits any set of flags.
template <class E>
bool AcceptsEnum(const Argument& argument) {
  if (const auto* text = std::get_if<std::string>(&argument)) return EnumFromName<E>(*text).has_value();
  const auto value = static_cast<std::underlying_type_t<E>>(ArgumentAs<int32_t>(argument));
  if constexpr (FlagEnum<E>) {
    return (value & ~EnumBits<E>()) == 0;
  } else {
    return IsEnumValue(static_cast<E>(value));
  }
}

template <class A>
ParameterInfo ParameterOf() {
  using D = std::decay_t<A>;
  ParameterInfo parameter;
  parameter.kind = ArgKindOf<A>();
  if constexpr (std::is_enum_v<D>) {
    static_assert(NamedEnum<D>, "an enumeration argument is declared with FAIRWAY_ENUM, so its values are known");
    parameter.accepts = &AcceptsEnum<D>;
  }
  return parameter;
}

// The static none outlives the call, so the reference stays valid for an index past the end.
// Otherwise it points into the caller's span and lasts only as long as that does.
inline const Argument& ArgumentAt(std::span<const Argument> arguments, size_t index) {
  static const Argument none;
  return index < arguments.size() ? arguments[index] : none;
}

template <class A>
std::decay_t<A> ConvertArgument(const Argument& argument) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>)
    return ArgumentAs<bool>(argument);
  else if constexpr (std::is_enum_v<D>) {
    if (const auto* text = std::get_if<std::string>(&argument)) {
      // An unknown name is not reported here: it falls through to the numeric conversion below.
      // CheckArguments is what turns it into an error, so it has to run before the call.
      if (auto value = EnumFromName<D>(*text)) return *value;
    }
    return static_cast<D>(ArgumentAs<int32_t>(argument));
  } else if constexpr (std::is_integral_v<D>)
    return static_cast<D>(ArgumentAs<int32_t>(argument));
  else if constexpr (std::is_floating_point_v<D>)
    return static_cast<D>(ArgumentAs<float>(argument));
  else
    return ArgumentAs<std::string>(argument);
}

}  // namespace detail

template <class T>
class TypeBuilder : public FieldRanges<TypeBuilder<T>> {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Takes over the fields, properties and operations of a registered base class.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    // The lookup describes the base if that has not happened yet, so its rows are complete
    // whatever order the types were registered in.
    const TypeInfo* base = TypeRegistry::Global().FindByClass(typeid(B));
    // An unregistered base adds no rows and no entry in bases, so IsA does not see it either.
    if (base == nullptr) return *this;
    info_.bases.push_back(base);
    info_.fields.insert(info_.fields.end(), base->fields.begin(), base->fields.end());
    info_.properties.insert(info_.properties.end(), base->properties.begin(), base->properties.end());
    info_.operations.insert(info_.operations.end(), base->operations.begin(), base->operations.end());
    return *this;
  }

  // Component fields get their owner as a Component*, cast down here so multiple bases stay correct.
  template <class M, class Owner>
  TypeBuilder& Field(const char* name, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    FieldInfo field;
    field.name = name;
    // The void pointer must have been made from a Component*. From T the cast goes up to Owner,
    // which may be a second base unrelated to Component.
    field.read = [member](void* owner, const Json& value, LoadContext& context) {
      T& self = static_cast<T&>(*static_cast<Component*>(owner));
      return FieldCodec<M>::Read(value, static_cast<Owner&>(self).*member, context);
    };
    field.write = [member](const void* owner, Json& out) {
      const T& self = static_cast<const T&>(*static_cast<const Component*>(owner));
      FieldCodec<M>::Write(static_cast<const Owner&>(self).*member, out);
    };
    // The language counts bool as arithmetic, so it is excluded by name. Other types leave number
    // empty, and callers must test it before use.
    if constexpr (std::is_arithmetic_v<M> && !std::is_same_v<M, bool>) {
      field.number = [member](const void* owner) {
        const T& self = static_cast<const T&>(*static_cast<const Component*>(owner));
        return static_cast<double>(static_cast<const Owner&>(self).*member);
      };
    }
    info_.fields.push_back(std::move(field));
    return *this;
  }
  // Needs at least one field, and the reference holds only until the next Field call, which may
  // move the vector's storage.
  FieldInfo& LastField() { return info_.fields.back(); }

  template <class R, class Owner>
  TypeBuilder& Property(const char* name, R (Owner::*getter)() const) {
    PropertyInfo property;
    property.name = name;
    property.write = [getter](const void* owner, Json& out) {
      const auto* component = static_cast<const Component*>(owner);
      FieldCodec<std::decay_t<R>>::Write((static_cast<const Owner*>(static_cast<const T*>(component))->*getter)(), out);
    };
    info_.properties.push_back(std::move(property));
    return *this;
  }

  // Any number of arguments for scripts; designer-bound events bind only operations with none or one.
  template <class R, class Owner, class... A>
  TypeBuilder& Operation(const char* name, R (Owner::*operation)(A...)) {
    OperationInfo info;
    info.name = name;
    info.parameters = {detail::ParameterOf<A>()...};
    info.call = [operation](Component& target, std::span<const Argument> arguments) {
      Owner& self = static_cast<Owner&>(static_cast<T&>(target));
      // Pairs each parameter type with its position. For (int, float) called with the single
      // argument 3, position 0 converts 3 and position 1 gets none, which reads as 0; surplus
      // arguments are ignored.
      [&]<size_t... I>(std::index_sequence<I...>) {
        (self.*operation)(detail::ConvertArgument<A>(detail::ArgumentAt(arguments, I))...);
      }
      (std::index_sequence_for<A...>{});
    };
    Replace(std::move(info));
    return *this;
  }

 private:
  // A derived class may bind an operation of the same name as its base; the newer one wins.
  void Replace(OperationInfo info) {
    // Overwriting in place keeps one row per name, so FindOperation, which returns the first
    // match, finds the newer binding.
    for (auto& existing : info_.operations) {
      if (existing.name == info.name) {
        existing = std::move(info);
        return;
      }
    }
    info_.operations.push_back(std::move(info));
  }

  TypeInfo& info_;
};

}  // namespace runtime
