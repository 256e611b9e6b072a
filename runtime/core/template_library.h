// Object trees kept in scene data, instantiated by name (pooled world objects, effects, UI cells).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/core/field_codec.h"

namespace runtime {

// Names object trees and looks them up: fields hold a TemplateRef, and TemplateLibrary maps that
// name to the JSON tree and its source. An unset reference is written as null.
struct TemplateRef {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

class TemplateLibrary {
 public:
  void Add(const std::string& name, Json tree, std::string file);
  const Json* Find(const std::string& name) const;
  const std::string& FileOf(const std::string& name) const;
  void Clear() { templates_.clear(); }

 private:
  struct Entry {
    // Copying the library shares these immutable trees, so staging a scene's templates on a copy
    // stays cheap.
    std::shared_ptr<const Json> tree;
    std::string file;
  };
  std::map<std::string, Entry, std::less<>> templates_;
};

template <>
struct FieldCodec<TemplateRef> {
  static Result Read(const Json& j, TemplateRef& out, LoadContext& context);
  static void Write(const TemplateRef& value, Json& out) {
    out = value.name.empty() ? Json(nullptr) : Json(value.name);
  }
};

}  // namespace runtime
