// The order canvases are drawn in: world canvases before screen ones, each by sorting order, equal orders in the
// order they joined; the same every frame.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "runtime/render/render_layer.h"
#include "tests/render/render_fixture.h"

namespace runtime::testing {
namespace {

// Records the order in which the render system draws its layers: a TracedLayer adds its letter to
// a string shared by the layers of one case, and the string is compared with the expected order
// after each of two OnRender() calls.
class TracedLayer : public RenderLayer {
 public:
  TracedLayer(char name, bool world, int32_t order, std::string& trace)
      : name_(name), world_(world), order_(order), trace_(trace) {}
  bool IsWorldSpace() const override { return world_; }
  int32_t SortingOrder() const override { return order_; }
  void Draw(RenderContext&) override { trace_.push_back(name_); }

 private:
  char name_;
  bool world_;
  int32_t order_;
  std::string& trace_;
};

struct LayerSpec {
  char name;
  bool world;
  int32_t order;
};

struct OrderCase {
  const char* label;
  std::vector<LayerSpec> layers;  // in the order they join
  const char* drawn;
};

TEST(RenderLayers, RenderLayers_WorldFirstThenBySortingOrderTiesInJoinOrder) {
  // In the last case a has the lowest order, -3, but is a screen layer and comes after the world
  // ones: c at -1, then b and d, both 4, as they joined.
  const std::array<OrderCase, 4> cases{{
      {"already in order", {{'a', true, 0}, {'b', false, 0}, {'c', false, 5}}, "abc"},
      {"reversed", {{'c', false, 5}, {'b', false, 1}, {'a', true, 9}}, "abc"},
      {"ties keep the join order", {{'a', false, 2}, {'b', false, 1}, {'c', false, 2}, {'d', false, 1}}, "bdac"},
      {"world ties and negative orders", {{'a', false, -3}, {'b', true, 4}, {'c', true, -1}, {'d', true, 4}}, "cbda"},
  }};
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.label);
    RenderFixture fixture(64, 64);
    std::string trace;
    // AddLayer() takes a bare address, so the layers live on the heap, where a growing vector does
    // not move them.
    std::vector<std::unique_ptr<TracedLayer>> layers;
    for (const LayerSpec& spec : c.layers) {
      layers.push_back(std::make_unique<TracedLayer>(spec.name, spec.world, spec.order, trace));
      fixture.System().AddLayer(layers.back().get());
    }
    fixture.System().OnRender();
    EXPECT_EQ(trace, c.drawn);
    trace.clear();
    fixture.System().OnRender();
    EXPECT_EQ(trace, c.drawn) << "the second frame";
    // The layers die before the fixture does, so the system must let go of them first.
    for (const auto& layer : layers) fixture.System().RemoveLayer(layer.get());
  }
}

}  // namespace
}  // namespace runtime::testing
