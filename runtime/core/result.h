// The one shape of a call that can fail: success, or a message saying what went wrong and where.
//
//   Result Load(...) {
//     FAIRWAY_TRY(ReadHeader(...));           // returns the failure at once
//     if (bad) return Result::Fail("scenes/Game.json: objects[2]: expected an object");
//     return {};                              // success
//   }
//
// `ResultOf<T>` carries a value next to the message and reads like std::expected (`*read`, `read->size()`,
// `read.value_or(...)`); a failed `Result` converts to it, so FAIRWAY_TRY works in functions returning either.
// A message is never empty on failure: an empty one would read as success.
#pragma once

#include <string>
#include <utility>

namespace runtime {

struct [[nodiscard]] Result {
  std::string error;  // empty on success

  static Result Fail(std::string message) {
    if (message.empty()) message = "failed";
    return Result{std::move(message)};
  }
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

template <class T>
struct [[nodiscard]] ResultOf {
  std::string error;  // empty on success
  T value{};

  ResultOf() = default;
  ResultOf(T made) : value(std::move(made)) {}                   // NOLINT: a value is the common success
  ResultOf(Result failure) : error(std::move(failure.error)) {}  // NOLINT: lets FAIRWAY_TRY pass a failure on
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
  T& operator*() { return value; }
  const T& operator*() const { return value; }
  T* operator->() { return &value; }
  const T* operator->() const { return &value; }
  T value_or(T fallback) const { return ok() ? value : std::move(fallback); }
};

}  // namespace runtime

// Evaluates a Result (or ResultOf) expression and returns its failure from the enclosing function.
#define FAIRWAY_TRY(expression)                                      \
  do {                                                               \
    if (auto fairwayTried = (expression); !fairwayTried.ok()) {      \
      return ::runtime::Result::Fail(std::move(fairwayTried.error)); \
    }                                                                \
  } while (false)
