// Where the spawner puts things: spawn points within their scatter, places in circles, boxes and frames, exclusion
// zones, and areas kept clear of colliders.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "runtime/core/engine.h"
#include "tests/game/spawner_fixture.h"

namespace game::testing {
namespace {

using Area = SpawnController::SpawnPointAreaType;
using Place = SpawnController::EditorSpawnPointType;

// With no patterns to carry out, what these tests see comes from their own calls to the spawner.
constexpr const char* kNoPatterns = R"({"PatternDictionary": {}})";

// The circle is centred on (2, 1) with radius 3. The box covers x from -10 to 10 and y from -1 to
// 1. The frame reaches 5 by 4 from the origin around a hole of 3 by 2. They overlap only in part,
// so an exclusion takes away some places and leaves others.
constexpr const char* kAreas = R"("_spawnPointAreaCircleList": [{"Origin": [2, 1], "Radius": 3}],
  "_spawnPointAreaRectangleList": [{"Origin": [0, 0], "Width": 20, "Height": 2}],
  "_spawnPointAreaBoundsList": [{"OuterBoundsWidth": 10, "OuterBoundsHeight": 8, "InnerBoundsWidth": 6,
                                 "InnerBoundsHeight": 4}])";

using PlacesTest = SpawnerFixture;

TEST_F(PlacesTest, Places_SpawnPointsScatterWithinTheirRange) {
  Load(kNoPatterns, "", "[1, 2]");
  for (int i = 0; i < 200; ++i) {
    const runtime::Vec3 at = spawner_->GetSpawnPosition(Place::SpawnPoint3);
    // SpawnPoint3 stands at (0, 8) and the range ends at 2, so no draw may lie farther off than
    // that. The small extra allows for float rounding.
    EXPECT_LE(std::hypot(at.x - 0, at.y - 8), 2.0f + 1e-4f);
  }
  struct Case {
    Place place;
    runtime::Vec3 expected;
  };
  // Places that name no existing point give the origin as position and null as transform, so a
  // caller has to check the transform.
  const std::array<Case, 5> none{{
      {Place::Player, {}},
      {Place::Transform, {}},
      {Place::AnySpawnPoint, {}},
      {Place::Position, {}},
      {Place::SpawnPoint5, {}},  // this controller has four
  }};
  for (const Case& c : none) {
    SCOPED_TRACE(runtime::EnumName(c.place));
    const runtime::Vec3 at = spawner_->GetSpawnPosition(c.place);
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, 0);
    EXPECT_EQ(spawner_->GetSpawnPointTransform(c.place), nullptr);
  }
  // The vector is the point itself without scatter: exactly 10 here, although the range is 1 to 2.
  EXPECT_EQ(spawner_->GetSpawnPointVector(SpawnController::SpawnPointType::SpawnPoint2).x, 10);
  spawner_->MoveSpawnPointPosition(SpawnController::SpawnPointType::SpawnPoint2, {4, 5});
  EXPECT_EQ(spawner_->GetSpawnPointVector(SpawnController::SpawnPointType::SpawnPoint2).y, 5);
  // A new point goes to the end of the list, so SpawnPoint5, null a moment ago, now resolves to
  // it.
  spawner_->AddSpawnpoint({1, 2});
  EXPECT_EQ(spawner_->SpawnPointCount(), 5);
  runtime::GameObject* added = spawner_->GetSpawnPointTransform(Place::SpawnPoint5);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->Name(), "Spawnpoint (5)");
}

TEST_F(PlacesTest, Places_AreasGivePlacesInsideThemAndOutsideTheirExclusions) {
  Load(kNoPatterns, kAreas);
  struct Case {
    const char* name;
    Area area;
    bool excludes;
    Area excluding;
  };
  // The last column is read only when the third is true; elsewhere it is just a filler.
  const std::array<Case, 5> cases{{
      {"circle", Area::Circle, false, Area::Circle},
      {"box", Area::Rectangle, false, Area::Circle},
      {"frame", Area::Bounds, false, Area::Circle},
      {"box outside the circle", Area::Rectangle, true, Area::Circle},
      {"frame outside the box", Area::Bounds, true, Area::Rectangle},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The places are drawn anew on each call, so each case is asked many times to reach the edges
    // and the overlaps.
    for (int i = 0; i < 300; ++i) {
      const std::optional<runtime::Vec3> at = c.excludes
                                                  ? spawner_->GetSpawnPositionFromAreaWithExclusion(c.area, c.excluding)
                                                  : spawner_->GetSpawnPositionFromArea(c.area);
      // An assertion that ends the test, because the lines below dereference the place.
      ASSERT_TRUE(at.has_value());
      EXPECT_TRUE(spawner_->IsPositionInsideArea(c.area, *at)) << at->x << ", " << at->y;
      if (c.excludes) {
        EXPECT_FALSE(spawner_->IsPositionInsideArea(c.excluding, *at)) << at->x << ", " << at->y;
      }
    }
  }
  // The frame's inner edge belongs to the hole; the outer edge to the frame.
  EXPECT_FALSE(spawner_->IsPositionInsideArea(Area::Bounds, {3, 0, 0}));
  // Sizes are full widths and heights, so the corner of the 10 by 8 frame is (5, 4) and that of
  // the 20 by 2 box is (10, 1). Both corners count as inside.
  EXPECT_TRUE(spawner_->IsPositionInsideArea(Area::Bounds, {5, 4, 0}));
  EXPECT_TRUE(spawner_->IsPositionInsideArea(Area::Rectangle, {10, 1, 0}));
  // The draws with an exclusion all found a place without giving up.
  EXPECT_FALSE(CountLogged("Could not get spawn position from area with exclusion") > 0);
}

TEST_F(PlacesTest, Places_FramesWithoutBandsUseTheOthers) {
  struct Case {
    const char* name;
    const char* frame;
    bool sidesOnly;
  };
  // Where outer and inner size are equal, the band between them has no thickness. Heights of 4 and
  // 4 leave only the sides, with x between 3 and 5 from the middle. Widths of 6 and 6 leave only
  // top and bottom, with y between 2 and 4 from it.
  const std::array<Case, 2> cases{{
      {"no top or bottom band", R"("_spawnPointAreaBoundsList": [{"OuterBoundsWidth": 10, "OuterBoundsHeight": 4,
         "InnerBoundsWidth": 6, "InnerBoundsHeight": 4}])",
       true},
      {"no side bands", R"("_spawnPointAreaBoundsList": [{"OuterBoundsWidth": 6, "OuterBoundsHeight": 8,
         "InnerBoundsWidth": 6, "InnerBoundsHeight": 4}])",
       false},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(kNoPatterns, c.frame);
    for (int i = 0; i < 200; ++i) {
      const runtime::Vec3 at = *spawner_->GetSpawnPositionFromArea(Area::Bounds);
      if (c.sidesOnly) {
        EXPECT_GE(std::abs(at.x), 3.0f);
      } else {
        EXPECT_GE(std::abs(at.y), 2.0f);
      }
    }
    TearDown();
    SetUp();
  }
}

TEST_F(PlacesTest, Places_BadAreasAreLoggedAndGiveASaneAnswer) {
  // Only a box is defined, so Circle and Bounds serve below as kinds without areas.
  Load(kNoPatterns, R"("_spawnPointAreaRectangleList": [{"Width": 4, "Height": 4}])");
  // Same kind twice: the error names the pattern and the place is the origin.
  const std::optional<runtime::Vec3> same =
      spawner_->GetSpawnPositionFromAreaWithExclusion(Area::Rectangle, Area::Rectangle);
  // Asking for a kind outside itself could never succeed, yet the answer holds a value. Callers
  // cannot recognise this mistake by an empty result, only by the log.
  ASSERT_TRUE(same.has_value());
  EXPECT_EQ(same->x, 0);
  EXPECT_EQ(same->y, 0);
  EXPECT_EQ(CountLogged("Pattern1: Spawn Point Area is same as Excluding Spawn Point Area... Change Excluding Spawn "
                        "Point Area in Pattern Asset"),
            1);
  // A kind with no areas: no place, logged once however often it is asked.
  EXPECT_FALSE(spawner_->GetSpawnPositionFromArea(Area::Circle).has_value());
  EXPECT_FALSE(spawner_->GetSpawnPositionFromArea(Area::Circle).has_value());
  EXPECT_EQ(CountLogged("there is no Circle spawn area"), 1);
  // An exclusion against a kind with no areas keeps every place.
  EXPECT_FALSE(spawner_->IsPositionInsideArea(Area::Bounds, {0, 0, 0}));
  const std::optional<runtime::Vec3> kept =
      spawner_->GetSpawnPositionFromAreaWithExclusion(Area::Rectangle, Area::Bounds);
  ASSERT_TRUE(kept.has_value());
  EXPECT_TRUE(spawner_->IsPositionInsideArea(Area::Rectangle, *kept));
  EXPECT_EQ(CountLogged("Could not get spawn position from area with exclusion"), 0);
}

TEST_F(PlacesTest, Places_AreasKeepClearOfCollidersOnTheAvoidedLayers) {
  struct Case {
    const char* name;
    const char* area;
    Area kind;
    float ballAt;  // x of a ball placed before asking; the areas lie around the origin
    bool blocked;
    const char* logged;
  };
  // Covered means that every place lies within the avoiding radius of the ball. The circle's
  // farthest place is 1 away and the frame's corners about 1.41, both under 3. The box runs from x
  // -4 to 4 with the ball at -3, so the part right of about -2 stays free. In the last case the
  // ball covers the circle but is not on the avoided layer.
  const std::array<Case, 4> cases{{
      {"circle fully covered", R"("_spawnPointAreaCircleList": [{"Radius": 1, "AllowOverlap": false,
         "AvoidingLayer": ["Ball"], "AvoidingRadius": 3}])",
       Area::Circle, 0, true, "Increase the radius of the 'Spawn Point Area'"},
      {"frame fully covered", R"("_spawnPointAreaBoundsList": [{"OuterBoundsWidth": 2, "OuterBoundsHeight": 2,
         "InnerBoundsWidth": 1, "InnerBoundsHeight": 1, "AllowOverlap": false, "AvoidingLayer": ["Ball"],
         "AvoidingRadius": 3}])",
       Area::Bounds, 0, true, "Increase the size of the 'Spawn Point Area'"},
      {"box half covered", R"("_spawnPointAreaRectangleList": [{"Width": 8, "Height": 1, "AllowOverlap": false,
         "AvoidingLayer": ["Ball"], "AvoidingRadius": 1}])",
       Area::Rectangle, -3, false, nullptr},
      {"other layers do not count", R"("_spawnPointAreaCircleList": [{"Radius": 1, "AllowOverlap": false,
         "AvoidingLayer": ["Default"], "AvoidingRadius": 3}])",
       Area::Circle, 0, false, nullptr},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(kNoPatterns, c.area);
    runtime::GameObject* ball = pool_->GetPooledObject(ObjectType::GolfBall);
    ball->SetParent(nullptr);
    ball->GetTransform().SetPosition({c.ballAt, 0, 0});
    ball->SetActive(true);
    // The ball is placed, activated and stepped once before the first question, so that it is part
    // of the scene when overlaps are tested.
    Step();
    for (int i = 0; i < 50; ++i) {
      const std::optional<runtime::Vec3> at = spawner_->GetSpawnPositionFromArea(c.kind);
      ASSERT_TRUE(at.has_value()) << "a place is given even when every place is taken";
      EXPECT_TRUE(spawner_->IsPositionInsideArea(c.kind, *at));
      // Only the box has both a ball that counts and free room, so only there can a distance be
      // demanded.
      if (!c.blocked && c.kind == Area::Rectangle) {
        EXPECT_GT(std::abs(at->x - c.ballAt), 1.0f);
      }
    }
    if (c.logged != nullptr) {
      // Fifty requests in a blocked area still log one message, with the advice that fits the kind
      // of area.
      EXPECT_EQ(CountLogged("Objects could not be not overlapped..."), 1);
      EXPECT_EQ(CountLogged(c.logged), 1);
    } else {
      EXPECT_EQ(CountLogged("Objects could not be not overlapped..."), 0);
    }
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace game::testing
