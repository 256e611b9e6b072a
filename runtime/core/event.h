// Designer-bound events: ordered listeners from scene data (target, type, operation, argument) and from code.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/core/argument.h"
#include "runtime/core/object_handle.h"

namespace runtime {

struct TypeInfo;
struct OperationInfo;

class Event {
 public:
  struct Listener {
    ObjectHandle target;
    const TypeInfo* type = nullptr;
    const OperationInfo* operation = nullptr;
    Argument argument;
    bool dynamic = false;  // passes the value the event is raised with instead of a stored argument
  };
  using Callback = std::function<void(const Argument& value)>;

  void Invoke() const { Invoke(Argument{}); }
  void Invoke(const Argument& value) const;

  int32_t AddListener(Callback callback);
  void RemoveListener(int32_t token);
  void RemoveAllListeners();

  void AddPersistentListener(Listener listener) { persistent_.push_back(std::move(listener)); }
  const std::vector<Listener>& PersistentListeners() const { return persistent_; }
  size_t ListenerCount() const { return persistent_.size() + callbacks_.size(); }

 private:
  std::vector<Listener> persistent_;
  std::vector<std::pair<int32_t, Callback>> callbacks_;
  int32_t nextToken_ = 1;
  mutable int32_t invoking_ = 0;
  mutable bool removedWhileInvoking_ = false;
};

}  // namespace runtime
