// Component lookups by class or interface: the cached cast must give exactly what dynamic_cast gives, for
// registered and unregistered classes, interfaces at an offset, and components that are none of them.
#include <gtest/gtest.h>

#include <array>

#include "runtime/core/component_cast.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/type_builder.h"

namespace runtime::testing {
namespace {

// An interface a component may carry beside its Component base, so its part sits at an offset.
class Hittable {
 public:
  virtual ~Hittable() = default;
  virtual int Hit() = 0;
  int padding[3] = {1, 2, 3};
};

class CastBase : public Component {
 public:
  static void Describe(TypeBuilder<CastBase>&) {}
};
FAIRWAY_REGISTER_COMPONENT(CastBase);

class CastTarget : public CastBase, public Hittable {
 public:
  static void Describe(TypeBuilder<CastTarget>&) {}
  int Hit() override { return 7; }
};
FAIRWAY_REGISTER_COMPONENT(CastTarget);

class CastOther : public Component {
 public:
  static void Describe(TypeBuilder<CastOther>&) {}
};
FAIRWAY_REGISTER_COMPONENT(CastOther);

// Never registered: no type number, so every cast takes the slow way.
class UnregisteredTarget : public Component, public Hittable {
 public:
  int Hit() override { return 9; }
};

TEST(ComponentCast, ComponentCast_AgreesWithDynamicCastForEveryPair) {
  Engine engine;
  GameObject& object = *engine.CreateObject("Holder");
  std::array<Component*, 4> components = {object.AddComponent<CastBase>(), object.AddComponent<CastTarget>(),
                                          object.AddComponent<CastOther>(), object.AddComponent<UnregisteredTarget>()};
  // Twice: the first pass fills the tables, the second reads them.
  for (int pass = 0; pass < 2; ++pass) {
    for (Component* component : components) {
      SCOPED_TRACE(::testing::Message() << component->TypeName() << " pass " << pass);
      EXPECT_EQ(ComponentCast<Hittable>(component), dynamic_cast<Hittable*>(component));
      EXPECT_EQ(ComponentCast<CastBase>(component), dynamic_cast<CastBase*>(component));
      EXPECT_EQ(ComponentCast<CastTarget>(component), dynamic_cast<CastTarget*>(component));
      EXPECT_EQ(ComponentCast<CastOther>(component), dynamic_cast<CastOther*>(component));
      const Component* constant = component;
      EXPECT_EQ(ComponentCast<Hittable>(constant), dynamic_cast<const Hittable*>(constant));
    }
  }
  EXPECT_EQ(ComponentCast<Hittable>(components[1])->Hit(), 7);
  EXPECT_EQ(ComponentCast<Hittable>(components[3])->Hit(), 9);
  EXPECT_EQ(ComponentCast<Hittable>(static_cast<Component*>(nullptr)), nullptr);
}

TEST(ComponentCast, ComponentCast_GetComponentFindsTheFirstOfAClassOrInterface) {
  Engine engine;
  GameObject& object = *engine.CreateObject("Holder");
  object.AddComponent<CastOther>();
  CastTarget* target = object.AddComponent<CastTarget>();
  object.AddComponent<UnregisteredTarget>();
  EXPECT_EQ(object.GetComponent<CastBase>(), target);  // a derived class answers for its base
  EXPECT_EQ(object.GetComponent<Hittable>(), static_cast<Hittable*>(target));
  EXPECT_EQ(object.GetComponentsInChildren<Hittable>().size(), 2u);
  GameObject& empty = *engine.CreateObject("Empty");
  EXPECT_EQ(empty.GetComponent<Hittable>(), nullptr);
}

}  // namespace
}  // namespace runtime::testing
