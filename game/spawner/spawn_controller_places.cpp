// Where the spawner puts things: spawn points scattered within their radius, and places drawn in the spawn areas,
// kept clear of colliders or out of another kind of area where the data asks for it.
#include <fmt/format.h>

#include <cmath>

#include "game/spawner/spawn_controller.h"
#include "game/util/random_extension.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/physics/physics_2d.h"

namespace game {
namespace {

using Problem = SpawnReports::Problem;

// Turns spawn points and spawn areas into positions for entities. Fixed points are looked up by
// type in _spawnPointDataList. For areas, GetSpawnPositionFromArea picks one area of a kind, draws
// places in it with DrawPlace and tests them with PlaceIsFree, and the variant with exclusion
// repeats that whole search until IsPositionInsideArea clears the result. Both searches give up
// after MaxLoopCount attempts and then return their last draw, so a returned place can still
// overlap something or lie in the excluded kind. The area searches report problems through
// reports_, which lets one log through per problem and detail.
runtime::Vec2 InsideUnitCircle() {
  const float angle = Random::Value() * 2 * 3.14159265358979f;
  // The root spreads the draws evenly over the disc; without it they would crowd the centre. A
  // draw of 0.25 gives distance 0.5, and the circle of that radius holds just a quarter of the
  // unit disc's area.
  const float distance = std::sqrt(Random::Value());
  return {std::cos(angle) * distance, std::sin(angle) * distance};
}

std::string_view AreaName(SpawnTypes::SpawnPointAreaType type) { return runtime::EnumName(type); }

}  // namespace

// The first entry of the type decides: if its object is gone the result is (0, 0, 0), and later
// entries of the same type are not tried.
runtime::Vec3 SpawnController::GetSpawnPosition(EditorSpawnPointType spawnPointType) const {
  for (const SpawnPointData& point : _spawnPointDataList) {
    if (SpawnTypes::EnumConverter(point.SpawnPointType()) != spawnPointType) continue;
    const runtime::GameObject* object = point.SpawnPointTransform().Get();
    if (object == nullptr) return {};
    const runtime::Vec3 at = object->GetTransform().Position();
    const runtime::Vec2 scatter = InsideUnitCircle();
    // The drawn radius scales a scatter whose own length is up to 1, so a radius of 3 and a
    // scatter length of 0.5 put the entity 1.5 from the point.
    const float radius = RandomExtension::RandomValueFromRange(point.SpawnpointRadiusRange);
    return {at.x + scatter.x * radius, at.y + scatter.y * radius, at.z};
  }
  return {};
}

// Walks the whole list, so among entries of the same type the last one wins, even if its object is
// gone and the result is null.
runtime::GameObject* SpawnController::GetSpawnPointTransform(EditorSpawnPointType spawnPointType) const {
  runtime::GameObject* found = nullptr;
  for (const SpawnPointData& point : _spawnPointDataList) {
    if (SpawnTypes::EnumConverter(point.SpawnPointType()) == spawnPointType) found = point.SpawnPointTransform().Get();
  }
  return found;
}

// A missing object gives (0, 0), which a caller cannot tell from a spawn point that stands at the
// origin.
runtime::Vec2 SpawnController::GetSpawnPointVector(SpawnPointType spawnPointType) const {
  const runtime::GameObject* object = GetSpawnPointTransform(SpawnTypes::EnumConverter(spawnPointType));
  if (object == nullptr) return {};
  const runtime::Vec3 at = object->GetTransform().Position();
  return {at.x, at.y};
}

// Searches from the back to agree with GetSpawnPointTransform, which keeps the last entry of a
// type, so place and offset come from the same entry.
runtime::Vec2 SpawnController::GetSpawnPointVectorWithBuffer(SpawnPointType spawnPointType) const {
  runtime::Vec2 at = GetSpawnPointVector(spawnPointType);
  // The current pattern's place at the same list position as the spawn point adds its offset.
  for (size_t i = _spawnPointDataList.size(); i-- > 0;) {
    if (_spawnPointDataList[i].SpawnPointType() != spawnPointType) continue;
    // The pattern's list may be shorter than the controller's: the spawn point at index 3 gets no
    // offset from a pattern with two places.
    if (_currentPatternData != nullptr && i < _currentPatternData->SpawnPointDataList.size()) {
      const runtime::Vec2 offset = _currentPatternData->SpawnPointDataList[i].SpawnPointOffset;
      at = {at.x + offset.x, at.y + offset.y};
    }
    break;
  }
  return at;
}

void SpawnController::MoveSpawnPointPosition(SpawnPointType spawnPointType, runtime::Vec2 position) {
  if (runtime::GameObject* object = GetSpawnPointTransform(SpawnTypes::EnumConverter(spawnPointType))) {
    // Depth is set to 0 whatever it was before.
    object->GetTransform().SetPosition({position.x, position.y, 0});
  }
}

void SpawnController::AddSpawnpoint(runtime::Vec2 spawnPointPosition) {
  // Tries each type from 0 upwards against the whole list. With 0, 1 and 3 taken it stops at 2,
  // and the object is named "Spawnpoint (3)", in step with the enumerator SpawnPoint3.
  int32_t free = 0;
  while (free < SpawnTypes::kSpawnPointTypeCount &&
         std::any_of(_spawnPointDataList.begin(), _spawnPointDataList.end(), [free](const SpawnPointData& point) {
           return static_cast<int32_t>(point.SpawnPointType()) == free;
         })) {
    ++free;
  }
  // Must come before the cast below, which would otherwise make a type that has no enumerator.
  if (free >= SpawnTypes::kSpawnPointTypeCount) {
    Debug::LogError("SpawnController: every spawn point type is taken");
    return;
  }
  runtime::GameObject* object =
      runtime::Engine::Current().CreateObject(fmt::format("Spawnpoint ({:d})", free + 1), &Object());
  object->GetTransform().SetPosition({spawnPointPosition.x, spawnPointPosition.y, 0});
  // Appending keeps the index of the existing entries, which GetSpawnPointVectorWithBuffer uses to
  // find their offsets in the pattern.
  _spawnPointDataList.emplace_back(static_cast<SpawnPointType>(free), object->Handle());
}

size_t SpawnController::AreaCount(SpawnPointAreaType areaType) const {
  switch (areaType) {
    case SpawnPointAreaType::Circle:
      return _spawnPointAreaCircleList.size();
    case SpawnPointAreaType::Rectangle:
      return _spawnPointAreaRectangleList.size();
    case SpawnPointAreaType::Bounds:
      return _spawnPointAreaBoundsList.size();
  }
  return 0;
}

// The index is not checked here: the caller must pass one below AreaCount for the same kind.
runtime::Vec3 SpawnController::DrawPlace(SpawnPointAreaType areaType, size_t area) const {
  switch (areaType) {
    case SpawnPointAreaType::Circle: {
      const SpawnPointAreaCircleData& circle = _spawnPointAreaCircleList[area];
      const runtime::Vec2 at = InsideUnitCircle();
      return {circle.Origin.x + at.x * circle.Radius, circle.Origin.y + at.y * circle.Radius, 0};
    }
    case SpawnPointAreaType::Rectangle: {
      const SpawnPointAreaRectangleData& box = _spawnPointAreaRectangleList[area];
      // Origin is the centre of the box: a width of 6 around x = 10 gives places from 7 to 13.
      return {box.Origin.x + Random::Range(-box.Width / 2, box.Width / 2),
              box.Origin.y + Random::Range(-box.Height / 2, box.Height / 2), 0};
    }
    case SpawnPointAreaType::Bounds:
      break;
  }
  const SpawnPointAreaBoundsData& bounds = _spawnPointAreaBoundsList[area];
  // A frame with no top and bottom band has only sides, and one with no side bands only top and bottom.
  float sideChance = 0.5f;
  if (bounds.InnerBoundsHeight == bounds.OuterBoundsHeight) {
    sideChance = 1;
  } else if (bounds.InnerBoundsWidth == bounds.OuterBoundsWidth) {
    sideChance = 0;
  }
  const bool side = RandomExtension::WeightedBool(sideChance);
  // One sign serves both cases: it picks right or left for a side band, top or bottom otherwise.
  const float sign = RandomExtension::WeightedBool(0.5f) ? 1.0f : -1.0f;
  if (side) {
    // With an inner width of 8 and an outer width of 12, x lies 4 to 6 from the origin. The height
    // runs over the full outer frame, so the corners belong to the side bands as well as to the
    // top and bottom ones.
    return {bounds.Origin.x + sign * Random::Range(bounds.InnerBoundsWidth / 2, bounds.OuterBoundsWidth / 2),
            bounds.Origin.y + Random::Range(-bounds.OuterBoundsHeight / 2, bounds.OuterBoundsHeight / 2), 0};
  }
  return {bounds.Origin.x + Random::Range(-bounds.OuterBoundsWidth / 2, bounds.OuterBoundsWidth / 2),
          bounds.Origin.y + sign * Random::Range(bounds.InnerBoundsHeight / 2, bounds.OuterBoundsHeight / 2), 0};
}

bool SpawnController::PlaceIsFree(runtime::Vec3 place, const std::vector<std::string>& layers, float radius) {
  int32_t mask = 0;
  for (const std::string& name : layers) {
    const int32_t layer = runtime::Physics2D::NameToLayer(name);
    if (layer < 0) {
      // The detail is 0 for every name, so only the first unknown layer is logged, not one per
      // name.
      if (reports_.First(Problem::UnknownLayer, 0)) {
        Debug::LogError(fmt::format("SpawnController: the avoided layer \"{}\" is no physics layer", name));
      }
      continue;
    }
    // One bit per layer: layers 3 and 5 together give 8 | 32 = 40.
    mask |= 1 << layer;
  }
  // With no names, or none that is known, there is nothing to avoid and the physics query is
  // skipped.
  if (mask == 0) return true;
  return runtime::Physics2D::OverlapCircleNonAlloc({place.x, place.y}, radius, overlaps_, mask) == 0;
}

std::optional<runtime::Vec3> SpawnController::GetSpawnPositionFromArea(SpawnPointAreaType areaType) {
  const size_t count = AreaCount(areaType);
  if (count == 0) {
    if (reports_.First(Problem::EmptyAreaList, static_cast<int32_t>(areaType))) {
      Debug::LogError(
          fmt::format("SpawnController: there is no {} spawn area; the entity is skipped", AreaName(areaType)));
    }
    return std::nullopt;
  }
  // The area is drawn once and kept for all attempts below. The clamp holds the index inside the
  // list whatever the draw gives: with three areas, a 3 would become 2.
  const size_t area = static_cast<size_t>(
      std::clamp(Random::Range(0, static_cast<int32_t>(count)), 0, static_cast<int32_t>(count) - 1));
  bool allowOverlap = true;
  // Points into the chosen area's own entry, so the area lists must not change while the attempts
  // run.
  const std::vector<std::string>* layers = nullptr;
  float radius = 0;
  switch (areaType) {
    case SpawnPointAreaType::Circle:
      allowOverlap = _spawnPointAreaCircleList[area].AllowOverlap;
      layers = &_spawnPointAreaCircleList[area].AvoidingLayer;
      radius = _spawnPointAreaCircleList[area].AvoidingRadius;
      break;
    case SpawnPointAreaType::Rectangle:
      allowOverlap = _spawnPointAreaRectangleList[area].AllowOverlap;
      layers = &_spawnPointAreaRectangleList[area].AvoidingLayer;
      radius = _spawnPointAreaRectangleList[area].AvoidingRadius;
      break;
    case SpawnPointAreaType::Bounds:
      allowOverlap = _spawnPointAreaBoundsList[area].AllowOverlap;
      layers = &_spawnPointAreaBoundsList[area].AvoidingLayer;
      radius = _spawnPointAreaBoundsList[area].AvoidingRadius;
      break;
  }
  runtime::Vec3 place;
  for (int32_t attempt = 0; attempt < MaxLoopCount; ++attempt) {
    place = DrawPlace(areaType, area);
    // `layers` is set whenever it is read here, because allowOverlap can only turn false in a case
    // that also sets it. An area that allows overlap returns its first draw.
    if (allowOverlap || PlaceIsFree(place, *layers, radius)) return place;
  }
  if (reports_.First(Problem::AreaOverlap, static_cast<int32_t>(areaType))) {
    Debug::LogError(areaType == SpawnPointAreaType::Bounds
                        ? "Objects could not be not overlapped... Increase the size of the 'Spawn Point Area' or "
                          "decrease the 'Avoiding Radius' or decrease the size of the object"
                        : "Objects could not be not overlapped... Increase the radius of the 'Spawn Point Area' or "
                          "decrease the 'Avoiding Radius' or decrease the size of the object");
  }
  // The last draw is returned although it was not free, so the entity still gets a place.
  return place;
}

bool SpawnController::IsPositionInsideArea(SpawnPointAreaType areaType, runtime::Vec3 position) const {
  // Without this check an empty list would run through its loop below and come out as true.
  if (AreaCount(areaType) == 0) return false;
  switch (areaType) {
    case SpawnPointAreaType::Circle:
      for (const auto& circle : _spawnPointAreaCircleList) {
        const float dx = position.x - circle.Origin.x;
        const float dy = position.y - circle.Origin.y;
        // Comparing squares spares the root, and the edge counts as inside: an offset of (3, 4) in
        // a circle of radius 5 gives 25, which is not above 25.
        if (dx * dx + dy * dy > circle.Radius * circle.Radius) return false;
      }
      return true;
    case SpawnPointAreaType::Rectangle:
      for (const auto& box : _spawnPointAreaRectangleList) {
        if (std::abs(position.x - box.Origin.x) > box.Width / 2 ||
            std::abs(position.y - box.Origin.y) > box.Height / 2) {
          return false;
        }
      }
      return true;
    case SpawnPointAreaType::Bounds:
      for (const auto& bounds : _spawnPointAreaBoundsList) {
        const float dx = std::abs(position.x - bounds.Origin.x);
        const float dy = std::abs(position.y - bounds.Origin.y);
        const bool inOuter = dx <= bounds.OuterBoundsWidth / 2 && dy <= bounds.OuterBoundsHeight / 2;
        const bool inInner = dx <= bounds.InnerBoundsWidth / 2 && dy <= bounds.InnerBoundsHeight / 2;
        // The hole includes its own border. With inner sides of 8 and outer sides of 12, an offset
        // of (5, 0) is in the frame, while (4, 0) is not.
        if (!inOuter || inInner) return false;
      }
      return true;
  }
  return false;
}

std::optional<runtime::Vec3> SpawnController::GetSpawnPositionFromAreaWithExclusion(
    SpawnPointAreaType areaType, SpawnPointAreaType excludingAreaType) {
  if (areaType == excludingAreaType) {
    // The detail is the current pattern, so each pattern with this mistake gets its own log line.
    if (reports_.First(Problem::SameArea, static_cast<int32_t>(_currentPattern))) {
      Debug::LogError(
          fmt::format("{}: Spawn Point Area is same as Excluding Spawn Point Area... Change Excluding "
                      "Spawn Point Area in Pattern Asset",
                      runtime::EnumName(_currentPattern)));
    }
    // This is a place at (0, 0, 0), not an empty result, so the caller cannot see the mistake from
    // it.
    return runtime::Vec3{};
  }
  std::optional<runtime::Vec3> place;
  for (int32_t attempt = 0; attempt < MaxLoopCount; ++attempt) {
    // Each attempt picks an area of the kind anew and may itself take 100 draws, so the worst case
    // is 100 * 100 = 10000 draws.
    place = GetSpawnPositionFromArea(areaType);
    // A kind without areas stays empty however often it is asked, so retrying is pointless.
    if (!place) return std::nullopt;
    // If the excluded kind has no areas, nothing counts as inside it and the first place is
    // accepted.
    if (!IsPositionInsideArea(excludingAreaType, *place)) return place;
  }
  if (reports_.First(Problem::AreaExclusion, static_cast<int32_t>(areaType))) {
    Debug::LogError("Could not get spawn position from area with exclusion... check areas using this function");
    Debug::LogError(fmt::format("Tried to spawn on: {} but could not exclude it from: {}", AreaName(areaType),
                                AreaName(excludingAreaType)));
  }
  return place;
}

}  // namespace game
