// The one naming rule for scene keys, checked over every registered component type, the game's included.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "runtime/core/type_registry.h"

namespace runtime::testing {
namespace {

enum class Layer { Runtime, Game, Other };

// The mangled class name starts with its namespaces ("N7runtime5ImageE"); test components keep their own keys.
Layer LayerOf(const runtime::TypeInfo& type) {
  const std::string mangled = type.classId.name();
  if (mangled.find("7testing") != std::string::npos) return Layer::Other;
  if (mangled.rfind("N7runtime", 0) == 0) return Layer::Runtime;
  if (mangled.rfind("N4game", 0) == 0) return Layer::Game;
  return Layer::Other;
}

TEST(TypeRegistry, TypeRegistry_SceneKeysFollowTheRuleOfTheirLayer) {
  // Runtime keys are plain lower camel; game keys are the design's field names: "_private" or "Public".
  const std::regex runtimeKey("[a-z][A-Za-z0-9]*");
  const std::regex gameKey("_[a-z][A-Za-z0-9]*|[A-Z][A-Za-z0-9]*");
  int runtimeTypes = 0;
  int gameTypes = 0;
  for (const runtime::TypeInfo* type : runtime::TypeRegistry::Global().All()) {
    SCOPED_TRACE(type->name);
    const Layer layer = LayerOf(*type);
    runtimeTypes += layer == Layer::Runtime;
    gameTypes += layer == Layer::Game;
    std::set<std::string> seen;
    for (const runtime::FieldInfo& field : type->fields) {
      SCOPED_TRACE(field.name);
      EXPECT_TRUE(seen.insert(field.name).second) << "two fields share one key, so a scene can set only one";
      if (layer == Layer::Runtime) {
        EXPECT_TRUE(std::regex_match(field.name, runtimeKey));
      } else if (layer == Layer::Game) {
        EXPECT_TRUE(std::regex_match(field.name, gameKey));
      }
    }
  }
  // Registrations live in the linked modules; without them the walk above would prove nothing.
  EXPECT_GT(runtimeTypes, 10);
  EXPECT_GT(gameTypes, 10);
  EXPECT_NE(runtime::TypeRegistry::Global().Find("GameController"), nullptr);
  EXPECT_NE(runtime::TypeRegistry::Global().Find("RectTransform"), nullptr);
}

}  // namespace
}  // namespace runtime::testing
