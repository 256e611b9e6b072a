// The pattern spawner's vocabulary: which entity, which spawn point or area, which pattern, which difficulty.
#pragma once

#include <cstdint>

#include "runtime/core/enum_names.h"

namespace game {

// Holds the enumerations that the spawner's data and code share, and the two conversions between a
// place as a pattern names it and a spawn point of the controller. The editor enumerations put
// extra choices in front of the real ones, so the same name has a different value on each side:
// one higher for entities, four higher for spawn points. EnumConverter adds that shift for spawn
// points, and SpawnPointIndex takes it off again. The counts below are written by hand and have to
// change together with the enumerators.
struct SpawnTypes {
  // Any draws one of the others.
  FAIRWAY_ENUM(EditorEntityType, Any = 0, GolfBall = 1, PlayerAttack = 2, Goose = 3, Crocodile = 4);
  // Each value is one below its EditorEntityType namesake, as there is no Any here. A plain cast
  // between the two would turn Goose (2) into PlayerAttack.
  FAIRWAY_ENUM(EntityType, GolfBall = 0, PlayerAttack = 1, Goose = 2, Crocodile = 3);
  // The first four are places that are not spawn points; SpawnPointN is the spawn point of SpawnPointType N - 1.
  FAIRWAY_ENUM(EditorSpawnPointType, Player = 0, Transform = 1, AnySpawnPoint = 2, Position = 3, SpawnPoint1 = 4,
               SpawnPoint2 = 5, SpawnPoint3 = 6, SpawnPoint4 = 7, SpawnPoint5 = 8, SpawnPoint6 = 9, SpawnPoint7 = 10,
               SpawnPoint8 = 11, SpawnPoint9 = 12, SpawnPoint10 = 13, SpawnPoint11 = 14, SpawnPoint12 = 15,
               SpawnPoint13 = 16, SpawnPoint14 = 17, SpawnPoint15 = 18, SpawnPoint16 = 19, SpawnPoint17 = 20,
               SpawnPoint18 = 21, SpawnPoint19 = 22, SpawnPoint20 = 23, SpawnPoint21 = 24, SpawnPoint22 = 25,
               SpawnPoint23 = 26, SpawnPoint24 = 27, SpawnPoint25 = 28, SpawnPoint26 = 29, SpawnPoint27 = 30,
               SpawnPoint28 = 31, SpawnPoint29 = 32, SpawnPoint30 = 33, SpawnPoint31 = 34, SpawnPoint32 = 35,
               SpawnPoint33 = 36, SpawnPoint34 = 37, SpawnPoint35 = 38, SpawnPoint36 = 39, SpawnPoint37 = 40,
               SpawnPoint38 = 41, SpawnPoint39 = 42, SpawnPoint40 = 43, SpawnPoint41 = 44, SpawnPoint42 = 45,
               SpawnPoint43 = 46, SpawnPoint44 = 47, SpawnPoint45 = 48, SpawnPoint46 = 49, SpawnPoint47 = 50,
               SpawnPoint48 = 51, SpawnPoint49 = 52, SpawnPoint50 = 53);
  // Names count from 1 and values from 0, so SpawnPoint7 is 6. The values must stay without gaps,
  // because AddSpawnpoint counts through them and casts the number back.
  FAIRWAY_ENUM(SpawnPointType, SpawnPoint1 = 0, SpawnPoint2 = 1, SpawnPoint3 = 2, SpawnPoint4 = 3, SpawnPoint5 = 4,
               SpawnPoint6 = 5, SpawnPoint7 = 6, SpawnPoint8 = 7, SpawnPoint9 = 8, SpawnPoint10 = 9, SpawnPoint11 = 10,
               SpawnPoint12 = 11, SpawnPoint13 = 12, SpawnPoint14 = 13, SpawnPoint15 = 14, SpawnPoint16 = 15,
               SpawnPoint17 = 16, SpawnPoint18 = 17, SpawnPoint19 = 18, SpawnPoint20 = 19, SpawnPoint21 = 20,
               SpawnPoint22 = 21, SpawnPoint23 = 22, SpawnPoint24 = 23, SpawnPoint25 = 24, SpawnPoint26 = 25,
               SpawnPoint27 = 26, SpawnPoint28 = 27, SpawnPoint29 = 28, SpawnPoint30 = 29, SpawnPoint31 = 30,
               SpawnPoint32 = 31, SpawnPoint33 = 32, SpawnPoint34 = 33, SpawnPoint35 = 34, SpawnPoint36 = 35,
               SpawnPoint37 = 36, SpawnPoint38 = 37, SpawnPoint39 = 38, SpawnPoint40 = 39, SpawnPoint41 = 40,
               SpawnPoint42 = 41, SpawnPoint43 = 42, SpawnPoint44 = 43, SpawnPoint45 = 44, SpawnPoint46 = 45,
               SpawnPoint47 = 46, SpawnPoint48 = 47, SpawnPoint49 = 48, SpawnPoint50 = 49);
  // A new kind needs its own case in the controller's switches; DrawPlace would otherwise read it
  // as Bounds.
  FAIRWAY_ENUM(SpawnPointAreaType, Circle = 0, Rectangle = 1, Bounds = 2);
  // Pattern<n> has the value n - 1. SpawnReports keeps a separate mark for details 0 to 62, so all
  // 50 patterns are reported apart from each other.
  FAIRWAY_ENUM(PatternType, Pattern1 = 0, Pattern2 = 1, Pattern3 = 2, Pattern4 = 3, Pattern5 = 4, Pattern6 = 5,
               Pattern7 = 6, Pattern8 = 7, Pattern9 = 8, Pattern10 = 9, Pattern11 = 10, Pattern12 = 11, Pattern13 = 12,
               Pattern14 = 13, Pattern15 = 14, Pattern16 = 15, Pattern17 = 16, Pattern18 = 17, Pattern19 = 18,
               Pattern20 = 19, Pattern21 = 20, Pattern22 = 21, Pattern23 = 22, Pattern24 = 23, Pattern25 = 24,
               Pattern26 = 25, Pattern27 = 26, Pattern28 = 27, Pattern29 = 28, Pattern30 = 29, Pattern31 = 30,
               Pattern32 = 31, Pattern33 = 32, Pattern34 = 33, Pattern35 = 34, Pattern36 = 35, Pattern37 = 36,
               Pattern38 = 37, Pattern39 = 38, Pattern40 = 39, Pattern41 = 40, Pattern42 = 41, Pattern43 = 42,
               Pattern44 = 43, Pattern45 = 44, Pattern46 = 45, Pattern47 = 46, Pattern48 = 47, Pattern49 = 48,
               Pattern50 = 49);
  FAIRWAY_ENUM(PatternSpawnPointType, SpawnPoint = 0, SpawnPointArea = 1);
  FAIRWAY_ENUM(PatternDestinationPointType, SpawnPoint = 0, Custom = 1);
  FAIRWAY_ENUM(DifficultyType, Score = 0, Level = 1);
  // Only a label for the designer.
  FAIRWAY_ENUM(DifficultyLevelType, Easy = 0, EasyMedium = 1, Medium = 2, MediumHard = 3, Hard = 4);

  // Counts EntityType, so Any is not included.
  static constexpr int32_t kEntityTypeCount = 4;
  // Ends the search for an unused type in AddSpawnpoint and bounds the result of SpawnPointIndex.
  static constexpr int32_t kSpawnPointTypeCount = 50;
  static constexpr int32_t kPatternTypeCount = 50;
  // Equals EditorSpawnPointType::SpawnPoint1 and has to move with it if another special place is
  // put in front.
  static constexpr int32_t kFirstSpawnPoint = 4;

  // The spawn point a place names; the place of value v names SpawnPointType v - 4.
  static constexpr EditorSpawnPointType EnumConverter(SpawnPointType point) {
    // SpawnPoint1 goes from 0 to 4 and SpawnPoint50 from 49 to 53. The result is never below 4 for
    // a declared type, so it cannot match Player, Transform, AnySpawnPoint or Position.
    return static_cast<EditorSpawnPointType>(static_cast<int32_t>(point) + kFirstSpawnPoint);
  }
  // -1 for the places that are no spawn point.
  static constexpr int32_t SpawnPointIndex(EditorSpawnPointType place) {
    // SpawnPoint3 has the value 6 and gives 2, while Player gives -4.
    const int32_t index = static_cast<int32_t>(place) - kFirstSpawnPoint;
    // Both ends are checked, so every negative index becomes the same -1, and so does a value past
    // SpawnPoint50.
    return index >= 0 && index < kSpawnPointTypeCount ? index : -1;
  }
};

}  // namespace game
