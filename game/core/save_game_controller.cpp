// Loading, checking and writing the save file.
#include "game/core/save_game_controller.h"

#include <fmt/format.h>

#include <filesystem>

#include "game/core/save_file.h"
#include "game/diagnostics/debug.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/type_builder.h"
#include "runtime/platform/app_info.h"
#include "runtime/platform/platform_services.h"
#include "runtime/platform/text_file.h"

namespace game {

void SaveGameController::Describe(runtime::TypeBuilder<SaveGameController>& type) {
  type.Property("Hacked", &SaveGameController::Hacked)
      .Property("SaveGameData", &SaveGameController::DumpRecord)
      .Operation("SaveGame", &SaveGameController::SaveGame)
      .Operation("LoadGame", &SaveGameController::LoadGame)
      .Operation("EraseGame", &SaveGameController::EraseGame)
      .Operation("SaveGameIfChanged", &SaveGameController::SaveGameIfChanged);
}

void SaveGameController::Awake() {
  if (!ClaimInstance(this)) return;
  const auto* platform = runtime::PlatformServices::CurrentOrNull();
  if (platform != nullptr && platform->GetDataFolder().Usable()) {
    path_ = std::string(platform->GetDataFolder().File(SaveFile::kFileName));
  }
  LoadGame();
  applicationListener_ =
      runtime::Application::AddListener([this](runtime::Application::Event event) { OnApplicationEvent(event); });
}

void SaveGameController::OnDestroy() {
  runtime::Application::RemoveListener(applicationListener_);
  applicationListener_ = 0;
  ReleaseInstance(this);
}

void SaveGameController::OnApplicationEvent(runtime::Application::Event event) {
  using Event = runtime::Application::Event;
  // The app may never come back from the background or a lost focus (the phone ends it, the player logs out).
  if (event != Event::Pausing && event != Event::FocusLost && event != Event::Quitting) return;
  if (HasUnsavedChanges() && SaveGameIfChanged()) {
    Debug::Log(fmt::format("SaveGameController: saved on {}.", runtime::Application::EventName(event)));
  }
}

void SaveGameController::SaveGame() { WriteFile(); }

std::string SaveGameController::SignedText() {
  _saveGameData.Version = runtime::AppInfo::Version();
  return SaveFile::Sign(_saveGameData);
}

bool SaveGameController::HasUnsavedChanges() { return !_hacked && !path_.empty() && SignedText() != savedText_; }

bool SaveGameController::SaveGameIfChanged() { return HasUnsavedChanges() ? WriteFile() : !_hacked && !path_.empty(); }

bool SaveGameController::WriteFile() {
  if (_hacked) return false;
  const std::string text = SignedText();
  const runtime::Result written = path_.empty() ? runtime::Result::Fail("there is no usable data folder")
                                                 : runtime::TextFile::WriteAtomic(path_, text);
  if (written) {
    savedText_ = text;
    writeFailing_ = false;
    return true;
  }
  if (!writeFailing_) {
    Debug::LogError(fmt::format("SaveGameController: the game cannot be saved ({}).", written.error));
  }
  writeFailing_ = true;
  return false;
}

void SaveGameController::LoadGame() {
  if (path_.empty()) {
    // Nothing can be read or written: play on a fresh record in memory.
    _saveGameData = game::SaveGameData();
    if (!writeFailing_) Debug::LogError("SaveGameController: there is no usable data folder; progress is not kept.");
    writeFailing_ = true;
    return;
  }
  std::error_code missing;
  // Anything else at the path (a folder, say) is unreadable rather than missing, so it is set aside.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path_, missing)) ) {
    EraseGame();
    return;
  }
  _saveGameData = game::SaveGameData();
  const auto text = runtime::TextFile::Read(path_);
  std::string problem;
  if (!text) {
    problem = fmt::format("the save file cannot be read ({})", text.error);
  } else if (auto parsed = SaveFile::Parse(*text); !parsed) {
    problem = fmt::format("the save file is damaged ({})", parsed.error);
  } else {
    _saveGameData = std::move(parsed.value.data);
    if (!parsed.value.hashMatches) {
      _hacked = true;
      Debug::LogWarning("SaveGameController: the save file was changed outside the game; nothing is saved this run.");
    }
    if (_saveGameData.Version != runtime::AppInfo::Version()) {
      // An update asks the privacy questions again; the answers reach the file with the next save.
      _saveGameData.AgeRangeType = AgeRangeType::None;
      _saveGameData.CCPAComplianceEnabled = false;
      _saveGameData.UIRateGameEnabled = true;
    }
    if (!_hacked) savedText_ = SignedText();
    return;
  }
  if (reloadingAfterErase_) {
    // The fresh file just written does not read back: play on the fresh record rather than erase again.
    Debug::LogError(fmt::format("SaveGameController: {}; progress is kept in memory only.", problem));
    return;
  }
  Debug::LogError(fmt::format("SaveGameController: {}; it is kept as {} and the game starts afresh.", problem,
                              SaveFile::kBadFileName));
  KeepBadFile(text ? &*text : nullptr);
  EraseGame();
}

void SaveGameController::EraseGame() {
  _saveGameData = game::SaveGameData();
  if (!WriteFile() || reloadingAfterErase_) return;
  reloadingAfterErase_ = true;
  LoadGame();
  reloadingAfterErase_ = false;
}

void SaveGameController::KeepBadFile(const std::string* text) {
  const std::string bad = path_ + ".bad";
  std::string error;
  bool kept = false;
  if (text != nullptr) {
    const runtime::Result written = runtime::TextFile::WriteAtomic(bad, *text);
    kept = written.ok();
    error = written.error;
  } else {
    std::error_code code;
    std::filesystem::remove_all(bad, code);
    std::filesystem::rename(path_, bad, code);
    kept = !code;
    if (code) error = code.message();
  }
  if (!kept) Debug::LogError(fmt::format("SaveGameController: the damaged save file could not be kept ({}).", error));
}

FAIRWAY_REGISTER_COMPONENT(SaveGameController);

}  // namespace game
