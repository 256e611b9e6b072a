// Loading, checking and writing the save file.
#include "game/core/save_game_controller.h"

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <utility>

#include "game/core/save_backups.h"
#include "game/core/save_file.h"
#include "game/diagnostics/debug.h"
#include "runtime/core/engine.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/type_builder.h"
#include "runtime/platform/app_info.h"
#include "runtime/platform/platform_services.h"
#include "runtime/platform/text_file.h"

namespace game {

// The end-of-frame step that writes what the frame asked for.
class SaveAtEndOfFrame : public runtime::System {
 public:
  explicit SaveAtEndOfFrame(runtime::Handle<SaveGameController> store) : store_(store) {}
  void OnEndOfFrame() override {
    if (SaveGameController* store = store_.Get()) store->FlushPendingSave();
  }

 private:
  runtime::Handle<SaveGameController> store_;
};

namespace {

// A save's text differs from the last by a few digits (one more coin); room for far more than that keeps a
// round's saves in the same buffers.
constexpr size_t kTextRoom = 1024;

void MakeRoom(std::string& buffer, size_t size) {
  if (buffer.capacity() < size + kTextRoom / 2) buffer.reserve(size + kTextRoom);
}

void CopyText(const std::string& from, std::string& to) {
  MakeRoom(to, from.size());
  to.assign(from);
}

}  // namespace

void SaveGameController::Describe(runtime::TypeBuilder<SaveGameController>& type) {
  type.Property("Hacked", &SaveGameController::Hacked)
      .Property("SaveGameData", &SaveGameController::DumpRecord)
      .Property("SavePending", &SaveGameController::SavePending)
      .Property("WriteCount", &SaveGameController::WriteCount)
      .Operation("SaveGame", &SaveGameController::SaveGame)
      .Operation("RequestSave", &SaveGameController::RequestSave)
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
  // The end of every frame writes what the frame asked for; the step holds only a handle, so it outlives this
  // controller harmlessly.
  runtime::Engine::Current().AddSystem(std::make_unique<SaveAtEndOfFrame>(runtime::Handle<SaveGameController>(this)));
  applicationListener_ =
      runtime::Application::AddListener([this](runtime::Application::Event event) { OnApplicationEvent(event); });
}

void SaveGameController::FlushPendingSave() {
  if (!savePending_) return;
  savePending_ = false;
  WriteFile();
}

void SaveGameController::OnDestroy() {
  // A request of the last frame still reaches the disk.
  FlushPendingSave();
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

void SaveGameController::SaveGame() {
  const runtime::Engine* engine = runtime::Engine::CurrentOrNull();
  if (engine != nullptr && engine->InFrame()) {
    savePending_ = true;
    return;
  }
  savePending_ = false;
  WriteFile();
}

void SaveGameController::RequestSave() { SaveGame(); }

const std::string& SaveGameController::SignedText() {
  _saveGameData.Version = runtime::AppInfo::Version();
  SaveFile::SignInto(_saveGameData, signedText_);
  MakeRoom(signedText_, signedText_.size());
  return signedText_;
}

bool SaveGameController::HasUnsavedChanges() {
  return !_hacked && !leavingFileAlone_ && !path_.empty() && SignedText() != savedText_;
}

bool SaveGameController::SaveGameIfChanged() { return HasUnsavedChanges() ? WriteFile() : !_hacked && !path_.empty(); }

bool SaveGameController::WriteFile() {
  if (_hacked || leavingFileAlone_) return false;
  const std::string& text = SignedText();
  const runtime::Result written = path_.empty() ? runtime::Result::Fail("there is no usable data folder")
                                                : runtime::TextFile::WriteAtomic(path_, text);
  if (written) {
    ++writeCount_;
    CopyText(text, savedText_);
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
  _saveGameData = game::SaveGameData();
  // A file left alone earlier in the run is looked at again: it may have been made readable meanwhile.
  const bool wasLeftAlone = std::exchange(leavingFileAlone_, false);
  // A link is read through; one that leads nowhere counts as no file, and the first save replaces the link itself.
  std::error_code code;
  const auto status = std::filesystem::status(path_, code);
  if (status.type() == std::filesystem::file_type::not_found) {
    EraseGame();
    return;
  }
  if (status.type() != std::filesystem::file_type::regular) {
    // A folder, a pipe or a device is nothing the game wrote; reading a pipe would even wait for ever.
    LeaveFileAlone(fmt::format("the save file cannot be read ({})",
                               code ? code.message() : std::string("it is not a regular file")),
                   wasLeftAlone);
    return;
  }
  const auto size = std::filesystem::file_size(path_, code);
  std::string problem;
  if (!code && size > SaveFile::kMaxFileBytes) {
    problem = fmt::format("the save file is damaged (it is larger than {} bytes)", SaveFile::kMaxFileBytes);
  } else {
    const auto text = runtime::TextFile::Read(path_);
    if (!text) {
      LeaveFileAlone(fmt::format("the save file cannot be read ({})", text.error), wasLeftAlone);
      return;
    }
    auto parsed = SaveFile::Parse(*text);
    if (!parsed) {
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
      if (!_hacked) CopyText(SignedText(), savedText_);
      return;
    }
  }
  if (reloadingAfterErase_) {
    // The fresh file just written does not read back: play on the fresh record rather than erase again.
    Debug::LogError(fmt::format("SaveGameController: {}; progress is kept in memory only.", problem));
    return;
  }
  SetDamagedFileAside(problem);
}

void SaveGameController::EraseGame() {
  _saveGameData = game::SaveGameData();
  if (!WriteFile() || reloadingAfterErase_) return;
  reloadingAfterErase_ = true;
  LoadGame();
  reloadingAfterErase_ = false;
}

void SaveGameController::LeaveFileAlone(const std::string& problem, bool saidSo) {
  _saveGameData = game::SaveGameData();
  leavingFileAlone_ = true;
  if (saidSo) return;
  Debug::LogError(fmt::format("SaveGameController: {}; it is left as it is and nothing is saved this run.", problem));
}

void SaveGameController::SetDamagedFileAside(const std::string& problem) {
  const runtime::ResultOf<std::string> kept = SaveBackups::Keep(path_, std::chrono::system_clock::now());
  if (!kept) {
    LeaveFileAlone(fmt::format("{}, and no copy of it can be kept ({})", problem, kept.error), false);
    return;
  }
  Debug::LogError(fmt::format("SaveGameController: {}; it is kept as {} and the game starts afresh.", problem, *kept));
  EraseGame();
}

FAIRWAY_REGISTER_COMPONENT(SaveGameController);

}  // namespace game
