// Lists of records that name their kind: reading each entry as its kind, the errors of broken entries, copies.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/kinded.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/type_builder.h"

namespace runtime::testing {

// Exercises lists whose entries name their own kind, here Circle and Square behind the common base
// Shape. LoadShapes wraps a JSON list in a small scene and sends it through the scene loader, and
// the tests then look at the typed entries or at the exact error. The last test leaves the loader
// out and uses the list's FieldCodec directly, to write entries and read them back. The kinds and
// the ShapeList component must be registered before any of this can find them by name.
struct Shape {
  virtual ~Shape() = default;
  std::string _name;
};

struct Circle : Shape {
  float _radius = 1;
  static void Describe(runtime::RecordBuilder<Circle>& record) {
    // The name lives in the base and each kind lists it again for itself. Min limits only the
    // radius, the field just before it.
    record.Field("_name", &Shape::_name).Field("_radius", &Circle::_radius).Min(0);
  }
};

struct Square : Shape {
  int32_t _side = 1;
  // Holds a reference to a scene object, which the scene text gives by name.
  runtime::ObjectHandle _target;
  static void Describe(runtime::RecordBuilder<Square>& record) {
    record.Field("_name", &Shape::_name).Field("_side", &Square::_side).Field("_target", &Square::_target);
  }
};

FAIRWAY_REGISTER_KIND(Shape, Circle, "Circle");
FAIRWAY_REGISTER_KIND(Shape, Square, "Square");

class ShapeList : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<ShapeList>& type) { type.Field("_shapes", &ShapeList::_shapes); }
  std::vector<runtime::Kinded<Shape>> _shapes;
};
FAIRWAY_REGISTER_COMPONENT(ShapeList);

namespace {

runtime::ResultOf<std::vector<runtime::GameObject*>> LoadShapes(runtime::Engine& engine, const std::string& shapes) {
  // The shapes text is pasted in unquoted, so it must be a JSON value itself, and a test can pass
  // a malformed entry just as easily. Object B comes after A on purpose: a "_target" of "B" names
  // an object further down the file.
  const std::string text = R"({"objects": [{"name": "A", "components": [{"type": "ShapeList", "_shapes": )" + shapes +
                           R"(}]}, {"name": "B"}]})";
  return runtime::SceneLoader::LoadText(engine, text, "scenes/Test.json", engine.Scenes().Templates());
}

TEST(KindedRecord, KindedRecord_EachEntryIsReadAsTheKindItNames) {
  runtime::Engine engine;
  // The three entries cover a fully given circle, a square with a reference, and a circle with
  // nothing but its kind.
  auto loaded = LoadShapes(engine, R"([{"kind": "Circle", "_name": "c", "_radius": 2.5},
                                      {"kind": "Square", "_side": 3, "_target": "B"}, {"kind": "Circle"}])");
  ASSERT_TRUE(loaded) << loaded.error;
  const auto& shapes = engine.Find("A")->GetComponent<ShapeList>()->_shapes;
  ASSERT_EQ(shapes.size(), 3u);
  // As gives the entry as the asked kind, or null when it holds another one; the arrow reaches
  // only what Shape declares.
  ASSERT_NE(shapes[0].As<Circle>(), nullptr);
  EXPECT_EQ(shapes[0]->_name, "c");
  EXPECT_FLOAT_EQ(shapes[0].As<Circle>()->_radius, 2.5f);
  EXPECT_EQ(shapes[0].As<Square>(), nullptr);
  ASSERT_NE(shapes[1].As<Square>(), nullptr);
  EXPECT_EQ(shapes[1].As<Square>()->_side, 3);
  // A late reference inside an entry is resolved into the entry the list keeps.
  EXPECT_EQ(shapes[1].As<Square>()->_target.Get(), engine.Find("B"));
  EXPECT_EQ(shapes[1].KindName(), "Square");
  // Fields left out keep the kind's defaults.
  EXPECT_FLOAT_EQ(shapes[2].As<Circle>()->_radius, 1.0f);
}

TEST(KindedRecord, KindedRecord_BrokenEntriesAreRefusedWithTheirPlace) {
  struct Case {
    const char* shapes;
    const char* message;
  };
  // Each expected error is this path with the case's text joined on, for instance
  // "..._shapes[1].kind: missing". The whole message is compared, so a change of wording in the
  // loader shows up here.
  const std::string at = "scenes/Test.json: objects[0].components[0]._shapes";
  // Indexes count from 0. The second case puts a good entry first to show that the index follows
  // the broken one. The "_side" case uses a field that exists, but only on the other kind.
  const std::array<Case, 8> cases{{
      {R"([{"kind": "Triangle"}])", "[0].kind: unknown kind \"Triangle\" (known: Circle, Square)"},
      {R"([{"kind": "Circle"}, {"_radius": 2}])", "[1].kind: missing"},
      {R"([{"kind": 3}])", "[0].kind: expected a kind name"},
      {R"([7])", "[0]: expected an object with a \"kind\""},
      {R"([null])", "[0]: expected an object with a \"kind\""},
      {R"([{"kind": "Circle", "_side": 2}])", "[0]._side: unknown field of a \"Circle\""},
      {R"([{"kind": "Circle", "_radius": -1}])", "[0]._radius: -1 is below the least allowed value 0"},
      {R"([{"kind": "Square", "_target": "Nowhere"}])", "[0]._target: no object \"Nowhere\""},
  }};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.shapes);
    // A fresh engine for each case, so that an object left by one refused scene could not be
    // mistaken for a leftover of the next.
    runtime::Engine engine;
    auto loaded = LoadShapes(engine, each.shapes);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error, at + each.message);
    // The object list itself is well formed, so A would be found if the loader kept what it had
    // made before the error.
    EXPECT_EQ(engine.Find("A"), nullptr) << "a refused scene leaves nothing behind";
  }
}

TEST(KindedRecord, KindedRecord_CopiesAreDeepAndWritingNamesTheKind) {
  Circle circle;
  circle._name = "c";
  circle._radius = 4;
  std::vector<runtime::Kinded<Shape>> original{circle, Square{}};
  std::vector<runtime::Kinded<Shape>> copy = original;
  // Changes the copy alone. If both lists shared the entry, the original's radius would read 9
  // instead of 4.
  copy[0].As<Circle>()->_radius = 9;
  EXPECT_FLOAT_EQ(original[0].As<Circle>()->_radius, 4.0f);
  ASSERT_NE(copy[1].As<Square>(), nullptr);

  runtime::Json written;
  runtime::FieldCodec<std::vector<runtime::Kinded<Shape>>>::Write(original, written);
  // The kind is written beside the entry's own fields, which is what lets the reader choose the
  // type again.
  EXPECT_EQ(written[0]["kind"], "Circle");
  EXPECT_EQ(written[0]["_radius"], 4.0);
  EXPECT_EQ(written[1]["kind"], "Square");

  std::vector<runtime::Kinded<Shape>> readBack;
  // There is no scene here, only a file name for messages. The square's target was never set, so
  // reading back has no object to look up.
  runtime::LoadContext context("data/Shapes.json", nullptr);
  ASSERT_TRUE(runtime::FieldCodec<std::vector<runtime::Kinded<Shape>>>::Read(written, readBack, context));
  ASSERT_EQ(readBack.size(), 2u);
  EXPECT_EQ(readBack[0].As<Circle>()->_name, "c");
  EXPECT_FLOAT_EQ(readBack[0].As<Circle>()->_radius, 4.0f);
  // The square had only default values, yet its kind survives the round trip.
  EXPECT_EQ(readBack[1].KindName(), "Square");
}

}  // namespace
}  // namespace runtime::testing
