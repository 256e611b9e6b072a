// The one optional argument a designer-bound operation takes: none, bool, int, float or text.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace runtime {

enum class ArgKind : int32_t { None, Bool, Int, Float, Text };

using Argument = std::variant<std::monostate, bool, int32_t, float, std::string>;

// Converts between the numeric kinds the way a designer expects (a slider's float to an int operation).
template <class T>
T ArgumentAs(const Argument& argument);

const char* ArgKindName(ArgKind kind);
// Parses a script or scene text into the kind an operation wants; false when it does not fit.
bool ParseArgument(ArgKind kind, const std::string& text, Argument& out);

}  // namespace runtime
