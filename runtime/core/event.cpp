// Raising designer-bound events, and reading their listeners from scene files.
#include "runtime/core/event.h"

#include <fmt/format.h>

#include "runtime/core/event_codec.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/type_registry.h"

namespace runtime {

// Raises an event to its scene-bound listeners first and its code callbacks after them, and loads
// and saves the scene-bound ones as JSON. Reading checks type, operation and stored argument at
// once, but fills in the target in a deferred step, when paths can be resolved. Raising looks the
// component up anew on the target and checks the argument again, so a listener that no longer fits
// is logged and skipped while the rest still run. Code callbacks are kept by token, and a depth
// counter delays their erasure until the outermost raise ends.
void Event::Invoke(const Argument& value) const {
  for (const Listener& listener : persistent_) {
    GameObject* target = listener.target.Get();
    if (target == nullptr || listener.operation == nullptr || listener.type == nullptr) {
      Log::Warning(fmt::format("Event listener skipped: its target object no longer exists ({})",
                               listener.operation != nullptr ? listener.operation->name : "?"));
      continue;
    }
    Component* component = TypeRegistry::FindOn(*target, *listener.type);
    if (component == nullptr) {
      Log::Warning(fmt::format("Event listener skipped: {} has no {}", target->Path(), listener.type->name));
      continue;
    }
    const Argument& argument = listener.dynamic ? value : listener.argument;
    // One argument or an empty span, so an operation without parameters is called with none,
    // whatever value the event was raised with.
    const std::span<const Argument> arguments(&argument, listener.operation->parameters.empty() ? 0 : 1);
    if (auto refused = listener.operation->CheckArguments(arguments); !refused.empty()) {
      Log::Error(fmt::format("Event listener skipped: {}.{} refuses its argument: {}", listener.type->name,
                             listener.operation->name, refused));
      continue;
    }
    listener.operation->call(*component, arguments);
  }
  // Counts nested raises, since a callback may raise the same event again. While it is above zero,
  // removal only empties entries, so the indexes of this loop keep meaning the same callbacks.
  ++invoking_;
  // Taken before the loop, so a callback added during the raise waits for the next one: with 2
  // entries at the start and 1 added, only indexes 0 and 1 run.
  const size_t count = callbacks_.size();
  for (size_t i = 0; i < count; ++i) {
    if (callbacks_[i].second) {
      // The copy also outlives a reallocation of callbacks_ when the callback adds a listener.
      Callback callback = callbacks_[i].second;  // it may remove itself while it runs
      callback(value);
    }
  }
  // Only the outermost raise sweeps: an inner one ends with the count at 1 and leaves the emptied
  // entries to the loop still running outside it.
  if (--invoking_ == 0 && removedWhileInvoking_) {
    auto& callbacks = const_cast<std::vector<std::pair<int32_t, Callback>>&>(callbacks_);
    std::erase_if(callbacks, [](const auto& entry) { return !entry.second; });
    removedWhileInvoking_ = false;
  }
}

// Tokens count up from 1 and are not reused after a removal, so an old token cannot hit a newer
// listener.
int32_t Event::AddListener(Callback callback) {
  callbacks_.emplace_back(nextToken_, std::move(callback));
  return nextToken_++;
}

// A token that matches no entry changes nothing.
void Event::RemoveListener(int32_t token) {
  for (auto& entry : callbacks_) {
    if (entry.first != token) continue;
    if (invoking_ > 0) {
      entry.second = nullptr;
      removedWhileInvoking_ = true;
    } else {
      std::erase_if(callbacks_, [token](const auto& each) { return each.first == token; });
    }
    return;
  }
}

// Clears the callbacks added from code; listeners from scene data stay. Called during a raise, it
// also stops the callbacks that raise has not reached yet, because Invoke passes over emptied
// entries.
void Event::RemoveAllListeners() {
  if (invoking_ > 0) {
    for (auto& entry : callbacks_) entry.second = nullptr;
    removedWhileInvoking_ = true;
    return;
  }
  callbacks_.clear();
}

namespace {

// Stores the JSON value in the form the argument kind calls for. It does not see the parameter
// itself, so the caller still has to settle whether a text is allowed for Int and whether the
// operation accepts the value.
Result ReadArgument(const Json& j, ArgKind kind, Argument& out, LoadContext& context) {
  switch (kind) {
    case ArgKind::None:
      out = std::monostate{};
      return j.is_null() ? Result() : context.Error("this operation takes no argument");
    case ArgKind::Bool:
      if (!j.is_boolean()) return context.Error("expected true or false");
      out = j.get<bool>();
      return {};
    case ArgKind::Int:
      if (j.is_string()) {  // an enumeration value by name
        out = j.get<std::string>();
        return {};
      }
      // The JSON library keeps 3.0 as floating point, so it is refused here, while the integer
      // field codec takes it.
      if (!j.is_number_integer()) return context.Error("expected an integer");
      out = j.get<int32_t>();
      return {};
    case ArgKind::Float:
      if (!j.is_number()) return context.Error("expected a number");
      out = j.get<float>();
      return {};
    case ArgKind::Text:
      if (!j.is_string()) return context.Error("expected a text");
      out = j.get<std::string>();
      return {};
  }
  return {};
}

}  // namespace

// Replaces all of out and stops at the first error. The deferred steps hold a reference to out, so
// it must keep its address until they have run.
Result FieldCodec<Event>::Read(const Json& j, Event& out, LoadContext& context) {
  if (!j.is_array()) return context.Error("expected a list of listeners");
  out = Event();
  for (size_t i = 0; i < j.size(); ++i) {
    auto scope = context.Index(i);
    const Json& item = j[i];
    if (!item.is_object()) return context.Error("expected a listener object");
    for (auto it = item.begin(); it != item.end(); ++it) {
      static const char* const known[] = {"target", "type", "operation", "argument", "dynamic"};
      if (std::find(std::begin(known), std::end(known), it.key()) == std::end(known)) {
        auto member = context.Member(it.key());
        return context.Error("unknown field");
      }
    }
    auto text = [&](const char* key, std::string& value) -> Result {
      auto member = context.Member(key);
      if (!item.contains(key) || !item[key].is_string()) return context.Error("expected a text");
      value = item[key].get<std::string>();
      return {};
    };
    std::string targetPath, typeName, operationName;
    FAIRWAY_TRY(text("target", targetPath));
    FAIRWAY_TRY(text("type", typeName));
    FAIRWAY_TRY(text("operation", operationName));
    Event::Listener listener;
    listener.type = TypeRegistry::Global().Find(typeName);
    if (listener.type == nullptr) {
      auto member = context.Member("type");
      return context.Error(fmt::format("unknown component type \"{}\"", typeName));
    }
    listener.operation = listener.type->FindOperation(operationName);
    if (listener.operation == nullptr) {
      auto member = context.Member("operation");
      return context.Error(fmt::format("{} has no operation \"{}\"", typeName, operationName));
    }
    if (item.contains("dynamic")) {
      auto member = context.Member("dynamic");
      if (!item["dynamic"].is_boolean()) return context.Error("expected true or false");
      listener.dynamic = item["dynamic"].get<bool>();
    }
    if (listener.operation->parameters.size() > 1) {
      auto member = context.Member("operation");
      return context.Error(fmt::format("{} takes {} arguments; an event passes at most one", operationName,
                                       listener.operation->parameters.size()));
    }
    // A dynamic listener gets its value only when the event is raised, so there is nothing to
    // check yet: Invoke does it then, and an "argument" given beside it is ignored.
    if (!listener.dynamic) {
      auto member = context.Member("argument");
      // A missing argument counts as null, which fits only an operation that takes none.
      const Json argument = item.contains("argument") ? item["argument"] : Json(nullptr);
      const ArgKind kind = listener.operation->EventArgument();
      if (argument.is_null() && kind != ArgKind::None) {
        return context.Error(fmt::format("{} needs a {} argument", operationName, ArgKindName(kind)));
      }
      FAIRWAY_TRY(ReadArgument(argument, kind, listener.argument, context));
      // Only an enumeration may be named; a plain whole number may not be spelled as a text.
      if (kind == ArgKind::Int && std::holds_alternative<std::string>(listener.argument) &&
          listener.operation->parameters.front().accepts == nullptr) {
        return context.Error("expected an integer");
      }
      // The same check Invoke makes, done here so that a bad stored value fails the load.
      if (kind != ArgKind::None) {
        if (auto refused = listener.operation->CheckArguments({&listener.argument, 1}); !refused.empty()) {
          return context.Error(refused);
        }
      }
    }
    out.AddPersistentListener(std::move(listener));
    // An index and not a reference, because adding later listeners may move the elements before
    // the deferred step runs.
    const size_t index = out.PersistentListeners().size() - 1;
    // Both errors are built now, while the scopes still name this listener; they have closed by
    // the time the deferred step runs. The inner lambda holds the "target" scope open just for the
    // message.
    Result missingObject = [&] {
      auto member = context.Member("target");
      return context.Error(fmt::format("no object \"{}\"", targetPath));
    }();
    Result missingComponent = [&] {
      auto member = context.Member("target");
      return context.Error(fmt::format("object \"{}\" has no {}", targetPath, typeName));
    }();
    // Still valid after the move above, because moving a Listener copies its raw pointers.
    const TypeInfo* type = listener.type;
    context.Defer([&out, &context, index, type, targetPath, missingObject, missingComponent]() -> Result {
      GameObject* target = context.ResolvePath(targetPath);
      if (target == nullptr) return missingObject;
      if (TypeRegistry::FindOn(*target, *type) == nullptr) return missingComponent;
      const_cast<Event::Listener&>(out.PersistentListeners()[index]).target = target->Handle();
      return {};
    });
  }
  return {};
}

void FieldCodec<Event>::Write(const Event& value, Json& out) {
  out = Json::array();
  for (const auto& listener : value.PersistentListeners()) {
    Json item;
    GameObject* target = listener.target.Get();
    item["target"] = target != nullptr ? Json(target->Path()) : Json(nullptr);
    item["type"] = listener.type != nullptr ? listener.type->name : "";
    item["operation"] = listener.operation != nullptr ? listener.operation->name : "";
    if (listener.dynamic) item["dynamic"] = true;
    std::visit(
        [&](const auto& argument) {
          using A = std::decay_t<decltype(argument)>;
          // An empty argument writes no member; Read takes the absence as null.
          if constexpr (!std::is_same_v<A, std::monostate>) item["argument"] = argument;
        },
        listener.argument);
    out.push_back(std::move(item));
  }
}

}  // namespace runtime
