// Reads the project's files as plain data: nothing of the game is started to make its README.
#include "game/docs_tools/readme_project.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>

#include "game/audio/audio_controller.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/load_context.h"
#include "runtime/core/result.h"
#include "runtime/platform/text_file.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Collects a project folder's credits, store links and sound clip names into one
// ReadmeGenerator::Sources. Load drives the rest: it parses each file to JSON, searches the
// scene's object tree for the controllers it needs, and follows the audio controller to its data
// file for the clips. The credits are required, so their failure ends the load. A scene or audio
// file that is absent or malformed just leaves its part of the result at the defaults.
std::optional<Json> ReadJson(const std::filesystem::path& file) {
  auto text = runtime::TextFile::Read(file.string());
  if (!text) return std::nullopt;
  // With exceptions switched off, malformed text comes back as a discarded value, so a bad file
  // and an unreadable one both end as nullopt.
  Json json = Json::parse(*text, nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  return json;
}

// The first component block of a type anywhere in the scene's objects.
const Json* FindComponent(const Json& objects, const std::string& type) {
  // Also ends the recursion for a "children" value that is not an array.
  if (!objects.is_array()) return nullptr;
  for (const Json& object : objects) {
    if (!object.is_object()) continue;
    if (auto components = object.find("components"); components != object.end() && components->is_array()) {
      for (const Json& component : *components) {
        // The pointer leads into the caller's tree and is good only while that tree lives.
        if (component.is_object() && component.value("type", "") == type) return &component;
      }
    }
    // The search goes depth first: an object's own components, then its children, then its next
    // sibling.
    if (auto children = object.find("children"); children != object.end()) {
      if (const Json* found = FindComponent(*children, type)) return found;
    }
  }
  return nullptr;
}

std::string Text(const Json& block, const char* key) {
  auto it = block.find(key);
  return it != block.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Clip names in sound-effect order, as the audio controller keys them.
std::vector<std::string> SoundClipNames(const std::filesystem::path& audioFile) {
  std::vector<std::string> names;
  auto json = ReadJson(audioFile);
  if (!json || !json->is_object()) return names;
  auto dictionary = json->find("SoundEffectDictionary");
  if (dictionary == json->end() || !dictionary->is_object()) return names;
  // The map sorts by enum value, so the order of keys in the file does not matter.
  std::map<AudioController::SoundEffectType, std::string> ordered;
  for (auto it = dictionary->begin(); it != dictionary->end(); ++it) {
    auto type = runtime::EnumFromName<AudioController::SoundEffectType>(it.key());
    // Unknown effect names and malformed entries are dropped without leaving a gap in the list.
    if (!type || !it.value().is_object()) continue;
    const std::string clip = Text(it.value(), "AudioClip");
    // "sounds/Hit.wav" becomes "Hit".
    if (!clip.empty()) ordered[*type] = std::filesystem::path(clip).stem().string();
  }
  for (auto& [type, name] : ordered) names.push_back(std::move(name));
  return names;
}

}  // namespace

runtime::ResultOf<ReadmeGenerator::Sources> ReadmeProject::Load(const std::string& projectFolder) {
  ReadmeGenerator::Sources out;
  // Trailing slashes go, so "games/golf//" gives the data path "games/golf/assets"; a lone "/" is
  // kept.
  std::string folder = projectFolder;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  const std::filesystem::path assets = std::filesystem::path(folder) / "assets";
  out.dataPath = folder + "/assets";

  const std::filesystem::path creditsFile = assets / "data" / "credits.json";
  auto credits = ReadJson(creditsFile);
  if (!credits) return runtime::Result::Fail(creditsFile.string() + ": missing or malformed JSON");
  runtime::LoadContext context(creditsFile.string(), nullptr);
  FAIRWAY_TRY(runtime::FieldCodec<BitbucketAsset>::Read(*credits, out.credits, context));

  if (auto scene = ReadJson(assets / "scenes" / "Game.json"); scene && scene->is_object()) {
    // This copy must outlive both searches below, because the pointers they return lead into it.
    const Json objects = scene->value("objects", Json::array());
    if (const Json* game = FindComponent(objects, "GameController")) {
      ReadmeGenerator::StoreLinks links;
      links.AndroidURL = Text(*game, "_androidURL");
      links.IOSURL = Text(*game, "_iOSURL");
      // An id that is missing, or written as a string or a fraction, leaves AppleID at 0.
      if (auto id = game->find("_appleID"); id != game->end() && id->is_number_integer())
        links.AppleID = id->get<int64_t>();
      out.store = links;
    }
    if (const Json* audio = FindComponent(objects, "AudioController")) {
      const std::string audioAsset = Text(*audio, "_audioAsset");
      if (!audioAsset.empty()) out.soundClipNames = SoundClipNames(assets / audioAsset);
    }
  }
  return out;
}

}  // namespace game
