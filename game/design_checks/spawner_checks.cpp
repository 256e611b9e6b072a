// The spawn controller's and the pattern asset's design-time checks: spawn points, difficulty tables, areas,
// entities, indicators and the pattern asset's hiding switches.
#include <fmt/format.h>

#include <limits>
#include <set>

#include "game/design_checks/design_check.h"
#include "game/design_checks/scene_json.h"
#include "game/spawner/pattern_asset.h"
#include "game/spawner/spawn_types.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/load_context.h"

namespace game {
namespace {

using Json = nlohmann::json;
using AreaType = SpawnTypes::SpawnPointAreaType;
using EditorSpawnPointType = SpawnTypes::EditorSpawnPointType;
using PatternType = SpawnTypes::PatternType;

const char* AreaListField(AreaType area) {
  switch (area) {
    case AreaType::Circle:
      return "_spawnPointAreaCircleList";
    case AreaType::Rectangle:
      return "_spawnPointAreaRectangleList";
    case AreaType::Bounds:
      return "_spawnPointAreaBoundsList";
  }
  // Reached only by a value outside the three enumerators, which is then treated as a circle.
  return "_spawnPointAreaCircleList";
}

// A missing key and a value that is not an array both count as 0, so callers report them just like
// an empty list.
size_t ListSize(const Json& block, const char* key) {
  auto it = block.find(key);
  return it != block.end() && it->is_array() ? it->size() : 0;
}

// One pass over one scene, with results carried from step to step in the members. SpawnPoints
// fills pointTypes_, which Patterns needs to judge spawn points and destinations; Patterns sets
// patternFile_ and returns the pattern names, which Difficulty needs for its rows. Findings are
// appended to the caller's list, and a failed check does not stop the later steps.
class SpawnerCheck {
 public:
  SpawnerCheck(const DesignCheck::Sources& sources, DesignFindings& out) : sources_(sources), out_(out) {}

  void Run() {
    SceneJson scene(sources_.scene);
    auto spawner = scene.First("SpawnController");
    // A scene without a spawn controller has nothing to check and yields no findings.
    if (!spawner) return;
    controllerPath_ = spawner->objectPath;
    fields_ = spawner->component;
    // Must come before Patterns: with pointTypes_ still empty, every spawn point a pattern names
    // would be reported as absent.
    SpawnPoints(*spawner->object);
    const std::set<PatternType> patterns = Patterns(scene);
    Difficulty(patterns);
  }

 private:
  // The place reads as object path, component, field, for example
  // "SpawnController/SpawnController._currentLevel" for a controller at the root.
  void Scene(const std::string& field, std::string message) {
    out_.push_back({sources_.sceneName, controllerPath_ + "/SpawnController." + field, std::move(message)});
  }
  // Files the finding under the pattern asset, so it may only be used once Patterns has set
  // patternFile_.
  void Asset(const std::string& place, std::string message) {
    out_.push_back({patternFile_, place, std::move(message)});
  }

  // Spawn points are the controller's children, each named once, and its children are nothing else.
  void SpawnPoints(const Json& object) {
    std::set<std::string> children;
    if (auto list = object.find("children"); list != object.end() && list->is_array()) {
      // Full paths are stored because _spawnPointTransform is compared as a full path. Only direct
      // children enter, so a transform that names a grandchild is reported.
      for (const Json& child : *list) children.insert(controllerPath_ + "/" + SceneJson::Text(child, "name"));
    }
    std::set<std::string> referenced;
    const Json points = fields_->value("_spawnPointDataList", Json::array());
    for (size_t i = 0; i < points.size(); ++i) {
      const std::string place = fmt::format("_spawnPointDataList[{}]", i);
      // An entry without a type counts as SpawnPoint1, so two such entries make the second one a
      // duplicate.
      const std::string typeName = SceneJson::Text(points[i], "_spawnPointType", "SpawnPoint1");
      auto type = runtime::EnumFromName<SpawnTypes::SpawnPointType>(typeName);
      // The type is converted to the editor's enumeration before it is stored, as that is the kind
      // patterns refer to. The insert doubles as the duplicate test: it fails when an earlier
      // entry already took the type.
      if (!type) {
        Scene(place + "._spawnPointType", "unknown spawn point type " + typeName);
      } else if (!pointTypes_.insert(SpawnTypes::EnumConverter(*type)).second) {
        Scene(place + "._spawnPointType", typeName + " is used by an earlier spawn point too");
      }
      const std::string transform = SceneJson::Text(points[i], "_spawnPointTransform");
      // A missing transform reads as an empty string, which can match no child because each stored
      // path starts with the controller's path and a slash.
      if (children.count(transform) == 0) {
        Scene(place + "._spawnPointTransform",
              "\"" + transform + "\" is not a child of " + controllerPath_ + "; spawn points are its children");
      }
      referenced.insert(transform);
    }
    // The reverse direction: the loop above finds entries without a child, this one finds children
    // without an entry. They come out in sorted order, not file order.
    for (const std::string& child : children) {
      if (referenced.count(child) == 0) {
        out_.push_back({sources_.sceneName, child,
                        "a child of the spawn controller that is no spawn point; its children are its spawn points "
                        "only (remove it or add it to _spawnPointDataList)"});
      }
    }
  }

  // The pattern asset through the asset registry, read as the game reads it; the names of its patterns.
  std::set<PatternType> Patterns(const SceneJson& scene) {
    std::set<PatternType> names;
    auto registry = scene.First("AssetController");
    const std::string patternPath = registry ? SceneJson::Text(*registry->component, "PatternAsset") : "";
    const std::string entityPath = registry ? SceneJson::Text(*registry->component, "EntityAsset") : "";
    // Set before the first early return, because Rows tells by it whether an asset was named at
    // all. It stays empty without a registry or a PatternAsset entry.
    patternFile_ = patternPath;
    if (patternPath.empty()) {
      out_.push_back({sources_.sceneName, (registry ? registry->objectPath : "AssetController") + "/AssetController",
                      "no PatternAsset: the pattern spawner would spawn nothing"});
      return names;
    }
    // On an unreadable asset the file name is set but the returned set is empty, so the names in
    // the difficulty rows are reported as well.
    auto json = DesignCheck::ReadAsset(sources_, patternPath);
    if (!json) {
      Asset("", "missing or malformed JSON");
      return names;
    }
    PatternAsset asset;
    runtime::LoadContext context(patternPath, nullptr);
    // The codec turns the JSON into the typed asset, and the checks below work on that. When it
    // fails, its own error text becomes the finding.
    if (runtime::Result read = runtime::FieldCodec<PatternAsset>::Read(*json, asset, context); !read) {
      out_.push_back({patternPath, "", read.error});
      return names;
    }
    std::set<std::string> entities;
    // Failure here does not end the check. The entity set stays empty, so each pattern entity
    // other than Any is reported too.
    if (auto entityJson = DesignCheck::ReadAsset(sources_, entityPath)) {
      const Json dictionary = entityJson->value("EntityDataDictionary", Json::object());
      for (auto it = dictionary.begin(); it != dictionary.end(); ++it) entities.insert(it.key());
    } else {
      out_.push_back({entityPath.empty() ? sources_.sceneName : entityPath, entityPath.empty() ? "AssetController" : "",
                      "no readable EntityAsset: no pattern entity can be placed"});
    }
    const std::set<std::string> pools = ObjectPools(scene);

    // All names are gathered before any pattern is checked, since a compatibility list may name a
    // pattern that comes later in the dictionary.
    for (const auto& [type, pattern] : asset.PatternDictionary) names.insert(type);
    if (names.count(PatternType::Pattern1) == 0) {
      Asset("PatternDictionary", "no Pattern1: every fallback of the spawner chooses Pattern1");
    }
    for (const auto& [type, pattern] : asset.PatternDictionary) {
      // Places grow from this base level by level, such as
      // "PatternDictionary.Pattern1.SpawnPointDataList[0].PatternEntityDataList[2].EntityType".
      const std::string base = std::string("PatternDictionary.") + std::string(runtime::EnumName(type));
      for (PatternType compatible : pattern.PatternCompatibilityList) {
        if (names.count(compatible) == 0) {
          Asset(base + ".PatternCompatibilityList",
                std::string(runtime::EnumName(compatible)) + " is not a pattern of this asset");
        }
      }
      for (size_t p = 0; p < pattern.SpawnPointDataList.size(); ++p) {
        const PatternSpawnPointData& point = pattern.SpawnPointDataList[p];
        const std::string at = fmt::format("{}.SpawnPointDataList[{}]", base, p);
        // Only the field the chosen kind uses is checked: the area here, or the single spawn point
        // in the other branch. A leftover value in the unused one is not looked at.
        if (point.PatternSpawnPointType == SpawnTypes::PatternSpawnPointType::SpawnPointArea) {
          Area(at + ".SpawnPointArea", point.SpawnPointArea);
          if (point.ExcludeSpawnPointArea) {
            Area(at + ".ExcludingSpawnPointArea", point.ExcludingSpawnPointArea);
            // Compares the kind of area, not its geometry: Circle excluded from Circle is
            // reported, while a Circle and a Rectangle that overlap are not.
            if (point.ExcludingSpawnPointArea == point.SpawnPointArea) {
              Asset(at + ".ExcludingSpawnPointArea",
                    std::string(runtime::EnumName(type)) +
                        ": Spawn Point Area is same as Excluding Spawn Point Area... Change Excluding Spawn Point "
                        "Area in Pattern Asset");
            }
          }
        } else {
          SpawnPoint(at + ".SpawnPointType", point.SpawnPointType);
        }
        for (size_t e = 0; e < point.PatternEntityDataList.size(); ++e) {
          const PatternEntityData& entity = point.PatternEntityDataList[e];
          const std::string entityAt = fmt::format("{}.PatternEntityDataList[{}]", at, e);
          const std::string entityName(runtime::EnumName(entity.EntityType));
          // Any is exempt from the lookup; every other type must appear by its enumerator name as
          // a key of EntityDataDictionary.
          if (entity.EntityType != SpawnTypes::EditorEntityType::Any && entities.count(entityName) == 0) {
            Asset(entityAt + ".EntityType", entityName + " has no entry in the EntityAsset " + entityPath);
          }
          // The indicator type matters only while UseIndicator is on, and the destination below
          // only while UseDestination is on.
          if (entity.UseIndicator && pools.count(std::string(runtime::EnumName(entity.IndicatorObjectType))) == 0) {
            Asset(entityAt + ".IndicatorObjectType",
                  std::string(runtime::EnumName(entity.IndicatorObjectType)) + " has no object pool");
          }
          if (entity.UseDestination) SpawnPoint(entityAt + ".DestinationType", entity.DestinationType);
        }
      }
    }
    // The switches are applied to a copy, and whatever that changes is a value the asset holds
    // although it is hidden. Both sides are written by the codec instead of using the file's own
    // JSON, so a default the file leaves out does not show up as a difference.
    PatternAsset cleaned = asset;
    cleaned.ApplyHidingSwitches();
    Json before;
    Json after;
    runtime::FieldCodec<PatternAsset>::Write(asset, before);
    runtime::FieldCodec<PatternAsset>::Write(cleaned, after);
    // The whole documents are compared first; only when they differ is each pattern compared, to
    // name the ones concerned.
    if (before != after) {
      for (const auto& [type, pattern] : asset.PatternDictionary) {
        const std::string name(runtime::EnumName(type));
        if (before["PatternDictionary"][name] != after["PatternDictionary"][name]) {
          Asset("PatternDictionary." + name, "holds a value its Hide switch hides; the editor would reset it");
        }
      }
    }
    return names;
  }

  // The mismatch is filed under the pattern that asks for the area, though the empty list is the
  // controller's.
  void Area(const std::string& place, AreaType area) {
    if (ListSize(*fields_, AreaListField(area)) == 0) {
      Asset(place, std::string("uses the ") + std::string(runtime::EnumName(area)) + " area, but " + controllerPath_ +
                       " has none (" + AreaListField(area) + " is empty)");
    }
  }

  void SpawnPoint(const std::string& place, EditorSpawnPointType point) {
    // Values below kFirstSpawnPoint pass unchecked; from there on the point must be among those
    // SpawnPoints collected.
    if (static_cast<int32_t>(point) < SpawnTypes::kFirstSpawnPoint) return;
    if (pointTypes_.count(point) == 0) {
      Asset(place, std::string(runtime::EnumName(point)) + " is not a spawn point of " + controllerPath_);
    }
  }

  // An unreadable catalogue adds no finding of its own but gives an empty set, so each indicator
  // in use is then reported as having no pool.
  std::set<std::string> ObjectPools(const SceneJson& scene) const {
    std::set<std::string> pools;
    auto controller = scene.First("PoolController");
    // The scene's own catalogue, or the game's one among the packaged resources.
    std::string path = controller ? SceneJson::Text(*controller->component, "_poolCollection") : "";
    if (path.empty()) path = "resources/PoolCollection/PoolCollection.json";
    if (auto json = DesignCheck::ReadAsset(sources_, path)) {
      for (const Json& entry : json->value("PooledObjectDictionary", Json::array())) {
        pools.insert(SceneJson::Text(entry, "Type"));
      }
    }
    return pools;
  }

  // Only the table of the chosen mode is reported when empty, but the rows of both tables are
  // checked whatever the mode.
  void Difficulty(const std::set<PatternType>& patterns) {
    const std::string mode = SceneJson::Text(*fields_, "_difficultyType", "Score");
    const Json scoreRows = fields_->value("_scoreDifficultyDataList", Json::array());
    const Json levelRows = fields_->value("_levelDifficultyDataList", Json::array());
    const auto overlap = static_cast<size_t>(SceneJson::Number(*fields_, "_numberOfPatternNotToOverlap", 1));
    if (mode == "Score" && scoreRows.empty()) {
      Scene("_scoreDifficultyDataList", "Score Difficulty Data List is empty... This will always trigger Pattern 1");
    }
    if (mode == "Level" && levelRows.empty()) {
      Scene("_levelDifficultyDataList", "Level Difficulty Data List is empty... This will always trigger Pattern 1");
    }
    // The lowest possible value lets a first row with an upper value of 0 pass.
    int64_t lastUpper = std::numeric_limits<int64_t>::min();
    for (size_t i = 0; i < scoreRows.size(); ++i) {
      const std::string at = fmt::format("_scoreDifficultyDataList[{}]", i);
      const Json& range = scoreRows[i].value("ScoreRange", Json::array({0, 0}));
      // Only the upper value is compared. A range that is not a pair, or whose second item is not
      // a number, counts as 0.
      const int64_t upper = range.is_array() && range.size() == 2 && range[1].is_number() ? range[1].get<int64_t>() : 0;
      if (upper <= lastUpper) {
        Scene(at + ".ScoreRange", fmt::format("upper value {} is not above the row before ({}); rows go in "
                                              "ascending score order",
                                              upper, lastUpper));
      }
      // Taken over even from a row just reported, so each row is measured against its direct
      // neighbour. With uppers 100, 50, 80 only the 50 is reported.
      lastUpper = upper;
      Rows(at, scoreRows[i], patterns, overlap);
    }
    for (size_t i = 0; i < levelRows.size(); ++i) {
      const std::string at = fmt::format("_levelDifficultyDataList[{}]", i);
      const auto level = static_cast<int64_t>(SceneJson::Number(levelRows[i], "Level", 0));
      // Each row is judged by its own position, so one wrong number does not spread: levels 1, 3,
      // 3 give a single finding, on the second row. A row without a level reads as 0 and is
      // reported.
      if (level != static_cast<int64_t>(i) + 1) {
        Scene(at + ".Level",
              fmt::format("level {} where {} belongs: levels are numbered 1, 2, 3 … in order", level, i + 1));
      }
      Rows(at, levelRows[i], patterns, overlap);
    }
    if (mode == "Level" && !levelRows.empty()) {
      const auto current = static_cast<int64_t>(SceneJson::Number(*fields_, "_currentLevel", 0));
      // The round starts on the row at that position; past the last row the table has no row for it.
      const auto last = static_cast<int64_t>(levelRows.size()) - 1;
      // _currentLevel is a position counted from 0, whereas Level counts from 1. With three rows 0
      // to 2 are valid, and 2 means the row of level 3.
      if (current < 0 || current > last) {
        Scene("_currentLevel", fmt::format("{} is outside the level table (0 to {})", current, last));
      }
    }
  }

  void Rows(const std::string& at, const Json& row, const std::set<PatternType>& patterns, size_t overlap) {
    const Json list = row.value("PatternList", Json::array());
    for (size_t j = 0; j < list.size(); ++j) {
      const std::string name = list[j].is_string() ? list[j].get<std::string>() : "";
      auto type = runtime::EnumFromName<PatternType>(name);
      // Without a named pattern asset only unknown names are reported; testing membership would
      // flag every entry for a problem Patterns has already reported once.
      if (!type || (!patternFile_.empty() && patterns.count(*type) == 0)) {
        Scene(fmt::format("{}.PatternList[{}]", at, j), name + " is not a pattern of " + patternFile_);
      }
    }
    // The list needs at least one pattern more than the overlap number: with 2, a list of 3 passes
    // and a list of 2 is reported. An empty list or an overlap of 0 skips the test.
    if (!list.empty() && overlap > 0 && list.size() <= overlap) {
      Scene(at + ".PatternList", "'Number of Pattern Not To Overlap' cannot be more than total pattern number - 1");
    }
  }

  const DesignCheck::Sources& sources_;
  DesignFindings& out_;
  std::string controllerPath_;
  // Points to the controller's component inside the scene document. Run sets it before any method
  // that dereferences it is called.
  const Json* fields_ = nullptr;
  std::string patternFile_;
  // The spawn point types the controller offers, filled by SpawnPoints and read by SpawnPoint.
  std::set<EditorSpawnPointType> pointTypes_;
};

}  // namespace

DesignFindings DesignCheck::Spawner(const Sources& sources) {
  DesignFindings out;
  // The checker keeps references to sources and out, so it lives for this statement only; the
  // findings remain in out.
  SpawnerCheck(sources, out).Run();
  return out;
}

}  // namespace game
