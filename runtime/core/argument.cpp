// Argument conversions shared by events, scripts and the registry.
#include "runtime/core/argument.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace runtime {
namespace {

// Turns an Argument into the type an operation asks for, and text into an Argument of a given
// kind. The number conversions go through NumberOf, whose double holds an int32_t exactly; an
// empty argument counts as 0, and so does text that does not start with a number. ArgumentAs
// always yields a value, while ParseArgument reports text that does not fit.
struct NumberOf {
  double operator()(std::monostate) const { return 0; }
  double operator()(bool b) const { return b ? 1 : 0; }
  double operator()(int32_t i) const { return i; }
  double operator()(float f) const { return f; }
  double operator()(const std::string& s) const { return std::strtod(s.c_str(), nullptr); }
};

}  // namespace

template <>
bool ArgumentAs<bool>(const Argument& argument) {
  if (const auto* b = std::get_if<bool>(&argument)) return *b;
  // Text is compared as a word and not as a number, so "2" gives false although the int 2 gives
  // true.
  if (const auto* s = std::get_if<std::string>(&argument)) return *s == "true" || *s == "1";
  return std::visit(NumberOf{}, argument) != 0;
}

template <>
int32_t ArgumentAs<int32_t>(const Argument& argument) {
  const double value = std::visit(NumberOf{}, argument);
  // Written as negations so that NaN is caught too and becomes INT32_MIN. Both limits are settled
  // before rounding, so the cast cannot overflow; 2.5 becomes 3 and -2.5 becomes -3.
  if (!(value > -2147483648.0)) return INT32_MIN;
  if (!(value < 2147483647.0)) return INT32_MAX;
  return static_cast<int32_t>(std::lround(value));
}

template <>
float ArgumentAs<float>(const Argument& argument) {
  return static_cast<float>(std::visit(NumberOf{}, argument));
}

template <>
std::string ArgumentAs<std::string>(const Argument& argument) {
  if (const auto* s = std::get_if<std::string>(&argument)) return *s;
  if (const auto* b = std::get_if<bool>(&argument)) return *b ? "true" : "false";
  if (const auto* i = std::get_if<int32_t>(&argument)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&argument)) return std::to_string(*f);
  return std::string();
}

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "none";
    case ArgKind::Bool:
      return "bool";
    case ArgKind::Int:
      return "int";
    case ArgKind::Float:
      return "float";
    case ArgKind::Text:
      return "text";
  }
  return "none";
}

bool ParseArgument(ArgKind kind, const std::string& text, Argument& out) {
  switch (kind) {
    case ArgKind::None:
      out = std::monostate{};
      return text.empty();
    case ArgKind::Bool:
      if (text == "true" || text == "1") {
        out = true;
        return true;
      }
      if (text == "false" || text == "0") {
        out = false;
        return true;
      }
      return false;
    case ArgKind::Int: {
      int32_t value = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      // from_chars stops at the first character it cannot use, so "12px" and "1.5" fail here for
      // not reaching the end; out keeps its old value.
      if (error != std::errc() || end != text.data() + text.size()) return false;
      out = value;
      return true;
    }
    case ArgKind::Float: {
      char* end = nullptr;
      const float value = std::strtof(text.c_str(), &end);
      // Empty text needs its own test, since end then equals the end of the text without a number
      // having been read.
      if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) return false;
      out = value;
      return true;
    }
    case ArgKind::Text:
      out = text;
      return true;
  }
  return false;
}

}  // namespace runtime
